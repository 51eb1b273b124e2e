// The plan-options comparison: the annual premium of the case for every
// elimination period and benefit period (multiplier) the plan offers, one
// block per inflation option, from the plan-options run of the premium code.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "calc/calc_premium.h"
#include "projection/case_view.h"

namespace ltc::projection {

// One inflation option's premiums: rows by elimination period, columns by
// benefit period, both ascending; a combination without a rate is empty.
struct PlanOptionsBlock {
  std::string bio;      // inflation code, "3"
  std::string heading;  // "5% Compound Benefit Increase"
  std::vector<std::int16_t> elim_periods;
  std::vector<std::int32_t> benefit_periods;
  std::vector<std::vector<std::optional<double>>> annual;  // [elimination][benefit period]
};

// What the plan-options run gives: every combination's premium and the
// host's grid text (rows of plan, elimination period, inflation option,
// new annual premium and amount of change).
struct PlanOptionsRun {
  std::vector<calc::OptionPremium> options;
  std::string text;  // strPlanOpts
};

// Runs the plan-options run for the insured of the view on a copy of the
// plan record; empty when the case itself cannot be priced. The run flag
// of the plan state is clear again when this returns.
PlanOptionsRun plan_option_premiums(const CaseView& view);

// The blocks of the page, in the order the options first appear; the
// heading is the option's word ("No ", "5% Equal ", "5% Compound ",
// "3% Compound ") followed by `bio_title`.
std::vector<PlanOptionsBlock> plan_options_blocks(const std::vector<calc::OptionPremium>& options,
                                                  std::string_view bio_title);

}  // namespace ltc::projection
