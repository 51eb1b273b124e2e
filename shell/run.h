// The run: one request from command line to output files.
#pragma once

#include <string>

namespace ltc::shell {

int run_request(const std::string& command_line);

}  // namespace ltc::shell
