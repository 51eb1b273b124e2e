// Whole-process wall time of one request, the way the host sees it: the
// program is started, does its job on a case folder and ends. Side by side:
// the engine's CALCLTC on the sample case, the floor program (start, open the
// database, read relay.ini, one rate lookup, write relay.upd) on the same
// case, a product suggestion (SUGGESTPRODUCT on the needs-analysis answers of
// samples/suggest_product), and an Illustration (EMF pages and a PDF) of the
// sample case, beside the render floor of the same page (a bare cairo/pango
// program drawing the pages the engine drew, read from the document copy the
// engine writes when OSTREL_DOCUMENT_COPY names a file). Then the full
// proposal: a joint plan with every page selected, beside the render floor of
// its pages.
//
//   process_bench --benchmark_repetitions=10 --benchmark_report_aggregates_only=true
//
// Each benchmark works in its own case folder under a temporary folder,
// reused across iterations: every run rewrites relay.upd (and the page files).
// The child's own CPU time and peak memory are reported as counters.
// The employer cases (100 and 1,000 participants) show how time and memory
// grow with the participants.
#include <benchmark/benchmark.h>
#include <fcntl.h>
#include <spawn.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <string_view>
#include <vector>

extern char** environ;

namespace {

namespace fs = std::filesystem;

constexpr std::string_view kAppDir = OSTREL_APP_DIR;
constexpr std::string_view kSampleCaseDir = OSTREL_SAMPLE_CASE_DIR;
constexpr std::string_view kFloorPath = OSTREL_FLOOR_PATH;
constexpr std::string_view kFullCaseDir = OSTREL_FULL_CASE_DIR;
constexpr std::string_view kRenderFloorPath = OSTREL_RENDER_FLOOR_PATH;
constexpr std::string_view kEmployerScript = OSTREL_EMPLOYER_SCRIPT;
constexpr std::string_view kToday = "2026-06-15";

// Removes the scratch folder when the program ends.
class ScratchRoot {
 public:
  ScratchRoot() {
    std::string tmpl = (fs::temp_directory_path() / "ostrel_process_bench_XXXXXX").string();
    if (::mkdtemp(tmpl.data()) != nullptr) path_ = tmpl;
  }
  ~ScratchRoot() {
    std::error_code ignored;
    if (!path_.empty()) fs::remove_all(path_, ignored);
  }
  ScratchRoot(const ScratchRoot&) = delete;
  ScratchRoot& operator=(const ScratchRoot&) = delete;
  const fs::path& path() const { return path_; }

