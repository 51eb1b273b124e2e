/*
 * Checks rate_guide against an in-memory SQLite database holding a few rates. Only some of the
 * rows match the case's key, and one matching age has no WP_Factor row. It also checks that the
 * guide is empty when the options or the age band are missing.
 */
#include "projection/rate_guide.h"

#include <gtest/gtest.h>

#include "plans/sqlite_database.h"
#include "testsupport/messages_fixture.h"

namespace ltc::projection {
namespace {

// Rates of plan type VAR2 in Texas. Age 62 has no WP_Factor row, so the
// premium code cannot price it; the other rows differ from the case in one
// key each (benefit period, home care, an option the plan does not offer,
// an age outside the plan's range).
constexpr std::string_view kRates = R"sql(
CREATE TABLE rate (rate_table TEXT COLLATE NOCASE, age INTEGER, bio TEXT, benefit_period INTEGER,
  elim_period INTEGER, home_care INTEGER, rob_factor REAL, rate REAL, non_qualified_rate REAL,
  "10Pay_Rate" REAL, "ToAge65_Rate" REAL);
INSERT INTO rate VALUES
  ('VAR23', 61, '3', 3, 90, 100, 1.12, 2.60, 2.9, 5.1, 4.4),
  ('VAR23', 60, '3', 3, 90, 100, 1.12, 2.456, 2.9, 5.1, 4.4),
  ('VAR23', 62, '3', 3, 90, 100, 1.12, 2.70, 2.9, 5.1, 4.4),
  ('VAR23', 63, '3', 3, 90, 100, 1.12, 2.80, 2.9, 5.1, 4.4),
  ('VAR21', 60, '1', 3, 90, 100, 1.12, 1.20, 1.9, 3.1, 2.4),
  ('VAR21', 60, '1', 3, 30, 100, 1.12, 1.50, 1.9, 3.1, 2.4),
  ('VAR21', 60, '1', 3, 60, 100, 1.12, 1.40, 1.9, 3.1, 2.4),
  ('VAR21', 60, '1', 5, 30, 100, 1.12, 1.80, 1.9, 3.1, 2.4),
  ('VAR23', 60, '3', 3, 90, 50, 1.12, 9.99, 9.9, 9.9, 9.9),
  ('VAR22', 60, '2', 3, 90, 100, 1.12, 7.77, 7.7, 7.7, 7.7);
CREATE TABLE nfo (age INTEGER, id INTEGER, No_BIO REAL, Equal_BIO REAL, Compound_BIO REAL,
  Compound3Pct_BIO REAL);
INSERT INTO nfo VALUES (60, 1, 10, 20, 23, 30), (61, 1, 10, 20, 23, 30), (62, 1, 10, 20, 23, 30);
CREATE TABLE WP_Factor (IssueAge INTEGER PRIMARY KEY, Factor REAL);
INSERT INTO WP_Factor VALUES (60, 1.065), (61, 1.065);
CREATE TABLE pay_factor (btAge INTEGER, btPayFactorCode INTEGER, dblRate REAL);
INSERT INTO pay_factor VALUES (60, 0, 1.0), (61, 0, 1.0), (62, 0, 1.0);
)sql";

TEST(RateGuide, OfferedCombinationsPricedByThePremiumCode) {
  testsupport::TestReporter t;
  plans::PlanState plans;
  // Each test builds its own in-memory database from kRates, so nothing carries over from one test
  // to the next.
  plans.tables.db = plans::SqliteDatabase::in_memory(kRates);
  plans.tables.plan_type_table = {{0, "VAR2", "Varden II"}};
  plans.tables.state_plan_table = {{"TX", 0, 1.0f, 0.5f, 0, 0, 0, 0, 0, 0, 0, 0, 1}};
  // Age band 0 spans 60 to 62, so the age-63 row falls outside the query.
  plans.tables.plan_age_table = {{0, 60, 62}};
  plans.tables.discount_table = {{0, 10, 0, 0, 0}};
  model::Insured insured;
  insured.state = "TX";
  insured.product = "Varden II";
  insured.primary_age = 60;
  insured.benefit_max = 4500;
  insured.benefit_period = 3;
  insured.elimination_period = 90;
  insured.inflation = model::Inflation::compound_5;
  insured.home_care = "100";
  insured.payment_mode = "Annual";
  model::PlanInfo plan;
  const CaseView view{t.reporter, plans, insured, plan, 1, 2};

  // Tracing the query: the rows at age 63, benefit period 5, home care 50, inflation code '2' and
  // period 60 each fail one condition; the age-62 row passes the query but cannot be priced.
  const std::vector<RateGuideRow> rows = rate_guide(view, "'1','3'", "30,90");
  struct Want {
    int age;
    model::Inflation inflation;
    int period;
  };
  // Expected in the query's order of age, inflation code and period, with code '1' mapping to none
  // and code '3' to compound_5.
  const Want want[] = {{60, model::Inflation::none, 30},
                       {60, model::Inflation::none, 90},
                       {60, model::Inflation::compound_5, 90},
                       {61, model::Inflation::compound_5, 90}};
  // ASSERT here means the loop below never indexes past the end of either array.
  ASSERT_EQ(rows.size(), std::size(want));
  for (std::size_t i = 0; i < rows.size(); ++i) {
    EXPECT_EQ(rows[i].age, want[i].age) << i;
    EXPECT_EQ(rows[i].inflation, want[i].inflation) << i;
    EXPECT_EQ(rows[i].elimination_period, want[i].period) << i;
  }
  // The case itself: 2.456 -> 2.46 per unit x 45 units, as the premium step
  // prices it.
  EXPECT_DOUBLE_EQ(rows[2].annual_premium, 110.70);
  // A shorter elimination period costs more.
  EXPECT_GT(rows[0].annual_premium, rows[1].annual_premium);
  // The unpriced age 62 leaves no message for the case.
  EXPECT_TRUE(t.messages().empty());
}

TEST(RateGuide, NothingWithoutOptions) {
  testsupport::TestReporter t;
  plans::PlanState plans;
  plans.tables.db = plans::SqliteDatabase::in_memory(kRates);
  plans.tables.plan_type_table = {{0, "VAR2", "Varden II"}};
  plans.tables.state_plan_table = {{"TX", 0, 1.0f, 0.5f, 0, 0, 0, 0, 0, 0, 0, 0, 1}};
  plans.tables.plan_age_table = {{0, 60, 62}};
  model::Insured insured;
  model::PlanInfo plan;
  const CaseView view{t.reporter, plans, insured, plan, 1, 2};
  // No inflation codes gives an empty guide, even though the periods and the age band are present.
  EXPECT_TRUE(rate_guide(view, "", "30,90").empty());
  // No periods gives an empty guide in the same way.
  EXPECT_TRUE(rate_guide(view, "'1'", "").empty());
  // Without an age band, age_range_of returns null and the guide is empty even though both option
  // lists are given.
  plans.tables.plan_age_table.clear();
  EXPECT_TRUE(rate_guide(view, "'1'", "30").empty());
}

}  // namespace
}  // namespace ltc::projection
