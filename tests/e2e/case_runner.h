// Runs the engine binary on a copy of a golden case folder.
#pragma once

#include <sys/types.h>

#include <map>
#include <ostream>
#include <string>
#include <utility>
#include <vector>

namespace ltc::e2e {

struct GoldenCaseFolder {
  std::string name;
  std::string source_dir;  // tests/cases/<name>/
  // From case.ini, section "Case": Command (the engine's first argument;
  // empty for a standalone run), Today, Absent and Present (comma-separated
  // files that must not / must exist afterwards), Env.<NAME> (environment).
  std::string command;
  std::string today = "6/15/2026";
  std::vector<std::string> absent;
  // Files that must exist afterwards (binary pages, documents).
  std::vector<std::string> present;
  std::map<std::string, std::string> env;
  // A variant of a case folder (a section of its variants.ini): relay.ini
  // keys of section "Identifiers" set to other values before the run, and
  // its own expected/<variant>/ folder.
  std::string variant;
  std::vector<std::pair<std::string, std::string>> overrides;
  std::string expected_dir() const { return source_dir + (variant.empty() ? "expected" : "expected/" + variant); }
};

struct CaseResult {
  int exit_status = -1;
  std::string case_dir;  // with final "/"
  std::string app_dir;   // with final "/"
  std::string stderr_text;
};

// Test names print the case folder, not the record's bytes.
inline void PrintTo(const GoldenCaseFolder& golden, std::ostream* os) { *os << golden.name; }

std::vector<GoldenCaseFolder> discover_cases(const std::string& cases_dir);

// Starts `argv` (argv[0] the program's path) with exactly `env`, its
// standard output and error going to the two files; -1 when it could not
// be started.
pid_t start_program(const std::vector<std::string>& argv, const std::vector<std::string>& env,
                    const std::string& stdout_path, const std::string& stderr_path);
// The exit status of a started program (128 + signal when killed).
int wait_program(pid_t pid);
// The environment of the test process without its OSTREL_ settings.
std::vector<std::string> environment_without_settings();
// A scratch folder of the test process, made on first use.
std::string scratch_root();

// The building blocks of a run, for tests that run several engines at once:
// an application folder copied from the built one; the case's inputs (its
// files, "app/" files into `app_dir`, the variant's keys set in relay.ini);
// the engine started on the case folder (standard error into
// `scratch`/stderr.txt), and its exit status once it ends (-1 when it could
// not be started).
void copy_app_folder(const std::string& built_app_dir, const std::string& app_dir);
void copy_case_inputs(const GoldenCaseFolder& golden, const std::string& case_dir, const std::string& app_dir);
pid_t start_engine(const GoldenCaseFolder& golden, const std::string& app_dir, const std::string& case_dir,
                   const std::string& scratch);
int wait_engine(pid_t pid);

// Copies the built application folder once per process into a scratch
// folder and returns it; each run gets a fresh copy of the case inputs.
CaseResult run_case(const GoldenCaseFolder& golden, const std::string& built_app_dir);

// Replaces the run's folders by "<CASE>/" and "<APP>/" so expected files do
// not depend on where the test ran.
std::string normalize(std::string text, const CaseResult& result);

}  // namespace ltc::e2e
