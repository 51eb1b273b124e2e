// New York partnership: the annual premium of basic coverage with the
// minimum partnership benefits under each of the four partnership plans,
// for the 30-, 60- and 90-day elimination periods.
#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "projection/case_view.h"

namespace ltc::projection {

inline constexpr std::array<std::int16_t, 3> kBasicCoverageElimPeriods = {30, 60, 90};

// One partnership plan's premiums; a period without a rate row is empty.
struct BasicCoverageRow {
  std::string plan;  // "Dollar for Dollar 50"
  std::array<std::optional<double>, kBasicCoverageElimPeriods.size()> annual;
};

// The insured of the view with the minimum partnership benefits: the
// plan's smallest benefit maximum and shortest benefit period, the first
// inflation option it allows, home care at `home_care` percent and no
// riders; discounts, ages and payment choices stay the case's.
model::Insured minimum_partnership_insured(const CaseView& view, std::string_view home_care);

// The four plans in page order, each priced on its own state-plan row of
// the case's state (a plan the state does not offer is left out). The
// selected row of the plan state is restored before this returns.
std::vector<BasicCoverageRow> basic_coverage_premiums(const CaseView& view);

}  // namespace ltc::projection
