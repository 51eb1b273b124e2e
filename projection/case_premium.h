// The premium of one insured of a case: the plan side resolved first
// (plans/premium_inputs.h), then priced from those values (calc/), then
// what the pricing found reported under the premium routines' names. The
// pass's calculation, the scratch recalculations and the suggestion's
// pricing all come through here.
#pragma once

#include <cstdint>
#include <vector>

#include "calc/calc_premium.h"
#include "calc/step_recorder.h"
#include "messages/reporter.h"
#include "model/client.h"
#include "model/plan_info.h"
#include "plans/plan_state.h"

namespace ltc::projection {

// What a premium borrows from the run.
struct PremiumContext {
  messages::Reporter& reporter;
  plans::PlanState& plans;
  std::int16_t display_mode = 1;
  // Receives each step of the premium for the worksheet; null for none.
  calc::StepRecorder* recorder = nullptr;
};

// `insured` (1 primary, 2 spouse/partner) picks the discount rows and the
// New York rule; `message_flag` lets the 35% message through (severity 2);
// `row_count` is `insured` for the calculation whose figures go to the host
// and 0 for a scratch recalculation. A missing rate row is fatal when
// row_count > 0 and left out (and logged) otherwise. Fills the plan record
// as SetPlanParameters does. (CalcPremiumVT)
calc::PremiumResult price_insured_of_case(PremiumContext& ctx, const model::Insured& client, model::PlanInfo& plan,
                                          std::int16_t insured, bool message_flag, std::int16_t row_count);

// The plan-options run on a scratch copy of the plan: every combination of
// inflation option, elimination period and benefit period priced; fills
// plan.plan_options_text (tab-separated rows of plan, elimination period,
// inflation option, new annual premium and amount of change against
// `case_annual_premium`, the case's own annual premium) and returns 1. The
// option premiums go to `options`. (gDB_CalcPlanOpts)
std::int16_t calc_plan_options(PremiumContext& ctx, const model::Insured& client, float case_annual_premium,
                               model::PlanInfo& plan, std::vector<calc::OptionPremium>& options);

}  // namespace ltc::projection
