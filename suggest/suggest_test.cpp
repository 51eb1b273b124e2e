#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "plans/plan_tables.h"
#include "plans/sqlite_database.h"
#include "plans/state_rules.h"
#include "suggest/design_pricing.h"
#include "suggest/design_search.h"
#include "suggest/policy_pricing.h"
#include "suggest/suggest_product.h"
#include "testsupport/messages_fixture.h"
#include "testsupport/plan_fixture.h"

namespace ltc::suggest {
namespace {

TEST(RoundToIncrement, HalvesGoToTheEvenMultiple) {
  struct Case {
    std::int16_t increment;
    double in, want;
  };
  const Case cases[] = {
      {10, 187.4, 190},    // 187 is off the step: 18.7 tens round to 19
      {10, 180.4, 180.4},  // 180 is a multiple already: the value stays
      {10, 185, 180},      // 18.5 tens: the even 18
      {10, 195, 200},      // 19.5 tens: the even 20
      {5, 152.5, 150},     // 152 (even) is off the step: 30.4 fives round to 30
      {100, 4350, 4400},   // 43.5 hundreds: the even 44
      {100, 4250, 4200},   // 42.5 hundreds: the even 42
  };
  for (const auto& c : cases) {
    EXPECT_DOUBLE_EQ(round_to_increment(c.increment, c.in), c.want) << c.in << " in steps of " << c.increment;
  }
}

TEST(Answers, FlagsOfTheSearchTables) {
  struct Case {
    std::string_view interest;
    HomeCareInterest want;
  };
  const Case cases[] = {
      {"Average Interest", HomeCareInterest::average}, {"NOT INTERESTED", HomeCareInterest::average},
      {"Very Interested", HomeCareInterest::high},     {"extremely interested", HomeCareInterest::high},
      {"Somewhat", HomeCareInterest::unknown},         {"", HomeCareInterest::unknown},
  };
  for (const auto& c : cases) EXPECT_EQ(home_care_interest_of(c.interest), c.want) << c.interest;
  EXPECT_EQ(married_flag_of("Married"), 1);
  EXPECT_EQ(married_flag_of("Single"), 0);
  EXPECT_EQ(work_flag_of("Retired"), 0);
  EXPECT_EQ(work_flag_of("Self-Employed"), 1);
}

TEST(Answers, ValidAges) {
  struct Case {
    std::string_view text;
    std::optional<std::int32_t> want;
  };
  const Case cases[] = {{"60", 60},
                        {"1", 1},
                        {"120", 120},
                        {"0", std::nullopt},
                        {"121", std::nullopt},
                        {"45.5", std::nullopt},
                        {"0.5", std::nullopt},
                        {"120.5", std::nullopt},
                        {"1e300", std::nullopt},
                        {"sixty", std::nullopt},
                        {"", std::nullopt},
                        {"-3", std::nullopt}};
  for (const auto& c : cases) EXPECT_EQ(valid_age(c.text), c.want) << c.text;
}

TEST(Income, ChecksInOrderUnderTheHostAndStandAlone) {
  constexpr std::string_view kNotNumeric =
      "Suggest A Product Input Error: Annual income amount should only contain a valid numerical dollar amount.";
  constexpr std::string_view kLow = "Suggest A Product Input Error: Annual income amount must be at least $20,000.";
  constexpr std::string_view kHigh =
      "Suggest A Product Input Error: Annual income amount must be less than $99,999,999,999.";
  struct Case {
    bool host;
    std::string_view text;
    std::string_view message;      // severity|field|text recorded, or shown stand-alone
    std::optional<double> income;  // empty: the run ends
  };
  const std::string zero =
      "4|FCOL.LTCAnnualIncome|Suggest A Product Input Error: You must input a non-zero annual income amount to "
      "obtain a suggested product.";
  const std::string not_numeric = "4|FCOL.LTCAnnualIncome|" + std::string(kNotNumeric);
  const std::string not_convertible =
      "4|FCOL.LTCAnnualIncome|Suggest A Product Input Error: Annual income amount should be a valid numerical "
      "dollar amount.";
  const std::string low = "4|FCOL.LTCAnnualIncome|" + std::string(kLow);
  const std::string high = "4|FCOL.LTCAnnualIncome|" + std::string(kHigh);
  const std::string reset_up = std::string(kLow) + "  Resetting amount to the minimum amount.";
  const std::string reset_down = std::string(kHigh) + "  Resetting amount to the maximum amount.";
  const Case cases[] = {
      {true, "0", zero, std::nullopt},
      {true, "$65,000", not_numeric, std::nullopt},  // the field is emptied first
      {true, "1E+400", not_convertible, std::nullopt},
      {true, "19999", low, std::nullopt},
      {true, "20000", "", 20000},
      {true, "65,000.50", "", 65000.50},
      {true, "999999999", "", 999999999},
      {true, "1000000000", high, std::nullopt},  // one dollar above the compared limit
      {false, "19999", reset_up, 20000},
      {false, "1000000000", reset_down, 999999999},
      {false, "0", "You must input a non-zero", std::nullopt},
  };
  for (const auto& c : cases) {
    testsupport::TestReporter t;
    t.reporter.flags.under_host = c.host;
    t.reporter.flags.command = messages::Command::suggest_product;
    std::optional<double> income;
    try {
      income = checked_income(t.reporter, std::string(c.text));
    } catch (const messages::RunAborted&) {
    }
    EXPECT_EQ(income, c.income) << c.text;
    if (c.host) {
      const auto recorded = t.messages();
      if (c.message.empty()) {
        EXPECT_TRUE(recorded.empty()) << c.text;
      } else {
        ASSERT_EQ(recorded.size(), 1u) << c.text;
        EXPECT_EQ(recorded[0], c.message) << c.text;
      }
    } else {
      ASSERT_EQ(t.sink.shown.size(), 1u) << c.text;
      EXPECT_NE(t.sink.shown[0].text.find(c.message), std::string::npos) << t.sink.shown[0].text;
      EXPECT_EQ(t.sink.shown[0].severity, c.income ? messages::kWarning : messages::kFatal) << c.text;
    }
    const auto& updates = t.reporter.updates.items();
    if (c.income) {
      EXPECT_TRUE(updates.empty()) << c.text;
    } else {
      // A refused income also empties the fields of an earlier suggestion;
      // one that is not a number empties the income field first.
      ASSERT_FALSE(updates.empty()) << c.text;
      EXPECT_EQ(updates.back().key, "FCOL.LTCWaiverHC") << c.text;
      EXPECT_EQ(updates.front().key == "FCOL.LTCAnnualIncome", c.text == "$65,000") << c.text;
    }
  }
}

// The sample couple: the client 55 with preferred health, the partner 57
// without, two policies asked for with the couples discount.
PolicyCase couple_case() {
  PolicyCase p;
  p.common.state = "TX";
  p.client_age = 55;
  p.partner_age = 57;
  p.client_preferred = true;
  p.partner_preferred = false;
  p.partner_counted = true;
  p.couples = {true, false, true};
  p.client_kept = {true, true};
  p.partner_kept = {false, false};
  return p;
}

SuggestedPlan plan_named(std::string name, std::int32_t home_care = 50, std::int16_t inflation = 3) {
  SuggestedPlan plan;
  plan.name = std::move(name);
  plan.benefit_amount = 144.8;
  plan.inflation_code = inflation;
  plan.home_care = home_care;
  return plan;
}

TEST(PolicyInsureds, WhatThePolicyTabHoldsOnceTheSuggestionIsCopied) {
  DesignRow design;
  design.ep = 30;
  design.bp = 1460;

  // An individual plan: a policy each, both with the couples discount; the
  // benefit as the host shows it.
  const auto own = policy_insureds(couple_case(), plan_named("Tamsin Select"), design);
  ASSERT_EQ(own.size(), 2u);
  for (const auto& i : own) {
    EXPECT_EQ(i.benefit_max, 145);
    EXPECT_EQ(i.benefit_period, 1460);
    EXPECT_EQ(i.elimination_period, 30);
    EXPECT_EQ(i.inflation, model::Inflation::compound_5);
    EXPECT_EQ(i.home_care, "50");
    EXPECT_TRUE(i.waiver_home_care_elim);
    EXPECT_FALSE(i.monthly_benefits);  // sent as "N" with a "Select" plan
    EXPECT_FALSE(i.spouse_plan);
    EXPECT_TRUE(i.couples_discount && i.couples_two_policies);
    EXPECT_EQ(i.multi_life_discount, 0);
  }
  EXPECT_EQ(own[0].primary_age, 55);
  EXPECT_TRUE(own[0].preferred_discount);
  EXPECT_EQ(own[1].primary_age, 57);
  EXPECT_FALSE(own[1].preferred_discount);

  // A Shared plan: one policy for both, never with the couples discount,
  // home care 100.
  const auto shared = policy_insureds(couple_case(), plan_named("Tamsin Select Shared"), design);
  ASSERT_EQ(shared.size(), 1u);
  EXPECT_TRUE(shared[0].spouse_plan);
  EXPECT_EQ(shared[0].spouse_age, 57);
  EXPECT_FALSE(shared[0].couples_discount || shared[0].couples_one_policy || shared[0].couples_two_policies);
  EXPECT_EQ(shared[0].home_care, "100");

  // The same plan without the partner on the case: the client alone, still
  // without the couples discount.
  PolicyCase alone = couple_case();
  alone.partner_counted = false;
  const auto single = policy_insureds(alone, plan_named("Tamsin Select Shared"), design);
  ASSERT_EQ(single.size(), 1u);
  EXPECT_FALSE(single[0].spouse_plan);
  EXPECT_FALSE(single[0].couples_discount);

  // A monthly plan: the copy sends no waiver or monthly benefits, so the
  // case's own stay; home care is fixed at 100.
  const auto monthly = policy_insureds(couple_case(), plan_named("Oriel Plus", 100), design);
  ASSERT_EQ(monthly.size(), 2u);
  EXPECT_TRUE(monthly[0].waiver_home_care_elim && monthly[0].monthly_benefits);
  EXPECT_FALSE(monthly[1].waiver_home_care_elim || monthly[1].monthly_benefits);
  EXPECT_EQ(monthly[1].home_care, "100");

  // The home-care waiver goes with the suggestion unless the inflation is 3%
  // compound or there is no home care: then the policy is priced without it.
  struct Waiver {
    std::int32_t home_care;
    std::int16_t inflation;
    bool included;
  };
  for (const Waiver w : {Waiver{50, 3, true}, Waiver{100, 1, true}, Waiver{0, 3, false}, Waiver{50, 4, false}}) {
    const auto i = policy_insureds(alone, plan_named("Tamsin Select", w.home_care, w.inflation), design);
    ASSERT_EQ(i.size(), 1u);
    EXPECT_EQ(i[0].waiver_home_care_elim, w.included) << w.home_care << "% " << w.inflation;
  }

  // An amount the policy field cannot hold prices nothing.
  SuggestedPlan huge = plan_named("Oriel Plus", 100);
  huge.benefit_amount = 40000;
  EXPECT_TRUE(policy_insureds(alone, huge, design).empty());
}

TEST(ChooseDesign, DearestStrictlyBelowTheTarget) {
  auto row = [](std::int16_t ep, std::int32_t bp, std::int32_t weight) {
    DesignRow r;
    r.ep = ep;
    r.bp = bp;
    r.weight = weight;
    return r;
  };
  const std::vector<DesignRow> rows = {
      row(30, 730, 32), row(90, 1095, 11), row(90, 730, 31), row(180, 1460, 25),  // no rate: never a "free" design
      row(30, 1095, 12),
  };
  const std::map<std::int32_t, double> by_weight = {{32, 100}, {11, 300}, {31, 250}, {12, 300}};
  const DesignPricer price = [&by_weight](const DesignRow& r) -> std::optional<double> {
    const auto it = by_weight.find(r.weight);
    if (it == by_weight.end()) return std::nullopt;
    return it->second;
  };
  struct Case {
    double target;
    std::optional<std::int32_t> weight;  // of the row chosen
    double premium;
  };
  const Case cases[] = {
      {300, 31, 250},          // 300 is not below 300: the dearer of the rest
      {300.01, 11, 300},       // two at 300: the lower weight
      {251, 31, 250},          // two designs under the target: the dearer
      {100, std::nullopt, 0},  // none below
      {100.01, 32, 100},
  };
  for (const auto& c : cases) {
    const auto chosen = choose_design(rows, price, c.target);
    ASSERT_EQ(chosen.has_value(), c.weight.has_value()) << c.target;
    if (!chosen) continue;
    EXPECT_EQ(chosen->row->weight, *c.weight) << c.target;
    EXPECT_DOUBLE_EQ(chosen->premium, c.premium) << c.target;
  }
}

std::vector<std::pair<std::string, std::string>> texts_of(const messages::UpdateList& updates) {
  std::vector<std::pair<std::string, std::string>> out;
  for (const auto& u : updates.items()) out.emplace_back(u.key, u.value.text());
  return out;
}

TEST(SuggestionFields, InTheHostsOrderAndFormats) {
  Suggestion s;
  s.plan_name = "Tamsin Select";
  s.benefit_amount = 1185;
  s.benefit_period_text = "1095 Days";
  s.elimination_period_text = "90 Days";
  s.inflation_code = 3;
  s.inflation_text = "5% Compound";
  s.home_care_text = "50%";
  s.home_care = 50;
  s.annual_premium = 3131.55;
  messages::UpdateList updates;
  fill_suggestion_fields(updates, s);
  const std::vector<std::pair<std::string, std::string>> want = {
      {"FCOL.LTCBenPlan", "Tamsin Select"},   {"FCOL.LTCBenMax", "$1,185"},
      {"FCOL.LTCBenMultiplier", "1095 Days"}, {"FCOL.LTCElimPeriod", "90 Days"},
      {"FCOL.InflationProt", "5% Compound"},  {"LTC.HHCPercent", "50%"},
      {"LTC.AnnualPremium", "$3,132"},        {"FCOL.LTCWaiverHC", "Yes"},
  };
  EXPECT_EQ(texts_of(updates), want);

  struct Waiver {
    std::int16_t inflation;
    std::int32_t home_care;
    std::string_view want;
  };
  for (const auto& w : {Waiver{4, 50, "No"}, Waiver{3, 0, "No"}, Waiver{1, 100, "Yes"}}) {
    messages::UpdateList u;
    s.inflation_code = w.inflation;
    s.home_care = w.home_care;
    fill_suggestion_fields(u, s);
    EXPECT_EQ(u.items().back().value.text(), w.want) << w.inflation << " " << w.home_care;
  }
}

TEST(SuggestionFields, BlankingLeavesThePlanName) {
  messages::UpdateList updates;
  blank_suggestion_fields(updates);
  const std::vector<std::pair<std::string, std::string>> want = {
      {"FCOL.LTCBenMax", ""}, {"FCOL.LTCBenMultiplier", ""}, {"FCOL.LTCElimPeriod", ""}, {"FCOL.InflationProt", ""},
      {"LTC.HHCPercent", ""}, {"LTC.AnnualPremium", ""},     {"FCOL.LTCWaiverHC", ""},
  };
  EXPECT_EQ(texts_of(updates), want);
}

TEST(PrivateLabels, TwoAgenciesGetNoTamsinPlans) {
  struct Case {
    std::string_view code;
    bool refused;
  };
  for (const auto& c :
       {Case{"PALME", true}, Case{"TRIGE", true}, Case{"LTC", false}, Case{"KC", false}, Case{"palme", false}}) {
    EXPECT_EQ(refuses_tamsin_plans(c.code), c.refused) << c.code;
  }
}

TEST(BenefitPeriods, DaysOrMonthsAndFlorida) {
  using V = std::vector<std::int32_t>;
  EXPECT_EQ(suggested_benefit_periods(true, "TX"), (V{730, 1095, 1460}));
  EXPECT_EQ(suggested_benefit_periods(false, "TX"), (V{24, 36, 48}));
  EXPECT_EQ(suggested_benefit_periods(true, "FL"), (V{1095, 1460}));
  EXPECT_EQ(suggested_benefit_periods(false, "FL"), (V{36, 48}));
}

// The shipped database and its plan tables, loaded as a request loads them.
struct ShippedPlans {
  testsupport::TestReporter t;
  plans::PlanState plan_state;
  model::PlanInfo plan_info;
  std::shared_ptr<plans::Database> db;

