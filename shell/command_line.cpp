#include "shell/command_line.h"

#include <array>

#include "base/files.h"
#include "base/text.h"

namespace ltc::shell {
namespace {

struct CommandRow {
  std::string_view received;
  std::string_view command;
  std::string_view option;
};

constexpr std::array<CommandRow, 23> kCommandTable = {{
    {"I", "Illustration", "Preview"},
    {"Illustration", "Illustration", "Preview"},
    {"P", "Product Features", "Preview"},
    {"Product Features", "Product Features", "Preview"},
    {"A", "Average Nursing Home Cost of Care", "Preview"},
    {"Average Nursing Home Cost of Care", "Average Nursing Home Cost of Care", "Preview"},
    {"CALCLTC", "CALCLTC", "Calc Only"},
    {"GROUPCALC", "CALCLTC", "Calc Only"},
    {"SUGGESTPRODUCT", "SUGGESTPRODUCT", "Solve"},
    {"USESUGGEST", "USESUGGEST", "Transfer"},
    {"CALCSCENARIO", "CALCSCENARIO", "Calc Only"},
    {"USEA", "USEA", "Transfer"},
    {"USEB", "USEB", "Transfer"},
    {"CLIENTIMPORT", "CLIENTIMPORT", "Transfer"},
    {"TRANSFERTOPARTNER", "TRANSFERTOPARTNER", "Transfer"},
    {"TRANSFERSCENARIOA", "TRANSFERSCENARIOA", "Transfer"},
    {"TRANSFERSCENARIOB", "TRANSFERSCENARIOB", "Transfer"},
    {"TRANSFERADDRESS", "TRANSFERADDRESS", "Transfer"},
    {"TRANSFERTOESUB", "TRANSFERTOESUB", "Calc Only"},
    {"Transfer Quote to E-App", "TRANSFERTOESUB", "Preview"},
    {"PLANB", "PLANB", "Transfer"},
    {"PLANC", "PLANC", "Transfer"},
    {"", "Illustration", "Preview"},
}};

}  // namespace

bool is_host_command_line(std::string_view command_line) { return !command_line.empty(); }

std::string host_command_code(std::string_view command_line) {
  if (command_line.empty() || command_line.front() != '-') return {};
  const auto rest = command_line.substr(1);
  return std::string(rest.substr(0, rest.find(' ')));
}

CaseFolder host_case_folder(std::string_view command_line, const std::vector<std::string>& args) {
  CaseFolder out;
  std::string_view rest = command_line;
  if (!rest.empty() && rest.front() == '-') {
    const auto blank = rest.find(' ');
    rest = blank == std::string_view::npos ? std::string_view{} : rest.substr(blank + 1);
  }
  if (host_command_code(command_line) == "TRANSFERTOESUB") {
    out.folder = base::trim(base::replace_all(rest, "\"", ""));
    out.quoted = true;
    return out;
  }
  // A folder with blanks arrives as one argument (there are no short names
  // without blanks here). Taken as given whenever it names a folder, so
  // "/t/smith jones" never turns into "/t/smith"; the cut at the first blank
  // is for a line that names no folder as it stands.
  for (const std::string_view given : {args.size() >= 2 ? std::string_view(args[1]) : std::string_view(), rest}) {
    if (!given.empty() && base::folder_exists(std::string(given))) {
      out.folder = std::string(given);
      return out;
    }
  }
  out.folder = std::string(rest.substr(0, rest.find(' ')));
  return out;
}

EngineInfo map_command_code(std::string_view received) {
  const std::string code = base::trim(received);
  for (const auto& row : kCommandTable) {
    if (row.received == code) return {std::string(row.command), std::string(row.option)};
  }
  return {"Illustration", "Preview"};
}

bool is_report_command(std::string_view command_code) {
  return command_code == "Illustration" || command_code == "Product Features" ||
         command_code == "Average Nursing Home Cost of Care" || command_code == "TRANSFERTOESUB";
}

}  // namespace ltc::shell
