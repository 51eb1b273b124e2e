/*
 * Builds the break-even rows. For each span from 5 to 25 years, it multiplies the annual premium
 * by the years actually paid and grows the benefit by the inflation option. The days are the total
 * paid divided by the per-day benefit, with a monthly benefit first divided by 30.
 */
#include "projection/break_even.h"

#include <algorithm>
#include <cmath>

#include "base/rounding.h"

namespace ltc::projection {

// Every other plan type is treated as a monthly benefit.
bool daily_benefit_plan(std::string_view plan_type) { return plan_type == "LTC" || plan_type == "SHR"; }

int break_even_payment_years(model::PaymentOption option, int age) {
  switch (option) {
    case model::PaymentOption::ten_pay:
      return 10;
    case model::PaymentOption::pay_to_65:
      // Premiums stop at 65, so an insured aged 70 pays for 0 years.
      return std::max(65 - age, 0);
    case model::PaymentOption::lifetime:
      break;
  }
  // Lifetime, and any value the switch does not match, pays until 85; at age 64 that is 21 years.
  return std::max(85 - age, 0);
}

double grown_benefit(model::Inflation inflation, double benefit, int years) {
  switch (inflation) {
    case model::Inflation::simple_5:
      // Simple growth is linear: 100 over 10 years becomes 150.
      return benefit + benefit * 0.05 * years;
    case model::Inflation::compound_5:
      // Compounded yearly: 100 over 5 years becomes about 127.63.
      return benefit * std::pow(1.05, years);
    case model::Inflation::compound_3:
      return benefit * std::pow(1.03, years);
    case model::Inflation::none:
    case model::Inflation::not_set:
      break;
  }
  return benefit;
}

std::vector<BreakEvenRow> break_even_rows(double annual_premium, double benefit, std::string_view plan_type,
                                          model::Inflation inflation, model::PaymentOption option, int age) {
  const int paying = break_even_payment_years(option, age);
  const bool daily = daily_benefit_plan(plan_type);
  std::vector<BreakEvenRow> rows;
  for (const int years : {5, 10, 15, 20, 25}) {
    BreakEvenRow row;
    row.years = years;
    // The premium stops after the paying years. Paying to 65 from 55 at 1500 gives 15000 at 20
    // years, not 30000.
    row.total_paid = annual_premium * std::min(years, paying);
    row.benefit = grown_benefit(inflation, benefit, years);
    // A monthly 3000 becomes 100 a day.
    const double per_day = daily ? row.benefit : row.benefit / 30;
    // A per-day benefit of zero or less yields 0 days instead of a division by zero.
    row.days = per_day > 0 ? static_cast<long>(base::Round(0, row.total_paid / per_day)) : 0;
    rows.push_back(row);
  }
  return rows;
}

}  // namespace ltc::projection
