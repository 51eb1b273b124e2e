// The option lists of the selected plan in the selected state, their
// display texts, the plan parameters of the plan record and the per-request
// set-up of the plan tables.
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>

#include "base/datetime.h"
#include "messages/reporter.h"
#include "model/client.h"
#include "model/plan_info.h"
#include "plans/case_context.h"
#include "plans/plan_state.h"

namespace ltc::plans {

inline constexpr std::string_view kPlanOptionsModule = "PlanOptions";

// The per-request set-up. Mode 1 first resets the plan record for the case's
// company and, once per process, runs Initialize ("Could not initialize
// client." when it fails; stand-alone it also takes the display mode of the
// case into `context`). Then the option fields are cleared and the tables
// loaded ("Could not initialize plan information." when they fail, fatal),
// with the state plans of `client`'s state. The caller validates the inputs
// next.
void InitializePlanOptions(messages::Reporter& reporter, PlanState& state, model::PlanInfo& plan,
                           const model::Insured& client, CaseContext& context, std::int16_t mode);
// The plan side of one illustration pass, before its inputs are validated:
// the set-up above the first time (the pass clears
// plan_options_initialised), in every later pass the state plans of
// `client`'s state, and in every pass the plan's partnership flag
// from the product, so that the client and the partner meet the same
// partnership rules. (InitializeAndValidatePlanOptions)
void set_up_plan_options(messages::Reporter& reporter, PlanState& state, model::PlanInfo& plan,
                         const model::Insured& client, CaseContext& context);

// Fills the plan record (with the rate column and the options-grid
// inflation list of `client`) and the monthly-maximum flag for the selected
// state-plan row. Throws VbError 9 when no row is selected.
void SetPlanParameters(PlanState& state, const model::Insured& client, model::PlanInfo& plan,
                       std::int16_t display_mode);

// The rate-table column of the client: "non_qualified_rate",
// "[10Pay_Rate]", "[ToAge65_Rate]" or "rate".
std::string rate_column_for(const model::Insured& client);

// A partnership plan: its name contains "Partnership", or the case is a New
// York partnership case (whose plan names lose that prefix when read).
bool is_partnership_product(std::string_view product, const StateFlags& flags);

// The partnership rule of inflation options by age, the one rule the option
// lists, the input checks and the benefit projections follow. A partnership
// plan in "CA" allows 5% equal or 5% compound from age 70, in "NY" none or
// 5% compound from 80, and below that age 5% compound only; the primary
// client and, on a shared plan, the spouse (an age below 1 counts as no
// spouse) must both have reached the age. Partnership plans in "IN" and "CT"
// take 5% compound only at any age. In display mode 2 (the rate guide,
// which lists every issue age) the age does not matter.
enum class PartnershipInflation {
  plan_set,       // no partnership rule: the plan's own inflation set
  compound_only,  // 5% compound only
  older_ages,     // "CA": 5% equal or compound; "NY": none or 5% compound
};
PartnershipInflation partnership_inflation(const model::Insured& client, const StateFlags& flags,
                                           std::int16_t display_mode);
// The inflation codes of `rule` in `state` as the option lists quote them
// ("'2','3'"); empty for plan_set.
std::string_view partnership_inflation_codes(std::string_view state, PartnershipInflation rule);

// Elimination periods of the selected row's set, "0,30,90"; empty when the
// set does not start at its own array position.
std::string EPopts(const PlanState& state);
// Inflation codes allowed for the case, "'1','3'".
std::string BIOopts(const PlanState& state, const model::Insured& client, std::int16_t display_mode);

// gfstrBIODesc
std::string bio_description(std::string_view code);
// `short_product` is the plan-type code ("PLTC", "PSHR" count in months). (gfstrBPDesc)
std::string benefit_period_description(std::int32_t period, std::string_view state, std::string_view short_product);
// gfstrEPDesc
std::string elimination_period_description(std::int16_t days);
// gfstrLPDesc
std::string limited_pay_description(model::PaymentOption payment_option, const StateFlags& flags);

// The highest issue age of the case: 55 for pay to 65, 64 for graded return
// of premium, else the age bound of the benefit-period row chosen (0 when
// there is none). (gfiDB_GetMaxAge)
std::int16_t max_issue_age(const PlanState& state, const model::Insured& client);

// Whole years from the first date to the second.
std::int16_t fiNumYears(base::Date first, base::Date second);

// The joint-plan settings of the case for a scenario (0 policy options, 1 and
// 2 the comparison tabs): sets shared_plan and partner_coverage and
// returns the number of calculation passes (2 when the partner is calculated
// too). Under the host a Shared plan without the partner is fatal. (gfiGetJointPlanInfo)
std::int16_t get_joint_plan_info(messages::Reporter& reporter, PlanState& state, const CaseContext& context,
                                 std::int16_t scenario = 0);

}  // namespace ltc::plans
