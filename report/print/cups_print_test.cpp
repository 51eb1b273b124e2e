// Printing a proposal to a real print scheduler: a private cupsd on its own
// port and folder, with a queue whose backend writes each job to a file.
#include <cups/cups.h>
#include <gtest/gtest.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <sys/stat.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <memory>
#include <regex>
#include <thread>

#include "base/files.h"
#include "report/printing.h"
#include "report/proposal.h"
#include "report/render/renderer.h"
#include "report/report_test_support.h"
#include "report/test_process.h"

extern "C" const char* __lsan_default_suppressions() { return "leak:libfontconfig.so\n"; }

namespace ltc::report {
namespace {

using namespace std::chrono_literals;
namespace fs = std::filesystem;

// The queue that the private scheduler creates; tests print to it by name.
constexpr const char* kQueue = "ostrel_proposals";

std::string app_dir() {
  const char* dir = std::getenv("OSTREL_APP_DIR");
  return dir ? dir : "bin";
}

// A port nobody listens on now.
int free_port() {
  // Binding to port 0 on loopback lets the kernel pick a free port, which getsockname reads back.
  // If either call fails, 0 is returned.
  const int s = ::socket(AF_INET, SOCK_STREAM, 0);
  sockaddr_in addr{};
  addr.sin_family = AF_INET;
  addr.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  socklen_t len = sizeof addr;
  int port = 0;
  if (::bind(s, reinterpret_cast<sockaddr*>(&addr), sizeof addr) == 0 &&
      ::getsockname(s, reinterpret_cast<sockaddr*>(&addr), &len) == 0)
    port = ntohs(addr.sin_port);
  ::close(s);
  return port;
}

// Runs a shell command and returns its standard output, or an empty string when popen fails.
// Callers append 2>&1 where they want errors too.
std::string run_output(const std::string& command) {
  std::string out;
  if (FILE* p = ::popen(command.c_str(), "r")) {
    char buffer[512];
    while (std::fgets(buffer, sizeof buffer, p) != nullptr) out += buffer;
    ::pclose(p);
  }
  return out;
}

// The scheduler and its folder; stopped and removed however the test ends.
class PrivateScheduler {
 public:
  // Any failure stores a reason in why_not_, which makes each test skip. The destructor still
  // removes whatever was already made.
  PrivateScheduler() {
    const auto cupsd = testing::find_program("cupsd");
    const auto lpadmin = testing::find_program("lpadmin");
    if (!cupsd || !lpadmin) {
      why_not_ = "cupsd or lpadmin is not installed, so no print scheduler can be started here.";
      return;
    }
    char tmpl[] = "/tmp/ostrel_cups_XXXXXX";
    if (::mkdtemp(tmpl) == nullptr) {
      why_not_ = "No temporary folder for the print scheduler.";
      return;
    }
    root_ = tmpl;
    ::chmod(root_.c_str(), 0755);
    for (const char* sub : {"spool", "cache", "state", "log", "tmp", "ppd", "jobs", "bin/backend"})
      fs::create_directories(root_ / sub);
    // ServerBin is root/bin, so the system's daemon and filter folders are linked in beside the
    // test backend.
    fs::create_directory_symlink("/usr/lib/cups/daemon", root_ / "bin/daemon");
    fs::create_directory_symlink("/usr/lib/cups/filter", root_ / "bin/filter");
    // The backend: each job's document into the jobs folder, whole or not at all.
    const fs::path backend = root_ / "bin/backend/ostreljobs";
    // Called with no arguments, a CUPS backend prints its device line for discovery. Otherwise $1
    // is the job id and $6 the file, and the job comes on stdin when $6 is empty.
    std::ofstream(backend)
        << "#!/bin/sh\n"
           "if [ $# -eq 0 ]; then echo 'direct ostreljobs \"Unknown\" \"Jobs to files\"'; exit 0; fi\n"
           "out=\"${DEVICE_URI#ostreljobs:}/job-$1.pdf\"\n"
           "if [ -n \"$6\" ]; then cat \"$6\" > \"$out.part\"; else cat > \"$out.part\"; fi "
           "&& mv \"$out.part\" \"$out\"\n";
    ::chmod(backend.c_str(), 0700);
    port_ = free_port();
    // Listens only on loopback at the chosen port, with no browsing and no web interface, and
    // allows access to all.
    std::ofstream(root_ / "cupsd.conf") << "Listen 127.0.0.1:" << port_
                                        << "\nLogLevel warn\nWebInterface No\nBrowsing No\nDefaultAuthType None\n"
                                           "<Location />\n  Order allow,deny\n  Allow all\n</Location>\n"
                                           "<Policy default>\n  <Limit All>\n    Order deny,allow\n  </Limit>\n"
                                           "</Policy>\n";
    const std::string r = root_.string();
    std::ofstream(root_ / "cups-files.conf")
        << "ServerRoot " << r << "\nServerBin " << r << "/bin\nRequestRoot " << r << "/spool\nTempDir " << r
        << "/tmp\nCacheDir " << r << "/cache\nStateDir " << r << "/state\nErrorLog " << r
        << "/log/error_log\nAccessLog " << r << "/log/access_log\nPageLog " << r
        << "/log/page_log\nSandboxing Relaxed\n";
    // The -f option keeps cupsd in the foreground as a child process, and its stderr goes to
    // log/stderr.
    process_ = std::make_unique<testing::ChildProcess>(
        std::vector<std::string>{*cupsd, "-f", "-c", r + "/cupsd.conf", "-s", r + "/cups-files.conf"},
        r + "/log/stderr");
    server_ = "127.0.0.1:" + std::to_string(port_);
    ::setenv("CUPS_SERVER", server_.c_str(), 1);
    cupsSetServer(server_.c_str());
    if (!wait_for_server()) {
      why_not_ = "cupsd did not answer within 10 seconds (" + r + "/log).";
      return;
    }
    // The -E option enables the queue to accept jobs. The device URI ostreljobs:<root>/jobs gives
    // the backend its output folder through DEVICE_URI.
    const std::string add = *lpadmin + " -h " + server_ + " -p " + kQueue + " -v ostreljobs:" + r + "/jobs -E 2>&1";
    run_output(add);
    // On failure the command runs again to capture its output for the skip message.
    if (!queue_ready()) why_not_ = "The test queue could not be created: " + run_output(add);
  }
  ~PrivateScheduler() {
    // The scheduler is stopped before its folder is removed.
    process_.reset();
    ::unsetenv("CUPS_SERVER");
    if (!root_.empty()) {
      std::error_code ignored;
      fs::remove_all(root_, ignored);
    }
  }
  PrivateScheduler(const PrivateScheduler&) = delete;
  PrivateScheduler& operator=(const PrivateScheduler&) = delete;

