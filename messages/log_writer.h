// LogWriter: the trace and error log LTC_Errors.log. Each entry opens, locks,
// appends and closes the file, so the log is complete up to the last entry
// and entries of runs sharing the file never interleave.
#pragma once

#include <functional>
#include <string>
#include <string_view>

#include "base/datetime.h"

namespace ltc::messages {

class LogWriter {
 public:
  // `now` gives the wall-clock time for entry stamps.
  explicit LogWriter(std::function<base::DateTime()> now) : now_(std::move(now)) {}

  // Deletes an earlier log of that path, creates the file (mode 0600) and
  // writes `header` (already formatted) after the title lines. True when the
  // log was opened.
  bool Init(std::string_view title, const std::string& path, const std::string& header_body);
  // One entry: time stamp, blank, body, text, CR LF. `tracing` is the trace
  // switch of the run.
  void LogIt(std::string_view text, std::string_view context, std::string_view detail, bool tracing);
  bool is_open() const { return !path_.empty(); }
  const std::string& path() const { return path_; }

 private:
  void append(std::string_view bytes);
  std::function<base::DateTime()> now_;
  std::string path_;
};

}  // namespace ltc::messages
