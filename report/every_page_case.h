// For the layout tests: a joint plan in a template, partnership state with
// every page selected, long names and the summary figures filled, priced on
// the shipped database. In Texas the combined summary takes two pages,
// elsewhere one.
#pragma once

#include <memory>
#include <string>

#include "plans/plan_tables.h"
#include "plans/sqlite_database.h"
#include "report/proposal.h"
#include "report/report_test_support.h"
#include "testsupport/plan_fixture.h"

namespace ltc::report::testing {

// Builds the whole document in `f` (whose ctx.renderer the caller sets) for
// a couple in `state` on "Tamsin Select" and returns it; `plans` receives the
// shipped plan tables. Null when the database is not built.
inline const Document* print_every_page(CaseFixture& f, plans::PlanState& plans, const std::string& state) {
  const std::string path = testsupport::shipped_database_path();
  if (path.empty()) return nullptr;
  plans.tables.db = plans::SqliteDatabase::open_read_only(path);
  if (!plans::bfLoadPlanInfoTables(f.reporter, plans, 0) || !plans::get_state_plans(f.reporter, plans, 0, true))
    return nullptr;
  for (std::size_t i = 0; i < plans.tables.state_plan_table.size(); ++i) {
    const auto& row = plans.tables.state_plan_table[i];
    if (row.state_code == state && row.plan_type_tbl == 1)
      plans.selection.current_state_plan = static_cast<std::int16_t>(i);
  }
  f.ctx.plan_state = &plans;
  f.ctx.varden21_template = true;
  f.ctx.joint_plan = true;
  f.ctx.combined_summary = true;
  f.ctx.cover_page = true;
  f.ctx.nat_partnership_state = true;
  f.ctx.ny_partnership_state = true;
  model::PageSelection all;
  for (bool* flag :
       {&all.individual_summary, &all.benefit_options, &all.inflation_protection, &all.plan_options,
        &all.reasons_to_buy, &all.cost_of_waiting, &all.payment_options, &all.break_even, &all.ny_basic_policy})
    *flag = true;
  f.ctx.page_flags = {all, all};
  f.plan.plan_type = "LTC";
  f.client.product = "Tamsin Select";
  f.client.short_product = "LTC";
  f.client.state = state;
  f.client.state_name = state;
  f.client.address = "1450 Larkspur Avenue, Apartment 12B";
  f.client.city = "Austin";
  f.client.address_state = state;
  f.client.zip = "78701";
  f.client.benefit_max = 150;
  f.client.benefit_period = 1095;
  f.client.elimination_period = 90;
  f.client.inflation = model::Inflation::simple_5;
  f.client.home_care = "100";
  f.client.payment_mode = "Quarterly";
  f.client.preferred_discount = true;
  f.client.couples_discount = true;
  f.client.multi_life_discount = 1;
  f.partner = f.client;
  f.partner.primary_name = "Ana Mart\xEDnez-Villanueva de la Fuente";
  f.partner.primary_age = 55;
  f.ctx.premiums[0] = {{}, 13123.45f, 6824.19f, 3477.72f, 1161.43f, 3477.72f, 0, 1312.35f};
  f.ctx.premiums[1] = {{}, 12987.10f, 6753.29f, 3441.58f, 1149.36f, 3441.58f, 0, 0};
  f.ctx.print_form = std::make_unique<PrintForm>(f.ctx);
  PrintProposal(f.ctx, f.client, 1);
  PrintProposal(f.ctx, f.partner, 2);
  return &f.ctx.print_form->canvas.document();
}

}  // namespace ltc::report::testing
