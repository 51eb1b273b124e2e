/*
 * Runs the ostrel engine on one case per call and caps how many engines run at once. run takes a
 * slot under mutex_, waiting on slot_free_ until running_ is below max_runs_, and a scope guard
 * gives the slot back and wakes one waiter however the call ends. run_in writes relay.ini into a
 * fresh case subfolder of a WorkFolder, spawns the engine with stdin and stdout on /dev/null and
 * stderr in a file, and polls it until it ends or the time limit passes. It then reads relay.out,
 * relay.upd, the page PNGs, the PDFs, stderr and a zip of the case folder into the EngineRun. A
 * std::exception from run_in becomes the run's failure text, and the WorkFolder destructor then
 * removes the folder.
 */
#include "workbench/engine_runner.h"

#include <fcntl.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>
#include <zip.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <stdexcept>
#include <thread>

#include "base/files.h"

extern char** environ;

namespace ltc::workbench {
namespace fs = std::filesystem;
namespace {

// Caps the stderr text kept per run at 64 KiB; longer output is cut, not refused.
constexpr std::size_t kStderrLimit = 64 * 1024;

// The case folder of one request; removed with everything in it on every way out.
class WorkFolder {
 public:
  WorkFolder() {
    fs::path base = fs::temp_directory_path();
    // The engine's command line ends its folder at the first blank.
    if (base.string().find(' ') != std::string::npos) base = "/tmp";
    std::string pattern = (base / "ostrel-workbench-XXXXXX").string();
    // mkdtemp fills in the trailing XXXXXX inside pattern's own buffer and creates the folder; on
    // failure the constructor throws with the errno text.
    if (!::mkdtemp(pattern.data())) throw std::runtime_error(std::string("mkdtemp: ") + std::strerror(errno));
    path_ = pattern;
  }
  ~WorkFolder() {
    std::error_code ec;
    // The error_code overload keeps the destructor from throwing; a folder that cannot be removed
    // is left behind without notice.
    fs::remove_all(path_, ec);
  }
  WorkFolder(const WorkFolder&) = delete;
  WorkFolder& operator=(const WorkFolder&) = delete;
  const std::string& path() const { return path_; }

