/*
 * Runs the illustration sequence. `StartIllustration` chooses between three flows: an older
 * stand-alone group member (not under the host, `group_count` above zero), a single case (any
 * non-group product), or an employer case. `RunIllustration` gets the pass count from the
 * joint-plan info and fills the agent. `ProcessIllustration` then prices each pass through
 * `pass::calculate_case`, whose callback stores that pass's premiums and calls `SetUpDisplay` to
 * print the proposal or a grid. Both group flows capture printed pages through
 * `run.take_participant_pages`, which `ProcessIllustration` calls last. They then assemble their
 * own document and write the page count.
 */
#include "shell/illustration.h"

#include "hostmap/comparison_tabs.h"
#include "hostmap/fill_agent.h"
#include "hostmap/premium_fields.h"
#include "ini/relay_text.h"
#include "messages/ini_report.h"
#include "multiclient/multi_client.h"
#include "multiclient/older_group.h"
#include "multiclient/participant_relay.h"
#include "pass/case_pass.h"
#include "plans/case_context.h"
#include "plans/plan_options.h"
#include "projection/joint_premium_grid.h"
#include "report/grid_output.h"
#include "report/multi_client_pages.h"
#include "report/proposal.h"
#include "report/report_context.h"
#include "shell/esub_transfer.h"
#include "shell/host_folders.h"
#include "shell/log_header.h"
#include "shell/run_end.h"
#include "validation/validate_inputs.h"

