/*
 * Pure helpers for a product suggestion. round_to_increment puts amounts on a plan's selling
 * steps, and choose_design picks one priced design from the search rows. fill_suggestion_fields
 * and blank_suggestion_fields write or clear the host fields through an UpdateList. design_search
 * calls these with rows and a pricer it builds, so nothing here reads the database.
 */
#include "suggest/design_pricing.h"

#include <tuple>

#include "base/text.h"
#include "base/vb_format.h"
#include "base/vb_runtime.h"

namespace ltc::suggest {
namespace {

// Inflation code 4 (3% compound) is sold without the home-care waiver.
constexpr std::int16_t kNoWaiverInflationCode = 4;

// Sort key of the choice: dearest first, then the tie rules.
auto preference(const PricedDesign& d) { return std::make_tuple(-d.premium, d.row->weight, d.row->ep, d.row->bp); }

}  // namespace

double round_to_increment(std::int16_t increment, double value) {
  // CLng rounds halves to the even neighbour.
  const std::int32_t whole = base::CLng(value);
  // A zero increment returns the value as it is, which also keeps the modulo from dividing by
  // zero. The test is on the rounded whole, so 190.4 in steps of 10 gives 190, and 190 % 10 == 0
  // returns 190.4 unrounded.
  if (increment == 0 || whole % increment == 0) return value;
  return static_cast<double>(base::CLng(static_cast<double>(whole) / increment)) * increment;
}

HomeCareInterest home_care_interest_of(std::string_view answer) {
  if (base::iequals(answer, "Average Interest") || base::iequals(answer, "Not Interested")) {
    return HomeCareInterest::average;
  }
  if (base::iequals(answer, "Very Interested") || base::iequals(answer, "Extremely Interested")) {
    return HomeCareInterest::high;
  }
  return HomeCareInterest::unknown;
}

std::int16_t married_flag_of(std::string_view marital_status) { return marital_status == "Married" ? 1 : 0; }

std::int16_t work_flag_of(std::string_view work_status) { return work_status == "Retired" ? 0 : 1; }

double shown_benefit_amount(double amount) {
  std::string shown = base::Format(amount, "$##,###");
  // The "$##,###" format rounds to whole dollars, so 1234.6 shows as "$1,235". Stripping "$" and
  // "," leaves "1235", which reads back as 1235.
  std::erase_if(shown, [](char c) { return c == '$' || c == ','; });
  return shown.empty() ? 0.0 : base::CDbl(shown);
}

bool suggests_home_care_waiver(std::int16_t inflation_code, std::int32_t home_care) {
  return inflation_code != kNoWaiverInflationCode && home_care != 0;
}

std::optional<PricedDesign> choose_design(std::span<const DesignRow> rows, const DesignPricer& price, double target) {
  std::optional<PricedDesign> best;
  for (const DesignRow& row : rows) {
    const std::optional<double> premium = price(row);
    // The negated comparison skips a premium equal to the target and also skips a NaN premium. A
    // row the pricer cannot price is skipped too.
    if (!premium || !(*premium < target)) continue;
    const PricedDesign candidate{&row, *premium};
    // preference negates the premium, so the smaller tuple is the dearer design. Ties fall to
    // lower weight, then shorter ep, then shorter bp. A complete tie keeps the earlier row because
    // the test is strict.
    if (!best || preference(candidate) < preference(*best)) best = candidate;
  }
  return best;
}

void fill_suggestion_fields(messages::UpdateList& updates, const Suggestion& s) {
  updates.FillInFields("FCOL.LTCBenPlan", s.plan_name);
  updates.FillInFields("FCOL.LTCBenMax", base::Format(s.benefit_amount, "$##,###"));
  updates.FillInFields("FCOL.LTCBenMultiplier", s.benefit_period_text);
  updates.FillInFields("FCOL.LTCElimPeriod", s.elimination_period_text);
  updates.FillInFields("FCOL.InflationProt", s.inflation_text);
  updates.FillInFields("LTC.HHCPercent", s.home_care_text);
  updates.FillInFields("LTC.AnnualPremium", base::Format(s.annual_premium, "$###,###,###"));
  // The waiver is shown as "Yes" or "No", derived from the inflation code and the home-care share.
  updates.FillInFields("FCOL.LTCWaiverHC", suggests_home_care_waiver(s.inflation_code, s.home_care) ? "Yes" : "No");
}

void blank_suggestion_fields(messages::UpdateList& updates) {
  // FCOL.LTCBenPlan is not in this list, so the plan name written earlier stays.
  for (const char* key : {"FCOL.LTCBenMax", "FCOL.LTCBenMultiplier", "FCOL.LTCElimPeriod", "FCOL.InflationProt",
                          "LTC.HHCPercent", "LTC.AnnualPremium", "FCOL.LTCWaiverHC"}) {
    updates.FillInFields(key, "");
  }
}

}  // namespace ltc::suggest
