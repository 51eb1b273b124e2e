// Suggestions from the real engine: several searches at once on one
// application folder answer as the same searches one after another, no
// search changes a byte of the shipped database, and a suggestion copied onto
// the policy tab costs exactly what the suggestion said.
#include <gtest/gtest.h>

#include <filesystem>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "base/files.h"
#include "base/vb_format.h"
#include "base/vb_runtime.h"
#include "ini/ini_store.h"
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
  // Byte for byte the same file, and no journal or work file of it beside
  // it (the engine's own settings files may appear in the folder).
  EXPECT_TRUE(base::read_file(app + "DB.sqlite") == database_before);
  for (const auto& entry : fs::directory_iterator(app)) {
    const std::string name = entry.path().filename().string();
    EXPECT_FALSE(name != "DB.sqlite" && name.starts_with("DB.sqlite")) << name;
  }
}

// The host's part between two requests: every field update goes into the case.
void apply_updates(const fs::path& case_dir) {
  const std::string relay = (case_dir / "relay.ini").string();
  auto doc = ini::IniDocument::parse(base::read_file(relay).value_or(""));
  const auto updates = ini::IniDocument::parse(base::read_file((case_dir / "relay.upd").string()).value_or(""));
  for (const auto& [key, value] : updates.section("Identifiers")) doc.set("Identifiers", key, value);
  base::write_file_atomic(relay, doc.serialize());
}

// "$2,716.17" as a number.
double dollars(std::string text) {
  std::erase(text, '$');
  return base::CDbl(text);
}

// Answer sets run as the host runs them: the suggestion, "USESUGGEST", then
// "CALCLTC" on the policy tab. Each policy costs exactly the premium its
// suggestion promised.
TEST(SuggestRuns, TheSuggestionCostsWhatThePolicyCosts) {
  using Overrides = std::vector<std::pair<std::string, std::string>>;
  const Overrides partner = {{"Insured2.Name", "Robert Ellison"}, {"Insured2.Age", "57"}};
  const auto with = [](Overrides base, const Overrides& more) {
    base.insert(base.end(), more.begin(), more.end());
    return base;
  };
  const struct {
    const char* label;
    Overrides answers;
  } answer_sets[] = {
      {"single, daily plan with its home-care waiver", {}},
      {"single, monthly plan", {{"FCOL.LTCInterestHHC", "Very Interested"}}},
      // Married on a policy tab of two policies with the couples discount:
      // the Shared plan suggested is one policy, without that discount.
      {"married",
       with(partner, {{"LTC.ProductState", "Idaho"},
                      {"FCOL.LTCResidence", "All Areas"},
                      {"FCOL.LTCMaritalStatus", "Married"},
                      {"FCOL.LTCAnnualIncome", "150000"},
                      {"LTC.PreHealthDiscount", "N"},
                      {"LTC.PartnerCoverage", "Y"},
                      {"LTC.CouplesDiscount", "Y"},
                      {"LTC.CouplesDiscount1", "2"}})},
      {"shared",
       with(partner, {{"FCOL.LTCMaritalStatus", "Married"},
                      {"LTC.Product", "Tamsin Select Shared"},
                      {"LTC.PartnerCoverage", "Y"},
                      {"LTC.PreHealthDiscount2", "Y"}})},
      // Single answers with the partner on the case: two policies, each with
      // the couples discount.
      {"counted partner",
       with(partner, {{"LTC.PartnerCoverage", "Y"},
                      {"LTC.PreHealthDiscount2", "Y"},
                      {"LTC.CouplesDiscount1", "2"},
                      {"Policy.PaymentMode2", "A"},
                      {"FCOL.LTCAnnualIncome", "150000"}})},
      {"New York", {{"LTC.ProductState", "New York"}, {"FCOL.LTCResidence", "All Areas"}}},
      {"Connecticut couple",
       with(partner, {{"LTC.ProductState", "Connecticut"},
                      {"FCOL.LTCResidence", "All Areas"},
                      {"LTC.PartnerCoverage", "Y"},
                      {"LTC.CouplesDiscount1", "2"},
                      {"Policy.PaymentMode2", "A"},
                      {"FCOL.LTCAnnualIncome", "150000"}})},
  };

  std::optional<e2e::GoldenCaseFolder> sample;
  for (auto golden : e2e::discover_cases(OSTREL_CASES_DIR)) {
    if (golden.source_dir.find("suggest_product_host") != std::string::npos && golden.variant == "sample_answers") {
      sample = std::move(golden);
    }
  }
  ASSERT_TRUE(sample.has_value());
  const fs::path root = fs::path(e2e::scratch_root()) / "suggest_round_trip";
  fs::remove_all(root);
  const std::string app = (root / "app").string() + "/";
  e2e::copy_app_folder(OSTREL_BUILT_APP_DIR, app);
  int n = 0;
  for (const auto& set : answer_sets) {
    e2e::GoldenCaseFolder golden = *sample;
    golden.overrides = set.answers;
    const fs::path dir = root / std::to_string(++n);
    const std::string scratch = dir.string() + "_run";
    e2e::copy_case_inputs(golden, dir.string(), app);
    fs::create_directories(scratch);
    std::string suggested;
    for (const char* command : {"-SUGGESTPRODUCT", "-USESUGGEST", "-CALCLTC"}) {
      golden.command = command;
      ASSERT_EQ(e2e::wait_engine(e2e::start_engine(golden, app, dir.string() + "/", scratch)), 0) << command;
      const auto answer = ini::IniDocument::parse(base::read_file((dir / "relay.upd").string()).value_or(""));
      ASSERT_NE(answer.get("Engine", "Status").value_or("0"), "4")
          << set.label << " " << command << ": " << answer.get("Engine", "Message_1").value_or("");
      if (suggested.empty()) suggested = answer.get("Identifiers", "LTC.AnnualPremium").value_or("");
      apply_updates(dir);
    }
    const auto relay = ini::IniDocument::parse(base::read_file((dir / "relay.ini").string()).value_or(""));
    const double policy = dollars(relay.get("Identifiers", "LTC.TotalPremium").value_or("0"));
    EXPECT_FALSE(suggested.empty()) << set.label;
    EXPECT_EQ(base::Format(policy, "$###,###,###"), suggested) << set.label << ": the policy costs " << policy;
  }
}

}  // namespace
}  // namespace ltc::suggest
