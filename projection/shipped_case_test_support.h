// A priced case on the shipped state-plan database for the projection
// tests: the tables of company code 0, the state-plan row of a state and
// plan type, and the plan record as the case's own calculation leaves it.
#pragma once

#include <gtest/gtest.h>

#include "projection/case_premium.h"
#include "plans/plan_tables.h"
#include "plans/sqlite_database.h"
#include "plans/state_rules.h"
#include "projection/case_view.h"
#include "testsupport/messages_fixture.h"
#include "testsupport/plan_fixture.h"

namespace ltc::projection {

struct ShippedCase {
  testsupport::TestReporter t;
  plans::PlanState state;
  model::Insured c;
  model::PlanInfo plan;

  // Tamsin Select (plan type 1) in Texas: daily, priced from `rate`, age
  // 60, $150 a day, 1095 days, 90 days, 5% compound, home care 100, no
  // riders. False when the database has not been built.
  bool open(std::string_view state_code = "TX", std::uint8_t plan_type = 1) {
    const std::string path = testsupport::shipped_database_path();
    if (path.empty()) return false;
    state.tables.db = plans::SqliteDatabase::open_read_only(path);
    EXPECT_TRUE(plans::bfLoadPlanInfoTables(t.reporter, state, 0));
    EXPECT_TRUE(plans::get_state_plans(t.reporter, state, 0, true));
    select(state_code, plan_type);
    state.selection.flags.lifetime_pay_only_state = plans::fbDetermineIfLifeTimePayState(state_code);
    state.selection.flags.ny_partnership_state = plan_type >= 9 && plan_type <= 12;
    c.state = std::string(state_code);
    c.product = "Tamsin Select";
    c.primary_age = 60;
    c.benefit_max = 150;
    c.benefit_period = 1095;
    c.elimination_period = 90;
    c.inflation = model::Inflation::compound_5;
    c.home_care = "100";
    c.payment_mode = "Annual";
    plan.benefit_min = 50;  // the daily band of ages 18-69
    plan.benefit_max = 300;
    return true;
  }

  void select(std::string_view state_code, std::uint8_t plan_type) {
    state.selection.current_state_plan = -1;
    for (std::size_t i = 0; i < state.tables.state_plan_table.size(); ++i) {
      if (state.tables.state_plan_table[i].state_code == state_code &&
          state.tables.state_plan_table[i].plan_type_tbl == plan_type) {
        state.selection.current_state_plan = static_cast<std::int16_t>(i);
      }
    }
    ASSERT_GE(state.selection.current_state_plan, 0) << state_code << " " << int{plan_type};
  }

  // The case's own calculation, which sets up the plan record.
  void price() {
    PremiumContext ctx{t.reporter, state, 0};
    price_insured_of_case(ctx, c, plan, 1, false, 0);
  }

  CaseView view() { return CaseView{t.reporter, state, c, plan, 1, 0}; }
};

#define OPEN_SHIPPED_OR_SKIP(s, ...) \
  if (!(s).open(__VA_ARGS__)) GTEST_SKIP() << "DB.sqlite not built"

}  // namespace ltc::projection