  bool open() {
    const std::string path = testsupport::shipped_database_path();
    if (path.empty()) return false;
    db = plans::SqliteDatabase::open_read_only(path);
    plan_state.tables.db = db;
    EXPECT_TRUE(plans::bfLoadPlanInfoTables(t.reporter, plan_state, 0));
    EXPECT_TRUE(plans::get_state_plans(t.reporter, plan_state, 0, true));
    return true;
  }

  // The search inputs of the answers, priced as the policy tab prices.
  SearchInputs inputs(const std::string& state, const PolicyCase& policy) {
    plans::SetStateFlags(plan_state, state);
    SearchInputs in;
    in.state = state;
    in.company_code = "LTC";
    in.client_age = policy.client_age;
    in.pricer_for = [this, &policy](const SuggestedPlan& plan) -> DesignPricer {
      auto pricer = std::make_shared<PolicyPricer>(t.reporter, plan_state, plan_info, policy, plan);
      return [pricer](const DesignRow& design) { return (*pricer)(design); };
    };
    return in;
  }
};

#define OPEN_SHIPPED_OR_SKIP(s) \
  if (!(s).open()) GTEST_SKIP() << "DB.sqlite not built"

// The shipped search tables with `changes` made, in memory.
std::unique_ptr<plans::Database> shipped_search_tables(std::string_view changes) {
  const std::string path = testsupport::shipped_database_path();
  std::string sql = "ATTACH DATABASE '" + path + "' AS shipped;";
  for (const char* table : {"product_selection", "state_plan", "plan_type", "Avg_Nursing_Home_Cost_DBA",
                            "bio_inflation_protection", "bio", "hhc_selection", "EP_BP_lookup", "ep", "bp"}) {
    sql += std::string("CREATE TABLE main.") + table + " AS SELECT * FROM shipped." + table + ";";
  }
  sql += "DETACH DATABASE shipped;";
  sql += changes;
  return plans::SqliteDatabase::in_memory(sql);
}

// The sample answers: Texas, Houston, single and working, average interest,
// 65,000, age 55.
SearchInputs sample_answers() {
  SearchInputs in;
  in.state = "TX";
  in.area = "Houston Area";
  in.company_code = "LTC";
  in.income = 65000;
  in.interest = HomeCareInterest::average;
  in.client_age = 55;
  return in;
}

TEST(PolicyPricer, SharedPlanWithoutTheCouplesDiscount) {
  ShippedPlans s;
  OPEN_SHIPPED_OR_SKIP(s);
  plans::SetStateFlags(s.plan_state, "ID");
  // Idaho (a state of the newer rate table), the client 55 without
  // preferred health, the couples discount of two policies asked for, the
  // partner not on the case; "Tamsin Select Shared" (plan factor 0.95) at
  // $175 a day, 1460 days, 30 days, 5% compound, NewRate SHR3:
  //   units 17.5; rate R(2, 222.399) = 222.40 x 0.95 x 1.00 = 211.28
  //   base R(2, 17.5 x 211.28) = 3697.40; home-care waiver R(2, 0.09 x 3697.40) = 332.77
  //   premium 4030.17, and no couples discount on the one Shared policy
  //   (the two-policy discount of 20% would have taken 739.48 + 66.55 off).
  PolicyCase idaho;
  idaho.common.state = "ID";
  idaho.client_age = 55;
  idaho.couples = {true, false, true};
  SuggestedPlan shared = plan_named("Tamsin Select Shared", 100);
  shared.plan_type = 2;
  shared.benefit_amount = 175;
  DesignRow design;
  design.ep = 30;
  design.bp = 1460;
  PolicyPricer price(s.t.reporter, s.plan_state, s.plan_info, idaho, shared);
  EXPECT_DOUBLE_EQ(price(design).value(), 4030.17);

  // The individual plan keeps the case's couples discount (20% for two
  // policies, nothing for one insured), NewRate LTC3:
  //   rate R(2, 247.111) = 247.11; base R(2, 17.5 x 247.11) = 4324.43; waiver 389.20
  //   couples R(2, 0.2 x 4324.43) + R(2, 0.2 x 389.20) = 864.89 + 77.84 = 942.73
  //   net 4713.63 - 942.73 = 3770.90
  SuggestedPlan individual = plan_named("Tamsin Select", 100);
  individual.plan_type = 1;
  individual.benefit_amount = 175;
  PolicyPricer own(s.t.reporter, s.plan_state, s.plan_info, idaho, individual);
  EXPECT_DOUBLE_EQ(own(design).value(), 3770.90);

  // A period the rate table lacks (the unlimited one is not in the work
  // table, and has no row at these keys) prices nothing.
  design.bp = 12345;
  EXPECT_FALSE(price(design).has_value());
  // A plan the state does not sell prices nothing.
  SuggestedPlan unsold = shared;
  unsold.plan_type = 12;
  PolicyPricer nowhere(s.t.reporter, s.plan_state, s.plan_info, idaho, unsold);
  design.bp = 1460;
  EXPECT_FALSE(nowhere(design).has_value());
}

TEST(ShippedDatabase, AreaMatchedTrimmedAndInAnyCase) {
  ShippedPlans s;
  OPEN_SHIPPED_OR_SKIP(s);
  PolicyCase single;
  single.common.state = "TX";
  single.client_age = 55;
  std::optional<double> houston;
  for (const char* area : {"Houston Area", "houston area", "HOUSTON AREA", "  Houston Area  ", "all areas"}) {
    SearchInputs in = s.inputs("TX", single);
    in.area = area;
    in.income = 65000;
    in.interest = HomeCareInterest::average;
    const auto found = search_design(*s.db, plans::company_profile(0, "TX"), in);
    ASSERT_TRUE(found.has_value()) << area;
    if (std::string_view(area) == "all areas") continue;
    EXPECT_EQ(shown_benefit_amount(found->suggestion.benefit_amount), 145) << area;
    if (!houston) houston = found->suggestion.annual_premium;
    EXPECT_EQ(found->suggestion.annual_premium, *houston) << area;
  }
}

TEST(ShippedDatabase, EqualPremiumsFollowTheWeightsThenThePeriods) {
  if (testsupport::shipped_database_path().empty()) GTEST_SKIP() << "DB.sqlite not built";
  SearchInputs in = sample_answers();
  in.pricer_for = [](const SuggestedPlan&) -> DesignPricer {
    return [](const DesignRow&) -> std::optional<double> { return 1000; };
  };
  // Every design at one price: the weights of EP_BP_lookup decide (90 days
  // weigh 1, 1095 days 10: the lightest pair).
  const auto weighted = search_design(*shipped_search_tables(""), plans::company_profile(0, "TX"), in);
  ASSERT_TRUE(weighted.has_value());
  EXPECT_EQ(weighted->elimination_period, 90);
  EXPECT_EQ(weighted->benefit_period, 1095);
  EXPECT_EQ(weighted->suggestion.elimination_period_text, "90 Days");
  // Equal weights too: the shorter elimination period, then the shorter
  // benefit period.
  const auto level =
      search_design(*shipped_search_tables("UPDATE EP_BP_lookup SET weight = 7;"), plans::company_profile(0, "TX"), in);
  ASSERT_TRUE(level.has_value());
  EXPECT_EQ(level->elimination_period, 30);
  EXPECT_EQ(level->benefit_period, 730);
}

TEST(ShippedDatabase, NoHomeCareWaiverWithoutHomeCare) {
  if (testsupport::shipped_database_path().empty()) GTEST_SKIP() << "DB.sqlite not built";
  // The search tables suggest no home care for the single clients of the
  // daily plans: the suggestion then says "No" to the waiver, and the design
  // is priced without it.
  SearchInputs in = sample_answers();
  std::optional<SuggestedPlan> priced;
  in.pricer_for = [&priced](const SuggestedPlan& plan) -> DesignPricer {
    priced = plan;
    return [](const DesignRow&) -> std::optional<double> { return 1000; };
  };
  const auto found = search_design(
      *shipped_search_tables("UPDATE hhc_selection SET home_care = 0, HHC = '0%' WHERE hc_tbl = 0 AND married_flag = 0;"),
      plans::company_profile(0, "TX"), in);
  ASSERT_TRUE(found.has_value());
  ASSERT_TRUE(priced.has_value());
  EXPECT_EQ(found->suggestion.home_care, 0);
  messages::UpdateList updates;
  fill_suggestion_fields(updates, found->suggestion);
  EXPECT_EQ(updates.items().back().key, "FCOL.LTCWaiverHC");
  EXPECT_EQ(updates.items().back().value.text(), "No");
  DesignRow design;
  design.ep = found->elimination_period;
  design.bp = found->benefit_period;
  PolicyCase single;
  single.common.state = "TX";
  single.client_age = 55;
  const auto policy = policy_insureds(single, *priced, design);
  ASSERT_EQ(policy.size(), 1u);
  EXPECT_FALSE(policy[0].waiver_home_care_elim);
}

TEST(ShippedDatabase, EveryStateAndAreaWithPlansGetsASuggestion) {
  ShippedPlans s;
  OPEN_SHIPPED_OR_SKIP(s);
  plans::Database* db = s.db.get();
  struct Answers {
    const char* label;
    double income;
    std::int16_t work, married;
    HomeCareInterest interest;
    std::int32_t client_age, partner_age;
    bool named_areas;  // also in the named areas, New York City the dearest
  };
  const Answers answers[] = {
      {"single, working, average interest, 60,000", 60000, 1, 0, HomeCareInterest::average, 55, 0, true},
      {"single, retired, high interest, 45,000", 45000, 0, 0, HomeCareInterest::high, 70, 0, false},
      {"married, working, average interest, 150,000", 150000, 1, 1, HomeCareInterest::average, 50, 48, true},
      {"married, retired, high interest, 99,000", 99000, 0, 1, HomeCareInterest::high, 66, 64, false},
  };
  // Every area of every available state with plans: "All Areas" for every
  // set of answers, the named areas for the working clients.
  const auto areas = db->query(
      "SELECT s.state_code, a.area FROM state s JOIN Avg_Nursing_Home_Cost_DBA a ON trim(a.statecode) = "
      "s.state_code WHERE s.available <> 0 AND EXISTS (SELECT 1 FROM state_plan p WHERE p.state_code = "
      "s.state_code) ORDER BY s.state_code, a.area");
  std::set<std::string> states;
  for (std::size_t i = 0; i < areas.size(); ++i) {
    const std::string state = plans::field_text(areas.at(i, 0));
    const std::string area = plans::field_text(areas.at(i, 1));
    states.insert(state);
    for (const auto& a : answers) {
      if (!a.named_areas && area != "All Areas") continue;
      PolicyCase policy;
      policy.common.state = state;
      policy.client_age = static_cast<std::int16_t>(a.client_age);
      policy.partner_age = static_cast<std::int16_t>(a.partner_age);
      policy.partner_counted = a.married == 1;
      SearchInputs in = s.inputs(state, policy);
      in.area = area;
      in.income = a.income;
      in.work_flag = a.work;
      in.married_flag = a.married;
      in.interest = a.interest;
      const auto found = search_design(*db, plans::company_profile(0, state), in);
      EXPECT_TRUE(found.has_value()) << state << ", " << area << ": " << a.label;
      if (!found) continue;
      EXPECT_LT(found->suggestion.annual_premium, found->target_premium) << state << ", " << area;
      EXPECT_GT(found->suggestion.annual_premium, 0) << state << ", " << area;
      EXPECT_TRUE(found->elimination_period == 30 || found->elimination_period == 90 ||
                  found->elimination_period == 180)
          << state << ", " << area << ": " << found->elimination_period;
    }
  }
  // 49 states and DC have plans (HI is unavailable, VT has none).
  EXPECT_EQ(states.size(), 49u);
}

}  // namespace
}  // namespace ltc::suggest
