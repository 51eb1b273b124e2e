/*
 * Google Test cases for the shell. They cover splitting the host command line into a command code
 * and case folder, the command-name table, and the end-of-run answer files. They also check the
 * log header and whole requests driven through run_request against memory, disk and read-only
 * stores. RunFixture gives a memory-backed run under a host with case folder /case/ and
 * application folder /app/. Filesystem tests build folders under the gtest temp directory,
 * clearing them before and after. Several need OSTREL_APP_DIR or OSTREL_CASES_DIR, so they run
 * through ctest.
 */
#include <gtest/gtest.h>
#include <sys/utsname.h>

#include <cstdlib>
#include <filesystem>

#include "base/errors.h"
#include "base/files.h"
#include "ini/relay_text.h"
#include "shell/command_line.h"
#include "shell/host_folders.h"
#include "shell/log_header.h"
#include "shell/run.h"
#include "shell/run_end.h"

namespace ltc::shell {
namespace {

TEST(CommandLine, CodeAndFolder) {
  // One line to parse, with the expected code, folder and whether the folder was quoted.
  struct Case {
    const char* line;
    const char* code;
    const char* folder;
    bool quoted;
  };
  // Words after the folder are dropped, a quoted folder keeps its blank and sets quoted, a line
  // without a leading '-' gives no code and its first word as folder, and a bare code gives an
  // empty folder.
  const Case cases[] = {
      {"-CALCLTC /cases/c1", "CALCLTC", "/cases/c1", false},
      {"-CALCLTC /cases/c1 extra", "CALCLTC", "/cases/c1", false},
      {"-TRANSFERTOESUB \"/cases/my case\" ", "TRANSFERTOESUB", "/cases/my case", true},
      {"CALCLTC /cases/c1", "", "CALCLTC", false},
      {"-PLANB", "PLANB", "", false},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(host_command_code(c.line), c.code) << c.line;
    // No separate argument list is passed, only the joined line.
    const auto folder = host_case_folder(c.line, {}, base::folder_exists);
    EXPECT_EQ(folder.folder, c.folder) << c.line;
    EXPECT_EQ(folder.quoted, c.quoted) << c.line;
  }
}

// "/t/smith" and "/t/smith jones" both exist: the argument as given wins,
// and the cut at the first blank applies only when nothing as given is a
// folder.
TEST(CommandLine, FolderAsGivenWinsOverTheCutAtTheFirstBlank) {
  namespace fs = std::filesystem;
  // Clearing the root first removes leftovers of an earlier run so the created folders are the
  // only ones present.
  const std::string root = ::testing::TempDir() + "blank_folders/";
  fs::remove_all(root);
  // " lead" starts with a blank, so its path has a blank right after the slash; the expected
  // answer is that folder, not root itself.
  for (const char* name : {"smith", "smith jones", " lead"}) fs::create_directories(root + name);
  struct Case {
    std::vector<std::string> args;
    std::string folder;
  };
  // Only names that are not folders fall back to the cut: "smith nobody" gives root+"smith", and
  // "nobody at all" gives root+"nobody" even though that folder does not exist.
  const Case cases[] = {
      {{"-CALCLTC", root + "smith jones"}, root + "smith jones"},
      {{"-CALCLTC", root + "smith"}, root + "smith"},
      {{"-CALCLTC", root + " lead"}, root + " lead"},                // not its parent
      {{"-CALCLTC " + root + "smith jones"}, root + "smith jones"},  // one joined line
      {{"-CALCLTC", root + "smith", "jones"}, root + "smith"},
      {{"-CALCLTC", root + "smith nobody"}, root + "smith"},  // names no folder: cut
      {{"-CALCLTC", root + "nobody at all"}, root + "nobody"},
  };
  for (const auto& c : cases) {
    std::string line;
    // Joins the arguments with single blanks, so host_case_folder sees both the line and the
    // separate arguments; the joined-line case passes one argument holding the whole line.
    for (const auto& a : c.args) line += (line.empty() ? "" : " ") + a;
    EXPECT_EQ(host_case_folder(line, c.args, base::folder_exists).folder, c.folder) << line;
  }
  fs::remove_all(root);
}

TEST(CommandLine, CommandTable) {
  struct Case {
    const char* received;
    const char* command;
    DisplayOption option;
  };
  // GROUPCALC maps to CALCLTC with calc_only, and surrounding blanks are trimmed; matching is
  // otherwise exact and case-sensitive, so "calcltc" and "" fall back to Illustration with
  // preview.
  const Case cases[] = {
      {"I", "Illustration", DisplayOption::preview},
      {"P", "Product Features", DisplayOption::preview},
      {"A", "Average Nursing Home Cost of Care", DisplayOption::preview},
      {"GROUPCALC", "CALCLTC", DisplayOption::calc_only},
      {" CALCSCENARIO ", "CALCSCENARIO", DisplayOption::calc_only},
      {"SUGGESTPRODUCT", "SUGGESTPRODUCT", DisplayOption::solve},
      {"USEB", "USEB", DisplayOption::transfer},
      {"TRANSFERTOESUB", "TRANSFERTOESUB", DisplayOption::calc_only},
      {"Transfer Quote to E-App", "TRANSFERTOESUB", DisplayOption::preview},
      {"PLANC", "PLANC", DisplayOption::transfer},
      {"calcltc", "Illustration", DisplayOption::preview},  // exact, case-sensitive
      {"", "Illustration", DisplayOption::preview},
  };
  for (const auto& c : cases) {
    const auto info = map_command_code(c.received);
    EXPECT_EQ(messages::command_name(info.command), c.command) << c.received;
    EXPECT_EQ(info.option, c.option) << c.received;
  }
  // Transfer to the e-application counts as a report command, a premium calculation does not.
  EXPECT_TRUE(is_report_command(messages::Command::transfer_to_esub));
  EXPECT_FALSE(is_report_command(messages::Command::calc_ltc));
}

// Discards every message so tests show nothing.
struct NullSink final : messages::MessageSink {
  void show(const std::string&, const std::string&, messages::Severity) override {}
};

// A MemoryIniStore keeps every file of the run off the disk.
struct RunFixture : ::testing::Test {
  ini::MemoryIniStore store;
  NullSink sink;
  // Settings{"/app/"} fills app_path, its first member; the date and clock return default values.
  Platform platform{store, sink, Settings{"/app/"}, base::Date{}, [] { return base::DateTime{}; }};
  shell::Run run{platform, {"-CALCLTC", "/case"}};
  void SetUp() override {
    // Marks the run as under a host, since the end-of-run writers return early without one.
    run.flags().under_host = true;
    run.relay_path = "/case/";
    run.app_path = "/app/";
  }
};

TEST_F(RunFixture, FieldErrorUpdatesPerCommand) {
  using messages::Command;
  using messages::Scenario;
  struct Case {
    Command command;
    Scenario scenario;
    const char* key;
    const char* value;
    std::size_t count;
  };
  // count is the number of Identifiers entries in relay.upd: seven for the calc and scenario field
  // lists, one for suggest_product, and none for calc_scenario on the policy scenario or use_a.
  const Case cases[] = {
      {Command::calc_ltc, Scenario::policy, "LTC.TotalPremium", "Invalid Input.", 7},
      {Command::calc_scenario, Scenario::b, "FCOL.LTCTotalPremiumB", "Invalid Input.", 7},
      {Command::calc_scenario, Scenario::policy, "", "", 0},  // failed before the first scenario
      {Command::suggest_product, Scenario::policy, "FCOL.LTCBenPlan", "No suggested product for input given.", 1},
      {Command::use_a, Scenario::policy, "", "", 0},
  };
  for (const auto& c : cases) {
    // Resets the updates and relay.upd so each case counts only its own entries.
    run.reporter.updates = {};
    store.remove("/case/relay.upd");
    run.flags().command = c.command;
    run.flags().scenario = c.scenario;
    DoVantorFieldErrorUpdates(run);
    EXPECT_EQ(store.read_section("/case/relay.upd", "Identifiers").size(), c.count)
        << messages::command_name(c.command);
    if (c.count) {
      EXPECT_EQ(store.read("/case/relay.upd", "Identifiers", c.key, ""), c.value) << messages::command_name(c.command);
    }
  }
}

// A report command with three pages in a partnership state must answer in relay.out alone, leaving
// relay.upd unwritten.
TEST_F(RunFixture, ReportCommandAnswersInRelayOut) {
  run.flags().command = messages::Command::illustration;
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
  // The assertions below expect this severity to read back as "Fatal Error", giving Status 1 and
  // no EMF section.
  run.reporter.errors.Add(messages::Severity{4}, "", 9999, "", "", "LTC.AgentCode");
  CreateRelayOutFiles(run);
  EXPECT_EQ(store.read("/case/relay.out", "Engine", "Status", ""), "1");
  EXPECT_EQ(store.read("/case/relay.out", "EMF", "File", "none"), "none");
  // The guard has cleared the flag by the time the call returns.
  EXPECT_FALSE(run.flags().output_in_progress);
}

TEST_F(RunFixture, CalculationMessagesGoToRelayUpd) {
  run.flags().command = messages::Command::calc_ltc;
  // report_command stays false, so this takes the relay.upd path, which writes only when errors
  // exist.
  CreateRelayOutFiles(run);
  EXPECT_FALSE(store.exists("/case/relay.upd"));  // no messages, no section
  // One low-severity message is enough for errors.Log to write relay.upd, whose Engine Status is
  // expected to stay 0.
  run.reporter.errors.Add(messages::Severity{1}, "Careful", 0, "", "", "");
  CreateRelayOutFiles(run);
  EXPECT_EQ(store.read("/case/relay.upd", "Engine", "Status", ""), "0");
  EXPECT_FALSE(store.exists("/case/relay.out"));
}

TEST_F(RunFixture, KillFileAndCasesPath) {
  // Both an empty path and a file that does not exist count as success.
  EXPECT_TRUE(KillFile(run, ""));
  EXPECT_TRUE(KillFile(run, "/case/none.ini"));
  // Without a Cases folder beside the case folder, the application folder.
  EXPECT_EQ(host_cases_path(run, "/nowhere/case/"), "/app/");
  run.flags().under_host = false;
  // Turning the host off gives the same application folder.
  EXPECT_EQ(host_cases_path(run, "/nowhere/case/"), "/app/");
}

// The log names the system the engine runs on as it is, not as a Windows
// version it does not know.
TEST_F(RunFixture, LogHeaderNamesTheSystemAsItIs) {
  // Zero-initialised; uname returns 0 on success.
  struct utsname u {};
  ASSERT_EQ(::uname(&u), 0);
  const std::string header = build_log_header(run);
  // Header lines end in CRLF, and the system is sysname, release and machine joined by single
  // blanks.
  const std::string system = std::string("System Information:\r\n\r\nOperating System: ") + u.sysname + " " +
                             u.release + " " + u.machine + "\r\n";
  EXPECT_NE(header.find(system), std::string::npos) << header;
}

TEST_F(RunFixture, UnwritableOutputGivesExitStatus2) {
  // Every write to the memory store fails while this is set.
  store.fail_writes = true;
  EXPECT_EQ(run_request(run), 2);  // the empty relay ends fatally; its answer cannot be written
  store.fail_writes = false;
  // A fresh run on the same store, now writable, must succeed.
  shell::Run again{platform, {"-CALCLTC", "/case"}};
  EXPECT_EQ(run_request(again), 0);
  // The message fields are joined by kValueSeparator with an empty middle field; the run reads
  // /case/relay.ini, which the store does not hold.
  EXPECT_EQ(store.read("/case/relay.upd", "Engine", "Message_1", ""),
            std::string("Error") + ini::kValueSeparator + ini::kValueSeparator +
                "Could not read the case file /case/relay.ini: No such file or directory.");
}

// The store of an installed engine whose application folder is read-only:
// any file there fails to be written, everything else goes to disk.
class ReadOnlyFolderStore final : public ini::IniStore {
 public:
  explicit ReadOnlyFolderStore(std::string folder) : folder_(std::move(folder)) {}
  std::string read(std::string_view path, std::string_view section, std::string_view key,
                   std::string_view fallback) override {
    return files_.read(path, section, key, fallback);
  }
  void write(std::string_view path, std::string_view section, std::string_view key, std::string_view value) override {
    files_.write(path, section, key, value);
  }
  void delete_section(std::string_view path, std::string_view section) override {
    files_.delete_section(path, section);
  }
  void delete_key(std::string_view path, std::string_view section, std::string_view key) override {
    files_.delete_key(path, section, key);
  }
  std::vector<std::pair<std::string, std::string>> read_section(std::string_view path,
                                                                std::string_view section) override {
    return files_.read_section(path, section);
  }
  std::string read_failure(std::string_view path) override { return files_.read_failure(path); }
  bool remove(std::string_view path) override { return files_.remove(path); }
  // Goes through this class's flush_file so the read-only rule applies to each pending file.
  void flush() override {
    for (const auto& path : unsaved_files()) flush_file(path);
  }
  // A prefix match, so any path inside folder_ (given with its trailing slash) fails before
  // reaching the disk.
  void flush_file(std::string_view path) override {
    if (path.starts_with(folder_)) {
      throw base::PlatformError("Could not write the file " + std::string(path) + ": Read-only file system.");
    }
    files_.flush_file(path);
  }
  std::vector<std::string> unsaved_files() const override { return files_.unsaved_files(); }
  // The same prefix rule answers for folders; any other folder is asked of the disk store.
  std::string folder_write_failure(const std::string& folder) override {
    return folder.starts_with(folder_) ? "Read-only file system" : files_.folder_write_failure(folder);
  }