namespace ltc::shell {
namespace {

constexpr std::string_view kModule = "Main";

// The tab a calculation reads: 0 the policy options, 1 and 2 the comparison
// scenarios A and B.
std::int16_t scenario_tab(messages::Scenario scenario) {
  switch (scenario) {
    case messages::Scenario::a:
      return 1;
    case messages::Scenario::b:
      return 2;
    case messages::Scenario::policy:
      break;
  }
  return 0;
}

plans::CaseContext plan_context(Run& run) {
  return plans::CaseContext{*run.relay, run.display_mode, run.host(), run.product_type};
}

hostmap::CaseContext case_context(Run& run) {
  hostmap::CaseContext ctx{run.reporter, *run.relay, run.plan_state, run.case_flags, run.client, run.partner};
  ctx.multi_client = run.product_type == plans::ProductType::group;
  // Opens the engine log on first use and keeps the result in `flags().log_on`. A failed open
  // leaves it false, so a later call tries again.
  ctx.open_log = [&run] {
    if (!run.flags().log_on) {
      run.flags().log_on = open_engine_log(run);
    }
    return run.flags().log_on;
  };
  // Every context reads the comparison tabs, and an employer case also reads from the
  // participant's view.
  hostmap::install_comparison_tab_readers(ctx);
  if (ctx.multi_client) multiclient::install_participant_reader(ctx);
  return ctx;
}

// The report's view of the run, built once per illustration so that a joint
// plan's two passes print into one document.
std::unique_ptr<report::ReportContext> report_context(Run& run, int pass_count) {
  auto rc = std::make_unique<report::ReportContext>(run.client, run.partner, run.plan_info, run.agent, run.reporter,
                                                    run.platform.sink, run.store());
  rc->display_mode = run.display_mode;
  // The relay's own `LTC.displaymode`, kept apart from the run's display mode, which start-up and
  // the handlers may have changed.
  rc->relay_display_mode = static_cast<std::int16_t>(run.relay->read_number("LTC.displaymode"));
  rc->under_host = run.host();
  rc->relay_path = run.relay_path;
  rc->app_path = run.app_path;
  rc->print_device = run.print_device;
  rc->document_copy = run.platform.settings.document_copy;
  rc->proposal_text = run.platform.settings.proposal_text;
  // Two passes mean a joint plan. The report then sees both insureds in one document.
  rc->joint_plan = pass_count == 2;
  const auto& flags = run.plan_state.selection.flags;
  rc->nat_partnership_state = flags.nat_partnership_state;
  rc->ny_partnership_state = flags.ny_partnership_state;
  rc->varden21_template = flags.new_template_state;
  // An employer case, or a member of the older stand-alone group flow: the
  // group step numbers and delivers the document.
  rc->group_case = run.product_type == plans::ProductType::group || (!run.host() && run.group_count > 0);
  rc->report_title = run.plan_state.tables.profile.report_title;
  rc->plan_state = &run.plan_state;
  rc->today = run.platform.today;
  rc->page_flags = {run.print_selection.client, run.print_selection.partner};
  rc->combined_summary = run.print_selection.combined_summary;
  rc->cover_page = run.print_selection.cover_page;
  return rc;
}

// Display mode 3: the premium preview of the pass; a joint plan's second
// pass shows both insureds with their totals, read back from LTC_CFG.ini.
void premium_preview(Run& run, report::ReportContext& rc, const model::Insured& record,
                     const pass::PricedPass& priced) {
  // Pass 1, and any pass other than 2, shows its own premium text.
  if (priced.number != 2) {
    report::PremiumPreview(rc, record, calc::premium_preview_text(priced.outcome));
    return;
  }
  // Reads back the modal premiums both passes wrote to LTC_CFG.ini under "Client" and "Spouse".
  // The grid's row count is not used.
  const auto principal = projection::read_modal_premiums(run.store(), run.ltc_cfg_path, "Client");
  const auto spouse = projection::read_modal_premiums(run.store(), run.ltc_cfg_path, "Spouse");
  std::int16_t rows = 0;
  report::PremiumPreview(rc, record, projection::joint_premium_grid(principal, spouse, record.spouse_plan, rows));
}

// SetUpDisplay: what the display mode asks for after a pass's calculation:
// the proposal (-3 to 0) or one of the grids (2 to 7).
void SetUpDisplay(Run& run, report::ReportContext& rc, model::Insured& record, const pass::PricedPass& priced) {
  const int pass = priced.number;
  rc.second_pass = pass == 2;
  rc.display_mode = run.display_mode;
  // Modes 2 to 7 each show one grid and stop. Mode 1 and any mode outside -3 to 0 print nothing.
  switch (run.display_mode) {
    case 3:
      premium_preview(run, rc, record, priced);
      return;
    case 2:
      report::RateGuide(rc, record, pass);
      return;
    case 4:
      report::SummarizeCOW(rc, record, pass);
      return;
    case 5:
      report::BenOpts(rc, record, pass);
      return;
    case 6:
      report::BIOGrowth(rc, record, pass);
      return;
    case 7:
      report::PlnOpts(rc, record, pass);
      return;
    default:
      break;
  }
  if (run.display_mode < -3 || run.display_mode > 0) return;
  // Known once the pass's plan set-up has looked the state up and read the
  // product.
  rc.plan_available = run.plan_state.selection.current_state_available;
  // Reading the insured decides it, after the report context was built.
  rc.ny_partnership_state = run.plan_state.selection.flags.ny_partnership_state;
  report::SetUpAndPrintProposal(rc, record, pass);
  run.page_count = rc.page_count;
}

// The run's side of an employer case: each design of a participant runs the
// illustration sequence with the participant's view of the relay; the pages
// of a participant wait until all its designs passed.
class ParticipantRuns final : public multiclient::ParticipantCalculator {
 public:
  // Keeps the display mode at construction so printing designs use it. Each printed page moves
  // into `pending_`, tagged with the current plan number, and `print_form` is reset so the next
  // design starts a fresh document.
  ParticipantRuns(Run& run, messages::Scenario scenario) : run_(run), scenario_(scenario), mode_(run.display_mode) {
    run_.take_participant_pages = [this](report::ReportContext& rc) {
      if (!rc.print_form || !rc.print_form->pages_printed) return;
      for (auto& page : rc.print_form->canvas.document().pages) pending_.push_back({std::move(page), plan_});
      rc.print_form.reset();
    };
  }
  // Clears the callback so the run never calls into a destroyed object.
  ~ParticipantRuns() override { run_.take_participant_pages = nullptr; }
  ParticipantRuns(const ParticipantRuns&) = delete;
  ParticipantRuns& operator=(const ParticipantRuns&) = delete;

