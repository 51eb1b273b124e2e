#include <gtest/gtest.h>
#include <httplib.h>
#include <sys/stat.h>

#include <filesystem>
#include <fstream>
#include <thread>

#include "base/files.h"
#include "workbench/answer.h"
#include "workbench/case_library.h"
#include "workbench/case_request.h"
#include "workbench/engine_runner.h"
#include "workbench/options.h"
#include "workbench/workbench.h"

namespace ltc::workbench {
namespace {
namespace fs = std::filesystem;

std::string app_folder() {
  const char* dir = std::getenv("OSTREL_APP_DIR");
  return std::string(dir ? dir : OSTREL_BUILT_APP_DIR) + "/";
}

fs::path fresh_folder(const std::string& name) {
  const fs::path dir = fs::path(::testing::TempDir()) / ("workbench_" + name);
  fs::remove_all(dir);
  fs::create_directories(dir);
  return dir;
}

TEST(WorkbenchCaseName, OnlyPlainNames) {
  const std::pair<std::string, bool> cases[] = {
      {"Texas 65 annual", true},
      {"rate-update_2026.v2", true},
      {std::string(64, 'a'), true},
      {std::string(65, 'a'), false},
      {"", false},
      {".", false},
      {"..", false},
      {"../etc", false},
      {"a/b", false},
      {"a\\b", false},
      {"tab\there", false},
      {"line\nbreak", false},
      {"caf\xC3\xA9", false},
      {"semi;colon", false},
  };
  for (const auto& [name, ok] : cases) EXPECT_EQ(valid_case_name(name), ok) << '"' << name << '"';
}

TEST(WorkbenchCommandNames, MapToEngineCodes) {
  const std::pair<std::string, std::string> cases[] = {
      {"CALCLTC", "CALCLTC"},
      {"Illustration", "I"},
      {"Product Features", "P"},
      {"Average Nursing Home Cost of Care", "A"},
      {"SUGGESTPRODUCT", "SUGGESTPRODUCT"},
      {"TRANSFERADDRESS", "TRANSFERADDRESS"},
  };
  for (const auto& [name, code] : cases) {
    const auto info = command_named(name);
    ASSERT_TRUE(info) << name;
    EXPECT_EQ(info->code, code) << name;
  }
  // Only the listed names run: never a code or a text the page did not offer.
  for (const char* name : {"I", "calcltc", "CALCLTC /tmp", "", "-CALCLTC"}) EXPECT_FALSE(command_named(name)) << name;
}

TEST(WorkbenchRelayWriting, SectionsEncodingAndOneLinePerEntry) {
  const std::string text =
      "\xEF\xBB\xBF"
      "Insured.Name = Ren\xC3\xA9\x65 Caf\xC3\xA9  \r\n"
      "; a comment\n"
      "no equals sign\n"
      "=no key\n"
      "LTC.PaymentOpt=10-Pay \xE2\x80\x93 5 year NFO Included\n"
      "LTC.Product=Tamsin\rSelect\n"
      "[Other]\n"
      "Key=first\n"
      "Key=second\n"
      "[Identifiers]\n"
      "Insured.Age=65\n";
  const auto entries = parse_case_text(text);
  ASSERT_EQ(entries.size(), 6u);
  EXPECT_EQ(entries[0].section, "Identifiers");
  EXPECT_EQ(entries[0].key, "Insured.Name");
  EXPECT_EQ(entries[0].value, "Ren\xE9\x65 Caf\xE9");
  EXPECT_EQ(entries[1].value, "10-Pay \x96 5 year NFO Included");
  EXPECT_EQ(relay_ini_bytes(entries),
            "[Identifiers]\r\n"
            "Insured.Name=Ren\xE9\x65 Caf\xE9\r\n"
            "LTC.PaymentOpt=10-Pay \x96 5 year NFO Included\r\n"
            "LTC.Product=Tamsin Select\r\n"
            "Insured.Age=65\r\n"
            "[Other]\r\n"
            "Key=second\r\n");
}

TEST(WorkbenchAnswerParsing, MessagesUpdatesAndSections) {
  const std::string upd =
      "[Identifiers]\r\nFCOL.LTCPolicy.Premium=Invalid Input.\r\nLTC.Note=10-Pay \x96 x\r\n"
      "[Engine]\r\nStatus=4\r\n"
      "Message_1=Error\xFD\xFDPlease select a state of issue.\r\n"
      "Message_2=Warning\xFDLTC.InflationProtection\xFDMust be compound.\r\n"
      "Message_3=plain text\r\n";
  const std::string out =
      "[Client Gross Premiums]\r\nAnnual Premium=4228.65\r\nMonthly Premium=380.58\r\n[EMF]\r\nFile=<CASE>/page(1).emf\r\n";
  const Answer a = parse_answer(out, upd);
  EXPECT_EQ(a.status, "4");
  ASSERT_EQ(a.messages.size(), 3u);
  EXPECT_EQ(a.messages[0].type, "Error");
  EXPECT_EQ(a.messages[0].key, "");
  EXPECT_EQ(a.messages[0].text, "Please select a state of issue.");
  EXPECT_EQ(a.messages[1].type, "Warning");
  EXPECT_EQ(a.messages[1].key, "LTC.InflationProtection");
  EXPECT_EQ(a.messages[2].text, "plain text");
  ASSERT_EQ(a.updates.size(), 2u);
  EXPECT_EQ(a.updates[0], (std::pair<std::string, std::string>{"FCOL.LTCPolicy.Premium", "Invalid Input."}));
  EXPECT_EQ(a.updates[1].second, "10-Pay \xE2\x80\x93 x");
  ASSERT_EQ(a.sections.size(), 2u);
  EXPECT_EQ(a.sections[0].name, "Client Gross Premiums");
  EXPECT_EQ(a.sections[0].values[1], (std::pair<std::string, std::string>{"Monthly Premium", "380.58"}));
  EXPECT_EQ(a.sections[1].values[0].second, "<CASE>/page(1).emf");
}

TEST(WorkbenchAnswerComparison, MarksChangedMissingAndAddedFields) {
  const Answer first = parse_answer("[Premiums]\r\nAnnual=100\r\nMonthly=9\r\n",
                                    "[Identifiers]\r\nA=1\r\nB=2\r\n[Engine]\r\nStatus=0\r\n");
  const Answer second = parse_answer("[Premiums]\r\nAnnual=101\r\n",
                                     "[Identifiers]\r\nA=1\r\nC=3\r\n[Engine]\r\nStatus=0\r\n");
  struct Row {
    const char* field;
    const char* a;
    const char* b;
    bool differs;
  };
  const Row want[] = {
      {"Engine/Status", "0", "0", false},  {"Identifiers/A", "1", "1", false}, {"Identifiers/B", "2", "", true},
      {"Premiums/Annual", "100", "101", true}, {"Premiums/Monthly", "9", "", true}, {"Identifiers/C", "", "3", true},
  };
  const auto rows = compare_answers(first, second);
  ASSERT_EQ(rows.size(), std::size(want));
  for (std::size_t i = 0; i < rows.size(); ++i) {
    EXPECT_EQ(rows[i].field, want[i].field) << i;
    EXPECT_EQ(rows[i].first, want[i].a) << want[i].field;
    EXPECT_EQ(rows[i].second, want[i].b) << want[i].field;
    EXPECT_EQ(rows[i].differs, want[i].differs) << want[i].field;
  }
}

TEST(WorkbenchJson, EscapesWhatJsonRequires) {
  EXPECT_EQ(json_string("a\"b\\c\nd\te\x01 \xC3\xA9"), "\"a\\\"b\\\\c\\nd\\te\\u0001 \xC3\xA9\"");
}

TEST(WorkbenchOptions, LoopbackByDefaultAndCheckedValues) {
  const char* plain[] = {"ostrel-workbench"};
  const auto defaults = parse_options(1, plain, "/app/", "");
  EXPECT_EQ(defaults.address, "127.0.0.1");
  EXPECT_EQ(defaults.port, kDefaultPort);
  EXPECT_EQ(defaults.settings.cases_folder, "/app/workbench-cases");
  const char* given[] = {"ostrel-workbench", "--port", "0", "--cases", "/saved"};
  const auto set = parse_options(5, given, "/app/", "/from-setting");
  EXPECT_EQ(set.port, 0);
  EXPECT_EQ(set.settings.cases_folder, "/saved");
  EXPECT_EQ(parse_options(1, plain, "/app/", "/from-setting").settings.cases_folder, "/from-setting");
  const char* bad_port[] = {"ostrel-workbench", "--port", "70000"};
  EXPECT_FALSE(parse_options(3, bad_port, "/app/", "").error.empty());
  const char* missing[] = {"ostrel-workbench", "--address"};
  EXPECT_FALSE(parse_options(2, missing, "/app/", "").error.empty());
  const std::pair<const char*, bool> addresses[] = {{"127.0.0.1", true}, {"localhost", true}, {"::1", true},
                                                    {"0.0.0.0", false},  {"192.168.1.4", false}};
  for (const auto& [address, loopback] : addresses) EXPECT_EQ(is_loopback(address), loopback) << address;
}

// A stand-in engine: a shell script in its own application folder.
std::string fake_app(const std::string& name, const std::string& script) {
  const fs::path dir = fresh_folder(name);
  const fs::path program = dir / "ostrel";
  std::ofstream(program) << "#!/bin/sh\n" << script << "\n";
  ::chmod(program.c_str(), 0755);
  return dir.string() + "/";
}

TEST(WorkbenchEngineRunner, FailingEngineGivesStatusAndStderrAndLeavesNoFolder) {
  const std::string app = fake_app("failing", "echo \"cannot read $2\" >&2\necho Status=0 > \"$2/relay.upd\"\nexit 3");
  EngineRunner runner(app, 1, std::chrono::milliseconds(5000));
  const EngineRun run = runner.run(*command_named("CALCLTC"), "[Identifiers]\r\n");
  EXPECT_EQ(run.exit_status, 3);
  EXPECT_FALSE(run.timed_out);
  EXPECT_TRUE(run.stderr_text.starts_with("cannot read /"));
  EXPECT_EQ(run.relay_upd, "Status=0\n");
  const std::string folder = run.stderr_text.substr(12, run.stderr_text.size() - 13);
  EXPECT_FALSE(fs::exists(folder)) << folder;
  EXPECT_FALSE(run.zip.empty());
}

TEST(WorkbenchEngineRunner, StopsAnEngineThatOverrunsItsTime) {
  const std::string app = fake_app("slow", "sleep 20");
  EngineRunner runner(app, 1, std::chrono::milliseconds(300));
  const auto started = std::chrono::steady_clock::now();
  const EngineRun run = runner.run(*command_named("CALCLTC"), "");
  EXPECT_TRUE(run.timed_out);
  EXPECT_EQ(run.exit_status, -1);
  EXPECT_FALSE(run.failure.empty());
  EXPECT_LT(std::chrono::steady_clock::now() - started, std::chrono::seconds(10));
}

// Each run marks itself in the application folder; a second mark means two
// engines ran at once.
int overlapping_runs(unsigned max_runs) {
  const std::string app = fake_app("overlap" + std::to_string(max_runs),
                                   "dir=$(dirname \"$0\")\n"
                                   "touch \"$dir/running.$$\"; sleep 0.2\n"
                                   "if [ $(ls \"$dir\" | grep -c running) -gt 1 ]; then echo overlap >&2; fi\n"
                                   "sleep 0.1; rm \"$dir/running.$$\"");
  EngineRunner runner(app, max_runs, std::chrono::milliseconds(10000));
  std::vector<EngineRun> runs(3);
  std::vector<std::thread> threads;
  for (auto& run : runs) threads.emplace_back([&] { run = runner.run(*command_named("CALCLTC"), ""); });
  for (auto& t : threads) t.join();
  int overlaps = 0;
  for (const auto& run : runs) overlaps += run.stderr_text.find("overlap") != std::string::npos ? 1 : 0;
  return overlaps;
}

TEST(WorkbenchEngineRunner, RunsNoMoreEnginesAtOnceThanAllowed) {
  EXPECT_EQ(overlapping_runs(1), 0);
  EXPECT_GT(overlapping_runs(3), 0);  // the check above can see an overlap
}

TEST(WorkbenchEngineRunner, MissingEngineIsReportedNotThrown) {
  EngineRunner runner(fresh_folder("no_engine").string(), 1, std::chrono::milliseconds(1000));
  const EngineRun run = runner.run(*command_named("CALCLTC"), "");
  EXPECT_NE(run.failure.find("could not be started"), std::string::npos) << run.failure;
}

TEST(WorkbenchCaseLibrary, SavesOnlyPlainNamesAndKeepsTheAnswer) {
  const fs::path dir = fresh_folder("library");
  CaseLibrary library(dir.string());
  EXPECT_FALSE(library.save("../outside", "[Identifiers]\r\n", "", ""));
  EXPECT_FALSE(fs::exists(dir.parent_path() / "outside"));
  EXPECT_TRUE(library.save("Texas 65", "[Identifiers]\r\nA=1\r\n", "", "[Engine]\r\nStatus=0\r\n"));
  EXPECT_TRUE(library.save("Alpha", "[Identifiers]\r\n", "", ""));
  EXPECT_EQ(library.names(), (std::vector<std::string>{"Alpha", "Texas 65"}));
  EXPECT_EQ(library.relay_ini("Texas 65"), "[Identifiers]\r\nA=1\r\n");
  EXPECT_EQ(library.answer("Texas 65")->status, "0");
  EXPECT_FALSE(library.relay_ini("Missing"));
  EXPECT_FALSE(library.answer(".."));
}

TEST(WorkbenchCaseLibrary, LinksAreNoSavedCases) {
  const fs::path dir = fresh_folder("links");
  const fs::path outside = dir / "outside";
  fs::create_directories(outside / "Secret");
  std::ofstream(outside / "Secret" / "relay.ini") << "[Identifiers]\r\nSecret=1\r\n";
  std::ofstream(outside / "relay.upd") << "[Engine]\r\nStatus=9\r\n";
  const fs::path folder = dir / "library";
  CaseLibrary library(folder.string());
  ASSERT_TRUE(library.save("Plain", "[Identifiers]\r\nA=1\r\n", "", "[Engine]\r\nStatus=0\r\n"));
  fs::create_directory_symlink(outside / "Secret", folder / "Linked");
  fs::create_directory(folder / "Linked ini");
  fs::create_symlink(outside / "Secret" / "relay.ini", folder / "Linked ini" / "relay.ini");
  fs::create_directory(folder / "Piped");
  ASSERT_EQ(::mkfifo((folder / "Piped" / "relay.ini").c_str(), 0600), 0);
  ASSERT_TRUE(library.save("Linked answer", "[Identifiers]\r\n", "", ""));
  fs::create_symlink(outside / "relay.upd", folder / "Linked answer" / "relay.upd");

  EXPECT_EQ(library.names(), (std::vector<std::string>{"Linked answer", "Plain"}));
  for (const char* name : {"Linked", "Linked ini", "Piped"}) {
    EXPECT_FALSE(library.relay_ini(name)) << name;
    EXPECT_FALSE(library.answer(name)) << name;
  }
  EXPECT_EQ(library.answer("Linked answer")->status, "");  // the linked answer is not read
  EXPECT_EQ(library.answer("Plain")->status, "0");
  // Never written through: the file outside keeps its bytes.
  EXPECT_FALSE(library.save("Linked", "[Identifiers]\r\nOverwritten=1\r\n", "", ""));
  EXPECT_EQ(base::read_file((outside / "Secret" / "relay.ini").string()), "[Identifiers]\r\nSecret=1\r\n");
  // A link in place of a file is replaced, never followed.
  EXPECT_TRUE(library.save("Linked ini", "[Identifiers]\r\nB=2\r\n", "", ""));
  EXPECT_EQ(library.relay_ini("Linked ini"), "[Identifiers]\r\nB=2\r\n");
  EXPECT_EQ(base::read_file((outside / "Secret" / "relay.ini").string()), "[Identifiers]\r\nSecret=1\r\n");
}

// The service on a free loopback port, stopped when the test ends.
class Service {
 public:
  explicit Service(Settings settings) : workbench_(std::move(settings)) {
    workbench_.attach(server_);
    port_ = server_.bind_to_any_port("127.0.0.1");
    thread_ = std::thread([this] { server_.listen_after_bind(); });
    while (!server_.is_running()) std::this_thread::sleep_for(std::chrono::milliseconds(5));
  }
  ~Service() {
    server_.stop();
    thread_.join();
  }
  httplib::Client client() const {
    httplib::Client c("127.0.0.1", port_);
    c.set_read_timeout(60, 0);
    return c;
  }