 private:
  fs::path path_;
};

struct ChildResult {
  int status = -1;      // exit code, 128 + signal, or -1 when it did not start
  double cpu_ms = 0;    // user + system time of the child
  double max_rss_kb = 0;
};

double ms(const timeval& t) { return static_cast<double>(t.tv_sec) * 1e3 + static_cast<double>(t.tv_usec) / 1e3; }

// Starts `args[0]` with `args` and `env`, stdout and stderr to `log_path`,
// and waits for it.
ChildResult run_child(std::vector<std::string> args, std::vector<std::string> env, const std::string& log_path) {
  std::vector<char*> argv;
  for (auto& a : args) argv.push_back(a.data());
  argv.push_back(nullptr);
  std::vector<char*> envp;
  for (auto& e : env) envp.push_back(e.data());
  envp.push_back(nullptr);

  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_addopen(&actions, 1, log_path.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
  posix_spawn_file_actions_adddup2(&actions, 1, 2);
  ChildResult result;
  pid_t pid = 0;
  if (::posix_spawn(&pid, argv[0], &actions, nullptr, argv.data(), envp.data()) == 0) {
    int status = 0;
    rusage usage{};
    if (::wait4(pid, &status, 0, &usage) == pid) {
      result.status = WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
      result.cpu_ms = ms(usage.ru_utime) + ms(usage.ru_stime);
      result.max_rss_kb = static_cast<double>(usage.ru_maxrss);
    }
  }
  posix_spawn_file_actions_destroy(&actions);
  return result;
}

std::string read_text(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  std::ostringstream out;
  out << in.rdbuf();
  return out.str();
}

// The caller's environment without OSTREL_ settings, then the run's own:
// a fixed today and empty system and common-files folders, so the machine's
// settings do not change what is measured.
std::vector<std::string> child_environment(const fs::path& root) {
  std::vector<std::string> env{"OSTREL_TODAY=" + std::string(kToday), "OSTREL_APP_DIR=" + std::string(kAppDir),
                               "OSTREL_SYSTEM_DIR=" + (root / "system").string(),
                               "OSTREL_COMMON_FILES_DIR=" + (root / "common").string()};
  for (char** e = environ; *e != nullptr; ++e) {
    if (std::string_view(*e).substr(0, 7) != "OSTREL_") env.emplace_back(*e);
  }
  return env;
}

enum class Program {
  kEngineCalc,
  kFloor,
  kEngineSuggest,
  kEngineIllustration,
  kFullProposal,
  kRenderFloor,
  kRenderFloorOnePage
};

// The page count the engine wrote for its last proposal in `case_dir`.
int page_count_of(const fs::path& case_dir) {
  const std::string text = read_text(case_dir / "PageCount.ini");
  const std::string key = "Number_of_pages=";
  const auto at = text.find(key);
  return at == std::string::npos ? 0 : std::atoi(text.c_str() + at + key.size());
}

std::vector<std::string> command(Program program, const std::string& case_dir) {
  const std::string engine = std::string(kAppDir) + "ostrel";
  switch (program) {
    case Program::kEngineCalc: return {engine, "-CALCLTC", case_dir};
    case Program::kEngineSuggest: return {engine, "-SUGGESTPRODUCT", case_dir};
    case Program::kFloor: return {std::string(kFloorPath), std::string(kAppDir) + "DB.sqlite", case_dir};
    case Program::kEngineIllustration:
    case Program::kFullProposal: return {engine, "-I", case_dir};
    case Program::kRenderFloor:
    case Program::kRenderFloorOnePage:
      return {std::string(kRenderFloorPath), case_dir + "floor.pdf", case_dir + "pages.doc"};
  }
  return {};
}

// What must be in the case folder after a good run.
std::vector<std::string> expected_files(Program program) {
  switch (program) {
    case Program::kEngineIllustration:
    case Program::kFullProposal: return {"relay.out", "page1.emf", "Illustration.pdf"};
    case Program::kRenderFloor:
    case Program::kRenderFloorOnePage: return {"floor.pdf"};
    default: return {"relay.upd"};
  }
}

fs::path case_source(Program program) {
  if (program == Program::kEngineSuggest) {
    // The suggestion sample sits beside the calculation sample.
    return fs::path(kSampleCaseDir).parent_path().parent_path() / "suggest_product";
  }
  return program == Program::kFullProposal || program == Program::kRenderFloor ? fs::path(kFullCaseDir)
                                                                                : fs::path(kSampleCaseDir);
}

// Runs the program once per iteration and reports its mean CPU time and
// its largest peak memory; a failing run ends the benchmark with its output.
void time_runs(benchmark::State& state, const std::vector<std::string>& args, const std::vector<std::string>& env,
               const std::string& log_path) {
  double cpu_ms = 0;
  double max_rss_kb = 0;
  for (auto _ : state) {
    const ChildResult r = run_child(args, env, log_path);
    if (r.status != 0) {
      state.SkipWithError(("exit " + std::to_string(r.status) + ": " + read_text(log_path)).c_str());
      break;
    }
    cpu_ms += r.cpu_ms;
    if (r.max_rss_kb > max_rss_kb) max_rss_kb = r.max_rss_kb;
  }
  state.counters["child_cpu_ms"] = benchmark::Counter(cpu_ms, benchmark::Counter::kAvgIterations);
  state.counters["child_max_rss_kb"] = max_rss_kb;
}

void BM_Process(benchmark::State& state, Program program, const char* name) {
  ScratchRoot root;
  const fs::path case_dir = root.path() / name;
  std::error_code error;
  fs::create_directories(case_dir, error);
  fs::create_directories(root.path() / "system", error);
  fs::create_directories(root.path() / "common", error);
  fs::copy_file(case_source(program) / "relay.ini", case_dir / "relay.ini", error);
  if (root.path().empty() || error) {
    state.SkipWithError("cannot prepare the case folder");
    return;
  }
  const std::vector<std::string> env = child_environment(root.path());
  const std::string log_path = (root.path() / "child_output.txt").string();
  // A render floor draws the pages of the engine's proposal of the same case:
  // the full proposal, or the one-page illustration of the sample.
  int pages = 0;
  if (program == Program::kRenderFloor || program == Program::kRenderFloorOnePage) {
    const Program engine = program == Program::kRenderFloor ? Program::kFullProposal : Program::kEngineIllustration;
    std::vector<std::string> copy_env = env;
    copy_env.push_back("OSTREL_DOCUMENT_COPY=" + (case_dir / "pages.doc").string());
    run_child(command(engine, case_dir.string() + "/"), copy_env, log_path);
    pages = page_count_of(case_dir);
    if (pages == 0) {
      state.SkipWithError(("the proposal printed no pages: " + read_text(log_path)).c_str());
      return;
    }
  }
  const std::vector<std::string> args = command(program, case_dir.string() + "/");

  // One run outside the timing: it must succeed and leave its files, and it
  // warms the page cache the same for every program.
  const ChildResult first = run_child(args, env, log_path);
  for (const auto& file : expected_files(program)) {
    if (first.status != 0 || !fs::exists(case_dir / file)) {
      const std::string why = "exit " + std::to_string(first.status) + ", " + file + ": " + read_text(log_path);
      state.SkipWithError(why.c_str());
      return;
    }
  }

  time_runs(state, args, env, log_path);
  if (program == Program::kFullProposal) pages = page_count_of(case_dir);
  if (pages > 0) state.counters["pages"] = pages;
}

// An employer case of `participants` written by the sample generator
// (every seventh omitted, every fifth with a partner of their own):
// GROUPCALC prices designs A, B and C; the Illustration prints the group
// pages and each participant's summary for designs A and B.
void BM_Employer(benchmark::State& state, const char* code, int designs) {
  const int participants = static_cast<int>(state.range(0));
  ScratchRoot root;
  const fs::path case_dir = root.path() / "employer";
  std::error_code error;
  fs::create_directories(root.path() / "system", error);
  fs::create_directories(root.path() / "common", error);
  const std::string log_path = (root.path() / "child_output.txt").string();
  const std::vector<std::string> env = child_environment(root.path());
  const ChildResult made = run_child({"/usr/bin/python3", std::string(kEmployerScript), case_dir.string(),
                                      std::to_string(participants), std::to_string(designs)},
                                     env, log_path);
  if (made.status != 0) {
    state.SkipWithError(("cannot write the employer case: " + read_text(log_path)).c_str());
    return;
  }
  const std::vector<std::string> args{std::string(kAppDir) + "ostrel", code, case_dir.string() + "/"};
  const ChildResult first = run_child(args, env, log_path);
  if (first.status != 0 || !fs::exists(case_dir / "relay.upd")) {
    state.SkipWithError(("exit " + std::to_string(first.status) + ": " + read_text(log_path)).c_str());
    return;
  }
  time_runs(state, args, env, log_path);
  const int pages = page_count_of(case_dir);
  if (pages > 0) state.counters["pages"] = pages;
}

BENCHMARK_CAPTURE(BM_Employer, groupcalc_3_designs, "-GROUPCALC", 3)
    ->Arg(100)
    ->Arg(1000)
    ->UseRealTime()
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_Employer, illustration, "-I", 2)
    ->Arg(100)
    ->Arg(1000)
    ->UseRealTime()
    ->Unit(benchmark::kMillisecond);

BENCHMARK_CAPTURE(BM_Process, engine_calcltc, Program::kEngineCalc, "calcltc")
    ->UseRealTime()
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_Process, floor, Program::kFloor, "floor")->UseRealTime()->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_Process, engine_suggest_product, Program::kEngineSuggest, "suggest")
    ->UseRealTime()
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_Process, engine_illustration, Program::kEngineIllustration, "illustration")
    ->UseRealTime()
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_Process, render_floor_one_page, Program::kRenderFloorOnePage, "render_floor_one_page")
    ->UseRealTime()
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_Process, engine_full_proposal, Program::kFullProposal, "full")
    ->UseRealTime()
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_Process, render_floor, Program::kRenderFloor, "render_floor")
    ->UseRealTime()
    ->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
