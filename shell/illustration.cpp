#include "shell/illustration.h"

#include "shell/host_folders.h"
#include "shell/ini/relay_text.h"
#include "shell/messages/ini_report.h"
#include "shell/run_end.h"

namespace ltc::shell {
namespace {

constexpr std::string_view kModule = "Main";

}  // namespace

void StartIllustration(Run& run, int client_count, const std::string& omit_matrix, int scenario_flag,
                       bool eapp_transfer) {
  messages::ContextGuard context(run.reporter, kModule, "Sub StartIllustration");
  if (run.gstrProductType != "LTCGroup") {
    RunIllustration(run, scenario_flag, 1);
    if (!run.host()) return;
    (void)eapp_transfer;
  } else {
    run.reporter.report(
        kModule, "Sub StartIllustration",
        "These illustrations were run using the primary state of the business.  An illustration for a "
        "participant who resides in another state must be run for that state, using that state's "
        "illustration, application and forms, and the agent must be licensed and appointed in both states.",
        messages::kInformative);
    const auto report = [&run](const std::string& text) {
      run.reporter.report(kModule, "Sub StartIllustration", text, messages::kError);
    };
    for (int position = 1; position <= client_count; ++position) {
      if (ini::gfstrExtractInfoFromVTMatrix(omit_matrix, position, report) != "N") continue;
      KillFile(run, run.gstrLtcCfgPath);
      RunIllustration(run, scenario_flag, position);
      ++run.giGroupIndex;
    }
  }
  if (run.host()) LogUpdatesToRelayUpd(run);
}

void RunIllustration(Run& run, int scenario_flag, int participant_index) {
  messages::ContextGuard context(run.reporter, kModule, "Sub RunIllustration");
  if (!run.host()) {
    run.reporter.trace("Before call to FillAgent");
  } else {
    run.reporter.trace("Before call to FillAgentFromVantor");
  }
  run.reporter.trace("Before call to ProcessIllustration");
  ProcessIllustration(run, 1, scenario_flag, participant_index);
  run.reporter.trace("End of RunIllustration routine");
}

void ProcessIllustration(Run& run, int pass_count, int scenario_flag, int participant_index) {
  messages::ContextGuard context(run.reporter, kModule, "Sub ProcessIllustration");
  (void)scenario_flag;
  (void)participant_index;
  for (int pass = 1; pass <= pass_count; ++pass) {
    if (pass == 1) run.reporter.trace("Before call to FillClient for Client");
    run.reporter.trace("Before call to CalcPremiumVT");
    run.reporter.trace("Before call to SetUpDisplay");
    run.reporter.trace("After Select Case giDisplayMode");
  }
  if (run.giDisplayMode >= -3 && run.giDisplayMode <= 0) {
    KillFile(run, run.gstrPageCountPath);
    run.reporter.trace("Before call to WriteINI");
    messages::WriteINI(run.reporter, run.store(), "Page Count", "Number_of_pages", std::to_string(run.giPageCount),
                       run.gstrPageCountPath);
  }
  run.reporter.trace("At end of ProcessIllustration routine");
}

}  // namespace ltc::shell
