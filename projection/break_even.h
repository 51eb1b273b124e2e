// Break-even analysis: how many days of care the premiums paid over 5 to 25
// years would buy at the benefit of that year.
#pragma once

#include <string_view>
#include <vector>

#include "model/client.h"

namespace ltc::projection {

struct BreakEvenRow {
  int years = 0;         // years of premium payment: 5, 10, 15, 20, 25
  double total_paid = 0;  // annual premium times the years actually paid
  double benefit = 0;     // the daily or monthly benefit after `years` of growth
  long days = 0;           // whole days of benefit the total pays for
};

// Daily-benefit plan types ("LTC", "SHR"); the others count per month.
bool daily_benefit_plan(std::string_view plan_type);

// Years the premium is paid from purchase at `age`: 10 for ten-pay, to 65
// for pay-to-65, to 85 for lifetime; never negative.
int break_even_payment_years(model::PaymentOption option, int age);

// The benefit after `years` of growth under the inflation option; the first
// year of the row counts as a year of growth, so row y shows y years.
double grown_benefit(model::Inflation inflation, double benefit, int years);

// The five rows for an insured aged `age` (the older one's age when both
// are covered) paying `annual_premium`. A monthly benefit is turned into a
// daily one by dividing by 30; the days are rounded to whole days.
std::vector<BreakEvenRow> break_even_rows(double annual_premium, double benefit, std::string_view plan_type,
                                          model::Inflation inflation, model::PaymentOption option, int age);

}  // namespace ltc::projection
