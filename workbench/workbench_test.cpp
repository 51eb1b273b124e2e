/*
 * Exercises the workbench from its helpers up to the running program, in rising order of how much
 * of it runs. Pure functions are checked first (case and command names, relay writing, the case
 * JSON body, request checks, answer parsing and comparison, options). After them come the engine
 * runner and case library on temporary folders, then a Workbench served in-process by httplib, and
 * last the ostrel-workbench binary spawned on its own. Engine runs use either the real application
 * folder or a shell script saved as ostrel, which the runner calls with the run folder as its
 * second argument. Each service test builds a fresh Workbench, so its run ids start at 1.
 */
#include <fcntl.h>
#include <gtest/gtest.h>
#include <httplib.h>
#include <signal.h>
#include <spawn.h>
#include <sys/stat.h>
#include <sys/wait.h>

#include <filesystem>
#include <fstream>
#include <optional>
#include <thread>

#include "base/files.h"
#include "ini/ini_store.h"
#include "workbench/answer.h"
#include "workbench/case_library.h"
#include "workbench/case_request.h"
#include "workbench/engine_runner.h"
#include "workbench/options.h"
#include "workbench/request_check.h"
#include "workbench/workbench.h"

// Passed to posix_spawn so the spawned workbench inherits this test's environment, OSTREL_APP_DIR
// included.
extern char** environ;

namespace ltc::workbench {
namespace {
namespace fs = std::filesystem;

// Ends in a slash so callers append file names directly; OSTREL_APP_DIR, when set, wins over the
// folder fixed at build time.
std::string app_folder() {
  const char* dir = std::getenv("OSTREL_APP_DIR");
  return std::string(dir ? dir : OSTREL_BUILT_APP_DIR) + "/";
}

// Emptied first so a rerun starts with nothing left over; each caller passes its own name, so no
// two tests share a folder.
fs::path fresh_folder(const std::string& name) {
  const fs::path dir = fs::path(::testing::TempDir()) / ("workbench_" + name);
  fs::remove_all(dir);
  fs::create_directories(dir);
  return dir;
}

TEST(WorkbenchCaseName, OnlyPlainNames) {
  // Up to 64 bytes are accepted; the rows refuse empty and dot-only names, either path separator,
  // control characters, non-ASCII bytes and semicolons.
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
  // The page's display names map to the engine's short codes; names that already are codes pass
  // through unchanged.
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
  // Entries before any header fall into Identifiers; the three leading bytes are dropped, spaces
  // around '=' and at line ends are trimmed, and comment lines, lines without '=' and lines with
  // an empty key are skipped.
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
  // Six entries: both Key lines survive parsing, and only the writer drops the first.
  ASSERT_EQ(entries.size(), 6u);
  EXPECT_EQ(entries[0].section, "Identifiers");
  EXPECT_EQ(entries[0].key, "Insured.Name");
  // Multi-byte UTF-8 characters come out as one byte each in the relay encoding.
  EXPECT_EQ(entries[0].value, "Ren\xE9\x65 Caf\xE9");
  EXPECT_EQ(entries[1].value, "10-Pay \x96 5 year NFO Included");
  // The writer groups entries by section in order of first appearance, so Insured.Age joins the
  // first Identifiers block; it ends each line with CRLF, turns the bare CR inside the product
  // into a space and keeps only the last value of a repeated key.
  EXPECT_EQ(relay_ini_bytes(entries),
            "[Identifiers]\r\n"
            "Insured.Name=Ren\xE9\x65 Caf\xE9\r\n"
            "LTC.PaymentOpt=10-Pay \x96 5 year NFO Included\r\n"
            "LTC.Product=Tamsin Select\r\n"
            "Insured.Age=65\r\n"
            "[Other]\r\n"
            "Key=second\r\n");
}

TEST(WorkbenchRelayWriting, LeavesOutTheLogSwitches) {
  // Agent.Addr2 as the engine reads it: unquoted, trimmed, any case.
  const std::pair<std::string, bool> cases[] = {
      {"Agent.Addr2=LOGTRACE", false},
      {"agent.addr2 = make_log", false},
      {"Agent.Addr2=\"LOGTRACE\"", false},
      {"Agent.Addr2=' Make_Log '", false},
      {"Agent.Addr2=Suite 4", true},
      {"Agent.Addr2=CSV OUT", true},
      {"Agent.Addr2=LOGTRACE please", true},
      {"[Other]\nAgent.Addr2=LOGTRACE", true},  // not where the engine reads it
  };
  for (const auto& [text, kept] : cases) {
    // Insured.Age=65 comes first so the tested line lands in the default Identifiers section; the
    // round trip through relay_ini_bytes and the ini parser shows what the engine would read, and
    // the check below shows the other entries are kept.
    const auto doc = ini::IniDocument::parse(relay_ini_bytes(parse_case_text("Insured.Age=65\n" + text)));
    // The last row opens [Other], so its key is looked up there.
    const auto section = text.starts_with("[Other]") ? "Other" : "Identifiers";
    EXPECT_EQ(doc.get(section, "Agent.Addr2").has_value(), kept) << text;
    EXPECT_EQ(doc.get("Identifiers", "Insured.Age"), "65") << text;
  }
}

TEST(WorkbenchCaseJson, OnlyAnObjectWithTheCaseText) {
  // Accepted: one object with a string "case" member and optionally "name", with JSON whitespace
  // anywhere. Anything else, a non-string case, a repeated key, a trailing comma, text after the
  // object, a raw control byte or a bad escape gives nullopt. A full surrogate pair becomes "?",
  // while either half alone is refused.
  const std::pair<std::string, std::optional<std::string>> cases[] = {
      {R"({"case":"A=1\nB=2"})", "A=1\nB=2"},
      {" {\r\n \"case\" : \"A=1\" ,\t\"name\": \"x\" } \n", "A=1"},
      {R"({"name":"x","case":"Caf\u00e9 \"q\" \\ \/ \t"})", "Caf\xC3\xA9 \"q\" \\ / \t"},
      {R"({"case":"\ud83d\ude00"})", "?"},
      {R"({"case":""})", ""},
      {"{}", std::nullopt},
      {R"(["A=1"])", std::nullopt},
      {R"("A=1")", std::nullopt},
      {"A=1", std::nullopt},
      {"", std::nullopt},
      {R"({"case":1})", std::nullopt},
      {R"({"case":"A","other":null})", std::nullopt},
      {R"({"case":"A"} {})", std::nullopt},
      {R"({"case":"A",})", std::nullopt},
      {R"({"case":"A","case":"B"})", std::nullopt},
      {R"({"case":"\ud83d"})", std::nullopt},
      {R"({"case":"\ude00"})", std::nullopt},
      {R"({"case":"\u00e"})", std::nullopt},
      {R"({"case":"\q"})", std::nullopt},
      {"{\"case\":\"A\x01\"}", std::nullopt},
      {R"({"case":"A)", std::nullopt},
  };
  for (const auto& [body, text] : cases) EXPECT_EQ(case_text_of_json(body), text) << body;
}

