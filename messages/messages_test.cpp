#include <gtest/gtest.h>

#include "ini/ini_store.h"
#include "ini/relay_text.h"
#include "messages/collections.h"
#include "messages/reporter.h"

namespace ltc::messages {
namespace {

class RecordingSink final : public MessageSink {
 public:
  void show(const std::string& title, const std::string& text, std::int16_t severity) override {
    shown.push_back({title, text, severity});
  }
  struct Shown {
    std::string title, text;
    std::int16_t severity;
  };
  std::vector<Shown> shown;
};

struct ReporterFixture : ::testing::Test {
  RecordingSink sink;
  LogWriter log{[] { return base::DateTime{}; }};
  Reporter reporter{sink, log};
  void host(std::string command, bool report_command = false) {
    reporter.flags.under_host = true;
    reporter.flags.command_code = std::move(command);
    reporter.flags.report_command = report_command;
  }
};

TEST_F(ReporterFixture, DecoratesByCommandAndSeverity) {
  struct Case {
    const char* command;
    bool report_command;
    std::int16_t severity;
    const char* text;
    const char* want;
  };
  const Case cases[] = {
      {"Illustration", true, 0, "Note.",
       "Note.\\n(This is an informative MESSAGE and NOT an error. Select Source Ledger to see the illustration.)"},
      {"CALCLTC", false, 0, "A\\nB",
       "A B  (This is an informative MESSAGE and NOT an error.) The premium calculation is valid."},
      {"SUGGESTPRODUCT", false, 0, "A\\nB",
       "A B  (This is an informative MESSAGE and NOT an error.) The premium calculation is valid."},
      {"TRANSFERTOESUB", true, 0, " Transfer to electronic app software succeeded. ",
       " Transfer to electronic app software succeeded. "},
      {"TRANSFERTOESUB", true, 0, "Done.", "Done.\\n(This is an informative MESSAGE and NOT an error.) "},
      {"USEA", false, 0, "Moved.", "Moved.  (This is an informative MESSAGE and NOT an error.) "},
      {"Product Features", true, 0, "Moved.", "Moved.\\n(This is an informative MESSAGE and NOT an error.) "},
      {"Illustration", true, 1, "Careful.",
       "Careful.\\n(This is a WARNING and NOT an error.  Select Source Ledger to see the illustration.)"},
      {"CALCLTC", false, 1, "Careful.",
       "Careful.  This is a WARNING and NOT an error.  The premium calculation was done with valid option values "
       "for the state and plan; check to make sure that your inputs match what is reported on the illustration "
       "report pages."},
      {"CALCSCENARIOA", false, 1, "Careful.", "Careful.  This is a WARNING and NOT an error.  "},
      {"CALCLTC", false, 2, "Wrong.", "Wrong."},
  };
  for (const auto& c : cases) {
    reporter.errors = {};
    host(c.command, c.report_command);
    reporter.report("mX", "Sub Y", c.text, c.severity, "LTC.Field");
    ASSERT_EQ(reporter.errors.Count(), 1u);
    const auto& e = reporter.errors.Item(1);
    EXPECT_EQ(e.Description, c.want) << c.command << " " << c.severity;
    EXPECT_EQ(e.FieldName, "LTC.Field");
    EXPECT_EQ(e.Number, c.severity <= 1 ? 0 : 9999);
    EXPECT_EQ(e.ModuleName, "");  // kept for unexpected failures only
  }
}

TEST_F(ReporterFixture, FatalMessagesUnwindAfterRecording) {
  host("CALCLTC");
  EXPECT_THROW(reporter.report("mX", "Sub Y", "Boom.", kUnexpected), RunAborted);
  EXPECT_TRUE(reporter.fatal());
  const auto& e = reporter.errors.Item(1);
  EXPECT_EQ(e.Description, "Boom.  Please give this message to technical support help.");
  EXPECT_EQ(e.ModuleName, "mX");
  EXPECT_EQ(e.RoutineName, "Sub Y");
  EXPECT_THROW(reporter.report("mX", "Sub Y", "Stop.", kFatal), RunAborted);
  // A code above 4 is stored as 3 but the run goes on.
  EXPECT_NO_THROW(reporter.report("mX", "Sub Y", "Odd.", 7));
  EXPECT_EQ(reporter.errors.Item(3).Severity, kUnexpected);
}

TEST_F(ReporterFixture, RecordKeepsTheRunGoingUntilEndRun) {
  host("CALCLTC");
  Message m;
  m.module = "mVantor";
  m.routine = "Sub FillClientFromVTPolicyOptionsTab";
  m.text = "Please select a plan to illustrate.";
  m.severity = kFatal;
  m.field = "LTC.Product";
  EXPECT_NO_THROW(reporter.record(m));
  EXPECT_TRUE(reporter.fatal());
  EXPECT_EQ(reporter.errors.Item(1).Number, 9999);
  EXPECT_EQ(reporter.errors.Item(1).FieldName, "LTC.Product");
  EXPECT_THROW(reporter.end_run(), RunAborted);
}

TEST_F(ReporterFixture, StandaloneShowsBoxes) {
  reporter.report("Main", "Sub Main", "Hello.", kWarning);
  ASSERT_EQ(sink.shown.size(), 1u);
  EXPECT_EQ(sink.shown[0].title, "Warning:");
  EXPECT_EQ(sink.shown[0].text, "Error 0: \r\n\r\nHello.\r\n\r\nLocation: Module Main Sub Main.");
  EXPECT_EQ(reporter.errors.Count(), 0u);
}

TEST_F(ReporterFixture, CalcNoticesAreQuietForTransfers) {
  host("USEA");
  reporter.ProcessCalcInfoMsg("x", kFatal);
  reporter.ProcessCalcInfoMsg("x", kInformative);
  EXPECT_EQ(reporter.errors.Count(), 0u);
  host("SUGGESTPRODUCT");
  reporter.ProcessCalcInfoMsg("x", kInformative);
  EXPECT_EQ(reporter.errors.Count(), 0u);
  reporter.ProcessCalcInfoMsg("x", kWarning);
  EXPECT_EQ(reporter.errors.Count(), 1u);
  host("CALCLTC");
  EXPECT_NO_THROW(reporter.ProcessCalcInfoMsg("x", kUnexpected));
  EXPECT_THROW(reporter.ProcessCalcInfoMsg("x", kFatal), RunAborted);
}

TEST_F(ReporterFixture, ContextGrowsAndShrinks) {
  {
    ContextGuard g(reporter, "Main", "Sub ProcessIllustration");
    EXPECT_EQ(reporter.context, "Module Main: Sub Main --> \r\nModule Main: Sub ProcessIllustration");
  }
  EXPECT_EQ(reporter.context, "Module Main: Sub Main");
}

TEST(ErrorsLog, StatusAndKeys) {
  ini::MemoryIniStore store;
  const char sep = ini::kValueSeparator;
  ErrorList errors;
  errors.Log(store, "/c/", "relay.upd", false);
  EXPECT_EQ(store.read_section("/c/relay.upd", "Engine"),
            (std::vector<std::pair<std::string, std::string>>{{"Status", "0"}}));

  errors.Add(0, "Info", 0, "", "", "F0");
  errors.Add(2, "Err", 9999, "", "", "F2");
  errors.Add(4, "Fatal", 9999, "", "", "");
  errors.Add(3, "VB", 5, "mMod", "Sub R", "");
  EXPECT_EQ(errors.GetSeverity(), "Fatal Error");
  store.remove("/c/relay.upd");
  errors.Log(store, "/c/", "relay.upd", false);
  const std::vector<std::pair<std::string, std::string>> want = {
      {"Status", "4"},
      {"Message_2", std::string("Error") + sep + "F2" + sep + "Err"},
      {"Message_3", std::string("Error") + sep + sep + "Fatal"},
      {"Message_4", std::string("Error") + sep + sep + "VB | mMod | Sub R"},
  };
  EXPECT_EQ(store.read_section("/c/relay.upd", "Engine"), want);

  ErrorList soft;
  soft.Add(1, "Warn", 0, "", "", "");
  soft.Add(2, "Err", 9999, "", "", "");
  soft.Log(store, "/d/", "relay.out", true);  // e-application failure: errors decide status 1
  EXPECT_EQ(store.read("/d/relay.out", "Engine", "Status", ""), "1");
  EXPECT_EQ(store.read("/d/relay.out", "Engine", "Message_1", ""), std::string("Warning") + sep + sep + "Warn");
  soft.Log(store, "/e/", "relay.out", false);
  EXPECT_EQ(store.read("/e/relay.out", "Engine", "Status", ""), "0");
  EXPECT_EQ(soft.GetSeverity(), "Error");
}

TEST(ErrorsLog, StatusOfEachSeverityAlone) {
  struct Case {
    std::int16_t severity;
    bool eapp_error;
    std::string want;
  };
  const Case cases[] = {{0, false, "0"}, {1, false, "0"}, {2, false, "0"}, {2, true, "1"},
                        {3, false, "4"}, {3, true, "4"},  {4, false, "4"}};
  for (const auto& c : cases) {
    ini::MemoryIniStore store;
    ErrorList errors;
    errors.Add(c.severity, "text", 9999, "", "", "");
    errors.Log(store, "/c/", "relay.upd", c.eapp_error);
    EXPECT_EQ(store.read("/c/relay.upd", "Engine", "Status", ""), c.want)
        << "severity " << c.severity << (c.eapp_error ? " e-app" : "");
  }
}

TEST(UpdatesLog, BooleansAndRepeatedKeys) {
  ini::MemoryIniStore store;
  UpdateList updates;
  updates.Add("LTC.Flag", ini::Variant(true), 3);
  updates.FillInFields("LTC.Premium", "$1.00");
  updates.FillInFields("LTC.Premium", "$2.00");
  updates.Log(store, "/c/", "relay.upd");
  const std::vector<std::pair<std::string, std::string>> want = {{"LTC.Flag", "Y"}, {"LTC.Premium", "$2.00"}};
  EXPECT_EQ(store.read_section("/c/relay.upd", "Identifiers"), want);
}

}  // namespace
}  // namespace ltc::messages
