// Runs the real engine of the application folder on one case, as the host
// does: a fresh case folder, the relay.ini, the command line, a bounded wait,
// then everything the run left behind is read and the folder removed.
#pragma once

#include <chrono>
#include <condition_variable>
#include <mutex>
#include <string>
#include <vector>

#include "workbench/case_request.h"

namespace ltc::workbench {

struct NamedFile {
  std::string name;
  std::string bytes;
};

struct EngineRun {
  int exit_status = -1;   // the engine's exit status; -1 when it did not end normally
  bool timed_out = false;
  std::string failure;    // why the engine could not be started, or empty
  std::string stderr_text;
  std::string relay_out;  // Windows-1252 bytes; the case folder reads "<CASE>"
  std::string relay_upd;
  std::vector<NamedFile> pages;  // page1.png .. in page order
  std::vector<NamedFile> pdfs;
  std::string zip;        // the whole case folder
  double seconds = 0;     // from start to the engine's end
};

class EngineRunner {
 public:
  // `app_folder` holds `ostrel`; at most `max_runs` engines run at once.
  EngineRunner(std::string app_folder, unsigned max_runs, std::chrono::milliseconds time_limit);

  // Blocks while `max_runs` runs are under way. Never throws for a failing
  // engine: the failure is in the result.
  EngineRun run(const CommandInfo& command, const std::string& relay_ini);

 private:
  EngineRun run_in(const std::string& work_folder, const CommandInfo& command, const std::string& relay_ini);

  std::string app_folder_;
  unsigned max_runs_;
  std::chrono::milliseconds time_limit_;
  std::mutex mutex_;
  std::condition_variable slot_free_;
  unsigned running_ = 0;
};

// Zips every file below `folder`, names relative to it. Throws
// std::runtime_error when the archive cannot be written.
std::string zip_folder(const std::string& folder, const std::string& scratch_file);

}  // namespace ltc::workbench
