/*
 * Prices the same coverage bought now and at later ages, then turns the figures into table texts.
 * Every builder reaches the premium code only through a PremiumPricer. bought_later makes the
 * aged, benefit-grown copy that the pricer sees, and premium_years turns an annual premium into a
 * total to a horizon. cost_of_waiting_rows, purchase_age_premiums and waiting_years each build
 * their own rows; the text and summary functions only read rows built before them.
 */
#include "projection/cost_of_waiting.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "base/rounding.h"
#include "base/vb_format.h"
#include "projection/scratch.h"

namespace ltc::projection {
namespace {

// The signed formats put negative amounts in brackets, so a cost of -200 prints as ($200).
constexpr std::string_view kWholeDollars = "$##,###,##0";
constexpr std::string_view kWholeDollarsSigned = "$##,###,##0;($##,###,##0)";
constexpr std::string_view kCents = "$##,###,##0.00";
constexpr std::string_view kCentsSigned = "$##,###,##0.00;($##,###,##0.00)";

// The table stops at the first delay whose age passes the highest insurable age, so these delays
// must stay ascending.
constexpr int kWaitingYears[] = {1, 5, 10};
constexpr int kPurchaseDelays[] = {0, 5, 10};

std::string waiting_label(int years) {
  if (years == 0) return "Today";
  if (years == 1) return "In 1 Year";
  return "In " + std::to_string(years) + " Years";
}

bool both_covered(const model::Insured& insured) { return insured.spouse_plan && insured.spouse_age > 0; }

}  // namespace

PremiumPricer scratch_pricer(const CaseView& view) {
  // The lambda keeps a reference to view, so the returned pricer must not be called once view is
  // gone.
  return [&view](const model::Insured& changed) { return scratch_annual_premium(view, changed); };
}

int waiting_age(const model::Insured& insured) {
  if (both_covered(insured)) return std::max<int>(insured.primary_age, insured.spouse_age);
  return insured.primary_age;
}

// Example: pay-to-65 bought at 70 gives 65 - 70 = -5, clamped to 0; ten-pay at 80 with horizon 85
// gives min(5, 10) = 5.
int premium_years(model::PaymentOption option, int age, int horizon) {
  int years = horizon - age;
  if (option == model::PaymentOption::ten_pay) years = std::min(years, 10);
  if (option == model::PaymentOption::pay_to_65) years = std::min(years, 65 - age);
  return std::max(years, 0);
}

std::optional<model::Insured> bought_later(const model::Insured& insured, int years) {
  // Growth compounds yearly and is rounded to whole dollars, so 150 one year later is 157.5,
  // stored as 158. 20000 ten years later is 32578, while 25000 would pass the int16 limit.
  const double grown = base::Round(0, insured.benefit_max * std::pow(kWaitingGrowth, years));
  if (grown > std::numeric_limits<std::int16_t>::max()) return std::nullopt;
  model::Insured later = insured;
  later.primary_age = static_cast<std::int16_t>(insured.primary_age + years);
  if (insured.spouse_age > 0) later.spouse_age = static_cast<std::int16_t>(insured.spouse_age + years);
  later.benefit_max = static_cast<std::int16_t>(grown);
  return later;
}

std::vector<CostOfWaitingRow> cost_of_waiting_rows(const model::Insured& insured, int max_issue_age,
                                                   const PremiumPricer& price) {
  std::vector<CostOfWaitingRow> rows;
  const int age = waiting_age(insured);
  // Every cost is measured against today's total, so without today's price no row is returned.
  const auto today = price(insured);
  if (!today) return rows;
  const double today_total = *today * premium_years(insured.payment_option, age, kWaitingHorizon);
  rows.push_back({waiting_label(0), age, static_cast<double>(insured.benefit_max), *today, today_total, 0});
  for (const int years : kWaitingYears) {
    // Ages only rise along kWaitingYears, so the first uninsurable age ends the table; a growth or
    // pricing failure below skips only that delay.
    if (age + years > max_issue_age) break;
    const auto later = bought_later(insured, years);
    if (!later) continue;
    const auto premium = price(*later);
    if (!premium) continue;
    // The total counts from the later age, so fewer years are paid. For example, 76 at 1000 pays 9
    // years (9000) and 77 at 1100 pays 8 years (8800), a cost of -200.
    const double total = *premium * premium_years(insured.payment_option, age + years, kWaitingHorizon);
    rows.push_back({waiting_label(years), age + years, static_cast<double>(later->benefit_max), *premium, total,
                    total - today_total});
  }
  return rows;
}

std::string cost_of_waiting_table_text(const std::vector<CostOfWaitingRow>& rows) {
  std::string text;
  for (std::size_t i = 0; i < rows.size(); ++i) {
    const CostOfWaitingRow& r = rows[i];
    // The first row's cost is always written as $0 rather than formatted.
    text += r.label + "|" + std::to_string(r.age) + "|" + base::Format(r.benefit, kWholeDollars) + "|" +
            base::Format(r.annual_premium, kWholeDollars) + "|" + base::Format(r.total_premium, kWholeDollars) + "|" +
            (i == 0 ? std::string("$0") : base::Format(r.cost, kWholeDollarsSigned)) + "|;";
  }
  return text;
}

std::vector<PurchaseAgePremium> purchase_age_premiums(const model::Insured& insured, int max_issue_age,
                                                      const PremiumPricer& price) {
  std::vector<PurchaseAgePremium> rows;
  const int age = waiting_age(insured);
  for (const int years : kPurchaseDelays) {
    PurchaseAgePremium row;
    row.years_later = years;
    row.age = insured.primary_age + years;
    if (both_covered(insured)) row.spouse_age = insured.spouse_age + years;
    if (age + years <= max_issue_age) {
      // A delay without a price keeps annual_premium empty, so this table always has three rows.
      if (const auto later = bought_later(insured, years)) row.annual_premium = price(*later);
    }
    rows.push_back(row);
  }
  return rows;
}

// Only the name, birth date, age and preferred discount are swapped; benefit and payment option
// stay as copied, so both people are priced for the same coverage.
model::Insured other_insured_alone(const model::Insured& insured) {
  model::Insured other = insured;
  other.primary_name = insured.spouse_name;
  other.primary_dob = insured.spouse_dob;
  other.primary_age = insured.spouse_age;
  other.preferred_discount = insured.spouse_preferred_discount;
  other.spouse_name = insured.primary_name;
  other.spouse_dob = insured.primary_dob;
  other.spouse_age = insured.primary_age;
  other.spouse_preferred_discount = insured.preferred_discount;
  other.spouse_plan = false;
  return other;
}

std::vector<WaitingYear> waiting_years(const model::Insured& insured, int horizon, int max_issue_age,
                                       const PremiumPricer& price_person) {
  std::vector<model::Insured> people;
  // A couple is priced as two single cases: the first keeps its spouse fields with spouse_plan
  // cleared, the second is the swapped copy.
  if (both_covered(insured)) {
    model::Insured first = insured;
    first.spouse_plan = false;
    people.push_back(first);
    people.push_back(other_insured_alone(insured));
  } else {
    people.push_back(insured);
  }
  // Rows stop one year before the horizon or at the highest insurable age, whichever is lower,
  // tested against a couple's older age.
  const int last_age = std::min(horizon - 1, max_issue_age);
  std::vector<WaitingYear> rows;
  std::vector<double> first_paid(people.size(), 0.0);
  for (int years = 0; waiting_age(insured) + years <= last_age; ++years) {
    // A year is shown only when every insured of the case can be priced.
    std::vector<WaitingYear> year;
    bool grown_too_far = false;
    for (const model::Insured& person : people) {
      const auto later = bought_later(person, years);
      if (!later) {
        grown_too_far = true;
        // The benefit only grows, so once it no longer fits no later year can, and the whole loop
        // ends.
        break;
      }
      const auto premium = price_person(*later);
      if (!premium) break;
      WaitingYear row;
      row.year = years + 1;
      row.person = person.primary_name;
      row.age = later->primary_age;
      row.benefit = later->benefit_max;
      row.annual_premium = *premium;
      // Example: 78 at 7800 with horizon 85 pays 7 years, 54600.
      row.paid_to_horizon = *premium * premium_years(person.payment_option, row.age, horizon);
      year.push_back(row);
    }
    if (grown_too_far) break;
    // A person without a price leaves this year short, so the year is dropped for everyone rather
    // than shown for one.
    if (year.size() != people.size()) continue;
    for (std::size_t p = 0; p < year.size(); ++p) {
      if (years == 0) first_paid[p] = year[p].paid_to_horizon;
      year[p].change = year[p].paid_to_horizon - first_paid[p];
      rows.push_back(year[p]);
    }
  }
  return rows;
}

std::string waiting_years_text(const std::vector<WaitingYear>& rows) {
  std::string text;
  for (const WaitingYear& r : rows) {
    text += std::to_string(r.year) + "\t" + r.person + "\t" + std::to_string(r.age) + "\t" +
            base::Format(r.benefit, kWholeDollars) + "\t" + base::Format(r.annual_premium, kCents) + "\t" +
            base::Format(r.paid_to_horizon, kCents) + "\t" + base::Format(r.change, kCentsSigned) + "\r";
  }
  return text;
}

std::vector<WaitingSummaryRow> summarize_waiting_years(const std::vector<WaitingYear>& rows) {
  std::vector<WaitingSummaryRow> summary;
  // Delays 0, 1, 5 and 10 match rows of year 1, 2, 6 and 11; a delay with no rows is left out.
  for (const int years : {0, 1, 5, 10}) {
    WaitingSummaryRow row;
    row.label = waiting_label(years);
    bool found = false;
    for (const WaitingYear& r : rows) {
      if (r.year != years + 1) continue;
      found = true;
      // A couple's amounts are summed and the older age kept; both rows carry the same grown
      // benefit.
      row.age = std::max(row.age, r.age);
      row.benefit = r.benefit;
      row.annual_premium += r.annual_premium;
      row.paid_to_horizon += r.paid_to_horizon;
      row.change += r.change;
    }
    if (found) summary.push_back(row);
  }
  return summary;
}

int preview_horizon(std::string_view plan_type) {
  // Only the plan type "LPB" counts to 65; every other type counts to 85.
  return plan_type == "LPB" ? kLimitedPayHorizon : kWaitingHorizon;
}

}  // namespace ltc::projection
