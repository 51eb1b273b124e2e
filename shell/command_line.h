// The host's command line: "-CODE folder", and the command table.
#pragma once

#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "messages/command.h"

namespace ltc::shell {

// bfSetVantorFlag
bool is_host_command_line(std::string_view command_line);

// The text between the leading hyphen and the first blank; empty when the
// line does not start with a hyphen. (gfstrGetVantorCommandCode)
std::string host_command_code(std::string_view command_line);

struct CaseFolder {
  std::string folder;
  bool quoted = false;  // esub_path_quoted
};

// The case folder of a host command line. `args` are the engine's arguments:
// the second argument as given, else the whole rest of the line, is the case
// folder when it names an existing folder; otherwise the folder ends at the
// first blank, as the host's joined command line is read.
// (gfstrGetVantorTempFolderPath)
// `folder_exists` answers whether a folder is there (the run's store).
CaseFolder host_case_folder(std::string_view command_line, const std::vector<std::string>& args,
                            const std::function<bool(const std::string&)>& folder_exists);

// What the host wants done with the result ("Preview", "Calc Only",
// "Solve", "Transfer").
enum class DisplayOption { preview, calc_only, solve, transfer };

struct EngineInfo {
  messages::Command command = messages::Command::illustration;
  DisplayOption option = DisplayOption::preview;
};

// Maps a received code ("I", "CALCLTC", "GROUPCALC", ...) to the command and
// its display option; anything unknown is an illustration preview.
EngineInfo map_command_code(std::string_view received);

// Commands that produce pages or a transfer: their answer goes to relay.out.
bool is_report_command(messages::Command command);

}  // namespace ltc::shell
