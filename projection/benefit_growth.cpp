/*
 * Works out how a long-term-care benefit grows under inflation protection and builds two displays
 * from it. The first is a grid of per-year benefit amounts taken from stored growth factors. The
 * second is a table that pairs each growth option's benefit maximum with its lifetime account,
 * reduced by an assumed claim for some plan types. Small predicates decide which columns apply:
 * the waiver display, partnership limits and the offered option codes. inflation_table builds
 * structured values, and inflation_table_text then renders them in row/column syntax through one
 * money format.
 */
#include "projection/benefit_growth.h"

#include <algorithm>
#include <cmath>

#include "base/text.h"
#include "base/vb_format.h"
#include "plans/plan_options.h"

namespace ltc::projection {
namespace {

// Case-insensitive substring match, so any product whose name contains the word in any casing
// counts.
bool partnership_product(const model::Insured& insured) { return base::icontains(insured.product, "Partnership"); }

// Only these two literal names can reach the SQL text built in read_growth_durations.
std::string_view table_name(GrowthTable table) { return table == GrowthTable::alternate ? "bio_comp_alt" : "bio_comp"; }

TableValue figure(double amount) { return TableValue{amount, {}}; }
// The amount stays empty, which makes shown print the text instead of a figure.
TableValue text_value(std::string_view text) { return TableValue{std::nullopt, std::string(text)}; }

// An amount goes through the money format. A value with no amount prints its text, such as "N/A".
std::string shown(const TableValue& value, std::string_view money_format) {
  return value.amount ? base::Format(*value.amount, money_format) : value.text;
}

// The benefit maximum and account of one option pair in policy year `d`.
// `claim_year` is true from year 9 of the plans that assume the claim.
struct PairFigures {
  TableValue benefit, account;
};

PairFigures pair_figures(GrowthOption option, const InflationInputs& in, double d, bool claim_year) {
  const double b = in.benefit_max;
  // The product is taken in 64 bits before it becomes a double. 30,000 × 99,999 = 2,999,970,000
  // would not fit in 32 bits.
  const double l = static_cast<double>(static_cast<std::int64_t>(in.benefit_max) * in.benefit_period);
  const auto grown = [](double amount, double rate, double years) { return amount * std::pow(1 + rate, years); };
  // Compound growth of the account: from year 9 on it grows from the
  // year-8 account less the claim.
  const auto compound_account = [&](double rate) {
    // Example at 5% in a claim year with d = 9: 164,250 grows eight years to about 242,672. Less
    // 20,000 that is 222,672, and one more year gives about 233,806.
    return claim_year ? grown(grown(l, rate, 8) - kAssumedClaim, rate, d - 8) : grown(l, rate, d);
  };
  switch (option) {
    case GrowthOption::none:
      // The benefit never grows. The account stays level and drops by the claim only from the
      // claim year on.
      return {figure(b), figure(claim_year ? l - kAssumedClaim : l)};
    case GrowthOption::equal_5:
      // Simple growth adds 5% of the starting amount for each year. For b = 150 at d = 10 this is
      // 225. The account at d = 9 with the claim is 164,250 + 73,912.5 − 20,000 = 218,162.5.
      return {figure(b + (b * 0.05) * d),
              figure(claim_year ? l + ((l * 0.05) * d - kAssumedClaim) : l + (l * 0.05) * d)};
    case GrowthOption::compound_5:
    // without_waiver yields exactly the figures of compound_5.
    case GrowthOption::without_waiver:
      return {figure(grown(b, 0.05, d)), figure(compound_account(0.05))};
    case GrowthOption::compound_3:
      return {figure(grown(b, 0.03, d)), figure(compound_account(0.03))};
    case GrowthOption::with_waiver:
      // The benefit compounds while the account is held level, less the claim once it applies.
      // With an unlimited period the account figure is replaced by text.
      if (in.benefit_period == kUnlimitedPeriod) return {figure(grown(b, 0.05, d)), text_value(kWaiverUnlimitedText)};
      return {figure(grown(b, 0.05, d)), figure(claim_year ? l - kAssumedClaim : l)};
  }
  // Reached only for a value outside the enumerators, and yields two empty values.
  return {};
}

std::vector<InflationPair> table_pairs(const InflationInputs& in) {
  // Both waiver pairs are marked offered whatever the option list says.
  if (in.waiver_display) return {{GrowthOption::without_waiver, true}, {GrowthOption::with_waiver, true}};
  // New York partnership cases get a single compound pair, so each row holds just two values.
  if (in.ny_partnership) {
    return {{GrowthOption::compound_5, offers(in.bio_options, model::Inflation::compound_5)}};
  }
  // The order here is the column order. Each pair's offered flag comes from the option list.
  return {{GrowthOption::none, offers(in.bio_options, model::Inflation::none)},
          {GrowthOption::equal_5, offers(in.bio_options, model::Inflation::simple_5)},
          {GrowthOption::compound_5, offers(in.bio_options, model::Inflation::compound_5)},
          {GrowthOption::compound_3, offers(in.bio_options, model::Inflation::compound_3)}};
}

}  // namespace

bool partnership_limited(const model::Insured& insured, const plans::StateFlags& flags) {
  // The grid shows the case's own options, never the rate guide's.
  constexpr std::int16_t kGrowthDisplayMode = 6;
  // compound_only is the result that closes the level options to the insured.
  return plans::partnership_inflation(insured, flags, kGrowthDisplayMode) ==
         plans::PartnershipInflation::compound_only;
}

bool waiver_display(const model::Insured& insured) {
  // A spouse age below 1 means there is no spouse on the case.
  const bool spouse_under_65 = insured.spouse_age >= 1 && insured.spouse_age < 65;
  // A spouse age of 0 counts as no spouse. At primary age 66, a spouse of 60 gives false and a
  // spouse of 65 gives true.
  return insured.state == "CT" && partnership_product(insured) && insured.primary_age >= 65 && !spouse_under_65;
}

std::int64_t lifetime_pool(const model::Insured& insured) {
  return static_cast<std::int64_t>(insured.benefit_max) * static_cast<std::int64_t>(insured.benefit_period);
}

bool offers(std::string_view bio_options, model::Inflation option) {
  // The option's code becomes one character that is searched for anywhere in the list, so the
  // quotes and commas around it play no part. "'1','3'" offers codes 1 and 3.
  const char digit = static_cast<char>('0' + model::code_of(option));
  return bio_options.find(digit) != std::string_view::npos;
}

std::vector<GrowthDuration> read_growth_durations(plans::Database& db, GrowthTable table, std::int32_t below) {
  // The limit is bound as a parameter, and ORDER BY returns the rows in ascending duration.
  const std::string sql =
      "SELECT duration, factor FROM " + std::string(table_name(table)) + " WHERE duration < ? ORDER BY duration";
  const plans::Value limit{static_cast<std::int64_t>(below)};
  std::vector<GrowthDuration> rows;
  db.query_each(sql, std::span<const plans::Value>(&limit, 1), [&rows](const plans::RowView& row) {
    // The duration is read as a whole number held to the int32 range.
    rows.push_back({static_cast<std::int32_t>(plans::field_whole(row.value(0), INT32_MIN, INT32_MAX)),
                    plans::field_number(row.value(1))});
  });
  return rows;
}

GrowthGrid benefit_growth_grid(const model::Insured& insured, const plans::StateFlags& flags,
                               std::string_view bio_options, std::span<const GrowthDuration> durations,
                               std::string_view money_format) {
  // The grid never has more than 25 rows, however many durations are passed.
  constexpr std::size_t kMaxRows = 25;
  const double b = insured.benefit_max;
  const auto money = [money_format](double amount) { return base::Format(amount, money_format); };
  const bool waiver = waiver_display(insured);
  const bool limited = partnership_limited(insured, flags);
  // Partnership limits suppress only the level columns. The compound column depends on the option
  // list alone.
  const bool none = !limited && offers(bio_options, model::Inflation::none);
  const bool equal = !limited && offers(bio_options, model::Inflation::simple_5);
  const bool compound = offers(bio_options, model::Inflation::compound_5);

  GrowthGrid grid;
  grid.header_format = waiver ? "^Year|>Compound BIO Without Waiver of Increases|>Waiver of Increases on Lifetime "
                                "Payment Maximum"
                              : "^Year|>No BIO|>Equal BIO|>Compound BIO";
  const std::size_t count = std::min(durations.size(), kMaxRows);
  for (std::size_t i = 0; i < count; ++i) {
    const GrowthDuration& row = durations[i];
    // The year label is the row position i + 1, not row.duration.
    std::vector<std::string> cells{std::to_string(i + 1)};
    if (waiver) {
      // Both waiver columns show the same b × factor. The second becomes text when the period is
      // unlimited.
      cells.push_back(money(b * row.factor));
      cells.push_back(insured.benefit_period == kUnlimitedPeriod ? std::string(kWaiverUnlimitedText)
                                                                 : money(b * row.factor));
    } else {
      cells.push_back(none ? money(b) : std::string(kNotAvailable));
      // Equal growth uses the row's duration: 150 at duration 10 gives 225. Compound uses the
      // stored factor: 150 × 1.05¹⁰ ≈ 244.
      cells.push_back(equal ? money(b + (b * 0.05) * row.duration) : std::string(kNotAvailable));
      cells.push_back(compound ? money(b * row.factor) : std::string(kNotAvailable));
    }
    grid.rows.push_back(std::move(cells));
  }
  return grid;
}

bool assumes_year_9_claim(std::string_view plan_type) { return plan_type == "LTC" || plan_type == "SHR"; }

InflationTable inflation_table(const InflationInputs& inputs, std::span<const std::int32_t> durations) {
  InflationTable table;
  table.pairs = table_pairs(inputs);
  const bool assumes_claim = assumes_year_9_claim(inputs.plan_type);
  for (const std::int32_t year : kShownYears) {
    // kShownYears is ascending, so the first year past the held durations ends the loop. With 12
    // durations the loop shows years 1 to 10; an empty span gives no rows.
    if (static_cast<std::size_t>(year) > durations.size()) break;
    // d is the duration value stored at that position, not the year itself.
    const double d = durations[static_cast<std::size_t>(year) - 1];
    // The claim applies when d > 8, so year 8 is still unreduced and year 9 carries the claim.
    const bool claim_year = assumes_claim && d > 8;
    InflationRow row{year, {}};
    for (const InflationPair& pair : table.pairs) {
      // An unoffered pair still fills two cells, which keeps every row at two values per pair.
      if (!pair.offered) {
        row.values.push_back(text_value(kNotAvailable));
        row.values.push_back(text_value(kNotAvailable));
        continue;
      }
      PairFigures f = pair_figures(pair.option, inputs, d, claim_year);
      row.values.push_back(std::move(f.benefit));
      row.values.push_back(std::move(f.account));
    }
    table.rows.push_back(std::move(row));
  }
  return table;
}

std::string inflation_table_text(const InflationTable& table, std::string_view money_format) {
  std::string text;
  for (const InflationRow& row : table.rows) {
    // Each row renders as year, then "|value" per cell, then ";", e.g. "1|$150|$164,250|…;". An
    // empty table yields an empty string.
    text += std::to_string(row.year);
    for (const TableValue& value : row.values) {
      text += '|';
      text += shown(value, money_format);
    }
    text += ';';
  }
  return text;
}

}  // namespace ltc::projection
