// The projections of a warm run: the shipped database open, the plan tables
// loaded. The rate guide prices every age, inflation option and elimination
// period of the plan through the premium code, so its time grows with the
// number of rows; the items counter is rows priced per second.
// Run from the build folder (or set OSTREL_APP_DIR to build/bin).
#include <benchmark/benchmark.h>

#include "bench/warm_case.h"
#include "plans/plan_options.h"
#include "projection/benefit_growth.h"
#include "projection/benefit_options.h"
#include "projection/cost_of_waiting.h"
#include "projection/payment_options.h"
#include "projection/plan_options_table.h"
#include "projection/scratch.h"
#include "projection/rate_guide.h"

namespace {

using namespace ltc;

using bench::WarmCase;

void BM_RateGuide(benchmark::State& bs) {
  WarmCase w;
  if (bench::skipped_without_database(bs, w)) return;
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

// The scratch recalculations behind the comparison pages, each on a copy of
// the case: one premium, the cost-of-waiting table (up to four premiums),
// the benefit-options rows (one premium per changed option), the payment
// options (three) and the plan-options grid (every combination). The items
// counter is figure sets per second.
enum class Figures { one_premium, cost_of_waiting, benefit_options, payment_options, plan_options };

void BM_ScratchFigures(benchmark::State& bs, Figures figures) {
  WarmCase w;
  if (bench::skipped_without_database(bs, w)) return;
  const projection::CaseView view{w.t.reporter, w.state, w.client, w.plan, 1, 0};
  const int max_age = plans::max_issue_age(w.state, w.client);
  std::size_t rows = 0;
  for (auto _ : bs) {
    switch (figures) {
      case Figures::one_premium:
        rows += projection::scratch_annual_premium(view, w.client).has_value() ? 1 : 0;
        break;
      case Figures::cost_of_waiting:
        rows += projection::cost_of_waiting_rows(w.client, max_age, projection::scratch_pricer(view)).size();
        break;
      case Figures::benefit_options:
        rows += projection::benefit_option_rows(view).size();
        break;
      case Figures::payment_options:
        rows += projection::payment_option_premiums(view).size();
        break;
      case Figures::plan_options:
        rows += projection::plan_option_premiums(view).options.size();
        break;
    }
  }
  bs.SetItemsProcessed(bs.iterations());
  bs.counters["rows"] = static_cast<double>(rows) / static_cast<double>(bs.iterations());
}
BENCHMARK_CAPTURE(BM_ScratchFigures, one_premium, Figures::one_premium)->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(BM_ScratchFigures, cost_of_waiting, Figures::cost_of_waiting)->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(BM_ScratchFigures, benefit_options, Figures::benefit_options)->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(BM_ScratchFigures, payment_options, Figures::payment_options)->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(BM_ScratchFigures, plan_options, Figures::plan_options)->Unit(benchmark::kMicrosecond);

}  // namespace