 private:
  std::string folder_;
  ini::FileIniStore files_;
};

// Records title and text joined by a blank, dropping the severity, so the test can compare
// everything the run showed.
struct ShowingSink final : messages::MessageSink {
  void show(const std::string& title, const std::string& text, messages::Severity) override {
    shown.push_back(title + " " + text);
  }
  std::vector<std::string> shown;
};

// A stand-alone run answers into the application folder: when that folder
// cannot be written, it says so in one sentence and touches nothing.
TEST(ReadOnlyApplicationFolder, StandAloneRunSaysItCannotAnswer) {
  namespace fs = std::filesystem;
  const fs::path root = fs::path(::testing::TempDir()) / "read_only_standalone";
  fs::remove_all(root);
  fs::create_directories(root / "app");
  const std::string app = (root / "app").string() + "/";
  // The relay comes from the standalone_preview fixture; value() throws if the fixture cannot be
  // read.
  base::write_file_atomic(app + "relay.ini",
                          base::read_file(std::string(OSTREL_CASES_DIR) + "/standalone_preview/relay.ini").value());
  Settings settings{app};
  settings.system_settings_dir = (root / "system").string();
  settings.common_files_dir = (root / "common").string();
  ReadOnlyFolderStore store(app);
  ShowingSink sink;
  Platform platform{store, sink, settings, base::Date{std::chrono::year{2026} / 6 / 15},
                    [] { return base::DateTime{}; }};
  // No arguments makes a stand-alone run, which answers into the application folder.
  shell::Run run{platform, {}};
  EXPECT_EQ(run_request(run), 2);
  const std::vector<std::string> want{
      "Fatal Error: A stand-alone run writes its answer (relay.out, LTC_CFG.ini, PageCount.ini and the document) "
      "into the application folder " +
      app +
      ", and that folder cannot be written (Read-only file system). Run a copy of the application folder that can "
      "be written, or give the engine a case folder: ostrel -CODE <case folder>."};
  // Exactly one message, naming the folder and the reason reported by folder_write_failure.
  EXPECT_EQ(sink.shown, want);
  std::vector<std::string> left;
  for (const auto& entry : fs::directory_iterator(app)) left.push_back(entry.path().filename().string());
  // Only the relay.ini placed there remains: the run wrote nothing into the folder.
  EXPECT_EQ(left, std::vector<std::string>{"relay.ini"});
  fs::remove_all(root);
}

// An installed engine answers every command from a read-only application
// folder exactly as from a writable one: the print-device default it cannot
// save there is no part of the answer. The application folder sorts before
// the case folder, the order in which files used to be written.
// The design copies need neither the database nor an agent code or state:
// the application folder here holds nothing at all.
TEST(PlanDesignCopies, AnswerWithoutADatabase) {
  struct Case {
    const char* command;
    std::vector<std::pair<const char*, const char*>> relay;
    std::vector<std::pair<const char*, const char*>> updates;  // in order
  };
  // As the expected values show, -PLANB copies the base values to .2M keys and leaves Insured.Age
  // alone. -PLANC sets .3M to the .2M value. A -PLANC relay with no .2M keys yields no updates.
  const Case cases[] = {
      {"-PLANB",
       {{"LTC.BenefitMaxMonthly", "4500"}, {"FCOL.PaymentOption2", "10-Pay"}, {"Insured.Age", "61"}},
       {{"LTC.BenefitMaxMonthly.2M", "4500"}, {"FCOL.PaymentOption2.2M", "10-Pay"}}},
      {"-PLANC",
       {{"LTC.ElimPeriod", "30 Days"}, {"LTC.ElimPeriod.2M", "90 Days"}, {"LTC.ElimPeriod.3M", "180 Days"}},
       {{"LTC.ElimPeriod.3M", "90 Days"}}},
      {"-PLANC", {{"LTC.ElimPeriod", "30 Days"}}, {}},
  };
  for (const auto& c : cases) {
    ini::MemoryIniStore store;
    NullSink sink;
    for (const auto& [key, value] : c.relay) store.write("/case/relay.ini", "Identifiers", key, value);
    // The application folder holds nothing in this memory store.
    Platform platform{store, sink, Settings{"/no-such-app/"}, base::Date{}, [] { return base::DateTime{}; }};
    shell::Run run{platform, {c.command, "/case"}};
    EXPECT_EQ(run_request(run), 0) << c.command;
    const auto written = store.read_section("/case/relay.upd", "Identifiers");
    ASSERT_EQ(written.size(), c.updates.size()) << c.command;
    for (std::size_t i = 0; i < written.size(); ++i) {
      EXPECT_EQ(written[i].first, c.updates[i].first) << c.command;
      EXPECT_EQ(written[i].second, c.updates[i].second) << c.command;
    }
    // None of these commands answers in relay.out.
    EXPECT_FALSE(store.exists("/case/relay.out")) << c.command;
  }
}

// The older group flow: three stand-alone runs, one member each. The first
// run removes the member documents of an earlier group; the last joins its
// members behind the plan-design and group summary pages.
TEST(OlderGroupFlow, ThreeRunsJoinTheirMembersAndDropAnEarlierGroup) {
  namespace fs = std::filesystem;
  const fs::path root = fs::path(::testing::TempDir()) / "older_group";
  fs::remove_all(root);
  // The built application folder comes from ctest; the test stops without it.
  const char* built = std::getenv("OSTREL_APP_DIR");
  ASSERT_TRUE(built) << "run through ctest";
  fs::create_directories(root);
  // Runs write into a private copy, leaving the built folder untouched.
  fs::copy(built, root / "app", fs::copy_options::recursive);
  const std::string app = (root / "app").string() + "/";
  // These stand for an earlier group's member documents; the first run must remove group3 and
  // group4.
  base::write_file_atomic(app + "group4", "an earlier group's member");
  base::write_file_atomic(app + "group3", "an earlier group's member");
  const std::string relay = base::read_file(std::string(OSTREL_CASES_DIR) + "/standalone_preview/relay.ini").value();
  Settings settings{app};
  settings.system_settings_dir = (root / "system").string();
  settings.common_files_dir = (root / "common").string();
  NullSink sink;
  struct Member {
    const char* name;
    const char* age;
  };
  const Member members[] = {{"Margaret Ellison", "65"}, {"Omar Reyes", "56"}, {"Lucas Brandt", "53"}};
  for (int index = 1; index <= 3; ++index) {
    const Member& m = members[index - 1];
    std::string text = relay;
    // 29 and 14 are the lengths of the matched "key=value" texts, so each replace swaps the whole
    // entry for this member's value.
    text.replace(text.find("Insured.Name=Margaret Ellison"), 29, std::string("Insured.Name=") + m.name);
    text.replace(text.find("Insured.Age=65"), 14, std::string("Insured.Age=") + m.age);
    // Removes the date-of-birth key and the characters after it, 30 in all.
    text.erase(text.find("Insured.DateOfBirth="), 30);
    // Appends the group keys, CRLF-terminated, with this run's index out of a count of 3.
    text += "Group.Index=" + std::to_string(index) +
            "\r\nGroup.Count=3\r\nGroup.Company=Harbor Freight Partners Inc.\r\nGroup.CorpTaxBracketType=True\r\n"
            "Group.CorpTaxBracket=30\r\nLTC.print_group_summary=1\r\nLTC.print_group_individual=1\r\n"
            "LTC.print_combined=1\r\n";
    base::write_file_atomic(app + "relay.ini", text);
    ini::FileIniStore store;
    Platform platform{store, sink, settings, base::Date{std::chrono::year{2026} / 6 / 15},
                      [] { return base::DateTime{}; }};
    shell::Run run{platform, {}};
    ASSERT_EQ(run_request(run), 0) << index;
    // After run n exactly group1 to groupn exist: no earlier file survives and each run adds its
    // own.
    for (int i = 1; i <= 4; ++i) {
      EXPECT_EQ(fs::exists(app + "group" + std::to_string(i)), i <= index) << "run " << index << ", group" << i;
    }
  }
  // A fresh disk store reads back what the three runs wrote.
  ini::FileIniStore store;
  // 4,228.65 + 2,725.80 + 2,354.70, and 70% of it.
  EXPECT_EQ(store.read(app + "LTC_CFG.ini", "Totals For Group", "Total Premium", ""), "9309.15");
  // 9309.15 × 0.70 = 6516.405, stored as 6516.41; the 70% is what remains after the 30% bracket.
  EXPECT_EQ(store.read(app + "LTC_CFG.ini", "Totals For Group", "Total After Tax Cost", ""), "6516.41");
  EXPECT_EQ(store.read(app + "group.ini", "Member2", "Name", ""), "Omar Reyes");
  // Plan design, group summary, then two pages a member (the combined
  // summary keeps two pages in Texas).
  EXPECT_EQ(store.read(app + "PageCount.ini", "Page Count", "Number_of_pages", ""), "8");
  EXPECT_TRUE(fs::exists(app + "Illustration.pdf"));
  fs::remove_all(root);
}

// Each command runs twice, once writable and once with a read-only application folder, and both
// answers must match byte for byte.
TEST(ReadOnlyApplicationFolder, AnswersEveryCommandAsAWritableOneDoes) {
  namespace fs = std::filesystem;
  const fs::path root = fs::path(::testing::TempDir()) / "read_only_app";
  fs::remove_all(root);
  fs::create_directories(root);
  // a_app and b_case keep the application folder sorting before the case folder.
  const std::string app = (root / "a_app").string() + "/";
  const std::string case_dir = (root / "b_case").string() + "/";
  const char* built = std::getenv("OSTREL_APP_DIR");
  ASSERT_TRUE(built) << "run through ctest";
  std::error_code linked;
  // Hard links save copying; if they fail, a full recursive copy overwrites whatever the first try
  // left.
  fs::copy(built, root / "a_app", fs::copy_options::recursive | fs::copy_options::create_hard_links, linked);
  if (linked) fs::copy(built, root / "a_app", fs::copy_options::recursive | fs::copy_options::overwrite_existing);
  fs::create_directories(case_dir);
  const std::string relay = base::read_file(std::string(OSTREL_CASES_DIR) + "/premium_worksheets/relay.ini").value();
  Settings settings{app};
  settings.system_settings_dir = (root / "system").string();
  settings.common_files_dir = (root / "common").string();
  NullSink sink;

  struct Answer {
    int exit_status;
    std::optional<std::string> upd, out;
  };
  // Before each run it removes ALDR.ini and empties the case folder, so both runs start alike; it
  // returns the exit status and the two answer files, absent when unreadable.
  const auto answer = [&](const std::string& command, ini::IniStore& store) {
    fs::remove(app + "ALDR.ini");
    for (const auto& entry : fs::directory_iterator(case_dir)) fs::remove_all(entry.path());
    base::write_file_atomic(case_dir + "relay.ini", relay);
    Platform platform{store, sink, settings, base::Date{std::chrono::year{2026} / 6 / 15},
                      [] { return base::DateTime{}; }};
    shell::Run run{platform, {command, case_dir}};
    const int status = run_request(run);
    return Answer{status, base::read_file(case_dir + "relay.upd"), base::read_file(case_dir + "relay.out")};
  };
  struct Case {
    const char* command;
    bool answers;
  };
  const Case cases[] = {{"-CALCLTC", true},           {"-CALCSCENARIO", true}, {"-I", true},
                        {"-TRANSFERTOPARTNER", true}, {"-USEA", true},         {"-PLANB", true}};
  for (const auto& [command, answers] : cases) {
    ini::FileIniStore writable;
    const Answer want = answer(command, writable);
    // -PLANB is exempt because it writes no print-device default.
    if (std::string_view(command) != "-PLANB") {
      ASSERT_TRUE(fs::exists(app + "ALDR.ini")) << command << ": the default is written where it can be";
    }
    // The second run cannot write ALDR.ini in the application folder, which SaveOtherFiles only
    // logs.
    ReadOnlyFolderStore read_only(app);
    const Answer got = answer(command, read_only);
    EXPECT_EQ(got.exit_status, 0) << command;
    EXPECT_EQ(got.exit_status, want.exit_status) << command;
    EXPECT_EQ(got.upd, want.upd) << command;
    EXPECT_EQ(got.out, want.out) << command;
    // Every command listed here answers in relay.upd or relay.out.
    EXPECT_EQ(got.upd || got.out, answers) << command;
  }
  fs::remove_all(root);
}

TEST(AgentMarker, PlainNamesOnlyReadOnlyAndNeverReplaced) {
  namespace fs = std::filesystem;
  const fs::path root = fs::path(::testing::TempDir()) / "marker_test";
  fs::remove_all(root);
  fs::create_directories(root / "system");
  fs::create_directories(root / "host");
  fs::create_directories(root / "cases");
  // The system file leads through AppPath to the host folder, whose Vantor6.ini names the cases
  // folder where markers are written.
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
  // The marker is read-only for everyone, with no write or execute bits.
  EXPECT_EQ(fs::status(marker).permissions() & fs::perms::all,
            fs::perms::owner_read | fs::perms::group_read | fs::perms::others_read);

  base::write_file_atomic((root / "cases" / "KEEP").string(), "mine");
  // An existing file with the code's name is left as it is.
  CreateAgentMarkerFile(run, "KEEP");
  EXPECT_EQ(base::read_file((root / "cases" / "KEEP").string()), "mine");

  // Codes with path parts, blanks or nothing at all write no marker; only LTC and KEEP remain, and
  // nothing escapes the cases folder.
  for (const char* code : {"../escape", "a b", "", "x/y"}) CreateAgentMarkerFile(run, code);
  EXPECT_FALSE(fs::exists(root / "escape"));
  EXPECT_EQ(std::distance(fs::directory_iterator(root / "cases"), fs::directory_iterator{}), 2);
  fs::remove_all(root);
}

}  // namespace
}  // namespace ltc::shell
