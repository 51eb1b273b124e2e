// Premium arithmetic on literal rate rows; the expected figures are worked
// by hand in premium_worksheets.md.
#include "calc/premium.h"

#include <gtest/gtest.h>

#include <vector>

#include "base/errors.h"
#include "base/rounding.h"
#include "calc/modal.h"

namespace ltc::calc {
namespace {

using model::Insured;

// The shipped discount rows by position.
const std::vector<DiscountPercents> kDiscounts = {{10, 0, 0, 0},  {0, 10, 10, 0}, {0, 20, 0, 20}, {0, 25, 0, 25},
                                                  {10, 1, 0, 0},  {0, 0, 0, 0},   {15, 0, 0, 0},  {0, 10, 10, 0},
                                                  {0, 20, 0, 20}, {0, 30, 0, 30}, {15, 1, 0, 0},  {0, 1, 0, 0}};

// A case in the given state with a benefit maximum, payment mode and age 60; every rider and
// discount flag keeps its default.
Insured base_client(std::string state, std::int16_t daily_max, std::string mode) {
  Insured c;
  c.state = std::move(state);
  c.benefit_max = daily_max;
  c.payment_mode = std::move(mode);
  c.primary_age = 60;
  return c;
}

// Checks all four modal amounts in Annual, Semi-Annual, Quarterly, Monthly order, naming the mode
// on a failure.
void expect_amounts(const std::array<double, 4>& got, const std::array<double, 4>& want, const char* what) {
  for (std::size_t m = 0; m < 4; ++m) {
    EXPECT_DOUBLE_EQ(got[m], want[m]) << what << " " << kPaymentModes[m];
  }
}

TEST(Premium, RoundingAtTheStatedPoints) {
  // Each case is one stated rounding point with a value that sits on its
  // boundary.
  struct Case {
    const char* point;
    double got, want;
  };
  using Per = model::BenefitMaximum::Per;
  // Each value sits on a rounding edge: 155 monthly is 1.55 units, rounded up to 1.6, and 12.345
  // rounds to 12.35 before the 0.85 waiver takes it to 10.
  const Case cases[] = {
      {"units, daily", units_of({150, Per::day}), 15.0},
      {"units, monthly", units_of({4500, Per::month}), 45.0},
      {"units to one place", units_of({155, Per::month}), 1.6},  // 1.55 up
      {"base rate to cents", base::Round(2, 12.345), 12.35},
      {"BIOWaiver to whole units", base::Round(0, base::Round(2, 12.345) * 0.85), 10.0},
      {"net: three places then two", base::Round(2, base::Round(3, 122.5145955)), 122.52},
      {"net: two places at once", base::Round(2, 122.5145955), 122.51},
  };
  // The last two cases are W2's quarterly net, 471.21 times the widened 0.26f factor: rounding to
  // three places first gives 122.515 and then 122.52, one cent above rounding straight to two.
  for (const auto& c : cases) EXPECT_DOUBLE_EQ(c.got, c.want) << c.point;
}

TEST(Premium, RiderCharges) {
  struct Case {
    const char* name;
    void (*choose)(Insured&);
    bool monthly_maximum;
    double want_total;
  };
  // On a 1000.00 base with factors 0.23 and 0.12, each expected total is the sum of charge × 1000:
  // informal care 0.32 plus monthly benefits 0.06 is 380.00, enhanced survivorship 0.05 monthly or
  // 0.15 daily, the 10-year 0.09, the NY pair 0.10 each.
  const Case cases[] = {
      {"informal care + monthly benefits",
       [](Insured& c) {
         c.informal_care = true;
         c.monthly_benefits = true;
       },
       true, 380.00},
      {"enhanced survivorship, monthly maximum", [](Insured& c) { c.survivorship = "Enhanced Survivorship 7-Year"; },
       true, 50.00},
      {"enhanced survivorship, daily maximum", [](Insured& c) { c.survivorship = "Enhanced Survivorship 7-Year"; },
       false, 150.00},
      {"survivorship 10-year", [](Insured& c) { c.survivorship = "Survivorship 10-Year"; }, true, 90.00},
      {"nonforfeiture at the row's percentage", [](Insured& c) { c.nonforfeiture = true; }, true, 230.00},
      {"nonforfeiture, NJ 10-pay",
       [](Insured& c) {
         // NJ with any option but lifetime drops the nonforfeiture charge; the lifetime case below
         // keeps 230.00.
         c.nonforfeiture = true;
         c.state = "NJ";
         c.payment_option = model::PaymentOption::ten_pay;
       },
       true, 0.0},
      {"nonforfeiture, NJ pay to 65",
       [](Insured& c) {
         c.nonforfeiture = true;
         c.state = "NJ";
         c.payment_option = model::PaymentOption::pay_to_65;
       },
       true, 0.0},
      {"nonforfeiture, NJ pay for life",
       [](Insured& c) {
         c.nonforfeiture = true;
         c.state = "NJ";
         c.payment_option = model::PaymentOption::lifetime;
       },
       true, 230.00},
      {"restoration", [](Insured& c) { c.restoration_benefit = true; }, true, 120.00},
      {"waiver of home care EP", [](Insured& c) { c.waiver_home_care_elim = true; }, true, 90.00},
      {"assisted living", [](Insured& c) { c.assisted_living = true; }, true, 100.00},
      {"NY individual/informal pair",
       [](Insured& c) {
         c.ind_inf_home_care = true;
         c.ind_inf_home_care_sup = true;
       },
       false, 200.00},
      {"none", [](Insured&) {}, true, 0.0},
  };
  for (const auto& c : cases) {
    Insured client = base_client("OH", 100, "Annual");
    c.choose(client);
    const RiderPremiums r = CalcRiderPremiums(client, 0.23, 0.12, 1000.0, c.monthly_maximum);
    EXPECT_DOUBLE_EQ(r.total, c.want_total) << c.name;
  }
  Insured both = base_client("OH", 100, "Annual");
  both.informal_care = true;
  both.monthly_benefits = true;
  // Zero nonforfeiture and restoration factors leave the other riders alone: 0.32 and 0.06 of
  // 1000.00 stay 320.00 and 60.00.
  const RiderPremiums r = CalcRiderPremiums(both, 0, 0, 1000.0, true);
  EXPECT_DOUBLE_EQ(r.informal_care, 320.00);
  EXPECT_DOUBLE_EQ(r.monthly_benefits, 60.00);
}

TEST(Premium, W1MonthlyPlanPayForLife) {
  Insured c = base_client("OH", 4500, "Annual");
  // 45 units from the 4500 monthly maximum times the rate 2.456 → 2.46, with plan and limited-pay
  // factors 1, gives 110.70; its modal premiums 56.457, 28.782 and 9.963 round to 56.46, 28.78 and
  // 9.96.
  const RateRow row{2.456, 1.0, 0, 0, 0};
  const CaseOutcome out = calculate_case(c, {}, {&row, nullptr}, {1.0, true, false}, 1.0, 1);
  const model::PremiumResults& r = out.results;
  EXPECT_FLOAT_EQ(r.annual_premium, 110.70f);
  EXPECT_FLOAT_EQ(r.semi_annual_premium, 56.46f);
  EXPECT_FLOAT_EQ(r.quarterly_premium, 28.78f);
  EXPECT_FLOAT_EQ(r.monthly_premium, 9.96f);
  // An Annual case's modal total is the annual premium.
  EXPECT_FLOAT_EQ(r.modal_total_premium, 110.70f);
  EXPECT_EQ(out.sections.prefix, "Client ");
  expect_amounts(out.sections.amounts.gross, {110.70, 56.46, 28.78, 9.96}, "gross");
  expect_amounts(out.sections.amounts.net, {110.70, 56.46, 28.78, 9.96}, "net");
  expect_amounts(out.sections.amounts.discount, {0, 0, 0, 0}, "discount");
  EXPECT_FALSE(out.spouse_sections);
}

TEST(Premium, W2DailyPlanEveryRiderRopAndPreferredHealth) {
  Insured c = base_client("TX", 150, "Monthly");
  c.nonforfeiture = true;
  c.restoration_benefit = true;
  c.waiver_home_care_elim = true;
  c.monthly_benefits = true;
  c.survivorship = "Enhanced Survivorship 7-Year";
  c.informal_care = true;
  c.assisted_living = true;
  c.return_of_premium = model::ReturnOfPremium::after_10_years;
  c.preferred_discount = true;
  // disc_tbl 0 with no couples discount reads row 0, 10% preferred, and the total has nothing else
  // to add.
  const DiscountOutcome d = CalcDiscountsVT({kDiscounts, 0, 1, 0, 0, false}, c);
  ASSERT_FALSE(d.ny_message);
  EXPECT_FLOAT_EQ(d.discounts.client_pref_health, 0.10f);
  EXPECT_FLOAT_EQ(d.discounts.primary_total, 0.10f);

  const RateRow row{12.345, 1.15, 0, 23, 1.12};
  // 15 daily units; rate 12.35 × 0.95 × 1.15 = 13.4924 → 13.49, base 15 × 13.49 = 202.35. The
  // daily maximum makes enhanced survivorship 15%, 30.35; the riders sum to 216.51 and (202.35 +
  // 216.51) × 1.25 = 523.575 → 523.58.
  const CaseOutcome out = calculate_case(c, d.discounts, {&row, nullptr}, {0.95f, false, false}, 1.25, 1);
  ASSERT_TRUE(out.insured[0]);
  const InsuredPremium& p = *out.insured[0];
  EXPECT_DOUBLE_EQ(p.base_premium, 202.35);
  EXPECT_DOUBLE_EQ(p.riders.nonforfeiture, 46.54);
  EXPECT_DOUBLE_EQ(p.riders.restoration, 24.28);
  EXPECT_DOUBLE_EQ(p.riders.survivorship, 30.35);
  EXPECT_DOUBLE_EQ(p.riders.total, 216.51);
  EXPECT_DOUBLE_EQ(p.premium, 523.58);
  // The preferred discount is worked per component with the 1.25 factor, giving 52.37, which is
  // 0.10 of the premium to two places.
  EXPECT_DOUBLE_EQ(p.preferred, 52.37);
  EXPECT_FLOAT_EQ(out.results.annual_premium, 523.58f);
  EXPECT_FLOAT_EQ(out.results.total_annual_discount, 52.37f);
  EXPECT_FLOAT_EQ(out.results.discounts.pref_health_total, 0.10f);
  // A Monthly case's modal total is the monthly gross, and its yearly payments are 12 × 47.12 =
  // 565.44.
  EXPECT_FLOAT_EQ(out.results.modal_total_premium, 47.12f);
  expect_amounts(out.sections.amounts.gross, {523.58, 267.03, 136.13, 47.12}, "gross");
  // The nets follow the three-then-two rounding checked above: 471.21 × 0.26f gives 122.5145955,
  // shown 122.52.
  expect_amounts(out.sections.amounts.net, {471.21, 240.32, 122.52, 42.41}, "net");
  expect_amounts(out.sections.amounts.discount, {52.37, 26.71, 13.61, 4.71}, "discount");
  EXPECT_FLOAT_EQ(yearly_payment_total(c, out.results), 565.44f);
}

TEST(Premium, W3NewJerseyTenPay) {
  Insured c = base_client("NJ", 200, "Quarterly");
  c.payment_option = model::PaymentOption::ten_pay;
  c.nonforfeiture = true;
  c.restoration_benefit = true;
  const RateRow row{30.127, 1.6, 0, 40, 1.08};
  // NJ ten-pay skips the 1.6 limited-pay factor: 30.13 × 1.10 = 33.143 → 33.14 and 20 daily units
  // give 662.80; nonforfeiture is dropped and restoration is 0.08 × 662.80 = 53.02.
  const CaseOutcome out = calculate_case(c, {}, {&row, nullptr}, {1.1f, false, false}, 1.0, 1);
  EXPECT_DOUBLE_EQ(out.insured[0]->base_premium, 662.80);
  EXPECT_DOUBLE_EQ(out.insured[0]->riders.nonforfeiture, 0.0);
  EXPECT_DOUBLE_EQ(out.insured[0]->riders.restoration, 53.02);
  EXPECT_FLOAT_EQ(out.results.annual_premium, 715.82f);
  // Quarterly mode: 715.82 × 0.26 = 186.1132, shown 186.11.
  EXPECT_FLOAT_EQ(out.results.modal_total_premium, 186.11f);
  expect_amounts(out.sections.amounts.gross, {715.82, 365.07, 186.11, 64.42}, "gross");
  expect_amounts(out.sections.amounts.net, {715.82, 365.07, 186.11, 64.42}, "net");
}

TEST(Premium, W4NewYorkPartnershipPayToSixtyFive) {
  Insured c = base_client("NY", 250, "Monthly");
  c.payment_option = model::PaymentOption::pay_to_65;
  c.ind_inf_home_care = true;
  c.ind_inf_home_care_sup = true;
  c.monthly_benefits = true;
  const RateRow row{18.5, 1.3, 1.065, 0, 0};
  // NY pay-to-65 is limited pay, so the 1.3 factor is skipped; a partnership case without waiver
  // of premium pays WPPercentage 1.065 → 1.07: 18.50 × 1.07 = 19.795 → 19.80 and 25 units give
  // 495.00, and riders of 0.10 + 0.10 + 0.06 add 128.70, 623.70 in all.
  const CaseOutcome out = calculate_case(c, {}, {&row, nullptr}, {1.0f, false, true}, 1.0, 1);
  EXPECT_DOUBLE_EQ(out.insured[0]->base_premium, 495.00);
  EXPECT_FLOAT_EQ(out.results.annual_premium, 623.70f);
  expect_amounts(out.sections.amounts.gross, {623.70, 318.09, 162.16, 56.13}, "gross");
  EXPECT_FLOAT_EQ(out.results.modal_total_premium, 56.13f);

  // The waiver-of-premium rider leaves the rate alone.
  Insured with_wp = c;
  with_wp.waiver_of_premium = true;
  const CaseOutcome wp = calculate_case(with_wp, {}, {&row, nullptr}, {1.0f, false, true}, 1.0, 1);
  EXPECT_DOUBLE_EQ(wp.insured[0]->base_premium, 462.50);  // 25 x 18.50
}

TEST(Premium, W5CouplesTwoPoliciesWithPreferredAndMultiLife) {
  Insured c = base_client("CT", 3000, "Annual");
  c.survivorship = "Survivorship 10-Year";
  c.preferred_discount = true;
  c.couples_discount = true;
  c.couples_two_policies = true;
  c.multi_life_discount = 1;
  // The couples discount sends the preferred percent to fixed row 0, 10%, so disc_tbl 4 goes
  // unread; CT two policies read row 3, 25%, and with 5 for multi-life the total is 40%.
  const DiscountOutcome d = CalcDiscountsVT({kDiscounts, 4, 1, 1, 0, false}, c);
  ASSERT_FALSE(d.ny_message);
  EXPECT_FLOAT_EQ(d.discounts.couples_two_policies, 0.25f);
  EXPECT_FLOAT_EQ(d.discounts.couples_one_policy, 0.0f);
  EXPECT_FLOAT_EQ(d.discounts.couples_total, 0.25f);
  EXPECT_FLOAT_EQ(d.discounts.primary_total, 0.40f);

  const RateRow row{4.10, 1.0, 0, 0, 0};
  // 30 units × 4.10 = 123.00 plus 9% survivorship 11.07 is 134.07. Preferred: 12.30 + 1.11 =
  // 13.41; couples: 30.75 + 2.77 = 33.52; multi-life: (134.07 − 46.93) × 0.05 = 4.357 → 4.36.
  const CaseOutcome out = calculate_case(c, d.discounts, {&row, nullptr}, {1.0f, true, false}, 1.0, 1);
  const InsuredPremium& p = *out.insured[0];
  EXPECT_DOUBLE_EQ(p.premium, 134.07);
  EXPECT_DOUBLE_EQ(p.preferred, 13.41);
  EXPECT_DOUBLE_EQ(p.couples, 33.52);
  EXPECT_DOUBLE_EQ(p.multi_life, 4.36);
  EXPECT_FLOAT_EQ(out.results.multi_life_amount, 4.36f);
  EXPECT_FLOAT_EQ(out.results.total_annual_discount, 51.29f);
  // The annual net is 134.07 − 51.29 = 82.78, the three discounts taken off together.
  expect_amounts(out.sections.amounts.net, {82.78, 42.22, 21.52, 7.45}, "net");
  expect_amounts(out.sections.amounts.discount, {51.29, 26.16, 13.34, 4.62}, "discount");
}

TEST(Premium, W5bCouplesOnePolicy) {
  Insured c = base_client("OH", 3000, "Annual");
  c.survivorship = "Survivorship 10-Year";
  c.couples_discount = true;
  c.couples_one_policy = true;
  // OH one-policy couples reads row 1, whose 10% goes wholly to the one-policy multiplier.
  const DiscountOutcome d = CalcDiscountsVT({kDiscounts, 0, 1, 0, 0, false}, c);
  ASSERT_FALSE(d.ny_message);
  EXPECT_FLOAT_EQ(d.discounts.couples_one_policy, 0.10f);
  EXPECT_FLOAT_EQ(d.discounts.couples_two_policies, 0.0f);
  const RateRow row{4.10, 1.0, 0, 0, 0};
  const CaseOutcome out = calculate_case(c, d.discounts, {&row, nullptr}, {1.0f, true, false}, 1.0, 1);
  // The same 10% lands in the one-policy share: 12.30 + 1.11 = 13.41, net 134.07 − 13.41 = 120.66.
  EXPECT_DOUBLE_EQ(out.insured[0]->couples, 13.41);
  expect_amounts(out.sections.amounts.net, {120.66, 61.54, 31.37, 10.86}, "net");
}

TEST(Premium, W6NewYorkCombinedDiscountLimit) {
  Insured c = base_client("NY", 6000, "Semi-Annual");
  c.preferred_discount = true;
  c.couples_discount = true;
  c.couples_two_policies = true;
  c.multi_life_discount = 1;
  // NY reads preferred from row 6, 15%; two policies with preferred read row 8, 20%; the set
  // multi-life flag with both discounts triggers the 35% rule.
  const DiscountOutcome d = CalcDiscountsVT({kDiscounts, 0, 1, 1, 0, false}, c);
  ASSERT_TRUE(d.ny_message);
  EXPECT_EQ(*d.ny_message,
            "The maximum combined discount allowed in New York is 35%.\\nThis has been attained by "
            "the combination of the preferred health and couples discounts for Primary Client, so "
            "the small business discount will not be applied for Primary Client.If either the "
            "preferred health or couples discount is not applied at policy issue, the policy will "
            "be considered for the small business discount.All applications eligible for the small "
            "business discount will be counted toward the five lives minimum qualification "
            "regardless of whether the discount is applied.");
  EXPECT_EQ(d.discounts.multi_life, 0);
  EXPECT_EQ(c.multi_life_discount, 1);  // the case keeps what was asked for
  // 15 + 20 with multi-life cleared gives 0.35 instead of 0.40.
  EXPECT_FLOAT_EQ(d.discounts.primary_total, 0.35f);

  const RateRow row{3.333, 1.0, 0, 0, 0};
  // 60 units × (3.33 × 1.05 = 3.4965 → 3.50) = 210.00; preferred 15% is 31.50 and couples 20% is
  // 42.00, leaving 136.50 net.
  const CaseOutcome out = calculate_case(c, d.discounts, {&row, nullptr}, {1.05f, true, false}, 1.0, 1);
  EXPECT_DOUBLE_EQ(out.insured[0]->premium, 210.00);
  EXPECT_DOUBLE_EQ(out.insured[0]->preferred, 31.50);
  EXPECT_DOUBLE_EQ(out.insured[0]->couples, 42.00);
  EXPECT_FLOAT_EQ(out.results.multi_life_amount, 0.0f);
  expect_amounts(out.sections.amounts.gross, {210.00, 107.10, 54.60, 18.90}, "gross");
  expect_amounts(out.sections.amounts.net, {136.50, 69.62, 35.49, 12.29}, "net");
  expect_amounts(out.sections.amounts.discount, {73.50, 37.48, 19.11, 6.61}, "discount");
  // Semi-Annual mode: the modal total is the semi-annual gross, 210.00 × 0.51 = 107.10.
  EXPECT_FLOAT_EQ(out.results.modal_total_premium, 107.10f);
}

TEST(Premium, NewYorkRuleForTheSpouseAndOutsideIt) {
  struct Case {
    const char* name;
    std::string state;
    std::int16_t insured;
    bool pref, two_policies, joint;
    std::uint8_t flag, spouse_flag, before, want;
    bool message;
  };
  // The rule reads the flag of the insured asked about, and only a spouse replaces the case's
  // value with the spouse flag, so a primary without its flag keeps 1; only the first row has both
  // discounts and a set flag, so only it gets the message.
  const Case cases[] = {
      {"spouse with both discounts", "NY", 2, true, true, false, 0, 1, 1, 0, true},
      {"spouse lacking preferred takes its flag", "NY", 2, false, true, false, 0, 1, 0, 1, false},
      {"spouse without a flag is cleared", "NY", 2, false, true, false, 1, 0, 1, 0, false},
      {"primary without its flag keeps the field", "NY", 1, true, true, false, 0, 1, 1, 1, false},
      {"joint plan is exempt", "NY", 1, true, true, true, 1, 1, 1, 1, false},
      {"outside New York", "OH", 1, true, true, false, 1, 1, 1, 1, false},
  };
  for (const auto& k : cases) {
    Insured c = base_client(k.state, 100, "Annual");
    c.preferred_discount = k.pref;
    c.couples_discount = true;
    c.couples_two_policies = k.two_policies;
    c.multi_life_discount = k.before;
    const DiscountOutcome d = CalcDiscountsVT({kDiscounts, 0, k.insured, k.flag, k.spouse_flag, k.joint}, c);
    EXPECT_EQ(d.discounts.multi_life, k.want) << k.name;
    EXPECT_EQ(d.ny_message.has_value(), k.message) << k.name;
    if (d.ny_message) {
      // The message for insured 2 names "Spouse/Partner".
      EXPECT_NE(d.ny_message->find("for Spouse/Partner, so"), std::string::npos) << k.name;
    }
  }
}

TEST(Premium, CouplesRowByKindAndState) {
  struct Case {
    std::string state;
    bool one_policy, pref;
    float want_total;
  };
  // Rows by case: OH one policy row 1, NY one policy row 7, CT two policies row 3, NY two with
  // preferred row 8, NY two without row 9, OH two policies row 2.
  const Case cases[] = {
      {"OH", true, false, 0.10f}, {"NY", true, false, 0.10f},  {"CT", false, false, 0.25f},
      {"NY", false, true, 0.20f}, {"NY", false, false, 0.30f}, {"OH", false, false, 0.20f},
  };
  for (const auto& k : cases) {
    Insured c = base_client(k.state, 100, "Annual");
    c.couples_discount = true;
    c.couples_one_policy = k.one_policy;
    c.couples_two_policies = !k.one_policy;
    c.preferred_discount = k.pref;
    const DiscountOutcome d = CalcDiscountsVT({kDiscounts, 0, 1, 0, 0, false}, c);
    EXPECT_FLOAT_EQ(d.discounts.couples_total, k.want_total)
        << k.state << (k.one_policy ? " one" : " two") << (k.pref ? " pref" : "");
  }
}

TEST(Premium, DiscountRowPastTheTableIsOutOfRange) {
  struct Case {
    const char* name;
    std::string state;
    std::size_t rows;
    std::uint8_t disc_tbl;
    bool couples;
    bool out_of_range;
  };
  // Each table is cut to its first rows entries: OH reads disc_tbl 4, so 5 rows suffice and 4 do
  // not; NY's fixed row 6 needs 7 rows; OH two-policy couples read row 2, which a 2-row table
  // lacks.
  const Case cases[] = {
      {"plan's row is the last one", "OH", 5, 4, false, false},
      {"plan's row one past the end", "OH", 4, 4, false, true},
      {"New York's fixed row 6", "NY", 6, 0, false, true},
      {"two-policy couples row 2", "OH", 2, 0, true, true},
  };
  for (const auto& c : cases) {
    Insured client = base_client(c.state, 100, "Annual");
    client.couples_discount = c.couples;
    client.couples_two_policies = c.couples;
    const std::vector<DiscountPercents> table(kDiscounts.begin(),
                                              kDiscounts.begin() + static_cast<std::ptrdiff_t>(c.rows));
    const DiscountInputs in{table, c.disc_tbl, 1, 0, 0, false};
    // A case that throws skips the no-error check, and one that returns must not have expected a
    // throw.
    try {
      CalcDiscountsVT(in, client);
      EXPECT_FALSE(c.out_of_range) << c.name << ": no error";
    } catch (const base::VbError& e) {
      EXPECT_TRUE(c.out_of_range) << c.name;
      EXPECT_EQ(e.number(), 9) << c.name;
      EXPECT_STREQ(e.what(), "Subscript out of range") << c.name;
    }
  }
}

TEST(Premium, W7SharedPlanBothPreferredWithMultiLife) {
  Insured c = base_client("OH", 5000, "Quarterly");
  c.spouse_plan = true;
  c.preferred_discount = true;
  c.spouse_preferred_discount = true;
  c.multi_life_discount = 1;
  // Both preferred multipliers come from row 0, 10%.
  const DiscountOutcome d = CalcDiscountsVT({kDiscounts, 0, 1, 1, 1, true}, c);
  EXPECT_FLOAT_EQ(d.discounts.spouse_pref_health, 0.10f);
  const RateRow primary{3.00, 1.0, 0, 0, 0};
  const RateRow spouse{2.20, 1.0, 0, 0, 0};
  // 50 units give 150.00 and 110.00. Primary: preferred 15.00, multi-life (150.00 − 15.00) × 0.05
  // = 6.75; spouse: 11.00 and (110.00 − 11.00) × 0.05 = 4.95. Totals are 260.00, 11.70 multi-life
  // and 26.00 + 11.70 = 37.70 discount.
  const CaseOutcome out = calculate_case(c, d.discounts, {&primary, &spouse}, {1.0f, true, false}, 1.0, 1);
  EXPECT_DOUBLE_EQ(out.insured[0]->multi_life, 6.75);
  EXPECT_DOUBLE_EQ(out.insured[1]->preferred, 11.00);
  EXPECT_DOUBLE_EQ(out.insured[1]->multi_life, 4.95);
  EXPECT_FLOAT_EQ(out.results.annual_premium, 260.00f);
  EXPECT_FLOAT_EQ(out.results.multi_life_amount, 11.70f);
  EXPECT_FLOAT_EQ(out.results.total_annual_discount, 37.70f);
  EXPECT_EQ(out.sections.prefix, "Client ");
  // The client section holds the whole plan: 260.00 − 37.70 = 222.30 net.
  expect_amounts(out.sections.amounts.gross, {260.00, 132.60, 67.60, 23.40}, "joint gross");
  expect_amounts(out.sections.amounts.net, {222.30, 113.37, 57.80, 20.01}, "joint net");
  ASSERT_TRUE(out.spouse_sections);
  EXPECT_EQ(out.spouse_sections->prefix, "Spouse ");
  expect_amounts(out.spouse_sections->amounts.gross, {110.00, 56.10, 28.60, 9.90}, "spouse gross");
  // The spouse section takes the spouse alone: 11.00 + 4.95 = 15.95 off 110.00 leaves 94.05.
  expect_amounts(out.spouse_sections->amounts.discount, {15.95, 8.13, 4.15, 1.43}, "spouse disc");
  expect_amounts(out.spouse_sections->amounts.net, {94.05, 47.97, 24.45, 8.47}, "spouse net");
}

TEST(Premium, MultiLifeAmountFollowsTheDiscountFlag) {
  const Insured c = base_client("OH", 5000, "Annual");
  model::Discounts multi_life;
  multi_life.multi_life = 1;
  const RateRow row{3.00, 1.0, 0, 0, 0};
  // The case leaves multi_life_discount unset; the Discounts flag alone makes 5% of 150.00 = 7.50,
  // in a scratch run with row count 0.
  const CaseOutcome out = calculate_case(c, multi_life, {&row, nullptr}, {1.0f, true, false}, 1.0, 0);
  EXPECT_FLOAT_EQ(out.results.annual_premium, 150.00f);
  EXPECT_FLOAT_EQ(out.results.multi_life_amount, 7.50f);
  EXPECT_FLOAT_EQ(out.results.total_annual_discount, 7.50f);
}

TEST(Premium, MissingRateRowContributesNothing) {
  Insured c = base_client("OH", 5000, "Annual");
  c.preferred_discount = true;
  model::Discounts preferred;
  preferred.client_pref_health = 0.1f;
  // With no rate rows nothing is priced, and the zero annual premium makes pref_health_total 0
  // even with a 0.1 multiplier.
  const CaseOutcome out = calculate_case(c, preferred, {nullptr, nullptr}, {1.0f, true, false}, 1.0, 1);
  EXPECT_FLOAT_EQ(out.results.annual_premium, 0.0f);
  EXPECT_FLOAT_EQ(out.results.discounts.pref_health_total, 0.0f);
  expect_amounts(out.sections.amounts.net, {0, 0, 0, 0}, "net");
}

TEST(Premium, PremiumPreviewLines) {
  Insured c = base_client("OH", 4500, "Annual");
  const RateRow row{2.456, 1.0, 0, 0, 0};
  const CaseOutcome out = calculate_case(c, {}, {&row, nullptr}, {1.0, true, false}, 1.0, 1);
  // The annualized line multiplies each modal net by its payments a year: 2 × 56.46 = 112.92, 4 ×
  // 28.78 = 115.12, 12 × 9.96 = 119.52.
  EXPECT_EQ(premium_preview_text(out),
            "Principal Insured\t$110.70\t$56.46\t$28.78\t$9.96\r"
            "Total Premium\t$110.70\t$56.46\t$28.78\t$9.96\r"
            "Discounts\t$0.00\t$0.00\t$0.00\t$0.00\r"
            "Total Net Prem\t$110.70\t$56.46\t$28.78\t$9.96\r"
            "Annualized Prem\t$110.70\t$112.92\t$115.12\t$119.52\r");
}

// Net figures differ from the gross ones and the annual net shows twice:
// each figure shows its own amount.
TEST(Premium, PremiumPreviewLinesWithDiscount) {
  Insured c = base_client("OH", 4500, "Annual");
  c.preferred_discount = true;
  model::Discounts preferred;
  preferred.client_pref_health = 0.1f;
  preferred.primary_total = 0.1f;
  const RateRow row{2.456, 1.0, 0, 0, 0};
  const CaseOutcome out = calculate_case(c, preferred, {&row, nullptr}, {1.0, true, false}, 1.0, 1);
  // 10% of 110.70 is 11.07, net 99.63; the modal nets 50.81, 25.90 and 8.97 come from 99.63 ×
  // 0.51, 0.26 and 0.09, each modal discount is gross less net (56.46 − 50.81 = 5.65), and the
  // annualized nets are 101.62, 103.60 and 107.64.
  EXPECT_EQ(premium_preview_text(out),
            "Principal Insured\t$110.70\t$56.46\t$28.78\t$9.96\r"
            "Total Premium\t$110.70\t$56.46\t$28.78\t$9.96\r"
            "Discounts\t$11.07\t$5.65\t$2.88\t$0.99\r"
            "Total Net Prem\t$99.63\t$50.81\t$25.90\t$8.97\r"
            "Annualized Prem\t$99.63\t$101.62\t$103.60\t$107.64\r");
}

TEST(Premium, ScratchRecalculationBuildsNoPreviewText) {
  Insured c = base_client("OH", 4500, "Annual");
  const RateRow row{2.456, 1.0, 0, 0, 0};
  const CaseOutcome out = calculate_case(c, {}, {&row, nullptr}, {1.0, true, false}, 1.0, 0);
  // Row count 0 builds no preview, though the modal premiums on the results are still filled.
  EXPECT_EQ(premium_preview_text(out), "");
  EXPECT_FLOAT_EQ(out.results.semi_annual_premium, 56.46f);
}

TEST(Premium, BioWaiverUsesEightyFivePercentInWholeUnits) {
  Insured c = base_client("CT", 100, "Annual");
  c.bio_waiver = true;
  const RateRow row{12.345, 1.0, 0, 0, 0};
  // CT is neither NJ nor NY, so the row's limited-pay factor 1.0 still multiplies in; 100 daily is
  // 10 units.
  const InsuredPremium p = price_insured(c, {}, row, {1.0f, false, false}, 1, 1.0);
  EXPECT_DOUBLE_EQ(p.base_premium, 100.00);  // 10.0 units x R(0, 10.4975) = 10
}

}  // namespace
}  // namespace ltc::calc
