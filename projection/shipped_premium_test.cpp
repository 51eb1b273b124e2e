// Cases on the shipped state-plan database, worked by hand from its rows
// (worksheets S1-S7 in calc/premium_worksheets.md). Skipped when the database has
// not been built.
#include <gtest/gtest.h>

#include "projection/case_premium.h"
#include "plans/plan_tables.h"
#include "plans/sqlite_database.h"
#include "testsupport/messages_fixture.h"
#include "testsupport/plan_fixture.h"

namespace ltc::projection {
namespace {

using calc::InsuredPremium;
using calc::PremiumResult;

// One case on the shipped database: a reporter that collects messages, the loaded plan state, the
// insured, and the plan record that pricing fills in. Each test adjusts the defaults set by open
// before calling calc.
struct Shipped {
  testsupport::TestReporter t;
  plans::PlanState state;
  model::Insured c;
  model::PlanInfo plan;

  // Loads the tables of company code 0 and selects the row of `state_code`
  // and `plan_type`; false when the database is missing.
  bool open(std::string_view state_code, std::uint8_t plan_type) {
    const std::string path = testsupport::shipped_database_path();
    // An empty path means the database has not been built, so the caller skips the test rather
    // than failing it.
    if (path.empty()) return false;
    state.tables.db = plans::SqliteDatabase::open_read_only(path);
    EXPECT_TRUE(plans::bfLoadPlanInfoTables(t.reporter, state, 0));
    EXPECT_TRUE(plans::get_state_plans(t.reporter, state, 0, true));
    // -1 marks no selection; if several rows match, the loop keeps the last one.
    state.selection.current_state_plan = -1;
    for (std::size_t i = 0; i < state.tables.state_plan_table.size(); ++i) {
      if (state.tables.state_plan_table[i].state_code == state_code &&
          state.tables.state_plan_table[i].plan_type_tbl == plan_type) {
        state.selection.current_state_plan = static_cast<std::int16_t>(i);
      }
    }
    // This is EXPECT rather than ASSERT, so open still returns true and a missing state-plan row
    // fails the test without skipping it.
    EXPECT_GE(state.selection.current_state_plan, 0) << state_code << " " << int{plan_type};
    c.state = std::string(state_code);
    c.primary_age = 60;
    c.benefit_max = 4500;
    c.benefit_period = 36;
    c.elimination_period = 90;
    c.inflation = model::Inflation::compound_5;
    c.home_care = "100";
    c.payment_mode = "Annual";
    return true;
  }
  // Prices through price_insured_of_case with display mode 1, passing insured both as the pass
  // number and as the last argument.
  PremiumResult calc(std::int16_t insured = 1) {
    PremiumContext ctx{t.reporter, state, 1};
    return price_insured_of_case(ctx, c, plan, insured, true, insured);
  }
};

// Compares four amounts one by one, tagging any failure with its label and index.
void expect_amounts(const std::array<double, 4>& got, const std::array<double, 4>& want, const char* what) {
  for (std::size_t m = 0; m < 4; ++m) EXPECT_DOUBLE_EQ(got[m], want[m]) << what << " " << m;
}

// GTEST_SKIP returns from the test body, so nothing after the macro runs when the database is
// absent.
#define OPEN_OR_SKIP(s, state, type) \
  if (!(s).open(state, type)) GTEST_SKIP() << "DB.sqlite not built"

TEST(ShippedData, S1OrielPlusTexasWithRidersAndPreferredHealth) {
  Shipped s;
  OPEN_OR_SKIP(s, "TX", 4);
  s.c.product = "Oriel Plus";
  s.c.payment_mode = "Monthly";
  s.c.nonforfeiture = true;
  s.c.restoration_benefit = true;
  s.c.preferred_discount = true;
  // The annual premium is base plus riders, 3280.05 + 787.21 + 262.40 = 4329.66, and the annual
  // net is that less the 432.97 preferred discount, 3896.69.
  const PremiumResult r = s.calc();
  const InsuredPremium& p = *r.outcome.insured[0];
  EXPECT_DOUBLE_EQ(p.base_premium, 3280.05);
  EXPECT_DOUBLE_EQ(p.riders.nonforfeiture, 787.21);
  EXPECT_DOUBLE_EQ(p.riders.restoration, 262.40);
  EXPECT_DOUBLE_EQ(p.preferred, 432.97);
  EXPECT_FLOAT_EQ(r.outcome.results.annual_premium, 4329.66f);
  EXPECT_FLOAT_EQ(r.outcome.results.modal_total_premium, 389.67f);
  expect_amounts(r.outcome.sections.amounts.net, {3896.69, 1987.31, 1013.14, 350.70}, "net");
  expect_amounts(r.outcome.sections.amounts.discount, {432.97, 220.82, 112.57, 38.97}, "disc");

  // Scenario B of the CALCSCENARIO case: no riders, Annual.
  s.c.nonforfeiture = false;
  // Without riders the discount applies to the base alone: 3280.05 minus 328.01 gives 2952.04.
  s.c.restoration_benefit = false;
  s.c.payment_mode = "Annual";
  const PremiumResult b = s.calc();
  EXPECT_DOUBLE_EQ(b.outcome.sections.amounts.gross[0], 3280.05);
  EXPECT_DOUBLE_EQ(b.outcome.sections.amounts.discount[0], 328.01);
  EXPECT_DOUBLE_EQ(b.outcome.sections.amounts.net[0], 2952.04);
}

TEST(ShippedData, S2NewJerseyTenPay) {
  Shipped s;
  OPEN_OR_SKIP(s, "NJ", 1);
  s.c.product = "Tamsin Select";
  s.c.primary_age = 50;
  s.c.benefit_max = 150;
  s.c.benefit_period = 1095;
  s.c.payment_option = model::PaymentOption::ten_pay;
  s.c.nonforfeiture = true;
  s.c.restoration_benefit = true;
  s.c.payment_mode = "Quarterly";
  // The annual net is base plus riders, 5980.20 + 478.42 = 6458.62, and the modal total equals the
  // third net amount.
  const PremiumResult r = s.calc();
  EXPECT_DOUBLE_EQ(r.outcome.insured[0]->base_premium, 5980.20);
  EXPECT_DOUBLE_EQ(r.outcome.insured[0]->riders.total, 478.42);
  EXPECT_FLOAT_EQ(r.outcome.results.modal_total_premium, 1679.24f);
  expect_amounts(r.outcome.sections.amounts.net, {6458.62, 3293.90, 1679.24, 581.28}, "net");
}

TEST(ShippedData, S3NewYorkPartnershipPayToSixtyFive) {
  Shipped s;
  OPEN_OR_SKIP(s, "NY", 11);
  s.state.selection.flags.ny_partnership_state = true;
  s.c.product = "Total Asset 50";
  s.c.primary_age = 50;
  s.c.benefit_max = 200;
  s.c.benefit_period = 1095;
  s.c.home_care = "50";
  s.c.payment_option = model::PaymentOption::pay_to_65;
  s.c.informal_care = true;
  s.c.ind_inf_home_care = true;
  s.c.payment_mode = "Monthly";
  // No discount applies here, so the annual premium and the first net amount are both 7671.98.
  const PremiumResult r = s.calc();
  EXPECT_DOUBLE_EQ(r.outcome.insured[0]->base_premium, 5402.80);
  EXPECT_FLOAT_EQ(r.outcome.results.annual_premium, 7671.98f);
  expect_amounts(r.outcome.sections.amounts.net, {7671.98, 3912.71, 1994.72, 690.48}, "net");
  expect_amounts(r.outcome.sections.amounts.discount, {0, 0, 0, 0}, "disc");
}

TEST(ShippedData, S4SharedPlanBothPreferred) {
  Shipped s;
  OPEN_OR_SKIP(s, "TX", 5);
  s.state.selection.shared_plan = true;
  s.c.product = "Oriel Plus Shared";
  s.c.spouse_plan = true;
  s.c.spouse_age = 58;
  s.c.preferred_discount = true;
  s.c.spouse_preferred_discount = true;
  s.c.payment_mode = "Quarterly";
  // The joint net adds both insureds after their discounts: 2833.20 minus 283.32 gives 2549.88 for
  // the primary, plus 2312.55 (2569.50 minus 256.95) for the spouse, making 4862.43.
  const PremiumResult r = s.calc();
  EXPECT_DOUBLE_EQ(r.outcome.insured[0]->base_premium, 2833.20);
  EXPECT_DOUBLE_EQ(r.outcome.insured[1]->base_premium, 2569.50);
  expect_amounts(r.outcome.sections.amounts.net, {4862.43, 2479.84, 1264.23, 437.62}, "joint");
  ASSERT_TRUE(r.outcome.spouse_sections);
  expect_amounts(r.outcome.spouse_sections->amounts.net, {2312.55, 1179.40, 601.26, 208.13}, "spouse");
  expect_amounts(r.outcome.spouse_sections->amounts.gross, {2569.50, 1310.45, 668.07, 231.26}, "spouse gross");
}

TEST(ShippedData, S5CouplesPreferredAndMultiLifeOnNewRates) {
  Shipped s;
  OPEN_OR_SKIP(s, "OH", 4);
  s.state.selection.flags.new_rate_state = true;
  s.state.selection.multi_life_flag = 1;
  s.c.product = "Oriel Plus";
  s.c.survivorship = "Survivorship 10-Year";
  s.c.preferred_discount = true;
  s.c.couples_discount = true;
  s.c.couples_two_policies = true;
  s.c.multi_life_discount = 1;
  // The three discounts add up to the total, 393.28 + 786.57 + 137.65 = 1317.50, and the annual
  // net is 3932.83 minus 1317.50, which is 2615.33.
  const PremiumResult r = s.calc();
  const InsuredPremium& p = *r.outcome.insured[0];
  EXPECT_DOUBLE_EQ(p.premium, 3932.83);
  EXPECT_DOUBLE_EQ(p.preferred, 393.28);
  EXPECT_DOUBLE_EQ(p.couples, 786.57);
  EXPECT_DOUBLE_EQ(p.multi_life, 137.65);
  EXPECT_FLOAT_EQ(r.outcome.results.total_annual_discount, 1317.50f);
  expect_amounts(r.outcome.sections.amounts.net, {2615.33, 1333.82, 679.99, 235.38}, "net");
}

TEST(ShippedData, S6ReturnOfPremiumWithAndWithoutARow) {
  Shipped s;
  OPEN_OR_SKIP(s, "TX", 4);
  s.c.product = "Oriel Plus";
  s.c.primary_age = 58;  // no ROP row
  s.c.return_of_premium = model::ReturnOfPremium::graded;
  // Age 58 has no return-of-premium row, yet the case still yields an annual premium.
  const PremiumResult no_row = s.calc();
  EXPECT_FLOAT_EQ(no_row.outcome.results.annual_premium, 2975.40f);

  s.c.primary_age = 60;
  s.c.return_of_premium = model::ReturnOfPremium::after_4_years;
  // At age 60, the after-4-years row supplies a factor of 1.71.
  const PremiumResult r = s.calc();
  EXPECT_DOUBLE_EQ(r.outcome.insured[0]->rop_factor, 1.71);
  EXPECT_FLOAT_EQ(r.outcome.results.annual_premium, 5608.89f);
}

TEST(ShippedData, S7NewYorkThirtyFivePercentRule) {
  Shipped s;
  OPEN_OR_SKIP(s, "NY", 4);
  s.state.selection.multi_life_flag = 1;
  s.c.product = "Oriel Plus";
  s.c.preferred_discount = true;
  s.c.couples_discount = true;
  s.c.couples_two_policies = true;
  s.c.multi_life_discount = 1;
  s.c.payment_mode = "Semi-Annual";
  // The multi-life discount is dropped and one message is logged; the remaining discount, 1492.47,
  // is 35% of the gross 4264.20 (2771.73 + 1492.47).
  const PremiumResult r = s.calc();
  EXPECT_EQ(r.outcome.results.discounts.multi_life, 0);
  ASSERT_EQ(s.t.messages().size(), 1u);
  EXPECT_EQ(s.t.messages()[0].substr(0, 3), "2||");
  expect_amounts(r.outcome.sections.amounts.net, {2771.73, 1413.58, 720.65, 249.46}, "net");
  expect_amounts(r.outcome.sections.amounts.discount, {1492.47, 761.16, 388.04, 134.32}, "disc");
}

}  // namespace
}  // namespace ltc::projection
