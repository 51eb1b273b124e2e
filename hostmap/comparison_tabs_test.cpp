// The comparison-tab readers: their keys and where they differ from the
// policy-options tab.
#include "hostmap/comparison_tabs.h"

#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "ini/ini_file.h"
#include "testsupport/messages_fixture.h"

namespace ltc::hostmap {
namespace {

using Keys = std::vector<std::pair<std::string, std::string>>;

// Harness for one comparison tab. The keys go into the Identifiers section of an in-memory
// case/relay.ini, and ctx is wired to the reporter, relay, plans, flags and both insured records.
// Members are built in declaration order, so store exists before relay is made from it, and ctx
// comes last, after everything it refers to.
struct Tab {
  explicit Tab(const Keys& keys) : relay(ini::make_ini(store, "case", "relay.ini")) {
    // Tests also write to the store after construction, and the readers see those later values, as
    // the benefit-maximum and NJ tests show.
    for (const auto& [k, v] : keys) store.write("case/relay.ini", "Identifiers", k, v);
    // Puts both readers into ctx so the tests can call them as ctx.comparison_tab_a and
    // ctx.comparison_tab_b.
    install_comparison_tab_readers(ctx);
  }
  std::vector<std::string> messages() const { return t.messages(); }

  ini::MemoryIniStore store;
  ini::IniFile relay;
  testsupport::TestReporter t;
  plans::PlanState plans;
  CaseFlags flags;
  model::Insured client, partner;
  CaseContext ctx{t.reporter, relay, plans, flags, client, partner, false, {}, {}, {}, {}, 0};
};

// A complete scenario tab: `s` is the letter, `p` the partner's "2".
Keys scenario(const std::string& s, const std::string& product) {
  // Sets both the policy tab's LTC.Product and the scenario's own product key, so the tests can
  // tell which one a reader takes; the monthly maximum 4500 is a multiple of 100 and draws no
  // message.
  return {{"LTC.ProductState", "TX"},
          {"LTC.Product", "Policy Tab Plan"},
          {"LTC.ProductComparison" + s, product},
          {"Insured.Name", "Ann Example"},
          {"Insured.Age", "60"},
          {"FCOL.LTCBenMax" + s + "Monthly", "4500"},
          {"FCOL.LTCBenMultiplier" + s, "3 Years"},
          {"FCOL.LTCElimPeriod" + s, "90 Days"},
          {"FCOL.InflationProt" + s, "5% Compound"},
          {"FCOL.HomeCare" + s, "100%"},
          {"FCOL.LTCPaymentMode" + s, "M"},
          {"FCOL.PaymentOption" + s, "Pay Lifetime"},
          {"FCOL.LTCSurvOption" + s, "None"},
          {"FCOL.LTCRider.ROP.Option" + s, "None"},
          {"FCOL.RestBenefits" + s, "Y"}};
}

TEST(ComparisonTabs, ScenarioBReadsItsOwnKeys) {
  Keys keys = scenario("B", "Varden II");
  // Tab A's product is present too, so only reading ProductComparisonB yields Varden II.
  keys.emplace_back("LTC.ProductComparisonA", "Other Plan");
  Tab tab(keys);
  tab.ctx.comparison_tab_b(1, tab.client);
  EXPECT_EQ(tab.client.product, "Varden II");
  EXPECT_EQ(tab.client.benefit_max, 4500);
  EXPECT_EQ(tab.client.benefit_period, 3);
  EXPECT_EQ(tab.client.elimination_period, 90);
  EXPECT_EQ(tab.client.inflation, model::Inflation::compound_5);
  EXPECT_EQ(tab.client.payment_mode, "Monthly");
  EXPECT_TRUE(tab.client.restoration_benefit);
  // gtest evaluates the streamed text only when the check fails, so messages()[0] is read only
  // when the list is not empty.
  EXPECT_TRUE(tab.messages().empty()) << tab.messages()[0];
}

// Each message holds a number, the scenario key and the text; the period texts do not name the
// insured because period_texts_name_insured is false on the scenario tables.
TEST(ComparisonTabs, EmptyPlanAndPeriodsUseTheScenarioTexts) {
  Keys keys = scenario("A", "");
  keys.emplace_back("FCOL.LTCBenMultiplierA", "");
  keys.emplace_back("FCOL.LTCElimPeriodA", "Please select");
  Tab tab(keys);  // a repeated key replaces the complete tab's value
  tab.ctx.comparison_tab_a(1, tab.client);
  const std::vector<std::string> want = {"4|LTC.ProductComparisonA|Please select a plan to illustrate.",
                                         "4|FCOL.LTCBenMultiplierA|Please select a valid benefit period (multiplier).",
                                         "4|FCOL.LTCElimPeriodA|Please select a valid elimination period."};
  EXPECT_EQ(tab.messages(), want);
}

// An empty maximum gets the text without the increment rule, while 4550, which is 50 over a
// multiple of 100, gets the text with it.
TEST(ComparisonTabs, EmptyBenefitMaximumGetsTheShortText) {
  Tab tab(scenario("A", "Varden II"));
  tab.store.write("case/relay.ini", "Identifiers", "FCOL.LTCBenMaxAMonthly", "");
  tab.ctx.comparison_tab_a(1, tab.client);
  const std::vector<std::string> want = {
      "4|FCOL.LTCBenMaxAMonthly|Please enter a valid monthly benefit maximum amount for the "
      "Primary Client."};
  EXPECT_EQ(tab.messages(), want);

  Tab step(scenario("A", "Varden II"));
  step.store.write("case/relay.ini", "Identifiers", "FCOL.LTCBenMaxAMonthly", "4550");
  step.ctx.comparison_tab_a(1, step.client);
  const std::vector<std::string> want_step = {
      "4|FCOL.LTCBenMaxAMonthly|Please enter a valid monthly benefit maximum amount for the "
      "Primary Client. Valid amounts are in increments of $100."};
  EXPECT_EQ(step.messages(), want_step);
}

// With nj_nonforfeiture_rule false on the scenario tables, NJ with 10-Pay leaves the nonforfeiture
// choice N as read.
TEST(ComparisonTabs, NewJerseyLimitedPayKeepsTheNonforfeitureChoice) {
  Tab tab(scenario("A", "Varden II"));
  tab.store.write("case/relay.ini", "Identifiers", "LTC.ProductState", "NJ");
  tab.store.write("case/relay.ini", "Identifiers", "FCOL.PaymentOptionA", "10-Pay");
  tab.store.write("case/relay.ini", "Identifiers", "FCOL.LTCNonfortBenefitA", "N");
  tab.ctx.comparison_tab_a(1, tab.client);
  EXPECT_EQ(tab.client.payment_option, model::PaymentOption::ten_pay);
  EXPECT_FALSE(tab.client.nonforfeiture);
}

TEST(ComparisonTabs, PartnerReadsTheTwoKeysAndTheClientsPlan) {
  Keys keys = scenario("A", "Varden II");
  keys.insert(keys.end(), {{"Insured2.Name", "Bob Example"},
                           {"Insured2.Age", "62"},
                           {"FCOL.LTCBenMax2AMonthly", "3000"},
                           {"FCOL.LTCBenMultiplier2A", "5 Years"},
                           {"FCOL.LTCElimPeriod2A", "30 Days"},
                           {"FCOL.InflationProt2A", "None"},
                           {"FCOL.HomeCare2A", "100%"},
                           {"FCOL.LTCPaymentMode2A", "A"},
                           {"FCOL.PaymentOption2A", "Pay Lifetime"},
                           {"FCOL.LTCRider.ROP.Option2A", "None"}});
  Tab tab(keys);
  // The client is read first, so the partner, whose table has no product key, can show the
  // client's plan.
  tab.ctx.comparison_tab_a(1, tab.client);
  tab.ctx.comparison_tab_a(2, tab.partner);
  EXPECT_EQ(tab.partner.product, "Varden II");
  EXPECT_EQ(tab.partner.primary_name, "Bob Example");
  EXPECT_EQ(tab.partner.benefit_max, 3000);
  EXPECT_EQ(tab.partner.benefit_period, 5);
  EXPECT_EQ(tab.partner.elimination_period, 30);
  EXPECT_EQ(tab.partner.inflation, model::Inflation::none);
  EXPECT_EQ(tab.partner.payment_mode, "Annual");
  EXPECT_TRUE(tab.messages().empty()) << tab.messages()[0];
}

}  // namespace
}  // namespace ltc::hostmap