 private:
  Workbench workbench_;
  httplib::Server server_;
  int port_ = 0;
  std::thread thread_;
};

Settings real_settings(const std::string& name) {
  Settings s;
  s.app_folder = app_folder();
  s.cases_folder = fresh_folder(name).string();
  return s;
}

TEST(WorkbenchService, RefusesOversizedBodiesAndBadNames) {
  Service service(real_settings("limits"));
  auto client = service.client();
  const std::string big(kMaxBodyBytes + 1, 'x');
  const auto too_big = client.Post("/api/cases/big", big, "text/plain");
  ASSERT_TRUE(too_big);
  EXPECT_EQ(too_big->status, 413);
  const std::string fits(kMaxBodyBytes, ';');
  const auto at_limit = client.Post("/api/cases/fits", fits, "text/plain");
  ASSERT_TRUE(at_limit);
  EXPECT_EQ(at_limit->status, 200);
  for (const char* path : {"/api/cases/bad*name", "/api/cases/%2e%2e", "/api/cases/semi;colon"}) {
    const auto refused = client.Post(path, "A=1", "text/plain");
    ASSERT_TRUE(refused) << path;
    EXPECT_NE(refused->status, 200) << path;
  }
  const auto unknown = client.Post("/api/run?command=rm", "", "text/plain");
  ASSERT_TRUE(unknown);
  EXPECT_EQ(unknown->status, 400);
}

TEST(WorkbenchService, RunsTheRealEngineAndServesTheCaseArchive) {
  Service service(real_settings("real_run"));
  auto client = service.client();
  const std::string relay =
      "LTC.AgentCode=LTC\nLTC.ProductState=Texas\nLTC.Product=Tamsin Select\npol_ProductName=Long Term Care\n"
      "Insured.Name=Margaret Ellison\nInsured.DateOfBirth=04/12/1961\nInsured.Age=65\nLTC.PreHealthDiscount=N\n"
      "LTC.PartnerCoverage=N\nLTC.CouplesDiscount=N\nLTC.BenefitMax=150\nLTC.BenefitMultiplier=1095 Days\n"
      "LTC.ElimPeriod=90 Days\nLTC.InflationProtection=Compound 5%\nLTC.HomeCare=100%\nPolicy.PaymentMode=A\n"
      "LTC.PaymentOpt=Pay Lifetime\nLTC.SurvOption=None\nFCOL.LTCRider.ROP=None\nLTC.SmallBusDiscount=N\n";
  const auto res = client.Post("/api/run?command=CALCLTC", relay, "text/plain");
  ASSERT_TRUE(res);
  ASSERT_EQ(res->status, 200);
  // The same figure the golden illustration case shows.
  EXPECT_NE(res->body.find("[\"FCOL.LTCPolicy.Premium\",\"$4,228.65\"]"), std::string::npos) << res->body;
  EXPECT_NE(res->body.find("\"exitStatus\":0"), std::string::npos) << res->body;
  const auto zip = client.Get("/api/runs/1/case.zip");
  ASSERT_TRUE(zip);
  EXPECT_EQ(zip->status, 200);
  EXPECT_TRUE(zip->body.starts_with("PK")) << zip->body.substr(0, 8);
  EXPECT_NE(zip->body.find("relay.upd"), std::string::npos);

  std::string not_a_step_of_5 = relay;
  not_a_step_of_5.replace(not_a_step_of_5.find("BenefitMax=150"), 14, "BenefitMax=152");
  const auto bad = client.Post("/api/run?command=CALCLTC", not_a_step_of_5, "text/plain");
  ASSERT_TRUE(bad);
  EXPECT_NE(bad->body.find("{\"type\":\"Error\",\"key\":\"LTC.BenefitMax\""), std::string::npos) << bad->body;
}

TEST(WorkbenchService, ServesThePageFiles) {
  Service service(real_settings("page"));
  auto client = service.client();
  for (const char* path : {"/", "/workbench.js", "/workbench.css"}) {
    const auto res = client.Get(path);
    ASSERT_TRUE(res) << path;
    EXPECT_EQ(res->status, 200) << path;
  }
  const auto outside = client.Get("/../ostrel");
  ASSERT_TRUE(outside);
  EXPECT_NE(outside->status, 200);
}

}  // namespace
}  // namespace ltc::workbench
