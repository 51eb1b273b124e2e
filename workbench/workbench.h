// The workbench web service: the page's files, the catalog, engine runs and
// the case library behind one httplib server.
#pragma once

#include <chrono>
#include <map>
#include <memory>
#include <mutex>
#include <string>

#include "workbench/case_library.h"
#include "workbench/engine_runner.h"
#include "workbench/request_check.h"

namespace httplib {
class Server;
}

namespace ltc::workbench {

struct Settings {
  std::string app_folder;    // holds ostrel, the database and workbench/
  std::string cases_folder;  // the case library
  unsigned max_runs = 2;
  std::chrono::milliseconds time_limit{30000};
};

// A finished run kept for its pages, PDF and archive.
struct StoredRun {
  std::string command;
  std::string relay_ini;
  EngineRun run;
};

class Workbench {
 public:
  explicit Workbench(Settings settings);

  // Installs every route, the request checks and the body limit on
  // `server`, bound already for `listener`.
  void attach(httplib::Server& server, const Listener& listener);

  std::shared_ptr<const StoredRun> stored_run(int id) const;

 private:
  int keep(std::shared_ptr<const StoredRun> run);

  Settings settings_;
  EngineRunner runner_;
  CaseLibrary library_;
  mutable std::mutex runs_mutex_;
  std::map<int, std::shared_ptr<const StoredRun>> runs_;
  int next_run_id_ = 1;
};

// Binds `server` to `address` and `port` (0: a free one) as the only
// listener there: unlike httplib's default, a port another program listens
// on is never shared. Returns the port, or -1 with errno telling why.
int bind_exclusively(httplib::Server& server, const std::string& address, int port);

// How the answer of a run is shown: the answer plus the run's facts and the
// addresses of its pages, PDFs and archive.
std::string run_json(int id, const StoredRun& stored);

}  // namespace ltc::workbench
