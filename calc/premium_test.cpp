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

Insured base_client(std::string state, std::int16_t daily_max, std::string mode) {
  Insured c;
  c.State = std::move(state);
  c.DailyMax = daily_max;
  c.PaymentMode = std::move(mode);
  c.PrimaryAge = 60;
  return c;
}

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
  Insured daily = base_client("OH", 150, "Annual");
  Insured monthly = base_client("OH", 4500, "Annual");
  Insured odd = base_client("OH", 155, "Annual");
  const Case cases[] = {
      {"units, daily", units_of(daily, false), 15.0},
      {"units, monthly", units_of(monthly, true), 45.0},
      {"units to one place", units_of(odd, true), 1.6},  // 1.55 up
      {"base rate to cents", base::Round(2, 12.345), 12.35},
      {"BIOWaiver to whole units", base::Round(0, base::Round(2, 12.345) * 0.85), 10.0},
      {"net: three places then two", base::Round(2, base::Round(3, 122.5145955)), 122.52},
      {"net: two places at once", base::Round(2, 122.5145955), 122.51},
  };
  for (const auto& c : cases) EXPECT_DOUBLE_EQ(c.got, c.want) << c.point;
}

TEST(Premium, RiderCharges) {
  struct Case {
    const char* name;
    void (*choose)(Insured&);
    bool monthly_maximum;
    double want_total;
  };
  const Case cases[] = {
      {"informal care + monthly benefits",
       [](Insured& c) {
         c.ihc = true;
         c.MonthlyBenefits = true;
       },
       true, 380.00},
      {"enhanced survivorship, monthly maximum", [](Insured& c) { c.NewSurvivorship = "Enhanced Survivorship 7-Year"; },
       true, 50.00},
      {"enhanced survivorship, daily maximum", [](Insured& c) { c.NewSurvivorship = "Enhanced Survivorship 7-Year"; },
       false, 150.00},
      {"survivorship 10-year", [](Insured& c) { c.NewSurvivorship = "Survivorship 10-Year"; }, true, 90.00},
      {"nonforfeiture at the row's percentage", [](Insured& c) { c.NFOBenefit = true; }, true, 230.00},
      {"nonforfeiture, NJ 10-pay",
       [](Insured& c) {
         c.NFOBenefit = true;
         c.State = "NJ";
         c.PaymentOption = 1;
       },
       true, 0.0},
      {"nonforfeiture, NJ pay to 65",
       [](Insured& c) {
         c.NFOBenefit = true;
         c.State = "NJ";
         c.PaymentOption = 2;
       },
       true, 0.0},
      {"nonforfeiture, NJ pay for life",
       [](Insured& c) {
         c.NFOBenefit = true;
         c.State = "NJ";
         c.PaymentOption = 0;
       },
       true, 230.00},
      {"restoration", [](Insured& c) { c.RestBenefits = true; }, true, 120.00},
      {"waiver of home care EP", [](Insured& c) { c.WaiverOfHomeCareElim = true; }, true, 90.00},
      {"assisted living", [](Insured& c) { c.LLACare = true; }, true, 100.00},
      {"NY individual/informal pair",
       [](Insured& c) {
         c.IndInfHC = true;
         c.IndInfHCSup = true;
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
  both.ihc = true;
  both.MonthlyBenefits = true;
  const RiderPremiums r = CalcRiderPremiums(both, 0, 0, 1000.0, true);
  EXPECT_DOUBLE_EQ(r.informal_care, 320.00);
  EXPECT_DOUBLE_EQ(r.monthly_benefits, 60.00);
}

TEST(Premium, W1MonthlyPlanPayForLife) {
  Insured c = base_client("OH", 4500, "Annual");
  const RateRow row{2.456, 1.0, 0, 0, 0};
  const CaseOutcome out = calculate_case(c, {&row, nullptr}, {1.0, true, false}, 1.0, 1);
  EXPECT_FLOAT_EQ(c.AnnPremium, 110.70f);
  EXPECT_FLOAT_EQ(c.SApremium, 56.46f);
  EXPECT_FLOAT_EQ(c.QTpremium, 28.78f);
  EXPECT_FLOAT_EQ(c.MOpremium, 9.96f);
  EXPECT_FLOAT_EQ(c.ModalTotalPremium, 110.70f);
  EXPECT_EQ(out.sections.prefix, "Client ");
  expect_amounts(out.sections.amounts.gross, {110.70, 56.46, 28.78, 9.96}, "gross");
  expect_amounts(out.sections.amounts.net, {110.70, 56.46, 28.78, 9.96}, "net");
  expect_amounts(out.sections.amounts.discount, {0, 0, 0, 0}, "discount");
  EXPECT_FALSE(out.spouse_sections);
}

TEST(Premium, W2DailyPlanEveryRiderRopAndPreferredHealth) {
  Insured c = base_client("TX", 150, "Monthly");
  c.NFOBenefit = true;
  c.RestBenefits = true;
  c.WaiverOfHomeCareElim = true;
  c.MonthlyBenefits = true;
  c.NewSurvivorship = "Enhanced Survivorship 7-Year";
  c.ihc = true;
  c.LLACare = true;
  c.ROPBenefit = 1;
  c.PrefDiscount = true;
  ASSERT_FALSE(CalcDiscountsVT({kDiscounts, 0, 1, 0, 0, false}, c));
  EXPECT_FLOAT_EQ(c.ClientPrefHealthDiscMultiplier, 0.10f);
  EXPECT_FLOAT_EQ(c.PrimaryTotalDiscount, 0.10f);

  const RateRow row{12.345, 1.15, 0, 23, 1.12};
  const CaseOutcome out = calculate_case(c, {&row, nullptr}, {0.95f, false, false}, 1.25, 1);
  ASSERT_TRUE(out.insured[0]);
  const InsuredPremium& p = *out.insured[0];
  EXPECT_DOUBLE_EQ(p.base_premium, 202.35);
  EXPECT_DOUBLE_EQ(p.riders.nonforfeiture, 46.54);
  EXPECT_DOUBLE_EQ(p.riders.restoration, 24.28);
  EXPECT_DOUBLE_EQ(p.riders.survivorship, 30.35);
  EXPECT_DOUBLE_EQ(p.riders.total, 216.51);
  EXPECT_DOUBLE_EQ(p.premium, 523.58);
  EXPECT_DOUBLE_EQ(p.preferred, 52.37);
  EXPECT_FLOAT_EQ(c.AnnPremium, 523.58f);
  EXPECT_FLOAT_EQ(c.TotalAnnualDiscountAmt, 52.37f);
  EXPECT_FLOAT_EQ(c.TotalClientPlusSpousePrefHealthDiscMultiplier, 0.10f);
  EXPECT_FLOAT_EQ(c.ModalTotalPremium, 47.12f);
  expect_amounts(out.sections.amounts.gross, {523.58, 267.03, 136.13, 47.12}, "gross");
  expect_amounts(out.sections.amounts.net, {471.21, 240.32, 122.52, 42.41}, "net");
  expect_amounts(out.sections.amounts.discount, {52.37, 26.71, 13.61, 4.71}, "discount");
  EXPECT_FLOAT_EQ(getYearlyPaymentTotal(c), 565.44f);
}

TEST(Premium, W3NewJerseyTenPay) {
  Insured c = base_client("NJ", 200, "Quarterly");
  c.PaymentOption = 1;
  c.NFOBenefit = true;
  c.RestBenefits = true;
  const RateRow row{30.127, 1.6, 0, 40, 1.08};
  const CaseOutcome out = calculate_case(c, {&row, nullptr}, {1.1f, false, false}, 1.0, 1);
  EXPECT_DOUBLE_EQ(out.insured[0]->base_premium, 662.80);
  EXPECT_DOUBLE_EQ(out.insured[0]->riders.nonforfeiture, 0.0);
  EXPECT_DOUBLE_EQ(out.insured[0]->riders.restoration, 53.02);
  EXPECT_FLOAT_EQ(c.AnnPremium, 715.82f);
  EXPECT_FLOAT_EQ(c.ModalTotalPremium, 186.11f);
  expect_amounts(out.sections.amounts.gross, {715.82, 365.07, 186.11, 64.42}, "gross");
  expect_amounts(out.sections.amounts.net, {715.82, 365.07, 186.11, 64.42}, "net");
}

TEST(Premium, W4NewYorkPartnershipPayToSixtyFive) {
  Insured c = base_client("NY", 250, "Monthly");
  c.PaymentOption = 2;
  c.IndInfHC = true;
  c.IndInfHCSup = true;
  c.MonthlyBenefits = true;
  const RateRow row{18.5, 1.3, 1.065, 0, 0};
  const CaseOutcome out = calculate_case(c, {&row, nullptr}, {1.0f, false, true}, 1.0, 1);
  EXPECT_DOUBLE_EQ(out.insured[0]->base_premium, 495.00);
  EXPECT_FLOAT_EQ(c.AnnPremium, 623.70f);
  expect_amounts(out.sections.amounts.gross, {623.70, 318.09, 162.16, 56.13}, "gross");
  EXPECT_FLOAT_EQ(c.ModalTotalPremium, 56.13f);

  // The waiver-of-premium rider leaves the rate alone.
  Insured with_wp = c;
  with_wp.WP = true;
  const CaseOutcome wp = calculate_case(with_wp, {&row, nullptr}, {1.0f, false, true}, 1.0, 1);
  EXPECT_DOUBLE_EQ(wp.insured[0]->base_premium, 462.50);  // 25 x 18.50
}

TEST(Premium, W5CouplesTwoPoliciesWithPreferredAndMultiLife) {
  Insured c = base_client("CT", 3000, "Annual");
  c.NewSurvivorship = "Survivorship 10-Year";
  c.PrefDiscount = true;
  c.CouplesDiscount = true;
  c.CouplesDisc2Policies = true;
  c.MultiLifeDiscount = 1;
  ASSERT_FALSE(CalcDiscountsVT({kDiscounts, 4, 1, 1, 0, false}, c));
  EXPECT_FLOAT_EQ(c.CouplesDisc2Multiplier, 0.25f);
  EXPECT_FLOAT_EQ(c.CouplesDisc1Multiplier, 0.0f);
  EXPECT_FLOAT_EQ(c.CouplesDiscTotalMultiplier, 0.25f);
  EXPECT_FLOAT_EQ(c.PrimaryTotalDiscount, 0.40f);

  const RateRow row{4.10, 1.0, 0, 0, 0};
  const CaseOutcome out = calculate_case(c, {&row, nullptr}, {1.0f, true, false}, 1.0, 1);
  const InsuredPremium& p = *out.insured[0];
  EXPECT_DOUBLE_EQ(p.premium, 134.07);
  EXPECT_DOUBLE_EQ(p.preferred, 13.41);
  EXPECT_DOUBLE_EQ(p.couples, 33.52);
  EXPECT_DOUBLE_EQ(p.multi_life, 4.36);
  EXPECT_FLOAT_EQ(c.MultiLifeDiscAmt, 4.36f);
  EXPECT_FLOAT_EQ(c.TotalAnnualDiscountAmt, 51.29f);
  expect_amounts(out.sections.amounts.net, {82.78, 42.22, 21.52, 7.45}, "net");
  expect_amounts(out.sections.amounts.discount, {51.29, 26.16, 13.34, 4.62}, "discount");
}

TEST(Premium, W5bCouplesOnePolicy) {
  Insured c = base_client("OH", 3000, "Annual");
  c.NewSurvivorship = "Survivorship 10-Year";
  c.CouplesDiscount = true;
  c.CouplesDisc1Policy = true;
  ASSERT_FALSE(CalcDiscountsVT({kDiscounts, 0, 1, 0, 0, false}, c));
  EXPECT_FLOAT_EQ(c.CouplesDisc1Multiplier, 0.10f);
  EXPECT_FLOAT_EQ(c.CouplesDisc2Multiplier, 0.0f);
  const RateRow row{4.10, 1.0, 0, 0, 0};
  const CaseOutcome out = calculate_case(c, {&row, nullptr}, {1.0f, true, false}, 1.0, 1);
  EXPECT_DOUBLE_EQ(out.insured[0]->couples, 13.41);
  expect_amounts(out.sections.amounts.net, {120.66, 61.54, 31.37, 10.86}, "net");
}

TEST(Premium, W6NewYorkCombinedDiscountLimit) {
  Insured c = base_client("NY", 6000, "Semi-Annual");
  c.PrefDiscount = true;
  c.CouplesDiscount = true;
  c.CouplesDisc2Policies = true;
  c.MultiLifeDiscount = 1;
  const auto message = CalcDiscountsVT({kDiscounts, 0, 1, 1, 0, false}, c);
  ASSERT_TRUE(message);
  EXPECT_EQ(*message,
            "The maximum combined discount allowed in New York is 35%.\\nThis has been attained by "
            "the combination of the preferred health and couples discounts for Primary Client, so "
            "the small business discount will not be applied for Primary Client.If either the "
            "preferred health or couples discount is not applied at policy issue, the policy will "
            "be considered for the small business discount.All applications eligible for the small "
            "business discount will be counted toward the five lives minimum qualification "
            "regardless of whether the discount is applied.");
  EXPECT_EQ(c.MultiLifeDiscount, 0);
  EXPECT_FLOAT_EQ(c.PrimaryTotalDiscount, 0.35f);

  const RateRow row{3.333, 1.0, 0, 0, 0};
  const CaseOutcome out = calculate_case(c, {&row, nullptr}, {1.05f, true, false}, 1.0, 1);
  EXPECT_DOUBLE_EQ(out.insured[0]->premium, 210.00);
  EXPECT_DOUBLE_EQ(out.insured[0]->preferred, 31.50);
  EXPECT_DOUBLE_EQ(out.insured[0]->couples, 42.00);
  EXPECT_FLOAT_EQ(c.MultiLifeDiscAmt, 0.0f);
  expect_amounts(out.sections.amounts.gross, {210.00, 107.10, 54.60, 18.90}, "gross");
  expect_amounts(out.sections.amounts.net, {136.50, 69.62, 35.49, 12.29}, "net");
  expect_amounts(out.sections.amounts.discount, {73.50, 37.48, 19.11, 6.61}, "discount");
  EXPECT_FLOAT_EQ(c.ModalTotalPremium, 107.10f);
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
    c.PrefDiscount = k.pref;
    c.CouplesDiscount = true;
    c.CouplesDisc2Policies = k.two_policies;
    c.MultiLifeDiscount = k.before;
    const auto message = CalcDiscountsVT({kDiscounts, 0, k.insured, k.flag, k.spouse_flag, k.joint}, c);
    EXPECT_EQ(c.MultiLifeDiscount, k.want) << k.name;
    EXPECT_EQ(message.has_value(), k.message) << k.name;
    if (message) {
      EXPECT_NE(message->find("for Spouse/Partner, so"), std::string::npos) << k.name;
    }
  }
}

TEST(Premium, CouplesRowByKindAndState) {
  struct Case {
    std::string state;
    bool one_policy, pref;
    float want_total;
  };
  const Case cases[] = {
      {"OH", true, false, 0.10f}, {"NY", true, false, 0.10f},  {"CT", false, false, 0.25f},
      {"NY", false, true, 0.20f}, {"NY", false, false, 0.30f}, {"OH", false, false, 0.20f},
  };
  for (const auto& k : cases) {
    Insured c = base_client(k.state, 100, "Annual");
    c.CouplesDiscount = true;
    c.CouplesDisc1Policy = k.one_policy;
    c.CouplesDisc2Policies = !k.one_policy;
    c.PrefDiscount = k.pref;
    CalcDiscountsVT({kDiscounts, 0, 1, 0, 0, false}, c);
    EXPECT_FLOAT_EQ(c.CouplesDiscTotalMultiplier, k.want_total)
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
  const Case cases[] = {
      {"plan's row is the last one", "OH", 5, 4, false, false},
      {"plan's row one past the end", "OH", 4, 4, false, true},
      {"New York's fixed row 6", "NY", 6, 0, false, true},
      {"two-policy couples row 2", "OH", 2, 0, true, true},
  };
  for (const auto& c : cases) {
    Insured client = base_client(c.state, 100, "Annual");
    client.CouplesDiscount = c.couples;
    client.CouplesDisc2Policies = c.couples;
    const std::vector<DiscountPercents> table(kDiscounts.begin(),
                                              kDiscounts.begin() + static_cast<std::ptrdiff_t>(c.rows));
    const DiscountInputs in{table, c.disc_tbl, 1, 0, 0, false};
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
  c.SpousePlan = true;
  c.PrefDiscount = true;
  c.SpPrefDisc = true;
  c.MultiLifeDiscount = 1;
  CalcDiscountsVT({kDiscounts, 0, 1, 1, 1, true}, c);
  EXPECT_FLOAT_EQ(c.SharedSpousePrefHealthDiscMultiplier, 0.10f);
  const RateRow primary{3.00, 1.0, 0, 0, 0};
  const RateRow spouse{2.20, 1.0, 0, 0, 0};
  const CaseOutcome out = calculate_case(c, {&primary, &spouse}, {1.0f, true, false}, 1.0, 1);
  EXPECT_DOUBLE_EQ(out.insured[0]->multi_life, 6.75);
  EXPECT_DOUBLE_EQ(out.insured[1]->preferred, 11.00);
  EXPECT_DOUBLE_EQ(out.insured[1]->multi_life, 4.95);
  EXPECT_FLOAT_EQ(c.AnnPremium, 260.00f);
  EXPECT_FLOAT_EQ(c.MultiLifeDiscAmt, 11.70f);
  EXPECT_FLOAT_EQ(c.TotalAnnualDiscountAmt, 37.70f);
  EXPECT_EQ(out.sections.prefix, "Client ");
  expect_amounts(out.sections.amounts.gross, {260.00, 132.60, 67.60, 23.40}, "joint gross");
  expect_amounts(out.sections.amounts.net, {222.30, 113.37, 57.80, 20.01}, "joint net");
  ASSERT_TRUE(out.spouse_sections);
  EXPECT_EQ(out.spouse_sections->prefix, "Spouse ");
  expect_amounts(out.spouse_sections->amounts.gross, {110.00, 56.10, 28.60, 9.90}, "spouse gross");
  expect_amounts(out.spouse_sections->amounts.discount, {15.95, 8.13, 4.15, 1.43}, "spouse disc");
  expect_amounts(out.spouse_sections->amounts.net, {94.05, 47.97, 24.45, 8.47}, "spouse net");
}

TEST(Premium, RunningTotalsRestartOnEveryCalculation) {
  Insured c = base_client("OH", 5000, "Annual");
  c.MultiLifeDiscount = 1;
  const RateRow row{3.00, 1.0, 0, 0, 0};
  calculate_case(c, {&row, nullptr}, {1.0f, true, false}, 1.0, 1);
  calculate_case(c, {&row, nullptr}, {1.0f, true, false}, 1.0, 0);
  EXPECT_FLOAT_EQ(c.AnnPremium, 150.00f);
  EXPECT_FLOAT_EQ(c.MultiLifeDiscAmt, 7.50f);
  EXPECT_FLOAT_EQ(c.TotalAnnualDiscountAmt, 7.50f);
}

TEST(Premium, MissingRateRowContributesNothing) {
  Insured c = base_client("OH", 5000, "Annual");
  c.PrefDiscount = true;
  c.ClientPrefHealthDiscMultiplier = 0.1f;
  const CaseOutcome out = calculate_case(c, {nullptr, nullptr}, {1.0f, true, false}, 1.0, 1);
  EXPECT_FLOAT_EQ(c.AnnPremium, 0.0f);
  EXPECT_FLOAT_EQ(c.TotalClientPlusSpousePrefHealthDiscMultiplier, 0.0f);
  expect_amounts(out.sections.amounts.net, {0, 0, 0, 0}, "net");
}

TEST(Premium, PremiumPreviewLines) {
  Insured c = base_client("OH", 4500, "Annual");
  const RateRow row{2.456, 1.0, 0, 0, 0};
  const CaseOutcome out = calculate_case(c, {&row, nullptr}, {1.0, true, false}, 1.0, 1);
  EXPECT_EQ(out.premium_text,
            "Principal Insured\t$110.70\t$56.46\t$28.78\t$9.96\r"
            "Total Premium\t$110.70\t$56.46\t$28.78\t$9.96\r"
            "Discounts\t$0.00\t$0.00\t$0.00\t$0.00\r"
            "Total Net Prem\t$110.70\t$56.46\t$28.78\t$9.96\r"
            "Annualized Prem\t$110.70\t$112.92\t$115.12\t$119.52\r");
}

TEST(Premium, ScratchRecalculationBuildsNoPreviewText) {
  Insured c = base_client("OH", 4500, "Annual");
  const RateRow row{2.456, 1.0, 0, 0, 0};
  const CaseOutcome out = calculate_case(c, {&row, nullptr}, {1.0, true, false}, 1.0, 0);
  EXPECT_EQ(out.premium_text, "");
  EXPECT_FLOAT_EQ(c.SApremium, 56.46f);
}

TEST(Premium, BioWaiverUsesEightyFivePercentInWholeUnits) {
  Insured c = base_client("CT", 100, "Annual");
  c.BIOWaiver = true;
  const RateRow row{12.345, 1.0, 0, 0, 0};
  const InsuredPremium p = price_insured(c, row, {1.0f, false, false}, 1, 1.0);
  EXPECT_DOUBLE_EQ(p.base_premium, 100.00);  // 10.0 units x R(0, 10.4975) = 10
}

}  // namespace
}  // namespace ltc::calc
