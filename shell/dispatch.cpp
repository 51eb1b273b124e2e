/*
 * Runs the handler for the run's command once start-up is done. A fixed table pairs each command
 * with a function, and `dispatch` runs the first entry that matches. Before it reads the table,
 * `dispatch` checks for a group product whose state has `new_multi_client_state` set. For such a
 * case only illustration and calc_ltc do anything, and the two representative documents still go
 * through the table. Most handlers either set `run.display_mode` and start an illustration, or
 * check the joint-plan selection and call a hostmap transfer. The transfer handlers end with
 * `LogUpdatesToRelayUpd`.
 */
#include "shell/dispatch.h"

#include <array>
#include <string>
#include <string_view>

#include "hostmap/client_import.h"
#include "hostmap/transfers.h"
#include "messages/ini_report.h"
#include "plans/case_context.h"
#include "plans/plan_options.h"
#include "plans/plan_tables.h"
#include "plans/state_rules.h"
#include "report/representative_documents.h"
#include "shell/host_folders.h"
#include "shell/illustration.h"
#include "shell/run_end.h"
#include "suggest/suggest_product.h"

namespace ltc::shell {
namespace {

using messages::Command;
using messages::Scenario;

constexpr std::string_view kModule = "Main";
constexpr std::string_view kRoutine = "Sub Main";

// Reports with severity `kFatal` under "Main" and "Sub Main". `field` names the relay key the
// message is about and stays empty when there is none.
void fatal(Run& run, std::string_view text, std::string_view field = {}) {
  run.reporter.report(kModule, kRoutine, text, messages::kFatal, field);
}

// The joint-plan rule for the tab a transfer reads.
void joint_plan_info(Run& run, Scenario tab) {
  // The transfer handlers read `run.plan_state.selection` right after this call. The tab goes in
  // as the scenario's underlying value cast to `int16_t`.
  const plans::CaseContext ctx{*run.relay, run.display_mode, run.host(), run.product_type};
  plans::get_joint_plan_info(run.reporter, run.plan_state, ctx, static_cast<std::int16_t>(tab));
}

void start_illustration(Run& run, bool eapp_transfer) {
  // The client count is `run.group_count`, the omit matrix is the relay's text `FCOL.WSOmit`, and
  // the scenario is always the policy tab.
  StartIllustration(run, run.group_count, run.relay->read_text("FCOL.WSOmit"), Scenario::policy, eapp_transfer);
}

void illustration(Run& run) {
  // Under the host, mode 0 asks for the proposal, because `SetUpDisplay` prints one for modes -3
  // to 0. Outside the host, the mode start-up chose is kept.
  if (run.host()) run.display_mode = 0;
  start_illustration(run, false);
}

// The two representative documents print no case: one document for the
// agent, its pages counted like a proposal's.
void representative_document(Run& run) {
  run.page_count = 0;
  const std::uint8_t company_code = plans::company_code_of_case(*run.relay, run.host());
  report::ReportContext rc(run.client, run.partner, run.plan_info, run.agent, run.reporter, run.platform.sink,
                           run.store());
  rc.display_mode = run.display_mode;
  rc.under_host = run.host();
  rc.relay_path = run.relay_path;
  rc.app_path = run.app_path;
  rc.print_device = run.print_device;
  rc.today = run.platform.today;
  rc.plan_state = &run.plan_state;
  report::RepresentativeRequest request;
  // `product_features` picks its own document. The only other command routed here is
  // `average_cost_of_care`, which gets the cost-of-care document.
  request.document = run.command() == Command::product_features ? report::RepresentativeDocument::product_features
                                                                : report::RepresentativeDocument::average_cost_of_care;
  request.company_code = company_code;
  request.company_name = plans::company_profile(company_code, run.state_code).company_name;
  request.db = run.plan_state.tables.db.get();
  report::PrintRepresentativeDocument(rc, request);
  run.page_count = rc.page_count;
  // The old page-count file is removed before `WriteINI` writes `Number_of_pages` under "Page
  // Count", so the file carries only this run's count.
  KillFile(run, run.page_count_path);
  run.reporter.trace("Before call to WriteINI");
  messages::WriteINI(run.reporter, run.store(), "Page Count", "Number_of_pages", std::to_string(run.page_count),
                     run.page_count_path);
}

void calc_ltc(Run& run) {
  // Mode 1 matches none of `SetUpDisplay`'s cases and lies outside -3 to 0. The passes therefore
  // price the case and print nothing.
  if (run.host()) run.display_mode = 1;
  start_illustration(run, false);
}

// Both comparison tabs, one after the other; the scenario stays on B
// afterwards, as the ending steps expect.
void calc_scenario(Run& run) {
  // Set to 1 whether or not the host is running, so neither tab prints pages.
  run.display_mode = 1;
  for (const Scenario scenario : {Scenario::a, Scenario::b}) {
    run.flags().scenario = scenario;
    RunIllustration(run, scenario, 0);
    // Each tab's premium fields are filled right after its own calculation, with that tab as the
    // scenario. A's fields are therefore already among the updates when B runs.
    FillInPremiumFieldsFromCalc(run, Command::calc_scenario, scenario);
  }
  LogUpdatesToRelayUpd(run);
}

// Where the accepted client file lies on this machine.
std::string accepted_client_file(const Run& run) {
  const auto& settings = run.platform.settings;
  // With no configured file, the path is "pellow.dat" in the common files folder, with a slash
  // added when needed. For example, "/opt/common" gives "/opt/common/pellow.dat". An empty folder
  // leaves the bare name. A name starting with '/' is used as it is, and any other name is joined
  // to `app_path`.
  if (settings.client_file.empty()) {
    std::string folder = settings.common_files_dir;
    if (!folder.empty() && folder.back() != '/') folder += '/';
    return folder + "pellow.dat";
  }
  if (settings.client_file.front() == '/') return settings.client_file;
  return run.app_path + settings.client_file;
}

// Only the importing agencies may import.
void client_import(Run& run) {
  // An exact, case-sensitive comparison against the two agency codes.
  if (run.company_code != "KORA" && run.company_code != "KORAM") {
    fatal(run, "This agency cannot import client information files.", "LTC.AgentCode");
  }
  hostmap::ClientImport import{run.reporter, run.plan_state.tables.db.get(), accepted_client_file(run),
                               run.platform.today};
  hostmap::import_client_file(import);
  LogUpdatesToRelayUpd(run);
}

void transfer_to_esub(Run& run) {
  if (!run.host()) return;
  // Outside the host nothing happens. Calc Only gives mode 1, which prices the quote without
  // pages. Every other option gives mode 0, the proposal.
  run.display_mode = run.display_option == DisplayOption::calc_only ? 1 : 0;
  start_illustration(run, true);
}

void transfer_inputs_to_partner(Run& run) {
  const Command command = run.command();
  // transfer_to_partner reads the policy tab, and the two scenario transfers read their own tab.
  // That same tab goes to both the joint-plan check and the transfer.
  const Scenario tab = command == Command::transfer_scenario_a   ? Scenario::a
                       : command == Command::transfer_scenario_b ? Scenario::b
                                                                 : Scenario::policy;
  joint_plan_info(run, tab);
  if (!run.plan_state.selection.partner_coverage) {
    fatal(run,
          "Transfer Client Inputs to Partner Error: This functionality is only available for Joint "
          "Individual Plans.");
  }
  hostmap::transfer_inputs_to_partner(run.reporter, *run.relay, tab);
  LogUpdatesToRelayUpd(run);
}

void transfer_address(Run& run) {
  joint_plan_info(run, Scenario::policy);
  // Either kind of two-person plan passes this check, shared or joint individual.
  if (!run.plan_state.selection.partner_coverage && !run.plan_state.selection.shared_plan) {
    fatal(run,
          "Transfer Client Address to Partner Error: This functionality is only available for Shared or "
          "Joint Individual Plans.");
  }
  hostmap::transfer_address_and_discount(run.reporter, *run.relay);
  LogUpdatesToRelayUpd(run);
}

void use_suggestion(Run& run) {
  joint_plan_info(run, Scenario::policy);
  hostmap::transfer_suggestion_to_policy_tab(run.reporter, *run.relay, run.company_code);
  LogUpdatesToRelayUpd(run);
}

void use_scenario(Run& run) {
  joint_plan_info(run, Scenario::policy);
  // `use_a` reads tab A. `use_b`, the only other command routed here, reads tab B.
  const Scenario tab = run.command() == Command::use_a ? Scenario::a : Scenario::b;
  hostmap::transfer_scenario_to_policy_tab(run.reporter, *run.relay, tab, run.company_code);
  LogUpdatesToRelayUpd(run);
}

void suggest_product(Run& run) {
  hostmap::CaseContext case_ctx{run.reporter, *run.relay, run.plan_state, run.case_flags, run.client, run.partner};
  plans::CaseContext plan_ctx{*run.relay, run.display_mode, run.host(), run.product_type};
  suggest::SuggestRequest request{case_ctx, plan_ctx, run.plan_info, run.company_code};
  suggest::SuggestAProduct(request);
  LogUpdatesToRelayUpd(run);
}

using Handler = void (*)(Run&);

// Several commands share one handler, and that handler then calls `run.command()` to tell them
// apart.
struct Route {
  Command command;
  Handler handler;
};

// PLANB and PLANC never get here: start-up answers them first.
constexpr std::array<Route, 15> kRoutes = {{
    {Command::illustration, illustration},
    {Command::product_features, representative_document},
    {Command::average_cost_of_care, representative_document},
    {Command::calc_ltc, calc_ltc},
    {Command::calc_scenario, calc_scenario},
    {Command::client_import, client_import},
    {Command::transfer_to_esub, transfer_to_esub},
    {Command::transfer_to_partner, transfer_inputs_to_partner},
    {Command::transfer_scenario_a, transfer_inputs_to_partner},
    {Command::transfer_scenario_b, transfer_inputs_to_partner},
    {Command::transfer_address, transfer_address},
    {Command::use_suggest, use_suggestion},
    {Command::use_a, use_scenario},
    {Command::use_b, use_scenario},
    {Command::suggest_product, suggest_product},
}};

// The two documents that print no case. `dispatch` lets them skip the employer-case restriction.
bool is_representative_document(Command command) {
  return command == Command::average_cost_of_care || command == Command::product_features;
}

}  // namespace

void dispatch(Run& run) {
  const Command command = run.command();
  if (run.product_type == plans::ProductType::group && run.plan_state.selection.flags.new_multi_client_state &&
      !is_representative_document(command)) {
    // MultiClient_Main: an employer case is illustrated or calculated
    // participant by participant; its other commands have nothing to do.
    if (command == Command::illustration) illustration(run);
    // These are the ordinary handlers. Both reach `StartIllustration`, which sends a group product
    // to `run_employer_case` unless the older stand-alone group flow applies.
    if (command == Command::calc_ltc) calc_ltc(run);
    return;
  }
  // The first matching entry runs. A command with no entry returns without anything being done.
  for (const auto& route : kRoutes) {
    if (route.command == command) {
      route.handler(run);
      return;
    }
  }
}

}  // namespace ltc::shell
