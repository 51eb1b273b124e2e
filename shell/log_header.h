// The body of the log header: version, system information, print device,
// the case's relay.ini and the application folder's entries.
#pragma once

#include <string>

#include "shell/run.h"

namespace ltc::shell {

std::string build_log_header(Run& run);

// Opens LTC_Errors.log in the application folder, or in the case folder when
// the application folder cannot take it; true when the log is open.
bool open_engine_log(Run& run);

}  // namespace ltc::shell
