// Opening the state-plan database and loading the plan tables happen on every
// request; this measures them against the shipped file.
#include <benchmark/benchmark.h>

#include "plans/plan_tables.h"
#include "testsupport/messages_fixture.h"

namespace ltc::plans {
namespace {

void OpenAndLoadPlanTables(benchmark::State& bench) {
  testsupport::TestReporter t;
  for (auto _ : bench) {
    PlanState state;
    state.selection.current_state_code = "NY";
    if (!OpenDB(t.reporter, state, OSTREL_APP_DIR) || !bfLoadPlanInfoTables(t.reporter, state, 0) ||
        !get_state_plans(t.reporter, state, 0, true)) {
      bench.SkipWithError("the shipped database did not load");
      break;
    }
    benchmark::DoNotOptimize(state.tables.state_plan_table.data());
    close_database(state.tables);
  }
}
BENCHMARK(OpenAndLoadPlanTables)->Unit(benchmark::kMicrosecond);

// The reload of a later plan-option set-up on the open connection.
void ReloadPlanTables(benchmark::State& bench) {
  testsupport::TestReporter t;
  PlanState state;
  state.selection.current_state_code = "NY";
  if (!OpenDB(t.reporter, state, OSTREL_APP_DIR)) {
    bench.SkipWithError("the shipped database did not open");
    return;
  }
  for (auto _ : bench) {
    bfLoadPlanInfoTables(t.reporter, state, 0);
    get_state_plans(t.reporter, state, 0, true);
    benchmark::DoNotOptimize(state.tables.state_plan_table.data());
  }
}
BENCHMARK(ReloadPlanTables)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace ltc::plans
