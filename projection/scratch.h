// Scratch recalculations: the premium code run on a copy of the insured and
// of the plan record, for the comparison pages and grids. They write no
// premium section anywhere, and a rate row missing for the changed inputs
// gives no figures (the premium code logs it; nothing is reported).
#pragma once

#include <optional>

#include "model/client.h"
#include "model/premium_results.h"
#include "projection/case_view.h"

namespace ltc::projection {

// The premiums of `changed` (a copy of the case's insured with some inputs
// changed) priced as the pass's insured; nullopt when a rate row is missing
// for any insured the copy covers (on a shared plan, either of the two).
// (InitTempInsured, then CalcPremiumVT with row count 0: see case_premium.h)
std::optional<model::PremiumResults> scratch_premiums(const CaseView& view, const model::Insured& changed);

// The annual premium of `changed`, rounded to cents; nullopt as above.
std::optional<double> scratch_annual_premium(const CaseView& view, const model::Insured& changed);

}  // namespace ltc::projection
