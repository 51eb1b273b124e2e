/*
 * Writes the files the host reads at the end of a run. CreateRelayOutFiles holds
 * output_in_progress for its whole body. Under a host, it writes relay.out for report commands and
 * otherwise logs errors into relay.upd. DoVantorFieldErrorUpdates fills the command's result
 * fields with error text and then logs updates to relay.upd. SaveAnswerFiles and SaveOtherFiles
 * flush the store's pending files to disk; only the second tolerates a failure, and only for
 * ALDR.ini.
 */
#include "shell/run_end.h"

#include <array>

#include "base/errors.h"
#include "base/text.h"
#include "ini/relay_text.h"

namespace ltc::shell {
namespace {

// Result fields of a failed calc_ltc request, each set to "Invalid Input.".
constexpr std::array<std::string_view, 7> kCalcFields = {
    "FCOL.LTCPolicy.Premium", "LTC.Discount",      "LTC.Subtotal",    "FCOL.LTCPremium2",
    "FCOL.LTCDiscount2",      "FCOL.LTCSubtotal2", "LTC.TotalPremium"};

// The calc_scenario counterparts: the failed scenario's letter is appended to each, so for
// scenario b FCOL.LTCTotalPremium becomes FCOL.LTCTotalPremiumB.
constexpr std::array<std::string_view, 7> kScenarioFields = {
    "FCOL.LTCPremium",   "FCOL.LTCDiscount",  "FCOL.LTCSubtotal",    "FCOL.LTCPremium2",
    "FCOL.LTCDiscount2", "FCOL.LTCSubtotal2", "FCOL.LTCTotalPremium"};

// Scoped flag: output_in_progress is true while the guard lives and is cleared on any exit,
// including an early return or an exception.
struct OutputGuard {
  explicit OutputGuard(Run& r) : run(r) { run.flags().output_in_progress = true; }
  ~OutputGuard() { run.flags().output_in_progress = false; }
  Run& run;
};

void write_relay_out(Run& run) {
  auto& out = *run.relay_out;
  bool fatal = false;
  const auto& errors = run.reporter.errors;
  if (errors.Count() > 0) {
    errors.Log(run.store(), run.relay_path, "relay.out", run.flags().esub_error);
    // Only a "Fatal Error" severity suppresses the page entries and turns Status to 1; lesser
    // errors are logged but leave Status 0.
    fatal = errors.GetSeverity() == "Fatal Error";
  }
  // Page entries need at least one page and no fatal error; with page_count 3 File is
  // <relay_path>page(3).emf and File1 names page(3,3).emf.
  if (run.page_count >= 1 && !fatal) {
    const std::string n = std::to_string(run.page_count);
    out.set_section("EMF");
    out.write("File", run.relay_path + "page(" + n + ").emf", ini::kText);
    if (run.plan_state.selection.flags.nat_partnership_state) {
      const char sep = ini::kValueSeparator;
      out.write("File1",
                run.relay_path + "page(" + n + "," + n + ").emf" + sep + "Partnership Note" + sep + "U" + sep + "P",
                ini::kText);
    }
  }
  out.set_section("Engine");
  // Status is written in every case, 1 after a fatal error, else 0.
  out.write("Status", fatal ? 1 : 0, ini::kNumber);
}

// Without the default the device is still known for this run; the next run
// asks again.
bool is_optional(const std::string& path) {
  const auto slash = path.rfind('/');
  // Compares only the file name, ignoring case, so "/x/aldr.INI" and "ALDR.ini" both match.
  return base::iequals(slash == std::string::npos ? path : path.substr(slash + 1), "ALDR.ini");
}

}  // namespace

void CreateRelayOutFiles(Run& run) {
  OutputGuard guard(run);
  // The guard comes first, so the flag is raised and cleared even for a stand-alone run that
  // writes nothing.
  if (!run.host()) return;
  if (run.flags().report_command) {
    // relay.out is created only if the run has not opened it already.
    if (!run.relay_out) run.relay_out = ini::make_ini(run.store(), run.relay_path, "relay.out");
    write_relay_out(run);
    return;
  }
  if (!run.relay_path.empty() && run.reporter.errors.Count() > 0) {
    run.reporter.errors.Log(run.store(), run.relay_path, "relay.upd", run.flags().esub_error);
  }
}

void LogUpdatesToRelayUpd(Run& run) {
  if (!run.host() || run.relay_path.empty() || run.reporter.updates.Count() == 0) return;
  run.reporter.updates.Log(run.store(), run.relay_path, "relay.upd");
}

void DoVantorFieldErrorUpdates(Run& run) {
  using messages::Command;
  const Command command = run.command();
  const auto scenario = run.flags().scenario;
  auto& updates = run.reporter.updates;
  if (command == Command::calc_ltc) {
    for (auto f : kCalcFields) updates.FillInFields(std::string(f), "Invalid Input.");
  } else if (command == Command::calc_scenario && scenario != messages::Scenario::policy) {
    // The scenario whose pass failed.
    const std::string letter(messages::scenario_letter(scenario));
    for (auto f : kScenarioFields) updates.FillInFields(std::string(f) + letter, "Invalid Input.");
  } else if (command == Command::suggest_product) {
    updates.FillInFields("FCOL.LTCBenPlan", "No suggested product for input given.");
  }
  LogUpdatesToRelayUpd(run);
}

void SaveAnswerFiles(Run& run) {
  // relay.upd is flushed before relay.out; a failure propagates and stops the second flush.
  for (const char* name : {"relay.upd", "relay.out"}) run.store().flush_file(run.relay_path + name);
}

bool SaveOtherFiles(Run& run) {
  bool reported = false;
  for (const auto& path : run.store().unsaved_files()) {
    try {
      run.store().flush_file(path);
    } catch (const base::PlatformError& e) {
      // A failed ALDR.ini is only logged and does not set the returned flag.
      if (is_optional(path)) {
        run.reporter.log(e.what());
        continue;
      }
      run.reporter.report("Main", "Sub Main", e.what(), messages::kError);
      reported = true;
    }
  }
  return reported;
}

}  // namespace ltc::shell
