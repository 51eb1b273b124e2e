/*
 * Tests how the Reporter decorates, numbers and unwinds messages and tracks context text. Also
 * tests that the log writer waits for another run's lock, and how the two collections fill their
 * INI sections.
 */
#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/file.h>
#include <unistd.h>

#include <chrono>
#include <thread>

#include "base/files.h"
#include "ini/ini_store.h"
#include "ini/relay_text.h"
#include "messages/collections.h"
#include "messages/reporter.h"

namespace ltc::messages {
namespace {

// Captures what a run without a host would show in a message box, so tests can check its title and
// text.
class RecordingSink final : public MessageSink {
 public:
  void show(const std::string& title, const std::string& text, Severity severity) override {
    shown.push_back({title, text, severity});
  }
  struct Shown {
    std::string title, text;
    Severity severity;
  };
  std::vector<Shown> shown;
};

struct ReporterFixture : ::testing::Test {
  RecordingSink sink;
  // Init is never called, so this writer has no path and every LogIt returns at once.
  LogWriter log{[] { return base::DateTime{}; }};
  Reporter reporter{sink, log};
  // Puts the reporter under a host with the command, scenario and report switch that decorate
  // reads.
  void host(Command command, bool report_command = false, Scenario scenario = Scenario::policy) {
    reporter.flags.under_host = true;
    reporter.flags.command = command;
    reporter.flags.scenario = scenario;
    reporter.flags.report_command = report_command;
  }
};

TEST_F(ReporterFixture, DecoratesByCommandAndSeverity) {
  struct Case {
    Command command;
    Scenario scenario;
    bool report_command;
    Severity severity;
    const char* text;
    const char* want;
  };
  // Each backslash-n pair here is the two-character marker the reporter writes, not a line feed.
  // For example, calc_ltc turns A<marker>B into "A B" before its notice, and report_command joins
  // text and notice with the marker instead of two spaces.
  const Case cases[] = {
      {Command::illustration, Scenario::policy, true, Severity{0}, "Note.",
       "Note.\\n(This is an informative MESSAGE and NOT an error. Select Source Ledger to see the illustration.)"},
      {Command::calc_ltc, Scenario::policy, false, Severity{0}, "A\\nB",
       "A B  (This is an informative MESSAGE and NOT an error.) The premium calculation is valid."},
      {Command::suggest_product, Scenario::policy, false, Severity{0}, "A\\nB",
       "A B  (This is an informative MESSAGE and NOT an error.) The premium calculation is valid."},
      {Command::transfer_to_esub, Scenario::policy, true, Severity{0},
       " Transfer to electronic app software succeeded. ", " Transfer to electronic app software succeeded. "},
      {Command::transfer_to_esub, Scenario::policy, true, Severity{0}, "Done.",
       "Done.\\n(This is an informative MESSAGE and NOT an error.) "},
      {Command::use_a, Scenario::policy, false, Severity{0}, "Moved.",
       "Moved.  (This is an informative MESSAGE and NOT an error.) "},
      {Command::product_features, Scenario::policy, true, Severity{0}, "Moved.",
       "Moved.\\n(This is an informative MESSAGE and NOT an error.) "},
      {Command::illustration, Scenario::policy, true, Severity{1}, "Careful.",
       "Careful.\\n(This is a WARNING and NOT an error.  Select Source Ledger to see the illustration.)"},
      {Command::calc_ltc, Scenario::policy, false, Severity{1}, "Careful.",
       "Careful.  This is a WARNING and NOT an error.  The premium calculation was done with valid option values "
       "for the state and plan; check to make sure that your inputs match what is reported on the illustration "
       "report pages."},
      {Command::calc_scenario, Scenario::a, false, Severity{1}, "Careful.",
       "Careful.  This is a WARNING and NOT an error.  "},
      {Command::calc_ltc, Scenario::policy, false, Severity{2}, "Wrong.", "Wrong."},
  };
  // Each case starts from an empty list, so Item(1) is the message just reported.
  for (const auto& c : cases) {
    reporter.errors = {};
    host(c.command, c.report_command, c.scenario);
    reporter.report("mX", "Sub Y", c.text, c.severity, "LTC.Field");
    ASSERT_EQ(reporter.errors.Count(), 1u);
    const auto& e = reporter.errors.Item(1);
    EXPECT_EQ(e.description, c.want) << command_name(c.command) << " " << severity_number(c.severity);
    EXPECT_EQ(e.field, "LTC.Field");
    // Under a host, a message with no given number gets 0 at severities 0 and 1, and 9999 above
    // that.
    EXPECT_EQ(e.number, severity_number(c.severity) <= 1 ? 0 : 9999);
    EXPECT_EQ(e.module, "");  // kept for unexpected failures only
  }
}

TEST_F(ReporterFixture, FatalMessagesUnwindAfterRecording) {
  host(Command::calc_ltc);
  // Severity 3 is recorded first, with the support sentence and the module and routine kept, and
  // only then throws.
  EXPECT_THROW(reporter.report("mX", "Sub Y", "Boom.", kUnexpected), RunAborted);
  EXPECT_TRUE(reporter.fatal());
  const auto& e = reporter.errors.Item(1);
  EXPECT_EQ(e.description, "Boom.  Please give this message to technical support help.");
  EXPECT_EQ(e.module, "mX");
  EXPECT_EQ(e.routine, "Sub Y");
  EXPECT_THROW(reporter.report("mX", "Sub Y", "Stop.", kFatal), RunAborted);
  // A code above 4 is stored as 3 but the run goes on.
  EXPECT_NO_THROW(reporter.report("mX", "Sub Y", "Odd.", Severity{7}));
  // This is item 3 because "Stop." was recorded as item 2 before its throw.
  EXPECT_EQ(reporter.errors.Item(3).severity, kUnexpected);
}

TEST_F(ReporterFixture, RecordKeepsTheRunGoingUntilEndRun) {
  host(Command::calc_ltc);
  Message m;
  m.module = "mVantor";
  m.routine = "Sub FillClientFromVTPolicyOptionsTab";
  m.text = "Please select a plan to illustrate.";
  m.severity = kFatal;
  m.field = "LTC.Product";
  // record stores the fatal message without unwinding; end_run throws later because fatal_ was
  // set.
  EXPECT_NO_THROW(reporter.record(m));
  EXPECT_TRUE(reporter.fatal());
  EXPECT_EQ(reporter.errors.Item(1).number, 9999);
  EXPECT_EQ(reporter.errors.Item(1).field, "LTC.Product");
  EXPECT_THROW(reporter.end_run(), RunAborted);
}

TEST_F(ReporterFixture, StandaloneShowsBoxes) {
  reporter.report("Main", "Sub Main", "Hello.", kWarning);
  ASSERT_EQ(sink.shown.size(), 1u);
  // Without host() the reporter runs standalone. The text goes to the sink under the default title
  // with number 0, and nothing enters errors.
  EXPECT_EQ(sink.shown[0].title, "Warning:");
  EXPECT_EQ(sink.shown[0].text, "Error 0: \r\n\r\nHello.\r\n\r\nLocation: Module Main Sub Main.");
  EXPECT_EQ(reporter.errors.Count(), 0u);
}

TEST_F(ReporterFixture, CalcNoticesAreQuietForTransfers) {
  host(Command::use_a);
  // use_a is a quiet command, so this fatal notice is dropped rather than thrown.
  reporter.ProcessCalcInfoMsg("x", kFatal);
  reporter.ProcessCalcInfoMsg("x", kInformative);
  EXPECT_EQ(reporter.errors.Count(), 0u);
  host(Command::suggest_product);
  // A suggestion drops its informative notice but keeps the warning.
  reporter.ProcessCalcInfoMsg("x", kInformative);
  EXPECT_EQ(reporter.errors.Count(), 0u);
  reporter.ProcessCalcInfoMsg("x", kWarning);
  EXPECT_EQ(reporter.errors.Count(), 1u);
  host(Command::calc_ltc);
  // Severity-3 notices are dropped for every command; a fatal one reaches report and throws.
  EXPECT_NO_THROW(reporter.ProcessCalcInfoMsg("x", kUnexpected));
  EXPECT_THROW(reporter.ProcessCalcInfoMsg("x", kFatal), RunAborted);
}

TEST_F(ReporterFixture, ContextGrowsAndShrinks) {
  {
    ContextGuard g(reporter, "Main", "Sub ProcessIllustration");
    // The reporter's context starts as "Module Main: Sub Main". Each guard appends a step, and its
    // destructor cuts the text back to the saved length.
    EXPECT_EQ(reporter.context, "Module Main: Sub Main --> \r\nModule Main: Sub ProcessIllustration");
    {
      // An empty module still produces "Module : ".
      ContextGuard inner(reporter, "", "Function gpVerifyProductVT");
      EXPECT_EQ(reporter.context,
                "Module Main: Sub Main --> \r\nModule Main: Sub ProcessIllustration --> \r\nModule : Function "
                "gpVerifyProductVT");
    }
    EXPECT_EQ(reporter.context, "Module Main: Sub Main --> \r\nModule Main: Sub ProcessIllustration");
  }
  EXPECT_EQ(reporter.context, "Module Main: Sub Main");
}

// Another run sharing the application folder holds the log's lock while it
// writes an entry: this run's entry waits and follows it whole.
TEST(LogWriter, EntryWaitsForTheLockOfAnotherRun) {
  const std::string path = ::testing::TempDir() + "log_lock_LTC_Errors.log";
  LogWriter log{[] { return base::DateTime{}; }};
  ASSERT_TRUE(log.Init("Ostrel Calc Engine", path, "header\r\n"));
  const std::string before = base::read_file(path).value();
  // A second descriptor stands in for the other run; holding its lock makes the thread's append
  // wait in flock.
  const int other = ::open(path.c_str(), O_WRONLY | O_APPEND | O_CLOEXEC);
  ASSERT_GE(other, 0);
  ASSERT_EQ(::flock(other, LOCK_EX), 0);
  std::thread entry([&log] { log.LogIt("mine", "Module Main: Sub Main", "", false); });
  std::this_thread::sleep_for(std::chrono::milliseconds(300));
  // The sleep gives the thread time to block, so the file must still hold only the header.
  EXPECT_EQ(base::read_file(path), before) << "written while another run held the lock";
  const std::string theirs = "their entry\r\n";
  ASSERT_EQ(::write(other, theirs.data(), theirs.size()), static_cast<ssize_t>(theirs.size()));
  ::flock(other, LOCK_UN);
  ::close(other);
  entry.join();
  const std::string after = base::read_file(path).value();
  // Their entry follows the header directly, and the thread's whole entry comes after it.
  EXPECT_EQ(after.substr(0, before.size() + theirs.size()), before + theirs);
  // The context is non-empty and the detail empty, so the body is just the context and its line
  // break.
  EXPECT_TRUE(after.ends_with("Module Main: Sub Main\r\nmine\r\n\r\n")) << after;
  ::unlink(path.c_str());
}

TEST(ErrorsLog, StatusAndKeys) {
  ini::MemoryIniStore store;
  const char sep = ini::kValueSeparator;
  ErrorList errors;
  // An empty list writes only Status 0.
  errors.Log(store, "/c/", "relay.upd", false);
  EXPECT_EQ(store.read_section("/c/relay.upd", "Engine"),
            (std::vector<std::pair<std::string, std::string>>{{"Status", "0"}}));

  errors.Add(Severity{0}, "Info", 0, "", "", "F0");
  errors.Add(Severity{2}, "Err", 9999, "", "", "F2");
  errors.Add(Severity{4}, "Fatal", 9999, "", "", "");
  errors.Add(Severity{3}, "VB", 5, "mMod", "Sub R", "");
  EXPECT_EQ(errors.GetSeverity(), "Fatal Error");
  // The file is removed so that only the second write's keys remain.
  store.remove("/c/relay.upd");
  errors.Log(store, "/c/", "relay.upd", false);
  // Status 4 hides the informative Message_1 while the numbering keeps its slot. An empty field
  // leaves two separators together.
  const std::vector<std::pair<std::string, std::string>> want = {
      {"Status", "4"},
      {"Message_2", std::string("Error") + sep + "F2" + sep + "Err"},
      {"Message_3", std::string("Error") + sep + sep + "Fatal"},
      {"Message_4", std::string("Error") + sep + sep + "VB | mMod | Sub R"},
  };
  EXPECT_EQ(store.read_section("/c/relay.upd", "Engine"), want);

  ErrorList soft;
  soft.Add(Severity{1}, "Warn", 0, "", "", "");
  soft.Add(Severity{2}, "Err", 9999, "", "", "");
  // With eapp_error set, the severity-2 entry decides status 1, and the warning is still written
  // as Message_1.
  soft.Log(store, "/d/", "relay.out", true);  // e-application failure: errors decide status 1
  EXPECT_EQ(store.read("/d/relay.out", "Engine", "Status", ""), "1");
  EXPECT_EQ(store.read("/d/relay.out", "Engine", "Message_1", ""), std::string("Warning") + sep + sep + "Warn");
  soft.Log(store, "/e/", "relay.out", false);
  // Without eapp_error an error alone leaves status 0, while GetSeverity still reports "Error".
  EXPECT_EQ(store.read("/e/relay.out", "Engine", "Status", ""), "0");
  EXPECT_EQ(soft.GetSeverity(), "Error");
}

TEST(ErrorsLog, StatusOfEachSeverityAlone) {
  struct Case {
    Severity severity;
    bool eapp_error;
    std::string want;
  };
  // On their own only severities 3 and 4 give status 4; severity 2 gives 1 only with eapp_error.
  const Case cases[] = {{Severity{0}, false, "0"}, {Severity{1}, false, "0"}, {Severity{2}, false, "0"},
                        {Severity{2}, true, "1"},  {Severity{3}, false, "4"}, {Severity{3}, true, "4"},
                        {Severity{4}, false, "4"}};
  for (const auto& c : cases) {
    ini::MemoryIniStore store;
    ErrorList errors;
    errors.Add(c.severity, "text", 9999, "", "", "");
    errors.Log(store, "/c/", "relay.upd", c.eapp_error);
    EXPECT_EQ(store.read("/c/relay.upd", "Engine", "Status", ""), c.want)
        << "severity " << severity_number(c.severity) << (c.eapp_error ? " e-app" : "");
  }
}

TEST(UpdatesLog, BooleansAndRepeatedKeys) {
  ini::MemoryIniStore store;
  UpdateList updates;
  updates.Add("LTC.Flag", ini::Variant(true), ini::kBoolean);
  // The same key added twice leaves one key in the file, holding the later value.
  updates.FillInFields("LTC.Premium", "$1.00");
  updates.FillInFields("LTC.Premium", "$2.00");
  updates.Log(store, "/c/", "relay.upd");
  // The boolean appears as Y because Log sets Y as the true text.
  const std::vector<std::pair<std::string, std::string>> want = {{"LTC.Flag", "Y"}, {"LTC.Premium", "$2.00"}};
  EXPECT_EQ(store.read_section("/c/relay.upd", "Identifiers"), want);
}

}  // namespace
}  // namespace ltc::messages
