/*
 * Exercises the plan-option layer through its public functions: the description helpers, the
 * option-list builders over hand-built tables, SetPlanParameters, rate_column_for,
 * get_joint_plan_info over an in-memory relay file, and the per-request set-up over a fixture
 * database and, when it is built, the shipped one. Most tests are table-driven, and each case gets
 * a fresh PlanState from option_tables() or a fresh RequestSetUp, so no case sees state another
 * case left behind. The set-up tests depend on call order: plan_options_initialised decides
 * whether set_up_plan_options runs the full set-up or only a later pass, so tests clear it to
 * force a fresh load.
 */
#include "plans/plan_options.h"

#include <gtest/gtest.h>

#include "base/errors.h"
#include "base/text.h"
#include "ini/ini_store.h"
#include "plans/plan_tables.h"
#include "plans/sqlite_database.h"
#include "testsupport/messages_fixture.h"
#include "testsupport/plan_fixture.h"

namespace ltc::plans {
namespace {

using testsupport::TestReporter;
using namespace std::chrono;

// Path of the relay file the tests write identifiers into; it must equal the directory and name
// given to make_ini ("/case/" plus "relay.ini"), or the code under test reads empty values.
constexpr const char* kRelay = "/case/relay.ini";

// Option tables laid out as the shipped data lays them out: each set's id is
// the array position of its first row.
PlanState option_tables() {
  PlanState s;
  // Position 2 holds the "PLTC" type that the single state-plan row selects through plan_type_tbl
  // = 2; the function tests that set plan_type_tbl to 9 point past these three rows.
  s.tables.plan_type_table = {
      {0, "DUM", "Placeholder Plan"}, {1, "LTC", "Tamsin Select"}, {2, "PLTC", "Oriel Partnership"}};
  // Set 0 covers positions 0-1 and set 2 covers positions 2-5; the last row is tagged 7 while it
  // sits at position 6, so selecting set 6 or 7 finds no set starting at its own position.
  s.tables.elimination_period_table = {{0, 30, ""}, {0, 90, ""},  {2, 0, ""}, {2, 30, ""},
                                       {2, 90, ""}, {2, 365, ""}, {7, 60, ""}};
  // Set 0 holds codes 1 to 4, while positions 4 and 5 each start a one-row set holding code 3;
  // position 3 is tagged 0, so set 3 does not exist here.
  s.tables.bio_table = {{0, 1, ""}, {0, 2, ""}, {0, 3, ""}, {0, 4, ""}, {4, 3, ""}, {5, 3, ""}};
  // Set 0 is in days and set 3 in months; the 48-month row has a lower age bound of 70, which is
  // why a 60-year-old gets "24,36" and a 75-year-old gets "24,36,48" in FillsThePlanAndTheClient.
  s.tables.benefit_period_table = {{0, 730, 18, 84, ""}, {0, 1095, 18, 84, ""}, {0, 99999, 18, 79, ""},
                                   {3, 24, 18, 84, ""},  {3, 36, 18, 84, ""},   {3, 48, 70, 84, ""}};
  StatePlanRow row;
  row.state_code = "CA";
  row.plan_type_tbl = 2;
  row.plan_factor = 0.95f;
  // nfo_tbl and plan_factor come back unchanged as plan.nfo_id and plan.plan_factor; ep_tbl,
  // bio_tbl and bp_tbl choose the sets built above.
  row.nfo_tbl = 1;
  row.ep_tbl = 2;
  row.bio_tbl = 0;
  row.bp_tbl = 3;
  s.tables.state_plan_table = {row};
  // The one row is selected; tests that move the selection to 1 or 3 reach the no-row path.
  s.selection.current_state_plan = 0;
  return s;
}

// Codes 1 to 4 have texts; any other code, including "0", "5" and the empty string, gives an empty
// description.
TEST(Descriptions, BIODesc) {
  const std::pair<const char*, const char*> cases[] = {
      {"1", "None"}, {"2", "5% Equal"}, {"3", "5% Compound"}, {"4", "3% Compound"}, {"0", ""}, {"5", ""}, {"", ""}};
  for (const auto& [code, text] : cases) EXPECT_EQ(bio_description(code), text) << code;
}

// "PLTC" and "PSHR" count in months and any other code in days, matched case-sensitively, so
// "pltc" gives Days. Below 1000 the number gets one leading space. From 10000 the text is
// "Unlimited", and 99999 reads "Lifetime" only for upper-case "WA".
TEST(Descriptions, BPDesc) {
  struct Case {
    std::int32_t period;
    const char* state;
    const char* product;
    const char* text;
  };
  const Case cases[] = {
      {36, "TX", "PLTC", " 36 Months"},   {36, "TX", "PSHR", " 36 Months"},    {730, "TX", "LTC", " 730 Days"},
      {999, "TX", "PLTC", " 999 Months"}, {1000, "TX", "PLTC", "1000 Months"}, {1095, "TX", "LTC", "1095 Days"},
      {1095, "TX", "SHR", "1095 Days"},   {9999, "TX", "LTC", "9999 Days"},    {10000, "TX", "LTC", "Unlimited"},
      {99999, "WA", "LTC", "Lifetime"},   {99999, "wa", "LTC", "Unlimited"},   {99999, "NY", "PLTC", "Unlimited"},
      {36, "TX", "pltc", " 36 Days"},
  };
  for (const auto& c : cases)
    EXPECT_EQ(benefit_period_description(c.period, c.state, c.product), c.text) << c.period << c.product;
}

// Zero has its own text; below 100 the number gets one leading space, from 100 none, and "Days" is
// used even for 1.
TEST(Descriptions, EPDesc) {
  const std::pair<std::int16_t, const char*> cases[] = {{0, " Zero Days"}, {1, " 1 Days"},   {30, " 30 Days"},
                                                        {90, " 90 Days"},  {99, " 99 Days"}, {100, "100 Days"},
                                                        {180, "180 Days"}, {365, "365 Days"}};
  for (const auto& [days, text] : cases) EXPECT_EQ(elimination_period_description(days), text) << days;
}

// "None" is the lifetime text outside template states and also what an out-of-range value 3 gets;
// inside a template state lifetime reads "Life Time".
TEST(Descriptions, LPDesc) {
  StateFlags plain;
  StateFlags templated;
  templated.new_template_state = true;
  EXPECT_EQ(limited_pay_description(model::PaymentOption::ten_pay, plain), "10-Pay");
  EXPECT_EQ(limited_pay_description(model::PaymentOption::pay_to_65, templated), "Pay-To-65");
  EXPECT_EQ(limited_pay_description(model::PaymentOption::lifetime, plain), "None");
  EXPECT_EQ(limited_pay_description(model::PaymentOption::lifetime, templated), "Life Time");
  EXPECT_EQ(limited_pay_description(static_cast<model::PaymentOption>(3), plain), "None");
}

// A set id is valid only when the row at that array position carries the same id; the list then
// runs over that set's consecutive rows.
TEST(OptionLists, EPopts) {
  const std::pair<int, const char*> cases[] = {
      {0, "30,90"},        // set 0 at positions 0-1
      {2, "0,30,90,365"},  // set 2 at positions 2-5
      {1, ""},             // position 1 belongs to set 0
      {6, ""},             // set 7 does not start at position 6
      {40, ""},            // outside the table
  };
  for (const auto& [set, list] : cases) {
    PlanState s = option_tables();
    // edit() is the route to write a row of the shared table; only ep_tbl changes per case.
    s.tables.state_plan_table.edit()[0].ep_tbl = static_cast<std::uint8_t>(set);
    EXPECT_EQ(EPopts(s), list) << set;
  }
  PlanState none = option_tables();
  // Position 3 lies outside the one-row state-plan table, so no row is selected and the list is
  // empty.
  none.selection.current_state_plan = 3;
  EXPECT_EQ(EPopts(none), "");
}

// Each case changes only the row's bio set, the two state flags and the client; the expected lists
// follow the partnership age rule documented in the header or, when no rule applies, the plan's
// own set.
TEST(OptionLists, BIOopts) {
  struct Case {
    const char* what;
    const char* state;
    const char* product;
    std::int16_t age;
    bool spouse_plan;
    std::int16_t spouse_age;
    std::int16_t display_mode;
    int bio_tbl;
    bool new_template;
    const char* list;
    // Defaults to false, so only the three New York cases without the prefix need to set it.
    bool ny_partnership = false;
  };
  // Worked example: with a shared plan, a spouse of 65 holds a 70-year-old CA client back to
  // "'3'", a spouse of 72 does not, and a spouse age of 0 counts as no spouse. A lower-case
  // product name still counts as partnership. Set 3 and set 12 have no rows, giving "'4'" in a
  // template state and an empty list otherwise.
  const Case cases[] = {
      {"CA partnership 69", "CA", "Oriel Partnership", 69, false, 0, 0, 0, false, "'3'"},
      {"CA partnership 70", "CA", "Oriel Partnership", 70, false, 0, 0, 0, false, "'2','3'"},
      {"CA partnership 70, shared spouse 65", "CA", "Oriel Partnership Shared", 70, true, 65, 0, 0, false, "'3'"},
      {"CA partnership 70, shared spouse 72", "CA", "Oriel Partnership Shared", 70, true, 72, 0, 0, false, "'2','3'"},
      {"CA partnership 70, shared spouse unknown", "CA", "Oriel Partnership Shared", 70, true, 0, 0, 0, false,
       "'2','3'"},
      {"CA partnership 70, spouse 65 without shared plan", "CA", "Oriel Partnership", 70, false, 65, 0, 0, false,
       "'2','3'"},
      {"CA partnership, rate guide", "CA", "oriel partnership", 40, false, 0, 2, 0, false, "'2','3'"},
      {"NY partnership 79", "NY", "Oriel Partnership", 79, false, 0, 0, 0, false, "'3'"},
      {"NY partnership 80", "NY", "Oriel Partnership", 80, false, 0, 0, 0, false, "'1','3'"},
      {"NY partnership, rate guide", "NY", "Oriel Partnership", 20, false, 0, 2, 0, false, "'1','3'"},
      {"CA other plan: its set", "CA", "Oriel Plus", 69, false, 0, 0, 0, false, "'1','2','3','4'"},
      {"set 4", "TX", "Oriel Partnership", 50, false, 0, 0, 4, false, "'3'"},
      {"no set there, template state", "OH", "Oriel Plus", 50, false, 0, 0, 3, true, "'4'"},
      {"no set there", "TX", "Oriel Plus", 50, false, 0, 0, 3, false, ""},
      {"outside the table", "TX", "Oriel Plus", 50, false, 0, 0, 12, true, "'4'"},
      {"NY partnership plan without its prefix, 79", "NY", "Total Asset 50", 79, false, 0, 0, 0, true, "'3'", true},
      {"NY partnership plan without its prefix, 80", "NY", "Total Asset 50", 80, false, 0, 0, 0, true, "'1','3'", true},
      {"same plan name without the flag", "NY", "Total Asset 50", 79, false, 0, 0, 0, true, "'1','2','3','4'"},
  };
  for (const auto& c : cases) {
    PlanState s = option_tables();
    s.tables.state_plan_table.edit()[0].bio_tbl = static_cast<std::uint8_t>(c.bio_tbl);
    s.selection.flags.new_template_state = c.new_template;
    s.selection.flags.ny_partnership_state = c.ny_partnership;
    model::Insured client;
    client.state = c.state;
    client.product = c.product;
    client.primary_age = c.age;
    client.spouse_plan = c.spouse_plan;
    client.spouse_age = c.spouse_age;
    EXPECT_EQ(BIOopts(s, client, c.display_mode), c.list) << c.what;
  }
}

// Payment 2 with return-of-premium 2 gives 55, so the pay-to-65 limit is checked before the graded
// return-of-premium limit of 64. Otherwise the age comes from the benefit-period row of set 3 that
// matches the period, and 730 matches none there, giving 0.
TEST(OptionLists, MaxAge) {
  struct Case {
    std::int16_t payment;
    std::uint8_t rop;
    std::int32_t period;
    std::int16_t age;
  };
  const Case cases[] = {{2, 2, 36, 55}, {0, 2, 36, 64}, {0, 0, 48, 84}, {0, 0, 24, 84}, {1, 0, 36, 84}, {0, 0, 730, 0}};
  for (const auto& c : cases) {
    PlanState s = option_tables();
    s.tables.benefit_period_table.edit()[4].max = 84;
    model::Insured client;
    client.payment_option = static_cast<model::PaymentOption>(c.payment);
    client.return_of_premium = static_cast<model::ReturnOfPremium>(c.rop);
    client.benefit_period = c.period;
    EXPECT_EQ(max_issue_age(s, client), c.age) << c.payment << " " << int{c.rop} << " " << c.period;
  }
}

// Whole completed years: a date one day short of the anniversary gives 9, a 29 February start
// reaches one year only on 1 March, and reversed dates give a negative count.
TEST(OptionLists, NumYears) {
  struct Case {
    sys_days first, second;
    std::int16_t years;
  };
  const Case cases[] = {
      {2000y / 3 / 15, 2010y / 3 / 15, 10}, {2000y / 3 / 15, 2010y / 3 / 14, 9}, {2000y / 3 / 15, 2010y / 4 / 1, 10},
      {2000y / 2 / 29, 2001y / 2 / 28, 0},  {2000y / 2 / 29, 2001y / 3 / 1, 1},  {2010y / 1 / 1, 2000y / 1 / 1, -10},
  };
  for (const auto& c : cases) EXPECT_EQ(fiNumYears(c.first, c.second), c.years);
}

// Each of CA, NY and CT sets only its own option field, to 1 or 2 depending on the client's three
// inputs, and leaves the other two at 0. TX, which has no such rule, leaves all three at 0.
TEST(SetPlanParameters, PartnershipOptionsByState) {
  struct Case {
    const char* state;
    bool lla, ihc, waiver;
    int alc, ihc_option, level;
  };
  const Case cases[] = {
      {"CA", false, true, true, 1, 0, 0},   {"CA", true, false, false, 2, 0, 0}, {"NY", true, true, true, 0, 1, 0},
      {"NY", false, false, false, 0, 2, 0}, {"CT", true, true, true, 0, 0, 1},   {"CT", false, false, false, 0, 0, 2},
      {"TX", true, true, true, 0, 0, 0},
  };
  for (const auto& c : cases) {
    PlanState s = option_tables();
    model::Insured client;
    client.state = c.state;
    client.product = "Oriel Partnership";
    client.assisted_living = c.lla;
    client.informal_care = c.ihc;
    client.bio_waiver = c.waiver;
    client.inflation = model::Inflation::compound_5;
    model::PlanInfo plan;
    SetPlanParameters(s, client, plan, 0);
    EXPECT_EQ(plan.alc_option, c.alc) << c.state;
    EXPECT_EQ(plan.ihc_option, c.ihc_option) << c.state;
    EXPECT_EQ(plan.level_lifetime_max_option, c.level) << c.state;
  }
}

// One PlanInfo is reused across three calls, so each expectation also shows that the call
// overwrites what the previous call left. For example, ihc_option starts at 2 and comes back as 0.
TEST(SetPlanParameters, FillsThePlanAndTheClient) {
  PlanState s = option_tables();
  model::Insured client;
  client.state = "IN";
  client.product = "Oriel Partnership";
  client.inflation = model::Inflation::compound_3;
  client.primary_age = 60;
  model::PlanInfo plan;
  plan.ihc_option = 2;
  SetPlanParameters(s, client, plan, 0);
  EXPECT_TRUE(plan.partnership);
  EXPECT_EQ(plan.bio_title, "Benefit Increase");
  EXPECT_EQ(plan.plan_type, "PLTC");
  EXPECT_EQ(plan.ihc_option, 0);
  EXPECT_EQ(plan.bio_text, "Compound (Automatic)");
  EXPECT_EQ(plan.bio, 4);
  EXPECT_EQ(plan.nfo_column, "Compound3Pct_BIO");
  EXPECT_EQ(plan.nfo_id, 1);
  EXPECT_EQ(plan.plan_factor, 0.95f);
  // Row 5 (48 months) serves ages 70 to 84 only.
  EXPECT_EQ(plan.benefit_period_list, "24,36");
  EXPECT_EQ(plan.elimination_period_list, "0,30,90,365");
  EXPECT_EQ(plan.rate_column, "rate");
  EXPECT_EQ(plan.bio_options, "'1','2','3','4'");
  // The first call gives 1 and the later two calls give 0; the test fixes only these outcomes.
  EXPECT_EQ(s.selection.monthly_maximum, 1);

  client.state = "AZ";
  client.product = "Tamsin Select";
  client.inflation = model::Inflation::simple_5;
  client.primary_age = 75;
  SetPlanParameters(s, client, plan, 0);
  EXPECT_FALSE(plan.partnership);
  EXPECT_EQ(plan.bio_title, "Inflation Protection");
  EXPECT_EQ(plan.bio_text, "5% Equal");
  EXPECT_EQ(plan.nfo_column, "Equal_BIO");
  EXPECT_EQ(plan.benefit_period_list, "24,36,48");
  EXPECT_EQ(s.selection.monthly_maximum, 0);

  // With the New York flag set, a name lacking "Partnership" still yields a partnership plan, and
  // informal care then gives ihc_option 1.
  s.selection.flags.ny_partnership_state = true;
  client.state = "NY";
  client.product = "Total Asset 50";
  client.informal_care = true;
  SetPlanParameters(s, client, plan, 0);
  EXPECT_EQ(s.selection.monthly_maximum, 0);
  EXPECT_TRUE(plan.partnership);
  EXPECT_EQ(plan.ihc_option, 1);
}

// Both a selection past the end of the state-plan table and a row whose plan type points past the
// plan-type table throw VbError.
TEST(SetPlanParameters, WithoutASelectedRowIsASubscriptError) {
  PlanState s = option_tables();
  s.selection.current_state_plan = 1;
  model::Insured client;
  model::PlanInfo plan;
  EXPECT_THROW(SetPlanParameters(s, client, plan, 0), base::VbError);
  s.selection.current_state_plan = 0;
  s.tables.state_plan_table.edit()[0].plan_type_tbl = 9;
  EXPECT_THROW(SetPlanParameters(s, client, plan, 0), base::VbError);
}

TEST(SetPlanParameters, RateColumn) {
  struct Case {
    const char* state;
    const char* product;
    std::int16_t payment;
    const char* column;
  };
  // A "Non-Tax Qualified" product wins in any state and with any payment, matched
  // case-insensitively. The limited-pay columns appear in NY and NJ, while TX with payment 1 keeps
  // "rate".
  const Case cases[] = {
      {"NY", "Tamsin Select Non-Tax Qualified", 1, "non_qualified_rate"},
      {"TX", "tamsin select non-tax qualified", 0, "non_qualified_rate"},
      {"NY", "Tamsin Select", 1, "[10Pay_Rate]"},
      {"NJ", "Tamsin Select", 2, "[ToAge65_Rate]"},
      {"NJ", "Tamsin Select", 0, "rate"},
      {"TX", "Tamsin Select", 1, "rate"},
  };
  for (const auto& c : cases) {
    model::Insured client;
    client.state = c.state;
    client.product = c.product;
    client.payment_option = static_cast<model::PaymentOption>(c.payment);
    EXPECT_EQ(rate_column_for(client), c.column) << c.state << c.product << c.payment;
  }
}

// The scenario chooses the product key: 0 "LTC.Product", 1 "LTC.ProductComparisonA", 2
// "LTC.ProductComparisonB". Individual host cases read the partner from "LTC.PartnerCoverage",
// while group and joint stand-alone cases use "LTC.JointPlan". "Shared" is matched
// case-insensitively. A shared plan counts two passes with partner_coverage false.
TEST(JointPlanInfo, PassesFlagsAndMessages) {
  struct Case {
    const char* what;
    bool host;
    ProductType family;
    std::int16_t scenario;
    const char* key;  // where the product is written
    const char* product;
    const char* partner_key;
    const char* partner;
    std::int16_t passes;
    bool shared, coverage;
    // Null for a case that must succeed; otherwise the exact fatal text.
    const char* message;  // fatal text, or null
  };
  const Case cases[] = {
      {"individual plan", true, ProductType::individual, 0, "LTC.Product", "Oriel Plus", "LTC.PartnerCoverage", "N", 1,
       false, false, nullptr},
      {"individual plan with partner", true, ProductType::individual, 0, "LTC.Product", "Oriel Plus",
       "LTC.PartnerCoverage", "Y", 2, false, true, nullptr},
      {"first item of the partner matrix", true, ProductType::individual, 0, "LTC.Product", "Oriel Plus",
       "LTC.PartnerCoverage", "Y\xFBN", 2, false, true, nullptr},
      {"lower-case y is not Y", true, ProductType::individual, 0, "LTC.Product", "Oriel Plus", "LTC.PartnerCoverage",
       "y", 1, false, false, nullptr},
      {"shared plan with partner", true, ProductType::individual, 0, "LTC.Product", "Tamsin Select Shared",
       "LTC.PartnerCoverage", "Y", 2, true, false, nullptr},
      {"shared plan from comparison A", true, ProductType::individual, 1, "LTC.ProductComparisonA", "oriel plus SHARED",
       "LTC.PartnerCoverage", "Y", 2, true, false, nullptr},
      {"shared plan without partner", true, ProductType::individual, 0, "LTC.Product", "Tamsin Select Shared",
       "LTC.PartnerCoverage", "N", 0, true, false,
       "Must have Spouse/Partner Information for Shared Plans.  Please check Spouse/Partner check box and enter "
       "Spouse/Partner information."},
      {"multi-client shared plan without partner", true, ProductType::group, 2, "LTC.ProductComparisonB",
       "Oriel Plus Shared", "LTC.JointPlan", "N", 0, true, false,
       "Must have Spouse/Partner Information for Shared Plans.  Please check Quote 2 Applicants and enter "
       "Spouse/Partner information."},
      {"multi-client partner", true, ProductType::group, 0, "LTC.Product", "Oriel Plus", "LTC.JointPlan", "Y", 2, false,
       true, nullptr},
      {"stand-alone joint plan", false, ProductType::none, 0, "LTC.Product", "Oriel Plus", "LTC.JointPlan", "True", 2,
       false, true, nullptr},
      {"stand-alone shared plan", false, ProductType::none, 0, "LTC.Product", "Oriel Plus Shared",
       "LTC.PartnerCoverage", "N", 2, true, false, nullptr},
  };
  for (const auto& c : cases) {
    // Every case builds its own reporter, store and relay file, so identifiers written for one
    // case cannot leak into the next.
    TestReporter t;
    ini::MemoryIniStore store;
    const auto relay = ini::make_ini(store, "/case/", "relay.ini");
    store.write(kRelay, "Identifiers", c.key, c.product);
    store.write(kRelay, "Identifiers", c.partner_key, c.partner);
    std::int16_t mode = 0;
    CaseContext context{relay, mode, c.host, c.family};
    PlanState s;
    // A fatal case must both abort the run and leave exactly one message, recorded as "4||"
    // followed by the text.
    if (c.message != nullptr) {
      EXPECT_THROW(get_joint_plan_info(t.reporter, s, context, c.scenario), messages::RunAborted) << c.what;
      EXPECT_EQ(t.messages(), std::vector<std::string>{std::string("4||") + c.message}) << c.what;
      continue;
    }
    EXPECT_EQ(get_joint_plan_info(t.reporter, s, context, c.scenario), c.passes) << c.what;
    EXPECT_EQ(s.selection.shared_plan, c.shared) << c.what;
    EXPECT_EQ(s.selection.partner_coverage, c.coverage) << c.what;
    EXPECT_TRUE(t.messages().empty()) << c.what;
  }
}

// Members are initialised in declaration order, which this layout relies on: relay needs store,
// and context needs relay and mode, so reordering them would hand context an unbuilt relay.
struct RequestSetUp {
  TestReporter t;
  ini::MemoryIniStore store;
  ini::IniFile relay = ini::make_ini(store, "/case/", "relay.ini");
  std::int16_t mode = 0;
  CaseContext context{relay, mode, true, ProductType::individual};
  PlanState state;
  model::PlanInfo plan;
  model::Insured client;