TEST(WorkbenchRequestCheck, OwnAddressOwnPageAndJsonChanges) {
  // Four listeners: loopback, every address with the machine named wbhost, IPv6 loopback on port
  // 80, and a single LAN address.
  const RequestCheck loopback({"127.0.0.1", 8765});
  const RequestCheck every_address({"0.0.0.0", 8765}, "wbhost");
  const RequestCheck ipv6_on_80({"::1", 80});
  const RequestCheck one_address({"192.168.1.4", 8765});
  using Header = std::optional<std::string_view>;
  struct Case {
    const RequestCheck& check;
    std::string_view method, path;
    // Every row sets each field, and {} there means the header is absent.
    Header host, origin = std::nullopt, type = "application/json", encoding = std::nullopt;
    int status;  // 0: served
  };
  // The explicit length keeps the embedded NUL, which building a string_view from a plain char
  // pointer would cut at.
  const std::string_view nul_path("/index.html\0.png", 16);
  // The rows trace the checks. Host must give this listener's address and port exactly; on
  // loopback, localhost and [::1] count too, while a trailing dot, a missing port or an added
  // suffix do not. For a POST, an Origin, when sent, must be http and equal the Host. Content-Type
  // must be JSON, ignoring case and parameters, and Content-Encoding only identity. Only /api/run
  // and /api/cases/<one segment> take POST; other paths give 404 and other methods 405.
  const Case cases[] = {
      {loopback, "GET", "/", "127.0.0.1:8765", {}, {}, {}, 0},
      {loopback, "GET", "/", "localhost:8765", {}, {}, {}, 0},
      {loopback, "HEAD", "/", "LocalHost:8765", {}, {}, {}, 0},
      {loopback, "GET", "/api/cases", "[::1]:8765", {}, {}, {}, 0},
      {loopback, "GET", "/api/cases", "attacker.example:8765", {}, {}, {}, 403},
      {loopback, "GET", "/", "127.0.0.1:8766", {}, {}, {}, 403},
      {loopback, "GET", "/", "127.0.0.1", {}, {}, {}, 403},
      {loopback, "GET", "/", "127.0.0.1:8765.attacker.example", {}, {}, {}, 403},
      {loopback, "GET", "/", "localhost.:8765", {}, {}, {}, 403},
      {loopback, "GET", "/", "[::1:8765", {}, {}, {}, 403},
      {loopback, "GET", "/", "", {}, {}, {}, 403},
      {loopback, "GET", "/", std::nullopt, {}, {}, {}, 403},
      {loopback, "GET", nul_path, "127.0.0.1:8765", {}, {}, {}, 400},
      // Changes: from a program (no Origin) or the page itself, as JSON.
      {loopback, "POST", "/api/run", "127.0.0.1:8765", {}, "application/json", {}, 0},
      {loopback, "POST", "/api/run", "127.0.0.1:8765", "http://127.0.0.1:8765", "Application/JSON; charset=utf-8", {}, 0},
      {loopback, "POST", "/api/cases/Texas 65", "localhost:8765", "http://localhost:8765", "application/json", {}, 0},
      {loopback, "POST", "/api/run", "127.0.0.1:8765", "http://127.0.0.1:8765", "application/json", "identity", 0},
      {loopback, "POST", "/api/run", "127.0.0.1:8765", "http://evil.example", "application/json", {}, 403},
      {loopback, "POST", "/api/run", "127.0.0.1:8765", "null", "application/json", {}, 403},
      {loopback, "POST", "/api/run", "127.0.0.1:8765", "http://localhost:8765", "application/json", {}, 403},
      {loopback, "POST", "/api/run", "127.0.0.1:8765", "https://127.0.0.1:8765", "application/json", {}, 403},
      {loopback, "POST", "/api/run", "127.0.0.1:8765", "", "application/json", {}, 403},
      {loopback, "POST", "/api/run", "attacker.example:8765", "http://attacker.example:8765", "application/json", {}, 403},
      {loopback, "POST", "/api/run", "127.0.0.1:8765", {}, "text/plain", {}, 415},
      {loopback, "POST", "/api/cases/A", "127.0.0.1:8765", {}, "application/x-www-form-urlencoded", {}, 415},
      {loopback, "POST", "/api/cases/A", "127.0.0.1:8765", {}, "multipart/form-data; boundary=x", {}, 415},
      {loopback, "POST", "/api/cases/A", "127.0.0.1:8765", {}, "application/jsonp", {}, 415},
      {loopback, "POST", "/api/cases/A", "127.0.0.1:8765", {}, std::nullopt, {}, 415},
      {loopback, "POST", "/api/run", "127.0.0.1:8765", {}, "application/json", "gzip", 415},
      {loopback, "POST", "/api/other", "127.0.0.1:8765", {}, "application/json", {}, 404},
      {loopback, "POST", "/api/cases/", "127.0.0.1:8765", {}, "application/json", {}, 404},
      {loopback, "POST", "/api/cases/a/b", "127.0.0.1:8765", {}, "application/json", {}, 404},
      {loopback, "POST", "/index.html", "127.0.0.1:8765", {}, "application/json", {}, 404},
      {loopback, "PUT", "/api/run", "127.0.0.1:8765", {}, "application/json", {}, 405},
      {loopback, "DELETE", "/api/cases/A", "127.0.0.1:8765", {}, "application/json", {}, 405},
      {loopback, "OPTIONS", "/api/run", "127.0.0.1:8765", {}, "application/json", {}, 405},
      // Every address: any address literal and the machine's name, no other name.
      {every_address, "GET", "/", "192.168.1.4:8765", {}, {}, {}, 0},
      {every_address, "GET", "/", "[fe80::1]:8765", {}, {}, {}, 0},
      {every_address, "GET", "/", "0.0.0.0:8765", {}, {}, {}, 0},
      {every_address, "GET", "/", "wbhost:8765", {}, {}, {}, 0},
      {every_address, "GET", "/", "attacker.example:8765", {}, {}, {}, 403},
      {every_address, "GET", "/", "192.168.1.4.nip.io:8765", {}, {}, {}, 403},
      {every_address, "GET", "/", "192.168.1.4:80", {}, {}, {}, 403},
      {every_address, "POST", "/api/run", "192.168.1.4:8765", "http://10.0.0.9:8765", "application/json", {}, 403},
      {every_address, "POST", "/api/run", "192.168.1.4:8765", "http://192.168.1.4:8765", "application/json", {}, 0},
      // The default port is left out by a browser.
      {ipv6_on_80, "GET", "/", "[::1]", {}, {}, {}, 0},
      {ipv6_on_80, "GET", "/", "[::1]:80", {}, {}, {}, 0},
      {ipv6_on_80, "GET", "/", "localhost", {}, {}, {}, 0},
      {ipv6_on_80, "GET", "/", "::1", {}, {}, {}, 403},
      {ipv6_on_80, "POST", "/api/run", "[::1]", "http://[::1]", "application/json", {}, 0},
      {one_address, "GET", "/", "192.168.1.4:8765", {}, {}, {}, 0},
      {one_address, "GET", "/", "localhost:8765", {}, {}, {}, 403},
      {one_address, "GET", "/", "10.0.0.1:8765", {}, {}, {}, 403},
  };
  for (const auto& c : cases) {
    // The braces follow the order method, path, Host, Origin, Content-Type, Content-Encoding.
    const auto refusal = c.check.refusal({c.method, c.path, c.host, c.origin, c.type, c.encoding});
    EXPECT_EQ(refusal ? refusal->status : 0, c.status)
        << c.method << ' ' << c.path << " Host " << c.host.value_or("(none)") << " Origin " << c.origin.value_or("(none)")
        << " Content-Type " << c.type.value_or("(none)") << " Content-Encoding " << c.encoding.value_or("(none)");
  }
}

