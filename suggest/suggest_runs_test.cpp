// Suggestions from the real engine: several searches at once on one
// application folder answer as the same searches one after another, and no
// search changes a byte of the shipped database.
#include <gtest/gtest.h>

#include <filesystem>
#include <set>
#include <string>
#include <vector>

#include "base/files.h"
#include "tests/e2e/case_runner.h"

namespace ltc::suggest {
namespace {

namespace fs = std::filesystem;

// Variants of the suggestion case that reach every query of the search.
std::vector<e2e::GoldenCaseFolder> suggestion_cases() {
  const std::set<std::string> wanted = {"sample_answers", "area_with_apostrophe", "very_interested",
                                        "married_couple_shared_plan", "nothing_under_budget"};
  std::vector<e2e::GoldenCaseFolder> picked;
  for (auto& golden : e2e::discover_cases(OSTREL_CASES_DIR)) {
    if (golden.source_dir.find("suggest_product_host") != std::string::npos && wanted.contains(golden.variant)) {
      picked.push_back(std::move(golden));
    }
  }
  return picked;
}

std::string answer(const fs::path& case_dir) {
  return base::read_file((case_dir / "relay.upd").string()).value_or("<no relay.upd>");
}

TEST(SuggestRuns, AtOnceAsInTurnAndTheDatabaseUntouched) {
  const auto cases = suggestion_cases();
  ASSERT_EQ(cases.size(), 5u);
  const fs::path root = fs::path(e2e::scratch_root()) / "suggest_runs";
  fs::remove_all(root);
  const std::string app = (root / "app").string() + "/";
  e2e::copy_app_folder(OSTREL_BUILT_APP_DIR, app);
  const auto database_before = base::read_file(app + "DB.sqlite");
  ASSERT_TRUE(database_before.has_value());
  const auto app_files_before = std::distance(fs::directory_iterator(app), fs::directory_iterator{});

  // Each case twice in the round at once, so that equal searches overlap too.
  constexpr int kCopies = 2;
  auto case_dir = [&](std::size_t i, const std::string& round) { return root / round / std::to_string(i); };
  auto scratch = [&](std::size_t i, const std::string& round) {
    return (root / round / (std::to_string(i) + "_run")).string();
  };
  const std::vector<std::string> rounds = {"in_turn", "at_once_0", "at_once_1"};
  for (std::size_t i = 0; i < cases.size(); ++i) {
    for (const auto& round : rounds) {
      e2e::copy_case_inputs(cases[i], case_dir(i, round).string(), app);
      fs::create_directories(scratch(i, round));
    }
  }
  for (std::size_t i = 0; i < cases.size(); ++i) {
    const std::string dir = case_dir(i, "in_turn").string() + "/";
    EXPECT_EQ(e2e::wait_engine(e2e::start_engine(cases[i], app, dir, scratch(i, "in_turn"))), 0) << cases[i].name;
  }
  std::vector<pid_t> running;
  for (int copy = 0; copy < kCopies; ++copy) {
    const std::string round = rounds[1 + copy];
    for (std::size_t i = 0; i < cases.size(); ++i) {
      running.push_back(e2e::start_engine(cases[i], app, case_dir(i, round).string() + "/", scratch(i, round)));
    }
  }
  for (const pid_t pid : running) EXPECT_EQ(e2e::wait_engine(pid), 0);

  for (std::size_t i = 0; i < cases.size(); ++i) {
    const std::string in_turn = answer(case_dir(i, "in_turn"));
    EXPECT_NE(in_turn.find("FCOL.LTCBenPlan="), std::string::npos) << cases[i].name;
    for (int copy = 0; copy < kCopies; ++copy) {
      EXPECT_EQ(answer(case_dir(i, rounds[1 + copy])), in_turn) << cases[i].name << " at once, copy " << copy;
    }
  }
  // Byte for byte the same file, and no journal or work file beside it.
  EXPECT_TRUE(base::read_file(app + "DB.sqlite") == database_before);
  EXPECT_EQ(std::distance(fs::directory_iterator(app), fs::directory_iterator{}), app_files_before);
}

}  // namespace
}  // namespace ltc::suggest
