/*
 * Lists the rate guide by querying the plan's rate table for the distinct issue age, inflation
 * code and elimination period combinations that match the case, then pricing each one on a copy of
 * the insured. age_range_of finds the age band of the selected state-plan row.
 * offered_combinations binds the case's values into a SELECT DISTINCT. rate_guide sends each
 * combination to scratch_annual_premium and keeps only those it can price, in the query's order.
 */
#include "projection/rate_guide.h"

#include <algorithm>

#include "base/vb_runtime.h"
#include "plans/rate_lookup.h"
#include "projection/scratch.h"

namespace ltc::projection {
namespace {

// Comma-separated SQL markers for an IN list: 3 gives "?,?,?" and 0 gives an empty string.
std::string placeholders(std::size_t count) {
  std::string text;
  for (std::size_t i = 0; i < count; ++i) text += i == 0 ? "?" : ",?";
  return text;
}

std::string joined(const std::vector<std::string>& parts, std::string_view separator) {
  std::string text;
  for (const std::string& part : parts) {
    if (!text.empty()) text += separator;
    text += part;
  }
  return text;
}

// Null when no state-plan row is selected or when no age row carries that row's age_range_tbl id;
// if several age rows match, the first one wins.
const plans::PlanAgeRow* age_range_of(const plans::PlanState& state) {
  const plans::StatePlanRow* row = plans::selected_state_plan(state);
  if (row == nullptr) return nullptr;
  const auto& ages = state.tables.plan_age_table;
  const auto band =
      std::find_if(ages.begin(), ages.end(), [row](const plans::PlanAgeRow& r) { return r.id == row->age_range_tbl; });
  return band == ages.end() ? nullptr : &*band;
}

struct Combination {
  std::int16_t age = 0;
  std::int16_t bio = 0;
  std::int16_t elimination_period = 0;
};

// The values pushed into params must follow the order of the markers in conditions: rate tables,
// minimum and maximum age, benefit period, inflation codes, periods, home care.
std::vector<Combination> offered_combinations(const CaseView& view, const plans::PlanAgeRow& ages,
                                              const std::vector<std::string>& bio_codes,
                                              const std::vector<std::string>& periods) {
  const model::Insured& insured = view.insured;
  // Only the table name comes from tables.rate, and it is spliced into the text because SQL cannot
  // bind a table name.
  const plans::RateTables tables = plans::select_rate_tables(insured, view.plans.selection.flags);
  const std::vector<std::string> rate_tables =
      plans::split_list(plans::New_RateTableVT(view.plans, insured, joined(bio_codes, ",")));

  std::vector<plans::Value> params;
  for (const std::string& code : rate_tables) params.emplace_back(code);
  params.emplace_back(std::int64_t{ages.min});
  params.emplace_back(std::int64_t{ages.max});
  params.emplace_back(std::int64_t{insured.benefit_period});
  for (const std::string& bio : bio_codes) params.emplace_back(bio);
  // Periods arrive as text and are bound as whole numbers, so "30" binds 30.
  for (const std::string& ep : periods) params.emplace_back(std::int64_t{base::CLng(base::Val(ep))});
  params.emplace_back(std::int64_t{base::CLng(base::Val(insured.home_care))});

  const std::vector<std::string> conditions = {
      "r.rate_table IN (" + placeholders(rate_tables.size()) + ")",
      "r.age BETWEEN ? AND ?",
      "r.benefit_period = ?",
      "r.bio IN (" + placeholders(bio_codes.size()) + ")",
      "r.elim_period IN (" + placeholders(periods.size()) + ")",
      "r.home_care = ?",
  };
  const std::string sql = "SELECT DISTINCT r.age, r.bio, r.elim_period FROM " + std::string(tables.rate) + " r WHERE " +
                          joined(conditions, " AND ") + " ORDER BY r.age, r.bio, r.elim_period";
  std::vector<Combination> out;
  view.plans.tables.db->query_each(sql, params, [&out](const plans::RowView& row) {
    // The inflation code is read as text and converted by value, so '3' becomes 3; age and period
    // are read as whole numbers with the int16 bounds passed.
    out.push_back({static_cast<std::int16_t>(plans::field_whole(row.value(0), -32768, 32767)),
                   static_cast<std::int16_t>(base::CLng(base::Val(plans::field_text(row.value(1))))),
                   static_cast<std::int16_t>(plans::field_whole(row.value(2), -32768, 32767))});
  });
  return out;
}

}  // namespace

std::vector<RateGuideRow> rate_guide(const CaseView& view, std::string_view bio_options,
                                     std::string_view elimination_periods) {
  const plans::PlanAgeRow* ages = age_range_of(view.plans);
  const std::vector<std::string> bio_codes = plans::split_list(bio_options);
  const std::vector<std::string> periods = plans::split_list(elimination_periods);
  // If any of the three is missing, the guide is empty before the database is touched.
  if (ages == nullptr || bio_codes.empty() || periods.empty()) return {};

  std::vector<RateGuideRow> rows;
  // One copy serves every combination: each pass overwrites only age, inflation and period, so the
  // case's other inputs carry through unchanged.
  model::Insured changed = view.insured;
  for (const Combination& c : offered_combinations(view, *ages, bio_codes, periods)) {
    changed.primary_age = c.age;
    changed.inflation = model::option_of<model::Inflation>(c.bio);
    changed.elimination_period = c.elimination_period;
    const std::optional<double> premium = scratch_annual_premium(view, changed);
    if (!premium) continue;
    rows.push_back({c.age, changed.inflation, c.elimination_period, *premium});
  }
  return rows;
}

}  // namespace ltc::projection