TEST(WorkbenchAnswerParsing, MessagesUpdatesAndSections) {
  // The update file holds changed fields under Identifiers, and status and numbered messages under
  // Engine; a message splits on a separator byte into type, key and text, and one without the
  // separator is all text.
  const std::string upd =
      "[Identifiers]\r\nFCOL.LTCPolicy.Premium=Invalid Input.\r\nLTC.Note=10-Pay \x96 x\r\n"
      "[Engine]\r\nStatus=4\r\n"
      "Message_1=Error\xFD\xFDPlease select a state of issue.\r\n"
      "Message_2=Warning\xFDLTC.InflationProtection\xFDMust be compound.\r\n"
      "Message_3=plain text\r\n";
  const std::string out =
      "[Client Gross Premiums]\r\nAnnual Premium=4228.65\r\nMonthly Premium=380.58\r\n[EMF]\r\nFile=<CASE>/page(1).emf\r\n";
  // The output text is the first argument and the update text the second.
  const Answer a = parse_answer(out, upd);
  EXPECT_EQ(a.status, "4");
  ASSERT_EQ(a.messages.size(), 3u);
  EXPECT_EQ(a.messages[0].type, "Error");
  // Two separators in a row leave the key empty.
  EXPECT_EQ(a.messages[0].key, "");
  EXPECT_EQ(a.messages[0].text, "Please select a state of issue.");
  EXPECT_EQ(a.messages[1].type, "Warning");
  EXPECT_EQ(a.messages[1].key, "LTC.InflationProtection");
  EXPECT_EQ(a.messages[2].text, "plain text");
  ASSERT_EQ(a.updates.size(), 2u);
  EXPECT_EQ(a.updates[0], (std::pair<std::string, std::string>{"FCOL.LTCPolicy.Premium", "Invalid Input."}));
  // Update values come back as UTF-8, the reverse of the one-byte writing in relay_ini_bytes.
  EXPECT_EQ(a.updates[1].second, "10-Pay \xE2\x80\x93 x");
  ASSERT_EQ(a.sections.size(), 2u);
  EXPECT_EQ(a.sections[0].name, "Client Gross Premiums");
  EXPECT_EQ(a.sections[0].values[1], (std::pair<std::string, std::string>{"Monthly Premium", "380.58"}));
  // Placeholders such as <CASE> stay as the engine wrote them.
  EXPECT_EQ(a.sections[1].values[0].second, "<CASE>/page(1).emf");
}

