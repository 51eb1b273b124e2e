// Cases on the shipped state-plan database, worked by hand from its rows
// (worksheets S1-S7 in premium_worksheets.md). Skipped when the database has
// not been built.
#include <gtest/gtest.h>

#include "calc/calc_premium.h"
#include "plans/plan_tables.h"
#include "plans/sqlite_database.h"
#include "testsupport/messages_fixture.h"
#include "testsupport/plan_fixture.h"

namespace ltc::calc {
namespace {

// A per-test fixture. The reporter collects messages, `state` holds the loaded tables and selected
// row, and `c` holds a baseline insured that each test edits. open must succeed before calc is
// used.
struct Shipped {
  testsupport::TestReporter t;
  plans::PlanState state;
  model::Insured c;
  model::PlanInfo plan;

  // Loads the tables of company code 0 and selects the row of `state_code`
  // and `plan_type`; false when the database is missing.
  bool open(std::string_view state_code, std::uint8_t plan_type) {
    // An empty path means the database was not built; returning false lets OPEN_OR_SKIP skip the
    // test.
    const std::string path = testsupport::shipped_database_path();
    if (path.empty()) return false;
    state.tables.db = plans::SqliteDatabase::open_read_only(path);
    // Load failures are recorded as test failures, but open still continues and returns true.
    EXPECT_TRUE(plans::bfLoadPlanInfoTables(t.reporter, state, 0));
    EXPECT_TRUE(plans::get_state_plans(t.reporter, state, 0, true));
    // -1 marks "no row found" for the check below. If several rows match, the last one is kept.
    state.selection.current_state_plan = -1;
    for (std::size_t i = 0; i < state.tables.state_plan_table.size(); ++i) {
      if (state.tables.state_plan_table[i].state_code == state_code &&
          state.tables.state_plan_table[i].plan_type_tbl == plan_type) {
        state.selection.current_state_plan = static_cast<std::int16_t>(i);
      }
    }
    EXPECT_GE(state.selection.current_state_plan, 0) << state_code << " " << int{plan_type};
    // The baseline is age 60, maximum 4500, period 36, 90-day elimination, InfProtection 3, home
    // care "100", Annual mode; tests override only what their case changes.
    c.State = std::string(state_code);
    c.PrimaryAge = 60;
    c.DailyMax = 4500;
    c.CoveredPeriod = 36;
    c.ElimPeriod = 90;
    c.InfProtection = 3;
    c.HomeCare = "100";
    c.PaymentMode = "Annual";
    return true;
  }
  // Builds a fresh context on each call, so repeated calls see the edited `c`. The calculation
  // also writes figures such as AnnPremium back into `c`, and tests read those fields.
  PremiumResult calc(std::int16_t insured = 1) {
    CalcContext ctx{t.reporter, state, 1};
    return CalcPremiumVT(ctx, c, plan, insured, true, insured);
  }
};

// Amounts are in mode order: annual, semi-annual, quarterly, monthly. Each must match within a few
// ULPs.
void expect_amounts(const std::array<double, 4>& got, const std::array<double, 4>& want, const char* what) {
  for (std::size_t m = 0; m < 4; ++m) EXPECT_DOUBLE_EQ(got[m], want[m]) << what << " " << m;
}

// Expands to a bare if statement, so it must be used as a statement and followed by a semicolon.
#define OPEN_OR_SKIP(s, state, type) \
  if (!(s).open(state, type)) GTEST_SKIP() << "DB.sqlite not built"

TEST(ShippedData, S1OrielPlusTexasWithRidersAndPreferredHealth) {
  Shipped s;
  OPEN_OR_SKIP(s, "TX", 4);
  s.c.Product = "Oriel Plus";
  s.c.PaymentMode = "Monthly";
  s.c.NFOBenefit = true;
  s.c.RestBenefits = true;
  s.c.PrefDiscount = true;
  const PremiumResult r = s.calc();
  const InsuredPremium& p = *r.outcome.insured[0];
  EXPECT_DOUBLE_EQ(p.base_premium, 3280.05);
  EXPECT_DOUBLE_EQ(p.riders.nonforfeiture, 787.21);
  EXPECT_DOUBLE_EQ(p.riders.restoration, 262.40);
  EXPECT_DOUBLE_EQ(p.preferred, 432.97);
  EXPECT_FLOAT_EQ(s.c.AnnPremium, 4329.66f);
  EXPECT_FLOAT_EQ(s.c.ModalTotalPremium, 389.67f);
  expect_amounts(r.outcome.sections.amounts.net, {3896.69, 1987.31, 1013.14, 350.70}, "net");
  expect_amounts(r.outcome.sections.amounts.discount, {432.97, 220.82, 112.57, 38.97}, "disc");

  // Scenario B of the CALCSCENARIO case: no riders, Annual.
  s.c.NFOBenefit = false;
  // With no riders, gross equals the base 3280.05; 10% of it is 328.005, rounded to 328.01,
  // leaving net 2952.04.
  s.c.RestBenefits = false;
  s.c.PaymentMode = "Annual";
  const PremiumResult b = s.calc();
  EXPECT_DOUBLE_EQ(b.outcome.sections.amounts.gross[0], 3280.05);
  EXPECT_DOUBLE_EQ(b.outcome.sections.amounts.discount[0], 328.01);
  EXPECT_DOUBLE_EQ(b.outcome.sections.amounts.net[0], 2952.04);
}

TEST(ShippedData, S2NewJerseyTenPay) {
  Shipped s;
  OPEN_OR_SKIP(s, "NJ", 1);
  s.c.Product = "Tamsin Select";
  s.c.PrimaryAge = 50;
  s.c.DailyMax = 150;
  s.c.CoveredPeriod = 1095;
  s.c.PaymentOption = 1;
  s.c.NFOBenefit = true;
  s.c.RestBenefits = true;
  s.c.PaymentMode = "Quarterly";
  const PremiumResult r = s.calc();
  EXPECT_DOUBLE_EQ(r.outcome.insured[0]->base_premium, 5980.20);
  EXPECT_DOUBLE_EQ(r.outcome.insured[0]->riders.total, 478.42);
  EXPECT_FLOAT_EQ(s.c.ModalTotalPremium, 1679.24f);
  expect_amounts(r.outcome.sections.amounts.net, {6458.62, 3293.90, 1679.24, 581.28}, "net");
}

TEST(ShippedData, S3NewYorkPartnershipPayToSixtyFive) {
  Shipped s;
  OPEN_OR_SKIP(s, "NY", 11);
  // open does not set state flags, so the partnership flag is set by hand before calc.
  s.state.selection.flags.ny_partnership_state = true;
  s.c.Product = "Total Asset 50";
  s.c.PrimaryAge = 50;
  s.c.DailyMax = 200;
  s.c.CoveredPeriod = 1095;
  s.c.HomeCare = "50";
  s.c.PaymentOption = 2;
  s.c.ihc = true;
  s.c.IndInfHC = true;
  s.c.PaymentMode = "Monthly";
  const PremiumResult r = s.calc();
  EXPECT_DOUBLE_EQ(r.outcome.insured[0]->base_premium, 5402.80);
  EXPECT_FLOAT_EQ(s.c.AnnPremium, 7671.98f);
  expect_amounts(r.outcome.sections.amounts.net, {7671.98, 3912.71, 1994.72, 690.48}, "net");
  expect_amounts(r.outcome.sections.amounts.discount, {0, 0, 0, 0}, "disc");
}

// The client section is joint: its gross 5402.70 is 2833.20 + 2569.50. The spouse section's gross
// is the spouse base, and 2569.50 − 256.95 gives 2312.55 net.
TEST(ShippedData, S4SharedPlanBothPreferred) {
  Shipped s;
  OPEN_OR_SKIP(s, "TX", 5);
  s.state.selection.shared_plan = true;
  s.c.Product = "Oriel Plus Shared";
  s.c.SpousePlan = true;
  s.c.SpouseAge = 58;
  s.c.PrefDiscount = true;
  s.c.SpPrefDisc = true;
  s.c.PaymentMode = "Quarterly";
  const PremiumResult r = s.calc();
  EXPECT_DOUBLE_EQ(r.outcome.insured[0]->base_premium, 2833.20);
  EXPECT_DOUBLE_EQ(r.outcome.insured[1]->base_premium, 2569.50);
  expect_amounts(r.outcome.sections.amounts.net, {4862.43, 2479.84, 1264.23, 437.62}, "joint");
  ASSERT_TRUE(r.outcome.spouse_sections);
  expect_amounts(r.outcome.spouse_sections->amounts.net, {2312.55, 1179.40, 601.26, 208.13}, "spouse");
  expect_amounts(r.outcome.spouse_sections->amounts.gross, {2569.50, 1310.45, 668.07, 231.26}, "spouse gross");
}

// Preferred 393.28 + couples 786.57 + multi-life 137.65 = 1317.50. Then 3932.83 − 1317.50 gives
// net 2615.33.
TEST(ShippedData, S5CouplesPreferredAndMultiLifeOnNewRates) {
  Shipped s;
  OPEN_OR_SKIP(s, "OH", 4);
  s.state.selection.flags.new_rate_state = true;
  s.state.selection.multi_life_flag = 1;
  s.c.Product = "Oriel Plus";
  s.c.NewSurvivorship = "Survivorship 10-Year";
  s.c.PrefDiscount = true;
  s.c.CouplesDiscount = true;
  s.c.CouplesDisc2Policies = true;
  s.c.MultiLifeDiscount = 1;
  const PremiumResult r = s.calc();
  const InsuredPremium& p = *r.outcome.insured[0];
  EXPECT_DOUBLE_EQ(p.premium, 3932.83);
  EXPECT_DOUBLE_EQ(p.preferred, 393.28);
  EXPECT_DOUBLE_EQ(p.couples, 786.57);
  EXPECT_DOUBLE_EQ(p.multi_life, 137.65);
  EXPECT_FLOAT_EQ(s.c.TotalAnnualDiscountAmt, 1317.50f);
  expect_amounts(r.outcome.sections.amounts.net, {2615.33, 1333.82, 679.99, 235.38}, "net");
}

TEST(ShippedData, S6ReturnOfPremiumWithAndWithoutARow) {
  Shipped s;
  OPEN_OR_SKIP(s, "TX", 4);
  s.c.Product = "Oriel Plus";
  s.c.PrimaryAge = 58;  // no ROP row
  s.c.ROPBenefit = 2;
  // Only the value written back into `c` is checked; the result of the row-less case is discarded.
  s.calc();
  EXPECT_FLOAT_EQ(s.c.AnnPremium, 2975.40f);

  s.c.PrimaryAge = 60;
  s.c.ROPBenefit = 3;
  const PremiumResult r = s.calc();
  EXPECT_DOUBLE_EQ(r.outcome.insured[0]->rop_factor, 1.71);
  EXPECT_FLOAT_EQ(s.c.AnnPremium, 5608.89f);
}

// The combined discount is held to 35%: gross 2771.73 + 1492.47 = 4264.20, and 4264.20 × 0.35 =
// 1492.47. The calculation zeroes MultiLifeDiscount and reports exactly one message.
TEST(ShippedData, S7NewYorkThirtyFivePercentRule) {
  Shipped s;
  OPEN_OR_SKIP(s, "NY", 4);
  s.state.selection.multi_life_flag = 1;
  s.c.Product = "Oriel Plus";
  s.c.PrefDiscount = true;
  s.c.CouplesDiscount = true;
  s.c.CouplesDisc2Policies = true;
  s.c.MultiLifeDiscount = 1;
  s.c.PaymentMode = "Semi-Annual";
  const PremiumResult r = s.calc();
  EXPECT_EQ(s.c.MultiLifeDiscount, 0);
  ASSERT_EQ(s.t.messages().size(), 1u);
  EXPECT_EQ(s.t.messages()[0].substr(0, 3), "2||");
  expect_amounts(r.outcome.sections.amounts.net, {2771.73, 1413.58, 720.65, 249.46}, "net");
  expect_amounts(r.outcome.sections.amounts.discount, {1492.47, 761.16, 388.04, 134.32}, "disc");
}

}  // namespace
}  // namespace ltc::calc
