// A small rate database and a Texas case on it, for the tests of the
// premium of an insured of a case (projection/case_premium.h) and of the
// pass's premium step.
#pragma once

#include <string_view>

#include "model/client.h"
#include "model/plan_info.h"
#include "plans/plan_state.h"
#include "plans/sqlite_database.h"
#include "projection/case_premium.h"
#include "testsupport/messages_fixture.h"

namespace ltc::testsupport {

// Age 60 has a row in every table; age 61 has no ROP row; age 62 has no
// WP_Factor row; age 63 has a ten-pay factor with three decimals. Each rate table gives age 60 a different BaseRate so
// a test sees which one was read.
inline constexpr std::string_view kRates = R"sql(
CREATE TABLE rate (rate_table TEXT COLLATE NOCASE, age INTEGER, bio TEXT, benefit_period INTEGER,
  elim_period INTEGER, home_care INTEGER, rob_factor REAL, rate REAL, non_qualified_rate REAL,
  "10Pay_Rate" REAL, "ToAge65_Rate" REAL);
CREATE TABLE NewRate AS SELECT * FROM rate WHERE 0;
CREATE TABLE RateNJ AS SELECT * FROM rate WHERE 0;
CREATE TABLE rateNY AS SELECT * FROM rate WHERE 0;
CREATE TABLE rateNYPtshp AS SELECT * FROM rate WHERE 0;
INSERT INTO rate VALUES
  ('VAR23', 60, '3', 3, 90, 100, 1.12, 2.456, 2.9, 5.1, 4.4),
  ('VAR23', 61, '3', 3, 90, 100, 1.12, 2.456, 2.9, 5.1, 4.4),
  ('VAR23', 62, '3', 3, 90, 100, 1.12, 2.456, 2.9, 5.1, 4.4),
  ('VAR23', 63, '3', 3, 90, 100, 1.12, 2.456, 2.9, 5.1, 4.4),
  ('VAR21', 60, '1', 3, 30, 100, 1.12, 1.50, 1.9, 3.1, 2.4),
  ('VAR21', 60, '1', 5, 30, 100, 1.12, 1.80, 1.9, 3.1, 2.4),
  ('VAR21', 60, '1', 3, 90, 100, 1.12, 1.20, 1.9, 3.1, 2.4),
  ('VAR23', 60, '3', 5, 90, 100, 1.12, 2.90, 2.9, 5.1, 4.4),
  ('VAR23', 60, '3', 3, 30, 100, 1.12, 3.10, 2.9, 5.1, 4.4),
  ('VAR23', 60, '3', 3, 90, 50, 1.12, 9.99, 9.9, 9.9, 9.9),
  ('VAR22', 60, '2', 3, 90, 100, 1.12, 7.77, 7.7, 7.7, 7.7);
INSERT INTO NewRate VALUES ('VAR23', 60, '3', 3, 90, 100, 1.12, 2.00, 2.9, 5.1, 4.4);
INSERT INTO RateNJ VALUES ('TSEL3', 60, '3', 3, 90, 100, 1.08, 0, 0, 30.127, 0);
INSERT INTO rateNY VALUES ('VAR23', 60, '3', 3, 90, 100, 1.12, 3.333, 2.2, 5.0, 4.0);
INSERT INTO rateNYPtshp VALUES ('VAR23', 60, '3', 3, 90, 100, 0, 0, 0, 0, 18.5);
CREATE TABLE nfo (age INTEGER, id INTEGER, No_BIO REAL, Equal_BIO REAL, Compound_BIO REAL,
  Compound3Pct_BIO REAL);
INSERT INTO nfo VALUES (60, 1, 10, 20, 23, 30), (61, 1, 10, 20, 23, 30), (62, 1, 10, 20, 23, 30),
  (63, 1, 10, 20, 23, 30);
CREATE TABLE WP_Factor (IssueAge INTEGER PRIMARY KEY, Factor REAL);
INSERT INTO WP_Factor VALUES (60, 1.065), (61, 1.065), (63, 1.065);
CREATE TABLE pay_factor (btAge INTEGER, btPayFactorCode INTEGER, dblRate REAL);
INSERT INTO pay_factor VALUES (60, 0, 1.0), (60, 1, 1.6), (60, 2, 1.3), (61, 0, 1.0), (62, 0, 1.0),
  (63, 1, 1.235);
CREATE TABLE Pay_FactorNYPtshp (btAge INTEGER, btPayFactorCode INTEGER, dblRate REAL);
INSERT INTO Pay_FactorNYPtshp VALUES (60, 0, 1.1), (60, 1, 1.7), (60, 2, 1.4);
CREATE TABLE ROP (MaxIssueAge INTEGER PRIMARY KEY, PctCharge10 REAL, PctChargeGraded REAL,
  PctCharge4 REAL);
INSERT INTO ROP VALUES (60, 1.25, 1.41, 1.5);
)sql";

// Holds a Texas Varden II case at age 60 on the in-memory database kRates. The tables, client and
// plan record are public, so a test can change them before calling calc.
struct PremiumFixture {
  PremiumFixture() {
    plans.tables.db = plans::SqliteDatabase::in_memory(kRates);
    // In kRates each rate_table name is one of these plan codes followed by the row's bio digit,
    // as with VAR2 and '3' in VAR23.
    plans.tables.plan_type_table = {{0, "VAR2", "Varden II"}, {1, "TSEL", "Tamsin Select"}};
    // Row 0: Varden II, plan factor 1.0; row 1: Tamsin Select, 1.1.
    plans.tables.state_plan_table = {{"TX", 0, 1.0f, 0.5f, 0, 0, 0, 0, 0, 0, 0, 0, 1},
                                     {"NJ", 1, 1.1f, 0.5f, 0, 0, 0, 0, 0, 0, 0, 0, 1}};
    // The client's choices of 3 years, 90 days and 5% compound are all in these tables, and they
    // match the age-60 rows of every rate table.
    plans.tables.bio_table = {{0, 1, "None"}, {0, 3, "5% Compound"}};
    plans.tables.benefit_period_table = {{0, 3, 18, 84, "3 Years"}, {0, 5, 18, 84, "5 Years"}};
    plans.tables.elimination_period_table = {{0, 30, "30 Days"}, {0, 90, "90 Days"}};
    plans.tables.discount_table = {{0, 10, 0, 0, 0},  {1, 0, 10, 10, 0}, {2, 0, 20, 0, 20}, {3, 0, 25, 0, 25},
                                   {4, 10, 1, 0, 0},  {5, 0, 0, 0, 0},   {6, 15, 0, 0, 0},  {7, 0, 10, 10, 0},
                                   {8, 0, 20, 0, 20}, {9, 0, 30, 0, 30}};
    client.state = "TX";
    client.product = "Varden II";
    client.primary_age = 60;
    client.benefit_max = 4500;
    client.benefit_period = 3;
    client.elimination_period = 90;
    client.inflation = model::Inflation::compound_5;
    // Among the age-60 rows of `rate` for these periods and inflation option, the 9.99 row differs
    // only in having home_care 50, so "100" keeps it out.
    client.home_care = "100";
    client.payment_mode = "Annual";
  }
  // The context is built on each call from the fixture's reporter and plan state, so changes made
  // after construction apply to the next call.
  calc::PremiumResult calc(std::int16_t row_count = 1) {
    projection::PremiumContext ctx{t.reporter, plans, 1};
    return projection::price_insured_of_case(ctx, client, plan, 1, true, row_count);
  }
  testsupport::TestReporter t;
  plans::PlanState plans;
  model::Insured client;
  model::PlanInfo plan;
};

}  // namespace ltc::testsupport