TEST(WorkbenchAnswerComparison, MarksChangedMissingAndAddedFields) {
  // Fields are named section/key; B is only in the first answer and C only in the second.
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
  // The rows follow the first answer: its status, then its updates, then its output sections, and
  // fields only the second has come last. A missing side shows an empty string and counts as a
  // difference.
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
  // The arguments are argc, argv, the application folder with its slash, and a cases folder from a
  // setting (empty: none).
  const auto defaults = parse_options(1, plain, "/app/", "");
  EXPECT_EQ(defaults.address, "127.0.0.1");
  EXPECT_EQ(defaults.port, kDefaultPort);
  // With neither --cases nor a setting, the library sits in the application folder.
  EXPECT_EQ(defaults.settings.cases_folder, "/app/workbench-cases");
  const char* given[] = {"ostrel-workbench", "--port", "0", "--cases", "/saved"};
  const auto set = parse_options(5, given, "/app/", "/from-setting");
  EXPECT_EQ(set.port, 0);
  EXPECT_EQ(set.settings.cases_folder, "/saved");
  // A setting beats the default, while --cases beats the setting, as the previous call shows.
  EXPECT_EQ(parse_options(1, plain, "/app/", "/from-setting").settings.cases_folder, "/from-setting");
  const char* bad_port[] = {"ostrel-workbench", "--port", "70000"};
  // 70000 is beyond the largest TCP port and yields an error text instead of a wrapped value.
  EXPECT_FALSE(parse_options(3, bad_port, "/app/", "").error.empty());
  const char* missing[] = {"ostrel-workbench", "--address"};
  // An option at the end without its value is an error as well.
  EXPECT_FALSE(parse_options(2, missing, "/app/", "").error.empty());
  const std::pair<const char*, bool> addresses[] = {{"127.0.0.1", true}, {"localhost", true}, {"::1", true},
                                                    {"0.0.0.0", false},  {"192.168.1.4", false}};
  for (const auto& [address, loopback] : addresses) EXPECT_EQ(is_loopback(address), loopback) << address;
}

// A stand-in engine: a shell script in its own application folder.
std::string fake_app(const std::string& name, const std::string& script) {
  // The script is saved as ostrel in a fresh folder and made executable; the folder is returned
  // with a trailing slash like app_folder().
  const fs::path dir = fresh_folder(name);
  const fs::path program = dir / "ostrel";
  std::ofstream(program) << "#!/bin/sh\n" << script << "\n";
  ::chmod(program.c_str(), 0755);
  return dir.string() + "/";
}

TEST(WorkbenchEngineRunner, FailingEngineGivesStatusAndStderrAndLeavesNoFolder) {
  // The script names its second argument, the run folder, on stderr, leaves a relay.upd there and
  // exits 3.
  const std::string app = fake_app("failing", "echo \"cannot read $2\" >&2\necho Status=0 > \"$2/relay.upd\"\nexit 3");
  EngineRunner runner(app, 1, std::chrono::milliseconds(5000));
  const EngineRun run = runner.run(*command_named("CALCLTC"), "[Identifiers]\r\n");
  EXPECT_EQ(run.exit_status, 3);
  EXPECT_FALSE(run.timed_out);
  EXPECT_TRUE(run.stderr_text.starts_with("cannot read /"));
  // relay.upd is read back before the run folder is removed.
  EXPECT_EQ(run.relay_upd, "Status=0\n");
  // Strips "cannot read " (12 bytes) and the final newline: for "cannot read /tmp/x\n" of 19
  // bytes, substr(12, 6) gives "/tmp/x".
  const std::string folder = run.stderr_text.substr(12, run.stderr_text.size() - 13);
  EXPECT_FALSE(fs::exists(folder)) << folder;
  // An archive is built even for a failed run.
  EXPECT_FALSE(run.zip.empty());
}

TEST(WorkbenchEngineRunner, StopsAnEngineThatOverrunsItsTime) {
  const std::string app = fake_app("slow", "sleep 20");
  // A 300 ms limit against a 20 s sleep.
  EngineRunner runner(app, 1, std::chrono::milliseconds(300));
  const auto started = std::chrono::steady_clock::now();
  const EngineRun run = runner.run(*command_named("CALCLTC"), "");
  EXPECT_TRUE(run.timed_out);
  // A stopped run reports -1 as its exit status and gives a failure text.
  EXPECT_EQ(run.exit_status, -1);
  EXPECT_FALSE(run.failure.empty());
  // Well under the script's 20 s, so the runner did not wait for it to finish.
  EXPECT_LT(std::chrono::steady_clock::now() - started, std::chrono::seconds(10));
}

