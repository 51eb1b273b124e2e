/*
 * Builds the benefit-options comparison for one case. Each add_ helper appends candidate changes
 * of one option to a shared output vector, and each candidate is a copy of the case's insured with
 * a single field altered. benefit_option_changes calls the helpers in a fixed order, and the tests
 * compare rows by index, so that order must hold. benefit_option_rows prices the case and then
 * each candidate through scratch_annual_premium. benefit_options_text turns the priced rows into
 * tab-separated text for the host grid.
 */
#include "projection/benefit_options.h"

#include <algorithm>
#include <cstdint>
#include <optional>

#include "base/rounding.h"
#include "base/text.h"
#include "base/vb_runtime.h"
#include "base/vb_format.h"
#include "plans/plan_options.h"
#include "projection/scratch.h"

namespace ltc::projection {
namespace {

// Benefit-period value that blocks restoration: such a period is not offered while restoration is
// carried, and restoration is not offered at it.
constexpr std::int32_t kUnlimited = 99999;
// The survivorship riders the premium prices; any other text is none.
constexpr std::string_view kSurvivorship10 = "Survivorship 10-Year";
constexpr std::string_view kEnhancedSurvivorship = "Enhanced Survivorship 7-Year";
// Both formats follow the VB Format syntax; in the change format, the section after ';' shows
// negative amounts in parentheses.
constexpr std::string_view kAnnualFormat = "$##,###,##0.00";
constexpr std::string_view kChangeFormat = "$##,###,##0.00;($##,###,##0.00)";

// A nonzero monthly maximum in the selection makes the plan monthly; this picks the
// benefit-maximum step, the labels and the home-care wording.
bool monthly_plan(const CaseView& view) { return view.plans.selection.monthly_maximum != 0; }

// The whole numbers of a comma-separated list ("30,90", "'1','3'").
std::vector<std::int32_t> numbers_of(std::string_view list) {
  std::vector<std::int32_t> out;
  // Items are trimmed and stripped of single quotes, and empty items are skipped. For example
  // "'1','3'" gives {1, 3} and "30,,90" gives {30, 90}.
  for (std::string_view rest = list; !rest.empty();) {
    const std::size_t comma = rest.find(',');
    std::string item = base::trim(rest.substr(0, comma));
    std::erase(item, '\'');
    if (!item.empty()) out.push_back(base::CLng(base::Val(item)));
    // With no comma left, the item just read was the last one and the loop ends.
    rest = comma == std::string_view::npos ? std::string_view{} : rest.substr(comma + 1);
  }
  return out;
}

// The neighbours of `current` in `choices` (in list order): the one before
// and the one after, where they exist.
std::vector<std::int32_t> neighbours(const std::vector<std::int32_t>& choices, std::int32_t current) {
  // Only the first match counts. A current value missing from the list gives no neighbours, so
  // that option offers no changes. For example {30, 90, 180} with 90 gives {30, 180}, and with 30
  // gives {90}.
  const auto at = std::find(choices.begin(), choices.end(), current);
  if (at == choices.end()) return {};
  std::vector<std::int32_t> out;
  if (at != choices.begin()) out.push_back(*(at - 1));
  if (at + 1 != choices.end()) out.push_back(*(at + 1));
  return out;
}

void add_benefit_maximum(const CaseView& view, std::vector<BenefitOptionChange>& out) {
  const bool monthly = monthly_plan(view);
  // A daily 150 yields 140 and 160; a monthly 3000 yields 2500 and 3500.
  const int step = monthly ? 500 : 10;
  const int current = view.insured.benefit_max;
  for (const int amount : {current - step, current + step}) {
    if (amount <= 0) continue;
    // The plan's band applies only when it gives a positive maximum. A case at the band's top
    // therefore gets only the step down.
    if (view.plan.benefit_max > 0 && (amount < view.plan.benefit_min || amount > view.plan.benefit_max)) continue;
    BenefitOptionChange c{monthly ? "Monthly Benefit Maximum" : "Daily Benefit Maximum",
                          base::Format(amount, "$#,##0") + (monthly ? " Per Month" : " Per Day"), view.insured};
    c.changed.benefit_max = static_cast<std::int16_t>(amount);
    out.push_back(std::move(c));
  }
}

void add_benefit_period(const CaseView& view, std::vector<BenefitOptionChange>& out) {
  const std::string label = monthly_plan(view) ? "Benefit Multiplier" : "Benefit Period";
  // The label depends only on the plan being monthly; the choices come from the plan's
  // benefit-period list either way.
  for (const std::int32_t period :
       neighbours(numbers_of(view.plan.benefit_period_list), view.insured.benefit_period)) {
    // Restoration is not sold with an unlimited period.
    if (period == kUnlimited && view.insured.restoration_benefit) continue;
    BenefitOptionChange c{label,
                          base::trim(plans::benefit_period_description(period, view.insured.state, view.plan.plan_type)),
                          view.insured};
    c.changed.benefit_period = period;
    out.push_back(std::move(c));
  }
}

void add_elimination_period(const CaseView& view, std::vector<BenefitOptionChange>& out) {
  for (const std::int32_t days :
       neighbours(numbers_of(view.plan.elimination_period_list), view.insured.elimination_period)) {
    BenefitOptionChange c{"Elimination Period",
                          base::trim(plans::elimination_period_description(static_cast<std::int16_t>(days))),
                          view.insured};
    c.changed.elimination_period = static_cast<std::int16_t>(days);
    out.push_back(std::move(c));
  }
}

// Every inflation code in the plan's list is offered except the one the case already has. The
// label is built from the plan's own title.
void add_inflation(const CaseView& view, std::vector<BenefitOptionChange>& out) {
  const std::string label = view.plan.bio_title + " Option";
  for (const std::int32_t code : numbers_of(view.plan.bio_options)) {
    const auto option = model::option_of<model::Inflation>(static_cast<std::int16_t>(code));
    // The comparison uses the converted option, not the raw code, so two codes mapping to the same
    // option both count as current.
    if (option == view.insured.inflation) continue;
    BenefitOptionChange c{label, plans::bio_description(std::to_string(code)), view.insured};
    c.changed.inflation = option;
    out.push_back(std::move(c));
  }
}

// The home-care shares of the selected row's set.
std::vector<std::int32_t> home_care_shares(const CaseView& view) {
  std::vector<std::int32_t> shares;
  const plans::StatePlanRow* row = plans::selected_state_plan(view.plans);
  const auto& table = view.plans.tables.home_care_table;
  // With no selected state-plan row, or an index past the table's end, no home-care changes are
  // offered.
  if (row == nullptr || row->hc_tbl >= table.size()) return shares;
  const std::uint8_t set = table[row->hc_tbl].id;
  // The set is the run of consecutive entries sharing the starting entry's id; the scan stops at
  // the first entry with a different id.
  for (std::size_t i = row->hc_tbl; i < table.size() && table[i].id == set; ++i) shares.push_back(table[i].homecare);
  return shares;
}

void add_home_care(const CaseView& view, std::vector<BenefitOptionChange>& out) {
  const std::string per = monthly_plan(view) ? "% of Monthly Maximum" : "% of Daily Maximum";
  for (const std::int32_t share : home_care_shares(view)) {
    // The case's share is compared as trimmed text against the share's decimal text.
    if (std::to_string(share) == base::trim(view.insured.home_care)) continue;
    BenefitOptionChange c{"Home Care Option", std::to_string(share) + per, view.insured};
    c.changed.home_care = std::to_string(share);
    out.push_back(std::move(c));
  }
}

// A rider switched: added when the case lacks it, removed when it has it.
void add_switch(const CaseView& view, std::string_view label, bool model::Insured::*rider,
                std::vector<BenefitOptionChange>& out) {
  // The rider is chosen by pointer-to-member, and the copy gets the opposite flag. Changed-to
  // reads "None" when the rider is being removed.
  const bool on = view.insured.*rider;
  BenefitOptionChange c{std::string(label), on ? "None" : "Include", view.insured};
  c.changed.*rider = !on;
  out.push_back(std::move(c));
}

// A rider the case carries, removed.
void add_removal(const CaseView& view, std::string_view label, bool model::Insured::*rider,
                 std::vector<BenefitOptionChange>& out) {
  if (view.insured.*rider) add_switch(view, label, rider, out);
}

void add_riders(const CaseView& view, std::vector<BenefitOptionChange>& out) {
  const model::Insured& i = view.insured;
  // Restoration is offered for adding only when the period is not kUnlimited and the state is
  // neither NY nor CA. A case already carrying it is always offered the removal.
  const bool restoration_sold = i.benefit_period != kUnlimited && i.state != "NY" && i.state != "CA";
  if (restoration_sold || i.restoration_benefit) {
    add_switch(view, "Restoration of Benefits Option", &model::Insured::restoration_benefit, out);
  }
  // Nonforfeiture is always offered, either as added or as removed.
  add_switch(view, "NonForfeiture Benefit Option", &model::Insured::nonforfeiture, out);
  add_removal(view, "Waiver of Home Care Elimination Period Option", &model::Insured::waiver_home_care_elim, out);
  add_removal(view, "Monthly Benefits Option", &model::Insured::monthly_benefits, out);
  add_removal(view, "Independent/Informal Care Option", &model::Insured::ind_inf_home_care, out);
  add_removal(view, "Independent/Informal/Supplementary Care Option", &model::Insured::ind_inf_home_care_sup, out);
  // Only the two named survivorship riders produce a row. Any other text, including "None", is
  // treated as no rider.
  if (i.survivorship == kSurvivorship10 || i.survivorship == kEnhancedSurvivorship) {
    BenefitOptionChange c{i.survivorship == kSurvivorship10 ? "Survivorship 10-Year Option" : "Enhanced Survivorship 7-year",
                          "None", i};
    // An empty survivorship text is what marks the changed copy as having no survivorship rider.
    c.changed.survivorship.clear();
    out.push_back(std::move(c));
  }
}

}  // namespace

std::vector<BenefitOptionChange> benefit_option_changes(const CaseView& view) {
  std::vector<BenefitOptionChange> out;
  add_benefit_maximum(view, out);
  add_benefit_period(view, out);
  add_elimination_period(view, out);
  add_inflation(view, out);
  add_home_care(view, out);
  add_riders(view, out);
  return out;
}

std::vector<BenefitOptionRow> benefit_option_rows(const CaseView& view) {
  std::vector<BenefitOptionRow> rows;
  // If the case as quoted cannot be priced, nothing is returned, since there would be no base to
  // subtract from.
  const std::optional<double> base_annual = scratch_annual_premium(view, view.insured);
  if (!base_annual) return rows;
  for (const BenefitOptionChange& c : benefit_option_changes(view)) {
    const std::optional<double> annual = scratch_annual_premium(view, c.changed);
    if (!annual) continue;
    // Only the difference is rounded to two places; the new annual premium is kept as priced.
    rows.push_back({c.option, c.changed_to, *annual, base::Round(2, *annual - *base_annual)});
  }
  return rows;
}

// Every row, including the last, ends in '\r'. This differs from plan_options_text, which puts
// '\r' only between rows.
std::string benefit_options_text(const std::vector<BenefitOptionRow>& rows) {
  std::string text;
  for (const BenefitOptionRow& r : rows) {
    text += r.option + '\t' + r.changed_to + '\t' + base::Format(r.new_annual, kAnnualFormat) + '\t' +
            base::Format(r.change, kChangeFormat) + '\r';
  }
  return text;
}

}  // namespace ltc::projection
