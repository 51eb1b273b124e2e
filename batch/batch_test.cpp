#include <fcntl.h>
#include <gtest/gtest.h>
#include <spawn.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <limits>
#include <map>
#include <nlohmann/json.hpp>
#include <random>
#include <sstream>
#include <thread>

#include "base/cp1252.h"
#include "base/datetime.h"
#include "base/files.h"
#include "base/text.h"
#include "batch/batch_run.h"
#include "batch/case_runner.h"
#include "batch/case_store.h"
#include "batch/csv.h"
#include "batch/csv_rows.h"
#include "batch/json_lines.h"
#include "batch/options.h"
#include "batch/worksheet.h"
#include "ini/ini_store.h"
#include "plans/plan_tables.h"
#include "shell/usage.h"

namespace ltc::batch {
namespace {

namespace fs = std::filesystem;
using Keys = std::vector<std::pair<std::string, std::string>>;

BatchSettings settings_on(std::string_view today) {
  BatchSettings s{{}, *base::ParseDate(today)};
  const char* app = std::getenv("OSTREL_APP_DIR");
  s.settings.app_path = std::string(app ? app : ".") + "/";
  // Nothing from the machine's own settings folders.
  s.settings.system_settings_dir = "/nonexistent/ostrel-batch-test";
  s.settings.common_files_dir = "/nonexistent/ostrel-batch-test";
  return s;
}

ini::IniDocument read_ini(const fs::path& path) {
  return ini::IniDocument::parse(base::read_file(path.string()).value_or(""));
}

std::vector<std::string> section_names(const ini::IniDocument& doc) {
  std::vector<std::string> names;
  std::istringstream lines(doc.serialize());
  std::string line;
  while (std::getline(lines, line)) {
    if (!line.empty() && line.back() == '\r') line.pop_back();
    line = base::trim(line);
    if (line.size() > 2 && line.front() == '[' && line.back() == ']') names.push_back(line.substr(1, line.size() - 2));
  }
  return names;
}

// A golden calculation case as the batch sees it.
struct GoldenCalc {
  std::string name;
  std::string command;
  std::string today = "6/15/2026";
  Keys keys;
  fs::path expected;
};

std::map<std::string, std::string> case_settings(const fs::path& dir) {
  std::map<std::string, std::string> out;
  for (const auto& [k, v] : read_ini(dir / "case.ini").section("Case")) out[k] = v;
  return out;
}

// Every golden case of a calculation command whose answer comes from the
// case alone (no companion files, no environment, no older engine).
std::vector<GoldenCalc> golden_calculations() {
  std::vector<GoldenCalc> out;
  for (const auto& entry : fs::directory_iterator(OSTREL_CASES_DIR)) {
    const fs::path dir = entry.path();
    if (!fs::is_regular_file(dir / "case.ini") || !fs::is_regular_file(dir / "relay.ini")) continue;
    if (fs::exists(dir / "app")) continue;
    const auto settings = case_settings(dir);
    bool environment = false;
    for (const auto& [k, v] : settings) environment |= base::istarts_with(k, "Env.");
    if (environment) continue;
    GoldenCalc base_case;
    base_case.name = dir.filename().string();
    base_case.command = settings.count("Command") ? settings.at("Command") : "";
    if (settings.count("Today")) base_case.today = settings.at("Today");
    base_case.keys = read_ini(dir / "relay.ini").section("Identifiers");
    std::vector<GoldenCalc> variants;
    if (fs::exists(dir / "variants.ini")) {
      const auto doc = read_ini(dir / "variants.ini");
      for (const auto& variant : section_names(doc)) {
        GoldenCalc v = base_case;
        v.name += "/" + variant;
        v.expected = dir / "expected" / variant;
        for (const auto& [k, value] : doc.section(variant)) {
          if (k == "@Command") {
            v.command = value;
            continue;
          }
          bool replaced = false;
          for (auto& [key, old] : v.keys) {
            if (base::iequals(key, k)) {
              old = value;
              replaced = true;
            }
          }
          if (!replaced) v.keys.emplace_back(k, value);
        }
        variants.push_back(std::move(v));
      }
    } else {
      base_case.expected = dir / "expected";
      variants.push_back(std::move(base_case));
    }
    for (auto& v : variants) {
      if (!parse_command(v.command) || !fs::exists(v.expected / "relay.upd")) continue;
      out.push_back(std::move(v));
    }
  }
  return out;
}

void expect_engines_answer(const GoldenCalc& golden, const CaseAnswer& answer) {
  const auto upd = read_ini(golden.expected / "relay.upd");
  EXPECT_EQ(answer.updates, upd.section("Identifiers"));
  const std::string status = upd.get("Engine", "Status").value_or("0");
  EXPECT_EQ(std::to_string(answer.status), status);
  if (fs::exists(golden.expected / "relay.out")) {
    const auto out = read_ini(golden.expected / "relay.out");
    std::vector<Section> expected;
    for (const auto& name : section_names(out)) {
      if (!base::iequals(name, "Engine")) expected.push_back({name, out.section(name)});
    }
    ASSERT_EQ(answer.premiums.size(), expected.size());
    for (std::size_t i = 0; i < expected.size(); ++i) {
      EXPECT_EQ(answer.premiums[i].name, expected[i].name);
      EXPECT_EQ(answer.premiums[i].keys, expected[i].keys) << expected[i].name;
    }
  }
}

TEST(BatchGolden, EveryCalculationCaseGivesTheEnginesAnswer) {
  const auto cases = golden_calculations();
  ASSERT_GE(cases.size(), 20u) << "the golden calculation cases were not found";
  for (const auto& golden : cases) {
    SCOPED_TRACE(golden.name);
    expect_engines_answer(golden, run_case({*parse_command(golden.command), golden.keys}, settings_on(golden.today)));
  }
}

// As in a batch: one connection, the tables the earlier cases loaded and
// the store whose room they left, whatever their company, state or failure.
// Run both ways round, so each set of tables is loaded by a different case.
TEST(BatchGolden, CasesSharingTheLoadedTablesGiveTheEnginesAnswer) {
  auto cases = golden_calculations();
  for (const bool reversed : {false, true}) {
    if (reversed) std::reverse(cases.begin(), cases.end());
    plans::PlanRowsCache tables;
    plans::PlanTables opened;
    ASSERT_EQ(plans::open_database(opened, settings_on("6/15/2026").settings.app_path), "");
    const plans::SharedPlans shared{opened.db, &tables};
    CaseStore store;
    for (const auto& golden : cases) {
      SCOPED_TRACE(golden.name);
      expect_engines_answer(golden, run_case({*parse_command(golden.command), golden.keys}, settings_on(golden.today),
                                             nullptr, shared, &store));
    }
  }
}

// The Texas sample of the case-reading golden case, as one JSON line.
std::string sample_line(const Keys& changes = {}, std::string_view command = "CALCLTC") {
  auto keys = read_ini(fs::path(OSTREL_CASES_DIR) / "case_reading" / "relay.ini").section("Identifiers");
  for (const auto& [k, v] : changes) {
    bool found = false;
    for (auto& [key, value] : keys) {
      if (base::iequals(key, k)) {
        value = v;
        found = true;
      }
    }
    if (!found) keys.emplace_back(k, v);
  }
  nlohmann::ordered_json j;
  j["command"] = command;
  for (const auto& [k, v] : keys) j[k] = base::cp1252_to_utf8(v);
  return j.dump();
}

std::vector<std::string> run_lines(const std::string& input, BatchOptions options = {}) {
  std::istringstream in(input);
  std::ostringstream out;
  run_batch(in, out, settings_on("6/15/2026"), options);
  std::vector<std::string> lines;
  std::istringstream answers(out.str());
  std::string line;
  while (std::getline(answers, line)) lines.push_back(line);
  return lines;
}

TEST(BatchLines, BadLinesAnswerInPlaceAndTheOthersArePriced) {
  const std::string good = sample_line();
  const std::string input = good + "\n" + "not json\n" + "[1, 2]\n" + "{\"command\": \"ILLUSTRATE\"}\n" +
                            "{\"LTC.State\": \"TX\"}\n" + "\n" + "{\"command\": \"CALCLTC\", \"LTC.X\": [1]}\n" +
                            "{\"command\": \"CALCLTC\", \"LTC.BenefitMax\": 1e400}\n" +
                            "{\"command\": \"CALCLTC\", \"Insured.Age\": 12345678901234567890}\n" +
                            "{\"command\": \"CALCLTC\", \"Insured.Age\": -99999999999999999999, \"id\": 1}\n" +
                            "{\"command\": \"CALCLTC\", \"Insured.Name\": \"Ren" + '\xE9' + "e\"}\n" + good + "\n";
  const auto lines = run_lines(input);
  ASSERT_EQ(lines.size(), 11u);
  const std::vector<std::string> errors = {
      R"({"line":2,"error":"The line is not JSON."})",
      R"({"line":3,"error":"The line is not a JSON object."})",
      R"({"line":4,"error":"Unknown command \"ILLUSTRATE\": a case is CALCLTC, CALCSCENARIO, GROUPCALC or SUGGESTPRODUCT."})",
      R"({"line":5,"error":"The case has no \"command\"."})",
      R"({"line":7,"error":"The value of \"LTC.X\" is not a text, a number or a boolean."})",
      // Valid JSON, but no number the readers hold; and text that is not UTF-8.
      R"({"line":8,"error":"The number of \"LTC.BenefitMax\" is out of range: 1e400."})",
      R"({"line":9,"error":"The number of \"Insured.Age\" is out of range: 12345678901234567890."})",
      R"({"line":10,"error":"The number of \"Insured.Age\" is out of range: -99999999999999999999."})",
      R"({"line":11,"error":"The line is not valid UTF-8: the byte at offset 43 (0xE9) is not part of a valid character."})",
  };
  for (std::size_t i = 0; i < errors.size(); ++i) EXPECT_EQ(lines[i + 1], errors[i]);
  const auto first = nlohmann::ordered_json::parse(lines[0]);
  const auto last = nlohmann::ordered_json::parse(lines[10]);
  EXPECT_EQ(first["line"], 1);
  EXPECT_EQ(last["line"], 12);
  EXPECT_EQ(first["status"], 0);
  EXPECT_EQ(first["updates"]["FCOL.LTCPolicy.Premium"], "$4,228.65");
  EXPECT_EQ(first["premiums"]["Client Gross Premiums"]["Monthly Premium"], "380.58");
  EXPECT_EQ(first["updates"], last["updates"]);
}

