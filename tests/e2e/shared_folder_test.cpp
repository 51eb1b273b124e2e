// Runs of the real engine that share a folder or meet a person at the
// command line, beside the golden cases.
#include <gtest/gtest.h>

#include <filesystem>
#include <optional>

#include "base/files.h"
#include "tests/e2e/case_runner.h"

namespace ltc::e2e {
namespace {

namespace fs = std::filesystem;

// A per-test folder under the gtest temporary directory: emptied when constructed, removed with
// the object.
struct Scratch {
  fs::path root;
  explicit Scratch(const std::string& name) : root(fs::path(::testing::TempDir()) / name) {
    fs::remove_all(root);
    fs::create_directories(root);
  }
  ~Scratch() { fs::remove_all(root); }
  // Creates the subfolder on demand and returns it with a trailing "/", so callers append file
  // names by concatenation.
  std::string folder(const std::string& name) const {
    fs::create_directories(root / name);
    return (root / name).string() + "/";
  }
};

// The built binary itself, not a copy, so the tests here run it in place.
std::string engine() { return std::string(OSTREL_BUILT_APP_DIR) + "/ostrel"; }

struct Outcome {
  int exit_status;
  std::string out, err;
};

// Extra arguments follow the binary path; the given variables come before the inherited ones
// without OSTREL_. Both output files sit in the scratch root and are truncated per run, so each
// Outcome holds only its own run's output, and a file that cannot be read gives "".
Outcome run_engine(const Scratch& scratch, const std::vector<std::string>& args, const std::vector<std::string>& env) {
  std::vector<std::string> argv{engine()};
  argv.insert(argv.end(), args.begin(), args.end());
  std::vector<std::string> vars = env;
  for (auto& v : environment_without_settings()) vars.push_back(std::move(v));
  const std::string out = (scratch.root / "stdout.txt").string(), err = (scratch.root / "stderr.txt").string();
  const int status = wait_program(start_program(argv, vars, out, err));
  return {status, base::read_file(out).value_or(""), base::read_file(err).value_or("")};
}

// fs::is_empty throws when the folder does not exist; callers pass folders made by
// Scratch::folder.
bool is_empty_folder(const std::string& folder) { return fs::is_empty(folder); }

TEST(FirstUse, HelpAndVersionPrintAndTouchNoFolder) {
  Scratch scratch("first_use");
  const std::string app = scratch.folder("app");
  const std::vector<std::string> env{"OSTREL_APP_DIR=" + app};

  const Outcome help = run_engine(scratch, {"--help"}, env);
  EXPECT_EQ(help.exit_status, 0);
  for (const char* part : {"Usage: ostrel -CODE <case folder>", "CALCLTC", "CALCSCENARIO", "PLANC",
                           "FCOL.LTCDisplayMode", "OSTREL_APP_DIR", "OSTREL_SYSTEM_DIR", "OSTREL_COMMON_FILES_DIR",
                           "OSTREL_CLIENT_FILE", "OSTREL_TODAY", "OSTREL_DOCUMENT_COPY", "OSTREL_PROPOSAL_TEXT",
                           "Exit status"}) {
    EXPECT_NE(help.out.find(part), std::string::npos) << part;
  }
  const Outcome short_help = run_engine(scratch, {"-h"}, env);
  EXPECT_EQ(short_help.exit_status, 0);
  // The short flag must print exactly the long flag's text.
  EXPECT_EQ(short_help.out, help.out);
  const Outcome version = run_engine(scratch, {"--version"}, env);
  EXPECT_EQ(version.exit_status, 0);
  EXPECT_TRUE(version.out.starts_with("ostrel ")) << version.out;
  EXPECT_TRUE(version.err.empty() && help.err.empty() && short_help.err.empty());
  // The app folder was created empty, so any entry in it means one of the runs wrote there.
  EXPECT_TRUE(is_empty_folder(app)) << "a stand-alone run took place in the application folder";
}

TEST(FirstUse, InvalidTodayIsAnErrorNamingTheValue) {
  Scratch scratch("invalid_today");
  const std::string app = scratch.folder("app");
  const std::string case_dir = scratch.folder("case");
  // The relay.ini is written with CRLF line endings and one Identifiers key.
  base::write_file_atomic(case_dir + "relay.ini", "[Identifiers]\r\nLTC.ProductState=Texas\r\n");
  for (const char* value : {"2026-13-45", "tomorrow"}) {
    const Outcome run =
        run_engine(scratch, {"-CALCLTC", case_dir}, {"OSTREL_APP_DIR=" + app, std::string("OSTREL_TODAY=") + value});
    // Both a malformed date and a word must be rejected with exit status 2.
    EXPECT_EQ(run.exit_status, 2) << value;
    EXPECT_NE(run.err.find(std::string("OSTREL_TODAY=\"") + value + "\""), std::string::npos) << run.err;
    EXPECT_FALSE(fs::exists(case_dir + "relay.upd")) << value << ": the run went on with the machine's date";
  }
}

// Two engines answer in one case folder at once: each answer file is the
// whole answer of one run, never a mixture of both.
TEST(SharedCaseFolder, TwoEnginesNeverMergeTheirAnswers) {
  Scratch scratch("two_engines");
  const std::string app = scratch.folder("app");
  std::error_code linked;
  // Hard links first; if linking fails, a plain copy overwrites whatever the partial link copy
  // left.
  fs::copy(OSTREL_BUILT_APP_DIR, app, fs::copy_options::recursive | fs::copy_options::create_hard_links, linked);
  if (linked) fs::copy(OSTREL_BUILT_APP_DIR, app, fs::copy_options::recursive | fs::copy_options::overwrite_existing);
  const std::string case_dir = scratch.folder("case");
  // value() throws if the golden relay.ini is missing, which fails the test.
  const std::string relay = base::read_file(std::string(OSTREL_CASES_DIR) + "/calcscenario_a_and_b/relay.ini").value();
  const std::vector<std::string> env{"OSTREL_APP_DIR=" + app, "OSTREL_TODAY=6/15/2026",
                                     "OSTREL_SYSTEM_DIR=" + (scratch.root / "system").string(),
                                     "OSTREL_COMMON_FILES_DIR=" + (scratch.root / "common").string()};
  // Resets the case folder to only relay.ini, so every run, alone or paired, starts from the same
  // input.
  const auto fresh_case = [&] {
    fs::remove_all(case_dir);
    fs::create_directories(case_dir);
    base::write_file_atomic(case_dir + "relay.ini", relay);
  };
  const auto start = [&](const char* command) {
    std::vector<std::string> argv{app + "ostrel", command, case_dir};
    std::vector<std::string> vars = env;
    for (auto& v : environment_without_settings()) vars.push_back(std::move(v));
    // Both outputs are discarded; only the answer files in the case folder are compared.
    return start_program(argv, vars, "/dev/null", "/dev/null");
  };
  struct Answer {
    std::optional<std::string> upd, out;
  };
  const auto answer = [&] {
    return Answer{base::read_file(case_dir + "relay.upd"), base::read_file(case_dir + "relay.out")};
  };
  const char* commands[] = {"-CALCSCENARIO", "-CALCLTC"};
  Answer alone[2];
  // Each command run alone gives the reference answer that a paired run may leave.
  for (int i = 0; i < 2; ++i) {
    fresh_case();
    ASSERT_EQ(wait_program(start(commands[i])), 0) << commands[i];
    alone[i] = answer();
    ASSERT_TRUE(alone[i].upd) << commands[i];
  }
  // The two reference answers must differ, or a mixture could not be told from either one.
  ASSERT_NE(alone[0].upd, alone[1].upd);
  // Twelve rounds give the two runs several chances to overlap.
  for (int round = 0; round < 12; ++round) {
    fresh_case();
    const pid_t first = start(commands[0]);
    // Both start before either is waited for, so their writes to the case folder can interleave.
    const pid_t second = start(commands[1]);
    EXPECT_EQ(wait_program(first), 0);
    EXPECT_EQ(wait_program(second), 0);
    const Answer both = answer();
    // The optionals compare by presence and content: a file missing in both runs and missing alone
    // counts as a match.
    EXPECT_TRUE(both.upd == alone[0].upd || both.upd == alone[1].upd)
        << "round " << round << ": relay.upd mixes the runs:\n"
        << both.upd.value_or("<missing>");
    EXPECT_TRUE(both.out == alone[0].out || both.out == alone[1].out)
        << "round " << round << ": relay.out mixes the runs:\n"
        << both.out.value_or("<missing>");
  }
}

}  // namespace
}  // namespace ltc::e2e
