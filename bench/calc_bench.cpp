// Premiums per second for a warm run: the shipped database is open and the
// plan tables are loaded once; each iteration prices the case again.
// Run from the build folder (or set OSTREL_APP_DIR to build/bin).
#include <benchmark/benchmark.h>

#include <memory>

#include "base/files.h"
#include "calc/calc_premium.h"
#include "plans/plan_tables.h"
#include "plans/sqlite_database.h"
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
    client.payment_mode = "Monthly";
    client.nonforfeiture = true;
    client.restoration_benefit = true;
    client.preferred_discount = true;
  }
};

void BM_SinglePlanPremium(benchmark::State& bs) {
  WarmCase w;
  if (!w.ready) {
    bs.SkipWithError("DB.sqlite not found");
    return;
  }
  calc::CalcContext ctx{w.t.reporter, w.state, 1};
  for (auto _ : bs) {
    const calc::PremiumResult r = calc::CalcPremiumVT(ctx, w.client, w.plan, 1, true, 1);
    benchmark::DoNotOptimize(r.outcome.sections.amounts.net[0]);
  }
  bs.SetItemsProcessed(bs.iterations());
}
BENCHMARK(BM_SinglePlanPremium);

// A scratch recalculation (cost of waiting, comparisons): no preview text.
void BM_ScratchRecalculation(benchmark::State& bs) {
  WarmCase w;
  if (!w.ready) {
    bs.SkipWithError("DB.sqlite not found");
    return;
  }
  calc::CalcContext ctx{w.t.reporter, w.state, 1};
  for (auto _ : bs) {
    const calc::PremiumResult r = calc::CalcPremiumVT(ctx, w.client, w.plan, 1, false, 0);
    benchmark::DoNotOptimize(r.outcome.sections.amounts.net[0]);
  }
  bs.SetItemsProcessed(bs.iterations());
}
BENCHMARK(BM_ScratchRecalculation);

void BM_PlanOptionsRun(benchmark::State& bs) {
  WarmCase w;
  if (!w.ready) {
    bs.SkipWithError("DB.sqlite not found");
    return;
  }
  calc::CalcContext ctx{w.t.reporter, w.state, 1};
  const calc::PremiumResult the_case = calc::CalcPremiumVT(ctx, w.client, w.plan, 1, true, 1);
  std::vector<calc::OptionPremium> options;
  std::int64_t premiums = 0;
  for (auto _ : bs) {
    calc::calc_plan_options(ctx, w.client, the_case.outcome.results.annual_premium, w.plan, options);
    premiums += static_cast<std::int64_t>(options.size());
  }
  bs.SetItemsProcessed(premiums);
  bs.counters["options"] = static_cast<double>(options.size());
}
BENCHMARK(BM_PlanOptionsRun);

// The arithmetic alone, on a literal rate row.
void BM_PremiumArithmetic(benchmark::State& bs) {
  model::Insured base;
  base.state = "TX";
  base.benefit_max = 150;
  base.payment_mode = "Monthly";
  base.nonforfeiture = base.restoration_benefit = base.informal_care = base.assisted_living = true;
  base.preferred_discount = true;
  model::Discounts discounts;
  discounts.client_pref_health = 0.1f;
  const calc::RateRow row{12.345, 1.15, 0, 23, 1.12};
  for (auto _ : bs) {
    const calc::CaseOutcome out =
        calc::calculate_case(base, discounts, {&row, nullptr}, {0.95f, false, false}, 1.25, 1);
    benchmark::DoNotOptimize(out.sections.amounts.net[0]);
  }
  bs.SetItemsProcessed(bs.iterations());
}
BENCHMARK(BM_PremiumArithmetic);

}  // namespace
