// Premium fields for the host, from premium sections written as the
// calculation writes them. Figures of the shared-plan cases are those of
// worksheet W7 (calc/premium_worksheets.md), Quarterly: joint gross 67.60,
// discount 9.80, net 57.80; second insured gross 28.60, discount 4.15, net
// 24.45.
#include "hostmap/premium_fields.h"

#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "base/vb_runtime.h"

namespace ltc::hostmap {
namespace {

using Updates = std::vector<std::pair<std::string, std::string>>;

// All writes and reads in these tests go through this one path, so the sections a test writes are
// the ones the code under test reads back as relay.out.
constexpr std::string_view kOut = "case/relay.out";

// Writes one insured's three figures in one payment mode. For prefix "Client " and mode
// "Quarterly" the keys are "Quarterly Premium" in section "Client Gross Premiums", "Quarterly
// Discount" in "Client Discounts" and "Net Quarterly Premium" in "Client Net Premiums".
void put(ini::IniStore& store, const std::string& prefix, const std::string& mode, double gross, double discount,
         double net) {
  store.write(kOut, prefix + "Gross Premiums", mode + " Premium", base::CStr(gross));
  store.write(kOut, prefix + "Discounts", mode + " Discount", base::CStr(discount));
  store.write(kOut, prefix + "Net Premiums", "Net " + mode + " Premium", base::CStr(net));
}

// Flattens the update list to key and text pairs in list order, so EXPECT_EQ checks the order of
// the updates as well as their values.
Updates updates_of(const messages::UpdateList& u) {
  Updates out;
  for (const auto& item : u.items()) out.emplace_back(item.key, item.value.text());
  return out;
}

// `pref` and `spouse_pref` become the client's preferred_discount and spouse_preferred_discount;
// `want` lists the updates in the order they must be sent.
struct SharedCase {
  const char* name;
  bool pref, spouse_pref;
  Updates want;
};

TEST(PremiumFields, FourSharedPlanCases) {
  // Worked from W7 for "both preferred": policy premium 67.60 - 28.60 = 39.00, subtotal 57.80 -
  // 24.45 = 33.35 and discount 9.80 - 4.15 = 5.65. With one side preferred, the whole 9.80
  // discount goes to that side: 33.35 + 9.80 = 43.15 for the client, 24.45 + 9.80 = 34.25 for the
  // spouse. A zero discount is expected as "0.00", without the dollar sign.
  const SharedCase cases[] = {
      {"both preferred",
       true,
       true,
       {{"LTC.TotalPremium", "$57.80"},
        {"FCOL.LTCPremium2", "$28.60"},
        {"FCOL.LTCSubtotal2", "$24.45"},
        {"FCOL.LTCPolicy.Premium", "$39.00"},
        {"LTC.Subtotal", "$33.35"},
        {"LTC.Discount", "$5.65"},
        {"FCOL.LTCDiscount2", "$4.15"}}},
      {"client preferred only",
       true,
       false,
       {{"LTC.TotalPremium", "$57.80"},
        {"LTC.Discount", "$9.80"},
        {"FCOL.LTCDiscount2", "0.00"},
        {"FCOL.LTCSubtotal2", "$24.45"},
        {"FCOL.LTCPremium2", "$24.45"},
        {"LTC.Subtotal", "$33.35"},
        {"FCOL.LTCPolicy.Premium", "$43.15"}}},
      {"spouse preferred only",
       false,
       true,
       {{"LTC.TotalPremium", "$57.80"},
        {"LTC.Discount", "0.00"},
        {"FCOL.LTCDiscount2", "$9.80"},
        {"FCOL.LTCSubtotal2", "$24.45"},
        {"FCOL.LTCPremium2", "$34.25"},
        {"LTC.Subtotal", "$33.35"},
        {"FCOL.LTCPolicy.Premium", "$33.35"}}},
      {"neither",
       false,
       false,
       {{"LTC.TotalPremium", "$57.80"},
        {"LTC.Discount", "0.00"},
        {"FCOL.LTCDiscount2", "0.00"},
        {"FCOL.LTCSubtotal2", "$24.45"},
        {"FCOL.LTCPremium2", "$24.45"},
        {"LTC.Subtotal", "$33.35"},
        {"FCOL.LTCPolicy.Premium", "$33.35"}}},
  };
  // Each case gets a fresh store, so no section written for an earlier case can leak into a later
  // one.
  for (const auto& c : cases) {
    ini::MemoryIniStore store;
    put(store, "Client ", "Quarterly", 67.60, 9.80, 57.80);
    put(store, "Spouse ", "Quarterly", 28.60, 4.15, 24.45);
    model::Insured client;
    client.payment_mode = "Quarterly";
    client.preferred_discount = c.pref;
    client.spouse_preferred_discount = c.spouse_pref;
    model::Insured partner;
    partner.payment_mode = "Annual";  // shared plans read every section in the client's mode
    messages::UpdateList u;
    // A shared plan without partner coverage, on the policy tab of a CALCLTC command.
    FillInPremiumFieldsFromCalc(u, {store, kOut, client, partner, true, false}, messages::Command::calc_ltc,
                                messages::Scenario::policy);
    EXPECT_EQ(updates_of(u), c.want) << c.name;
  }
}

// The same split as W7 at larger amounts, with the client passed as both insureds: 1404.70 -
// 668.07 = 736.63, 1264.23 - 601.26 = 662.97 and 140.47 - 66.81 = 73.66. The totals also show the
// thousands separator.
TEST(PremiumFields, S4SharedPlanFromTheShippedDatabase) {
  // Sections of worksheet S4 (calc/premium_worksheets.md), Quarterly.
  ini::MemoryIniStore store;
  put(store, "Client ", "Quarterly", 1404.70, 140.47, 1264.23);
  put(store, "Spouse ", "Quarterly", 668.07, 66.81, 601.26);
  model::Insured client;
  client.payment_mode = "Quarterly";
  client.preferred_discount = true;
  client.spouse_preferred_discount = true;
  messages::UpdateList u;
  FillInPremiumFieldsFromCalc(u, {store, kOut, client, client, true, false}, messages::Command::calc_ltc,
                              messages::Scenario::policy);
  const Updates want = {{"LTC.TotalPremium", "$1,264.23"}, {"FCOL.LTCPremium2", "$668.07"},
                        {"FCOL.LTCSubtotal2", "$601.26"},  {"FCOL.LTCPolicy.Premium", "$736.63"},
                        {"LTC.Subtotal", "$662.97"},       {"LTC.Discount", "$73.66"},
                        {"FCOL.LTCDiscount2", "$66.81"}};
  EXPECT_EQ(updates_of(u), want);
}

// With no second insured, the three second-insured fields are still sent, as empty text. A zero
// discount shows as "$0.00" here, unlike the shared-plan cases.
TEST(PremiumFields, SingleInsuredAnnual) {
  ini::MemoryIniStore store;
  put(store, "Client ", "Annual", 1234.56, 0, 1234.56);
  model::Insured client;
  client.payment_mode = "Annual";
  messages::UpdateList u;
  FillInPremiumFieldsFromCalc(u, {store, kOut, client, client, false, false}, messages::Command::calc_ltc,
                              messages::Scenario::policy);
  const Updates want = {{"FCOL.LTCPolicy.Premium", "$1,234.56"},
                        {"LTC.Discount", "$0.00"},
                        {"LTC.Subtotal", "$1,234.56"},
                        {"LTC.TotalPremium", "$1,234.56"},
                        {"FCOL.LTCPremium2", ""},
                        {"FCOL.LTCDiscount2", ""},
                        {"FCOL.LTCSubtotal2", ""}};
  EXPECT_EQ(updates_of(u), want);
}

// The subtotal and the total show the net, not the gross it differs from.
TEST(PremiumFields, SingleInsuredWithDiscount) {
  ini::MemoryIniStore store;
  // 523.58 - 52.37 = 471.21. The subtotal and the total expect 471.21, not 523.58.
  put(store, "Client ", "Annual", 523.58, 52.37, 471.21);
  model::Insured client;
  client.payment_mode = "Annual";
  messages::UpdateList u;
  FillInPremiumFieldsFromCalc(u, {store, kOut, client, client, false, false}, messages::Command::calc_ltc,
                              messages::Scenario::policy);
  const Updates want = {{"FCOL.LTCPolicy.Premium", "$523.58"},
                        {"LTC.Discount", "$52.37"},
                        {"LTC.Subtotal", "$471.21"},
                        {"LTC.TotalPremium", "$471.21"},
                        {"FCOL.LTCPremium2", ""},
                        {"FCOL.LTCDiscount2", ""},
                        {"FCOL.LTCSubtotal2", ""}};
  EXPECT_EQ(updates_of(u), want);
}

TEST(PremiumFields, PartnerCoveredWithItsOwnMode) {
  ini::MemoryIniStore store;
  // The Annual client row and the Monthly spouse row are written so that reading either insured in
  // the other's mode would change the expected figures.
  put(store, "Client ", "Monthly", 47.12, 4.71, 42.41);  // W2
  put(store, "Client ", "Annual", 523.58, 52.37, 471.21);
  put(store, "Spouse ", "Annual", 623.70, 0, 623.70);  // W4 as the partner
  put(store, "Spouse ", "Monthly", 56.13, 0, 56.13);
  model::Insured client;
  client.payment_mode = "Monthly";
  model::Insured partner;
  partner.payment_mode = "Annual";
  messages::UpdateList u;
  FillInPremiumFieldsFromCalc(u, {store, kOut, client, partner, false, true}, messages::Command::calc_ltc,
                              messages::Scenario::policy);
  // The total adds the two nets although their modes differ: 42.41 + 623.70.
  const Updates want = {{"FCOL.LTCPolicy.Premium", "$47.12"}, {"LTC.Discount", "$4.71"},
                        {"LTC.Subtotal", "$42.41"},           {"FCOL.LTCPremium2", "$623.70"},
                        {"FCOL.LTCDiscount2", "$0.00"},       {"FCOL.LTCSubtotal2", "$623.70"},
                        {"LTC.TotalPremium", "$666.11"}};
  EXPECT_EQ(updates_of(u), want);
}

// Both letters read the same store. The total goes under FCOL.LTCTotalPremium plus the letter, not
// under LTC.TotalPremium.
TEST(PremiumFields, ScenarioKeysCarryTheLetter) {
  ini::MemoryIniStore store;
  put(store, "Client ", "Semi-Annual", 107.10, 37.48, 69.62);  // W6
  model::Insured client;
  client.payment_mode = "Semi-Annual";
  for (const auto scenario : {messages::Scenario::a, messages::Scenario::b}) {
    messages::UpdateList u;
    FillInPremiumFieldsFromCalc(u, {store, kOut, client, client, false, false}, messages::Command::calc_scenario,
                                scenario);
    const std::string s(messages::scenario_letter(scenario));
    const std::string& letter = s;
    const Updates want = {{"FCOL.LTCPremium" + s, "$107.10"}, {"FCOL.LTCDiscount" + s, "$37.48"},
                          {"FCOL.LTCSubtotal" + s, "$69.62"}, {"FCOL.LTCTotalPremium" + s, "$69.62"},
                          {"FCOL.LTCPremium2" + s, ""},       {"FCOL.LTCDiscount2" + s, ""},
                          {"FCOL.LTCSubtotal2" + s, ""}};
    EXPECT_EQ(updates_of(u), want) << letter;
  }
}

// The store is empty here. Suggest-product stands for a command outside the three, and for it the
// list must stay empty.
TEST(PremiumFields, KeySetByCommand) {
  ini::MemoryIniStore store;
  model::Insured client;
  client.payment_mode = "Annual";
  using messages::Command;
  struct Case {
    Command command;
    const char* first_key;
  };
  const Case cases[] = {{Command::calc_ltc, "FCOL.LTCPolicy.Premium"},
                        {Command::transfer_to_esub, "FCOL.LTCPolicy.Premium"},
                        {Command::illustration, "FCOL.LTCPolicy.Premium"},
                        {Command::suggest_product, nullptr}};
  for (const auto& c : cases) {
    messages::UpdateList u;
    FillInPremiumFieldsFromCalc(u, {store, kOut, client, client, false, false}, c.command, messages::Scenario::policy);
    if (c.first_key == nullptr) {
      EXPECT_EQ(u.Count(), 0u) << messages::command_name(c.command);
    } else {
      ASSERT_GT(u.Count(), 0u) << messages::command_name(c.command);
      // Item(1) is checked against the key that the single-insured tests expect first.
      EXPECT_EQ(u.Item(1).key, c.first_key) << messages::command_name(c.command);
      // A missing section reads as 0.
      EXPECT_EQ(u.Item(1).value.text(), "$0.00") << messages::command_name(c.command);
    }
  }
}

// "12345.6" comes back as "$12,345.60". Without a corporate tax bracket, LTC.SubtotalMC is still
// sent, as empty text, rather than left out.
TEST(PremiumFields, GroupTotals) {
  ini::MemoryIniStore store;
  store.write(kOut, "Totals For Group", "Total Premium", "12345.6");
  store.write(kOut, "Totals For Group", "Total After Tax Cost", "8641.92");
  messages::UpdateList with_tax;
  FillInPremiumFieldsFromGroupCalc(with_tax, store, kOut, true);
  EXPECT_EQ(updates_of(with_tax), (Updates{{"Policy.PremiumLTC", "$12,345.60"}, {"LTC.SubtotalMC", "$8,641.92"}}));
  messages::UpdateList without;
  FillInPremiumFieldsFromGroupCalc(without, store, kOut, false);
  EXPECT_EQ(updates_of(without), (Updates{{"Policy.PremiumLTC", "$12,345.60"}, {"LTC.SubtotalMC", ""}}));
}

}  // namespace
}  // namespace ltc::hostmap
