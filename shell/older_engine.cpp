/*
 * Decides whether a case belongs to the older engine and, if so, runs that program as a child
 * process. is_varden1 reads LTC.ProductState and LTC.Product from the relay file. CA always goes
 * to the older engine; LA and OK go only for the four listed products; every other state stays
 * here. RunVarden1Illustration flushes the store, finds the executable in the application folder,
 * spawns it with these arguments and this environment, and waits for it to end.
 */
#include "shell/older_engine.h"

#include <spawn.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <array>
#include <vector>

#include "base/files.h"
#include "base/text.h"
#include "ini/relay_text.h"

extern char** environ;

namespace ltc::shell {
namespace {

constexpr std::string_view kModule = "Main";

struct OlderProduct {
  std::string_view state;
  std::string_view name;
};

constexpr std::array<OlderProduct, 4> kOlderProducts = {{
    {"LA", "Tarns Select Individual"},
    {"LA", "Tarns Select Shared Benefit"},
    {"OK", "Tarns Select Individual"},
    {"OK", "Tarns Select Shared Benefit"},
}};

// The state of issue as the host wrote it: a code, or a state name.
std::string relay_state_code(Run& run) {
  std::string value = run.relay->read_text("LTC.ProductState");
  // Separator and quote characters are stripped before the value is matched.
  std::erase_if(value, [](char c) { return std::string_view(",;|{}'").find(c) != std::string_view::npos; });
  value = base::trim(value);
  if (value.empty()) return {};
  const std::string as_code = base::upper(value);
  // A value that upper-cases to a known code is taken as that code, so "la" gives "LA". Any other
  // value is looked up as a state name.
  if (!ini::state_code_to_name(as_code).empty()) return as_code;
  return ini::state_name_to_code(value);
}

std::string clean_product(std::string value) {
  value = base::trim(value);
  // Placeholder text containing "Please select", in any letter case, counts as no product.
  if (value == " " || base::icontains(value, "Please select")) return {};
  return value;
}

std::optional<std::string> older_engine_program(const std::string& folder) {
  for (auto name : {"Varden1_Ostrel.exe", "Varden1_Ostrel"}) {
    // The names are tried in order; a file that exists but is not executable is skipped.
    if (auto path = base::find_file_no_case(folder, name); path && ::access(path->c_str(), X_OK) == 0) {
      return path;
    }
  }
  return std::nullopt;
}

}  // namespace

bool is_older_series_product(std::string_view state, std::string_view product) {
  for (const auto& p : kOlderProducts) {
    if (p.state == state && p.name == product) return true;
  }
  return false;
}

bool is_varden1(Run& run) {
  messages::ContextGuard context(run.reporter, kModule, "Function bfIsVarden1");
  const std::string state = relay_state_code(run);
  if (state.empty()) {
    // An empty state is reported as fatal and returns false, so the older engine is not chosen.
    run.reporter.report(kModule, "Function bfIsVarden1", "Please select a state of issue.", messages::kFatal);
    return false;
  }
  if (state == "CA") return true;
  if (state != "LA" && state != "OK") return false;
  const std::string product = clean_product(run.relay->read_text("LTC.Product"));
  if (product.empty()) {
    run.reporter.report(kModule, "Function bfIsVarden1",
                        run.command_code_on_line ? "Please select a plan in order to use this functionality."
                                                 : "Please select a plan in order to run an illustration.",
                        messages::kFatal, "LTC.Product");
    return false;
  }
  // Matching against the table is exact and case-sensitive.
  return is_older_series_product(state, product);
}

void RunVarden1Illustration(Run& run) {
  messages::ContextGuard context(run.reporter, kModule, "Sub RunVarden1Illustration");
  run.reporter.trace("Before call to RunShell to run the Varden 1 exe");
  // The older engine reads the same files: everything written so far must be
  // on disk before it starts.
  run.store().flush();
  const auto program = older_engine_program(run.app_path);
  if (!program) {
    run.reporter.report(kModule, "Sub RunShell",
                        "The older-series engine (Varden1_Ostrel) was not found in " + run.app_path + ".",
                        messages::kUnexpected);
    return;
  }
  run.reporter.trace("Command line is " + *program + " " + run.command_line);
  run.reporter.trace("Before call to Shell to execute calc engine.");
  std::vector<std::string> args{*program};
  // The program path becomes argv[0], followed by run.args.
  args.insert(args.end(), run.args.begin(), run.args.end());
  std::vector<char*> argv;
  // These pointers stay valid because args is not changed again before the spawn.
  for (auto& a : args) argv.push_back(a.data());
  argv.push_back(nullptr);
  pid_t pid = 0;
  if (::posix_spawn(&pid, program->c_str(), nullptr, nullptr, argv.data(), environ) != 0) {
    run.reporter.report(kModule, "Sub RunShell", "The older-series engine (" + *program + ") could not be started.",
                        messages::kUnexpected);
    return;
  }
  int status = 0;
  // waitpid is retried when a signal interrupts it, so the wait ends only when the child does.
  while (::waitpid(pid, &status, 0) < 0 && errno == EINTR) {
  }
  // Only death by a signal is reported; a nonzero exit code is merely traced.
  if (WIFSIGNALED(status)) {
    run.reporter.report(kModule, "Sub RunShell",
                        "The older-series engine (" + *program + ") ended abnormally (signal " +
                            std::to_string(WTERMSIG(status)) + ").",
                        messages::kUnexpected);
    return;
  }
  run.reporter.trace("Exit code is " + std::to_string(WIFEXITED(status) ? WEXITSTATUS(status) : -1));
  run.reporter.trace("After spawn of calc engine execution.");
  run.reporter.trace("After call to RunShell to run the Varden 1 exe");
}

}  // namespace ltc::shell
