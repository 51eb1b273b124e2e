// A whole batch: cases streamed from the input in blocks, priced on
// `jobs` threads, answered in input order. Memory holds one block at a
// time, whatever the number of cases.
#pragma once

#include <cstdint>
#include <functional>
#include <istream>
#include <optional>
#include <ostream>
#include <string>
#include <vector>

#include "batch/case_runner.h"

namespace ltc::batch {

enum class Format { json_lines, csv };

struct BatchOptions {
  int jobs = 1;
  // Every case gets its worksheet, as if it asked with "explain".
  bool explain = false;
  Format input = Format::json_lines;
  Format output = Format::json_lines;
  // CSV answer columns; empty: default_csv_fields().
  std::vector<std::string> fields;
  // For CSV rows without a "command" column.
  std::optional<BatchCommand> default_command;
  // Called after each block with the cases done and the input bytes read.
  std::function<void(std::size_t cases, std::uintmax_t bytes)> progress;
};

struct BatchTotals {
  std::size_t cases = 0;
  std::size_t errors = 0;
};

BatchTotals run_batch(std::istream& in, std::ostream& out, const BatchSettings& settings, const BatchOptions& options);

}  // namespace ltc::batch
