// Main: start-up, dispatch of one command and the ending steps.
#include <algorithm>
#include <cstdint>
#include <limits>
#include <optional>
#include <string>

#include "base/errors.h"
#include "base/text.h"
#include "hostmap/fill_agent.h"
#include "ini/relay_text.h"
#include "messages/ini_report.h"
#include "multiclient/design_keys.h"
#include "multiclient/multi_client.h"
#include "plans/plan_options.h"
#include "plans/plan_tables.h"
#include "plans/state_rules.h"
#include "shell/command_line.h"
#include "shell/dispatch.h"
#include "shell/earlier_outputs.h"
#include "shell/esub_transfer.h"
#include "shell/host_folders.h"
#include "shell/illustration.h"
#include "shell/log_header.h"
#include "shell/older_engine.h"
#include "shell/print_setup.h"
#include "shell/run.h"
#include "shell/run_end.h"
#include "shell/usage.h"

namespace ltc::shell {
namespace {

using messages::Command;

// The module and routine names put on each message this file reports.
constexpr std::string_view kModule = "Main";
constexpr std::string_view kRoutine = "Sub Main";

// Thrown once the older engine has answered the host: nothing more is
// written by this process.
struct HandedOff {};

// Thrown before a stand-alone run touches anything when its answer could not
// be written: its files all go into the application folder.
struct StandaloneFolderReadOnly {
  // The store's explanation of why the application folder cannot be written. run_request shows it
  // to the user.
  std::string reason;
};

std::string with_slash(std::string folder) {
  // An empty folder becomes "/". A folder that already ends in a slash is returned unchanged.
  if (folder.empty() || folder.back() != '/') folder += '/';
  return folder;
}

void fatal(Run& run, std::string_view text, std::string_view field = {}) {
  // field names the relay key the message concerns; it is empty when the message concerns none. A
  // fatal report ends the run with RunAborted, so code after a fatal call runs only when its check
  // passed.
  run.reporter.report(kModule, kRoutine, text, messages::kFatal, field);
}

// A relay selection that is empty, a blank or a "Please select" prompt.
std::string selection(std::string value) {
  // The match ignores case, so " " and "please select a company" both give "".
  if (value.empty() || value == " " || base::icontains(value, "Please select")) return {};
  return value;
}

void set_up_paths(Run& run) {
  // app_path is set first because stand-alone runs use it for every other path.
  run.app_path = with_slash(ini::short_path_name(run.platform.settings.app_path));
  // under_host must be set before host() is consulted below.
  run.flags().under_host = is_host_command_line(run.command_line);
  if (run.host()) {
    // The store's folder test lets host_case_folder check candidate folders through the same store
    // the run writes to.
    const auto folder = host_case_folder(run.command_line, run.args,
                                         [&run](const std::string& f) { return run.store().folder_exists(f); });
    run.temp_folder_path = ini::short_path_name(folder.folder);
    run.esub_path_quoted = folder.quoted;
  } else {
    run.temp_folder_path = run.app_path;
  }
  // A host run whose case folder resolved to empty falls back to the application folder. Either
  // way, the relay path ends in a slash.
  run.relay_path = (run.host() && !run.temp_folder_path.empty()) ? run.temp_folder_path : run.app_path;
  run.relay_path = with_slash(run.relay_path);
}

void check_standalone_folder(Run& run) {
  // Only a stand-alone run writes into the application folder, so host runs skip the check.
  if (run.host()) return;
  std::string reason = run.store().folder_write_failure(run.app_path);
  if (!reason.empty()) throw StandaloneFolderReadOnly{std::move(reason)};
}

void choose_command(Run& run) {
  auto& flags = run.flags();
  if (run.host()) {
    // The agent marker file is created from LTC.AgentCode before the command is known.
    CreateAgentMarkerFile(run, run.relay->read_text("LTC.AgentCode"));
    // GetEngineInfo
    std::string code = host_command_code(run.command_line);
    // Records whether the code came from the command line. Without one, the relay key
    // FCOL.LTCDisplayMode supplies it.
    run.command_code_on_line = !code.empty();
    if (code.empty()) code = run.relay->read_text("FCOL.LTCDisplayMode");
    const auto info = map_command_code(code);
    flags.command = info.command;
    run.display_option = info.option;
  } else {
    // A stand-alone run has no command code, so it always previews an illustration.
    flags.command = Command::illustration;
    run.display_option = DisplayOption::preview;
  }
  // Derived after both branches, so it follows the command that was finally chosen.
  flags.report_command = is_report_command(flags.command);
}

// A case file that cannot be read would pass for an empty case and be
// answered with "Please select a state of issue.".
void check_relay_readable(Run& run) {
  const std::string path = run.relay_path + "relay.ini";
  // A non-empty reason means the read failed.
  const std::string reason = run.store().read_failure(path);
  if (!reason.empty()) fatal(run, "Could not read the case file " + path + ": " + reason + ".");
}

// The commands an older-series case hands to the older engine.
bool asks_older_engine(Command command) {
  // These five commands stay with this engine. Main hands any other command to the older engine
  // only for an older-series case under a host.
  switch (command) {
    case Command::average_cost_of_care:
    case Command::client_import:
    case Command::transfer_address:
    case Command::plan_b:
    case Command::plan_c:
      return false;
    default:
      return true;
  }
}

void switch_logging(Run& run) {
  auto& flags = run.flags();
  const auto open_log = [&run] { return open_engine_log(run); };
  if (run.host()) {
    // Upper-cased, so "logtrace" also counts. Any other value leaves logging off.
    const std::string mode = base::upper(run.relay->read_text("Agent.Addr2"));
    if (mode == "MAKE_LOG" || mode == "LOGTRACE") {
      flags.log_on = open_log();
      // Tracing needs an open log: LOGTRACE whose log failed to open leaves both off.
      flags.trace_on = mode == "LOGTRACE" && flags.log_on;
    }
    return;
  }
  const std::string prefs = run.app_path + "userprefs.ini";
  const auto read = [&](std::string_view key) {
    return base::upper(messages::ReadINI(run.reporter, run.store(), "User Prefs", key, prefs, "alpha"));
  };
  if (read("Log") == "Y") flags.log_on = open_log();
  // Trace=Y alone also opens the log. Trace then follows whether the log is open.
  if (read("Trace") == "Y") {
    if (!flags.log_on) flags.log_on = open_log();
    flags.trace_on = flags.log_on;
  }
}

void check_company_and_product(Run& run) {
  if (run.host()) {
    // For a stand-alone run, product_type and company_code keep whatever the Run already holds.
    run.product_type = is_employer_case(*run.relay) ? plans::ProductType::group : plans::ProductType::individual;
    run.company_code = selection(plans::CheckCompanyCode(run.reporter, *run.relay, run.product_type));
    // Group products cannot transfer to the e-application. The message is tied to LTC.AgentCode.
    if (run.product_type == plans::ProductType::group && run.command() == Command::transfer_to_esub) {
      fatal(run,
            "Transfer of information to E-App software is not available for the Multi-client LTC product.  "
            "Please select another View/Print option.",
            "LTC.AgentCode");
    }
  }
  const Command command = run.command();
  // Only these two company codes get their products checked against "Select".
  const bool partner_brand = run.company_code == "PALME" || run.company_code == "TRIGE";
  // examine reads a product key and ends the run when the product name contains "Select", ignoring
  // case.
  const auto examine = [&run](std::string_view key) {
    std::string product = run.relay->read_text(key);
    if (base::icontains(product, "Select")) {
      fatal(run, "Tamsin Select Plans invalid for PALME and TRIGE.", "LTC.Product");
    }
    return product;
  };
  if (!partner_brand) {
    run.product = run.relay->read_text("LTC.Product");
  } else if (command == Command::calc_ltc || command == Command::illustration || command == Command::transfer_to_esub) {
    run.product = examine("LTC.Product");
  } else if (command == Command::calc_scenario) {
    // Both comparison products are checked, and run.product keeps the value of B, read second.
    run.product = examine("LTC.ProductComparisonA");
    run.product = examine("LTC.ProductComparisonB");
  } else if (command == Command::use_a) {
    run.product = examine("LTC.ProductComparisonA");
  } else if (command == Command::use_b) {
    run.product = examine("LTC.ProductComparisonB");
  } else {
    run.product = run.relay->read_text("LTC.Product");
  }
}

void set_up_group(Run& run) {
  auto& relay = *run.relay;
  if (!run.host()) {
    // A stand-alone run takes group index and count straight from the relay.
    run.group_index = static_cast<std::int16_t>(relay.read_number("Group.Index"));
    run.group_count = static_cast<std::int16_t>(relay.read_number("Group.Count"));
    if (run.group_count > 0) {
      run.corp_tax_bracket_type = relay.read_bool("Group.CorpTaxBracketType");
      run.corp_tax_bracket = static_cast<float>(relay.read_number("Group.CorpTaxBracket"));
      run.group_company = relay.read_text("Group.Company");
    }
    // The first member of a group (index 1) removes any existing group.ini.
    if (run.group_index == 1) KillFile(run, run.app_path + "group.ini");
    return;
  }
  if (run.product_type != plans::ProductType::group) {
    // Host runs of individual products carry no group.
    run.group_index = 0;
    run.group_count = 0;
    return;
  }
  const auto fill_group = [&run, &relay] {
    const auto globals = hostmap::FillGroupInfo(run.reporter, relay, run.group);
    run.corp_tax_bracket_type = globals.corp_tax_bracket_type;
    run.corp_tax_bracket = globals.corp_tax_bracket;
    run.group_company = globals.group_company;
  };
  // An all-ages quote fills the group info without checking Omit values or setting index and
  // count.
  if (relay.read_bool("LTC.AllAgesQuote")) {
    fill_group();
    return;
  }
  run.group_index = 1;
  // A missing key reads as " ", which the next test treats as empty.
  const std::string omit = relay.read_text("FCOL.WSOmit", " ");
  const auto report = [&run](const std::string& text) {
    run.reporter.report(kModule, kRoutine, text, messages::kError);
  };
  constexpr std::string_view kSoftwareProblem =
      "There was a software problem obtaining the clients to process. Check to see if there is valid client "
      "data in the Participants Data grid.";
  if (omit.empty() || omit == " ") {
    // The extra detail is reported only when logging is on. The fatal message follows either way.
    if (run.flags().log_on) {
      report(
          "The string of Omit values from the client matrix of the multi-client product was returned empty "
          "from the Relay.ini file.");
    }
    fatal(run, kSoftwareProblem);
  }
  // A count of 0 means no clients, and a negative count means the matrix could not be read.
  const auto count = ini::matrix_item_count(omit, "", 0, run.flags().log_on, report);
  if (count == 0) {
    fatal(run,
          "There are no clients to process.  Please enter in at least one client to run an illustration (make "
          "sure Omit is not checked).");
  }
  if (count < 0) fatal(run, kSoftwareProblem);
  // The participants the run will illustrate, by the rule the run uses.
  const std::size_t illustrated = multiclient::participants_to_illustrate(omit).size();
  // The count is capped at 32767 so the cast cannot wrap: 40000 participants give 32767.
  run.group_count =
      static_cast<std::int16_t>(std::min<std::size_t>(illustrated, std::numeric_limits<std::int16_t>::max()));
  // This can be zero even with clients present, when every one of them is omitted.
  if (run.group_count == 0) {
    fatal(run,
          "There are no non-Omitted clients to process.  Please enter in at least one client to run an "
          "illustration and make sure Omit is not checked for at least one of them.");
  }
  fill_group();
}

bool is_partnership_product(std::string_view product) { return base::icontains(product, "Partnership"); }

void set_up_state(Run& run) {
  auto& relay = *run.relay;
  // Only Indiana goes further. Any other state code ends this step.
  run.state_code = plans::StartUpStateRules(run.reporter, run.plan_state, relay, run.command());
  if (run.state_code != "IN") return;
  bool partnership = false;
  // A scenario compares two products, so either one being a Partnership product is enough.
  if (run.command() == Command::calc_scenario) {
    partnership = is_partnership_product(relay.read_text("LTC.ProductComparisonA")) ||
                  is_partnership_product(relay.read_text("LTC.ProductComparisonB"));
  } else {
    partnership = is_partnership_product(run.product);
  }
  if (partnership) {
    // Informative severity: the note is added without ending the run.
    run.reporter.ProcessCalcInfoMsg(
        "Indiana Partnership policies provide total asset protection only when the lifetime benefit amount "
        "is at or above the state's required minimum; smaller policies earn dollar-for-dollar asset "
        "protection.  Please make sure the lifetime benefit amount of this illustration is above the "
        "minimum for total asset protection.  The minimum changes every year; for 2008 it is $228,045.",
        messages::kInformative);
  }
}

// PLANB copies the main plan design to design B, PLANC design B to design C;
// neither needs the database.
void copy_plan_design(Run& run, multiclient::Design from) {
  const std::string relay_ini = run.relay_path + "relay.ini";
  // No relay value holds a line break: it stands for a key that is not there.
  const std::string absent = "\n";
  const auto read = [&](std::string_view key) -> std::optional<std::string> {
    std::string value = run.store().read(relay_ini, "Identifiers", key, absent);
    if (value == absent) return std::nullopt;
    return value;
  };
  // Main passes a for PLANB and b for PLANC, giving the copies a to b and b to c.
  const auto to = from == multiclient::Design::a ? multiclient::Design::b : multiclient::Design::c;
  multiclient::copy_design(read, from, to, run.reporter.updates);
  // The copied keys sit in reporter.updates until this call writes them to relay.upd.
  LogUpdatesToRelayUpd(run);
}

// Steps 1 to 25 of a run.
void Main(Run& run) {
  auto& flags = run.flags();
  run.separator_text = "\t";
  // The result is a tab, then four groups of twelve hyphens each followed by a tab, then a
  // carriage return.
  for (int i = 0; i < 4; ++i) run.separator_text += std::string(12, '-') + "\t";
  run.separator_text += "\r";

  set_up_paths(run);
  // Runs before any file is deleted, so a read-only folder stops the run with nothing removed.
  check_standalone_folder(run);
  // Deleted on every run, so no earlier update can be read as this one's.
  KillFile(run, run.relay_path + "relay.upd");
  // The host never writes relay.out: one left over would be read back as
  // this run's answer.
  if (run.host()) KillFile(run, run.relay_path + "relay.out");
  // The relay can only be opened once relay_path is known. choose_command and every later step
  // read it.
  run.relay = ini::make_ini(run.store(), run.relay_path, "relay.ini");

  choose_command(run);
  check_relay_readable(run);
  // Earlier outputs are cleared only once the command is known and the case file has been
  // confirmed readable.
  ClearEarlierOutputs(run);
  const Command command = run.command();

  // PLANB and PLANC finish here, before logging and the database are set up. run_request still
  // saves their answer.
  if (command == Command::plan_b || command == Command::plan_c) {
    copy_plan_design(run, command == Command::plan_b ? multiclient::Design::a : multiclient::Design::b);
    return;
  }
  if (asks_older_engine(command) && is_varden1(run) && run.host()) {
    RunVarden1Illustration(run);
    // run_request returns 0 for HandedOff without closing the database or saving anything.
    throw HandedOff{};
  }

  // A host run records this engine's own version. A stand-alone run takes LTC.Version from its
  // relay.ini.
  run.engine_version = run.host() ? engine_version()
                                  : messages::ReadINI(run.reporter, run.store(), "Identifiers", "LTC.Version",
                                                      run.relay_path + "relay.ini", "alpha");
  run.error_log_path = run.app_path + "LTC_Errors.log";
  // The device is known before the log header names it.
  run.print_device = GetDevice(run);
  switch_logging(run);
  if (flags.trace_on) run.reporter.trace("");

  run.relay_out = ini::make_ini(run.store(), run.relay_path, "relay.out");
  // For a stand-alone run, relay.out is removed only at this point, after the answer object has
  // been made.
  if (!run.host()) KillFile(run, run.relay_path + "relay.out");

  check_company_and_product(run);

  run.reporter.trace("Before call to OpenDB to open the database");
  run.plan_state.tables.cache = run.platform.shared_plans.tables;
  // A database the platform already holds is reused. Otherwise one is opened from the application
  // folder, and a non-empty return is the failure text.
  if (run.platform.shared_plans.database) {
    run.plan_state.tables.db = run.platform.shared_plans.database;
  } else if (!plans::open_database(run.plan_state.tables, run.app_path).empty()) {
    // Transfer commands go on without the database.
    run.reporter.ProcessCalcInfoMsg("Could not open master state-plan database for initialization.", messages::kFatal);
  }
  run.reporter.trace("Before Initializing printer parameters");

  run.ltc_cfg_path = run.relay_path + "LTC_CFG.ini";
  // A stand-alone run starts LTC_CFG.ini afresh; a host run keeps the one in its case folder.
  if (!run.host()) KillFile(run, run.ltc_cfg_path);
  run.ltc_cfg = ini::make_ini(run.store(), run.relay_path, "LTC_CFG.ini");
  run.page_count = 0;
  run.page_count_path = run.relay_path + "PageCount.ini";

  // The group is set up before the state rules, and both are set up before dispatch, which runs
  // the chosen command.
  set_up_group(run);
  set_up_state(run);
  dispatch(run);
}

// An unexpected failure becomes a severity-3 "VB Error" message; reporting it
// ends the run as any fatal message does.
void report_unexpected(Run& run, int number, const std::string& description) {
  messages::Message m;
  m.module = std::string(kModule);
  m.routine = std::string(kRoutine);
  // Example: number 5 and description "bad cast" give "VB Error 5: bad cast".
  m.text = "VB Error " + std::to_string(number) + ": " + description;
  m.severity = messages::kUnexpected;
  m.number = number;
  try {
    // The report ends the run by throwing RunAborted. Catching it here lets the caller go on to
    // save the answer.
    run.reporter.report_message(m);
  } catch (const messages::RunAborted&) {
  }
}

void end_after_fatal(Run& run) {
  // When an output was already being written when the failure came, relay.out is not written again
  // here.
  if (!run.flags().output_in_progress) {
    try {
      CreateRelayOutFiles(run);
    } catch (const messages::RunAborted&) {
    }
  }
  if (run.host()) {
    try {
      // Each step's RunAborted is swallowed so the ending can go on to save files.
      DoVantorFieldErrorUpdates(run);
      if (run.command() == Command::transfer_to_esub) OutputEsubErrors(run);
    } catch (const messages::RunAborted&) {
    }
  }
}

// The ending steps. The answer goes to disk before any other file, so no
// other file can keep it from the host; a file that then fails is named in
// the answer, written again. The exit status tells only that the answer
// itself could not be written.
int save_run(Run& run, bool fatal_end) {
  try {
    // A fatal end skips the normal write and goes straight to the failure ending.
    if (fatal_end) {
      end_after_fatal(run);
    } else {
      try {
        CreateRelayOutFiles(run);
      } catch (const messages::RunAborted&) {
        // A failure while writing the normal answer falls back to the fatal ending before saving.
        end_after_fatal(run);
      }
      run.reporter.trace("End of Main: Normal termination of application.");
    }
    SaveAnswerFiles(run);
  } catch (const base::PlatformError& e) {
    // If the answer could not be written, the other files are still attempted, and the exit status
    // is 2.
    run.platform.sink.show("Fatal Error:", e.what(), messages::kFatal);
    SaveOtherFiles(run);
    return 2;
  }
  // A true return makes the answer be written and saved again, so it names the failed file. A
  // failure in that second save keeps the first answer.
  if (SaveOtherFiles(run)) {
    try {
      CreateRelayOutFiles(run);
      SaveAnswerFiles(run);
    } catch (const base::PlatformError&) {
      // The answer written first stands.
    }
  }
  return 0;
}

}  // namespace

Run::Run(Platform& p, std::vector<std::string> arguments)
    : platform(p), args(std::move(arguments)), log(p.now), reporter(p.sink, log) {
  // Arguments are joined with single spaces and no quoting: {"-CODE", "/tmp/case"} gives "-CODE
  // /tmp/case".
  for (std::size_t i = 0; i < args.size(); ++i) {
    if (i > 0) command_line += ' ';
    command_line += args[i];
  }
}

int run_request(Run& run) {
  bool fatal_end = false;
  // RunAborted and unexpected errors all go on to the save with fatal_end set. HandedOff and a
  // read-only stand-alone folder return at once.
  try {
    Main(run);
  } catch (const messages::RunAborted&) {
    fatal_end = true;
  } catch (const HandedOff&) {
    return 0;
  } catch (const StandaloneFolderReadOnly& e) {
    run.platform.sink.show("Fatal Error:",
                           "A stand-alone run writes its answer (relay.out, LTC_CFG.ini, PageCount.ini and the "
                           "document) into the application folder " +
                               run.app_path + ", and that folder cannot be written (" + e.reason +
                               "). Run a copy of the application folder that can be written, or give the engine "
                               "a case folder: ostrel -CODE <case folder>.",
                           messages::kFatal);
    return 2;
  } catch (const base::VbError& e) {
    report_unexpected(run, e.number(), e.what());
    fatal_end = true;
  } catch (const std::exception& e) {
    // Any other standard exception is reported with number 5.
    report_unexpected(run, 5, e.what());
    fatal_end = true;
  }

  // ReleaseRunObjects: the records and tables go with the run; the database
  // is closed here so a long-lived process does not keep it open.
  plans::close_database(run.plan_state.tables);
  return save_run(run, fatal_end);
}

}  // namespace ltc::shell
