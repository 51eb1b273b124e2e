// The benefit-options comparison on the shipped database, worked by hand
// from its rows: Tamsin Select in Texas, `rate` table LTC<bio>, age 60,
// $150 a day (15 units), 1095 days, 90 days, 5% compound, home care 100:
// R(2, 220.886) = 220.89 a unit, 3,313.35 a year.
#include "projection/benefit_options.h"

#include <gtest/gtest.h>

#include "projection/shipped_case_test_support.h"

namespace ltc::projection {
namespace {

TEST(BenefitOptions, EachOptionChangedAloneAgainstTheCase) {
  ShippedCase s;
  OPEN_SHIPPED_OR_SKIP(s);
  s.price();
  struct Want {
    const char* option;
    const char* changed_to;
    double new_annual, change;
  };
  const Want want[] = {
      {"Daily Benefit Maximum", "$140 Per Day", 3092.46, -220.89},    // 14 x 220.89
      {"Daily Benefit Maximum", "$160 Per Day", 3534.24, 220.89},     // 16 x 220.89
      {"Benefit Period", "730 Days", 2650.65, -662.70},               // 15 x R(2, 176.708)
      {"Benefit Period", "1460 Days", 3909.75, 596.40},               // 15 x R(2, 260.647)
      {"Elimination Period", "30 Days", 3644.70, 331.35},             // 15 x R(2, 242.975)
      {"Elimination Period", "180 Days", 2982.00, -331.35},           // 15 x R(2, 198.797)
      {"Benefit Increase Option", "None", 1791.00, -1522.35},         // 15 x R(2, 119.398)
      {"Benefit Increase Option", "5% Equal", 2596.95, -716.40},      // 15 x R(2, 173.127)
      {"Benefit Increase Option", "3% Compound", 3492.45, 179.10},    // 15 x R(2, 232.826)
      {"Home Care Option", "50% of Daily Maximum", 2816.25, -497.10},  // 15 x R(2, 187.753)
      {"Restoration of Benefits Option", "Include", 3578.42, 265.07},  // + R(2, 0.08 x 3313.35)
      {"NonForfeiture Benefit Option", "Include", 4108.55, 795.20},    // + R(2, R(2, 0.242) x 3313.35)
  };
  const std::vector<BenefitOptionRow> rows = benefit_option_rows(s.view());
  ASSERT_EQ(rows.size(), std::size(want));
  for (std::size_t i = 0; i < rows.size(); ++i) {
    EXPECT_EQ(rows[i].option, want[i].option) << i;
    EXPECT_EQ(rows[i].changed_to, want[i].changed_to) << i;
    EXPECT_DOUBLE_EQ(rows[i].new_annual, want[i].new_annual) << want[i].option << " " << want[i].changed_to;
    EXPECT_DOUBLE_EQ(rows[i].change, want[i].change) << want[i].option << " " << want[i].changed_to;
  }
  // The scratch recalculations leave the case's selection as it was.
  EXPECT_FALSE(s.state.selection.plan_options_run);
}

TEST(BenefitOptions, ChoicesFollowWhatThePlanAndCaseAllow) {
  ShippedCase s;
  OPEN_SHIPPED_OR_SKIP(s);
  s.c.benefit_max = 300;         // at the band's top: no step up
  s.c.benefit_period = 99999;    // the last period: one neighbour
  s.c.elimination_period = 30;   // the first period: one neighbour
  s.c.restoration_benefit = false;
  s.c.nonforfeiture = true;      // carried: offered as removed
  s.c.monthly_benefits = true;   // carried: offered as removed
  s.c.survivorship = "Survivorship 10-Year";
  s.price();
  std::vector<std::string> got;
  for (const BenefitOptionChange& c : benefit_option_changes(s.view())) got.push_back(c.option + ": " + c.changed_to);
  const std::vector<std::string> want = {
      "Daily Benefit Maximum: $290 Per Day",
      "Benefit Period: 1460 Days",
      "Elimination Period: 90 Days",
      "Benefit Increase Option: None",
      "Benefit Increase Option: 5% Equal",
      "Benefit Increase Option: 3% Compound",
      "Home Care Option: 50% of Daily Maximum",
      "NonForfeiture Benefit Option: None",
      "Monthly Benefits Option: None",
      "Survivorship 10-Year Option: None",
  };
  EXPECT_EQ(got, want);
}

TEST(BenefitOptions, SurvivorshipNamedNoneIsNoRider) {
  ShippedCase s;
  OPEN_SHIPPED_OR_SKIP(s);
  s.c.survivorship = "None";  // as the host sends it
  s.price();
  for (const BenefitOptionChange& c : benefit_option_changes(s.view())) {
    EXPECT_EQ(c.option.find("Survivorship"), std::string::npos) << c.option;
  }
}

TEST(BenefitOptions, NothingWhenTheCaseItselfHasNoRate) {
  ShippedCase s;
  OPEN_SHIPPED_OR_SKIP(s);
  s.c.primary_age = 83;  // no WP_Factor row at 83: no rate for any change either
  EXPECT_TRUE(benefit_option_rows(s.view()).empty());
}

TEST(BenefitOptions, TextForTheHostGrid) {
  const std::vector<BenefitOptionRow> rows = {{"Elimination Period", "30 Days", 3644.70, 331.35},
                                              {"Elimination Period", "180 Days", 2982.00, -331.35},
                                              {"Daily Benefit Maximum", "$160 Per Day", 13534.24, 0}};
  EXPECT_EQ(benefit_options_text(rows),
            "Elimination Period\t30 Days\t$3,644.70\t$331.35\r"
            "Elimination Period\t180 Days\t$2,982.00\t($331.35)\r"
            "Daily Benefit Maximum\t$160 Per Day\t$13,534.24\t$0.00\r");
}

}  // namespace
}  // namespace ltc::projection
