// The plan side of one premium: the plan parameters of the selected
// state-plan row and the rate rows the insured needs, resolved into plain
// values that the premium code reads. Reports nothing: a missing rate row
// or a failed return-of-premium query stays in the values for the caller.
#pragma once

#include <cstdint>
#include <vector>

#include "model/client.h"
#include "model/plan_info.h"
#include "model/pricing_inputs.h"
#include "plans/plan_state.h"

namespace ltc::plans {

// The discount rows of the loaded DiscountTbl.
std::vector<model::DiscountPercents> discount_percents(const PlanTables& tables);

// Fills the plan record as SetPlanParameters does and returns the
// parameters of the premium of `insured` (1 primary, 2 spouse/partner).
// Throws VbError 9 when no row is selected. (CalcPremiumVT's plan side)
model::PlanParameters resolve_plan_parameters(PlanState& state, const model::Insured& client, model::PlanInfo& plan,
                                              std::int16_t insured, std::int16_t display_mode);

// The rate rows of `client` priced with `plan` (after
// resolve_plan_parameters): the single-plan rows of the primary and a
// shared-plan spouse, or the option grid's rows during the plan-options
// run, and the return-of-premium charge. With `stop_at_missing_row` the
// lookup stops at the first insured without a row. Throws PlatformError on
// a database failure. (the lookups of CalculateVT and New_CalculateVT)
model::PremiumRates read_premium_rates(PlanState& state, const model::Insured& client, const model::PlanInfo& plan,
                                       bool stop_at_missing_row);

}  // namespace ltc::plans