// Each run marks itself in the application folder; a second mark means two
// engines ran at once.
int overlapping_runs(unsigned max_runs) {
  // Each script run leaves a mark file named after its own process id, waits so other runs can
  // start, counts marks, then lingers before removing its own so an overlapping run still sees it.
  // The folder name includes max_runs, so the two calls share no marks.
  const std::string app = fake_app("overlap" + std::to_string(max_runs),
                                   "dir=$(dirname \"$0\")\n"
                                   "touch \"$dir/running.$$\"; sleep 0.2\n"
                                   "if [ $(ls \"$dir\" | grep -c running) -gt 1 ]; then echo overlap >&2; fi\n"
                                   "sleep 0.1; rm \"$dir/running.$$\"");
  EngineRunner runner(app, max_runs, std::chrono::milliseconds(10000));
  std::vector<EngineRun> runs(3);
  std::vector<std::thread> threads;
  // Each thread writes only its own element, and the vector is never resized, so the captured
  // references stay valid until join.
  for (auto& run : runs) threads.emplace_back([&] { run = runner.run(*command_named("CALCLTC"), ""); });
  for (auto& t : threads) t.join();
  int overlaps = 0;
  // A run counts only if its own stderr reports a second mark.
  for (const auto& run : runs) overlaps += run.stderr_text.find("overlap") != std::string::npos ? 1 : 0;
  return overlaps;
}

TEST(WorkbenchEngineRunner, RunsNoMoreEnginesAtOnceThanAllowed) {
  // With one run at a time the three runs queue, and no mark ever meets another.
  EXPECT_EQ(overlapping_runs(1), 0);
  EXPECT_GT(overlapping_runs(3), 0);  // the check above can see an overlap
}

TEST(WorkbenchEngineRunner, MissingEngineIsReportedNotThrown) {
  // The fresh folder holds no ostrel program at all.
  EngineRunner runner(fresh_folder("no_engine").string(), 1, std::chrono::milliseconds(1000));
  const EngineRun run = runner.run(*command_named("CALCLTC"), "");
  // A failed start is returned as failure text, not thrown.
  EXPECT_NE(run.failure.find("could not be started"), std::string::npos) << run.failure;
}

TEST(WorkbenchCaseLibrary, SavesOnlyPlainNamesAndKeepsTheAnswer) {
  const fs::path dir = fresh_folder("library");
  CaseLibrary library(dir.string());
  // A name with a path part is refused, and nothing appears beside the library.
  EXPECT_FALSE(library.save("../outside", "[Identifiers]\r\n", "", ""));
  EXPECT_FALSE(fs::exists(dir.parent_path() / "outside"));
  EXPECT_TRUE(library.save("Texas 65", "[Identifiers]\r\nA=1\r\n", "", "[Engine]\r\nStatus=0\r\n"));
  EXPECT_TRUE(library.save("Alpha", "[Identifiers]\r\n", "", ""));
  // Saved cases are listed sorted by name.
  EXPECT_EQ(library.names(), (std::vector<std::string>{"Alpha", "Texas 65"}));
  EXPECT_EQ(library.relay_ini("Texas 65"), "[Identifiers]\r\nA=1\r\n");
  // The saved update text is parsed again when the answer is read.
  EXPECT_EQ(library.answer("Texas 65")->status, "0");
  // Unknown and invalid names both give an empty optional.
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
  // The cases set up here: a linked case folder, a real folder whose relay.ini is a link, a folder
  // whose relay.ini is a named pipe, and a case whose relay.upd is a link.
  fs::create_directory_symlink(outside / "Secret", folder / "Linked");
  fs::create_directory(folder / "Linked ini");
  fs::create_symlink(outside / "Secret" / "relay.ini", folder / "Linked ini" / "relay.ini");
  fs::create_directory(folder / "Piped");
  // The library does not open it; reading a pipe with no writer would block.
  ASSERT_EQ(::mkfifo((folder / "Piped" / "relay.ini").c_str(), 0600), 0);
  ASSERT_TRUE(library.save("Linked answer", "[Identifiers]\r\n", "", ""));
  fs::create_symlink(outside / "relay.upd", folder / "Linked answer" / "relay.upd");

  // Only real folders holding a regular relay.ini count as saved cases.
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
  // Port 0 lets bind_exclusively pick a free port, and attach gets the real port so its Host
  // checks match what clients send.
  explicit Service(Settings settings) : workbench_(std::move(settings)) {
    port_ = bind_exclusively(server_, "127.0.0.1", 0);
    workbench_.attach(server_, {"127.0.0.1", port_});
    // listen_after_bind runs the accept loop on its own thread; the wait below keeps the first
    // request from racing the start.
    thread_ = std::thread([this] { server_.listen_after_bind(); });
    while (!server_.is_running()) std::this_thread::sleep_for(std::chrono::milliseconds(5));
  }
  ~Service() {
    // stop ends listen_after_bind, which lets join return.
    server_.stop();
    thread_.join();
  }
  httplib::Client client() const {
    httplib::Client c("127.0.0.1", port_);
    // Sixty seconds leaves room for a run of the real engine.
    c.set_read_timeout(60, 0);
    return c;
  }
  int port() const { return port_; }

 private:
  Workbench workbench_;
  httplib::Server server_;
  int port_ = 0;
  std::thread thread_;
};

