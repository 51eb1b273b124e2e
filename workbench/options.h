// The workbench's command line.
#pragma once

#include <string>
#include <string_view>

#include "workbench/workbench.h"

namespace ltc::workbench {

inline constexpr std::string_view kUsage =
    "Usage: ostrel-workbench [--port N] [--address ADDRESS] [--cases FOLDER]\n"
    "  --port N          port to listen on (default 8765; 0 picks a free one)\n"
    "  --address ADDRESS address to listen on (default 127.0.0.1, this machine only)\n"
    "  --cases FOLDER    folder of the saved cases (default: OSTREL_WORKBENCH_CASES,\n"
    "                    else workbench-cases in the application folder)\n";

inline constexpr int kDefaultPort = 8765;

struct ParsedOptions {
  Settings settings;
  std::string address = "127.0.0.1";
  int port = kDefaultPort;
  bool help = false;
  std::string error;  // the first thing wrong with the command line
};

// `app_folder` is where ostrel and the page files are; `cases_setting` the
// OSTREL_WORKBENCH_CASES value (empty when unset).
ParsedOptions parse_options(int argc, const char* const* argv, const std::string& app_folder,
                            const std::string& cases_setting);
ParsedOptions parse_options(int argc, char** argv, const std::string& app_folder);

// 127.0.0.0/8, ::1 and "localhost".
bool is_loopback(std::string_view address);

}  // namespace ltc::workbench
