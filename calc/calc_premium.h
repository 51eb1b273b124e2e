// The premium step of a case: plan parameters, discount multipliers, rate
// lookup and the premium arithmetic, for the single plan or for every
// combination of the plan-options run. Writes no file: the caller passes
// the figures to premium_writer.h.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "calc/premium.h"
#include "calc/rate_lookup.h"
#include "messages/reporter.h"
#include "model/client.h"
#include "model/plan_info.h"
#include "plans/plan_state.h"

namespace ltc::calc {

// What the premium step borrows from the run.
struct CalcContext {
  messages::Reporter& reporter;
  plans::PlanState& plans;
  std::int16_t display_mode = 1;
  // Receives each step of the premium for the worksheet; null for none.
  StepRecorder* recorder = nullptr;
};

// One premium of the option grid, keyed by its sequence number in query
// order (from 1).
struct OptionPremium {
  std::string bio;
  std::int16_t elim_period = 0;
  std::int32_t benefit_period = 0;
  double annual = 0;  // both insureds of a shared plan
};

// The result of CalcPremiumVT: the case outcome of CalculateVT, or the
// option premiums of New_CalculateVT during the plan-options run.
struct PremiumResult {
  CaseOutcome outcome;
  std::vector<OptionPremium> options;
};

// The entry of every caller. `insured` (1 primary, 2 spouse/partner) picks
// the discount rows and the New York rule; `message_flag` lets the 35%
// message through (severity 2); `row_count` is `insured` for the
// calculation whose figures go to the host and 0 for a scratch
// recalculation. A missing rate row is fatal when row_count > 0 and left
// out (and logged) otherwise.
PremiumResult CalcPremiumVT(CalcContext& ctx, const model::Insured& client, model::PlanInfo& plan, std::int16_t insured,
                            bool message_flag, std::int16_t row_count);

// The single-plan calculation (after SetPlanParameters and CalcDiscountsVT).
CaseOutcome CalculateVT(CalcContext& ctx, const model::Insured& client, const model::Discounts& discounts,
                        model::PlanInfo& plan, std::int16_t row_count);

// The option-grid calculation: one gross annual premium per combination of
// inflation option, elimination period and benefit period; a shared plan's
// spouse premium is added to the entry of the same number.
std::vector<OptionPremium> New_CalculateVT(CalcContext& ctx, const model::Insured& client, model::PlanInfo& plan);

// The plan-options run on a scratch copy of the plan: sets the run flag and
// its inflation list, computes every combination, clears the flag, fills
// plan.plan_options_text (tab-separated rows of plan, elimination period,
// inflation option, new annual premium and amount of change against
// `case_annual_premium`, the case's own annual premium) and returns 1. The
// option premiums go to `options`. (gDB_CalcPlanOpts)
std::int16_t calc_plan_options(CalcContext& ctx, const model::Insured& client, float case_annual_premium,
                               model::PlanInfo& plan, std::vector<OptionPremium>& options);

// The discount rows of the loaded DiscountTbl.
std::vector<DiscountPercents> discount_percents(const plans::PlanTables& tables);

}  // namespace ltc::calc