  multiclient::DesignResult calculate(ini::IniStore& view, int participant, multiclient::Design design,
                                      bool print) override {
    // The design's index plus one, so index 0 tags pages as plan 1.
    plan_ = static_cast<int>(multiclient::index_of(design)) + 1;
    // The participant's relay is read from the view store and swapped into `run.relay`. `Restore`
    // swaps the run's own relay back on every exit, including exceptions.
    std::optional<ini::IniFile> relay = ini::make_ini(view, run_.relay_path, "relay.ini");
    relay.swap(run_.relay);
    struct Restore {
      Run& run;
      std::optional<ini::IniFile>& saved;
      ~Restore() { run.relay.swap(saved); }
    } restore{run_, relay};
    // A design that is not printed is priced in mode 1, without pages.
    run_.display_mode = print ? mode_ : std::int16_t{1};
    run_.group_index = static_cast<std::int16_t>(participant);
    RunIllustration(run_, scenario_, participant);
    multiclient::DesignResult result;
    result.client = run_.client;
    result.partner = run_.partner;
    result.shared_plan = run_.plan_state.selection.shared_plan;
    result.partner_own_plan = run_.plan_state.selection.partner_coverage;
    // The partner's cost is added only when the partner has a plan of their own.
    result.yearly_total = multiclient::yearly_cost(run_.client, run_.client_premiums);
    if (result.partner_own_plan) result.yearly_total += multiclient::yearly_cost(run_.partner, run_.partner_premiums);
    return result;
  }

  // Kept participants append their pages in order. `pending_` is emptied either way, so a dropped
  // participant's pages never reach the next participant.
  void end_participant(bool kept) override {
    if (kept) {
      for (auto& page : pending_) pages.push_back(std::move(page));
    }
    pending_.clear();
  }

  // The pages of every participant kept, in order.
  std::vector<report::ParticipantPage> pages;