TEST(BatchLines, MessagesCarrySeverityKeyAndText) {
  const auto lines = run_lines(sample_line({{"LTC.BenefitMax", "152"}}) + "\n");
  ASSERT_EQ(lines.size(), 1u);
  const auto j = nlohmann::ordered_json::parse(lines[0]);
  const auto upd = read_ini(fs::path(OSTREL_CASES_DIR) / "case_reading/expected/daily_max_not_multiple_of_5/relay.upd");
  EXPECT_EQ(std::to_string(j["status"].get<int>()), upd.get("Engine", "Status").value_or("?"));
  ASSERT_FALSE(j["messages"].empty());
  const auto& m = j["messages"][0];
  EXPECT_EQ(m["key"], "LTC.BenefitMax");
  EXPECT_GE(m["severity"].get<int>(), 3);
  // The host's message line ends with the same text.
  const std::string host = upd.get("Engine", "Message_1").value_or("");
  EXPECT_NE(host.find(m["text"].get<std::string>()), std::string::npos) << host;
}

// A byte-order mark before the first line (as spreadsheet programs write
// one) and blank lines hold no case, in either format.
TEST(BatchLines, ByteOrderMarkAndBlankLinesHoldNoCase) {
  const std::string bom = "\xEF\xBB\xBF";
  struct Case {
    Format format;
    std::string input;
    std::vector<std::string> answers;
  };
  const Case cases[] = {
      {Format::json_lines,
       bom + R"({"command":"NOPE","id":"a"})" + "\n",
       {R"({"line":1,"id":"a","error":"Unknown command \"NOPE\": a case is CALCLTC, CALCSCENARIO, GROUPCALC or SUGGESTPRODUCT."})"}},
      {Format::json_lines, "\n \t\r\n{}\n", {R"({"line":3,"error":"The case has no \"command\"."})"}},
      {Format::csv, bom + "id,command\r\na,CALCLTC\r\n", {"line,id,command", "2,a,CALCLTC"}},
      {Format::csv,
       "id,command\n\na,CALCLTC\n \t\n\r\nb,CALCLTC\n\n",
       {"line,id,command", "3,a,CALCLTC", "6,b,CALCLTC"}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::PrintToString(c.input));
    BatchOptions options;
    options.input = c.format;
    options.output = c.format;
    options.fields = {"line", "id", "command"};
    EXPECT_EQ(run_lines(c.input, options), c.answers);
  }
}

