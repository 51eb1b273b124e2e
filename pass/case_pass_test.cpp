// A calculation request in process on the shipped database: relay keys read,
// inputs validated, premiums calculated and saved by the case calculation,
// then the premium fields sent. Expected figures are those of
// the worksheets in calc/premium_worksheets.md (S1, S4, scenario B, and the
// partner below).
#include "pass/case_pass.h"

#include <gtest/gtest.h>

#include "hostmap/comparison_tabs.h"
#include "hostmap/fill_client.h"
#include "hostmap/premium_fields.h"
#include "ini/ini_store.h"
#include "plans/plan_options.h"
#include "plans/sqlite_database.h"
#include "testsupport/case_fixture.h"
#include "testsupport/plan_fixture.h"
#include "validation/validate_inputs.h"

namespace ltc::pass {

using hostmap::FillInPremiumFieldsFromCalc;
namespace {

using namespace std::chrono;
using Keys = testsupport::RelayKeys;
using Updates = std::vector<std::pair<std::string, std::string>>;

// The premium step writes its sections to both paths; S1 reads the same figures back from each.
constexpr std::string_view kRelayOut = "/case/relay.out";
constexpr std::string_view kLtcCfg = "/app/LTC_CFG.ini";

// Worksheet S1's case on the policy-options tab.
const Keys kS1 = {{"LTC.AgentCode", "LTC"},
                  {"LTC.ProductState", "TX"},
                  {"LTC.Product", "Oriel Plus"},
                  {"Insured.Name", "Jane Doe"},
                  {"Insured.DateOfBirth", "03/16/1965"},
                  {"Insured.Age", "60"},
                  {"LTC.PreHealthDiscount", "Y"},
                  {"LTC.BenefitMaxMonthly", "4500"},
                  {"LTC.BenefitMultiplier", "36 Months"},
                  {"LTC.ElimPeriod", "90 Days"},
                  {"LTC.InflationProtection", "5% Compound"},
                  {"LTC.HomeCare", "100%"},
                  {"Policy.PaymentMode", "M"},
                  {"LTC.PaymentOpt", "Pay Lifetime"},
                  {"FCOL.LTCRider.ROP", "None"},
                  {"LTC.RestBenefits", "Y"},
                  {"LTC.NonfortBenefit", "Y"}};

// One request on the case fixture: `set` loads relay keys, and the fixture's store, reporter,
// context and insureds are shared by every run of the same object.
struct Request : testsupport::CaseFixture {
  model::PlanInfo plan;
  plans::CaseContext plan_context{relay, 1, true, plans::ProductType::individual};

