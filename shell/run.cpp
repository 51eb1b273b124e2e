/*
 * Defines a run_request overload that takes the command line as text.
 */
#include "shell/run.h"

namespace ltc::shell {

int run_request(const std::string& command_line) { return command_line.empty() ? 0 : 0; }

}  // namespace ltc::shell
