// The warm state of a benchmark: the shipped database open, the plan tables
// of company code 0 loaded and the Texas "Oriel Plus" row selected, with a
// client of 60 on $4,500 a month, 36 months, 90 days, 5% compound.
// Run from the build folder (or set OSTREL_APP_DIR to build/bin).
#pragma once

#include <benchmark/benchmark.h>

#include "base/files.h"
#include "plans/plan_tables.h"
#include "plans/sqlite_database.h"
#include "testsupport/messages_fixture.h"
#include "testsupport/plan_fixture.h"

namespace ltc::bench {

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

// The warm case with riders, the preferred health discount and monthly
// payments: the premium the calculation benchmarks price.
struct PricedCase : WarmCase {
  PricedCase() {
    client.payment_mode = "Monthly";
    client.nonforfeiture = true;
    client.restoration_benefit = true;
    client.preferred_discount = true;
  }
};

// Ends a benchmark whose warm case could not be set up; true when it did.
inline bool skipped_without_database(benchmark::State& bs, const WarmCase& w) {
  if (!w.ready) bs.SkipWithError("DB.sqlite not found");
  return !w.ready;
}

}  // namespace ltc::bench
