// The command line of ostrel-batch.
#pragma once

#include <optional>
#include <string>
#include <variant>
#include <vector>

#include "batch/batch_run.h"

namespace ltc::batch {

struct CommandLine {
  std::string input;   // empty or "-": standard input
  std::string output;  // empty or "-": standard output
  std::string pdf;     // the worksheet document of the first case, with --explain
  bool help = false;
  bool version = false;
  BatchOptions options;
};

// The parsed line, or the text of what is wrong with it.
std::variant<CommandLine, std::string> parse_command_line(const std::vector<std::string>& args);

extern const char* const kUsage;

}  // namespace ltc::batch