  const std::string& why_not() const { return why_not_; }
  fs::path jobs() const { return root_ / "jobs"; }

  // The completed jobs of the queue (title by job id), waiting at most 15
  // seconds for `count` of them.
  std::map<int, std::string> completed_jobs(std::size_t count) {
    std::map<int, std::string> titles;
    // Queries again every 50 ms, rebuilding the map each time. At the deadline it returns what it
    // has, even if that is fewer than count. With count 0 it returns after the first query.
    for (auto deadline = std::chrono::steady_clock::now() + 15s; std::chrono::steady_clock::now() < deadline;) {
      titles.clear();
      cups_job_t* jobs = nullptr;
      const int n = cupsGetJobs2(CUPS_HTTP_DEFAULT, &jobs, kQueue, 0, CUPS_WHICHJOBS_COMPLETED);
      for (int i = 0; i < n; ++i) {
        if (jobs[i].state == IPP_JSTATE_COMPLETED) titles[jobs[i].id] = jobs[i].title;
      }
      cupsFreeJobs(n, jobs);
      if (titles.size() >= count) break;
      std::this_thread::sleep_for(50ms);
    }
    return titles;
  }

 private:
  bool wait_for_server() {
    for (auto deadline = std::chrono::steady_clock::now() + 10s; std::chrono::steady_clock::now() < deadline;) {
      // Fails early if cupsd has exited; otherwise it succeeds as soon as a TCP connect to the
      // port works.
      if (!process_->running()) return false;
      if (http_t* http = httpConnect2("127.0.0.1", port_, nullptr, AF_INET, HTTP_ENCRYPTION_NEVER, 1, 200, nullptr)) {
        httpClose(http);
        return true;
      }
      std::this_thread::sleep_for(50ms);
    }
    return false;
  }
  bool queue_ready() {
    cups_dest_t* dests = nullptr;
    const int n = cupsGetDests2(CUPS_HTTP_DEFAULT, &dests);
    const bool found = cupsGetDest(kQueue, nullptr, n, dests) != nullptr;
    cupsFreeDests(n, dests);
    return found;
  }

