#include "projection/scratch.h"

#include "base/rounding.h"
#include "projection/case_premium.h"

namespace ltc::projection {

std::optional<model::PremiumResults> scratch_premiums(const CaseView& view, const model::Insured& changed) {
  model::PlanInfo plan = view.plan;
  PremiumContext ctx{view.reporter, view.plans, view.display_mode};
  const calc::PremiumResult result = price_insured_of_case(ctx, changed, plan, view.pass, false, 0);
  // A shared plan's premium covers both insureds: without the spouse's rate
  // row it would be the primary's alone.
  if (!result.outcome.insured[0] || (changed.spouse_plan && !result.outcome.insured[1])) return std::nullopt;
  return result.outcome.results;
}

std::optional<double> scratch_annual_premium(const CaseView& view, const model::Insured& changed) {
  const auto premiums = scratch_premiums(view, changed);
  if (!premiums) return std::nullopt;
  return base::Round(2, premiums->annual_premium);
}

}  // namespace ltc::projection
