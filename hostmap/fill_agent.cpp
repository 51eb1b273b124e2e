/*
 * Fills the agent record, the print selection and the group record from keys of the relay ini.
 * FillAgentFromVantor and FillAgent read the agent fields and then call read_page_selection, which
 * layers the page flags: the older key family first, then either the print-all defaults or the
 * newer keys, then group and design keys for multi-client cases. set_if_present changes a flag
 * only when its key is present, so each later layer overrides only the flags it finds.
 * FillGroupInfo fills the group and returns its tax bracket in GroupGlobals. Each entry point runs
 * its body under a ContextGuard and guarded with its own routine name.
 */
#include "hostmap/fill_agent.h"

#include <array>
#include <optional>

#include "base/text.h"
#include "base/vb_format.h"
#include "base/vb_runtime.h"
#include "hostmap/reading_messages.h"

namespace ltc::hostmap {
namespace {

using std::string_view;

constexpr string_view kPhoneMask = "(###) ###-####";

// A missing key gives no value, and the flag then keeps whatever an earlier read or default set.
void set_if_present(const ini::IniFile& relay, string_view key, bool& flag) {
  if (const auto value = relay.read_flag(key)) flag = *value;
}

// One page with its keys; `page` points at a bool member of model::PageSelection, so the same
// entry sets that page on either the client's or the partner's selection.
struct PageKeys {
  string_view older;  // client key of the older family, empty when none
  string_view older_partner;
  string_view newer;  // client key; the partner's adds "2"
  bool model::PageSelection::*page;
};

// The cost-of-waiting and break-even entries have no older keys; only their newer keys or
// print-all set them.
constexpr std::array<PageKeys, 8> kInsuredPageKeys = {{
    {"LTC.print_cover", "LTC.print_cover_spouse", "FCOL.LTCPrintIndSummary", &model::PageSelection::individual_summary},
    {"LTC.print_benopts", "LTC.print_benopts_spouse", "FCOL.LTCPrintBenOptComp",
     &model::PageSelection::benefit_options},
    {"LTC.print_BIO", "LTC.print_BIO_spouse", "FCOL.LTCPrintInfProtComp", &model::PageSelection::inflation_protection},
    {"LTC.print_planopts", "LTC.print_planopts_spouse", "FCOL.LTCPrintPlanOptComp",
     &model::PageSelection::plan_options},
    {"LTC.print_COW", "LTC.print_COW_spouse", "FCOL.LTCPrintReasons", &model::PageSelection::reasons_to_buy},
    {"", "", "FCOL.LTCPrintCOfW", &model::PageSelection::cost_of_waiting},
    {"LTC.print_breakeven", "LTC.print_breakeven_spouse", "FCOL.LTCPrintPaymentOptions",
     &model::PageSelection::payment_options},
    {"", "", "FCOL.LTCPrintBreakEven", &model::PageSelection::break_even},
}};

// Everything, the New York basic coverage page included: it has no key of
// its own and prints on "print all" alone.
void select_all(model::PageSelection& pages) {
  for (const auto& k : kInsuredPageKeys) pages.*k.page = true;
  pages.ny_basic_policy = true;
}

void read_design_keys(const ini::IniFile& relay, PrintSelection& pages) {
  set_if_present(relay, "FCOL.LTCPrintAll.Plans", pages.all_plans);
  set_if_present(relay, "LTC.AllAgesQuote", pages.all_ages_quote);
  set_if_present(relay, "FCOL.LTCPrintDesignB", pages.design_b);
  set_if_present(relay, "FCOL.LTCPrintDesignC", pages.design_c);
  set_if_present(relay, "LTC.DesignPlan.YN.2M", pages.design_plan_2m);
  set_if_present(relay, "LTC.DesignPlan.YN.3M", pages.design_plan_3m);
}

void read_older_family(const ini::IniFile& relay, PrintSelection& pages) {
  for (const auto& k : kInsuredPageKeys) {
    // Older partner keys set the partner's pages whether or not partner coverage is selected.
    if (k.older.empty()) continue;
    set_if_present(relay, k.older, pages.client.*k.page);
    set_if_present(relay, k.older_partner, pages.partner.*k.page);
  }
  set_if_present(relay, "LTC.print_combined", pages.combined_summary);
  set_if_present(relay, "LTC.print_group_summary", pages.group_summary);
  set_if_present(relay, "LTC.print_group_individual", pages.group_plan_design);
}

// The host carries its logging switches in the agent's second address line.
bool is_logging_switch(string_view text) {
  const std::string u = base::upper(text);
  return u == "MAKE_LOG" || u == "LOGTRACE" || u == "CSV OUT";
}

}  // namespace

void read_page_selection(CaseContext& ctx, PrintSelection& pages) {
  const ini::IniFile& relay = ctx.relay;
  const bool partner = ctx.plans.selection.partner_coverage;
  // The older family is read first so that the newer keys read below override it.
  read_older_family(relay, pages);

  set_if_present(relay, "FCOL.LTCPrintCoverSP", pages.cover_page);
  set_if_present(relay, "FCOL.LTCPrintAll", pages.print_all);
  // Print-all selects every client page, the partner's pages when there is partner coverage or a
  // shared plan, the combined summary and the cover; the cover is set after FCOL.LTCPrintCoverSP
  // was read, so print-all wins over a cover key of false.
  if (pages.print_all) {
    select_all(pages.client);
    if (partner || ctx.plans.selection.shared_plan) select_all(pages.partner);
    pages.combined_summary = true;
    pages.cover_page = true;
    if (ctx.multi_client) read_design_keys(relay, pages);
  } else {
    set_if_present(relay, "FCOL.LTCPrintCombo", pages.combined_summary);
    for (const auto& k : kInsuredPageKeys) set_if_present(relay, k.newer, pages.client.*k.page);
    if (partner) {
      // Partner keys are the client keys with "2" appended, e.g. FCOL.LTCPrintIndSummary2; unlike
      // print-all, a shared plan alone does not read them.
      for (const auto& k : kInsuredPageKeys) set_if_present(relay, std::string(k.newer) + "2", pages.partner.*k.page);
    }
  }
  // Read last, so in multi-client cases these group keys override the older family's group flags.
  if (ctx.multi_client) {
    set_if_present(relay, "FCOL.LTCPrintGroupSummary", pages.group_summary);
    set_if_present(relay, "FCOL.LTCPrintGroupPlanDesign", pages.group_plan_design);
    set_if_present(relay, "FCOL.LTCPrint.RptsIndiv", pages.individual_reports);
    read_design_keys(relay, pages);
  }
}

// The agent id is set to 0 rather than read, and a logging switch in the second address line is
// cleared from the address.
void FillAgentFromVantor(CaseContext& ctx, model::Agent& agent, PrintSelection& pages) {
  constexpr string_view kRoutine = "Sub FillAgentFromVantor";
  messages::ContextGuard context(ctx.reporter, kVantorModule, kRoutine);
  guarded(ctx.reporter, kVantorModule, kRoutine, [&] {
    const ini::IniFile& relay = ctx.relay;
    agent.id = 0;
    agent.name = relay.read_text("Agent.Name");
    agent.organization = relay.read_text("Agent.Company");
    agent.address = relay.read_text("Agent.Addr1");
    agent.address2 = relay.read_text("Agent.Addr2");
    if (is_logging_switch(agent.address2)) agent.address2.clear();
    agent.city = relay.read_text("Agent.City");
    agent.state = relay.read_text("Agent.State");
    agent.zip = relay.read_text("Agent.Zip");
    agent.phone = base::FormatText(relay.read_text("Agent.Phone"), kPhoneMask);
    agent.fax = base::FormatText(relay.read_text("Agent.Fax"), kPhoneMask);
    agent.license_number = relay.read_text("Agent.Lic");
    read_page_selection(ctx, pages);
  });
}

// Unlike FillAgentFromVantor, this reads the agent id and the default age, amount, state and
// display mode, and keeps the second address line as read.
void FillAgent(CaseContext& ctx, model::Agent& agent, PrintSelection& pages) {
  constexpr string_view kModule = "mMain";
  constexpr string_view kRoutine = "Sub FillAgent";
  messages::ContextGuard context(ctx.reporter, kModule, kRoutine);
  guarded(
      ctx.reporter, kModule, kRoutine,
      [&] {
        const ini::IniFile& relay = ctx.relay;
        agent.name = relay.read_text("Agent.Name");
        agent.license_number = relay.read_text("Agent.Lic");
        agent.id = base::CLng(relay.read_number("Agent.ID"));
        agent.organization = relay.read_text("Agent.company");
        agent.address = relay.read_text("Agent.Addr1");
        agent.address2 = relay.read_text("Agent.Addr2");
        agent.city = relay.read_text("Agent.City");
        agent.state = relay.read_text("Agent.State");
        agent.zip = relay.read_text("Agent.Zip");
        agent.phone = base::FormatText(relay.read_text("Agent.Phone"), kPhoneMask);
        agent.fax = base::FormatText(relay.read_text("Agent.Fax"), kPhoneMask);
        pages.default_age = base::CInt(relay.read_number("Agent.DefaultAge"));
        pages.default_amount = base::CInt(relay.read_number("Agent.DefaultAmt"));
        pages.default_state = relay.read_text("Agent.DefaultState");
        pages.display_mode = base::CInt(relay.read_number("LTC.displaymode"));
        read_page_selection(ctx, pages);
      },
      "Error filling agent record: ");
}

GroupGlobals FillGroupInfo(messages::Reporter& reporter, const ini::IniFile& relay, model::Group& group) {
  constexpr string_view kRoutine = "Sub FillGroupInfo";
  messages::ContextGuard context(reporter, kVantorModule, kRoutine);
  GroupGlobals globals;
  guarded(reporter, kVantorModule, kRoutine, [&] {
    group.name = relay.read_text("Group.Name");
    group.company = relay.read_text("Group.Company");
    group.contact = relay.read_text("Group.Contact");
    group.address_line1 = relay.read_text("Group.Addr1");
    group.address_line2 = relay.read_text("Group.Addr2");
    group.city = relay.read_text("Group.City");
    group.state = relay.read_text("Group.State");
    group.zip = relay.read_text("Group.Zip");
    globals.corp_tax_bracket_type = relay.read_bool("Group.TaxBracket");
    group.corp_tax_bracket_type = globals.corp_tax_bracket_type ? "True" : "False";
    // When the bracket type is false, neither the group's bracket text nor the globals' bracket
    // number is set here.
    if (globals.corp_tax_bracket_type) {
      const std::string bracket = relay.read_text("Group.TaxBracketCCorp");
      // Keeps the text before the first '%', so "34%" gives "34" and Val turns it into 34; without
      // a '%', find returns npos and the whole text is kept.
      group.corp_tax_bracket = bracket.substr(0, bracket.find('%'));
      globals.corp_tax_bracket = static_cast<float>(base::Val(group.corp_tax_bracket));
    }
    // The company is copied into the returned globals as well as the group.
    globals.group_company = group.company;
  });
  return globals;
}

}  // namespace ltc::hostmap
