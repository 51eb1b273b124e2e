/*
 * Reads the host's command line, where an optional leading "-CODE" names the command and the text
 * after it names a case folder. host_command_code extracts the code, and map_command_code looks
 * that code up in a fixed table to get an engine command and a display option. host_case_folder
 * picks the folder from the parsed arguments or the rest of the line, checking each candidate
 * against an existence test the caller supplies. is_report_command tells which commands produce
 * reports.
 */
#include "shell/command_line.h"

#include <array>

#include "base/files.h"
#include "base/text.h"

namespace ltc::shell {
namespace {

using messages::Command;

struct CommandRow {
  std::string_view received;
  Command command;
  DisplayOption option;
};

// The lookup is an exact, case-sensitive match, and a short and a long form can map to the same
// command. The two transfer-to-e-app codes share one command but differ in display option.
constexpr std::array<CommandRow, 22> kCommandTable = {{
    {"I", Command::illustration, DisplayOption::preview},
    {"Illustration", Command::illustration, DisplayOption::preview},
    {"P", Command::product_features, DisplayOption::preview},
    {"Product Features", Command::product_features, DisplayOption::preview},
    {"A", Command::average_cost_of_care, DisplayOption::preview},
    {"Average Nursing Home Cost of Care", Command::average_cost_of_care, DisplayOption::preview},
    {"CALCLTC", Command::calc_ltc, DisplayOption::calc_only},
    {"GROUPCALC", Command::calc_ltc, DisplayOption::calc_only},
    {"SUGGESTPRODUCT", Command::suggest_product, DisplayOption::solve},
    {"USESUGGEST", Command::use_suggest, DisplayOption::transfer},
    {"CALCSCENARIO", Command::calc_scenario, DisplayOption::calc_only},
    {"USEA", Command::use_a, DisplayOption::transfer},
    {"USEB", Command::use_b, DisplayOption::transfer},
    {"CLIENTIMPORT", Command::client_import, DisplayOption::transfer},
    {"TRANSFERTOPARTNER", Command::transfer_to_partner, DisplayOption::transfer},
    {"TRANSFERSCENARIOA", Command::transfer_scenario_a, DisplayOption::transfer},
    {"TRANSFERSCENARIOB", Command::transfer_scenario_b, DisplayOption::transfer},
    {"TRANSFERADDRESS", Command::transfer_address, DisplayOption::transfer},
    {"TRANSFERTOESUB", Command::transfer_to_esub, DisplayOption::calc_only},
    {"Transfer Quote to E-App", Command::transfer_to_esub, DisplayOption::preview},
    {"PLANB", Command::plan_b, DisplayOption::transfer},
    {"PLANC", Command::plan_c, DisplayOption::transfer},
}};

}  // namespace

// Any non-empty line counts as coming from the host.
bool is_host_command_line(std::string_view command_line) { return !command_line.empty(); }

std::string host_command_code(std::string_view command_line) {
  // For example, "-USEA /t/case" gives "USEA" and "-PLANB" gives "PLANB". A line that does not
  // start with '-' gives an empty code.
  if (command_line.empty() || command_line.front() != '-') return {};
  const auto rest = command_line.substr(1);
  return std::string(rest.substr(0, rest.find(' ')));
}

CaseFolder host_case_folder(std::string_view command_line, const std::vector<std::string>& args,
                            const std::function<bool(const std::string&)>& folder_exists) {
  CaseFolder out;
  std::string_view rest = command_line;
  if (!rest.empty() && rest.front() == '-') {
    const auto blank = rest.find(' ');
    // A code with no blank after it leaves nothing for the folder.
    rest = blank == std::string_view::npos ? std::string_view{} : rest.substr(blank + 1);
  }
  if (host_command_code(command_line) == "TRANSFERTOESUB") {
    // For this command, the whole remainder, with its quotes removed and trimmed, is taken without
    // any existence check and marked as quoted.
    out.folder = base::trim(base::replace_all(rest, "\"", ""));
    out.quoted = true;
    return out;
  }
  // A folder with blanks arrives as one argument (there are no short names
  // without blanks here). Taken as given whenever it names a folder, so
  // "/t/smith jones" never turns into "/t/smith"; the cut at the first blank
  // is for a line that names no folder as it stands.
  for (const std::string_view given : {args.size() >= 2 ? std::string_view(args[1]) : std::string_view(), rest}) {
    if (!given.empty() && folder_exists(std::string(given))) {
      out.folder = std::string(given);
      return out;
    }
  }
  // If neither candidate exists, the folder is the text up to the first blank.
  out.folder = std::string(rest.substr(0, rest.find(' ')));
  return out;
}

EngineInfo map_command_code(std::string_view received) {
  // The code is trimmed before matching. An unknown or empty code falls through to illustration
  // with preview.
  const std::string code = base::trim(received);
  for (const auto& row : kCommandTable) {
    if (row.received == code) return {row.command, row.option};
  }
  return {Command::illustration, DisplayOption::preview};
}

bool is_report_command(Command command) {
  // Only these four commands produce reports.
  return command == Command::illustration || command == Command::product_features ||
         command == Command::average_cost_of_care || command == Command::transfer_to_esub;
}

}  // namespace ltc::shell
