#include "shell/run_end.h"

#include <array>

#include "ini/relay_text.h"

namespace ltc::shell {
namespace {

constexpr std::array<std::string_view, 7> kCalcFields = {
    "FCOL.LTCPolicy.Premium", "LTC.Discount",      "LTC.Subtotal",    "FCOL.LTCPremium2",
    "FCOL.LTCDiscount2",      "FCOL.LTCSubtotal2", "LTC.TotalPremium"};

constexpr std::array<std::string_view, 7> kScenarioFields = {
    "FCOL.LTCPremium",   "FCOL.LTCDiscount",  "FCOL.LTCSubtotal",    "FCOL.LTCPremium2",
    "FCOL.LTCDiscount2", "FCOL.LTCSubtotal2", "FCOL.LTCTotalPremium"};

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
    fatal = errors.GetSeverity() == "Fatal Error";
  }
  if (run.page_count >= 1 && !fatal) {
    const std::string n = std::to_string(run.page_count);
    out.set_Section("EMF");
    out.WriteINI("File", run.relay_path + "page(" + n + ").emf", ini::kText);
    if (run.plan_state.selection.flags.nat_partnership_state) {
      const char sep = ini::kValueSeparator;
      out.WriteINI("File1",
                   run.relay_path + "page(" + n + "," + n + ").emf" + sep + "Partnership Note" + sep + "U" + sep + "P",
                   ini::kText);
    }
  }
  out.set_Section("Engine");
  out.WriteINI("Status", fatal ? 1 : 0, ini::kNumber);
}

}  // namespace

void CreateRelayOutFiles(Run& run) {
  OutputGuard guard(run);
  if (!run.host()) return;
  if (run.flags().report_command) {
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
  const std::string& command = run.command();
  auto& updates = run.reporter.updates;
  if (command == "CALCLTC") {
    for (auto f : kCalcFields) updates.FillInFields(std::string(f), "Invalid Input.");
  } else if (command == "CALCSCENARIOA" || command == "CALCSCENARIOB") {
    const std::string letter = command.substr(command.size() - 1);
    for (auto f : kScenarioFields) updates.FillInFields(std::string(f) + letter, "Invalid Input.");
  } else if (command == "SUGGESTPRODUCT") {
    updates.FillInFields("FCOL.LTCBenPlan", "No suggested product for input given.");
  }
  LogUpdatesToRelayUpd(run);
}

}  // namespace ltc::shell
