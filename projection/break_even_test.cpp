/*
 * Checks the break-even rows against hand-worked cases, covering daily and monthly plans, each
 * payment option and each inflation option. It also checks that payment years past the paying age
 * bottom out at zero.
 */
#include "projection/break_even.h"

#include <gtest/gtest.h>

namespace ltc::projection {
namespace {

using model::Inflation;
using model::PaymentOption;

TEST(BreakEven, HandWorkedRows) {
  struct Case {
    double premium, benefit;
    const char* plan_type;
    Inflation inflation;
    PaymentOption option;
    // `row` indexes the five rows, so index 4 is the 25-year row.
    int age, row;  // row index: years 5, 10, 15, 20, 25
    double total, grown;
    long days;
  };
  const Case cases[] = {
      // A monthly 3,000 is 100 a day: 10,000 of premium buys 100 days.
      {2000, 3000, "PLTC", Inflation::none, PaymentOption::lifetime, 60, 0, 10000, 3000, 100},
      {1500, 150, "LTC", Inflation::none, PaymentOption::lifetime, 60, 4, 37500, 150, 250},
      {1500, 150, "SHR", Inflation::none, PaymentOption::lifetime, 80, 4, 7500, 150, 50},  // paid to 85
      {1500, 150, "LTC", Inflation::none, PaymentOption::ten_pay, 60, 2, 15000, 150, 100},
      {1500, 150, "LTC", Inflation::none, PaymentOption::pay_to_65, 55, 3, 15000, 150, 100},
      {1500, 100, "LTC", Inflation::simple_5, PaymentOption::lifetime, 60, 1, 15000, 150, 100},
      {1000, 100, "LTC", Inflation::compound_5, PaymentOption::lifetime, 60, 0, 5000, 127.62815625, 39},
      {900, 100, "LTC", Inflation::compound_3, PaymentOption::lifetime, 60, 3, 18000, 180.61112346, 100},
      {1200, 3000, "LPB", Inflation::compound_5, PaymentOption::lifetime, 50, 0, 6000, 3828.84468750, 47},
  };
  // Each case checks a single row of the five, chosen by its row index.
  for (const auto& c : cases) {
    const auto rows = break_even_rows(c.premium, c.benefit, c.plan_type, c.inflation, c.option, c.age);
    ASSERT_EQ(rows.size(), 5u);
    // The size was asserted to be 5 just above, so the index is in range.
    const BreakEvenRow& r = rows[static_cast<std::size_t>(c.row)];
    const auto label = std::string(c.plan_type) + " age " + std::to_string(c.age) + " row " + std::to_string(c.row);
    // The years run in steps of 5, so row index k holds 5 × (k + 1) years.
    EXPECT_EQ(r.years, 5 * (c.row + 1)) << label;
    EXPECT_DOUBLE_EQ(r.total_paid, c.total) << label;
    // The grown benefit comes from pow, so it is checked with a tolerance rather than exact
    // equality.
    EXPECT_NEAR(r.benefit, c.grown, 1e-6) << label;
    EXPECT_EQ(r.days, c.days) << label;
  }
}

TEST(BreakEven, PaymentYearsNeverNegative) {
  EXPECT_EQ(break_even_payment_years(PaymentOption::pay_to_65, 70), 0);
  EXPECT_EQ(break_even_payment_years(PaymentOption::lifetime, 64), 21);
  // At 70, paying to 65 pays nothing. The 25-year row then totals 0, and 0 divided by a daily 100
  // gives 0 days.
  const auto rows = break_even_rows(1000, 100, "LTC", Inflation::none, PaymentOption::pay_to_65, 70);
  EXPECT_DOUBLE_EQ(rows[4].total_paid, 0);
  EXPECT_EQ(rows[4].days, 0);
}

}  // namespace
}  // namespace ltc::projection
