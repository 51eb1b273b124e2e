// The premium of an insured of a case over a small rate database: which row
// is read, what a missing row does, the return-of-premium charge and the
// plan-options run. The figures repeat the hand-worked cases of
// calc/premium_worksheets.md.
#include "projection/case_premium.h"

#include <gtest/gtest.h>

#include "projection/premium_fixture_test_support.h"

namespace ltc::projection {
namespace {

using calc::OptionPremium;
using calc::PremiumResult;
using testsupport::PremiumFixture;

// With the fixture's defaults the price is 45 units at 2.46, or 110.70 a year. The figures come
// from the first hand-worked case, read from the plain `rate` column with no messages raised.
TEST(CalcPremium, W1ThroughTheRateTable) {
  PremiumFixture f;
  const PremiumResult r = f.calc();
  EXPECT_FLOAT_EQ(r.outcome.results.annual_premium, 110.70f);
  EXPECT_FLOAT_EQ(r.outcome.results.monthly_premium, 9.96f);
  EXPECT_EQ(f.plan.rate_column, "rate");
  EXPECT_EQ(f.plan.bio_title, "Benefit Increase");
  EXPECT_EQ(r.outcome.rows, 1);
  EXPECT_TRUE(f.t.messages().empty());
}

// Each case changes one input on the default fixture and checks the primary insured's base
// premium, which shows the rate table and column actually read.
TEST(CalcPremium, TableAndColumnActuallyRead) {
  struct Case {
    const char* name;
    void (*set)(PremiumFixture&);
    double want_base;
  };
  const Case cases[] = {
      // NewRate 2.00 x 45 units.
      {"new-rate state", [](PremiumFixture& f) { f.plans.selection.flags.new_rate_state = true; }, 90.00},
      // Non-tax-qualified 2.90 x 45.
      {"non-tax qualified", [](PremiumFixture& f) { f.client.product = "Varden II Non-Tax Qualified"; }, 130.50},
      // rateNY 3.333 -> 3.33 x pay_factor code 0 (1.0) x 45 = 149.85.
      {"NY pay for life", [](PremiumFixture& f) { f.client.state = "NY"; }, 149.85},
      // OH ten-pay: rate 2.46 x pay_factor code 1 (1.6) = 3.936 -> 3.94; x 45.
      {"ten-pay elsewhere", [](PremiumFixture& f) { f.client.payment_option = model::PaymentOption::ten_pay; }, 177.30},
      // Pay to 65 elsewhere: 2.46 x pay_factor code 2 (1.3) = 3.198 -> 3.20; x 45.
      {"pay to 65 elsewhere", [](PremiumFixture& f) { f.client.payment_option = model::PaymentOption::pay_to_65; }, 144.00},
      // Ten-pay factor 1.235 is used as 1.24: 2.46 x 1.24 = 3.0504 -> 3.05; x 45.
      // (Unrounded it would be 3.0381 -> 3.04, 136.80.)
      {"limited-pay factor to cents",
       [](PremiumFixture& f) {
         f.client.primary_age = 63;
         f.client.payment_option = model::PaymentOption::ten_pay;
       },
       137.25},
      // NY ten-pay: rateNY [10Pay_Rate] 5.00 x plan factor only; x 45.
      {"NY ten-pay",
       [](PremiumFixture& f) {
         f.client.state = "NY";
         f.client.payment_option = model::PaymentOption::ten_pay;
       },
       225.00},
      // Home care 50 reads its own row: 9.99 x 45.
      {"home care 50", [](PremiumFixture& f) { f.client.home_care = "50"; }, 449.55},
  };
  // A fresh fixture per case keeps one case's changes out of the next.
  for (const auto& c : cases) {
    PremiumFixture f;
    c.set(f);
    const PremiumResult r = f.calc();
    // The optional primary result must exist before its base premium is read; a missing rate row
    // would leave it empty.
    ASSERT_TRUE(r.outcome.insured[0]) << c.name;
    EXPECT_DOUBLE_EQ(r.outcome.insured[0]->base_premium, c.want_base) << c.name;
  }
}

// A New Jersey ten-pay case on state-plan row 1 reads the [10Pay_Rate] column. The nonforfeiture
// charge comes out 0 even though the rider is set.
TEST(CalcPremium, W3NewJerseyTenPayReadsRateNJWithoutLimitedPay) {
  PremiumFixture f;
  f.plans.selection.current_state_plan = 1;
  f.client.state = "NJ";
  f.client.product = "Tamsin Select";
  f.client.benefit_max = 200;
  f.client.payment_option = model::PaymentOption::ten_pay;
  f.client.nonforfeiture = true;
  f.client.restoration_benefit = true;
  f.client.payment_mode = "Quarterly";
  const PremiumResult r = f.calc();
  EXPECT_EQ(f.plan.rate_column, "[10Pay_Rate]");
  EXPECT_FLOAT_EQ(r.outcome.results.annual_premium, 715.82f);
  // The quarterly modal total is checked separately from the annual premium, since the payment
  // mode is set to "Quarterly".
  EXPECT_FLOAT_EQ(r.outcome.results.modal_total_premium, 186.11f);
  EXPECT_DOUBLE_EQ(r.outcome.insured[0]->riders.nonforfeiture, 0.0);
}

// A New York partnership case paying to 65 reads the [ToAge65_Rate] column, with the home-care and
// monthly-benefit riders set and monthly payment.
TEST(CalcPremium, W4NewYorkPartnershipTables) {
  PremiumFixture f;
  f.client.state = "NY";
  f.client.product = "Partnership - Total Asset 50";
  f.plans.selection.flags.ny_partnership_state = true;
  f.client.benefit_max = 250;
  f.client.payment_option = model::PaymentOption::pay_to_65;
  f.client.ind_inf_home_care = true;
  f.client.ind_inf_home_care_sup = true;
  f.client.monthly_benefits = true;
  f.client.payment_mode = "Monthly";
  const PremiumResult r = f.calc();
  EXPECT_EQ(f.plan.rate_column, "[ToAge65_Rate]");
  EXPECT_FLOAT_EQ(r.outcome.results.annual_premium, 623.70f);
  EXPECT_FLOAT_EQ(r.outcome.results.modal_total_premium, 56.13f);
}

TEST(CalcPremium, ReturnOfPremiumCharge) {
  struct Case {
    std::uint8_t option;
    std::int16_t age;
    double want_factor;
  };
  // Each entry lists the option code, the age and the expected factor. Codes 1 to 3 at 60 carry a
  // charge, while code 2 at 61 and code 0 both give a factor of 1.0.
  const Case cases[] = {{1, 60, 1.25}, {2, 60, 1.41}, {3, 60, 1.50}, {2, 61, 1.0}, {0, 60, 1.0}};
  for (const auto& c : cases) {
    PremiumFixture f;
    f.client.return_of_premium = static_cast<model::ReturnOfPremium>(c.option);
    f.client.primary_age = c.age;
    const PremiumResult r = f.calc();
    EXPECT_DOUBLE_EQ(r.outcome.insured[0]->rop_factor, c.want_factor) << int{c.option} << " @" << c.age;
  }
  // Graded at 60: R(2, 110.70 x 1.41 = 156.087) = 156.09.
  PremiumFixture f;
  f.client.return_of_premium = model::ReturnOfPremium::graded;
  const PremiumResult graded = f.calc();
  EXPECT_FLOAT_EQ(graded.outcome.results.annual_premium, 156.09f);
}

// The default calculation is the one whose figures go to the host, so a missing row reports a
// fatal message and throws RunAborted. Exactly one message must be recorded, and it carries the
// "4||" prefix.
TEST(CalcPremium, MissingRateRowIsFatalInTheMainCalculation) {
  PremiumFixture f;
  f.client.primary_age = 62;  // no WP_Factor row: the join is empty
  EXPECT_THROW(f.calc(), messages::RunAborted);
  ASSERT_EQ(f.t.messages().size(), 1u);
  EXPECT_NE(f.t.messages()[0].find("4||Invalid inputs: No rate record found in the database. "
                                   "Please check your input information."),
            std::string::npos)
      << f.t.messages()[0];
}

// Passing 0 makes it a scratch recalculation. The missing row leaves the insured's result empty
// and the annual premium 0, and no message reaches the host.
TEST(CalcPremium, MissingRateRowInAScratchRecalculationIsLeftOut) {
  PremiumFixture f;
  f.client.primary_age = 62;
  const PremiumResult r = f.calc(0);
  EXPECT_FALSE(r.outcome.insured[0]);
  EXPECT_FLOAT_EQ(r.outcome.results.annual_premium, 0.0f);
  EXPECT_TRUE(f.t.messages().empty());
}

// This combination of discounts triggers the 35% message. It arrives with the "2||" prefix, and
// the calculation does not throw.
TEST(CalcPremium, NewYorkMessageIsAnErrorOfSeverityTwo) {
  PremiumFixture f;
  f.client.state = "NY";
  f.client.preferred_discount = true;
  f.client.couples_discount = true;
  f.client.couples_two_policies = true;
  f.client.multi_life_discount = 1;
  f.plans.selection.multi_life_flag = 1;
  f.calc();
  ASSERT_EQ(f.t.messages().size(), 1u);
  EXPECT_EQ(f.t.messages()[0].substr(0, 3), "2||");
  EXPECT_NE(f.t.messages()[0].find("The maximum combined discount allowed in New York is 35%."), std::string::npos);
}

// The case is priced first so that its annual premium can serve as the base for each option's
// change.
TEST(CalcPremium, PlanOptionsRunComputesEveryCombination) {
  PremiumFixture f;
  const PremiumResult the_case = f.calc();  // 110.70
  std::vector<OptionPremium> options;
  // No step recorder is given, so the option run records no worksheet steps.
  PremiumContext ctx{f.t.reporter, f.plans, 1};
  EXPECT_EQ(calc_plan_options(ctx, f.client, the_case.outcome.results.annual_premium, f.plan, options), 1);
  // The run flag must be cleared once calc_plan_options returns.
  EXPECT_FALSE(f.plans.selection.plan_options_run);
  // Ordered by inflation, elimination period, benefit period; 45 units,
  // no riders: 1.50 -> 67.50, 1.80 -> 81.00, 1.20 -> 54.00, 3.10 -> 139.50,
  // 2.456 -> 2.46 -> 110.70, 2.90 -> 130.50.
  struct Want {
    const char* bio;
    std::int16_t ep;
    std::int32_t bp;
    double annual;
  };
  const Want want[] = {{"1", 30, 3, 67.50},  {"1", 30, 5, 81.00},  {"1", 90, 3, 54.00},
                       {"3", 30, 3, 139.50}, {"3", 90, 3, 110.70}, {"3", 90, 5, 130.50}};
  // Six combinations are expected. The assert guards the indexed loop below.
  ASSERT_EQ(options.size(), std::size(want));
  for (std::size_t k = 0; k < options.size(); ++k) {
    EXPECT_EQ(options[k].bio, want[k].bio) << k;
    EXPECT_EQ(options[k].elim_period, want[k].ep) << k;
    EXPECT_EQ(options[k].benefit_period, want[k].bp) << k;
    EXPECT_FLOAT_EQ(static_cast<float>(options[k].annual), static_cast<float>(want[k].annual)) << k;
  }
  // The combination matching the case shows a change of $0.00. The 54.00 option is 56.70 less than
  // the case, so it shows in parentheses.
  EXPECT_NE(f.plan.plan_options_text.find("\t$110.70\t$0.00"), std::string::npos) << f.plan.plan_options_text;
  EXPECT_NE(f.plan.plan_options_text.find("\t$54.00\t($56.70)"), std::string::npos) << f.plan.plan_options_text;
}

}  // namespace
}  // namespace ltc::projection
