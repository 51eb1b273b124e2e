// Main: start-up, dispatch of one command and the ending steps.
#include <string>

#include "base/errors.h"
#include "base/text.h"
#include "hostmap/fill_agent.h"
#include "plans/plan_options.h"
#include "plans/plan_tables.h"
#include "plans/state_rules.h"
#include "shell/command_line.h"
#include "shell/host_folders.h"
#include "shell/illustration.h"
#include "ini/relay_text.h"
#include "shell/log_header.h"
#include "messages/ini_report.h"
#include "shell/older_engine.h"
#include "shell/print_setup.h"
#include "shell/run.h"
#include "shell/run_end.h"

namespace ltc::shell {
namespace {

constexpr std::string_view kModule = "Main";
constexpr std::string_view kRoutine = "Sub Main";

// Thrown once the older engine has answered the host: nothing more is
// written by this process.
struct HandedOff {};

std::string with_slash(std::string folder) {
  if (folder.empty() || folder.back() != '/') folder += '/';
  return folder;
}

void fatal(Run& run, std::string_view text, std::string_view field = {}) {
  run.reporter.report(kModule, kRoutine, text, messages::kFatal, field);
}

std::string engine_version() {
  std::string v = std::to_string(OSTREL_VERSION_MAJOR) + "." + std::to_string(OSTREL_VERSION_MINOR);
  if (OSTREL_VERSION_REVISION > 0) v += "." + std::to_string(OSTREL_VERSION_REVISION) + " Beta";
  return v;
}

// A relay selection that is empty, a blank or a "Please select" prompt.
std::string selection(std::string value) {
  if (value.empty() || value == " " || base::icontains(value, "Please select")) return {};
  return value;
}

void set_up_paths(Run& run) {
  run.gstrAppPath = with_slash(ini::gfstrGetShortPathName(run.platform.settings.app_path));
  run.flags().gbVantorFlag = bfSetVantorFlag(run.gstrCommandLine);
  if (run.host()) {
    const auto folder = gfstrGetVantorTempFolderPath(run.gstrCommandLine, run.args);
    run.gstrTempFolderPath = ini::gfstrGetShortPathName(folder.folder);
    run.gbESubPathQuoted = folder.quoted;
  } else {
    run.gstrTempFolderPath = run.gstrAppPath;
  }
  run.gstrRelayPath = (run.host() && !run.gstrTempFolderPath.empty()) ? run.gstrTempFolderPath : run.gstrAppPath;
  run.gstrRelayPath = with_slash(run.gstrRelayPath);
}

void choose_command(Run& run) {
  auto& flags = run.flags();
  if (run.host()) {
    CreateAgentMarkerFile(run, run.gclsRelay->read_text("LTC.AgentCode"));
    // GetEngineInfo
    std::string code = gfstrGetVantorCommandCode(run.gstrCommandLine);
    run.gbCommandCodeOnLine = !code.empty();
    if (code.empty()) code = run.gclsRelay->read_text("FCOL.LTCDisplayMode");
    const auto info = map_command_code(code);
    flags.gstrCommandCode = info.command_code;
    run.gstrDisplayOption = info.display_option;
  } else {
    flags.gstrCommandCode = "Illustration";
    run.gstrDisplayOption = "Preview";
  }
  flags.gbReportCommand = is_report_command(flags.gstrCommandCode);
}

bool asks_older_engine(std::string_view command) {
  for (auto c : {"Illustration", "Product Features", "CALCLTC", "SUGGESTPRODUCT", "USESUGGEST", "CALCSCENARIO", "USEA",
                 "USEB", "TRANSFERTOPARTNER", "TRANSFERSCENARIOA", "TRANSFERSCENARIOB", "TRANSFERTOESUB"}) {
    if (command == c) return true;
  }
  return false;
}

void switch_logging(Run& run) {
  auto& flags = run.flags();
  const auto open_log = [&run] { return open_engine_log(run); };
  if (run.host()) {
    const std::string mode = base::upper(run.gclsRelay->read_text("Agent.Addr2"));
    if (mode == "MAKE_LOG" || mode == "LOGTRACE") {
      flags.gbLogOn = open_log();
      flags.gbTraceOn = mode == "LOGTRACE" && flags.gbLogOn;
    }
    return;
  }
  const std::string prefs = run.gstrAppPath + "userprefs.ini";
  const auto read = [&](std::string_view key) {
    return base::upper(messages::ReadINI(run.reporter, run.store(), "User Prefs", key, prefs, "alpha"));
  };
  if (read("Log") == "Y") flags.gbLogOn = open_log();
  if (read("Trace") == "Y") {
    if (!flags.gbLogOn) flags.gbLogOn = open_log();
    flags.gbTraceOn = flags.gbLogOn;
  }
}

void check_company_and_product(Run& run) {
  if (run.host()) {
    run.gstrProductType =
        base::icontains(run.gclsRelay->read_text("pol_ProductName"), "Multi-Client") ? "LTCGroup" : "LTCIndividual";
    run.company_code = selection(plans::CheckCompanyCode(run.reporter, *run.gclsRelay, run.gstrProductType));
    if (run.gstrProductType == "LTCGroup" && run.command() == "TRANSFERTOESUB") {
      fatal(run,
            "Transfer of information to E-App software is not available for the Multi-client LTC product.  "
            "Please select another View/Print option.",
            "LTC.AgentCode");
    }
  }
  const std::string& command = run.command();
  const bool partner_brand = run.company_code == "PALME" || run.company_code == "TRIGE";
  const auto examine = [&run](std::string_view key) {
    std::string product = run.gclsRelay->read_text(key);
    if (base::icontains(product, "Select")) {
      fatal(run, "Tamsin Select Plans invalid for PALME and TRIGE.", "LTC.Product");
    }
    return product;
  };
  if (!partner_brand) {
    run.product = run.gclsRelay->read_text("LTC.Product");
  } else if (command == "CALCLTC" || command == "Illustration" || command == "TRANSFERTOESUB") {
    run.product = examine("LTC.Product");
  } else if (command == "CALCSCENARIO") {
    run.product = examine("LTC.ProductComparisonA");
    run.product = examine("LTC.ProductComparisonB");
  } else if (command == "USEA") {
    run.product = examine("LTC.ProductComparisonA");
  } else if (command == "USEB") {
    run.product = examine("LTC.ProductComparisonB");
  } else {
    run.product = run.gclsRelay->read_text("LTC.Product");
  }
}

void set_up_group(Run& run) {
  auto& relay = *run.gclsRelay;
  if (!run.host()) {
    run.giGroupIndex = static_cast<std::int16_t>(relay.read_number("Group.Index"));
    run.giGroupCount = static_cast<std::int16_t>(relay.read_number("Group.Count"));
    if (run.giGroupCount > 0) {
      run.gbCorpTaxBracketType = relay.read_bool("Group.CorpTaxBracketType");
      run.gsngCorpTaxBracket = static_cast<float>(relay.read_number("Group.CorpTaxBracket"));
      run.gstrGroupCompany = relay.read_text("Group.Company");
    }
    if (run.giGroupIndex == 1) KillFile(run, run.gstrAppPath + "group.ini");
    return;
  }
  if (run.gstrProductType != "LTCGroup") {
    run.giGroupIndex = 0;
    run.giGroupCount = 0;
    return;
  }
  const auto fill_group = [&run, &relay] {
    const auto globals = hostmap::FillGroupInfo(run.reporter, relay, run.guGroup);
    run.gbCorpTaxBracketType = globals.gbCorpTaxBracketType;
    run.gsngCorpTaxBracket = globals.gsngCorpTaxBracket;
    run.gstrGroupCompany = globals.gstrGroupCompany;
  };
  if (relay.read_bool("LTC.AllAgesQuote")) {
    fill_group();
    return;
  }
  run.giGroupIndex = 1;
  const std::string omit = relay.read_text("FCOL.WSOmit", " ");
  const auto report = [&run](const std::string& text) {
    run.reporter.report(kModule, kRoutine, text, messages::kError);
  };
  constexpr std::string_view kSoftwareProblem =
      "There was a software problem obtaining the clients to process. Check to see if there is valid client "
      "data in the Participants Data grid.";
  if (omit.empty() || omit == " ") {
    if (run.flags().gbLogOn) {
      report(
          "The string of Omit values from the client matrix of the multi-client product was returned empty "
          "from the Relay.ini file.");
    }
    fatal(run, kSoftwareProblem);
  }
  const auto count = ini::gfGetNumItemsInVTMatrix(omit, "", 0, run.flags().gbLogOn, report);
  if (count == 0) {
    fatal(run,
          "There are no clients to process.  Please enter in at least one client to run an illustration (make "
          "sure Omit is not checked).");
  }
  if (count < 0) fatal(run, kSoftwareProblem);
  run.giGroupCount = ini::gfGetNumItemsInVTMatrix(omit, "Y", 0, run.flags().gbLogOn, report);
  if (run.giGroupCount <= 0) {
    fatal(run,
          "There are no non-Omitted clients to process.  Please enter in at least one client to run an "
          "illustration and make sure Omit is not checked for at least one of them.");
  }
  fill_group();
}

bool is_partnership_product(std::string_view product) { return base::icontains(product, "Partnership"); }

void set_up_state(Run& run) {
  auto& relay = *run.gclsRelay;
  run.state_code = plans::StartUpStateRules(run.reporter, run.plan_state, relay, run.command());
  if (run.state_code != "IN") return;
  bool partnership = false;
  if (run.command() == "CALCSCENARIO") {
    partnership = is_partnership_product(relay.read_text("LTC.ProductComparisonA")) ||
                  is_partnership_product(relay.read_text("LTC.ProductComparisonB"));
  } else {
    partnership = is_partnership_product(run.product);
  }
  if (partnership) {
    run.reporter.ProcessCalcInfoMsg(
        "Indiana Partnership policies provide total asset protection only when the lifetime benefit amount "
        "is at or above the state's required minimum; smaller policies earn dollar-for-dollar asset "
        "protection.  Please make sure the lifetime benefit amount of this illustration is above the "
        "minimum for total asset protection.  The minimum changes every year; for 2008 it is $228,045.",
        messages::kInformative);
  }
}

// The joint-plan rule for the tab a transfer reads.
void joint_plan_info(Run& run, std::int16_t tab) {
  const plans::CaseContext ctx{*run.gclsRelay, run.giDisplayMode, run.host(), run.gstrProductType, run.command()};
  plans::gfiGetJointPlanInfo(run.reporter, run.plan_state, ctx, tab);
}

void dispatch(Run& run) {
  const std::string command = run.command();
  if (run.gstrProductType == "LTCGroup" && run.plan_state.flags.NewMultiClientStateFlag &&
      command != "Average Nursing Home Cost of Care" && command != "Product Features") {
    // The employer flow runs every participant itself.
    run.giPageCount = run.guPlanInfo.iNumPages;
  } else if (command == "Illustration") {
    if (run.host()) run.giDisplayMode = 0;
    StartIllustration(run, run.giGroupCount, run.gclsRelay->read_text("FCOL.WSOmit"), 0, false);
  } else if (command == "Product Features" || command == "Average Nursing Home Cost of Care") {
    run.giPageCount = 0;
  } else if (command == "CALCLTC") {
    if (run.host()) run.giDisplayMode = 1;
    StartIllustration(run, run.giGroupCount, run.gclsRelay->read_text("FCOL.WSOmit"), 0, false);
  } else if (command == "CALCSCENARIO") {
    run.giDisplayMode = 1;
    for (const char* letter : {"A", "B"}) {
      run.flags().gstrCommandCode = "CALCSCENARIO" + std::string(letter);
      RunIllustration(run, 1, 0);
      FillInPremiumFieldsFromCalc(run, "CALCSCENARIO", letter);
    }
    LogUpdatesToRelayUpd(run);
  } else if (command == "CLIENTIMPORT") {
    if (run.company_code != "KORA" && run.company_code != "KORAM") fatal(run, "", "LTC.AgentCode");
    LogUpdatesToRelayUpd(run);
  } else if (command == "TRANSFERTOESUB") {
    if (run.host()) {
      run.giDisplayMode = run.gstrDisplayOption == "Calc Only" ? 1 : 0;
      StartIllustration(run, run.giGroupCount, run.gclsRelay->read_text("FCOL.WSOmit"), 0, true);
    }
  } else if (command == "TRANSFERTOPARTNER" || command == "TRANSFERSCENARIOA" || command == "TRANSFERSCENARIOB") {
    joint_plan_info(run, command == "TRANSFERSCENARIOA" ? 1 : command == "TRANSFERSCENARIOB" ? 2 : 0);
    if (!run.plan_state.gbPartnerCoverage) {
      fatal(run,
            "Transfer Client Inputs to Partner Error: This functionality is only available for Joint "
            "Individual Plans.");
    }
    LogUpdatesToRelayUpd(run);
  } else if (command == "TRANSFERADDRESS") {
    joint_plan_info(run, 0);
    if (!run.plan_state.gbPartnerCoverage && !run.plan_state.gbSharedPlan) {
      fatal(run,
            "Transfer Client Address to Partner Error: This functionality is only available for Shared or "
            "Joint Individual Plans.");
    }
    LogUpdatesToRelayUpd(run);
  } else if (command == "USESUGGEST" || command == "USEA" || command == "USEB") {
    joint_plan_info(run, 0);
    LogUpdatesToRelayUpd(run);
  } else if (command == "SUGGESTPRODUCT") {
    LogUpdatesToRelayUpd(run);
  }
}

// Steps 1 to 25 of a run.
void Main(Run& run) {
  auto& flags = run.flags();
  run.separator_text = "\t";
  for (int i = 0; i < 4; ++i) run.separator_text += std::string(12, '-') + "\t";
  run.separator_text += "\r";

  set_up_paths(run);
  KillFile(run, run.gstrRelayPath + "relay.upd");
  // The host never writes relay.out: one left over would be read back as
  // this run's answer.
  if (run.host()) KillFile(run, run.gstrRelayPath + "relay.out");
  run.gclsRelay = ini::make_ini(run.store(), run.gstrRelayPath, "relay.ini");

  choose_command(run);
  const std::string command = run.command();

  if (command == "PLANB" || command == "PLANC") {
    LogUpdatesToRelayUpd(run);
    return;
  }
  if (asks_older_engine(command) && bfIsVarden1(run) && run.host()) {
    RunVarden1Illustration(run);
    throw HandedOff{};
  }

  run.gstrEngineVersion = run.host() ? engine_version()
                                     : messages::ReadINI(run.reporter, run.store(), "Identifiers", "LTC.Version",
                                                         run.gstrRelayPath + "relay.ini", "alpha");
  run.gstrErrorLogPath = run.gstrAppPath + "LTC_Errors.log";
  // The device is known before the log header names it.
  run.print_device = GetDevice(run);
  switch_logging(run);
  if (flags.gbTraceOn) run.reporter.trace("");

  run.gclsRelayOut = ini::make_ini(run.store(), run.gstrRelayPath, "relay.out");
  if (!run.host()) KillFile(run, run.gstrRelayPath + "relay.out");

  check_company_and_product(run);

  run.reporter.trace("Before call to OpenDB to open the database");
  if (!plans::open_database(run.plan_state, run.gstrAppPath).empty()) {
    // Transfer commands go on without the database.
    run.reporter.ProcessCalcInfoMsg("Could not open master state-plan database for initialization.", messages::kFatal);
  }
  run.reporter.trace("Before Initializing printer parameters");

  run.gstrLtcCfgPath = run.gstrRelayPath + "LTC_CFG.ini";
  if (!run.host()) KillFile(run, run.gstrLtcCfgPath);
  run.gclsLtcCfg = ini::make_ini(run.store(), run.gstrRelayPath, "LTC_CFG.ini");
  run.giPageCount = 0;
  run.gstrPageCountPath = run.gstrRelayPath + "PageCount.ini";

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
  m.text = "VB Error " + std::to_string(number) + ": " + description;
  m.severity = messages::kUnexpected;
  m.number = number;
  try {
    run.reporter.gpReportMessage(m);
  } catch (const messages::RunAborted&) {
  }
}

void end_after_fatal(Run& run) {
  if (!run.flags().gbOutputInProgress) {
    try {
      CreateRelayOutFiles(run);
    } catch (const messages::RunAborted&) {
    }
  }
  if (run.host()) {
    try {
      DoVantorFieldErrorUpdates(run);
    } catch (const messages::RunAborted&) {
    }
  }
}

}  // namespace

Run::Run(Platform& p, std::vector<std::string> arguments)
    : platform(p), args(std::move(arguments)), log(p.now), reporter(p.sink, log) {
  for (std::size_t i = 0; i < args.size(); ++i) {
    if (i > 0) gstrCommandLine += ' ';
    gstrCommandLine += args[i];
  }
}

int run_request(Run& run) {
  bool fatal_end = false;
  try {
    Main(run);
  } catch (const messages::RunAborted&) {
    fatal_end = true;
  } catch (const HandedOff&) {
    return 0;
  } catch (const base::VbError& e) {
    report_unexpected(run, e.number(), e.what());
    fatal_end = true;
  } catch (const std::exception& e) {
    report_unexpected(run, 5, e.what());
    fatal_end = true;
  }

  // ReleaseRunObjects: the records and tables go with the run; the database
  // is closed here so a long-lived process does not keep it open.
  plans::gDB_Close(run.plan_state);
  try {
    if (fatal_end) {
      end_after_fatal(run);
    } else {
      try {
        CreateRelayOutFiles(run);
      } catch (const messages::RunAborted&) {
        end_after_fatal(run);
      }
      run.reporter.trace("End of Main: Normal termination of application.");
    }
    run.store().flush();
  } catch (const base::PlatformError& e) {
    // The host's files could not be written: the one case the exit status
    // has to tell.
    run.platform.sink.show("Fatal Error:", e.what(), messages::kFatal);
    return 2;
  }
  return 0;
}

}  // namespace ltc::shell
