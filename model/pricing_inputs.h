// What one premium reads besides the insured's inputs, resolved from the
// plan tables and the rate tables before the premium is computed: plain
// values, so the premium code is a function of them and nothing else.
#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace ltc::model {

// The values of one rate row and its companion tables, as read.
struct RateRow {
  double BaseRate = 0;
  double LimitedPayRate = 0;  // 0 when the query has no limited-pay join
  double WPPercentage = 0;
  double NFOPercentage = 0;  // in percent
  double ROBPercentage = 0;  // 1 + rider charge, or 0 when not offered
};

// One discount row, whole percents.
struct DiscountPercents {
  std::uint8_t preferred = 0;
  std::uint8_t couples = 0;
  std::uint8_t couples1 = 0;
  std::uint8_t couples2 = 0;
};

// One row of the option-grid lookup.
struct GridRateRow {
  std::string bio;
  std::int16_t elim_period = 0;
  std::int32_t benefit_period = 0;
  RateRow rates;
};

// The plan parameters of one premium: the selected state-plan row's
// factors and discount row, the case's discount flags and which insured is
// priced.
struct PlanParameters {
  double plan_factor = 0;        // the plan record's planfactor, as stored
  bool monthly_maximum = false;  // benefit_max is a monthly amount
  bool ny_partnership = false;   // NYPartnershipFlag
  // DiscountTbl by array position, and the selected row's position in it.
  std::vector<DiscountPercents> discount_table;
  std::uint8_t disc_tbl = 0;
  std::int16_t insured = 1;  // 1 primary, 2 spouse/partner
  std::uint8_t multi_life_flag = 0;
  std::uint8_t spouse_multi_life_flag = 0;
  bool shared_plan = false;
  // Every combination of the option grid is priced instead of the case.
  bool options_run = false;
  // The state-plan table and the row's plan type, as the worksheet names them.
  std::string state_plan_table;
  std::uint8_t plan_type_tbl = 0;
};

// How one insured's rate row was looked for, as the worksheet shows it.
struct RateRowKey {
  std::string_view rate_table_name;  // a fixed table name
  std::string rate_table;            // the rate table code
  std::string rate_column;
  std::int16_t age = 0;
  std::int32_t benefit_period = 0;
  std::int16_t elim_period = 0;
  std::int64_t home_care = 0;
  std::int16_t payment_option = 0;
};

// The rate rows of one premium: of the primary and, on a shared plan, the
// spouse (nullopt where none matched); the option grid's rows instead
// during an options run; and the return-of-premium charge.
struct PremiumRates {
  std::array<std::optional<RateRow>, 2> rows;
  std::array<RateRowKey, 2> keys;
  std::array<std::vector<GridRateRow>, 2> grid;
  // 1.0 without the rider; nullopt when its query failed.
  std::optional<double> rop_factor = 1.0;
};

}  // namespace ltc::model
