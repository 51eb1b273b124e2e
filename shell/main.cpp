#include <string>
#include <vector>

#include "base/datetime.h"
#include "ini/ini_store.h"
#include "shell/platform_setup.h"
#include "shell/run.h"

int main(int argc, char** argv) {
  using namespace ltc;
  ini::FileIniStore store;
  shell::StderrSink sink;
  shell::Platform platform{store, sink, shell::settings_from_environment(), shell::today_from_environment(),
                           [] { return base::LocalNow(); }};
  std::vector<std::string> args(argv + 1, argv + argc);
  shell::Run run(platform, std::move(args));
  return shell::run_request(run);
}
