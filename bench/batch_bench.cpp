// What the calculation worksheet costs: the single-plan premium with no
// recorder (every batch case without --explain, and every engine run) and
// with the worksheet recording each step.
// Run from the build folder (or set OSTREL_APP_DIR to build/bin).
#include <benchmark/benchmark.h>

#include "batch/worksheet.h"
#include "bench/warm_case.h"
#include "calc/calc_premium.h"

namespace {

using namespace ltc;

using bench::PricedCase;

void BM_PremiumWithoutRecorder(benchmark::State& bs) {
  PricedCase w;
  if (bench::skipped_without_database(bs, w)) return;
  calc::CalcContext ctx{w.t.reporter, w.state, 1};
  for (auto _ : bs) {
    const calc::PremiumResult r = calc::CalcPremiumVT(ctx, w.client, w.plan, 1, true, 1);
    benchmark::DoNotOptimize(r.outcome.sections.amounts.net[0]);
  }
  bs.SetItemsProcessed(bs.iterations());
}
BENCHMARK(BM_PremiumWithoutRecorder);

void BM_PremiumWithWorksheet(benchmark::State& bs) {
  PricedCase w;
  if (bench::skipped_without_database(bs, w)) return;
  for (auto _ : bs) {
    batch::Worksheet worksheet;
    calc::CalcContext ctx{w.t.reporter, w.state, 1, &worksheet};
    const calc::PremiumResult r = calc::CalcPremiumVT(ctx, w.client, w.plan, 1, true, 1);
    benchmark::DoNotOptimize(r.outcome.sections.amounts.net[0]);
  }
  bs.SetItemsProcessed(bs.iterations());
}
BENCHMARK(BM_PremiumWithWorksheet);

// The arithmetic alone, where a null recorder's checks would show most.
void BM_PriceInsured(benchmark::State& bs) {
  model::Insured client;
  client.state = "TX";
  client.benefit_max = 150;
  client.nonforfeiture = true;
  client.restoration_benefit = true;
  client.preferred_discount = true;
  const calc::RateRow row{12.345, 1.15, 0.93, 23, 1.12};
  calc::PricingInputs in{0.95, false, false};
  batch::Worksheet worksheet;
  if (bs.range(0) != 0) in.recorder = &worksheet;
  model::Discounts discounts;
  discounts.client_pref_health = 0.1f;
  for (auto _ : bs) {
    if (in.recorder) worksheet = batch::Worksheet{};
    const calc::InsuredPremium p = calc::price_insured(client, discounts, row, in, 1, 1.0);
    benchmark::DoNotOptimize(p.premium);
  }
  bs.SetItemsProcessed(bs.iterations());
}
BENCHMARK(BM_PriceInsured)->Arg(0)->Arg(1);

}  // namespace
