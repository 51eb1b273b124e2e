// Modal premiums and the yearly total of a payment mode.
#include "calc/modal.h"

#include <gtest/gtest.h>

namespace ltc::calc {
namespace {

TEST(Modal, ModalPremiumsFromTheAnnualPremium) {
  struct Case {
    float annual;
    float semi, quarterly, monthly;
  };
  const Case cases[] = {
      {1234.56f, 629.63f, 320.99f, 111.11f},  // 629.6256, 320.9856, 111.1104
      {110.70f, 56.46f, 28.78f, 9.96f},
      {0.0f, 0.0f, 0.0f, 0.0f},
      {100.50f, 51.26f, 26.13f, 9.05f},  // 51.255 shows 51.26 from its single value
  };
  for (const auto& c : cases) {
    model::Insured client;
    client.payment_mode = "Annual";
    model::PremiumResults r;
    r.annual_premium = c.annual;
    // SaveCalcVals fills the three modal premiums of r in place from annual_premium alone.
    SaveCalcVals(client, r, 1, 0);
    EXPECT_FLOAT_EQ(r.semi_annual_premium, c.semi) << c.annual;
    EXPECT_FLOAT_EQ(r.quarterly_premium, c.quarterly) << c.annual;
    EXPECT_FLOAT_EQ(r.monthly_premium, c.monthly) << c.annual;
  }
}

TEST(Modal, YearlyPaymentTotalByMode) {
  struct Case {
    const char* mode;
    float want;
  };
  // The expected yearly total is the chosen mode's premium times its payments a year: 2 × 629.63 =
  // 1259.26, 4 × 320.99 = 1283.96, 12 × 111.11 = 1333.32; both Annual and the unlisted "Weekly"
  // expect the annual premium.
  const Case cases[] = {
      {"Annual", 1234.56f},  {"Semi-Annual", 1259.26f}, {"Quarterly", 1283.96f},
      {"Monthly", 1333.32f}, {"Weekly", 1234.56f},
  };
  for (const auto& c : cases) {
    model::Insured client;
    client.payment_mode = c.mode;
    model::PremiumResults r;
    r.annual_premium = 1234.56f;
    r.semi_annual_premium = 629.63f;
    r.quarterly_premium = 320.99f;
    r.monthly_premium = 111.11f;
    EXPECT_FLOAT_EQ(yearly_payment_total(client, r), c.want) << c.mode;
  }
}

TEST(Modal, NetsEqualTheGrossWithoutAChosenDiscount) {
  // 123.05 monthly: the gross is F(11.07450) = 11.07; the net arithmetic
  // gives R(2, R(3, 11.0745000)) = R(2, 11.075) = 11.08.
  model::Insured plain;
  model::PremiumResults r;
  r.annual_premium = 123.05f;
  // plain leaves preferred_discount unset, so its net is expected to copy the gross cent for cent
  // instead of being worked out again.
  const PremiumSections s = SaveCalcVals(plain, r, 1, 0);
  EXPECT_DOUBLE_EQ(s.amounts.gross[3], 11.07);
  EXPECT_DOUBLE_EQ(s.amounts.net[3], 11.07);
  EXPECT_DOUBLE_EQ(s.amounts.discount[3], 0.0);

  model::Insured chosen;
  chosen.preferred_discount = true;  // chosen, but nothing taken off
  model::PremiumResults c;
  c.annual_premium = 123.05f;
  const PremiumSections d = SaveCalcVals(chosen, c, 1, 0);
  EXPECT_DOUBLE_EQ(d.amounts.net[3], 11.08);
  // The modal discount is the gross less the net, 11.07 − 11.08, so it goes below zero when the
  // separately rounded net comes out a cent higher.
  EXPECT_DOUBLE_EQ(d.amounts.discount[3], -0.01);
}

TEST(Modal, SingleSeenWithSevenDigits) {
  // 7671.98 x 0.26 = 1994.71472, the single 1994.715: shown 1994.72.
  model::PremiumResults r;
  r.annual_premium = 7671.98f;
  SaveCalcVals(model::Insured{}, r, 1, 0);
  EXPECT_FLOAT_EQ(r.quarterly_premium, 1994.72f);
}

TEST(Modal, SectionPrefixFollowsTheRowCount) {
  model::PremiumResults r;
  r.annual_premium = 100.0f;
  EXPECT_EQ(SaveCalcVals(model::Insured{}, r, 1, 0).prefix, "Client ");
  // Row count 1 names the client's section and 2 the spouse's; the premium is the same in both
  // calls.
  EXPECT_EQ(SaveCalcVals(model::Insured{}, r, 2, 0).prefix, "Spouse ");
}

// The figures a Virginia illustration wrote to its premium sections: a
// preferred-health discount of 465.17 on 4,651.65, and the same premium with
// no discount chosen.
TEST(Modal, ModalAmountsAreThePremiumSectionFigures) {
  model::PremiumResults r;
  r.annual_premium = 4651.65f;
  r.total_annual_discount = 465.17f;
  model::Insured discounted;
  discounted.preferred_discount = true;
  // With preferred_discount set, the annual net is 4651.65 − 465.17 = 4186.48 and each modal net
  // is worked from it: 4186.48 × 0.26 = 1088.4848, shown 1088.49.
  const ModalAmounts a = modal_amounts(discounted, r);
  const std::array<double, 4> gross = {4651.65, 2372.34, 1209.43, 418.65};
  const std::array<double, 4> net = {4186.48, 2135.11, 1088.49, 376.78};
  // Each modal discount is its gross less its net, not the annual discount times the factor:
  // 2372.34 − 2135.11 = 237.23, whereas 465.17 × 0.51 = 237.2367 would show 237.24.
  const std::array<double, 4> discount = {465.17, 237.23, 120.94, 41.87};
  for (std::size_t m = 0; m < 4; ++m) {
    EXPECT_DOUBLE_EQ(a.gross[m], gross[m]) << m;
    EXPECT_DOUBLE_EQ(a.net[m], net[m]) << m;
    EXPECT_DOUBLE_EQ(a.discount[m], discount[m]) << m;
  }
  const ModalAmounts plain = modal_amounts(model::Insured{}, r);
  // Without the chosen flag the net equals the gross in every mode, even though
  // total_annual_discount is still 465.17.
  for (std::size_t m = 0; m < 4; ++m) EXPECT_DOUBLE_EQ(plain.net[m], gross[m]) << m;
}

}  // namespace
}  // namespace ltc::calc