Settings real_settings(const std::string& name) {
  // The real engine with an empty case library of its own.
  Settings s;
  s.app_folder = app_folder();
  s.cases_folder = fresh_folder(name).string();
  return s;
}

// The body the page sends for a case.
std::string case_json(const std::string& text) { return "{\"case\":" + json_string(text) + "}"; }

TEST(WorkbenchService, RefusesOversizedBodiesAndBadNames) {
  Service service(real_settings("limits"));
  auto client = service.client();
  // One byte over the limit.
  const std::string big(kMaxBodyBytes + 1, 'x');
  const auto too_big = client.Post("/api/cases/big", big, "application/json");
  ASSERT_TRUE(too_big);
  EXPECT_EQ(too_big->status, 413);
  // case_json adds 11 bytes ({"case":" and "}), so kMaxBodyBytes - 11 semicolons make a body of
  // exactly kMaxBodyBytes; semicolons need no escaping.
  const std::string fits = case_json(std::string(kMaxBodyBytes - 11, ';'));
  ASSERT_EQ(fits.size(), kMaxBodyBytes);
  const auto at_limit = client.Post("/api/cases/fits", fits, "application/json");
  ASSERT_TRUE(at_limit);
  EXPECT_EQ(at_limit->status, 200);
  // %2e%2e decodes to two dots; each name is refused, whatever the status.
  for (const char* path : {"/api/cases/bad*name", "/api/cases/%2e%2e", "/api/cases/semi;colon"}) {
    const auto refused = client.Post(path, case_json("A=1"), "application/json");
    ASSERT_TRUE(refused) << path;
    EXPECT_NE(refused->status, 200) << path;
  }
  // A command name the page never offers gives 400.
  const auto unknown = client.Post("/api/run?command=rm", case_json(""), "application/json");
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
  // The first run on this service is stored as id 1.
  const auto res = client.Post("/api/run?command=CALCLTC", case_json(relay), "application/json");
  ASSERT_TRUE(res);
  ASSERT_EQ(res->status, 200);
  // The same figure the golden illustration case shows.
  EXPECT_NE(res->body.find("[\"FCOL.LTCPolicy.Premium\",\"$4,228.65\"]"), std::string::npos) << res->body;
  EXPECT_NE(res->body.find("\"exitStatus\":0"), std::string::npos) << res->body;
  const auto zip = client.Get("/api/runs/1/case.zip");
  ASSERT_TRUE(zip);
  EXPECT_EQ(zip->status, 200);
  // Zip archives begin with the bytes "PK".
  EXPECT_TRUE(zip->body.starts_with("PK")) << zip->body.substr(0, 8);
  EXPECT_NE(zip->body.find("relay.upd"), std::string::npos);

  std::string not_a_step_of_5 = relay;
  // 14 is the length of "BenefitMax=150"; 152 is not a multiple of 5, so the engine answers with
  // an Error keyed to LTC.BenefitMax.
  not_a_step_of_5.replace(not_a_step_of_5.find("BenefitMax=150"), 14, "BenefitMax=152");
  const auto bad = client.Post("/api/run?command=CALCLTC", case_json(not_a_step_of_5), "application/json");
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
  // A path climbing out of the page folder is not served.
  const auto outside = client.Get("/../ostrel");
  ASSERT_TRUE(outside);
  EXPECT_NE(outside->status, 200);
}

// A stand-in engine that shows the relay.ini it was given on standard error
// and leaves three pages and a document.
Settings paging_settings(const std::string& name) {
  Settings s;
  // printf needs %% for a literal %, so case.pdf holds "%PDF-1.4"; the relay.ini echoed on stderr
  // comes back in the run's JSON, which shows what the engine received.
  s.app_folder = fake_app(name,
                          "cat \"$2/relay.ini\" >&2\n"
                          "for n in 1 2 3; do printf \"page $n\" > \"$2/page$n.png\"; done\n"
                          "printf '%%PDF-1.4' > \"$2/case.pdf\"");
  s.cases_folder = fresh_folder(name + "_cases").string();
  return s;
}

