// Rate lookup: which rate table and column a case reads, the single-plan
// and option-grid queries, and the return-of-premium charge. Every outside
// value is a bound parameter and table or column names come from fixed
// lists.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "model/client.h"
#include "model/plan_info.h"
#include "model/pricing_inputs.h"
#include "plans/database.h"
#include "plans/plan_state.h"

namespace ltc::plans {

// Rate table and limited-pay table of a case. The NJ limited-pay query has
// no limited-pay join.
struct RateTables {
  std::string_view rate;
  std::string_view pay;
  bool limited_pay_join = true;
};
RateTables select_rate_tables(const model::Insured& client, const StateFlags& flags);

// The rate table code of the selected state-plan row: its plan type's
// trimmed code followed by the code of the client's inflation option ("ABC"
// and compound 5% give "ABC3"); the plan tables stay as loaded. Throws
// VbError 9 when no row is selected.
std::string RateTableVT(const PlanState& state, const model::Insured& client);
// The quoted rate table codes of the option grid, one per code of
// `bio_options` ("'1','3'" gives "'ABC1','ABC3'"), or the single code of the
// client's inflation option when the list is empty.
std::string New_RateTableVT(const PlanState& state, const model::Insured& client, std::string_view bio_options);

// The key of one insured's rate row.
struct RateKey {
  RateTables tables;
  std::string rate_column;  // the plan's rate_column
  std::string nfo_column;   // the plan's nfocolumn
  std::string rate_table;   // RateTableVT
  std::int16_t age = 0;
  std::int32_t benefit_period = 0;
  std::int16_t elim_period = 0;
  std::int64_t home_care = 0;
  std::int16_t nfo_id = 0;
  std::int16_t payment_option = 0;  // the pay-factor code
};

// The single-plan lookup; nullopt when no row matches. Throws PlatformError
// on a database failure and VbError 5 for a rate or nonforfeiture column
// outside the known list or tables select_rate_tables does not choose.
std::optional<model::RateRow> lookup_rate_row(Database& db, const RateKey& key);

using model::GridRateRow;

// The lists of the option grid: rate table codes, inflation codes, benefit
// periods and elimination periods. The nonforfeiture column follows each
// row's inflation code.
struct GridKey {
  RateKey base;  // rate_table, nfo_column, benefit_period and elim_period unused
  std::vector<std::string> rate_tables;
  std::vector<std::string> bio_codes;
  std::vector<std::int64_t> benefit_periods;
  std::vector<std::int64_t> elim_periods;
};

// Every matching row ordered by inflation code, elimination period and
// benefit period.
std::vector<GridRateRow> lookup_grid_rows(Database& db, const GridKey& key);

// Items of a comma-separated list with single quotes and blanks removed.
std::vector<std::string> split_list(std::string_view list);

// The return-of-premium multiplier for `option` at the primary client's
// issue age; 1.0 without the rider or for an age without an ROP row, and
// nullopt when the query fails (the caller reports it). (fdGetROPCharge)
std::optional<double> rop_charge(Database& db, model::ReturnOfPremium option, std::int16_t age);

}  // namespace ltc::plans