  fs::path root_;
  int port_ = 0;
  std::string server_;
  std::string why_not_;
  std::unique_ptr<testing::ChildProcess> process_;
};

class CupsPrinting : public ::testing::Test {
 protected:
  void SetUp() override {
    if (!scheduler.why_not().empty()) GTEST_SKIP() << scheduler.why_not();
    dir = fs::temp_directory_path() / ("ostrel_cups_case_" + std::to_string(::getpid()));
    fs::create_directories(dir);
    f.ctx.relay_path = dir.string() + "/";
    f.ctx.app_path = app_dir();
    f.ctx.renderer = &renderer;
  }
  void TearDown() override { fs::remove_all(dir); }

  // Each test constructs its own scheduler, before SetUp runs.
  PrivateScheduler scheduler;
  fs::path dir;
  CairoRenderer renderer;
  testing::CaseFixture f;
};

TEST_F(CupsPrinting, DisplayModeMinusOnePutsTheProposalIntoTheQueue) {
  f.ctx.print_device = kQueue;
  // Both display modes are set to -1, and the proposal goes straight to print_device.
  f.ctx.display_mode = -1;
  f.ctx.relay_display_mode = -1;
  SetUpAndPrintProposal(f.ctx, f.client, 1);
  EXPECT_TRUE(f.sink.shown.empty());
  ASSERT_GE(f.ctx.page_count, 1);

  const auto jobs = scheduler.completed_jobs(1);
  ASSERT_EQ(jobs.size(), 1u) << "no completed job";
  EXPECT_EQ(jobs.begin()->second, "Illustration for Jos\xC3\xA9 Mart\xC3\xADnez");
  // The backend names the file after the job id, so the key of the title map finds it.
  const fs::path received = scheduler.jobs() / ("job-" + std::to_string(jobs.begin()->first) + ".pdf");
  ASSERT_TRUE(fs::exists(received));
  // The received file is the document: its pages, on Letter paper.
  const auto pdf = base::read_file(received.string());
  ASSERT_TRUE(pdf && pdf->starts_with("%PDF-"));
  const std::string info = run_output("pdfinfo '" + received.string() + "' 2>&1");
  // pdfinfo is optional: without its Pages line the test skips instead of failing.
  if (info.find("Pages:") == std::string::npos) GTEST_SKIP() << "pdfinfo (poppler-utils) is not installed: " << info;
  std::smatch m;
  ASSERT_TRUE(std::regex_search(info, m, std::regex(R"(Pages:\s+(\d+))"))) << info;
  EXPECT_EQ(std::stoi(m[1]), f.ctx.page_count);
  // 612 by 792 points is US Letter, the media that the print system requests.
  EXPECT_TRUE(std::regex_search(info, std::regex(R"(Page size:\s+612 x 792 pts \(letter\))"))) << info;
}

// A queue the scheduler does not know is a printer that is not available.
TEST_F(CupsPrinting, AnUnknownQueueIsReportedAsNotAvailable) {
  f.ctx.print_device = "no_such_queue";
  f.ctx.display_mode = -1;
  f.ctx.relay_display_mode = -1;
  // The failure reaches the message sink once and aborts the run.
  EXPECT_THROW(SetUpAndPrintProposal(f.ctx, f.client, 1), messages::RunAborted);
  ASSERT_EQ(f.sink.shown.size(), 1u);
  EXPECT_NE(
      f.sink.shown[0].text.find("\tPrinter is not available.\r\nPrint Driver: CUPS\r\nPrint Device: no_such_queue"),
      std::string::npos)
      << f.sink.shown[0].text;
  // With count 0 the query runs once; no job may have completed.
  EXPECT_TRUE(scheduler.completed_jobs(0).empty());
}

}  // namespace
}  // namespace ltc::report