 private:
  Run& run_;
  messages::Scenario scenario_;
  std::int16_t mode_;
  std::vector<report::ParticipantPage> pending_;
  int plan_ = 1;
};

// MultiClient_Main for "Illustration" and "CALCLTC".
void run_employer_case(Run& run, int client_count, const std::string& omit_matrix, messages::Scenario scenario) {
  (void)client_count;
  multiclient::GroupRequest request{
      run.reporter, run.store(), run.relay_path + "relay.ini", run.ltc_cfg_path, run.display_mode, {}, omit_matrix};
  request.corp_tax_bracket_type = run.corp_tax_bracket_type;
  request.corp_tax_bracket = run.corp_tax_bracket;
  request.today = run.platform.today;
  const ini::IniFile& relay = *run.relay;
  request.selection.all_plans = relay.read_bool("FCOL.LTCPrintAll.Plans");
  request.selection.all_ages_quote = relay.read_bool("LTC.AllAgesQuote");
  request.selection.design_b = relay.read_bool("FCOL.LTCPrintDesignB");
  request.selection.design_c = relay.read_bool("FCOL.LTCPrintDesignC");
  request.selection.design_plan_2m = relay.read_bool("LTC.DesignPlan.YN.2M");
  request.selection.design_plan_3m = relay.read_bool("LTC.DesignPlan.YN.3M");
  ParticipantRuns runs(run, scenario);
  const multiclient::GroupOutcome outcome = multiclient::StartMulticlientIllustration(request, runs);
  // The group step may change the display mode, so the run takes it back.
  run.display_mode = request.display_mode;
  if (run.host()) multiclient::FillInNewMulticlientPremiumFields(run.reporter.updates, outcome);
  // No document is printed when the mode asks for none (outside -3 to 0), no participant row came
  // back, or no pages were kept.
  if (run.display_mode < -3 || run.display_mode > 0 || outcome.rows.empty() || runs.pages.empty()) return;
  const auto rc = report_context(run, 1);
  rc->plan_available = true;
  report::PrintMultiClientDocument(*rc, multiclient::group_pages(outcome, request), std::move(runs.pages));
  run.page_count = rc->page_count;
  // The old page-count file goes first, so the file holds only this document's count.
  KillFile(run, run.page_count_path);
  messages::WriteINI(run.reporter, run.store(), "Page Count", "Number_of_pages", std::to_string(run.page_count),
                     run.page_count_path);
}

// The older group flow, stand-alone: this run's member is illustrated and
// kept (its values in group.ini, its pages as "group" & index); the last
// member's run writes the group totals and delivers the whole document.
void run_older_group_member(Run& run, messages::Scenario scenario) {
  const int index = run.group_index;
  const std::string folder = run.relay_path;
  const std::string group_ini = folder + "group.ini";
  // The first member clears the member documents an earlier group left in the folder.
  if (index == 1) multiclient::delete_member_documents(folder);
  report::Document member;
  bool printed = false;
  // Takes the member's whole printed document and resets `print_form`, so `ProcessIllustration`
  // leaves nothing behind.
  run.take_participant_pages = [&member, &printed](report::ReportContext& rc) {
    if (!rc.print_form || !rc.print_form->pages_printed) return;
    member = std::move(rc.print_form->canvas.document());
    printed = true;
    rc.print_form.reset();
  };
  RunIllustration(run, scenario, index);
  run.take_participant_pages = nullptr;
  if (printed) report::save_document(member, multiclient::member_document_path(folder, index));

  const bool partner_own_plan = run.plan_state.selection.partner_coverage;
  multiclient::GroupMemberValues values;
  values.name = run.client.primary_name;
  // A partner name is recorded only for a joint individual plan or a shared plan.
  values.partner_name = partner_own_plan || run.client.spouse_plan ? run.partner.primary_name : "";
  values.state = run.client.state;
  values.age = run.client.primary_age;
  values.preferred = run.client.preferred_discount;
  values.couples = run.client.couples_discount;
  values.multi_life = run.client.multi_life_discount != 0;
  values.shared_plan = run.client.spouse_plan;
  values.plans = partner_own_plan ? 2 : 1;
  values.yearly_total = multiclient::yearly_cost(run.client, run.client_premiums);
  if (partner_own_plan) values.yearly_total += multiclient::yearly_cost(run.partner, run.partner_premiums);
  multiclient::save_group_member(run.store(), group_ini, index, values);
  // Only the last member, whose index equals `group_count`, in modes -3 to 1 goes on. For example,
  // with three members, members 1 and 2 stop after saving and member 3 totals the group.
  if (index < run.group_count || run.display_mode < -3 || run.display_mode > 1) return;

  const auto members = multiclient::read_group_members(run.store(), group_ini, run.group_count);
  const auto totals = multiclient::older_group_totals(members, run.corp_tax_bracket_type, run.corp_tax_bracket);
  multiclient::write_older_group_totals(run.store(), run.ltc_cfg_path, totals);
  // Mode 1 writes the group totals but prints no document.
  if (run.display_mode == 1) return;

  report::OlderGroupSummary summary;
  summary.company = run.group_company;
  // The tax rate shows only when a corporate tax bracket type is set.
  if (run.corp_tax_bracket_type) summary.tax_rate = run.corp_tax_bracket;
  for (const auto& m : members) {
    summary.rows.push_back(report::OlderGroupRow{
        .name = m.name,
        .age = m.age,
        .partner_name = m.partner_name,
        .state = m.state,
        .preferred = m.preferred,
        .couples = m.couples,
        .multi_life = m.multi_life,
        .small_business = m.small_business,
        .shared_plan = m.shared_plan,
        .plans = m.plans,
        .yearly_total = m.yearly_total,
        .after_tax = multiclient::after_tax_cost(m.yearly_total, run.corp_tax_bracket_type, run.corp_tax_bracket)});
  }
  summary.total = totals.total;
  summary.after_tax_total = totals.after_tax;
  std::vector<std::string> files;
  // Member documents go in index order, 1 to `group_count`.
  for (int i = 1; i <= run.group_count; ++i) files.push_back(multiclient::member_document_path(folder, i));
  // The plan-design page is the group's: prepared for the company, on the
  // plan of the case (the last member's record, its product read again).
  const model::Insured last_member = run.client;
  if (!run.group_company.empty()) run.client.primary_name = run.group_company;
  if (run.client.product.empty()) run.client.product = run.relay->read_text("LTC.Product");
  const auto rc = report_context(run, 1);
  // This print is the group's own document, so it is not handled as a member's.
  rc->group_case = false;
  report::PrintOlderGroupDocument(*rc, run.print_selection.group_plan_design, run.print_selection.group_summary,
                                  summary, files);
  run.client = last_member;
  run.page_count = rc->page_count;
  KillFile(run, run.page_count_path);
  messages::WriteINI(run.reporter, run.store(), "Page Count", "Number_of_pages", std::to_string(run.page_count),
                     run.page_count_path);
}

}  // namespace

// Reads the calculated premiums from relay.out and adds the premium fields to the reporter's
// updates.
void FillInPremiumFieldsFromCalc(Run& run, messages::Command command, messages::Scenario scenario) {
  const std::string relay_out = run.relay_path + "relay.out";
  hostmap::FillInPremiumFieldsFromCalc(
      run.reporter.updates,
      hostmap::PremiumFieldSource{run.store(), relay_out, run.client, run.partner, run.plan_state.selection.shared_plan,
                                  run.plan_state.selection.partner_coverage},
      command, scenario);
}

void StartIllustration(Run& run, int client_count, const std::string& omit_matrix, messages::Scenario scenario,
                       bool eapp_transfer) {
  messages::ContextGuard context(run.reporter, kModule, "Sub StartIllustration");
  // Checked first, so a member of the older group flow never reaches the employer or single-case
  // steps.
  if (!run.host() && run.group_count > 0) {
    run_older_group_member(run, scenario);
    return;
  }
  if (run.product_type != plans::ProductType::group) {
    RunIllustration(run, scenario, 1);
    // Outside the host, no premium fields are filled and no updates are logged.
    if (!run.host()) return;
    // Always filled as calc_ltc on the policy tab, whatever scenario was priced. The e-app
    // transfer reads these fields, so it runs after them.
    FillInPremiumFieldsFromCalc(run, messages::Command::calc_ltc, messages::Scenario::policy);
    if (eapp_transfer) TransferQuoteToEApp(run);
  } else {
    // Start-up refuses the e-app transfer for employer cases.
    run_employer_case(run, client_count, omit_matrix, scenario);
  }
  // Both the single case and the employer case log their relay updates under the host.
  if (run.host()) LogUpdatesToRelayUpd(run);
}

void RunIllustration(Run& run, messages::Scenario scenario, int participant_index) {
  messages::ContextGuard context(run.reporter, kModule, "Sub RunIllustration");
  const auto plan_ctx = plan_context(run);
  const std::int16_t passes =
      plans::get_joint_plan_info(run.reporter, run.plan_state, plan_ctx, scenario_tab(scenario));
  auto ctx = case_context(run);
  // The agent comes from the relay outside the host and from the host's data under it.
  if (!run.host()) {
    run.reporter.trace("Before call to FillAgent");
    hostmap::FillAgent(ctx, run.agent, run.print_selection);
  } else {
    run.reporter.trace("Before call to FillAgentFromVantor");
    hostmap::FillAgentFromVantor(ctx, run.agent, run.print_selection);
  }
  run.reporter.trace("Before call to ProcessIllustration");
  ProcessIllustration(run, passes, scenario, participant_index);
  run.reporter.trace("End of RunIllustration routine");
}

void ProcessIllustration(Run& run, int pass_count, messages::Scenario scenario, int participant_index) {
  messages::ContextGuard context(run.reporter, kModule, "Sub ProcessIllustration");
  (void)participant_index;
  auto reading = case_context(run);
  pass::CaseCalculation calculation{
      reading,
      plan_context(run),
      validation::ValidationContext{
          run.reporter, run.plan_state, run.plan_info, run.platform.today,
          run.product_type == plans::ProductType::group && run.relay->read_bool("LTC.AllAgesQuote")},
      run.plan_info,
      run.store(),
      run.relay_path + "relay.out",
      run.ltc_cfg_path,
      run.step_recorder};
  // One report context serves the whole case, so a joint plan's two passes print into the same
  // document.
  const auto rc = report_context(run, pass_count);
  const auto results =
      pass::calculate_case(calculation, scenario_tab(scenario), pass_count, [&](const pass::PricedPass& priced) {
        // Pass 1's premiums go to the client and any other pass's to the partner. The report keeps
        // pass 2 at index 1 and every other pass at index 0.
        run.display_mode = priced.display_mode;
        run.second_pass = priced.number == 2;
        (priced.number == 1 ? run.client_premiums : run.partner_premiums) = priced.premiums;
        rc->premiums[priced.number == 2 ? 1 : 0] = priced.premiums;
        run.reporter.trace("Before call to SetUpDisplay");
        SetUpDisplay(run, *rc, run.second_pass ? run.partner : run.client, priced);
        run.reporter.trace("After Select Case giDisplayMode");
      });
  // The display mode after all passes is the one the calculation returned.
  run.display_mode = results.display_mode;
  // The page count is written only for the proposal modes, -3 to 0.
  if (run.display_mode >= -3 && run.display_mode <= 0) {
    KillFile(run, run.page_count_path);
    run.reporter.trace("Before call to WriteINI");
    messages::WriteINI(run.reporter, run.store(), "Page Count", "Number_of_pages", std::to_string(run.page_count),
                       run.page_count_path);
  }
  // The group flows take the pages only after the page count is written, and only when they
  // installed a taker.
  if (run.take_participant_pages) run.take_participant_pages(*rc);
  run.client.product = run.case_flags.selected_product;
  // The partner's product is set only when a second pass ran.
  if (run.second_pass) run.partner.product = run.case_flags.selected_product;
  run.reporter.trace("At end of ProcessIllustration routine");
}

}  // namespace ltc::shell
