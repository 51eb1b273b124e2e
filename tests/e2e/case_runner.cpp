/*
 * Finds golden case folders, copies the built application folder and a case's inputs into a
 * scratch folder, starts the engine binary with a controlled environment, and collects its exit
 * status and standard error. discover_cases turns each folder's case.ini, and optional
 * variants.ini, into records sorted by name. run_case chains copy_app_folder, copy_case_inputs,
 * start_engine and wait_engine under scratch_root()/<name>, and normalize then hides that run's
 * folder paths. The scratch root is made once per process and shared by every run; tests that run
 * several engines at once call the building blocks themselves.
 */
#include "tests/e2e/case_runner.h"

#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "base/files.h"
#include "base/text.h"
#include "ini/ini_store.h"

// Declared here so environment_without_settings can walk the test process's own variables.
extern char** environ;

namespace ltc::e2e {
namespace fs = std::filesystem;
namespace {

// Section headers are skipped, so keys from every section land in one map; a later duplicate key
// overwrites an earlier one, and a file that cannot be opened gives an empty map.
std::map<std::string, std::string> read_case_ini(const std::string& path) {
  std::map<std::string, std::string> out;
  std::ifstream in(path);
  std::string line;
  while (std::getline(in, line)) {
    // Dropping a trailing CR makes files saved with CRLF endings give the same keys and values.
    if (!line.empty() && line.back() == '\r') line.pop_back();
    const auto eq = line.find('=');
    if (line.empty() || line[0] == '[' || line[0] == ';' || eq == std::string::npos) continue;
    out[base::trim(line.substr(0, eq))] = base::trim(line.substr(eq + 1));
  }
  return out;
}

// Splits on commas, trims each item and drops empty ones: "a.txt, ,b.txt," gives {"a.txt",
// "b.txt"}, and empty text gives an empty list.
std::vector<std::string> split_list(const std::string& text) {
  std::vector<std::string> out;
  std::stringstream ss(text);
  std::string item;
  while (std::getline(ss, item, ',')) {
    item = base::trim(item);
    if (!item.empty()) out.push_back(item);
  }
  return out;
}

// Sections of variants.ini in file order, each a list of key=value lines.
std::vector<std::pair<std::string, std::vector<std::pair<std::string, std::string>>>> read_variants(
    const std::string& path) {
  std::vector<std::pair<std::string, std::vector<std::pair<std::string, std::string>>>> out;
  std::ifstream in(path);
  std::string line;
  while (std::getline(in, line)) {
    if (!line.empty() && line.back() == '\r') line.pop_back();
    const std::string t = base::trim(line);
    if (t.empty() || t[0] == ';') continue;
    // A bracketed line opens a new section, named by the text between the brackets; "[]" gives a
    // section with an empty name.
    if (t.front() == '[' && t.back() == ']') {
      out.push_back({t.substr(1, t.size() - 2), {}});
      continue;
    }
    const auto eq = t.find('=');
    // Pairs before the first section have no section to join and are dropped.
    if (eq == std::string::npos || out.empty()) continue;
    // Only the key is trimmed here; the line was trimmed as a whole, so "X= 5" keeps the value "
    // 5" with its leading space.
    out.back().second.emplace_back(base::trim(t.substr(0, eq)), t.substr(eq + 1));
  }
  return out;
}

}  // namespace

std::string scratch_root() {
  // The lambda runs once per process, so every run shares one folder; mkdtemp replaces the XXXXXX
  // with a unique suffix and creates the folder.
  static const std::string root = [] {
    std::string tmpl = (fs::temp_directory_path() / "ostrel_e2e_XXXXXX").string();
    return std::string(::mkdtemp(tmpl.data()));
  }();
  return root;
}


pid_t start_program(const std::vector<std::string>& argv, const std::vector<std::string>& env,
                    const std::string& stdout_path, const std::string& stderr_path) {
  // posix_spawn takes char* arrays, so mutable local copies supply the buffers, and they outlive
  // the spawn call; both pointer arrays end in nullptr.
  std::vector<std::string> args = argv, vars = env;
  std::vector<char*> arg_ptrs, env_ptrs;
  for (auto& a : args) arg_ptrs.push_back(a.data());
  arg_ptrs.push_back(nullptr);
  for (auto& e : vars) env_ptrs.push_back(e.data());
  env_ptrs.push_back(nullptr);
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  // In the child, descriptors 1 and 2 are opened on the two paths and truncated, so each run's
  // output starts empty.
  posix_spawn_file_actions_addopen(&actions, 1, stdout_path.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
  posix_spawn_file_actions_addopen(&actions, 2, stderr_path.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
  pid_t pid = 0;
  // posix_spawn does no PATH search, so argv[0] must be a path, and `env` becomes the child's
  // whole environment.
  const bool started = ::posix_spawn(&pid, arg_ptrs[0], &actions, nullptr, arg_ptrs.data(), env_ptrs.data()) == 0;
  posix_spawn_file_actions_destroy(&actions);
  return started ? pid : -1;
}

int wait_program(pid_t pid) {
  if (pid < 0) return -1;
  int status = 0;
  if (::waitpid(pid, &status, 0) < 0) return -1;
  // A normal exit gives its status; a signal gives 128 plus its number, so SIGKILL (9) gives 137.
  // An unstarted pid or a failed waitpid gives -1.
  return WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
}

std::vector<std::string> environment_without_settings() {
  std::vector<std::string> out;
  for (char** e = environ; *e; ++e) {
    const std::string var(*e);
    // Dropping inherited OSTREL_ variables leaves the caller's explicit list as the only source of
    // engine settings.
    if (!base::istarts_with(var, "OSTREL_")) out.push_back(var);
  }
  return out;
}

std::vector<GoldenCaseFolder> discover_cases(const std::string& cases_dir) {
  std::vector<GoldenCaseFolder> specs;
  // A missing cases folder gives no cases instead of a directory_iterator exception.
  if (!fs::exists(cases_dir)) return specs;
  for (const auto& entry : fs::directory_iterator(cases_dir)) {
    if (!entry.is_directory() || !fs::exists(entry.path() / "case.ini")) continue;
    GoldenCaseFolder golden;
    golden.name = entry.path().filename().string();
    // The trailing "/" is needed because expected_dir() joins by string concatenation.
    golden.source_dir = entry.path().string() + "/";
    auto ini = read_case_ini((entry.path() / "case.ini").string());
    // Reading a missing key through operator[] yields an empty string, so a case.ini without
    // Command gives a standalone run.
    golden.command = ini["Command"];
    // An absent or empty Today keeps the default date.
    if (!ini["Today"].empty()) golden.today = ini["Today"];
    golden.absent = split_list(ini["Absent"]);
    golden.present = split_list(ini["Present"]);
    for (const auto& [key, value] : ini) {
      // "Env.TZ=UTC" becomes env["TZ"] = "UTC"; substr(4) drops the "Env." prefix.
      if (base::istarts_with(key, "Env.")) golden.env[key.substr(4)] = value;
    }
    const auto variants_path = (entry.path() / "variants.ini").string();
    if (!fs::exists(variants_path)) {
      specs.push_back(std::move(golden));
      continue;
    }
    // Only the variants are added, never the base record, so a folder with variants.ini runs once
    // per section, named e.g. "foo__bar".
    for (auto& [variant, overrides] : read_variants(variants_path)) {
      GoldenCaseFolder v = golden;
      v.name = golden.name + "__" + variant;
      v.variant = variant;
      for (const auto& [key, value] : overrides) {
        // "@Command" replaces the command; every other key becomes a relay.ini override, kept in
        // file order.
        if (key == "@Command") {
          v.command = value;
        } else {
          v.overrides.emplace_back(key, value);
        }
      }
      specs.push_back(std::move(v));
    }
  }
  // Sorting by name gives a test order that does not depend on directory iteration order.
  std::sort(specs.begin(), specs.end(), [](const auto& a, const auto& b) { return a.name < b.name; });
  return specs;
}

void copy_app_folder(const std::string& built_app_dir, const std::string& app_dir) {
  // Hard links keep the copies cheap: the engine replaces files, it never
  // writes into one in place.
  fs::create_directories(app_dir);
  std::error_code linked;
  // The error_code overload reports a failed hard-link copy (for example across file systems) in
  // `linked` instead of throwing.
  fs::copy(built_app_dir, app_dir, fs::copy_options::recursive | fs::copy_options::create_hard_links, linked);
  if (linked) {
    // Partial links are removed before the plain recursive copy, which throws on failure.
    fs::remove_all(app_dir);
    fs::create_directories(app_dir);
    fs::copy(built_app_dir, app_dir, fs::copy_options::recursive);
  }
}

void copy_case_inputs(const GoldenCaseFolder& golden, const std::string& case_dir, const std::string& app_dir) {
  fs::create_directories(case_dir);
  for (const auto& entry : fs::directory_iterator(golden.source_dir)) {
    const auto name = entry.path().filename().string();
    // Case metadata and expected outputs are not inputs of the run.
    if (name == "expected" || name == "case.ini" || name == "variants.ini") continue;
    if (name == "app") {
      // An input folder "app" is merged into the application folder, replacing files of the same
      // name.
      fs::copy(entry.path(), app_dir, fs::copy_options::recursive | fs::copy_options::overwrite_existing);
      continue;
    }
    // Without overwrite_existing an existing file of the same name makes the copy throw, so the
    // case folder must start fresh.
    fs::copy(entry.path(), fs::path(case_dir) / name, fs::copy_options::recursive);
  }
  if (!golden.overrides.empty()) {
    const std::string relay = (fs::path(case_dir) / "relay.ini").string();
    // A missing relay.ini is parsed as empty text, so overrides create it.
    auto doc = ini::IniDocument::parse(base::read_file(relay).value_or(""));
    for (const auto& [key, value] : golden.overrides) doc.set("Identifiers", key, value);
    base::write_file_atomic(relay, doc.serialize());
  }
}

pid_t start_engine(const GoldenCaseFolder& golden, const std::string& app_dir, const std::string& case_dir,
                   const std::string& scratch) {
  // A standalone run gets only the binary path, with no command or case folder.
  const bool standalone = golden.command.empty();
  std::vector<std::string> args{(fs::path(app_dir) / "ostrel").string()};
  if (!standalone) {
    args.push_back(golden.command);
    args.push_back(case_dir);
  }
  std::vector<std::string> env_strings{"OSTREL_APP_DIR=" + app_dir, "OSTREL_TODAY=" + golden.today,
                                       "OSTREL_SYSTEM_DIR=" + (fs::path(scratch) / "system").string(),
                                       "OSTREL_COMMON_FILES_DIR=" + (fs::path(scratch) / "common").string(),
                                       "OSTREL_PROPOSAL_TEXT=" + (fs::path(case_dir) / "proposal.txt").string()};
  // Case Env entries may add OSTREL_ variables; only inherited ones are filtered out.
  for (const auto& [k, v] : golden.env) env_strings.push_back(k + "=" + v);
  for (auto& var : environment_without_settings()) env_strings.push_back(std::move(var));

  // Standard output is discarded; standard error goes to stderr.txt in the scratch folder.
  return start_program(args, env_strings, "/dev/null", (fs::path(scratch) / "stderr.txt").string());
}

int wait_engine(pid_t pid) { return wait_program(pid); }

CaseResult run_case(const GoldenCaseFolder& golden, const std::string& built_app_dir) {
  CaseResult result;
  const fs::path root = fs::path(scratch_root()) / golden.name;
  // Removing the previous run's folder keeps copy_case_inputs from meeting old files.
  fs::remove_all(root);
  const fs::path app = root / "app";
  const fs::path case_dir = root / "case";
  copy_app_folder(built_app_dir, app.string());
  copy_case_inputs(golden, case_dir.string(), app.string());
  // A standalone case runs on the relay files of the application folder.
  const bool standalone = golden.command.empty();
  // The engine gets no case folder in a standalone run, so the case inputs are copied over the
  // application folder, and case_dir then reports app_dir.
  if (standalone) {
    for (const auto& entry : fs::directory_iterator(case_dir)) {
      fs::copy(entry.path(), app / entry.path().filename(),
               fs::copy_options::recursive | fs::copy_options::overwrite_existing);
    }
  }
  result.app_dir = app.string() + "/";
  result.case_dir = standalone ? result.app_dir : case_dir.string() + "/";
  // If the spawn failed, start_engine returns -1 and wait_engine passes it through as the exit
  // status.
  result.exit_status = wait_engine(start_engine(golden, result.app_dir, result.case_dir, root.string()));
  result.stderr_text = base::read_file((root / "stderr.txt").string()).value_or("");
  return result;
}

// The case folder is replaced first; in a standalone run both folders are equal, so their paths
// become "<CASE>/". With case_dir "/tmp/x/foo/case/", "/tmp/x/foo/case/relay.upd" becomes
// "<CASE>/relay.upd".
std::string normalize(std::string text, const CaseResult& result) {
  text = base::replace_all(text, result.case_dir, "<CASE>/");
  return base::replace_all(text, result.app_dir, "<APP>/");
}

}  // namespace ltc::e2e
