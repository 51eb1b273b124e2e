// Where the host keeps its program and its cases, from its settings files.
#pragma once

#include <string>
#include <string_view>

#include "shell/run.h"

namespace ltc::shell {

// The host's application folder ("Rodurudi.ini", section "Vantor6", key
// "AppPath", in the system settings folder).
std::string fstrGetVantorPath(Run& run);
// The host's cases folder ("Vantor6.ini", section "Path", key "Cases", in the
// host's application folder); empty when the host folder is unknown. (gfstrGetVantorCasesFolderPath)
std::string host_cases_folder_path(Run& run);
// The "Cases/" folder beside the case folder, or the application folder. (gfstrGetVantorCasesPath)
std::string host_cases_path(Run& run, std::string_view folder);

// Deletes a file when it exists; true when it does not exist afterwards.
bool KillFile(Run& run, const std::string& path);

// Writes the agent's marker file into the cases folder: only for an agent
// code that is a plain file name, never through a symbolic link, read-only.
void CreateAgentMarkerFile(Run& run, std::string_view agent_code);

}  // namespace ltc::shell