// Cases across states, ages, options and commands, some failing.
std::string mixed_input() {
  const std::vector<Keys> changes = {
      {},
      {{"LTC.BenefitMax", "152"}},
      {{"LTC.ElimPeriod", ""}},
      {{"Insured.DateOfBirth", "01/01/1970"}, {"Insured.Age", "56"}},
      {{"LTC.Product", "Oriel Plus"}, {"LTC.BenefitMaxMonthly", "4500"}},
      {{"LTC.PreHealthDiscount", "Y"}},
  };
  std::string input;
  for (int round = 0; round < 6; ++round) {
    for (const auto& c : changes) input += sample_line(c, round % 3 == 2 ? "GROUPCALC" : "CALCLTC") + "\n";
    input += "{oops\n";
  }
  return input;
}

TEST(BatchThreads, AnyNumberOfJobsGivesTheOneThreadAnswer) {
  const std::string input = mixed_input();
  BatchOptions one;
  const auto expected = run_lines(input, one);
  ASSERT_EQ(expected.size(), 42u);
  for (const int jobs : {2, 3, 8}) {
    BatchOptions many;
    many.jobs = jobs;
    EXPECT_EQ(run_lines(input, many), expected) << jobs << " jobs";
  }
}

// Batches of several blocks, the last one full or part-filled, whatever
// the number of jobs: every answer in its place.
TEST(BatchThreads, BlocksFollowingEachOtherKeepTheOrder) {
  const std::string mixed = mixed_input();
  std::string input;
  for (int copy = 0; copy < 26; ++copy) input += mixed;  // 1,092 cases
  const auto expected = run_lines(input);
  ASSERT_EQ(expected.size(), 1092u);
  // A case's answer names its line, so an answer out of place shows.
  EXPECT_NE(expected.back().find("\"line\":1092"), std::string::npos) << expected.back();
  for (const int jobs : {2, 3, 4}) {
    BatchOptions many;
    many.jobs = jobs;
    EXPECT_EQ(run_lines(input, many), expected) << jobs << " jobs";
  }
  // 1,024 cases fill exactly two blocks of two jobs.
  std::size_t end = 0;
  for (int line = 0; line < 1024; ++line) end = input.find('\n', end) + 1;
  BatchOptions two;
  two.jobs = 2;
  const auto exact = run_lines(input.substr(0, end), two);
  EXPECT_EQ(exact, std::vector<std::string>(expected.begin(), expected.begin() + 1024));
}

// The built program, started with `args`: standard input from `input`
// (nothing when empty), standard output and error caught in files of `dir`.
struct ProgramRun {
  int status = -1;
  std::string out;
  std::string err;
};