  // `changes` is SQL applied to the fixture database, such as "DELETE FROM ep;" to make the table
  // load fail; the agent code and the client's state both name NE so the set-up finds that company
  // and its rows.
  explicit RequestSetUp(std::string_view changes = {}) {
    state.tables.db = testsupport::make_plan_fixture(changes);
    store.write(kRelay, "Identifiers", "LTC.AgentCode", "NE");
    client.state = "NE";
  }
};

// Mode 1 fills the company code and name from the agent code, clears option fields such as the
// benefit-period list, and loads the tables: two state-plan rows for NE and eight discount rows in
// this fixture.
TEST(InitializePlanOptions, LoadsTheCompanysTables) {
  RequestSetUp s;
  s.plan.benefit_period_list = "old";
  InitializePlanOptions(s.t.reporter, s.state, s.plan, s.client, s.context, 1);
  EXPECT_EQ(s.plan.company_code, 3);
  EXPECT_EQ(s.plan.company_name, "Tarns Life Insurance Company of Nebraska");
  EXPECT_EQ(s.plan.benefit_period_list, "");
  EXPECT_TRUE(s.state.tables.initialized);
  EXPECT_EQ(s.state.tables.state_plan_table.size(), 2u);
  EXPECT_EQ(s.state.tables.discount_table.size(), 8u);
  EXPECT_TRUE(s.t.messages().empty());
}

TEST(InitializePlanOptions, InitializeRunsOncePerProcess) {
  RequestSetUp s;
  InitializePlanOptions(s.t.reporter, s.state, s.plan, s.client, s.context, 1);
  // A later set-up keeps the profile even though the state would now fail.
  s.client.state = "HI";
  InitializePlanOptions(s.t.reporter, s.state, s.plan, s.client, s.context, 1);
  EXPECT_EQ(s.plan.company_name, "Tarns Life Insurance Company of Nebraska");
  EXPECT_TRUE(s.t.messages().empty());
}

// Without elimination-period rows the load reports the cause with a "2||" message, then the fatal
// "4||" message, and ends the run.
TEST(InitializePlanOptions, FailedLoadEndsTheRun) {
  RequestSetUp s("DELETE FROM ep;");
  EXPECT_THROW(InitializePlanOptions(s.t.reporter, s.state, s.plan, s.client, s.context, 1), messages::RunAborted);
  EXPECT_EQ(s.t.messages(),
            (std::vector<std::string>{"2||Fatal Error loading Plan information: Failed to load Elimination Period.",
                                      "4||Could not initialize plan information."}));
}

// An unknown state is fatal before the tables are marked initialized.
TEST(InitializePlanOptions, UnknownStateEndsTheRun) {
  RequestSetUp s;
  s.client.state = "ZZ";
  EXPECT_THROW(InitializePlanOptions(s.t.reporter, s.state, s.plan, s.client, s.context, 1), messages::RunAborted);
  EXPECT_EQ(s.t.messages(),
            std::vector<std::string>{"4||Could not obtain state and plan information for initialization."});
  EXPECT_FALSE(s.state.tables.initialized);
}

// While plan_options_initialised stays set, the second call does not refill the cleared table;
// clearing the flag makes the third call run the full set-up again and reload both NE rows.
TEST(SetUpPlanOptions, SetsUpOncePerPass) {
  RequestSetUp s;
  set_up_plan_options(s.t.reporter, s.state, s.plan, s.client, s.context);
  EXPECT_TRUE(s.state.selection.plan_options_initialised);
  s.state.tables.state_plan_table.clear();
  set_up_plan_options(s.t.reporter, s.state, s.plan, s.client, s.context);
  EXPECT_TRUE(s.state.tables.state_plan_table.empty());
  s.state.selection.plan_options_initialised = false;
  set_up_plan_options(s.t.reporter, s.state, s.plan, s.client, s.context);
  EXPECT_EQ(s.state.tables.state_plan_table.size(), 2u);
}

// The first pass is validated before any premium step has set the plan up:
// the partnership flag it validates against comes from the product, the same
// in the client's pass and in the partner's.
TEST(SetUpPlanOptions, EveryPassGetsThePlansPartnershipFlag) {
  struct Case {
    const char* product;
    bool ny_partnership;
    bool want;
  };
  // A lower-case shared name is still partnership, and the New York flag makes a name without
  // "Partnership" count as well.
  const Case cases[] = {
      {"Oriel Partnership", false, true},
      {"oriel partnership shared", false, true},
      {"Total Asset 50", true, true},  // New York drops the "Partnership - " prefix
      {"Oriel Plus", false, false},
  };
  for (const auto& c : cases) {
    RequestSetUp s;
    std::vector<bool> seen;
    s.client.product = c.product;
    s.state.selection.flags.ny_partnership_state = c.ny_partnership;
    // Seeding the opposite value shows that the call itself writes the flag, in the first pass and
    // in the later pass alike.
    s.plan.partnership = !c.want;  // whatever an earlier pass left
    set_up_plan_options(s.t.reporter, s.state, s.plan, s.client, s.context);
    seen.push_back(s.plan.partnership);
    s.plan.partnership = !c.want;
    set_up_plan_options(s.t.reporter, s.state, s.plan, s.client, s.context);
    seen.push_back(s.plan.partnership);
    EXPECT_EQ(seen, (std::vector<bool>{c.want, c.want})) << c.product;
  }
}

// The state-plan rows of `state_code` in `table` (state and plan type).
std::vector<std::pair<std::string, int>> rows_of_state(const SharedTable<StatePlanRow>& table,
                                                       std::string_view state_code) {
  std::vector<std::pair<std::string, int>> rows;
  for (const StatePlanRow& row : table) {
    // Matches the state case-insensitively and keeps table order, so comparing two results also
    // checks row order.
    if (base::iequals(row.state_code, state_code)) rows.emplace_back(row.state_code, row.plan_type_tbl);
  }
  return rows;
}

// Each insured is validated against the rows of their own state: the
// partner of a joint case living in another state (a later pass of the same
// calculation) and an employer's participant in another state (a later
// calculation, which sets the plan up again); a run loads no state it does
// not need. A process that keeps its tables (the batch program) gets the
// same rows from its cache in a later run.
TEST(SetUpPlanOptions, LoadsTheStatePlansOfEachInsuredsState) {
  const std::string path = testsupport::shipped_database_path();
  // This test needs the full shipped data and is skipped where that database has not been built.
  if (path.empty()) GTEST_SKIP() << "the shipped database is not built";
  TestReporter full_reporter;
  PlanState full;
  full.tables.db = SqliteDatabase::open_read_only(path);
  // A full load of the state-plan table serves as the reference; the per-insured loads below must
  // reproduce its TX and PA rows exactly.
  ASSERT_TRUE(get_state_plans(full_reporter.reporter, full, 0, true));
  const auto texas = rows_of_state(full.tables.state_plan_table, "TX");
  const auto pennsylvania = rows_of_state(full.tables.state_plan_table, "PA");
  // Both states must have rows, or the comparisons below would pass on empty lists.
  ASSERT_FALSE(texas.empty());
  ASSERT_FALSE(pennsylvania.empty());

  struct Case {
    const char* what;
    bool new_calculation;
  };
  const Case cases[] = {{"joint case, partner in PA", false}, {"employer case, participant in PA", true}};
  // The cache outlives the loop: the first round runs uncached, and the two cached rounds let the
  // second cached round read rows the first one stored.
  PlanRowsCache cache;
  for (const bool cached : {false, true, true}) {
    for (const auto& c : cases) {
      SCOPED_TRACE(std::string(c.what) + (cached ? ", cached" : ""));
      RequestSetUp s;
      s.state.tables.db = SqliteDatabase::open_read_only(path);
      if (cached) s.state.tables.cache = &cache;
      // The agent code is switched to "LTC" for the shipped data; each case also opens its own
      // read-only connection.
      s.store.write(kRelay, "Identifiers", "LTC.AgentCode", "LTC");
      s.client.state = "TX";
      set_up_plan_options(s.t.reporter, s.state, s.plan, s.client, s.context);
      EXPECT_EQ(rows_of_state(s.state.tables.state_plan_table, "TX"), texas);
      EXPECT_EQ(s.state.tables.state_plan_table.size(), texas.size());

      // The employer case clears the flag as a new calculation would, so the full set-up reloads
      // and only PA rows remain; the joint case keeps its TX rows and adds PA.
      if (c.new_calculation) s.state.selection.plan_options_initialised = false;
      s.client.state = "PA";
      set_up_plan_options(s.t.reporter, s.state, s.plan, s.client, s.context);
      const auto& table = s.state.tables.state_plan_table;
      EXPECT_EQ(rows_of_state(table, "PA"), pennsylvania);
      EXPECT_EQ(rows_of_state(table, "TX"), c.new_calculation ? decltype(texas){} : texas);
      // The size check shows that no other state's rows were loaded alongside the expected ones.
      EXPECT_EQ(table.size(), pennsylvania.size() + (c.new_calculation ? 0 : texas.size()));
      EXPECT_TRUE(s.t.messages().empty());
    }
  }
}

}  // namespace
}  // namespace ltc::plans