TEST(WorkbenchService, TakesChangesOnlyFromItsOwnPage) {
  const Settings settings = paging_settings("origins");
  Service service(settings);
  auto client = service.client();
  const std::string port = std::to_string(service.port());
  // The case carries the log switch that relay writing leaves out.
  const std::string body = case_json("Insured.Age=65\nAgent.Addr2=LOGTRACE\n");
  struct Sent {
    httplib::Headers headers;
    std::string type;
    std::string body;
    int status;
  };
  // text/plain with a foreign Origin gives 403, not 415, so Origin is checked before Content-Type;
  // a body that is not JSON at all gives 400.
  const Sent refused[] = {
      {{{"Origin", "http://evil.example"}}, "application/json", body, 403},
      {{{"Origin", "null"}}, "application/json", body, 403},
      {{{"Origin", "http://localhost:" + port}}, "application/json", body, 403},
      {{}, "text/plain", body, 415},
      {{{"Origin", "http://evil.example"}}, "text/plain", body, 403},
      {{}, "application/x-www-form-urlencoded", "case=Insured.Age%3D65", 415},
      {{{"Host", "attacker.example:" + port}}, "application/json", body, 403},
      {{{"Host", "attacker.example:" + port}, {"Origin", "http://attacker.example:" + port}}, "application/json", body, 403},
      {{}, "application/json", "Insured.Age=65", 400},
  };
  // Both change routes must answer each refused request alike.
  for (const char* path : {"/api/run?command=CALCLTC", "/api/cases/Stolen"}) {
    for (const auto& sent : refused) {
      const auto res = client.Post(path, sent.headers, sent.body, sent.type.c_str());
      ASSERT_TRUE(res) << path << ' ' << sent.type;
      EXPECT_EQ(res->status, sent.status) << path << ' ' << sent.type << ' ' << sent.body << ' ' << res->body;
    }
  }
  // A page on a rebinding name reads nothing either.
  for (const char* path : {"/", "/workbench.js", "/api/cases", "/api/catalog"}) {
    const auto res = client.Get(path, {{"Host", "attacker.example:" + port}});
    ASSERT_TRUE(res) << path;
    EXPECT_EQ(res->status, 403) << path;
  }
  // No refused save left a case folder behind.
  EXPECT_TRUE(fs::is_empty(settings.cases_folder));

  // The page itself and programs are served, and no refused request ran the engine.
  const auto own = client.Post("/api/run?command=CALCLTC", {{"Origin", "http://127.0.0.1:" + port}}, body,
                               "application/json; charset=utf-8");
  ASSERT_TRUE(own);
  EXPECT_EQ(own->status, 200);
  EXPECT_NE(own->body.find("\"id\":1,"), std::string::npos) << own->body;
  // The engine got the case without the log switch.
  EXPECT_NE(own->body.find("Insured.Age=65"), std::string::npos) << own->body;
  EXPECT_EQ(own->body.find("LOGTRACE"), std::string::npos) << own->body;
  // On a loopback listener, Host localhost with an Origin that matches it is accepted.
  const auto by_name = client.Post("/api/cases/Kept", {{"Host", "localhost:" + port}, {"Origin", "http://localhost:" + port}},
                                   body, "application/json");
  ASSERT_TRUE(by_name);
  EXPECT_EQ(by_name->status, 200);
  // With no Origin, as a program sends, the save is accepted and overwrites the same name.
  const auto program = client.Post("/api/cases/Kept", body, "application/json");
  ASSERT_TRUE(program);
  EXPECT_EQ(program->status, 200);
  EXPECT_EQ(CaseLibrary(settings.cases_folder).names(), std::vector<std::string>{"Kept"});
}

TEST(WorkbenchService, BodyLimitHoldsForChunkedBodies) {
  const Settings settings = paging_settings("chunked");
  Service service(settings);
  // Sent in pieces without a stated length: a chunked body.
  const auto post_chunked = [&service](const std::string& name, const std::string& body) {
    auto client = service.client();
    return client.Post(
        ("/api/cases/" + name).c_str(),
        [&body](std::size_t offset, httplib::DataSink& sink) {
          // Up to 64 KiB per piece; once offset reaches the size the piece is 0 and the stream is
          // closed.
          const std::size_t piece = std::min<std::size_t>(64 * 1024, body.size() - offset);
          if (piece == 0) {
            sink.done();
            return true;
          }
          return sink.write(body.data() + offset, piece);
        },
        "application/json");
  };
  const auto small = post_chunked("Small", case_json("Insured.Age=65\n"));
  ASSERT_TRUE(small);
  EXPECT_EQ(small->status, 200);
  // kMaxBodyBytes semicolons plus the 11 bytes case_json adds go over the limit.
  const auto big = post_chunked("Big", case_json(std::string(kMaxBodyBytes, ';')));
  // Reading stops at the limit: the client sees 413, or the connection end
  // while it still sends.
  if (big) {
    EXPECT_EQ(big->status, 413);
  }
  // Only the small case was saved.
  EXPECT_EQ(CaseLibrary(settings.cases_folder).names(), std::vector<std::string>{"Small"});
}

TEST(WorkbenchService, ServesOneRangeAtMostAndNoPathWithANul) {
  Service service(real_settings("ranges"));
  auto client = service.client();
  const auto whole = client.Get("/index.html");
  ASSERT_TRUE(whole);
  ASSERT_EQ(whole->status, 200);
  // A single range is answered with 206 and just those bytes.
  const auto one = client.Get("/index.html", {{"Range", "bytes=10-19"}});
  ASSERT_TRUE(one);
  EXPECT_EQ(one->status, 206);
  EXPECT_EQ(one->body, whole->body.substr(10, 10));
  std::string ranges = "bytes=0-0";
  // For 2000 ranges the server answers the whole file with 200 instead of a multipart reply.
  for (int i = 1; i < 2000; ++i) ranges += ",0-0";
  const auto many = client.Get("/index.html", {{"Range", ranges}});
  ASSERT_TRUE(many);
  EXPECT_EQ(many->status, 200);
  EXPECT_EQ(many->body, whole->body);
  // %00 decodes to NUL; it is refused with 400, and no content type is guessed from the .png
  // ending.
  const auto nul = client.Get("/index.html%00.png");
  ASSERT_TRUE(nul);
  EXPECT_EQ(nul->status, 400);
  EXPECT_EQ(nul->get_header_value("Content-Type").find("image"), std::string::npos);
}

