// What the calculation worksheet costs: the single-plan premium with no
// recorder (every batch case without --explain, and every engine run) and
// with the worksheet recording each step. Then the JSON Lines edge: reading
// a typical case line and writing a typical answer line. Then a whole case
// line (read, priced, answered) holding from 10 to 100,000 relay keys: its
// time grows with the keys, linearly.
// Run from the build folder (or set OSTREL_APP_DIR to build/bin).
#include <benchmark/benchmark.h>

#include <algorithm>
#include <array>
#include <cstdio>
#include <string>
#include <string_view>
#include <variant>

#include "base/datetime.h"
#include "base/files.h"
#include "batch/case_runner.h"
#include "batch/case_store.h"
#include "batch/json_lines.h"
#include "batch/worksheet.h"
#include "bench/warm_case.h"
#include "projection/case_premium.h"
#include "plans/plan_tables.h"
#include "testsupport/plan_fixture.h"

namespace {

using namespace ltc;

using bench::PricedCase;

void BM_PremiumWithoutRecorder(benchmark::State& bs) {
  PricedCase w;
  if (bench::skipped_without_database(bs, w)) return;
  projection::PremiumContext ctx{w.t.reporter, w.state, 1};
  for (auto _ : bs) {
    const calc::PremiumResult r = projection::price_insured_of_case(ctx, w.client, w.plan, 1, true, 1);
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
    projection::PremiumContext ctx{w.t.reporter, w.state, 1, &worksheet};
    const calc::PremiumResult r = projection::price_insured_of_case(ctx, w.client, w.plan, 1, true, 1);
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

// Lines as bench/batch_bench_cases.py writes them.
constexpr std::array<std::string_view, 3> kCaseLines = {
    R"({"command":"CALCLTC","id":"1","LTC.AgentCode":"LTC","LTC.ProductState":"Arizona","LTC.Product":"Oriel Plus","pol_ProductName":"Long Term Care","Insured.Name":"Case 1","Insured.DateOfBirth":"06/01/1952","Insured.Age":"73","LTC.PreHealthDiscount":"N","LTC.PartnerCoverage":"N","LTC.CouplesDiscount":"N","LTC.BenefitMultiplier":"36 Months","LTC.ElimPeriod":"30 Days","LTC.InflationProtection":"Compound 3%","LTC.HomeCare":"100%","Policy.PaymentMode":"A","LTC.PaymentOpt":"Pay Lifetime","LTC.SurvOption":"None","FCOL.LTCRider.ROP":"None","LTC.SmallBusDiscount":"N","LTC.BenefitMaxMonthly":"1600"})",
    R"({"command":"CALCLTC","id":"2","LTC.AgentCode":"LTC","LTC.ProductState":"Tennessee","LTC.Product":"Oriel Plus","pol_ProductName":"Long Term Care","Insured.Name":"Case 2","Insured.DateOfBirth":"06/01/1970","Insured.Age":"55","LTC.PreHealthDiscount":"N","LTC.PartnerCoverage":"N","LTC.CouplesDiscount":"N","LTC.BenefitMultiplier":"48 Months","LTC.ElimPeriod":"90 Days","LTC.InflationProtection":"None","LTC.HomeCare":"100%","Policy.PaymentMode":"S","LTC.PaymentOpt":"Pay Lifetime","LTC.SurvOption":"None","FCOL.LTCRider.ROP":"None","LTC.SmallBusDiscount":"N","LTC.BenefitMaxMonthly":"5000"})",
    R"({"command":"CALCLTC","id":"3","LTC.AgentCode":"LTC","LTC.ProductState":"Illinois","LTC.Product":"Tamsin Select","pol_ProductName":"Long Term Care","Insured.Name":"Case 3","Insured.DateOfBirth":"06/01/1982","Insured.Age":"43","LTC.PreHealthDiscount":"Y","LTC.PartnerCoverage":"N","LTC.CouplesDiscount":"N","LTC.BenefitMultiplier":"1460 Days","LTC.ElimPeriod":"30 Days","LTC.InflationProtection":"Compound 3%","LTC.HomeCare":"100%","Policy.PaymentMode":"A","LTC.PaymentOpt":"Pay Lifetime","LTC.SurvOption":"None","FCOL.LTCRider.ROP":"None","LTC.SmallBusDiscount":"N","LTC.BenefitMax":"190"})",
};

// With the parser a reading thread keeps from line to line.
void BM_ParseCaseLine(benchmark::State& bs) {
  batch::LineParser parser;
  std::size_t i = 0;
  for (auto _ : bs) {
    auto parsed = parser.parse(kCaseLines[i++ % kCaseLines.size()]);
    benchmark::DoNotOptimize(parsed);
  }
  bs.SetItemsProcessed(bs.iterations());
}
BENCHMARK(BM_ParseCaseLine);

// The answer of a priced single-plan case, as the batch writes it.
batch::CaseAnswer typical_answer() {
  batch::CaseAnswer a;
  a.updates = {{"Insured.DateOfBirth", ""},       {"FCOL.LTCPolicy.Premium", "$2,549.92"},
               {"LTC.Discount", "$0.00"},         {"LTC.Subtotal", "$2,549.92"},
               {"LTC.TotalPremium", "$2,549.92"}, {"FCOL.LTCPremium2", ""},
               {"FCOL.LTCDiscount2", ""},         {"FCOL.LTCSubtotal2", ""}};
  a.premiums = {{"Client Gross Premiums",
                 {{"Annual Premium", "2549.92"},
                  {"Semi-Annual Premium", "1300.46"},
                  {"Quarterly Premium", "662.98"},
                  {"Monthly Premium", "229.49"}}},
                {"Client Net Premiums",
                 {{"Net Annual Premium", "2549.92"},
                  {"Net Semi-Annual Premium", "1300.46"},
                  {"Net Quarterly Premium", "662.98"},
                  {"Net Monthly Premium", "229.49"}}},
                {"Client Discounts",
                 {{"Annual Discount", "0"},
                  {"Semi-Annual Discount", "0"},
                  {"Quarterly Discount", "0"},
                  {"Monthly Discount", "0"}}}};
  return a;
}

void BM_AnswerLine(benchmark::State& bs) {
  batch::CaseRequest request;
  request.id = "1";
  const batch::CaseAnswer answer = typical_answer();
  std::size_t line = 0;
  for (auto _ : bs) {
    std::string text = batch::answer_line(++line, request, answer);
    benchmark::DoNotOptimize(text);
  }
  bs.SetItemsProcessed(bs.iterations());
}
BENCHMARK(BM_AnswerLine);

// The relay keys of the first typical case.
constexpr std::size_t kTypicalKeys = 20;

// A case line of `keys` relay keys (besides its command and id): the first
// typical case, cut short below its own count, then notes alike but for
// their end, as a spreadsheet's columns.
std::string line_of_keys(std::size_t keys) {
  const std::string_view typical = kCaseLines[0];
  // The command, the id and the first `keys` members.
  std::size_t end = 0;
  for (std::size_t members = 0; members < std::min(keys, kTypicalKeys) + 2; ++members) {
    end = typical.find("\",\"", end + 1);
  }
  std::string line(typical.substr(0, end == std::string_view::npos ? typical.size() - 1 : end + 1));
  char key[128];
  for (std::size_t n = kTypicalKeys; n < keys; ++n) {
    std::snprintf(key, sizeof key, ",\"Case.Note.Of.The.Agent.For.This.Client.%06zu\":\"%zu\"", n, n);
    line += key;
  }
  line += '}';
  return line;
}

void BM_CaseLineOfKeys(benchmark::State& bs) {
  const std::string database = testsupport::shipped_database_path();
  const auto found = database.empty() ? base::find_file_no_case("bin", plans::kDatabaseFileName) : database;
  if (!found) {
    bs.SkipWithError("DB.sqlite not found");
    return;
  }
  batch::BatchSettings settings{{}, *base::ParseDate("2026-06-15")};
  settings.settings.app_path = found->substr(0, found->rfind('/') + 1);
  settings.settings.system_settings_dir = "/nonexistent/ostrel-bench";
  settings.settings.common_files_dir = "/nonexistent/ostrel-bench";
  // As a batch job: the connection and the loaded tables shared, the parser,
  // the store and the answer kept from case to case.
  plans::PlanTables opened;
  if (!plans::open_database(opened, settings.settings.app_path).empty()) {
    bs.SkipWithError("DB.sqlite cannot be opened");
    return;
  }
  opened.db->read_in_one_transaction();
  plans::PlanRowsCache tables;
  const plans::SharedPlans shared{opened.db, &tables};
  const std::size_t keys = static_cast<std::size_t>(bs.range(0));
  const std::string line = line_of_keys(keys);
  batch::LineParser parser;
  batch::CaseStore store;
  batch::CaseAnswer answer;
  std::string text;
  for (auto _ : bs) {
    auto parsed = parser.parse(line);
    const auto& request = std::get<batch::CaseRequest>(parsed);
    batch::run_case_into(answer, request.c, settings, nullptr, shared, store);
    text.clear();
    batch::append_answer_line(text, 1, request, answer);
    benchmark::DoNotOptimize(text);
  }
  // Below its own keys the case stops at its first fatal message: that is
  // what such a line costs.
  if (keys >= kTypicalKeys && answer.status != 0) bs.SkipWithError("the case was not priced");
  bs.SetComplexityN(bs.range(0));
  bs.counters["keys"] = static_cast<double>(keys);
  bs.counters["keys/s"] = benchmark::Counter(static_cast<double>(keys), benchmark::Counter::kIsIterationInvariantRate);
}
BENCHMARK(BM_CaseLineOfKeys)
    ->Arg(10)
    ->Arg(30)
    ->Arg(100)
    ->Arg(300)
    ->Arg(1000)
    ->Arg(3000)
    ->Arg(10000)
    ->Arg(30000)
    ->Arg(100000)
    ->Unit(benchmark::kMicrosecond)
    ->Complexity(benchmark::oN);

}  // namespace
