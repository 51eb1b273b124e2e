/*
 * Entry point: prints the first-use text and exits 0 when first_use_text returns one. Otherwise it
 * needs today's date and exits 2 when that date cannot be had. It then wires the file store,
 * stderr sink, environment settings and clock into a Platform. It hands the Run to run_request,
 * whose result is the exit status.
 */
#include <cstdio>
#include <string>
#include <vector>

#include "base/datetime.h"
#include "ini/ini_store.h"
#include "shell/platform_setup.h"
#include "shell/run.h"
#include "shell/usage.h"

int main(int argc, char** argv) {
  using namespace ltc;
  // argv[0] is dropped; only the caller's arguments are kept.
  std::vector<std::string> args(argv + 1, argv + argc);
  if (const auto text = shell::first_use_text(args)) {
    std::fwrite(text->data(), 1, text->size(), stdout);
    return 0;
  }
  const auto today = shell::today_from_environment();
  if (!today) return 2;
  ini::FileIniStore store;
  shell::StderrSink sink;
  shell::Platform platform{store, sink, shell::settings_from_environment(), *today, [] { return base::LocalNow(); }};
  shell::Run run(platform, std::move(args));
  return shell::run_request(run);
}
