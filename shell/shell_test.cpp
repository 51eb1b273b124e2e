#include <gtest/gtest.h>

#include <filesystem>

#include "base/files.h"
#include "ini/relay_text.h"
#include "shell/command_line.h"
#include "shell/host_folders.h"
#include "shell/run.h"
#include "shell/run_end.h"

namespace ltc::shell {
namespace {

TEST(CommandLine, CodeAndFolder) {
  struct Case {
    const char* line;
    const char* code;
    const char* folder;
    bool quoted;
  };
  const Case cases[] = {
      {"-CALCLTC /cases/c1", "CALCLTC", "/cases/c1", false},
      {"-CALCLTC /cases/c1 extra", "CALCLTC", "/cases/c1", false},
      {"-TRANSFERTOESUB \"/cases/my case\" ", "TRANSFERTOESUB", "/cases/my case", true},
      {"CALCLTC /cases/c1", "", "CALCLTC", false},
      {"-PLANB", "PLANB", "", false},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(host_command_code(c.line), c.code) << c.line;
    const auto folder = host_case_folder(c.line, {});
    EXPECT_EQ(folder.folder, c.folder) << c.line;
    EXPECT_EQ(folder.quoted, c.quoted) << c.line;
  }
}

TEST(CommandLine, FolderWithBlanksArrivesAsOneArgument) {
  const std::string folder = ::testing::TempDir() + "case with blanks";
  std::filesystem::create_directories(folder);
  const auto got = host_case_folder("-CALCLTC " + folder, {"-CALCLTC", folder});
  EXPECT_EQ(got.folder, folder);
}

TEST(CommandLine, CommandTable) {
  struct Case {
    const char* received;
    const char* command;
    const char* option;
  };
  const Case cases[] = {
      {"I", "Illustration", "Preview"},
      {"P", "Product Features", "Preview"},
      {"A", "Average Nursing Home Cost of Care", "Preview"},
      {"GROUPCALC", "CALCLTC", "Calc Only"},
      {" CALCSCENARIO ", "CALCSCENARIO", "Calc Only"},
      {"SUGGESTPRODUCT", "SUGGESTPRODUCT", "Solve"},
      {"USEB", "USEB", "Transfer"},
      {"TRANSFERTOESUB", "TRANSFERTOESUB", "Calc Only"},
      {"Transfer Quote to E-App", "TRANSFERTOESUB", "Preview"},
      {"PLANC", "PLANC", "Transfer"},
      {"calcltc", "Illustration", "Preview"},  // exact, case-sensitive
      {"", "Illustration", "Preview"},
  };
  for (const auto& c : cases) {
    const auto info = map_command_code(c.received);
    EXPECT_EQ(info.command_code, c.command) << c.received;
    EXPECT_EQ(info.display_option, c.option) << c.received;
  }
  EXPECT_TRUE(is_report_command("TRANSFERTOESUB"));
  EXPECT_FALSE(is_report_command("CALCLTC"));
}

struct NullSink final : messages::MessageSink {
  void show(const std::string&, const std::string&, std::int16_t) override {}
};

struct RunFixture : ::testing::Test {
  ini::MemoryIniStore store;
  NullSink sink;
  Platform platform{store, sink, Settings{"/app/"}, base::Date{}, [] { return base::DateTime{}; }};
  shell::Run run{platform, {"-CALCLTC", "/case"}};
  void SetUp() override {
    run.flags().under_host = true;
    run.relay_path = "/case/";
    run.app_path = "/app/";
  }
};

TEST_F(RunFixture, FieldErrorUpdatesPerCommand) {
  struct Case {
    const char* command;
    const char* key;
    const char* value;
    std::size_t count;
  };
  const Case cases[] = {
      {"CALCLTC", "LTC.TotalPremium", "Invalid Input.", 7},
      {"CALCSCENARIOB", "FCOL.LTCTotalPremiumB", "Invalid Input.", 7},
      {"SUGGESTPRODUCT", "FCOL.LTCBenPlan", "No suggested product for input given.", 1},
      {"USEA", "", "", 0},
  };
  for (const auto& c : cases) {
    run.reporter.updates = {};
    store.remove("/case/relay.upd");
    run.flags().command_code = c.command;
    DoVantorFieldErrorUpdates(run);
    EXPECT_EQ(store.read_section("/case/relay.upd", "Identifiers").size(), c.count) << c.command;
    if (c.count) {
      EXPECT_EQ(store.read("/case/relay.upd", "Identifiers", c.key, ""), c.value) << c.command;
    }
  }
}

TEST_F(RunFixture, ReportCommandAnswersInRelayOut) {
  run.flags().command_code = "Illustration";
  run.flags().report_command = true;
  run.page_count = 3;
  run.plan_state.selection.flags.nat_partnership_state = true;
  CreateRelayOutFiles(run);
  EXPECT_EQ(store.read("/case/relay.out", "Engine", "Status", ""), "0");
  EXPECT_EQ(store.read("/case/relay.out", "EMF", "File", ""), "/case/page(3).emf");
  const char sep = ini::kValueSeparator;
  EXPECT_EQ(store.read("/case/relay.out", "EMF", "File1", ""),
            std::string("/case/page(3,3).emf") + sep + "Partnership Note" + sep + "U" + sep + "P");
  EXPECT_FALSE(store.exists("/case/relay.upd"));

  // A fatal message: status 1 and no page files.
  store.remove("/case/relay.out");
  run.reporter.errors.Add(4, "", 9999, "", "", "LTC.AgentCode");
  CreateRelayOutFiles(run);
  EXPECT_EQ(store.read("/case/relay.out", "Engine", "Status", ""), "1");
  EXPECT_EQ(store.read("/case/relay.out", "EMF", "File", "none"), "none");
  EXPECT_FALSE(run.flags().output_in_progress);
}

TEST_F(RunFixture, CalculationMessagesGoToRelayUpd) {
  run.flags().command_code = "CALCLTC";
  CreateRelayOutFiles(run);
  EXPECT_FALSE(store.exists("/case/relay.upd"));  // no messages, no section
  run.reporter.errors.Add(1, "Careful", 0, "", "", "");
  CreateRelayOutFiles(run);
  EXPECT_EQ(store.read("/case/relay.upd", "Engine", "Status", ""), "0");
  EXPECT_FALSE(store.exists("/case/relay.out"));
}

TEST_F(RunFixture, KillFileAndCasesPath) {
  EXPECT_TRUE(KillFile(run, ""));
  EXPECT_TRUE(KillFile(run, "/case/none.ini"));
  // Without a Cases folder beside the case folder, the application folder.
  EXPECT_EQ(host_cases_path(run, "/nowhere/case/"), "/app/");
  run.flags().under_host = false;
  EXPECT_EQ(host_cases_path(run, "/nowhere/case/"), "/app/");
}

TEST_F(RunFixture, UnwritableOutputGivesExitStatus2) {
  store.fail_writes = true;
  EXPECT_EQ(run_request(run), 2);  // the empty relay ends fatally; its answer cannot be written
  store.fail_writes = false;
  shell::Run again{platform, {"-CALCLTC", "/case"}};
  EXPECT_EQ(run_request(again), 0);
  EXPECT_EQ(store.read("/case/relay.upd", "Engine", "Message_1", ""),
            std::string("Error") + ini::kValueSeparator + ini::kValueSeparator + "Please select a state of issue.");
}

TEST(AgentMarker, PlainNamesOnlyReadOnlyAndNeverReplaced) {
  namespace fs = std::filesystem;
  const fs::path root = fs::path(::testing::TempDir()) / "marker_test";
  fs::remove_all(root);
  fs::create_directories(root / "system");
  fs::create_directories(root / "host");
  fs::create_directories(root / "cases");
  base::write_file_atomic((root / "system" / "rodurudi.INI").string(),
                          "[Vantor6]\r\nAppPath=" + (root / "host").string() + "\r\n");
  base::write_file_atomic((root / "host" / "Vantor6.ini").string(),
                          "[Path]\r\nCases=" + (root / "cases").string() + "\r\n");
  ini::FileIniStore store;
  NullSink sink;
  Settings settings;
  settings.system_settings_dir = (root / "system").string();
  Platform platform{store, sink, settings, base::Date{}, [] { return base::DateTime{}; }};
  shell::Run run{platform, {"-CALCLTC", "/case"}};

  CreateAgentMarkerFile(run, "LTC");
  const std::string marker = (root / "cases" / "LTC").string();
  EXPECT_EQ(base::read_file(marker), "Please do not delete this file.");
  EXPECT_EQ(fs::status(marker).permissions() & fs::perms::all,
            fs::perms::owner_read | fs::perms::group_read | fs::perms::others_read);

  base::write_file_atomic((root / "cases" / "KEEP").string(), "mine");
  CreateAgentMarkerFile(run, "KEEP");
  EXPECT_EQ(base::read_file((root / "cases" / "KEEP").string()), "mine");

  for (const char* code : {"../escape", "a b", "", "x/y"}) CreateAgentMarkerFile(run, code);
  EXPECT_FALSE(fs::exists(root / "escape"));
  EXPECT_EQ(std::distance(fs::directory_iterator(root / "cases"), fs::directory_iterator{}), 2);
  fs::remove_all(root);
}

}  // namespace
}  // namespace ltc::shell
