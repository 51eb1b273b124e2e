// The print device chosen at start-up from the maker's shared setting.
#pragma once

#include <string>

#include "shell/run.h"

namespace ltc::shell {

// "ALDR.ini" in the cases folder (under the host) or the engine's folder,
// then in the maker's common-files folder. Empty means the system's printer,
// which is looked up only when a document is printed or the log names it.
std::string GetDevice(Run& run);

// The device the print canvas ends up with: the configured one, else the
// system's default printer, else the first printer that is not a fax, else
// "DISPLAY". Asks the print system only when no device is configured.
std::string resolved_print_device(Run& run);

}  // namespace ltc::shell
