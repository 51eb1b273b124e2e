// Premiums per second for a warm run: the shipped database is open and the
// plan tables are loaded once; each iteration prices the case again. The
// premium from resolved inputs and the resolution of the plan parameters and
// rate rows are timed apart too.
// Run from the build folder (or set OSTREL_APP_DIR to build/bin).
#include <benchmark/benchmark.h>

#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "bench/warm_case.h"
#include "calc/calc_premium.h"
#include "hostmap/premium_fields.h"
#include "ini/ini_store.h"
#include "pass/premium_writer.h"
#include "plans/premium_inputs.h"
#include "projection/case_premium.h"

namespace {

using namespace ltc;

using bench::PricedCase;

void BM_SinglePlanPremium(benchmark::State& bs) {
  PricedCase w;
  if (bench::skipped_without_database(bs, w)) return;
  projection::PremiumContext ctx{w.t.reporter, w.state, 1};
  for (auto _ : bs) {
    const calc::PremiumResult r = projection::price_insured_of_case(ctx, w.client, w.plan, 1, true, 1);
    benchmark::DoNotOptimize(r.outcome.sections.amounts.net[0]);
  }
  bs.SetItemsProcessed(bs.iterations());
}
BENCHMARK(BM_SinglePlanPremium);

// The premium from resolved inputs alone: the plan parameters and rate rows
// resolved once, then priced in every iteration.
void BM_PriceFromResolvedInputs(benchmark::State& bs) {
  PricedCase w;
  if (bench::skipped_without_database(bs, w)) return;
  const model::PlanParameters parameters = plans::resolve_plan_parameters(w.state, w.client, w.plan, 1, 1);
  const model::PremiumRates rates = plans::read_premium_rates(w.state, w.client, w.plan, true);
  for (auto _ : bs) {
    const calc::PremiumResult r = calc::price(w.client, parameters, rates, 1);
    benchmark::DoNotOptimize(r.outcome.sections.amounts.net[0]);
  }
  bs.SetItemsProcessed(bs.iterations());
}
BENCHMARK(BM_PriceFromResolvedInputs);

// The plan side of a premium alone: the plan parameters of the selected row
// (argument 0), or those and the rate rows (argument 1).
void BM_ResolvePremiumInputs(benchmark::State& bs) {
  PricedCase w;
  if (bench::skipped_without_database(bs, w)) return;
  const bool with_rates = bs.range(0) == 1;
  for (auto _ : bs) {
    const model::PlanParameters parameters = plans::resolve_plan_parameters(w.state, w.client, w.plan, 1, 1);
    benchmark::DoNotOptimize(parameters.plan_factor);
    if (with_rates) {
      const model::PremiumRates rates = plans::read_premium_rates(w.state, w.client, w.plan, true);
      benchmark::DoNotOptimize(rates.rows[0]);
    }
  }
  bs.SetItemsProcessed(bs.iterations());
}
BENCHMARK(BM_ResolvePremiumInputs)->Arg(0)->Arg(1);

// Keeps the last value of each key, matched exactly, and nothing else: the
// figures and their texts timed apart from the run's file cache.
class FlatIniStore final : public ini::IniStore {
 public:
  std::string read(std::string_view path, std::string_view section, std::string_view key,
                   std::string_view fallback) override {
    for (const Entry& e : entries_) {
      if (e.path == path && e.section == section && e.key == key) return e.value;
    }
    return std::string(fallback);
  }
  void write(std::string_view path, std::string_view section, std::string_view key, std::string_view value) override {
    for (Entry& e : entries_) {
      if (e.path == path && e.section == section && e.key == key) {
        e.value = value;
        return;
      }
    }
    entries_.push_back({std::string(path), std::string(section), std::string(key), std::string(value)});
  }
  void delete_section(std::string_view, std::string_view) override {}
  void delete_key(std::string_view, std::string_view, std::string_view) override {}
  std::string read_failure(std::string_view) override { return {}; }
  std::vector<std::pair<std::string, std::string>> read_section(std::string_view, std::string_view) override {
    return {};
  }
  bool remove(std::string_view) override { return true; }
  void flush() override {}
  void flush_file(std::string_view) override {}
  std::vector<std::string> unsaved_files() const override { return {}; }

 private:
  struct Entry {
    std::string path, section, key, value;
  };
  std::vector<Entry> entries_;
};

// The premium of a calculation request with the fields the host shows: its
// sections written to the result files, read back and formatted as the
// premium fields. Argument 0 keeps the files in the run's file cache (a
// store in memory), 1 in a flat list of keys.
void BM_PremiumWithFields(benchmark::State& bs) {
  PricedCase w;
  if (bench::skipped_without_database(bs, w)) return;
  projection::PremiumContext ctx{w.t.reporter, w.state, 1};
  ini::MemoryIniStore cache;
  FlatIniStore flat;
  ini::IniStore& store = bs.range(0) == 0 ? static_cast<ini::IniStore&>(cache) : flat;
  const model::Insured no_partner;
  const hostmap::PremiumFieldSource source{store, "relay.out", w.client, no_partner, false, false};
  for (auto _ : bs) {
    const calc::PremiumResult r = pass::premium_step(ctx, store, "relay.out", "LTC.cfg", w.client, w.plan, 1);
    messages::UpdateList updates;
    hostmap::FillInPremiumFieldsFromCalc(updates, source, messages::Command::calc_ltc, messages::Scenario::policy);
    benchmark::DoNotOptimize(r.outcome.sections.amounts.net[0]);
    benchmark::DoNotOptimize(updates.items().data());
  }
  bs.SetItemsProcessed(bs.iterations());
}
BENCHMARK(BM_PremiumWithFields)->Arg(0)->Arg(1);

// A scratch recalculation (cost of waiting, comparisons): no preview text.
void BM_ScratchRecalculation(benchmark::State& bs) {
  PricedCase w;
  if (bench::skipped_without_database(bs, w)) return;
  projection::PremiumContext ctx{w.t.reporter, w.state, 1};
  for (auto _ : bs) {
    const calc::PremiumResult r = projection::price_insured_of_case(ctx, w.client, w.plan, 1, false, 0);
    benchmark::DoNotOptimize(r.outcome.sections.amounts.net[0]);
  }
  bs.SetItemsProcessed(bs.iterations());
}
BENCHMARK(BM_ScratchRecalculation);

void BM_PlanOptionsRun(benchmark::State& bs) {
  PricedCase w;
  if (bench::skipped_without_database(bs, w)) return;
  projection::PremiumContext ctx{w.t.reporter, w.state, 1};
  const calc::PremiumResult the_case = projection::price_insured_of_case(ctx, w.client, w.plan, 1, true, 1);
  std::vector<calc::OptionPremium> options;
  std::int64_t premiums = 0;
  for (auto _ : bs) {
    projection::calc_plan_options(ctx, w.client, the_case.outcome.results.annual_premium, w.plan, options);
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