  // The comparison-tab readers must be installed before calculate_case's first pass reads the
  // insureds from a scenario's tab.
  explicit Request(const Keys& keys) {
    set(keys);
    hostmap::install_comparison_tab_readers(ctx);
  }
  // Returns false, leaving the database unset, when no shipped database is found; the tests then
  // skip.
  bool open() {
    const std::string path = testsupport::shipped_database_path();
    if (path.empty()) return false;
    plans.tables.db = plans::SqliteDatabase::open_read_only(path);
    return true;
  }
  // One illustration: both passes of `scenario`'s tab, then the premium
  // fields of `command` and `scenario`.
  Updates run(messages::Command command, messages::Scenario scenario) {
    // The command and scenario must be set on the reporter before the plan info and the
    // calculation read them.
    t.reporter.flags.command = command;
    t.reporter.flags.scenario = scenario;
    // The scenario's value is used as the tab number for both the joint plan info and
    // calculate_case.
    const auto tab = static_cast<std::int16_t>(scenario);
    // The pass count (1, or 2 with a partner to price) comes from the tab's joint plan info.
    const std::int16_t passes = plans::get_joint_plan_info(t.reporter, plans, plan_context, tab);
    // The recorder is left null, so no worksheet is recorded.
    CaseCalculation calculation{ctx,
                                plan_context,
                                {t.reporter, plans, plan, sys_days{2026y / March / 15}},
                                plan,
                                store,
                                std::string(kRelayOut),
                                std::string(kLtcCfg)};
    calculate_case(calculation, tab, passes);
    messages::UpdateList updates;
    // The fields are read from the store at kRelayOut, where the premium step just wrote them, so
    // both sides must name the same path.
    FillInPremiumFieldsFromCalc(
        updates, {store, kRelayOut, client, partner, plans.selection.shared_plan, plans.selection.partner_coverage},
        command, scenario);
    Updates out;
    // Order is kept, and the expected lists below are compared in that order.
    for (const auto& u : updates.items()) out.emplace_back(u.key, u.value.text());
    return out;
  }
};

#define OPEN_OR_SKIP(r) \
  if (!(r).open()) GTEST_SKIP() << "DB.sqlite not built"

TEST(CaseCalculation, CalcLtcS1) {
  Request r(kS1);
  OPEN_OR_SKIP(r);
  // The discount is 10% of the monthly premium: 389.67 × 0.10 = 38.967, shown as 38.97, and 389.67
  // − 38.97 = 350.70. The partner fields are empty because only one pass runs.
  const Updates want = {{"FCOL.LTCPolicy.Premium", "$389.67"},
                        {"LTC.Discount", "$38.97"},
                        {"LTC.Subtotal", "$350.70"},
                        {"LTC.TotalPremium", "$350.70"},
                        {"FCOL.LTCPremium2", ""},
                        {"FCOL.LTCDiscount2", ""},
                        {"FCOL.LTCSubtotal2", ""}};
  EXPECT_EQ(r.run(messages::Command::calc_ltc, messages::Scenario::policy), want);
  // The streamed message is only built when the check fails, so the index is never taken on an
  // empty list.
  EXPECT_TRUE(r.t.messages().empty()) << r.t.messages()[0];
  for (const std::string_view path : {kRelayOut, kLtcCfg}) {
    EXPECT_EQ(r.store.read(path, "Client Gross Premiums", "Annual Premium", "?"), "4329.66");
    // The stored figure has no trailing zero (350.7) while the sent field shows $350.70.
    EXPECT_EQ(r.store.read(path, "Client Net Premiums", "Net Monthly Premium", "?"), "350.7");
    EXPECT_EQ(r.store.read(path, "Client Discounts", "Quarterly Discount", "?"), "112.57");
  }
}

TEST(CaseCalculation, PartnerCoveredWithItsOwnMode) {
  // Partner: Oriel Plus 3000 / 24 months / 30 days / no inflation, age 62,
  // Annual. `rate` PLTC1 62/24/30/100 = 38.228 -> 38.23 x 30 units =
  // 1146.90; no discount. Total R(2, 350.70) + R(2, 1146.90) = 1497.60.
  Request r(kS1);
  OPEN_OR_SKIP(r);
  // These keys are added on top of S1, so the client's figures stay the same and a second pass
  // prices the partner.
  r.set({{"LTC.PartnerCoverage", "Y"},
         {"Insured2.Name", "John Doe"},
         {"Insured2.DateOfBirth", "03/16/1963"},
         {"Insured2.Age", "62"},
         {"FCOL.LTCBenMax2Monthly", "3000"},
         {"FCOL.LTCBenMultiplier2", "24 Months"},
         {"FCOL.LTCElimPeriod2", "30 Days"},
         {"FCOL.InflationProt2", "None"},
         {"FCOL.HomeCare2", "100%"},
         {"Policy.PaymentMode2", "A"},
         {"FCOL.PaymentOption2", "Pay Lifetime"},
         {"FCOL.LTCRider.ROP2", "None"}});
  // Each insured keeps its own payment mode: the client's monthly 350.70 plus the partner's annual
  // 1146.90 gives the total of 1497.60, and the partner's discount is $0.00 rather than empty.
  const Updates want = {{"FCOL.LTCPolicy.Premium", "$389.67"}, {"LTC.Discount", "$38.97"},
                        {"LTC.Subtotal", "$350.70"},           {"FCOL.LTCPremium2", "$1,146.90"},
                        {"FCOL.LTCDiscount2", "$0.00"},        {"FCOL.LTCSubtotal2", "$1,146.90"},
                        {"LTC.TotalPremium", "$1,497.60"}};
  EXPECT_EQ(r.run(messages::Command::calc_ltc, messages::Scenario::policy), want);
  EXPECT_TRUE(r.t.messages().empty()) << r.t.messages()[0];
}

TEST(CaseCalculation, SharedPlanS4) {
  Request r(kS1);
  OPEN_OR_SKIP(r);
  // A shared product with a partner, paid quarterly and without the two extra benefits.
  r.set({{"LTC.Product", "Oriel Plus Shared"},
         {"LTC.PartnerCoverage", "Y"},
         {"Insured2.Name", "John Doe"},
         {"Insured2.DateOfBirth", "03/16/1967"},
         {"Insured2.Age", "58"},
         {"LTC.PreHealthDiscount2", "Y"},
         {"Policy.PaymentMode", "Q"},
         {"LTC.RestBenefits", "N"},
         {"LTC.NonfortBenefit", "N"}});
  // Both insureds get 10% off: 736.63 − 73.66 = 662.97 and 668.07 − 66.81 = 601.26, whose sum
  // 1264.23 is the total.
  const Updates want = {{"LTC.TotalPremium", "$1,264.23"}, {"FCOL.LTCPremium2", "$668.07"},
                        {"FCOL.LTCSubtotal2", "$601.26"},  {"FCOL.LTCPolicy.Premium", "$736.63"},
                        {"LTC.Subtotal", "$662.97"},       {"LTC.Discount", "$73.66"},
                        {"FCOL.LTCDiscount2", "$66.81"}};
  EXPECT_EQ(r.run(messages::Command::calc_ltc, messages::Scenario::policy), want);
  EXPECT_TRUE(r.t.messages().empty()) << r.t.messages()[0];
}

TEST(CaseCalculation, CalcScenarioAThenB) {
  Request r(kS1);
  OPEN_OR_SKIP(r);
  // Scenarios A and B share the benefits; B pays annually and does not set the two extra-benefit
  // keys.
  r.set({{"LTC.ProductComparisonA", "Oriel Plus"},
         {"FCOL.LTCBenMaxAMonthly", "4500"},
         {"FCOL.LTCBenMultiplierA", "36 Months"},
         {"FCOL.LTCElimPeriodA", "90 Days"},
         {"FCOL.InflationProtA", "5% Compound"},
         {"FCOL.HomeCareA", "100%"},
         {"FCOL.LTCPaymentModeA", "M"},
         {"FCOL.PaymentOptionA", "Pay Lifetime"},
         {"FCOL.LTCRider.ROP.OptionA", "None"},
         {"FCOL.RestBenefitsA", "Y"},
         {"FCOL.LTCNonfortBenefitA", "Y"},
         {"LTC.ProductComparisonB", "Oriel Plus"},
         {"FCOL.LTCBenMaxBMonthly", "4500"},
         {"FCOL.LTCBenMultiplierB", "36 Months"},
         {"FCOL.LTCElimPeriodB", "90 Days"},
         {"FCOL.InflationProtB", "5% Compound"},
         {"FCOL.HomeCareB", "100%"},
         {"FCOL.LTCPaymentModeB", "A"},
         {"FCOL.PaymentOptionB", "Pay Lifetime"},
         {"FCOL.LTCRider.ROP.OptionB", "None"}});
  const Updates want_a = {{"FCOL.LTCPremiumA", "$389.67"},  {"FCOL.LTCDiscountA", "$38.97"},
                          {"FCOL.LTCSubtotalA", "$350.70"}, {"FCOL.LTCTotalPremiumA", "$350.70"},
                          {"FCOL.LTCPremium2A", ""},        {"FCOL.LTCDiscount2A", ""},
                          {"FCOL.LTCSubtotal2A", ""}};
  // 10% of 3280.05 is 328.005, sent as 328.01, and 3280.05 − 328.01 = 2952.04.
  const Updates want_b = {{"FCOL.LTCPremiumB", "$3,280.05"},  {"FCOL.LTCDiscountB", "$328.01"},
                          {"FCOL.LTCSubtotalB", "$2,952.04"}, {"FCOL.LTCTotalPremiumB", "$2,952.04"},
                          {"FCOL.LTCPremium2B", ""},          {"FCOL.LTCDiscount2B", ""},
                          {"FCOL.LTCSubtotal2B", ""}};
  EXPECT_EQ(r.run(messages::Command::calc_scenario, messages::Scenario::a), want_a);
  // The second run reuses the fixture that scenario A used, so it also checks that B's fields come
  // out of its own tab.
  EXPECT_EQ(r.run(messages::Command::calc_scenario, messages::Scenario::b), want_b);
  EXPECT_TRUE(r.t.messages().empty()) << r.t.messages()[0];
}

}  // namespace
}  // namespace ltc::pass
