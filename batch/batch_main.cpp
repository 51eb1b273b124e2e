/*
 * Runs the batch program once its arguments are split: it parses the command line, answers --help
 * and --version, and takes today's date and the settings from the environment. It then opens the
 * input (a file, or standard input for none or "-") and the output, each with a 1 MiB buffer. The
 * input is refused first if it is a folder or cannot be read. It then either prints the worksheet
 * of the first case (--pdf) or streams every case through run_batch, with a progress line on
 * standard error when asked. The exit status is 0, 1 when a line was answered with an error, or 2
 * when the batch could not run.
 */
#include "batch/batch_main.h"

#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <cstdio>
#include <cstring>
#include <fstream>
#include <iostream>
#include <sstream>
#include <vector>

#include "base/errors.h"
#include "base/text.h"
#include "batch/batch_run.h"
#include "batch/json_lines.h"
#include "batch/options.h"
#include "batch/worksheet_document.h"
#include "plans/sqlite_database.h"
#include "shell/platform_setup.h"
#include "shell/usage.h"

namespace ltc::batch {
namespace {

// 2^20 = 1,048,576 bytes for each of the input and output streams.
constexpr std::size_t kStreamBuffer = std::size_t{1} << 20;

// Writes the bytes unbuffered to standard error and adds no newline; the progress line relies on
// this to rewrite itself with "\r".
void say(const std::string& text) { std::fwrite(text.data(), 1, text.size(), stderr); }

// "12,000 cases, 48,000/s, 2 s left" on one rewritten line.
class Progress {
 public:
  explicit Progress(std::uintmax_t total_bytes) : total_(total_bytes), start_(Clock::now()) {}

  void update(std::size_t cases, std::uintmax_t bytes) {
    const double seconds = std::chrono::duration<double>(Clock::now() - start_).count();
    const double rate = seconds > 0 ? static_cast<double>(cases) / seconds : 0;
    std::string line = "\r" + std::to_string(cases) + " cases, " + std::to_string(static_cast<long long>(rate)) + "/s";
    if (total_ > 0 && bytes > 0 && bytes <= total_) {
      // Remaining time scales the elapsed time by the bytes still unread: 10 s elapsed with 25 of
      // 100 MB read gives 10 × 75 / 25 = 30 s. Requiring bytes > 0 avoids dividing by zero, and
      // bytes <= total_ keeps the unsigned subtraction from wrapping.
      const double left = seconds * static_cast<double>(total_ - bytes) / static_cast<double>(bytes);
      line += ", " + std::to_string(static_cast<long long>(left)) + " s left";
    }
    // "\r" only returns to the start of the line, so the trailing blanks cover what is left of a
    // longer earlier line.
    line += "   ";
    say(line);
  }
  void finish() { say("\n"); }

