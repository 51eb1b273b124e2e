#include "suggest/design_pricing.h"

#include <tuple>

#include "base/rounding.h"
#include "base/text.h"
#include "base/vb_format.h"
#include "base/vb_runtime.h"
#include "calc/premium.h"

namespace ltc::suggest {
namespace {

using base::Round;

// Inflation code 4 (3% compound) is sold without the home-care waiver.
constexpr std::int16_t kNoWaiverInflationCode = 4;

double net_premium(double gross, bool preferred, double preferred_multiplier, const DesignTerms& terms) {
  const calc::PremiumComponents components{gross};
  const double pref =
      preferred ? calc::CalcPrefHealthDiscPremiums(terms.discount_case, 1.0, Round(2, preferred_multiplier), components)
                : 0.0;
  const double couples = calc::CalcCouplesDiscPremiums(terms.discount_case, terms.discounts, 1.0, components);
  return Round(2, gross - Round(2, pref + couples));
}

double gross_premium(double base_rate, const DesignTerms& terms) {
  const double units = terms.benefit_amount / terms.units_divisor;
  return Round(2, units * base_rate * terms.plan_factor * (1.0 + terms.rider_percentage));
}

// Sort key of the choice: dearest first, then the tie rules.
auto preference(const PricedDesign& d) { return std::make_tuple(-d.premium, d.row->weight, d.row->ep, d.row->bp); }

}  // namespace

double round_to_increment(std::int16_t increment, double value) {
  // CLng rounds halves to the even neighbour.
  const std::int32_t whole = base::CLng(value);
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

std::optional<double> design_premium(const DesignRow& row, const DesignTerms& terms) {
  if (!row.client_base_rate || terms.units_divisor == 0) return std::nullopt;
  if (terms.partner_priced && !row.partner_base_rate) return std::nullopt;
  const model::Insured& who = terms.discount_case;
  double premium = net_premium(gross_premium(*row.client_base_rate, terms), who.preferred_discount,
                               terms.discounts.client_pref_health, terms);
  if (terms.partner_priced) {
    premium += net_premium(gross_premium(*row.partner_base_rate, terms), who.spouse_preferred_discount,
                           terms.discounts.spouse_pref_health, terms);
  }
  return Round(2, premium);
}

std::optional<PricedDesign> choose_design(std::span<const DesignRow> rows, const DesignTerms& terms, double target) {
  std::optional<PricedDesign> best;
  for (const DesignRow& row : rows) {
    const std::optional<double> premium = design_premium(row, terms);
    if (!premium || !(*premium < target)) continue;
    const PricedDesign candidate{&row, *premium};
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
  const bool no_waiver = s.inflation_code == kNoWaiverInflationCode || s.home_care == 0;
  updates.FillInFields("FCOL.LTCWaiverHC", no_waiver ? "No" : "Yes");
}

void blank_suggestion_fields(messages::UpdateList& updates) {
  for (const char* key : {"FCOL.LTCBenMax", "FCOL.LTCBenMultiplier", "FCOL.LTCElimPeriod", "FCOL.InflationProt",
                          "LTC.HHCPercent", "LTC.AnnualPremium", "FCOL.LTCWaiverHC"}) {
    updates.FillInFields(key, "");
  }
}

}  // namespace ltc::suggest