// `kill_after` seconds, when given, end a run that hangs.
ProgramRun run_program(std::vector<std::string> args, const fs::path& dir, const std::string& input = {},
                       int kill_after = 0) {
  const std::string app = settings_on("6/15/2026").settings.app_path;
  args.insert(args.begin(), app + "ostrel-batch");
  if (kill_after > 0) args.insert(args.begin(), {"/usr/bin/timeout", "--signal=KILL", std::to_string(kill_after)});
  std::vector<std::string> env = {"OSTREL_TODAY=2026-06-15", "OSTREL_APP_DIR=" + app,
                                  "OSTREL_SYSTEM_DIR=/nonexistent/ostrel-batch-test",
                                  "OSTREL_COMMON_FILES_DIR=/nonexistent/ostrel-batch-test"};
  // The sanitizers' settings (the leaks they are told to pass over) hold for
  // the program as for the test.
  for (const char* name : {"ASAN_OPTIONS", "LSAN_OPTIONS", "UBSAN_OPTIONS"}) {
    if (const char* value = std::getenv(name)) env.push_back(std::string(name) + "=" + value);
  }
  std::vector<char*> argv, envp;
  for (auto& a : args) argv.push_back(a.data());
  argv.push_back(nullptr);
  for (auto& e : env) envp.push_back(e.data());
  envp.push_back(nullptr);
  const std::string out = (dir / "stdout.txt").string();
  const std::string err = (dir / "stderr.txt").string();
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_addopen(&actions, 0, input.empty() ? "/dev/null" : input.c_str(), O_RDONLY, 0);
  posix_spawn_file_actions_addopen(&actions, 1, out.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
  posix_spawn_file_actions_addopen(&actions, 2, err.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
  pid_t pid = 0;
  const bool started = ::posix_spawn(&pid, argv[0], &actions, nullptr, argv.data(), envp.data()) == 0;
  posix_spawn_file_actions_destroy(&actions);
  ProgramRun run;
  int status = 0;
  if (started && ::waitpid(pid, &status, 0) == pid && WIFEXITED(status)) run.status = WEXITSTATUS(status);
  run.out = base::read_file(out).value_or("");
  run.err = base::read_file(err).value_or("");
  return run;
}

// The program as a user runs it: from a file into a file on two jobs, over
// several blocks, and from a pipe into a pipe; both give the answers of the
// batch run in process, and the exit status tells whether a line was bad.
TEST(BatchProgram, FilesAndPipesGiveTheAnswersOfTheRunInProcess) {
  const fs::path dir = fs::temp_directory_path() / ("ostrel-batch-program-" + std::to_string(::getpid()));
  fs::create_directories(dir);
  std::string input;
  for (int copy = 0; copy < 26; ++copy) input += mixed_input();
  const std::string cases = (dir / "cases.jsonl").string();
  std::ofstream(cases, std::ios::binary) << input;
  std::istringstream in(input);
  std::ostringstream expected;
  run_batch(in, expected, settings_on("6/15/2026"), {});

  const std::string answers = (dir / "answers.jsonl").string();
  auto run = run_program({"--jobs", "2", "-o", answers, cases}, dir);
  EXPECT_EQ(run.status, 1) << run.err;  // the batch holds bad lines
  EXPECT_EQ(base::read_file(answers).value_or(""), expected.str());

  run = run_program({}, dir, cases);
  EXPECT_EQ(run.status, 1) << run.err;
  EXPECT_EQ(run.out, expected.str());

  const std::string good = (dir / "good.jsonl").string();
  std::ofstream(good, std::ios::binary) << sample_line() << "\n" << sample_line({}, "GROUPCALC") << "\n";
  run = run_program({"-o", answers, good}, dir);
  EXPECT_EQ(run.status, 0) << run.err;
  EXPECT_EQ(std::count(run.out.begin(), run.out.end(), '\n'), 0);
  const std::string priced = base::read_file(answers).value_or("");
  EXPECT_EQ(std::count(priced.begin(), priced.end(), '\n'), 2) << priced;

  // An input that cannot be read is named with the reason, and no answer
  // file is begun: a missing file, a folder, a folder as standard input.
  const std::string none = (dir / "none.jsonl").string();
  const std::string missing = (dir / "missing.jsonl").string();
  struct Unreadable {
    std::vector<std::string> args;
    std::string input;
    std::string error;
  };
  const Unreadable unreadable[] = {
      {{"-o", none, missing}, "", "ostrel-batch: cannot read " + missing + ": No such file or directory\n"},
      {{"-o", none, dir.string()}, "", "ostrel-batch: cannot read " + dir.string() + ": Is a directory\n"},
      {{"-o", none}, dir.string(), "ostrel-batch: cannot read standard input: Is a directory\n"},
  };
  for (const auto& u : unreadable) {
    run = run_program(u.args, dir, u.input);
    EXPECT_EQ(run.status, 2) << u.error;
    EXPECT_EQ(run.err, u.error);
    EXPECT_FALSE(fs::exists(none));
  }
  // A CSV header that breaks the quoting: no row can be read under it.
  const std::string header = (dir / "header.csv").string();
  std::ofstream(header, std::ios::binary) << "id,LTC.\"Product\n1,x\n";
  const std::string header_answers = (dir / "header-answers.csv").string();
  run = run_program({"-o", header_answers, header}, dir);
  EXPECT_EQ(run.status, 2);
  EXPECT_EQ(run.err,
            "ostrel-batch: The header row cannot be read. A quote on line 1 breaks the CSV quoting: a cell that holds "
            "a quote is quoted whole, each quote in it doubled.\n");
  EXPECT_EQ(base::read_file(header_answers).value_or("?"), "");
  fs::remove_all(dir);
}

// Cases of other companies and states in one batch: each is answered as if
// it ran alone, though the first of its company loaded the tables the
// others then read.
TEST(BatchThreads, CompaniesAndStatesInOneBatchAreAnsweredAsAlone) {
  const std::vector<Keys> changes = {
      {},
      {{"LTC.AgentCode", "WX"}},
      {{"LTC.AgentCode", "KC"}, {"LTC.ProductState", "Missouri"}},
      {{"LTC.ProductState", "New York"}},
      {{"LTC.AgentCode", "WX"}, {"LTC.ProductState", "Ohio"}},
      {{"LTC.AgentCode", "KC"}},
      {},
      // No premium: nothing of the case before may show in its answer.
      {{"LTC.ProductState", ""}},
      {},
  };
  std::string together;
  std::vector<std::string> alone;
  for (const auto& c : changes) {
    const std::string line = sample_line(c);
    together += line + "\n";
    const auto answer = run_lines(line);
    ASSERT_EQ(answer.size(), 1u);
    alone.push_back(answer.front());
  }
  // The companies price the same case differently, so a shared table
  // read by the wrong company would show.
  EXPECT_NE(alone[0].substr(alone[0].find("\"updates\"")), alone[1].substr(alone[1].find("\"updates\"")));
  for (const int jobs : {1, 2}) {
    BatchOptions options;
    options.jobs = jobs;
    auto answers = run_lines(together, options);
    ASSERT_EQ(answers.size(), alone.size());
    for (std::size_t i = 0; i < alone.size(); ++i) {
      // The line number is the one difference.
      auto& a = answers[i];
      const std::string from = "{\"line\":" + std::to_string(i + 1) + ",";
      ASSERT_EQ(a.rfind(from, 0), 0u) << a;
      a.replace(0, from.size(), "{\"line\":1,");
      EXPECT_EQ(a, alone[i]) << "case " << i + 1 << ", " << jobs << " jobs";
    }
  }
}

// Keys are found in their case's files at once however many a line holds: a
// line of a hundred thousand keys (4 MB) is priced in about a second, and
// the answers after it are not held back. The limit only ends a hang.
TEST(BatchProgram, ALineOfManyKeysHoldsBackNoLaterAnswer) {
  const fs::path dir = fs::temp_directory_path() / ("ostrel-batch-keys-" + std::to_string(::getpid()));
  fs::create_directories(dir);
  std::string line = sample_line();
  line.pop_back();
  char key[128];
  for (int i = 0; i < 100000; ++i) {
    // Keys alike but for their end, as a spreadsheet's columns.
    std::snprintf(key, sizeof key, ",\"Case.Note.Of.The.Agent.For.This.Client.%06d\":\"%d\"", i, i);
    line += key;
  }
  line += '}';
  const std::string cases = (dir / "cases.jsonl").string();
  std::ofstream(cases, std::ios::binary) << line << "\n" << sample_line() << "\n";
  const std::string answers = (dir / "answers.jsonl").string();
  const auto run = run_program({"-o", answers, cases}, dir, {}, 300);
  EXPECT_EQ(run.status, 0) << run.err;
  std::istringstream lines(base::read_file(answers).value_or(""));
  std::string many, few;
  std::getline(lines, many);
  std::getline(lines, few);
  ASSERT_FALSE(few.empty());
  const auto a = nlohmann::ordered_json::parse(many);
  const auto b = nlohmann::ordered_json::parse(few);
  EXPECT_EQ(a["status"], 0);
  EXPECT_EQ(a["updates"], b["updates"]);
  EXPECT_EQ(b["line"], 2);
  fs::remove_all(dir);
}

// The figure of the last part of that title: a comparison records scenario A,
// then scenario B, whose figures the host keeps.
double figure_of(const Worksheet& w, std::string_view part, std::string_view name) {
  for (auto it = w.parts().rbegin(); it != w.parts().rend(); ++it) {
    const auto& p = *it;
    if (p.title != part) continue;
    for (const auto& s : p.steps) {
      if (s.name == name) return s.value;
    }
  }
  ADD_FAILURE() << "no step " << name << " in " << part;
  return -1;
}

// The worksheet is written without a JSON document; it must read exactly as
// the document the JSON library would build from the same steps.
TEST(BatchWorksheet, JsonIsTheLibrarysOwnText) {
  const auto library_text = [](const Worksheet& w) {
    using Json = nlohmann::ordered_json;
    Json parts = Json::array();
    for (const auto& part : w.parts()) {
      Json steps = Json::array();
      for (const auto& s : part.steps) {
        Json j;
        const std::string name = base::cp1252_to_utf8(s.name);
        switch (s.kind) {
          case WorksheetStep::Kind::note:
            j["note"] = name;
            j["text"] = base::cp1252_to_utf8(s.text);
            break;
          case WorksheetStep::Kind::figure:
            j["figure"] = name;
            j["value"] = s.value;
            break;
          case WorksheetStep::Kind::rounding:
            j["rounding"] = name;
            j["before"] = s.before;
            j["places"] = s.places;
            j["value"] = s.value;
            break;
        }
        steps.push_back(std::move(j));
      }
      parts.push_back(Json{{"part", base::cp1252_to_utf8(part.title)}, {"steps", std::move(steps)}});
    }
    return parts.dump();
  };
  Worksheet odd;
  EXPECT_EQ(worksheet_json(odd), library_text(odd));
  odd.figure("before any part", 1);
  odd.part("Caf\xE9 \"quotes\" \\ tab\t\x01 \x80\x9F\xFF");
  odd.note("note\nline", "text with \x81 and \xA0");
  for (const double v : {0.0, -0.0, 1.0, 1.5, 100.0, 1e-7, 123456789012345678.0, 1e300, -2549.92, 0.1 + 0.2,
                         std::numeric_limits<double>::quiet_NaN(), std::numeric_limits<double>::infinity()}) {
    odd.figure("figure", v);
    odd.rounding("rounding", v, 2, -v);
  }
  odd.part("");
  EXPECT_EQ(worksheet_json(odd), library_text(odd));
  for (const auto& golden : golden_calculations()) {
    if (golden.name.rfind("premium_worksheets/", 0) != 0) continue;
    Worksheet w;
    run_case({*parse_command(golden.command), golden.keys}, settings_on(golden.today), &w);
    EXPECT_EQ(worksheet_json(w), library_text(w)) << golden.name;
  }
}

TEST(BatchWorksheet, FinalFiguresAreThePremiumFields) {
  for (const auto& golden : golden_calculations()) {
    if (golden.name.rfind("premium_worksheets/", 0) != 0 && golden.name != "case_reading/valid") continue;
    SCOPED_TRACE(golden.name);
    Worksheet w;
    const CaseAnswer answer = run_case({*parse_command(golden.command), golden.keys}, settings_on(golden.today), &w);
    if (answer.status != 0) continue;
    for (const auto& section : answer.premiums) {
      const bool gross = section.name.ends_with("Gross Premiums");
      const bool net = section.name.ends_with("Net Premiums");
      if (!gross && !net) continue;
      const std::string who = section.name.substr(0, section.name.find(' ') + 1);
      for (const auto& [key, value] : section.keys) {
        // "Net Semi-Annual Premium" -> "Semi-Annual net premium".
        std::string mode = key.substr(net ? 4 : 0);
        mode = mode.substr(0, mode.rfind(" Premium"));
        const std::string step = mode + (net ? " net premium" : " premium");
        EXPECT_DOUBLE_EQ(figure_of(w, who + "modal premiums", step), std::stod(value)) << section.name << " " << key;
      }
    }
  }
}

TEST(BatchWorksheet, HandWorkedOrielPlusTexasCase) {
  // The shipped-database case worked by hand in calc/premium_worksheets.md
  // (S1): units, rate, base premium, riders, preferred health, modal figures.
  const auto cases = golden_calculations();
  const auto s1 = std::find_if(cases.begin(), cases.end(),
                               [](const GoldenCalc& g) { return g.name == "premium_worksheets/s1_calcltc"; });
  ASSERT_NE(s1, cases.end());
  Worksheet w;
  run_case({BatchCommand::calc_ltc, s1->keys}, settings_on(s1->today), &w);
  struct Step {
    std::string_view part, name;
    double value;
  };
  const Step steps[] = {
      {"Client", "Units", 45.0},
      {"Client", "Rate row: base rate", 72.892},
      {"Client", "Base rate", 72.89},
      {"Client", "Base premium (units x rate)", 3280.05},
      {"Client", "Nonforfeiture factor", 0.24},
      {"Client", "Nonforfeiture rider", 787.21},
      {"Client", "Restoration factor", 0.08},
      {"Client", "Restoration of benefits rider", 262.40},
      {"Client", "Riders in all", 1049.61},
      {"Client", "Annual premium", 4329.66},
      {"Client", "Preferred health discount", 432.97},
      {"Client modal premiums", "Semi-Annual premium", 2208.13},
      {"Client modal premiums", "Quarterly premium", 1125.71},
      {"Client modal premiums", "Monthly premium", 389.67},
      {"Client modal premiums", "Annual net premium", 3896.69},
      {"Client modal premiums", "Quarterly net premium", 1013.14},
      {"Client modal premiums", "Monthly discount", 38.97},
  };
  for (const auto& s : steps) EXPECT_NEAR(figure_of(w, s.part, s.name), s.value, 1e-9) << s.name;
}

// The worksheet goes to a regular file through a temporary file renamed over
// it; anything else at the path (a pipe, a device, a link to one) takes the
// document as it is and is never replaced.
TEST(BatchWorksheet, PrintReplacesOnlyARegularFile) {
  const fs::path dir = fs::temp_directory_path() / ("ostrel-batch-pdf-" + std::to_string(::getpid()));
  fs::create_directories(dir);
  const std::string cases = (dir / "case.jsonl").string();
  std::ofstream(cases, std::ios::binary) << sample_line() << "\n";
  const auto print_to = [&](const fs::path& path) {
    return run_program({"--explain", "--pdf", path.string(), cases}, dir, {}, 300);
  };

  const fs::path file = dir / "worksheet.pdf";
  std::ofstream(file) << "an older worksheet";
  auto run = print_to(file);
  EXPECT_EQ(run.status, 0) << run.err;
  EXPECT_EQ(base::read_file(file.string()).value_or("").substr(0, 5), "%PDF-");

  // A link to a device: the device takes the document, the link stays.
  const fs::path link = dir / "to-null";
  fs::create_symlink("/dev/null", link);
  run = print_to(link);
  EXPECT_EQ(run.status, 0) << run.err;
  EXPECT_TRUE(fs::is_symlink(link));
  EXPECT_TRUE(fs::is_character_file("/dev/null"));

  // A named pipe: its reader gets the document, and the pipe stays.
  const fs::path fifo = dir / "pipe";
  ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
  const int reading = ::open(fifo.c_str(), O_RDONLY | O_NONBLOCK);
  ASSERT_GE(reading, 0);
  std::atomic<bool> printed{false};
  std::string received;
  std::thread reader([&] {
    // Drains the pipe while the program writes, then what is left.
    for (;;) {
      char buffer[4096];
      const ssize_t n = ::read(reading, buffer, sizeof buffer);
      if (n > 0) {
        received.append(buffer, static_cast<std::size_t>(n));
      } else if (printed) {
        if (n == 0 || errno != EAGAIN) break;
      } else {
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
      }
    }
  });
  run = print_to(fifo);
  printed = true;
  reader.join();
  ::close(reading);
  EXPECT_EQ(run.status, 0) << run.err;
  EXPECT_TRUE(fs::is_fifo(fifo));
  EXPECT_EQ(received.substr(0, 5), "%PDF-");
  fs::remove_all(dir);
}

// The case's folder and files are in memory only: the run finds them there
// and nothing else, whatever the disk holds.
TEST(BatchStore, FoldersAndFilesAreTheCasesOwn) {
  CaseStore store;
  store.create("/ostrel-batch/case/relay.ini");
  store.write("/ostrel-batch/case/LTC_CFG.ini", "Totals", "X", "1");
  EXPECT_TRUE(store.folder_exists("/ostrel-batch/case"));
  EXPECT_TRUE(store.folder_exists("/ostrel-batch/case/"));
  EXPECT_FALSE(store.folder_exists("/ostrel-batch/cas"));
  EXPECT_FALSE(store.folder_exists("/tmp"));
  EXPECT_EQ(store.find_file("/ostrel-batch/case", "RELAY.INI"), "/ostrel-batch/case/relay.ini");
  EXPECT_EQ(store.find_file("/ostrel-batch/case/", "ltc_cfg.ini"), "/ostrel-batch/case/LTC_CFG.ini");
  EXPECT_EQ(store.find_file("/ostrel-batch", "relay.ini"), std::nullopt);
  EXPECT_EQ(store.find_file(fs::temp_directory_path().string(), "."), std::nullopt);
}

// The case's files are kept as sections of keys rather than text; whatever
// is written, including names that do not read back as written, every read
// must give what the text document gives. One file and one set of copies
// serve every round, as a job's do case after case.
TEST(BatchStore, FilesReadAsTheTextDocumentWhateverIsWritten) {
  const std::vector<std::string> sections = {
      "Identifiers", "identifiers", "Client Gross Premiums", "Engine", " Padded ", "a]b", "[x]", ""};
  std::vector<std::string> keys = {
      "LTC.Product", "ltc.product", "Annual Premium", "Status", "k", " k", "k ", "a=b", ";c", "[d]", "[e", "",
      "line\nbreak", "\xC9t\xE9"};
  // Longer names: a stop may stand in a name's last eight bytes only.
  keys.insert(keys.end(), {"Annual Premium Total=", "Monthly Premium"});
  const std::vector<std::string> values = {
      "", "x", " spaced ", "\"quoted\"", "'q'", "a=b", "two\r\nlines", "\xFF", "a longer value with\na break"};
  std::mt19937 random(20261213);
  const auto pick = [&](const std::vector<std::string>& from) { return from[random() % from.size()]; };
  CaseFile file;
  std::vector<std::pair<std::string, std::string>> keys_copied;
  std::vector<Section> sections_copied;
  for (int round = 0; round < 300; ++round) {
    // Plain names only in some rounds, so that a file often stays as keys
    // for a long run of writes before an odd one turns it into text.
    const std::size_t plain = round % 2 == 0 ? 4 : sections.size();
    file.clear();
    ini::IniDocument text;
    for (int step = 0; step < 40; ++step) {
      const std::string section = sections[random() % plain];
      const std::string key = round % 2 == 0 ? keys[random() % 5] : pick(keys);
      switch (random() % 10) {
        case 0:
          file.erase_section(section);
          text.erase_section(section);
          break;
        case 1:
          file.erase_key(section, key);
          text.erase_key(section, key);
          break;
        default: {
          const std::string value = pick(values);
          file.set(section, key, value);
          text.set(section, key, value);
        }
      }
      for (const auto& s : sections) {
        file.section_into(s, keys_copied);
        ASSERT_EQ(keys_copied, text.section(s)) << "round " << round << " step " << step << " [" << s << "]";
        for (const auto& k : keys) ASSERT_EQ(file.get(s, k), text.get(s, k)) << s << "/" << k;
      }
    }
    std::vector<std::string> names;
    file.sections_into(sections_copied);
    for (const auto& s : sections_copied) {
      names.push_back(s.name);
      EXPECT_EQ(s.keys, text.section(s.name));
    }
    // Every header in file order, "[]" among them.
    std::vector<std::string> headers;
    std::istringstream lines(text.serialize());
    for (std::string line; std::getline(lines, line);) {
      line = base::trim(line.substr(0, line.find('\r')));
      if (line.size() >= 2 && line.front() == '[' && line.back() == ']')
        headers.push_back(line.substr(1, line.size() - 2));
    }
    EXPECT_EQ(names, headers) << "round " << round;
  }
}

// A file of many keys finds them through an index: whatever is written,
// replaced in another spelling or erased, it reads as the text document,
// and a file emptied for the next case reads as new.
TEST(BatchStore, FilesOfManyKeysReadAsTheTextDocument) {
  const std::vector<std::string> sections = {"Identifiers", "Engine", "IDENTIFIERS", "Client Gross Premiums"};
  std::mt19937 random(20261214);
  CaseFile file;
  for (const int keys : {3000, 40, 0, 700}) {
    file.clear();
    ini::IniDocument text;
    const auto key_name = [&](std::size_t n) {
      std::string key = "Case.Note.Of.The.Client." + std::to_string(n);
      if (random() % 3 == 0) key = base::upper(key);
      return key;
    };
    const auto agree = [&] {
      for (const auto& s : sections) {
        ASSERT_EQ(file.section(s), text.section(s)) << s;
        for (int n = 0; n < keys + 5; n += 7) ASSERT_EQ(file.get(s, key_name(n)), text.get(s, key_name(n))) << n;
      }
    };
    for (int step = 0; step < 4 * keys; ++step) {
      const std::string section = sections[random() % sections.size()];
      const std::string key = key_name(random() % static_cast<unsigned>(keys + 1));
      const auto what = random() % 200;
      if (what == 0) {
        file.erase_section(section);
        text.erase_section(section);
      } else if (what < 10) {
        file.erase_key(section, key);
        text.erase_key(section, key);
      } else {
        file.set(section, key, std::to_string(step));
        text.set(section, key, std::to_string(step));
      }
      if (step % 500 == 0) agree();
    }
    agree();
  }
}

TEST(BatchCsv, CellsSurviveTheRoundTrip) {
  const std::vector<std::vector<std::string>> records = {
      {"plain", "", "1,500"},
      {"a \"quoted\" word", "two\nlines", "end"},
      {"Jos\xC3\xA9", ",", "\"\""},
      {""},
  };
  std::string text;
  for (const auto& r : records) text += csv_record(r) + "\r\n";
  std::istringstream in(text);
  CsvRowReader reader(in);
  CsvRow row;
  for (const auto& r : records) {
    ASSERT_TRUE(reader.next(row));
    EXPECT_EQ(row.fields, r);
    EXPECT_EQ(row.error, "");
  }
  EXPECT_FALSE(reader.next(row));
}

// Each row with the line it starts on; a row that breaks the quoting is an
// error of its own, and reading goes on at the line after its first.
TEST(BatchCsv, RowsComeWithTheirLinesAndQuotingErrorsStayInTheirRow) {
  using Fields = std::vector<std::string>;
  struct Row {
    std::size_t line;
    Fields fields;
    std::string error;
  };
  const auto stray = [](int line) {
    return "A quote on line " + std::to_string(line) +
           " breaks the CSV quoting: a cell that holds a quote is quoted whole, each quote in it doubled.";
  };
  const auto unclosed = [](int line) {
    return "The row on line " + std::to_string(line) +
           " opens a quoted cell that is never closed: a cell that holds a quote is quoted whole, each quote in it "
           "doubled.";
  };
  struct Case {
    std::string text;
    std::vector<Row> rows;
  };
  const Case cases[] = {
      {"a,b\r\n1,2", {{1, {"a", "b"}, ""}, {2, {"1", "2"}, ""}}},
      // Blanks belong to their cells; blank lines and a byte-order mark hold no row.
      {"\xEF\xBB\xBF id , x\n\n  \t\n\r\n1,\n", {{1, {" id ", " x"}, ""}, {5, {"1", ""}, ""}}},
      // Quoted cells: commas, doubled quotes, line breaks (the row then
      // spans lines), a CR inside a line kept.
      {"\"1,5\",\"say \"\"hi\"\"\"\n\"two\r\nlines\",x\ny\rz\n",
       {{1, {"1,5", "say \"hi\""}, ""}, {2, {"two\nlines", "x"}, ""}, {4, {"y\rz"}, ""}}},
      // A stray quote in an unquoted cell, or after a quoted one.
      {"a\nJo\"hn,1\nb\n\"x\"y,2\nc",
       {{1, {"a"}, ""}, {2, {}, stray(2)}, {3, {"b"}, ""}, {4, {}, stray(4)}, {5, {"c"}, ""}}},
      // A quote never closed: the rows after it are read all the same.
      {"a\n\"open,1\nb,2\nc,3", {{1, {"a"}, ""}, {2, {}, unclosed(2)}, {3, {"b", "2"}, ""}, {4, {"c", "3"}, ""}}},
      // A quote taken to close the cell, a later line reading on after it.
      {"1,\"x\n2,y\n3,\"z\"\n4", {{1, {}, unclosed(1)}, {2, {"2", "y"}, ""}, {3, {"3", "z"}, ""}, {4, {"4"}, ""}}},
      // A row that spans lines, then breaks the quoting in a plain cell.
      {"\"a\nb\",c\"d\ne", {{1, {}, stray(2)}, {2, {}, stray(2)}, {3, {"e"}, ""}}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::PrintToString(c.text));
    std::istringstream in(c.text);
    CsvRowReader reader(in);
    CsvRow row;
    for (const auto& want : c.rows) {
      ASSERT_TRUE(reader.next(row));
      EXPECT_EQ(row.line, want.line);
      EXPECT_EQ(row.fields, want.fields);
      EXPECT_EQ(row.error, want.error);
    }
    EXPECT_FALSE(reader.next(row));
  }
}

// A row whose quote is never closed gives up a megabyte past its first line
// and the rest is read as rows again, so the memory a row holds is bounded.
TEST(BatchCsv, AnUnclosedQuoteHoldsAtMostItsSpan) {
  std::string text = "\"open\n";
  const std::string line(999, 'x');
  const std::size_t lines = CsvRowReader::kMaxRowSpan / 1000 + 10;
  for (std::size_t i = 0; i < lines; ++i) text += line + "\n";
  std::istringstream in(text);
  CsvRowReader reader(in);
  CsvRow row;
  ASSERT_TRUE(reader.next(row));
  EXPECT_FALSE(row.error.empty());
  std::size_t rows = 0;
  while (reader.next(row)) {
    EXPECT_EQ(row.error, "");
    EXPECT_EQ(row.line, rows + 2);
    ++rows;
  }
  EXPECT_EQ(rows, lines);
}

// Every row of a batch gets its answer or its error, named by its line,
// whatever the quotes, blank lines or byte-order mark of the file.
TEST(BatchCsv, EveryRowIsAnsweredOnItsLine) {
  BatchOptions options;
  options.input = Format::csv;
  options.output = Format::csv;
  options.default_command = BatchCommand::calc_ltc;
  options.fields = {"line", "id", "error"};
  const std::string header = "\xEF\xBB\xBFid,LTC.ProductState\r\n";
  const std::string answers_header = "line,id,error";
  const auto error = [](int line, const std::string& text) { return std::to_string(line) + ",," + csv_record({text}); };
  const std::string stray =
      "A quote on line 3 breaks the CSV quoting: a cell that holds a quote is quoted whole, "
      "each quote in it doubled.";
  const std::string unclosed =
      "The row on line 5 opens a quoted cell that is never closed: a cell that holds a "
      "quote is quoted whole, each quote in it doubled.";
  const auto lines =
      run_lines(header + "a,Texas\r\nb,Te\"xas\r\n\r\n\"c,Texas\r\nd,Texas\r\n   \r\ne,Texas\r\n", options);
  const std::vector<std::string> expected = {
      answers_header, "2,a,", error(3, stray), error(5, unclosed), "6,d,", "8,e,",
  };
  EXPECT_EQ(lines, expected);
}

TEST(BatchCsv, RowsArePricedAsTheirJsonLines) {
  const auto keys = read_ini(fs::path(OSTREL_CASES_DIR) / "case_reading" / "relay.ini").section("Identifiers");
  std::vector<std::string> header = {"id", "command"};
  std::vector<std::string> row = {"first", "CALCLTC"};
  for (const auto& [k, v] : keys) {
    header.push_back(k);
    row.push_back(base::cp1252_to_utf8(v));
  }
  std::vector<std::string> bad = row;
  bad[1] = "NOPE";
  const std::string input = csv_record(header) + "\n" + csv_record(row) + "\n" + csv_record(bad) + "\n";
  BatchOptions options;
  options.input = Format::csv;
  options.output = Format::csv;
  options.fields = {
      "line", "id", "status", "error", "FCOL.LTCPolicy.Premium", "Client Net Premiums/Net Monthly Premium"};
  const auto lines = run_lines(input, options);
  const std::vector<std::string> expected = {
      "line,id,status,error,FCOL.LTCPolicy.Premium,Client Net Premiums/Net Monthly Premium",
      "2,first,0,,\"$4,228.65\",380.58",
      "3,first,,\"Unknown command \"\"NOPE\"\": a case is CALCLTC, CALCSCENARIO, GROUPCALC or SUGGESTPRODUCT.\",,",
  };
  EXPECT_EQ(lines, expected);
}

TEST(BatchCommandLine, ProblemsAreNamed) {
  struct Case {
    std::vector<std::string> args;
    std::string problem;
  };
  const Case cases[] = {
      {{"--jobs", "0"}, "The number of jobs \"0\" is not a whole number from 1 to 256."},
      {{"--jobs", "2x"}, "The number of jobs \"2x\" is not a whole number from 1 to 256."},
      {{"--jobs"}, "The option --jobs needs a value."},
      {{"--pdf", "w.pdf", "cases.jsonl"}, "--pdf prints a worksheet: give --explain as well."},
      {{"--in", "xml"}, "Unknown format \"xml\": use jsonl or csv."},
      {{"--command", "PRINT"}, "Unknown command \"PRINT\"."},
      {{"a.jsonl", "b.jsonl"}, "Only one input file may be given."},
      {{"--fast"}, "Unknown option --fast."},
  };
  for (const auto& c : cases) {
    const auto parsed = parse_command_line(c.args);
    ASSERT_TRUE(std::holds_alternative<std::string>(parsed)) << c.args[0];
    EXPECT_EQ(std::get<std::string>(parsed), c.problem);
  }
}

TEST(BatchCommandLine, VersionIsTheEnginesVersion) {
  const auto parsed = parse_command_line({"--version"});
  ASSERT_TRUE(std::holds_alternative<CommandLine>(parsed));
  EXPECT_TRUE(std::get<CommandLine>(parsed).version);
  const fs::path dir = fs::temp_directory_path() / ("ostrel-batch-version-" + std::to_string(::getpid()));
  fs::create_directories(dir);
  const auto run = run_program({"--version"}, dir);
  EXPECT_EQ(run.status, 0);
  EXPECT_EQ(run.out, "ostrel-batch " + shell::engine_version() + "\n");
  EXPECT_EQ(run.err, "");
  fs::remove_all(dir);
}

TEST(BatchCommandLine, FormatsFollowTheFileNamesUnlessGiven) {
  struct Case {
    std::vector<std::string> args;
    Format in, out;
  };
  const Case cases[] = {
      {{}, Format::json_lines, Format::json_lines},
      {{"cases.CSV", "-o", "answers.jsonl"}, Format::csv, Format::json_lines},
      {{"cases.jsonl", "-o", "answers.csv"}, Format::json_lines, Format::csv},
      {{"--in", "csv", "-"}, Format::csv, Format::json_lines},
      {{"cases.csv", "--out", "csv", "--in", "jsonl"}, Format::json_lines, Format::csv},
  };
  for (const auto& c : cases) {
    const auto parsed = parse_command_line(c.args);
    ASSERT_TRUE(std::holds_alternative<CommandLine>(parsed));
    const auto& line = std::get<CommandLine>(parsed);
    EXPECT_EQ(line.options.input, c.in);
    EXPECT_EQ(line.options.output, c.out);
  }
}

}  // namespace
}  // namespace ltc::batch
