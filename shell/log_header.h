// The body of the log header: version, system information, print device,
// the case's relay.ini and the application folder's entries.
#pragma once

#include <string>

#include "shell/run.h"

namespace ltc::shell {

std::string build_log_header(Run& run);

}  // namespace ltc::shell
