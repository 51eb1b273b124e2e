// The run: everything one request owns, from the command line to the output
// files. What the old program kept process-wide lives here, so several runs
// can exist in one process.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "base/datetime.h"
#include "calc/step_recorder.h"
#include "hostmap/case_context.h"
#include "hostmap/print_selection.h"
#include "ini/ini_file.h"
#include "ini/ini_store.h"
#include "messages/log_writer.h"
#include "messages/reporter.h"
#include "model/agent.h"
#include "model/client.h"
#include "model/group.h"
#include "model/plan_info.h"
#include "model/premium_results.h"
#include "plans/case_context.h"
#include "plans/plan_state.h"
#include "shell/command_line.h"

namespace ltc::report {
struct ReportContext;
}

namespace ltc::shell {

// Where the engine finds what Windows gave the old program; see the README.
struct Settings {
  // The engine's own folder, ending in "/".
  std::string app_path;
  // Holds "Rodurudi.ini" (the old Windows folder).
  std::string system_settings_dir = "/etc/ostrel";
  // The maker's shared settings folder (the old common-files folder).
  std::string common_files_dir = "/usr/local/share/Aldermoor Assurance";
  // The client file the import accepts; empty: "pellow.dat" in
  // common_files_dir. A relative path is taken from the application folder.
  std::string client_file{};
  // Receives a copy of each proposal's drawn pages in the document format,
  // for the benchmarks' render floor; empty: none.
  std::string document_copy{};
  // Receives the content of each proposal as plain text; empty: none.
  std::string proposal_text{};
};

// Services borrowed for the whole run.
struct Platform {
  ini::IniStore& ini;
  messages::MessageSink& sink;
  Settings settings;
  base::Date today;
  std::function<base::DateTime()> now;
  // A long-lived process's open database and loaded tables; empty for a
  // single request, which opens and loads its own.
  plans::SharedPlans shared_plans{};
};

struct Run {
  Run(Platform& p, std::vector<std::string> arguments);

  Platform& platform;
  // The engine's arguments, for the hand-off to the older engine.
  std::vector<std::string> args;

  messages::LogWriter log;
  messages::Reporter reporter;

  std::string command_line;
  std::string app_path;
  std::string temp_folder_path;
  std::string relay_path;
  DisplayOption display_option = DisplayOption::preview;
  std::int16_t display_mode = 0;
  bool command_code_on_line = false;
  bool esub_path_quoted = false;
  // The e-application transfer ran in this run.
  bool esub_attempted = false;
  std::string engine_version;
  std::string error_log_path;
  std::string ltc_cfg_path;
  std::string page_count_path;
  plans::ProductType product_type = plans::ProductType::none;
  std::int16_t group_index = 0;
  std::int16_t group_count = 0;
  bool corp_tax_bracket_type = false;
  float corp_tax_bracket = 0;
  std::string group_company;
  std::int16_t page_count = 0;
  // Line between blocks of the calculation-value writers.
  std::string separator_text;
  // The print device chosen at start-up.
  std::string print_device = "DISPLAY";
  // Company (agent) code and product of the request.
  std::string company_code;
  std::string product;
  std::string state_code;

  // Records and the plan side of the run.
  model::Insured client;
  model::Insured partner;
  // What the last calculation of each insured gave.
  model::PremiumResults client_premiums;
  model::PremiumResults partner_premiums;
  model::PlanInfo plan_info;
  model::Agent agent;
  model::Group group;
  plans::PlanState plan_state;
  hostmap::CaseFlags case_flags;
  hostmap::PrintSelection print_selection;
  // True while the spouse/partner pass runs; the report pages read it.
  bool second_pass = false;
  // An employer case takes each participant's proposal pages from the
  // report context once its illustration sequence has run.
  std::function<void(report::ReportContext&)> take_participant_pages;
  // Receives each premium step of the case's calculation (the batch
  // program's worksheet); null for none.
  calc::StepRecorder* step_recorder = nullptr;

  std::optional<ini::IniFile> relay;
  std::optional<ini::IniFile> relay_out;
  std::optional<ini::IniFile> ltc_cfg;

  // Run-wide flags that also decide how messages are decorated.
  messages::ReportFlags& flags() { return reporter.flags; }
  bool host() const { return reporter.flags.under_host; }
  messages::Command command() const { return reporter.flags.command; }
  ini::IniStore& store() { return platform.ini; }
};

// Runs one request; the answer is the process exit status: 0 whenever the
// output files were written.
int run_request(Run& run);

}  // namespace ltc::shell
