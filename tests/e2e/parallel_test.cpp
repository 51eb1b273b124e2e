// Several engines at once: eight runs on eight case folders sharing one
// application folder (its database, log and print settings) must leave the
// same answers as the same eight runs one after another.
#include <gtest/gtest.h>

#include <filesystem>
#include <map>
#include <regex>
#include <set>

#include "base/files.h"
#include "base/text.h"
#include "tests/e2e/case_runner.h"

namespace ltc::e2e {
namespace {

namespace fs = std::filesystem;

constexpr std::size_t kEngines = 8;

// One variant of each golden case folder first, then more variants, skipping
// stand-alone runs (they answer in the application folder) and cases that
// bring application files of their own.
std::vector<GoldenCaseFolder> pick_cases() {
  std::vector<GoldenCaseFolder> picked, rest;
  std::set<std::string> folders;
  for (auto& golden : discover_cases(OSTREL_CASES_DIR)) {
    if (golden.command.empty() || fs::exists(fs::path(golden.source_dir) / "app")) continue;
    if (folders.insert(golden.source_dir).second) {
      picked.push_back(std::move(golden));
    } else {
      rest.push_back(std::move(golden));
    }
  }
  for (auto& golden : rest) picked.push_back(std::move(golden));
  if (picked.size() > kEngines) picked.resize(kEngines);
  return picked;
}

// Every file a run left in its case folder. The PDF's creation time and the
// log's time stamps differ from run to run by design; the folder's own path
// is written as <CASE>/.
std::map<std::string, std::string> answers(const fs::path& case_dir) {
  static const std::regex creation_date("/CreationDate \\(D:[^)]*\\)");
  std::map<std::string, std::string> out;
  for (const auto& entry : fs::recursive_directory_iterator(case_dir)) {
    if (!entry.is_regular_file() || entry.path().extension() == ".log") continue;
    std::string bytes = base::read_file(entry.path().string()).value_or("<unreadable>");
    bytes = base::replace_all(bytes, case_dir.string() + "/", "<CASE>/");
    if (entry.path().extension() == ".pdf") bytes = std::regex_replace(bytes, creation_date, "/CreationDate ()");
    out[fs::relative(entry.path(), case_dir).string()] = bytes;
  }
  return out;
}

TEST(ParallelRuns, EightEnginesAtOnceAnswerAsEightInTurn) {
  const auto cases = pick_cases();
  ASSERT_EQ(cases.size(), kEngines);
  const fs::path root = fs::path(scratch_root()) / "parallel";
  fs::remove_all(root);
  const std::string app = (root / "app").string() + "/";
  copy_app_folder(OSTREL_BUILT_APP_DIR, app);
  auto case_dir = [&](std::size_t i, const char* round) { return root / round / std::to_string(i); };
  // Each run's standard error and settings folders, apart from its answers.
  auto scratch = [&](std::size_t i, const char* round) {
    return (root / round / (std::to_string(i) + "_run")).string();
  };
  for (std::size_t i = 0; i < cases.size(); ++i) {
    for (const char* round : {"in_turn", "at_once"}) {
      copy_case_inputs(cases[i], case_dir(i, round).string(), app);
      fs::create_directories(scratch(i, round));
    }
  }

  for (std::size_t i = 0; i < cases.size(); ++i) {
    const fs::path dir = case_dir(i, "in_turn");
    EXPECT_EQ(wait_engine(start_engine(cases[i], app, dir.string() + "/", scratch(i, "in_turn"))), 0) << cases[i].name;
  }
  std::vector<pid_t> running;
  for (std::size_t i = 0; i < cases.size(); ++i) {
    const fs::path dir = case_dir(i, "at_once");
    running.push_back(start_engine(cases[i], app, dir.string() + "/", scratch(i, "at_once")));
  }
  for (std::size_t i = 0; i < running.size(); ++i) EXPECT_EQ(wait_engine(running[i]), 0) << cases[i].name;

  for (std::size_t i = 0; i < cases.size(); ++i) {
    auto in_turn = answers(case_dir(i, "in_turn"));
    auto at_once = answers(case_dir(i, "at_once"));
    EXPECT_TRUE(in_turn.contains("relay.upd") || in_turn.contains("relay.out")) << cases[i].name << ": no answer";
    EXPECT_EQ(in_turn.size(), at_once.size()) << cases[i].name;
    for (const auto& [name, bytes] : in_turn) {
      EXPECT_TRUE(at_once[name] == bytes) << cases[i].name << ": " << name << " differs";
    }
  }
}

}  // namespace
}  // namespace ltc::e2e
