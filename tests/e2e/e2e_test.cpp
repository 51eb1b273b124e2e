// Golden cases: every folder of tests/cases holds the inputs of one run
// (relay.ini and companions), case.ini with the command line and today's
// date, and expected/ with the output files that matter. A file named
// "<name>.contains" lists lines that must appear in <name>; a path starting
// with "app/" refers to the application folder, and an input folder "app/"
// is copied into the application folder before the run. OSTREL_UPDATE_GOLDEN=1
// rewrites the expected files from the actual ones (review them like code).
// A variants.ini beside relay.ini runs the case once per section, with the
// section's keys set in relay.ini, against expected/<section>/; a key
// "@Command" gives the section its own command.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include "base/files.h"
#include "tests/e2e/case_runner.h"

namespace ltc::e2e {
namespace {

namespace fs = std::filesystem;

std::vector<GoldenCaseFolder> all_cases() { return discover_cases(OSTREL_CASES_DIR); }

class GoldenCase : public ::testing::TestWithParam<GoldenCaseFolder> {};

std::string actual_path(const std::string& relative, const CaseResult& r) {
  if (relative.rfind("app/", 0) == 0) return r.app_dir + relative.substr(4);
  return r.case_dir + relative;
}

TEST_P(GoldenCase, OutputsMatch) {
  const GoldenCaseFolder& golden = GetParam();
  const CaseResult result = run_case(golden, OSTREL_BUILT_APP_DIR);
  ASSERT_EQ(result.exit_status, 0) << result.stderr_text;
  const bool update = std::getenv("OSTREL_UPDATE_GOLDEN") != nullptr;
  const fs::path expected_dir = golden.expected_dir();
  if (update && !golden.variant.empty() && !fs::exists(expected_dir)) {
    // A new variant: start its expected folder from the files the host reads.
    fs::create_directories(expected_dir);
    for (const char* name : {"relay.upd", "relay.out"}) {
      if (auto bytes = base::read_file(result.case_dir + name)) {
        std::ofstream(expected_dir / name, std::ios::binary) << normalize(*bytes, result);
      }
    }
  }
  if (fs::exists(expected_dir)) {
    for (const auto& entry : fs::recursive_directory_iterator(expected_dir)) {
      if (!entry.is_regular_file()) continue;
      std::string relative = fs::relative(entry.path(), expected_dir).string();
      const bool contains = relative.size() > 9 && relative.ends_with(".contains");
      if (contains) relative.resize(relative.size() - 9);
      const auto actual = base::read_file(actual_path(relative, result));
      ASSERT_TRUE(actual.has_value()) << golden.name << ": no output file " << relative;
      const std::string got = normalize(*actual, result);
      const std::string want = base::read_file(entry.path().string()).value_or("");
      if (contains) {
        std::istringstream lines(want);
        std::string line;
        while (std::getline(lines, line)) {
          if (!line.empty() && line.back() == '\r') line.pop_back();
          if (line.empty()) continue;
          EXPECT_NE(got.find(line), std::string::npos) << golden.name << ": " << relative << " lacks: " << line;
        }
      } else if (update) {
        std::ofstream(entry.path(), std::ios::binary) << got;
      } else {
        EXPECT_EQ(got, want) << golden.name << ": " << relative;
      }
    }
  }
  for (const auto& name : golden.present) {
    EXPECT_TRUE(base::file_exists(actual_path(name, result))) << golden.name << ": " << name << " should exist";
  }
  for (const auto& name : golden.absent) {
    EXPECT_FALSE(base::file_exists(actual_path(name, result))) << golden.name << ": " << name << " should not exist";
  }
}

INSTANTIATE_TEST_SUITE_P(Cases, GoldenCase, ::testing::ValuesIn(all_cases()),
                         [](const ::testing::TestParamInfo<GoldenCaseFolder>& param_info) {
                           std::string name = param_info.param.name;
                           for (char& c : name) {
                             if (!std::isalnum(static_cast<unsigned char>(c))) c = '_';
                           }
                           return name;
                         });
GTEST_ALLOW_UNINSTANTIATED_PARAMETERIZED_TEST(GoldenCase);

}  // namespace
}  // namespace ltc::e2e
