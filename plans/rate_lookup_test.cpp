// Rate table and column selection, the single-plan lookup and the
// option-grid codes.
#include "plans/rate_lookup.h"

#include <gtest/gtest.h>

#include "base/errors.h"
#include "plans/plan_options.h"
#include "plans/sqlite_database.h"

namespace ltc::plans {
namespace {

// Each case checks all three fields. NY with the partnership flag wins whatever the option and
// new-rate flag are. NJ reads RateNJ only with options 1 and 2, and with option 0 it falls through
// to the new-rate flag like any other state.
TEST(RateLookup, RateTableByStateOptionAndFlags) {
  struct Case {
    const char* state;
    std::int16_t option;
    bool ny_partnership, new_rate;
    const char* rate;
    const char* pay;
    bool join;
  };
  const Case cases[] = {
      {"NY", 0, true, false, "rateNYPtshp", "Pay_FactorNYPtshp", true},
      {"NY", 1, true, true, "rateNYPtshp", "Pay_FactorNYPtshp", true},
      {"NY", 2, false, true, "rateNY", "pay_factor", true},
      {"NJ", 1, false, true, "RateNJ", "pay_factor", false},
      {"NJ", 2, false, false, "RateNJ", "pay_factor", false},
      {"NJ", 0, false, true, "NewRate", "pay_factor", true},
      {"NJ", 0, false, false, "rate", "pay_factor", true},
      {"OH", 1, false, true, "NewRate", "pay_factor", true},
      {"TX", 0, false, false, "rate", "pay_factor", true},
  };
  for (const auto& c : cases) {
    model::Insured client;
    client.state = c.state;
    // The cast takes 0, 1 and 2 as the payment option enum's values.
    client.payment_option = static_cast<model::PaymentOption>(c.option);
    StateFlags flags;
    flags.ny_partnership_state = c.ny_partnership;
    flags.new_rate_state = c.new_rate;
    const RateTables t = select_rate_tables(client, flags);
    EXPECT_EQ(t.rate, c.rate) << c.state << " " << c.option;
    EXPECT_EQ(t.pay, c.pay) << c.state << " " << c.option;
    EXPECT_EQ(t.limited_pay_join, c.join) << c.state << " " << c.option;
  }
}

// The non-qualified product picks non_qualified_rate even in NY with option 1. Limited-pay options
// elsewhere pick their own column. NJ with option 0 keeps the plain rate column.
TEST(RateLookup, RateColumnOfTheCase) {
  struct Case {
    const char* product;
    const char* state;
    std::int16_t option;
    const char* column;
  };
  const Case cases[] = {
      {"Varden II Non-Tax Qualified", "NY", 1, "non_qualified_rate"},
      {"Varden II", "NJ", 1, "[10Pay_Rate]"},
      {"Varden II", "NY", 2, "[ToAge65_Rate]"},
      {"Varden II", "OH", 1, "rate"},
      {"Varden II", "NJ", 0, "rate"},
  };
  for (const auto& c : cases) {
    model::Insured client;
    client.product = c.product;
    client.state = c.state;
    client.payment_option = static_cast<model::PaymentOption>(c.option);
    EXPECT_EQ(rate_column_for(client), c.column) << c.product << " " << c.state;
  }
}

PlanState state_with_code(std::string code) {
  PlanState state;
  // Row 0 is filler, so plan_type_tbl 1 proves the code indexes the table rather than taking its
  // first row. The caller's trailing blank tests trimming.
  state.tables.plan_type_table = {{0, "DUM", "Placeholder"}, {1, std::move(code), "Plan"}};
  StatePlanRow row;
  row.plan_type_tbl = 1;
  state.tables.state_plan_table = {row};
  return state;
}

TEST(RateLookup, RateTableCodes) {
  PlanState state = state_with_code("ABC ");
  model::Insured client;
  client.inflation = model::Inflation::compound_5;
  // compound_5 supplies inflation code 3, joined to the trimmed code.
  EXPECT_EQ(RateTableVT(state, client), "ABC3");
  EXPECT_EQ(state.tables.plan_type_table[1].code, "ABC ");  // the loaded tables stay as they are

  // Each option code joins the plan type code, and an empty option list falls back to the
  // inflation code.
  EXPECT_EQ(New_RateTableVT(state, client, "'1','3'"), "'ABC1','ABC3'");
  EXPECT_EQ(New_RateTableVT(state, client, ""), "'ABC3'");
}

// One rate row per table at age 60, every column its own value: the tens
// name the table, the units the column.
constexpr std::string_view kOneRowPerTable = R"sql(
CREATE TABLE rate (rate_table TEXT, age INTEGER, bio TEXT, benefit_period INTEGER, elim_period INTEGER,
  home_care INTEGER, rob_factor REAL, rate REAL, non_qualified_rate REAL, "10Pay_Rate" REAL, "ToAge65_Rate" REAL);
CREATE TABLE NewRate AS SELECT * FROM rate WHERE 0;
CREATE TABLE RateNJ AS SELECT * FROM rate WHERE 0;
CREATE TABLE rateNY AS SELECT * FROM rate WHERE 0;
CREATE TABLE rateNYPtshp AS SELECT * FROM rate WHERE 0;
INSERT INTO rate VALUES ('ABC3', 60, '3', 36, 90, 100, 1.01, 11, 12, 13, 14);
INSERT INTO NewRate VALUES ('ABC3', 60, '3', 36, 90, 100, 1.02, 21, 22, 23, 24);
INSERT INTO RateNJ VALUES ('ABC3', 60, '3', 36, 90, 100, 1.03, 31, 32, 33, 34);
INSERT INTO rateNY VALUES ('ABC3', 60, '3', 36, 90, 100, 1.04, 41, 42, 43, 44);
INSERT INTO rateNYPtshp VALUES ('ABC3', 60, '3', 36, 90, 100, 1.05, 51, 52, 53, 54);
CREATE TABLE nfo (age INTEGER, id INTEGER, No_BIO REAL, Equal_BIO REAL, Compound_BIO REAL, Compound3Pct_BIO REAL);
INSERT INTO nfo VALUES (60, 1, 1.5, 2.5, 3.5, 4.5);
CREATE TABLE WP_Factor (IssueAge INTEGER PRIMARY KEY, Factor REAL);
INSERT INTO WP_Factor VALUES (60, 0.96);
CREATE TABLE pay_factor (btAge INTEGER, btPayFactorCode INTEGER, dblRate REAL);
INSERT INTO pay_factor VALUES (60, 2, 1.3);
CREATE TABLE Pay_FactorNYPtshp (btAge INTEGER, btPayFactorCode INTEGER, dblRate REAL);
INSERT INTO Pay_FactorNYPtshp VALUES (60, 2, 1.4);
)sql";

// Matches the inserted row: table ABC3, age 60, benefit period 36, elimination period 90, home
// care 100, nonforfeiture id 1, and pay-factor code 2, the only pay_factor row.
RateKey key_at_60(RateTables tables, std::string rate_column, std::string nfo_column) {
  RateKey key;
  key.tables = tables;
  key.rate_column = std::move(rate_column);
  key.nfo_column = std::move(nfo_column);
  key.rate_table = "ABC3";
  key.age = 60;
  key.benefit_period = 36;
  key.elim_period = 90;
  key.home_care = 100;
  key.nfo_id = 1;
  key.payment_option = 2;
  return key;
}

// Base rates encode the table in the tens and the column in the units. NewRate with
// non_qualified_rate gives 22, and RateNJ's missing join leaves LimitedPayRate at 0. The last
// column holds the expected ROBPercentage, which is rob_factor.
TEST(RateLookup, ReadsTheTableAndColumnsTheKeyNames) {
  struct Case {
    RateTables tables;
    const char* rate_column;
    const char* nfo_column;
    double base, limited_pay, nfo, restoration;
  };
  const Case cases[] = {
      {{"rate", "pay_factor", true}, "rate", "No_BIO", 11, 1.3, 1.5, 1.01},
      {{"rate", "pay_factor", true}, "[ToAge65_Rate]", "Compound3Pct_BIO", 14, 1.3, 4.5, 1.01},
      {{"NewRate", "pay_factor", true}, "non_qualified_rate", "Equal_BIO", 22, 1.3, 2.5, 1.02},
      {{"RateNJ", "pay_factor", false}, "[10Pay_Rate]", "Compound_BIO", 33, 0, 3.5, 1.03},
      {{"RateNJ", "pay_factor", false}, "rate", "No_BIO", 31, 0, 1.5, 1.03},
      {{"rateNY", "pay_factor", true}, "[ToAge65_Rate]", "Equal_BIO", 44, 1.3, 2.5, 1.04},
      {{"rateNYPtshp", "Pay_FactorNYPtshp", true}, "[10Pay_Rate]", "Compound3Pct_BIO", 53, 1.4, 4.5, 1.05},
      // Column names as the plan tables may spell them.
      {{"rateNYPtshp", "Pay_FactorNYPtshp", true}, "NON_QUALIFIED_RATE", "compound_bio", 52, 1.4, 3.5, 1.05},
  };
  // A fresh in-memory database built from the script, with one row per table.
  const auto db = SqliteDatabase::in_memory(kOneRowPerTable);
  for (const auto& c : cases) {
    const std::optional<model::RateRow> row = lookup_rate_row(*db, key_at_60(c.tables, c.rate_column, c.nfo_column));
    ASSERT_TRUE(row) << c.tables.rate << " " << c.rate_column;
    EXPECT_DOUBLE_EQ(row->BaseRate, c.base) << c.tables.rate << " " << c.rate_column;
    EXPECT_DOUBLE_EQ(row->LimitedPayRate, c.limited_pay) << c.tables.rate;
    EXPECT_DOUBLE_EQ(row->NFOPercentage, c.nfo) << c.tables.rate << " " << c.nfo_column;
    EXPECT_DOUBLE_EQ(row->WPPercentage, 0.96) << c.tables.rate;
    EXPECT_DOUBLE_EQ(row->ROBPercentage, c.restoration) << c.tables.rate;
  }
}

TEST(RateLookup, MissingRowAndUnknownNames) {
  const auto db = SqliteDatabase::in_memory(kOneRowPerTable);
  const RateTables rate = {"rate", "pay_factor", true};
  RateKey key = key_at_60(rate, "rate", "No_BIO");
  // Age 61 has no row, so the lookup returns nullopt rather than throwing.
  key.age = 61;
  EXPECT_FALSE(lookup_rate_row(*db, key));
  // rob_factor is a real column of the rate table, but not a known rate column, so VbError 5 is
  // thrown before any query.
  EXPECT_THROW(lookup_rate_row(*db, key_at_60(rate, "rob_factor", "No_BIO")), base::VbError);
  EXPECT_THROW(lookup_rate_row(*db, key_at_60(rate, "rate", "Factor")), base::VbError);
  // A table set select_rate_tables never returns has no prepared query and throws.
  EXPECT_THROW(lookup_rate_row(*db, key_at_60({"bio_comp", "pay_factor", true}, "rate", "No_BIO")), base::VbError);
}

TEST(RateLookup, SplitList) {
  EXPECT_EQ(split_list("'1','3'"), (std::vector<std::string>{"1", "3"}));
  EXPECT_EQ(split_list("0,30,90"), (std::vector<std::string>{"0", "30", "90"}));
  // An empty list gives no items, not one blank item.
  EXPECT_TRUE(split_list("").empty());
}

}  // namespace
}  // namespace ltc::plans
