// The rate guide: the case's annual premium at every issue age of the
// plan's age range, for every inflation option and elimination period the
// plan offers, with the case's benefit maximum, benefit period and other
// options unchanged.
#pragma once

#include <cstdint>
#include <string_view>
#include <vector>

#include "model/client.h"
#include "projection/case_view.h"

namespace ltc::projection {

struct RateGuideRow {
  std::int16_t age = 0;
  model::Inflation inflation = model::Inflation::not_set;
  std::int16_t elimination_period = 0;  // days
  double annual_premium = 0;            // dollars, rounded to cents
};

// The combinations the plan's rate table holds (issue ages within the
// plan's age range, the case's benefit period and home care, the inflation
// codes of `bio_options` "'1','3'" and the periods of `elimination_periods`
// "0,30,90"), ordered by age, inflation code and elimination period, each
// priced by the premium code on a copy of the insured. A combination the
// premium code cannot price (a companion rate row missing) is left out.
// Empty when no state-plan row or age range is selected. (RateGuide)
std::vector<RateGuideRow> rate_guide(const CaseView& view, std::string_view bio_options,
                                     std::string_view elimination_periods);

}  // namespace ltc::projection
