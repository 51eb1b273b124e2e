// One case on the shipped state-plan database, worked by hand from its rows
// (worksheet S1 in premium_worksheets.md). Skipped when the database has not
// been built.
#include <gtest/gtest.h>

#include "calc/calc_premium.h"
#include "plans/plan_tables.h"
#include "plans/sqlite_database.h"
#include "testsupport/messages_fixture.h"
#include "testsupport/plan_fixture.h"

namespace ltc::calc {
namespace {

TEST(ShippedData, S1OrielPlusTexasWithRidersAndPreferredHealth) {
  const std::string path = testsupport::shipped_database_path();
  if (path.empty()) GTEST_SKIP() << "DB.sqlite not built";
  testsupport::TestReporter t;
  plans::PlanState state;
  state.db = plans::SqliteDatabase::open_read_only(path);
  ASSERT_TRUE(plans::bfLoadPlanInfoTables(t.reporter, state, 0));
  ASSERT_TRUE(plans::gfbGetStatePlans(t.reporter, state, 0, true));
  state.CurrentStatePlan = -1;
  for (std::size_t i = 0; i < state.StatePlanTbl.size(); ++i) {
    if (state.StatePlanTbl[i].state_code == "TX" && state.StatePlanTbl[i].plan_type_tbl == 4) {
      state.CurrentStatePlan = static_cast<std::int16_t>(i);
    }
  }
  ASSERT_GE(state.CurrentStatePlan, 0);

  model::cClient c;
  c.State = "TX";
  c.Product = "Oriel Plus";
  c.PrimaryAge = 60;
  c.DailyMax = 4500;
  c.CoveredPeriod = 36;
  c.ElimPeriod = 90;
  c.InfProtection = 3;
  c.HomeCare = "100";
  c.PaymentMode = "Monthly";
  c.NFOBenefit = true;
  c.RestBenefits = true;
  c.PrefDiscount = true;
  model::cPlanInfo plan;
  CalcContext ctx{t.reporter, state, 1};
  const PremiumResult r = CalcPremiumVT(ctx, c, plan, 1, true, 1);
  const InsuredPremium& p = *r.outcome.insured[0];
  EXPECT_DOUBLE_EQ(p.base_premium, 3280.05);
  EXPECT_DOUBLE_EQ(p.riders.nonforfeiture, 787.21);
  EXPECT_DOUBLE_EQ(p.riders.restoration, 262.40);
  EXPECT_DOUBLE_EQ(p.preferred, 432.97);
  EXPECT_FLOAT_EQ(c.AnnPremium, 4329.66f);
  EXPECT_FLOAT_EQ(c.ModalTotalPremium, 389.67f);
  const ModalAmounts& a = r.outcome.sections.amounts;
  const std::array<double, 4> net = {3896.69, 1987.31, 1013.14, 350.70};
  const std::array<double, 4> discount = {432.97, 220.82, 112.57, 38.97};
  for (std::size_t m = 0; m < 4; ++m) {
    EXPECT_DOUBLE_EQ(a.net[m], net[m]) << m;
    EXPECT_DOUBLE_EQ(a.discount[m], discount[m]) << m;
  }
}

}  // namespace
}  // namespace ltc::calc
