// Benefit growth under inflation protection: the growth grid of display
// mode 6 and the inflation-protection table of the proposal's benefit
// increase page. Amounts are whole dollars held in doubles; the growth
// durations come from the state-plan database (bio_comp), where duration k
// is policy year k.
#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "model/client.h"
#include "plans/database.h"
#include "plans/plan_state.h"

namespace ltc::projection {

// The text shown in place of the waiver column's figure when the benefit
// period is unlimited.
inline constexpr std::string_view kWaiverUnlimitedText = "Not available with Unlimited Benefit Multiplier";
inline constexpr std::string_view kNotAvailable = "N/A";
// The benefit period the host writes for "unlimited".
inline constexpr std::int32_t kUnlimitedPeriod = 99999;
// The claim assumed paid in policy year 9 by the inflation-protection table.
inline constexpr double kAssumedClaim = 20000;

// A partnership plan whose level options are closed to the insured: no
// "none" and no "equal" growth, where the partnership rule of inflation
// options (plans::partnership_inflation) leaves 5% compound only.
bool partnership_limited(const model::Insured& insured, const plans::StateFlags& flags);

// Connecticut partnership insureds of 65 or more (and a spouse, when there is
// one, of 65 or more) compare compound growth with and without the waiver of
// increases on the lifetime maximum.
bool waiver_display(const model::Insured& insured);

// The lifetime pool (personal benefit account): benefit maximum times
// benefit period, in 64 bits since 99999 times a large maximum does not fit
// in 32.
std::int64_t lifetime_pool(const model::Insured& insured);

// True when the option list ("'1','3'") offers inflation option `option`.
bool offers(std::string_view bio_options, model::Inflation option);

// One growth duration of bio_comp.
struct GrowthDuration {
  std::int32_t duration = 0;
  double factor = 0;
};

// The growth tables the engine reads.
enum class GrowthTable { standard, alternate };  // bio_comp, bio_comp_alt

// The rows of `table` whose duration is below `below`, by duration
// (a bound parameter; the table name is one of two constants).
std::vector<GrowthDuration> read_growth_durations(plans::Database& db, GrowthTable table, std::int32_t below);

// --- the benefit-growth grid (display mode 6) ---

struct GrowthGrid {
  // The grid's header as a format string "^Year|>No BIO|...".
  std::string header_format;
  // Year, then one formatted value (or text) per column.
  std::vector<std::vector<std::string>> rows;
};

// The benefit-growth grid of the insured for the first 25 durations at most:
// with the waiver display the compound growth with and without the waiver,
// otherwise no growth, equal (5% simple) growth and compound growth, each
// "N/A" where the option list does not offer it (or the partnership limits
// it). Money in `money_format`. (BIOGrowth)
GrowthGrid benefit_growth_grid(const model::Insured& insured, const plans::StateFlags& flags,
                               std::string_view bio_options, std::span<const GrowthDuration> durations,
                               std::string_view money_format);

// --- the inflation-protection table (proposal page) ---

// The option pairs of the table, in column order; each pair is the benefit
// maximum and the personal benefit account under that growth.
enum class GrowthOption {
  none,
  equal_5,
  compound_5,
  compound_3,
  without_waiver,  // compound growth, lifetime maximum increases
  with_waiver,     // compound benefit, lifetime maximum held level
};

// A figure, or a text standing in its place ("N/A", the unlimited text).
struct TableValue {
  std::optional<double> amount;
  std::string text;
};

struct InflationRow {
  std::int32_t year = 0;
  std::vector<TableValue> values;  // two per pair
};

struct InflationPair {
  GrowthOption option = GrowthOption::none;
  bool offered = true;
};

struct InflationTable {
  std::vector<InflationPair> pairs;
  std::vector<InflationRow> rows;
};

struct InflationInputs {
  std::int32_t benefit_max = 0;     // whole dollars, daily or monthly
  std::int32_t benefit_period = 0;  // 99999 unlimited
  std::string bio_options;          // "'1','3'"
  std::string plan_type;            // trimmed plan-type code: "LTC", "SHR", "PLTC" ...
  bool waiver_display = false;
  bool ny_partnership = false;
};

// The policy years the table shows.
inline constexpr std::int32_t kShownYears[] = {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 15, 20, 25};

// Durations the table reads: below 35.
inline constexpr std::int32_t kTableDurationLimit = 35;

// True for the plan types whose table assumes the claim of year 9 ("LTC",
// "SHR"); the page's note mentions the claim only for them.
bool assumes_year_9_claim(std::string_view plan_type);

// The inflation-protection table for the durations of bio_comp (or
// bio_comp_alt): the shown years only, never more than the durations held.
// Plans of type "LTC" and "SHR" assume a claim of 20,000 paid in year 9:
// from then on the account columns are reduced by it and compound growth
// continues on the reduced account.
InflationTable inflation_table(const InflationInputs& inputs, std::span<const std::int32_t> durations);

// The table body in the canvas's table syntax: per row the year and the
// values joined by "|", ended by ";". Money in `money_format`. (SummarizeBIO)
std::string inflation_table_text(const InflationTable& table, std::string_view money_format);

}  // namespace ltc::projection
