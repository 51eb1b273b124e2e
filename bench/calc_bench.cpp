// Premiums per second for a warm run: the shipped database is open and the
// plan tables are loaded once; each iteration prices the case again.
// Run from the build folder (or set OSTREL_APP_DIR to build/bin).
#include <benchmark/benchmark.h>

#include <memory>

#include "bench/warm_case.h"
#include "calc/calc_premium.h"
#include "calc/premium_writer.h"
#include "hostmap/premium_fields.h"
#include "ini/ini_store.h"

namespace {

using namespace ltc;

using bench::PricedCase;

void BM_SinglePlanPremium(benchmark::State& bs) {
  PricedCase w;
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

// The premium of a calculation request with the fields the host shows: its
// sections written to the result files (a store in memory, as the run's
// file cache), read back and formatted as the premium fields.
void BM_PremiumWithFields(benchmark::State& bs) {
  PricedCase w;
  if (!w.ready) {
    bs.SkipWithError("DB.sqlite not found");
    return;
  }
  calc::CalcContext ctx{w.t.reporter, w.state, 1};
  ini::MemoryIniStore store;
  const model::Insured no_partner;
  const hostmap::PremiumFieldSource source{store, "relay.out", w.client, no_partner, false, false};
  for (auto _ : bs) {
    const calc::PremiumResult r = calc::premium_step(ctx, store, "relay.out", "LTC.cfg", w.client, w.plan, 1);
    messages::UpdateList updates;
    hostmap::FillInPremiumFieldsFromCalc(updates, source, messages::Command::calc_ltc, messages::Scenario::policy);
    benchmark::DoNotOptimize(r.outcome.sections.amounts.net[0]);
    benchmark::DoNotOptimize(updates.items().data());
  }
  bs.SetItemsProcessed(bs.iterations());
}
BENCHMARK(BM_PremiumWithFields);

// A scratch recalculation (cost of waiting, comparisons): no preview text.
void BM_ScratchRecalculation(benchmark::State& bs) {
  PricedCase w;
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
  PricedCase w;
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
