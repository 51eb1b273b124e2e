// The projections of a warm run: the shipped database open, the plan tables
// loaded. The rate guide prices every age, inflation option and elimination
// period of the plan through the premium code, so its time grows with the
// number of rows; the items counter is rows priced per second.
// Run from the build folder (or set OSTREL_APP_DIR to build/bin).
#include <benchmark/benchmark.h>

#include "base/files.h"
#include "plans/plan_options.h"
#include "plans/plan_tables.h"
#include "plans/sqlite_database.h"
#include "projection/benefit_growth.h"
#include "projection/rate_guide.h"
#include "testsupport/messages_fixture.h"
#include "testsupport/plan_fixture.h"

namespace {

using namespace ltc;

struct WarmCase {
  testsupport::TestReporter t;
  plans::PlanState state;
  model::Insured client;
  model::PlanInfo plan;
  bool ready = false;

  WarmCase() {
    std::string path = testsupport::shipped_database_path();
    if (path.empty()) {
      const auto found = base::find_file_no_case("bin", plans::kDatabaseFileName);
      if (found) path = *found;
    }
    if (path.empty()) return;
    state.tables.db = plans::SqliteDatabase::open_read_only(path);
    if (!plans::bfLoadPlanInfoTables(t.reporter, state, 0)) return;
    if (!plans::get_state_plans(t.reporter, state, 0, true)) return;
    for (std::size_t i = 0; i < state.tables.state_plan_table.size(); ++i) {
      if (state.tables.state_plan_table[i].state_code == "TX" && state.tables.state_plan_table[i].plan_type_tbl == 4) {
        state.selection.current_state_plan = static_cast<std::int16_t>(i);
        ready = true;
      }
    }
    client.state = "TX";
    client.product = "Oriel Plus";
    client.primary_age = 60;
    client.benefit_max = 4500;
    client.benefit_period = 36;
    client.elimination_period = 90;
    client.inflation = model::Inflation::compound_5;
    client.home_care = "100";
    client.payment_mode = "Annual";
  }
};

void BM_RateGuide(benchmark::State& bs) {
  WarmCase w;
  if (!w.ready) {
    bs.SkipWithError("DB.sqlite not found");
    return;
  }
  const projection::CaseView view{w.t.reporter, w.state, w.client, w.plan, 1, 2};
  const std::string bio = plans::BIOopts(w.state, w.client, 2);
  const std::string periods = plans::EPopts(w.state);
  std::size_t rows = 0;
  for (auto _ : bs) {
    const auto guide = projection::rate_guide(view, bio, periods);
    rows += guide.size();
    benchmark::DoNotOptimize(guide.data());
  }
  bs.SetItemsProcessed(static_cast<std::int64_t>(rows));
}
BENCHMARK(BM_RateGuide)->Unit(benchmark::kMillisecond);

void BM_InflationTable(benchmark::State& bs) {
  projection::InflationInputs in;
  in.benefit_max = 4500;
  in.benefit_period = 36;
  in.bio_options = "'1','2','3','4'";
  in.plan_type = "LTC";
  std::vector<std::int32_t> durations(34);
  for (std::size_t i = 0; i < durations.size(); ++i) durations[i] = static_cast<std::int32_t>(i + 1);
  for (auto _ : bs) {
    const std::string text =
        projection::inflation_table_text(projection::inflation_table(in, durations), "$##,###,##0");
    benchmark::DoNotOptimize(text.data());
  }
}
BENCHMARK(BM_InflationTable);

}  // namespace