TEST(WorkbenchService, ServesEveryPageOfARunAndNoOther) {
  Service service(paging_settings("pages"));
  auto client = service.client();
  // Illustration maps to the engine code I.
  const auto run = client.Post("/api/run?command=Illustration", case_json("Insured.Age=65\n"), "application/json");
  ASSERT_TRUE(run);
  ASSERT_EQ(run->status, 200);
  // Page addresses are numbered from 1 in the engine's page order.
  EXPECT_NE(run->body.find(R"("pages":["/api/runs/1/pages/1","/api/runs/1/pages/2","/api/runs/1/pages/3"])"),
            std::string::npos)
      << run->body;
  struct Case {
    const char* path;
    std::optional<std::string> body;  // nullopt: 404
    const char* type;
  };
  const Case cases[] = {
      {"/api/runs/1/pages/1", "page 1", "image/png"},
      {"/api/runs/1/pages/3", "page 3", "image/png"},
      {"/api/runs/1/pdfs/1", "%PDF-1.4", "application/pdf"},
      {"/api/runs/1/pages/0", std::nullopt, ""},
      {"/api/runs/1/pages/4", std::nullopt, ""},
      {"/api/runs/1/pdfs/0", std::nullopt, ""},
      {"/api/runs/1/pdfs/2", std::nullopt, ""},
      {"/api/runs/2/pages/1", std::nullopt, ""},
  };
  for (const auto& c : cases) {
    const auto res = client.Get(c.path);
    ASSERT_TRUE(res) << c.path;
    EXPECT_EQ(res->status, c.body ? 200 : 404) << c.path;
    if (c.body) {
      EXPECT_EQ(res->body, *c.body) << c.path;
      EXPECT_EQ(res->get_header_value("Content-Type"), c.type) << c.path;
    }
  }
}

// ostrel-workbench in a process of its own, its standard output in `output`
// and its standard error beside it; stopped when the test ends.
class WorkbenchProcess {
 public:
  WorkbenchProcess(std::vector<std::string> args, const fs::path& output) {
    // The program's own path becomes argv[0].
    args.insert(args.begin(), app_folder() + "ostrel-workbench");
    std::vector<char*> argv;
    // a.data() gives writable pointers into args, which stays alive through posix_spawn.
    for (auto& a : args) argv.push_back(a.data());
    argv.push_back(nullptr);
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    // Standard output goes to `output` and standard error to the same name plus .err, both
    // truncated and created with mode 0600.
    posix_spawn_file_actions_addopen(&actions, 1, output.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
    posix_spawn_file_actions_addopen(&actions, 2, (output.string() + ".err").c_str(), O_WRONLY | O_CREAT | O_TRUNC,
                                     0600);
    // On failure pid_ stays -1, so the destructor and exit_status do nothing.
    if (posix_spawn(&pid_, argv[0], &actions, nullptr, argv.data(), environ) != 0) pid_ = -1;
    posix_spawn_file_actions_destroy(&actions);
  }
  ~WorkbenchProcess() {
    // A process already reaped by exit_status has pid_ -1 and is not signalled.
    if (pid_ <= 0) return;
    ::kill(pid_, SIGTERM);
    ::waitpid(pid_, nullptr, 0);
  }
  // A copy would signal and wait for the same process twice.
  WorkbenchProcess(const WorkbenchProcess&) = delete;
  WorkbenchProcess& operator=(const WorkbenchProcess&) = delete;

  // The exit status once it has ended within `limit`; nullopt while it runs.
  std::optional<int> exit_status(std::chrono::milliseconds limit) {
    // Polls every 20 ms without blocking; a zero limit checks exactly once.
    const auto until = std::chrono::steady_clock::now() + limit;
    for (;;) {
      int status = 0;
      if (pid_ > 0 && ::waitpid(pid_, &status, WNOHANG) == pid_) {
        // Cleared once reaped, so the destructor never signals a process id the system may have
        // reused.
        pid_ = -1;
        // A death by signal is reported as -1.
        return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
      }
      if (std::chrono::steady_clock::now() >= until) return std::nullopt;
      std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
  }

 private:
  pid_t pid_ = -1;
};

TEST(WorkbenchProgram, ABusyPortIsAnErrorNamingIt) {
  const fs::path dir = fresh_folder("busy_port");
  // Port 0 lets the first program pick a free port, which it prints.
  WorkbenchProcess first({"--port", "0", "--cases", (dir / "first").string()}, dir / "first.out");
  std::string address;
  // Up to 1000 polls of 20 ms, about 20 s, until the printed address line ends in "/\n".
  for (int i = 0; i < 1000 && address.empty(); ++i) {
    const std::string out = base::read_file((dir / "first.out").string()).value_or("");
    if (out.ends_with("/\n")) address = out;
    std::this_thread::sleep_for(std::chrono::milliseconds(20));
  }
  ASSERT_TRUE(address.starts_with("Ostrel workbench: http://127.0.0.1:")) << address;
  const std::string port = address.substr(35, address.size() - 37);

  WorkbenchProcess second({"--port", port, "--cases", (dir / "second").string()}, dir / "second.out");
  // The second program must exit within 20 s instead of listening beside the first.
  const auto status = second.exit_status(std::chrono::seconds(20));
  ASSERT_TRUE(status) << "a second workbench listens on port " << port;
  EXPECT_EQ(*status, 1);
  EXPECT_EQ(base::read_file((dir / "second.out.err").string()),
            "Cannot listen on 127.0.0.1 port " + port + ": the port is in use.\n");
  EXPECT_EQ(base::read_file((dir / "second.out").string()), "");
  // A zero limit checks once: the first program is still running.
  EXPECT_FALSE(first.exit_status(std::chrono::milliseconds(0)));
}

}  // namespace
}  // namespace ltc::workbench
