#include <gtest/gtest.h>

#include <cstdlib>
#include <set>
#include <string>
#include <vector>

#include "calc/premium.h"
#include "plans/plan_tables.h"
#include "plans/sqlite_database.h"
#include "suggest/design_pricing.h"
#include "suggest/design_search.h"
#include "suggest/suggest_product.h"
#include "testsupport/messages_fixture.h"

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

// Daily benefit $150 priced in tens: 15 units, plan factor 1.00, rider 5%.
DesignTerms daily_terms() {
  DesignTerms t;
  t.benefit_amount = 150;
  t.units_divisor = 10;
  t.plan_factor = 1.00;
  t.rider_percentage = 0.05;
  t.discounts.client_pref_health = 0.10f;
  t.discounts.spouse_pref_health = 0.10f;
  t.discounts.couples_two_policies = 0.20f;
  return t;
}

TEST(DesignPremium, HandWorkedRows) {
  DesignRow row;
  row.client_base_rate = 220.886;
  row.partner_base_rate = 180.5;

  // Client alone with preferred health:
  //   gross 15 x 220.886 x 1.00 x 1.05 = 3478.9545 -> 3478.95
  //   preferred 0.10 x 3478.95 = 347.895 -> 347.90; net 3131.05
  DesignTerms single = daily_terms();
  single.discount_case.preferred_discount = true;
  EXPECT_DOUBLE_EQ(design_premium(row, single).value(), 3131.05);

  // A couple on two policies, only the client preferred:
  //   client: couples 0.20 x 3478.95 = 695.79; net 3478.95 - (347.90 + 695.79) = 2435.26
  //   partner: gross 15 x 180.5 x 1.05 = 2842.875 -> 2842.88; couples 568.576 -> 568.58; net 2274.30
  //   together 4709.56
  DesignTerms couple = daily_terms();
  couple.partner_priced = true;
  couple.discount_case.preferred_discount = true;
  couple.discount_case.couples_discount = true;
  couple.discount_case.couples_two_policies = true;
  EXPECT_DOUBLE_EQ(design_premium(row, couple).value(), 4709.56);

  // One shared policy takes no couples discount: 3478.95 + 2842.88 = 6321.83.
  DesignTerms shared = couple;
  shared.discount_case.preferred_discount = false;
  shared.discount_case.spouse_plan = true;
  EXPECT_DOUBLE_EQ(design_premium(row, shared).value(), 6321.83);

  // A rate the table lacks prices nothing, never a zero premium.
  DesignRow no_partner_rate = row;
  no_partner_rate.partner_base_rate.reset();
  EXPECT_FALSE(design_premium(no_partner_rate, couple).has_value());
  EXPECT_TRUE(design_premium(no_partner_rate, single).has_value());
}

TEST(ChooseDesign, DearestStrictlyBelowTheTarget) {
  // One unit, no factors: the premium is the rate.
  DesignTerms terms;
  terms.benefit_amount = 10;
  terms.units_divisor = 10;
  terms.plan_factor = 1;
  auto row = [](std::int16_t ep, std::int32_t bp, std::int32_t weight, std::optional<double> rate) {
    DesignRow r;
    r.ep = ep;
    r.bp = bp;
    r.weight = weight;
    r.client_base_rate = rate;
    return r;
  };
  const std::vector<DesignRow> rows = {
      row(30, 730, 32, 100),  row(90, 1095, 11, 300),
      row(90, 730, 31, 250),  row(180, 1460, 25, std::nullopt),  // no rate: never a "free" design
      row(30, 1095, 12, 300),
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
    const auto chosen = choose_design(rows, terms, c.target);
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

// The shipped database, read-only.
std::unique_ptr<plans::Database> shipped_database() {
  const char* dir = std::getenv("OSTREL_APP_DIR");
  return plans::SqliteDatabase::open_read_only(std::string(dir == nullptr ? "." : dir) + "/DB.sqlite");
}

std::vector<calc::DiscountPercents> shipped_discounts(plans::Database& db) {
  std::vector<calc::DiscountPercents> rows;
  const auto rs = db.query("SELECT preferred, couples, couples1, couples2 FROM discount ORDER BY id");
  for (std::size_t i = 0; i < rs.size(); ++i) {
    auto pct = [&](std::size_t c) { return static_cast<std::uint8_t>(plans::field_number(rs.at(i, c))); };
    rows.push_back({pct(0), pct(1), pct(2), pct(3)});
  }
  return rows;
}

TEST(ShippedDatabase, EveryStateAndAreaWithPlansGetsASuggestion) {
  const auto db = shipped_database();
  const auto discounts = shipped_discounts(*db);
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
      {"single, retired, high interest, 35,000", 35000, 0, 0, HomeCareInterest::high, 70, 0, false},
      {"married, working, average interest, 150,000", 150000, 1, 1, HomeCareInterest::average, 50, 48, true},
      {"married, retired, high interest, 80,000", 80000, 0, 1, HomeCareInterest::high, 66, 64, false},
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
      SearchInputs in;
      in.state = state;
      in.area = area;
      in.company_code = "LTC";
      in.income = a.income;
      in.work_flag = a.work;
      in.married_flag = a.married;
      in.interest = a.interest;
      in.client_age = a.client_age;
      in.partner_age = a.partner_age;
      in.partner_priced = a.married == 1;
      in.discount_case.state = state;
      in.discount_case.spouse_plan = in.partner_priced;
      in.discount_table = discounts;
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
