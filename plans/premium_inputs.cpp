/*
 * Collects the plan-side inputs of one premium. resolve_plan_parameters runs SetPlanParameters and
 * copies the selected state-plan row and the selection flags into plain values. read_premium_rates
 * then reads rate rows through the shared PlanState: during the plan-options run it takes the
 * option grid for each insured, and otherwise one single-plan row for each insured. Both paths
 * fetch the return-of-premium factor, except when the single-plan path stops early at a missing
 * row.
 */
#include "plans/premium_inputs.h"

#include "base/vb_runtime.h"
#include "plans/plan_options.h"
#include "plans/rate_lookup.h"

namespace ltc::plans {
namespace {

// Fills the key fields common to every insured of the case. The callers set age, and the
// single-plan path also sets rate_table, because the two paths need them differently.
RateKey key_of(const PlanState& state, const model::Insured& client, const model::PlanInfo& plan) {
  RateKey key;
  key.tables = select_rate_tables(client, state.selection.flags);
  key.rate_column = plan.rate_column;
  key.nfo_column = plan.nfo_column;
  key.benefit_period = client.benefit_period;
  key.elim_period = client.elimination_period;
  // The client's home-care value passes through Val and then CLng to become the whole number bound
  // as a query parameter.
  key.home_care = base::CLng(base::Val(client.home_care));
  key.nfo_id = plan.nfo_id;
  key.payment_option = model::code_of(client.payment_option);
  return key;
}

// The key recorded beside each row so the caller can show what was looked up. It leaves out the
// nonforfeiture fields.
model::RateRowKey shown_key(const RateKey& key) {
  return {key.tables.rate, key.rate_table,     key.rate_column, key.age,
          key.benefit_period, key.elim_period, key.home_care,   key.payment_option};
}

// Each split_list item passes through Val and CLng, so "0,30,90" gives 0, 30 and 90.
std::vector<std::int64_t> whole_numbers(std::string_view list) {
  std::vector<std::int64_t> numbers;
  for (const std::string& item : split_list(list)) numbers.push_back(base::CLng(base::Val(item)));
  return numbers;
}

std::optional<double> rop_factor_of(Database& db, const model::Insured& client) {
  // Without the rider the factor is 1.0 and no query runs.
  if (client.return_of_premium == model::ReturnOfPremium::none) return 1.0;
  return rop_charge(db, client.return_of_premium, client.primary_age);
}

void read_grid(PlanState& state, const model::Insured& client, const model::PlanInfo& plan,
               model::PremiumRates& rates) {
  GridKey key;
  key.base = key_of(state, client, plan);
  // New_RateTableVT returns quoted codes such as "'ABC1','ABC3'", and split_list strips the quotes
  // back to ABC1 and ABC3 for binding.
  key.rate_tables = split_list(New_RateTableVT(state, client, plan.bio_options));
  key.bio_codes = split_list(state.selection.plan_options_bio_list);
  key.benefit_periods = whole_numbers(plan.benefit_period_list);
  key.elim_periods = whole_numbers(plan.elimination_period_list);
  Database& db = *state.tables.db;
  // The charge is asked first: a failed query ends the run before the grid.
  rates.rop_factor = rop_factor_of(db, client);
  if (!rates.rop_factor) return;
  // Slot 0 holds the primary and slot 1 the spouse, who is priced only on a spouse plan.
  const int last = client.spouse_plan ? 2 : 1;
  for (int i = 1; i <= last; ++i) {
    key.base.age = i == 1 ? client.primary_age : client.spouse_age;
    rates.grid[static_cast<std::size_t>(i - 1)] = lookup_grid_rows(db, key);
  }
}

}  // namespace

std::vector<model::DiscountPercents> discount_percents(const PlanTables& tables) {
  std::vector<model::DiscountPercents> rows;
  rows.reserve(tables.discount_table.size());
  for (const DiscountRow& r : tables.discount_table) {
    rows.push_back({r.preferred, r.couples, r.couples1, r.couples2});
  }
  return rows;
}

model::PlanParameters resolve_plan_parameters(PlanState& state, const model::Insured& client, model::PlanInfo& plan,
                                              std::int16_t insured, std::int16_t display_mode) {
  // Runs first so the selection and the plan record match this display mode before they are
  // copied.
  SetPlanParameters(state, client, plan, display_mode);
  const StatePlanRow* row = selected_state_plan(state);
  const PlanSelection& s = state.selection;
  model::PlanParameters p;
  p.plan_factor = plan.plan_factor;
  p.monthly_maximum = s.monthly_maximum != 0;
  p.ny_partnership = s.flags.ny_partnership_state;
  p.discount_table = discount_percents(state.tables);
  p.disc_tbl = row->disc_tbl;
  p.insured = insured;
  p.multi_life_flag = s.multi_life_flag;
  p.spouse_multi_life_flag = s.spouse_multi_life_flag;
  p.shared_plan = s.shared_plan;
  p.options_run = s.plan_options_run;
  p.state_plan_table = state.tables.profile.state_plan_table_name;
  p.plan_type_tbl = row->plan_type_tbl;
  return p;
}

model::PremiumRates read_premium_rates(PlanState& state, const model::Insured& client, const model::PlanInfo& plan,
                                       bool stop_at_missing_row) {
  model::PremiumRates rates;
  if (state.selection.plan_options_run) {
    read_grid(state, client, plan, rates);
    return rates;
  }
  RateKey key = key_of(state, client, plan);
  key.rate_table = RateTableVT(state, client);
  Database& db = *state.tables.db;
  const int last = client.spouse_plan ? 2 : 1;
  for (int i = 1; i <= last; ++i) {
    const auto at = static_cast<std::size_t>(i - 1);
    key.age = i == 1 ? client.primary_age : client.spouse_age;
    rates.rows[at] = lookup_rate_row(db, key);
    rates.keys[at] = shown_key(key);
    // Keys are stored before this check, so the caller can still show the key that found nothing.
    // An early return leaves rop_factor unset and skips the spouse.
    if (!rates.rows[at] && stop_at_missing_row) return rates;
  }
  rates.rop_factor = rop_factor_of(db, client);
  return rates;
}

}  // namespace ltc::plans
