/*
 * Runs the premium code's plan-options pass for the case and regroups its flat list of option
 * premiums into one grid per inflation code. plan_option_premiums first prices the case itself,
 * and returns an empty run if it cannot. It then hands that premium to calc_plan_options together
 * with a copy of the plan record, and takes the grid text the pass leaves on that copy.
 * plan_options_blocks builds sorted period axes for each block, then fills each cell rounded to
 * cents.
 */
#include "projection/plan_options_table.h"

#include <algorithm>

#include "base/rounding.h"
#include "projection/case_premium.h"
#include "projection/scratch.h"

namespace ltc::projection {
namespace {

// Any other code gives an empty word, so the heading is then `bio_title` alone.
std::string_view option_word(std::string_view bio) {
  if (bio == "1") return "No ";
  if (bio == "2") return "5% Equal ";
  if (bio == "3") return "5% Compound ";
  if (bio == "4") return "3% Compound ";
  return {};
}

template <typename T>
void insert_sorted(std::vector<T>& values, T value) {
  // Keeps the axis ascending without duplicates, so the unlimited period 99999 sorts after 1095.
  const auto at = std::lower_bound(values.begin(), values.end(), value);
  if (at == values.end() || *at != value) values.insert(at, value);
}

template <typename T>
std::size_t index_of(const std::vector<T>& values, T value) {
  // This returns the value's position only when the value is present; every caller looks up a
  // value that the first loop of plan_options_blocks inserted.
  return static_cast<std::size_t>(std::lower_bound(values.begin(), values.end(), value) - values.begin());
}

}  // namespace

PlanOptionsRun plan_option_premiums(const CaseView& view) {
  PlanOptionsRun run;
  const std::optional<double> case_annual = scratch_annual_premium(view, view.insured);
  if (!case_annual) return run;
  model::PlanInfo plan = view.plan;
  PremiumContext ctx{view.reporter, view.plans, view.display_mode};
  // The case's own annual premium is narrowed to float for the plan-options pass.
  calc_plan_options(ctx, view.insured, static_cast<float>(*case_annual), plan, run.options);
  run.text = plan.plan_options_text;
  return run;
}

std::vector<PlanOptionsBlock> plan_options_blocks(const std::vector<calc::OptionPremium>& options,
                                                  std::string_view bio_title) {
  std::vector<PlanOptionsBlock> blocks;
  for (const calc::OptionPremium& o : options) {
    // Blocks are searched in a line and kept in first-appearance order, so "3" comes before "1"
    // when the run lists it first.
    auto block = std::find_if(blocks.begin(), blocks.end(), [&](const PlanOptionsBlock& b) { return b.bio == o.bio; });
    if (block == blocks.end()) {
      blocks.push_back({o.bio, std::string(option_word(o.bio)) + std::string(bio_title), {}, {}, {}});
      block = blocks.end() - 1;
    }
    insert_sorted(block->elim_periods, o.elim_period);
    insert_sorted(block->benefit_periods, o.benefit_period);
  }
  for (PlanOptionsBlock& b : blocks) {
    // Grids are sized only once the axes are complete; a combination the run did not list stays
    // empty.
    b.annual.assign(b.elim_periods.size(), std::vector<std::optional<double>>(b.benefit_periods.size()));
  }
  for (const calc::OptionPremium& o : options) {
    // The first loop gave every code a block, so this search always finds one; a combination
    // listed twice keeps its last premium.
    PlanOptionsBlock& b = *std::find_if(blocks.begin(), blocks.end(), [&](const auto& x) { return x.bio == o.bio; });
    b.annual[index_of(b.elim_periods, o.elim_period)][index_of(b.benefit_periods, o.benefit_period)] =
        base::Round(2, o.annual);
  }
  return blocks;
}

}  // namespace ltc::projection