 private:
  using Clock = std::chrono::steady_clock;
  std::uintmax_t total_;
  Clock::time_point start_;
};

// --pdf: the first case of the input, priced with its worksheet and printed.
int print_first_worksheet(std::istream& in, const CommandLine& line, const BatchSettings& settings) {
  if (line.options.input == Format::csv) {
    say("ostrel-batch: --pdf reads its case from JSON Lines.\n");
    return 2;
  }
  std::string text;
  std::size_t number = 0;
  bool found = false;
  while (!found && std::getline(in, text)) {
    if (++number == 1) skip_byte_order_mark(text);
    if (!text.empty() && text.back() == '\r') text.pop_back();
    found = !is_blank_line(text);
  }
  if (!found) {
    say("ostrel-batch: the input holds no case.\n");
    return 1;
  }
  const auto parsed = parse_case_line(text);
  if (const auto* error = std::get_if<LineError>(&parsed)) {
    say("ostrel-batch: line " + std::to_string(number) + ": " + error->text + "\n");
    return 1;
  }
  const auto& request = std::get<CaseRequest>(parsed);
  Worksheet worksheet;
  const CaseAnswer answer = run_case(request.c, settings, &worksheet);
  WorksheetHeading heading;
  heading.command = std::string(command_code(request.c.command));
  for (const auto& [key, value] : request.c.keys) {
    if (base::iequals(key, "LTC.ProductState")) heading.state = value;
  }
  // A case that was not priced still gets its worksheet printed, and the function returns 0 either
  // way.
  heading.status = answer.status == 0 ? "Priced" : "Not priced: see the messages of the answer";
  print_worksheet(settings.settings.app_path, line.pdf, heading, worksheet);
  std::cout << answer_line(number, request, answer, worksheet_json(worksheet)) << '\n';
  return 0;
}

// Why the input cannot be read as a file of lines ("Is a directory"), or
// empty. `fd` is the open input, or -1 to look at `path`.
std::string unreadable_input(const std::string& path, int fd) {
  struct stat st {};
  // With an open descriptor, fstat inspects what standard input really is, so a folder redirected
  // into it is caught too. An empty result means neither check failed.
  if ((fd >= 0 ? ::fstat(fd, &st) : ::stat(path.c_str(), &st)) != 0) return std::strerror(errno);
  if (S_ISDIR(st.st_mode)) return std::strerror(EISDIR);
  return {};
}

}  // namespace

int batch_main(const std::vector<std::string>& args, bool progress_on_terminal) {
  // The jobs query at once, each on its own connection; nothing here reads
  // SQLite's memory statistics.
  plans::free_connections_from_shared_statistics();
  auto parsed = parse_command_line(args);
  if (const auto* problem = std::get_if<std::string>(&parsed)) {
    say("ostrel-batch: " + *problem + "\n" + kUsage);
    return 2;
  }
  auto& line = std::get<CommandLine>(parsed);
  if (line.help) {
    std::fputs(kUsage, stdout);
    return 0;
  }
  if (line.version) {
    std::fputs(("ostrel-batch " + shell::engine_version() + "\n").c_str(), stdout);
    return 0;
  }
  const auto today = shell::today_from_environment();
  // Without a date for today the program stops with status 2.
  if (!today) return 2;
  const BatchSettings settings{shell::settings_from_environment(), *today};

  // A batch streams tens of megabytes each way: large buffers spare the
  // kernel a call every few kilobytes. They are set before the files open.
  std::vector<char> in_buffer(kStreamBuffer);
  // The buffers are declared before the streams that use them, so they outlive the streams' final
  // flush and close on return.
  std::vector<char> out_buffer(kStreamBuffer);
  std::ifstream file;
  file.rdbuf()->pubsetbuf(in_buffer.data(), static_cast<std::streamsize>(in_buffer.size()));
  std::istream* in = &std::cin;
  std::uintmax_t total_bytes = 0;
  const bool from_file = !line.input.empty() && line.input != "-";
  // This runs before the output is opened, so an unreadable input leaves no answer file behind.
  if (const std::string why = unreadable_input(line.input, from_file ? -1 : STDIN_FILENO); !why.empty()) {
    say("ostrel-batch: cannot read " + (from_file ? line.input : std::string("standard input")) + ": " + why + "\n");
    return 2;
  }
  if (from_file) {
    file.open(line.input, std::ios::binary);
    if (!file) {
      say("ostrel-batch: cannot read " + line.input + ": " + std::strerror(errno) + "\n");
      return 2;
    }
    file.seekg(0, std::ios::end);
    // A failed tellg (-1) is clamped to 0, which turns off the time-left estimate.
    total_bytes = static_cast<std::uintmax_t>(std::max<std::streamoff>(0, file.tellg()));
    file.seekg(0);
    in = &file;
  }
  std::ofstream out_file;
  out_file.rdbuf()->pubsetbuf(out_buffer.data(), static_cast<std::streamsize>(out_buffer.size()));
  std::ostream* out = &std::cout;
  if (!line.output.empty() && line.output != "-") {
    out_file.open(line.output, std::ios::binary | std::ios::trunc);
    if (!out_file) {
      say("ostrel-batch: cannot write " + line.output + "\n");
      return 2;
    }
    out = &out_file;
  }
  try {
    if (!line.pdf.empty()) return print_first_worksheet(*in, line, settings);
    std::optional<Progress> progress;
    if (progress_on_terminal) {
      progress.emplace(total_bytes);
      // The callback holds a reference to `progress`, which stays alive until run_batch returns.
      line.options.progress = [&progress](std::size_t cases, std::uintmax_t bytes) { progress->update(cases, bytes); };
    }
    std::ios::sync_with_stdio(false);
    const BatchTotals totals = run_batch(*in, *out, settings, line.options);
    if (progress) progress->finish();
    // End of file is the normal stop; only bad() marks a read that failed partway.
    if (in->bad()) {
      say("ostrel-batch: the input could not be read to its end\n");
      return 2;
    }
    if (!*out) {
      say("ostrel-batch: the answers could not be written\n");
      return 2;
    }
    return totals.errors > 0 ? 1 : 0;
  } catch (const base::PlatformError& e) {
    say(std::string("ostrel-batch: ") + e.what() + "\n");
    return 2;
  }
}

}  // namespace ltc::batch
