/*
 * Turns the command line into ParsedOptions. Defaults come first, then each option is applied in
 * order. Parsing stops at the first error, which is left in `error`. A repeated option overwrites
 * the earlier value, and --help does not stop parsing, so a later error still wins in main.
 */
#include "workbench/options.h"

#include <algorithm>
#include <cstdlib>
#include <thread>

namespace ltc::workbench {

ParsedOptions parse_options(int argc, const char* const* argv, const std::string& app_folder,
                            const std::string& cases_setting) {
  ParsedOptions parsed;
  parsed.settings.app_folder = app_folder;
  // Joined without a separator, so app_folder must end with a slash for the default to land inside
  // it.
  parsed.settings.cases_folder = cases_setting.empty() ? app_folder + "workbench-cases" : cases_setting;
  // hardware_concurrency may return 0; at least one run is always allowed.
  parsed.settings.max_runs = std::max(1u, std::thread::hardware_concurrency());
  for (int i = 1; i < argc; ++i) {
    const std::string_view arg = argv[i];
    if (arg == "--help" || arg == "-h") {
      parsed.help = true;
      continue;
    }
    if (arg != "--port" && arg != "--address" && arg != "--cases") {
      parsed.error = "Unknown option " + std::string(arg) + ".";
      return parsed;
    }
    if (i + 1 >= argc) {
      parsed.error = "Option " + std::string(arg) + " needs a value.";
      return parsed;
    }
    const std::string value = argv[++i];
    if (arg == "--address") {
      parsed.address = value;
    } else if (arg == "--cases") {
      parsed.settings.cases_folder = value;
    } else {
      // At most five digits, so stoi cannot overflow; "99999" passes this test and is refused by
      // the range check.
      const bool digits = !value.empty() && value.size() <= 5 &&
                          value.find_first_not_of("0123456789") == std::string::npos;
      if (!digits || std::stoi(value) > 65535) {
        parsed.error = "The port must be a number from 0 to 65535.";
        return parsed;
      }
      parsed.port = std::stoi(value);
    }
  }
  return parsed;
}

ParsedOptions parse_options(int argc, char** argv, const std::string& app_folder) {
  // An unset variable is passed on as empty, which selects the default folder.
  const char* cases = std::getenv("OSTREL_WORKBENCH_CASES");
  return parse_options(argc, argv, app_folder, cases ? cases : "");
}

bool is_loopback(std::string_view address) {
  // A purely textual test: "localhost" must match exactly, any "127." prefix counts, and names
  // that merely resolve to loopback do not.
  return address == "localhost" || address == "::1" || address.starts_with("127.");
}


}  // namespace ltc::workbench
