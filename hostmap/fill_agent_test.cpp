/*
 * Tests for the agent, page-selection and group readers. Each test loads relay keys into a fresh
 * fixture, calls one fill routine and then checks the filled record, the page flags or the message
 * that was shown. The host tests call FillAgentFromVantor. The stand-alone tests first clear the
 * reporter's under_host flag and call FillAgent. The group test calls FillGroupInfo directly with
 * the fixture's reporter and relay.
 */
#include "hostmap/fill_agent.h"

#include <gtest/gtest.h>

#include "ini/ini_store.h"
#include "testsupport/case_fixture.h"

namespace ltc::hostmap {
namespace {

using Keys = testsupport::RelayKeys;

// Pairs the fixture with the agent record and page selection that the fill routines write. Both
// start default-constructed, so any flag a test never selects reads false.
struct Env : testsupport::CaseFixture {
  model::Agent agent;
  PrintSelection pages;
};

TEST(Agent, FromTheHost) {
  Env e;
  // The expected values show the cleaning applied to agent text. Double quotes become single
  // quotes, a semicolon becomes a comma and a pipe becomes a blank, so "Ann \"Bee\" Smith;Jr"
  // reads back as "Ann 'Bee' Smith,Jr".
  e.set({{"Agent.Name", "Ann \"Bee\" Smith;Jr"},
         {"Agent.Company", "Smith|Co"},
         {"Agent.Addr1", "5 Elm St"},
         {"Agent.Addr2", "Suite 4"},
         {"Agent.City", "Akron"},
         {"Agent.State", "OH"},
         {"Agent.Zip", "44301"},
         {"Agent.Phone", "3305550123"},
         {"Agent.Fax", "5550124"},
         {"Agent.Lic", "L-77"},
         {"Agent.ID", "12"}});
  FillAgentFromVantor(e.ctx, e.agent, e.pages);
  EXPECT_EQ(e.agent.id, 0);  // the host sends no agent number
  EXPECT_EQ(e.agent.name, "Ann 'Bee' Smith,Jr");
  EXPECT_EQ(e.agent.organization, "Smith Co");
  EXPECT_EQ(e.agent.address, "5 Elm St");
  EXPECT_EQ(e.agent.address2, "Suite 4");
  EXPECT_EQ(e.agent.city, "Akron");
  EXPECT_EQ(e.agent.state, "OH");
  EXPECT_EQ(e.agent.zip, "44301");
  // Ten digits "3305550123" are split as area code, exchange and line. Seven digits "5550124" keep
  // empty parentheses, giving "() 555-0124".
  EXPECT_EQ(e.agent.phone, "(330) 555-0123");
  EXPECT_EQ(e.agent.fax, "() 555-0124");
  EXPECT_EQ(e.agent.license_number, "L-77");
  // A clean host case shows no message at all.
  EXPECT_TRUE(e.t.messages().empty());
}

TEST(Agent, LoggingSwitchesAreNotAnAddress) {
  // These spellings differ in case from the switches the header lists, so the match ignores case.
  for (const char* value : {"make_log", "LOGTRACE", "Csv Out"}) {
    Env e;
    e.set({{"Agent.Addr2", value}});
    FillAgentFromVantor(e.ctx, e.agent, e.pages);
    EXPECT_EQ(e.agent.address2, "") << value;
  }
}

TEST(Pages, PrintAllSelectsTheInsuredPagesCoverAndCombinedSummary) {
  Env e;
  // Partner coverage is switched on so that "print all" reaches the partner's pages as well.
  e.plans.selection.partner_coverage = true;
  // "1" counts as a true flag, just as "Y" does in the next test.
  e.set({{"FCOL.LTCPrintAll", "1"}, {"FCOL.LTCPrintIndSummary", "N"}});
  FillAgentFromVantor(e.ctx, e.agent, e.pages);
  for (const model::PageSelection* p : {&e.pages.client, &e.pages.partner}) {
    EXPECT_TRUE(p->individual_summary);  // the single keys are not read under "print all"
    EXPECT_TRUE(p->benefit_options);
    EXPECT_TRUE(p->inflation_protection);
    EXPECT_TRUE(p->plan_options);
    EXPECT_TRUE(p->reasons_to_buy);
    EXPECT_TRUE(p->cost_of_waiting);
    EXPECT_TRUE(p->payment_options);
    EXPECT_TRUE(p->break_even);
    EXPECT_TRUE(p->ny_basic_policy);
  }
  EXPECT_TRUE(e.pages.combined_summary);
  EXPECT_TRUE(e.pages.cover_page);
  EXPECT_TRUE(e.pages.print_all);
  // "Print all" does not select the group summary page.
  EXPECT_FALSE(e.pages.group_summary);
}

TEST(Pages, PrintAllLeavesAnUncoveredPartnerOut) {
  Env e;
  e.set({{"FCOL.LTCPrintAll", "Y"}});
  FillAgentFromVantor(e.ctx, e.agent, e.pages);
  EXPECT_TRUE(e.pages.client.break_even);
  EXPECT_FALSE(e.pages.partner.break_even);
}

TEST(Pages, SingleKeysPerInsured) {
  Env e;
  // Client page keys carry no suffix and partner keys end in "2". "SP" selects the cover page and
  // "Combo" the combined summary.
  e.set({{"FCOL.LTCPrintCoverSP", "Y"},
         {"FCOL.LTCPrintCombo", "Y"},
         {"FCOL.LTCPrintBenOptComp", "Y"},
         {"FCOL.LTCPrintCOfW", "Y"},
         {"FCOL.LTCPrintBreakEven2", "Y"}});
  FillAgentFromVantor(e.ctx, e.agent, e.pages);
  EXPECT_TRUE(e.pages.cover_page);
  EXPECT_TRUE(e.pages.combined_summary);
  EXPECT_TRUE(e.pages.client.benefit_options);
  EXPECT_TRUE(e.pages.client.cost_of_waiting);
  EXPECT_FALSE(e.pages.client.individual_summary);
  EXPECT_FALSE(e.pages.partner.break_even);  // partner keys only with partner coverage

  // A second case with partner coverage, where the partner's "2" keys take effect. "TRUE" is read
  // as true too.
  Env covered;
  covered.plans.selection.partner_coverage = true;
  covered.set({{"FCOL.LTCPrintBreakEven2", "Y"}, {"FCOL.LTCPrintInfProtComp2", "TRUE"}});
  FillAgentFromVantor(covered.ctx, covered.agent, covered.pages);
  EXPECT_TRUE(covered.pages.partner.break_even);
  EXPECT_TRUE(covered.pages.partner.inflation_protection);
  // A partner key sets only the partner's flag; the client's flag stays off.
  EXPECT_FALSE(covered.pages.client.break_even);
}

TEST(Pages, NewerKeysWinOverTheOlderFamily) {
  Env e;
  e.plans.selection.partner_coverage = true;
  // The older keys: "_spouse" marks the partner, and "LTC.print_BIO" sets the client's
  // inflation-protection page.
  e.set({{"LTC.print_cover", "Y"},
         {"LTC.print_BIO", "Y"},
         {"LTC.print_COW_spouse", "Y"},
         {"LTC.print_combined", "1"},
         {"FCOL.LTCPrintIndSummary", "N"},  // present: wins
         {"FCOL.LTCPrintReasons2", "Y"}});
  FillAgentFromVantor(e.ctx, e.agent, e.pages);
  EXPECT_FALSE(e.pages.client.individual_summary);
  EXPECT_TRUE(e.pages.client.inflation_protection);  // no newer key: the older one stands
  EXPECT_TRUE(e.pages.partner.reasons_to_buy);
  EXPECT_TRUE(e.pages.combined_summary);
}

TEST(Pages, MultiClientKeys) {
  Env e;
  // The group and plan-design keys below are tested with the multi-client flag on.
  e.ctx.multi_client = true;
  e.set({{"FCOL.LTCPrintGroupSummary", "Y"},
         {"FCOL.LTCPrint.RptsIndiv", "Y"},
         {"FCOL.LTCPrintAll.Plans", "Y"},
         {"LTC.DesignPlan.YN.3M", "Y"}});
  FillAgentFromVantor(e.ctx, e.agent, e.pages);
  EXPECT_TRUE(e.pages.group_summary);
  EXPECT_FALSE(e.pages.group_plan_design);
  EXPECT_TRUE(e.pages.individual_reports);
  EXPECT_TRUE(e.pages.all_plans);
  EXPECT_TRUE(e.pages.design_plan_3m);
  // "LTC.DesignPlan.YN.3M" sets only its own design page; design_b stays off.
  EXPECT_FALSE(e.pages.design_b);
}

TEST(Agent, StandAlone) {
  Env e;
  // Stand-alone reading takes the older keys, including the lower-case "Agent.company". It also
  // fills the default age, amount and state, the display mode, and the page flags from the
  // "LTC.print_" keys. "LTC.print_group_individual" sets group_plan_design.
  e.t.reporter.flags.under_host = false;
  e.set({{"Agent.Name", "Ann"},
         {"Agent.Lic", "L-1"},
         {"Agent.ID", "42"},
         {"Agent.company", "Agency"},
         {"Agent.Addr2", "LOGTRACE"},  // kept stand-alone
         {"Agent.Phone", "3305550123"},
         {"Agent.DefaultAge", "55"},
         {"Agent.DefaultAmt", "150"},
         {"Agent.DefaultState", "OH"},
         {"LTC.displaymode", "5"},
         {"LTC.print_planopts", "Y"},
         {"LTC.print_breakeven_spouse", "Y"},
         {"LTC.print_group_individual", "Y"}});
  FillAgent(e.ctx, e.agent, e.pages);
  EXPECT_EQ(e.agent.name, "Ann");
  EXPECT_EQ(e.agent.license_number, "L-1");
  EXPECT_EQ(e.agent.id, 42);
  EXPECT_EQ(e.agent.organization, "Agency");
  EXPECT_EQ(e.agent.address2, "LOGTRACE");
  EXPECT_EQ(e.agent.phone, "(330) 555-0123");
  EXPECT_EQ(e.pages.default_age, 55);
  EXPECT_EQ(e.pages.default_amount, 150);
  EXPECT_EQ(e.pages.default_state, "OH");
  EXPECT_EQ(e.pages.display_mode, 5);
  EXPECT_TRUE(e.pages.client.plan_options);
  EXPECT_TRUE(e.pages.partner.payment_options);
  EXPECT_TRUE(e.pages.group_plan_design);
}

TEST(Agent, StandAloneFailure) {
  Env e;
  e.t.reporter.flags.under_host = false;
  // 70000 fails to convert, with the description "Overflow". The message is shown exactly once and
  // FillAgent then throws RunAborted. The text names the error, the description, the module and
  // routine as its location, and the support line, separated by CR LF pairs.
  e.set({{"Agent.DefaultAge", "70000"}});
  EXPECT_THROW(FillAgent(e.ctx, e.agent, e.pages), messages::RunAborted);
  ASSERT_EQ(e.t.sink.shown.size(), 1u);
  EXPECT_EQ(e.t.sink.shown[0].text,
            "Error 6: \r\n\r\nError filling agent record: Overflow\r\n\r\nLocation: Module mMain Sub FillAgent.\r\n\r\n"
            "Please give this message to technical support help.");
}

TEST(Group, FillGroupInfo) {
  Env e;
  model::Group group;
  // "Y" marks a C corporation, so the bracket text "35% bracket" is read up to the "%". The record
  // keeps "35" as text and the globals hold 35.0f. The record stores the type as "True" or
  // "False", and the company's semicolon becomes a comma in both places.
  e.set({{"Group.Name", "Acme Plan"},
         {"Group.Company", "Acme; Inc"},
         {"Group.Contact", "Pat"},
         {"Group.Addr1", "9 Mill Rd"},
         {"Group.Addr2", "Floor 2"},
         {"Group.City", "Toledo"},
         {"Group.State", "OH"},
         {"Group.Zip", "43604"},
         {"Group.TaxBracket", "Y"},
         {"Group.TaxBracketCCorp", "35% bracket"}});
  const GroupGlobals g = FillGroupInfo(e.t.reporter, e.relay, group);
  EXPECT_EQ(group.name, "Acme Plan");
  EXPECT_EQ(group.company, "Acme, Inc");
  EXPECT_EQ(group.contact, "Pat");
  EXPECT_EQ(group.address_line1, "9 Mill Rd");
  EXPECT_EQ(group.address_line2, "Floor 2");
  EXPECT_EQ(group.city, "Toledo");
  EXPECT_EQ(group.state, "OH");
  EXPECT_EQ(group.zip, "43604");
  EXPECT_EQ(group.corp_tax_bracket_type, "True");
  EXPECT_EQ(group.corp_tax_bracket, "35");
  EXPECT_TRUE(g.corp_tax_bracket_type);
  EXPECT_EQ(g.corp_tax_bracket, 35.0f);
  EXPECT_EQ(g.group_company, "Acme, Inc");

  model::Group other;
  // With "N" the case is not a C corporation, so the bracket key is skipped and the global bracket
  // stays 0.
  e.set({{"Group.TaxBracket", "N"}});
  const GroupGlobals none = FillGroupInfo(e.t.reporter, e.relay, other);
  EXPECT_EQ(other.corp_tax_bracket_type, "False");
  EXPECT_EQ(other.corp_tax_bracket, "");  // not read for other companies
  EXPECT_FALSE(none.corp_tax_bracket_type);
  EXPECT_EQ(none.corp_tax_bracket, 0.0f);
}

}  // namespace
}  // namespace ltc::hostmap
