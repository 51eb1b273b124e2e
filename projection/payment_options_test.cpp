// The payment-options comparison: totals that stop growing once a
// limited-pay policy is paid up, and which options the case may take.
#include "projection/payment_options.h"

#include <gtest/gtest.h>

#include "projection/shipped_case_test_support.h"

namespace ltc::projection {
namespace {

// Issue age 50 gives pay to 65 fifteen years, so the 10-pay total freezes from the 10-year row and
// pay to 65 from the 15-year row, at 1,500 x 15 = 22,500.
TEST(PaymentPeriodRows, LimitedPayStopsAtPaidUp) {
  const std::vector<PaymentOptionPremium> options = {
      {model::PaymentOption::lifetime, "Lifetime", 1000.10, 0},
      {model::PaymentOption::ten_pay, "10-Pay", 2450.00, 10},
      {model::PaymentOption::pay_to_65, "Pay-To-65", 1500.00, 15},
  };
  // No spouse age is passed, so the default 0 applies.
  const auto rows = payment_period_rows(options, 50);
  struct Want {
    const char* period;
    std::int16_t age;
    double lifetime, ten_pay, to_65;
    bool ten_paid_up, to_65_paid_up;
  };
  const Want want[] = {
      {"First Year", 50, 1000.10, 2450, 1500, false, false},
      {"After 5 Years", 55, 5000.50, 12250, 7500, false, false},
      {"After 10 Years", 60, 10001.00, 24500, 15000, true, false},
      {"After 15 Years", 65, 15001.50, 24500, 22500, true, true},
      {"After 20 Years", 70, 20002.00, 24500, 22500, true, true},
      {"After 25 Years", 75, 25002.50, 24500, 22500, true, true},
      {"After 30 Years", 80, 30003.00, 24500, 22500, true, true},
  };
  ASSERT_EQ(rows.size(), std::size(want));
  for (std::size_t i = 0; i < rows.size(); ++i) {
    const Want& w = want[i];
    EXPECT_EQ(rows[i].period, w.period);
    EXPECT_EQ(rows[i].age, w.age) << w.period;
    EXPECT_DOUBLE_EQ(rows[i].total_paid[0], w.lifetime) << w.period;
    EXPECT_DOUBLE_EQ(rows[i].total_paid[1], w.ten_pay) << w.period;
    EXPECT_DOUBLE_EQ(rows[i].total_paid[2], w.to_65) << w.period;
    // Lifetime has 0 years of premium, so it is never paid up, and by year 30 it has reached
    // 1,000.10 x 30 = 30,003.00.
    EXPECT_FALSE(rows[i].paid_up[0]) << w.period;
    EXPECT_EQ(rows[i].paid_up[1], w.ten_paid_up) << w.period;
    EXPECT_EQ(rows[i].paid_up[2], w.to_65_paid_up) << w.period;
  }
}

TEST(PaymentPeriodRows, SharedPlanCarriesBothAges) {
  const std::vector<PaymentOptionPremium> options = {{model::PaymentOption::lifetime, "Lifetime", 100, 0}};
  // Both ages move on by the period's years: after 5 years, 52 becomes 57 and 58 becomes 63.
  // Leaving out the spouse age gives 0 on every row.
  const auto rows = payment_period_rows(options, 52, 58);
  EXPECT_EQ(rows[0].age, 52);
  EXPECT_EQ(rows[0].spouse_age, 58);
  EXPECT_EQ(rows[1].age, 57);
  EXPECT_EQ(rows[1].spouse_age, 63);
  EXPECT_EQ(payment_period_rows(options, 52)[1].spouse_age, 0);
}

// The 15 units multiply each rounded premium: 135.61 x 15 = 2,034.15, 363.43 x 15 = 5,451.45,
// 309.19 x 15 = 4,637.85, and at age 60 220.89 x 15 = 3,313.35 and 569.90 x 15 = 8,548.50.
TEST(PaymentOptionPremiums, EachOptionThatTheCaseMayTake) {
  struct Case {
    const char* state;
    std::int16_t age;
    std::vector<std::string> names;
    std::vector<double> annual;
  };
  // LTC3 1095/90/100 in `rate`, 15 units: R(2, rate) x R(2, pay factor)
  // (the limited-pay columns are New York's and New Jersey's). Age 50:
  // lifetime 135.61 x 1.00; ten-pay x 2.68 = 363.43; pay to 65 x 2.28 =
  // 309.19. Age 60: lifetime 220.89; ten-pay x 2.58 = 569.90; pay to 65
  // issues to 55 only. Texas sells lifetime pay only.
  const Case cases[] = {
      {"AR", 50, {"Lifetime", "10-Pay", "Pay-To-65"}, {2034.15, 5451.45, 4637.85}},
      {"AR", 60, {"Lifetime", "10-Pay"}, {3313.35, 8548.50}},
      {"TX", 50, {"Lifetime"}, {2034.15}},
  };
  // Each case opens its own ShippedCase and prices it before taking the view, so one case's age
  // does not carry into the next.
  for (const Case& c : cases) {
    ShippedCase s;
    OPEN_SHIPPED_OR_SKIP(s, c.state, 1);
    s.c.primary_age = c.age;
    s.price();
    const auto options = payment_option_premiums(s.view());
    // The expected names follow the order of kChoices, minus the options the case may not take.
    ASSERT_EQ(options.size(), c.names.size()) << c.state << " " << c.age;
    for (std::size_t i = 0; i < options.size(); ++i) {
      EXPECT_EQ(options[i].name, c.names[i]) << c.state << " " << c.age;
      EXPECT_DOUBLE_EQ(options[i].annual, c.annual[i]) << c.state << " " << c.age << " " << i;
    }
  }
}

// With both insureds at 50, pay to 65 ends in the same year for each and is offered; with the
// spouse at 52 it is dropped while lifetime and 10-pay remain.
TEST(PaymentOptionPremiums, SharedPlanPaysToSixtyFiveOnlyAtOneAge) {
  struct Case {
    std::int16_t spouse_age;
    std::vector<std::string> names;
  };
  const Case cases[] = {
      {50, {"Lifetime", "10-Pay", "Pay-To-65"}},
      {52, {"Lifetime", "10-Pay"}},  // each would pay to a different year
  };
  for (const Case& c : cases) {
    ShippedCase s;
    OPEN_SHIPPED_OR_SKIP(s, "AR", 2);
    s.c.product = "Tamsin Select Shared";
    s.c.primary_age = 50;
    s.c.spouse_plan = true;
    s.c.spouse_age = c.spouse_age;
    s.price();
    std::vector<std::string> names;
    for (const auto& o : payment_option_premiums(s.view())) names.push_back(o.name);
    EXPECT_EQ(names, c.names) << c.spouse_age;
  }
}

}  // namespace
}  // namespace ltc::projection
