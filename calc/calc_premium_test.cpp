// The premium step over a small rate database: which row is read, what a
// missing row does, the return-of-premium charge and the plan-options run.
// The figures repeat the hand-worked cases of premium_worksheets.md.
#include "calc/calc_premium.h"

#include <gtest/gtest.h>

#include "calc/premium_writer.h"
#include "ini/ini_store.h"
#include "plans/sqlite_database.h"
#include "testsupport/messages_fixture.h"

namespace ltc::calc {
namespace {

// Age 60 has a row in every table; age 61 has no ROP row; age 62 has no
// WP_Factor row; age 63 has a ten-pay factor with three decimals. Each rate table gives age 60 a different BaseRate so
// a test sees which one was read.
constexpr std::string_view kRates = R"sql(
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

// A plan state over an in-memory copy of kRates with two state-plan rows, plus a client whose
// defaults select the VAR23 rate row of age 60, 3-year benefit period, 90-day elimination and home
// care 100.
struct Fixture {
  Fixture() {
    plans.tables.db = plans::SqliteDatabase::in_memory(kRates);
    // Plan type codes 0 and 1; the state-plan rows below refer to them by code.
    plans.tables.plan_type_table = {{0, "VAR2", "Varden II"}, {1, "TSEL", "Tamsin Select"}};
    // Row 0: Varden II, plan factor 1.0; row 1: Tamsin Select, 1.1.
    plans.tables.state_plan_table = {{"TX", 0, 1.0f, 0.5f, 0, 0, 0, 0, 0, 0, 0, 0, 1},
                                     {"NJ", 1, 1.1f, 0.5f, 0, 0, 0, 0, 0, 0, 0, 0, 1}};
    // Only inflation codes 1 and 3 are offered, so the VAR22 row with bio '2' never enters the
    // options grid.
    plans.tables.bio_table = {{0, 1, "None"}, {0, 3, "5% Compound"}};
    plans.tables.benefit_period_table = {{0, 3, 18, 84, "3 Years"}, {0, 5, 18, 84, "5 Years"}};
    plans.tables.elimination_period_table = {{0, 30, "30 Days"}, {0, 90, "90 Days"}};
    // Ten discount positions, 0 through 9; discounts_of throws for a position outside them.
    plans.tables.discount_table = {{0, 10, 0, 0, 0},  {1, 0, 10, 10, 0}, {2, 0, 20, 0, 20}, {3, 0, 25, 0, 25},
                                   {4, 10, 1, 0, 0},  {5, 0, 0, 0, 0},   {6, 15, 0, 0, 0},  {7, 0, 10, 10, 0},
                                   {8, 0, 20, 0, 20}, {9, 0, 30, 0, 30}};
    // Each test changes these defaults on a fresh Fixture, so one case's changes never reach the
    // next.
    client.state = "TX";
    client.product = "Varden II";
    client.primary_age = 60;
    client.benefit_max = 4500;
    client.benefit_period = 3;
    client.elimination_period = 90;
    client.inflation = model::Inflation::compound_5;
    client.home_care = "100";
    client.payment_mode = "Annual";
  }
  // Runs the main calculation for insured 1 by default; pass 0 for a scratch recalculation, in
  // which a missing rate row leaves that insured out instead of aborting.
  PremiumResult calc(std::int16_t row_count = 1) {
    CalcContext ctx{t.reporter, plans, 1};
    return CalcPremiumVT(ctx, client, plan, 1, true, row_count);
  }
  testsupport::TestReporter t;
  plans::PlanState plans;
  model::Insured client;
  model::PlanInfo plan;
};

// The default case: 2.456 is used as 2.46, times 45 units gives 110.70, read from the plain rate
// column with one rate row and no messages.
TEST(CalcPremium, W1ThroughTheRateTable) {
  Fixture f;
  const PremiumResult r = f.calc();
  EXPECT_FLOAT_EQ(r.outcome.results.annual_premium, 110.70f);
  EXPECT_FLOAT_EQ(r.outcome.results.monthly_premium, 9.96f);
  EXPECT_EQ(f.plan.rate_column, "rate");
  EXPECT_EQ(f.plan.bio_title, "Benefit Increase");
  EXPECT_EQ(r.outcome.rows, 1);
  EXPECT_TRUE(f.t.messages().empty());
}

TEST(CalcPremium, TableAndColumnActuallyRead) {
  struct Case {
    const char* name;
    void (*set)(Fixture&);
    double want_base;
  };
  // Each entry changes one input and checks only the base premium, which isolates which table and
  // column were read from the riders and discounts.
  const Case cases[] = {
      // NewRate 2.00 x 45 units.
      {"new-rate state", [](Fixture& f) { f.plans.selection.flags.new_rate_state = true; }, 90.00},
      // Non-tax-qualified 2.90 x 45.
      {"non-tax qualified", [](Fixture& f) { f.client.product = "Varden II Non-Tax Qualified"; }, 130.50},
      // rateNY 3.333 -> 3.33 x pay_factor code 0 (1.0) x 45 = 149.85.
      {"NY pay for life", [](Fixture& f) { f.client.state = "NY"; }, 149.85},
      // OH ten-pay: rate 2.46 x pay_factor code 1 (1.6) = 3.936 -> 3.94; x 45.
      {"ten-pay elsewhere", [](Fixture& f) { f.client.payment_option = model::PaymentOption::ten_pay; }, 177.30},
      // Pay to 65 elsewhere: 2.46 x pay_factor code 2 (1.3) = 3.198 -> 3.20; x 45.
      {"pay to 65 elsewhere", [](Fixture& f) { f.client.payment_option = model::PaymentOption::pay_to_65; }, 144.00},
      // Ten-pay factor 1.235 is used as 1.24: 2.46 x 1.24 = 3.0504 -> 3.05; x 45.
      // (Unrounded it would be 3.0381 -> 3.04, 136.80.)
      {"limited-pay factor to cents",
       [](Fixture& f) {
         // Age 63 is the only age whose ten-pay pay_factor row has three decimals.
         f.client.primary_age = 63;
         f.client.payment_option = model::PaymentOption::ten_pay;
       },
       137.25},
      // NY ten-pay: rateNY [10Pay_Rate] 5.00 x plan factor only; x 45.
      {"NY ten-pay",
       [](Fixture& f) {
         // New York with ten-pay reads the limited-pay column directly, with no pay_factor
         // multiplier.
         f.client.state = "NY";
         f.client.payment_option = model::PaymentOption::ten_pay;
       },
       225.00},
      // Home care 50 reads its own row: 9.99 x 45.
      {"home care 50", [](Fixture& f) { f.client.home_care = "50"; }, 449.55},
  };
  // A fresh Fixture per case, so the setter of one case never affects another.
  for (const auto& c : cases) {
    Fixture f;
    c.set(f);
    const PremiumResult r = f.calc();
    // A null insured here means no rate row was found for that case's inputs.
    ASSERT_TRUE(r.outcome.insured[0]) << c.name;
    EXPECT_DOUBLE_EQ(r.outcome.insured[0]->base_premium, c.want_base) << c.name;
  }
}

TEST(CalcPremium, W3NewJerseyTenPayReadsRateNJWithoutLimitedPay) {
  Fixture f;
  // Selects state-plan row 1 (New Jersey, plan factor 1.1) in place of the Texas row.
  f.plans.selection.current_state_plan = 1;
  f.client.state = "NJ";
  f.client.product = "Tamsin Select";
  f.client.benefit_max = 200;
  f.client.payment_option = model::PaymentOption::ten_pay;
  f.client.nonforfeiture = true;
  f.client.restoration_benefit = true;
  f.client.payment_mode = "Quarterly";
  const PremiumResult r = f.calc();
  // The rate column is the ten-pay column itself, and the test expects a zero nonforfeiture charge
  // even though the client chose nonforfeiture.
  EXPECT_EQ(f.plan.rate_column, "[10Pay_Rate]");
  EXPECT_FLOAT_EQ(r.outcome.results.annual_premium, 715.82f);
  EXPECT_FLOAT_EQ(r.outcome.results.modal_total_premium, 186.11f);
  EXPECT_DOUBLE_EQ(r.outcome.insured[0]->riders.nonforfeiture, 0.0);
}

TEST(CalcPremium, W4NewYorkPartnershipTables) {
  Fixture f;
  f.client.state = "NY";
  f.client.product = "Partnership - Total Asset 50";
  // The partnership flag together with pay to 65 selects the [ToAge65_Rate] column of the
  // partnership rates.
  f.plans.selection.flags.ny_partnership_state = true;
  f.client.benefit_max = 250;
  f.client.payment_option = model::PaymentOption::pay_to_65;
  f.client.ind_inf_home_care = true;
  f.client.ind_inf_home_care_sup = true;
  f.client.monthly_benefits = true;
  f.client.payment_mode = "Monthly";
  const PremiumResult r = f.calc();
  EXPECT_EQ(f.plan.rate_column, "[ToAge65_Rate]");
  EXPECT_FLOAT_EQ(r.outcome.results.annual_premium, 623.70f);
  EXPECT_FLOAT_EQ(r.outcome.results.modal_total_premium, 56.13f);
}

TEST(CalcPremium, ReturnOfPremiumCharge) {
  struct Case {
    std::uint8_t option;
    std::int16_t age;
    double want_factor;
  };
  // Option 1 reads PctCharge10, 2 PctChargeGraded, 3 PctCharge4 of the age-60 ROP row; age 61 has
  // no ROP row and option 0 chooses none, and both give 1.0.
  const Case cases[] = {{1, 60, 1.25}, {2, 60, 1.41}, {3, 60, 1.50}, {2, 61, 1.0}, {0, 60, 1.0}};
  for (const auto& c : cases) {
    Fixture f;
    f.client.return_of_premium = static_cast<model::ReturnOfPremium>(c.option);
    f.client.primary_age = c.age;
    const PremiumResult r = f.calc();
    EXPECT_DOUBLE_EQ(r.outcome.insured[0]->rop_factor, c.want_factor) << int{c.option} << " @" << c.age;
  }
  // Graded at 60: R(2, 110.70 x 1.41 = 156.087) = 156.09.
  Fixture f;
  // Graded is option 2, the 1.41 charge.
  f.client.return_of_premium = model::ReturnOfPremium::graded;
  const PremiumResult graded = f.calc();
  EXPECT_FLOAT_EQ(graded.outcome.results.annual_premium, 156.09f);
}

TEST(CalcPremium, MissingRateRowIsFatalInTheMainCalculation) {
  Fixture f;
  // With row count 1 this case reports one severity-4 message and then throws RunAborted, so no
  // result comes back.
  f.client.primary_age = 62;  // no WP_Factor row: the join is empty
  EXPECT_THROW(f.calc(), messages::RunAborted);
  ASSERT_EQ(f.t.messages().size(), 1u);
  EXPECT_NE(f.t.messages()[0].find("4||Invalid inputs: No rate record found in the database. "
                                   "Please check your input information."),
            std::string::npos)
      << f.t.messages()[0];
}

TEST(CalcPremium, MissingRateRowInAScratchRecalculationIsLeftOut) {
  Fixture f;
  f.client.primary_age = 62;
  // The same missing row with row count 0: no insured, a zero annual premium and no messages.
  const PremiumResult r = f.calc(0);
  EXPECT_FALSE(r.outcome.insured[0]);
  EXPECT_FLOAT_EQ(r.outcome.results.annual_premium, 0.0f);
  EXPECT_TRUE(f.t.messages().empty());
}

TEST(CalcPremium, NewYorkMessageIsAnErrorOfSeverityTwo) {
  Fixture f;
  f.client.state = "NY";
  f.client.preferred_discount = true;
  f.client.couples_discount = true;
  f.client.couples_two_policies = true;
  // Preferred health, two-policy couples and multi-life together go over the New York limit; the
  // calculation still finishes and only a severity-2 message is reported.
  f.client.multi_life_discount = 1;
  f.plans.selection.multi_life_flag = 1;
  f.calc();
  ASSERT_EQ(f.t.messages().size(), 1u);
  EXPECT_EQ(f.t.messages()[0].substr(0, 3), "2||");
  EXPECT_NE(f.t.messages()[0].find("The maximum combined discount allowed in New York is 35%."), std::string::npos);
}

TEST(CalcPremium, PlanOptionsRunComputesEveryCombination) {
  Fixture f;
  // The case premium here is the base that each option's difference in the options text is
  // measured against.
  const PremiumResult the_case = f.calc();  // 110.70
  std::vector<OptionPremium> options;
  CalcContext ctx{f.t.reporter, f.plans, 1};
  // One is returned for this run, and the options-run flag is cleared again once it finishes.
  EXPECT_EQ(calc_plan_options(ctx, f.client, the_case.outcome.results.annual_premium, f.plan, options), 1);
  EXPECT_FALSE(f.plans.selection.plan_options_run);
  // Ordered by inflation, elimination period, benefit period; 45 units,
  // no riders: 1.50 -> 67.50, 1.80 -> 81.00, 1.20 -> 54.00, 3.10 -> 139.50,
  // 2.456 -> 2.46 -> 110.70, 2.90 -> 130.50.
  struct Want {
    const char* bio;
    std::int16_t ep;
    std::int32_t bp;
    double annual;
  };
  const Want want[] = {{"1", 30, 3, 67.50},  {"1", 30, 5, 81.00},  {"1", 90, 3, 54.00},
                       {"3", 30, 3, 139.50}, {"3", 90, 3, 110.70}, {"3", 90, 5, 130.50}};
  ASSERT_EQ(options.size(), std::size(want));
  for (std::size_t k = 0; k < options.size(); ++k) {
    EXPECT_EQ(options[k].bio, want[k].bio) << k;
    EXPECT_EQ(options[k].elim_period, want[k].ep) << k;
    EXPECT_EQ(options[k].benefit_period, want[k].bp) << k;
    EXPECT_FLOAT_EQ(static_cast<float>(options[k].annual), static_cast<float>(want[k].annual)) << k;
  }
  // The difference from the case premium: 110.70 less 110.70 is $0.00, and 54.00 less 110.70 is
  // shown in parentheses as ($56.70).
  EXPECT_NE(f.plan.plan_options_text.find("\t$110.70\t$0.00"), std::string::npos) << f.plan.plan_options_text;
  EXPECT_NE(f.plan.plan_options_text.find("\t$54.00\t($56.70)"), std::string::npos) << f.plan.plan_options_text;
}

TEST(CalcPremium, SectionsGoToBothFiles) {
  Fixture f;
  f.client.payment_mode = "Monthly";
  ini::MemoryIniStore store;
  CalcContext ctx{f.t.reporter, f.plans, 1};
  // premium_step writes each section to relay.out and to the configuration file alike.
  const PremiumResult r = premium_step(ctx, store, "case/relay.out", "app/LTC_CFG.ini", f.client, f.plan, 1);
  for (const char* path : {"case/relay.out", "app/LTC_CFG.ini"}) {
    EXPECT_EQ(store.read(path, "Client Gross Premiums", "Monthly Premium", "?"), "9.96") << path;
    EXPECT_EQ(store.read(path, "Client Net Premiums", "Net Semi-Annual Premium", "?"), "56.46");
    EXPECT_EQ(store.read(path, "Client Discounts", "Annual Discount", "?"), "0");
  }
  // A covered partner's pass writes the "Spouse " sections.
  const PremiumResult partner = premium_step(ctx, store, "case/relay.out", "app/LTC_CFG.ini", f.client, f.plan, 2);
  // The pass of insured 2 takes the "Spouse " prefix, and its annual premium 110.70 is written as
  // the text 110.7.
  EXPECT_EQ(partner.outcome.sections.prefix, "Spouse ");
  EXPECT_EQ(store.read("case/relay.out", "Spouse Gross Premiums", "Annual Premium", "?"), "110.7");
  ini::MemoryIniStore illustration;
  // A fresh store shows that SavePremiumSections alone writes both files for a main-calculation
  // outcome.
  SavePremiumSections(illustration, "case/relay.out", "app/LTC_CFG.ini", r.outcome);
  // An illustration's premium fields are read back from relay.out too.
  EXPECT_TRUE(illustration.exists("case/relay.out"));
  EXPECT_TRUE(illustration.exists("app/LTC_CFG.ini"));

  ini::MemoryIniStore scratch;
  const PremiumResult s = f.calc(0);
  SavePremiumSections(scratch, "case/relay.out", "app/LTC_CFG.ini", s.outcome);
  // A scratch outcome (row count 0) writes nothing to the configuration file.
  EXPECT_FALSE(scratch.exists("app/LTC_CFG.ini"));
}

}  // namespace
}  // namespace ltc::calc