 private:
  std::string path_;
};

// A file that cannot be opened gives an empty string, the same as an empty file; only the first
// `limit` bytes are kept.
std::string read_all(const fs::path& path, std::size_t limit = std::string::npos) {
  std::ifstream in(path, std::ios::binary);
  if (!in) return {};
  std::ostringstream buffer;
  buffer << in.rdbuf();
  std::string bytes = buffer.str();
  if (bytes.size() > limit) bytes.resize(limit);
  return bytes;
}

void replace_all(std::string& text, const std::string& from, const std::string& to) {
  if (from.empty()) return;
  // The search resumes after the inserted text, so a replacement that contains `from` is not
  // replaced again: "/a" to "/a/b" in "/a/x" gives "/a/b/x" once.
  for (auto at = text.find(from); at != std::string::npos; at = text.find(from, at + to.size())) {
    text.replace(at, from.size(), to);
  }
}

// "page12.png" -> 12; 0 for any other name.
int page_number(const std::string& name) {
  if (!name.starts_with("page") || !name.ends_with(".png")) return 0;
  // Takes what lies between "page" and ".png", four characters each: for "page12.png" (size 10),
  // substr(4, 2) is "12"; "page.png" leaves nothing and gives 0.
  const std::string digits = name.substr(4, name.size() - 8);
  if (digits.empty() || !std::all_of(digits.begin(), digits.end(), [](char c) { return c >= '0' && c <= '9'; }))
    return 0;
  return std::stoi(digits);
}

// Destroys the file actions on every return from run_in, including the early return when the spawn
// fails.
struct SpawnActions {
  posix_spawn_file_actions_t actions;
  SpawnActions() { posix_spawn_file_actions_init(&actions); }
  ~SpawnActions() { posix_spawn_file_actions_destroy(&actions); }
  SpawnActions(const SpawnActions&) = delete;
  SpawnActions& operator=(const SpawnActions&) = delete;
};

// Discards the archive without writing it if an exception leaves zip_folder before the close.
struct ZipArchive {
  zip_t* archive = nullptr;
  ~ZipArchive() {
    if (archive) zip_discard(archive);
  }
};

}  // namespace

std::string zip_folder(const std::string& folder, const std::string& scratch_file) {
  int error = 0;
  ZipArchive zip;
  zip.archive = zip_open(scratch_file.c_str(), ZIP_CREATE | ZIP_TRUNCATE, &error);
  if (!zip.archive) throw std::runtime_error("The case archive could not be created.");
  std::vector<fs::path> files;
  for (const auto& entry : fs::recursive_directory_iterator(folder)) {
    if (entry.is_regular_file()) files.push_back(entry.path());
  }
  // Directory iteration order is unspecified, so sorting gives the same entry order for the same
  // files.
  std::sort(files.begin(), files.end());
  for (const auto& file : files) {
    zip_source_t* source = zip_source_file(zip.archive, file.c_str(), 0, -1);
    const std::string name = fs::relative(file, folder).generic_string();
    // libzip takes the source only when zip_file_add succeeds, so on failure it is freed here.
    if (!source || zip_file_add(zip.archive, name.c_str(), source, ZIP_FL_ENC_UTF_8) < 0) {
      if (source) zip_source_free(source);
      throw std::runtime_error("The case archive could not be written.");
    }
  }
  // The archive leaves the guard before the close so that it is not discarded a second time; a
  // failed close is discarded here instead.
  zip_t* done = zip.archive;
  zip.archive = nullptr;
  if (zip_close(done) != 0) {
    zip_discard(done);
    throw std::runtime_error("The case archive could not be written.");
  }
  return read_all(scratch_file);
}

EngineRunner::EngineRunner(std::string app_folder, unsigned max_runs, std::chrono::milliseconds time_limit)
    : app_folder_(std::move(app_folder)), max_runs_(std::max(1u, max_runs)), time_limit_(time_limit) {}

EngineRun EngineRunner::run(const CommandInfo& command, const std::string& relay_ini) {
  {
    std::unique_lock lock(mutex_);
    // The predicate form rechecks running_ after every wakeup, including spurious ones.
    slot_free_.wait(lock, [&] { return running_ < max_runs_; });
    ++running_;
  }
  // Declared only after the slot is taken, so the slot is returned when WorkFolder or run_in
  // throws; notify_one comes after the unlock.
  struct Release {
    EngineRunner& runner;
    ~Release() {
      {
        std::lock_guard lock(runner.mutex_);
        --runner.running_;
      }
      runner.slot_free_.notify_one();
    }
  } release{*this};
  // Declared after the guard, so it is destroyed first: the folder is removed before the slot is
  // freed.
  WorkFolder work;
  try {
    return run_in(work.path(), command, relay_ini);
  } catch (const std::exception& e) {
    EngineRun failed;
    failed.failure = e.what();
    return failed;
  }
}

EngineRun EngineRunner::run_in(const std::string& work_folder, const CommandInfo& command,
                               const std::string& relay_ini) {
  EngineRun result;
  const std::string case_folder = work_folder + "/case";
  fs::create_directory(case_folder);
  base::write_file_atomic(case_folder + "/relay.ini", relay_ini);
  const std::string stderr_file = work_folder + "/stderr.txt";

  const std::string program = (fs::path(app_folder_) / "ostrel").string();
  // The engine is called as `ostrel -<code> <case folder>`.
  std::string code_arg = "-" + std::string(command.code);
  std::string folder_arg = case_folder;
  std::string program_arg = program;
  // posix_spawn takes non-const char* arguments, so the strings are copied into writable buffers
  // first.
  char* argv[] = {program_arg.data(), code_arg.data(), folder_arg.data(), nullptr};

  SpawnActions spawn;
  posix_spawn_file_actions_addopen(&spawn.actions, 0, "/dev/null", O_RDONLY, 0);
  posix_spawn_file_actions_addopen(&spawn.actions, 1, "/dev/null", O_WRONLY, 0);
  // Writing stderr to a file, rather than a pipe, means nothing must be drained while the engine
  // runs.
  posix_spawn_file_actions_addopen(&spawn.actions, 2, stderr_file.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
  pid_t pid = 0;
  const auto started = std::chrono::steady_clock::now();
  // posix_spawn returns its error number instead of setting errno.
  if (const int err = posix_spawn(&pid, program.c_str(), &spawn.actions, nullptr, argv, environ); err != 0) {
    result.failure = "The engine " + program + " could not be started: " + std::strerror(err);
    return result;
  }
  int status = 0;
  for (;;) {
    // WNOHANG plus a 10 ms sleep lets the loop check the time limit; EINTR retries, and any other
    // waitpid error ends the wait.
    const pid_t done = ::waitpid(pid, &status, WNOHANG);
    if (done == pid) break;
    if (done < 0 && errno != EINTR) break;
    // After SIGKILL, the blocking waitpid reaps the child so no zombie remains.
    if (std::chrono::steady_clock::now() - started > time_limit_) {
      ::kill(pid, SIGKILL);
      ::waitpid(pid, &status, 0);
      result.timed_out = true;
      break;
    }
    std::this_thread::sleep_for(std::chrono::milliseconds(10));
  }
  result.seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - started).count();
  // exit_status stays -1 after a signal or a timeout.
  if (WIFEXITED(status) && !result.timed_out) result.exit_status = WEXITSTATUS(status);
  result.stderr_text = read_all(stderr_file, kStderrLimit);
  if (result.timed_out) {
    // The limit is shown in whole seconds: 90500 ms reads as 90.
    result.failure = "The engine did not answer within " + std::to_string(time_limit_.count() / 1000) +
                     " seconds and was stopped.";
  } else if (WIFSIGNALED(status)) {
    result.failure = "The engine ended on signal " + std::to_string(WTERMSIG(status)) + ".";
  }

  result.relay_out = read_all(case_folder + "/relay.out");
  result.relay_upd = read_all(case_folder + "/relay.upd");
  // The page and the comparison show the folder as the golden cases do.
  replace_all(result.relay_out, case_folder, "<CASE>");
  replace_all(result.relay_upd, case_folder, "<CASE>");
  // Only entries directly in the case folder are looked at: names like page3.png become pages, and
  // any *.pdf becomes a document.
  for (const auto& entry : fs::directory_iterator(case_folder)) {
    const std::string name = entry.path().filename().string();
    if (page_number(name) > 0) result.pages.push_back({name, read_all(entry.path())});
    if (name.ends_with(".pdf")) result.pdfs.push_back({name, read_all(entry.path())});
  }
  // A numeric sort puts page10 after page9; a string sort would put it after page1.
  std::sort(result.pages.begin(), result.pages.end(),
            [](const NamedFile& a, const NamedFile& b) { return page_number(a.name) < page_number(b.name); });
  // Copied in before zipping, so the archive holds the engine's stderr as well.
  fs::copy_file(stderr_file, case_folder + "/stderr.txt");
  result.zip = zip_folder(case_folder, work_folder + "/case.zip");
  return result;
}

}  // namespace ltc::workbench
