#include "projection/scratch.h"

#include "base/rounding.h"
#include "calc/calc_premium.h"

namespace ltc::projection {

std::optional<model::PremiumResults> scratch_premiums(const CaseView& view, const model::Insured& changed) {
  model::PlanInfo plan = view.plan;
  calc::CalcContext ctx{view.reporter, view.plans, view.display_mode};
  const calc::PremiumResult result = calc::CalcPremiumVT(ctx, changed, plan, view.pass, false, 0);
  if (!result.outcome.insured[0]) return std::nullopt;
  return result.outcome.results;
}

std::optional<double> scratch_annual_premium(const CaseView& view, const model::Insured& changed) {
  const auto premiums = scratch_premiums(view, changed);
  if (!premiums) return std::nullopt;
  return base::Round(2, premiums->annual_premium);
}

}  // namespace ltc::projection
