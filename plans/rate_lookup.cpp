/*
 * Chooses a case's rate tables and rate table codes and reads its rate rows. Each single-plan
 * query text is assembled at compile time, one for every mix of table set, rate column and
 * nonforfeiture column. A lookup therefore only maps three names to indexes and binds values. The
 * option-grid query is built at run time with one placeholder per list item, and it picks each
 * row's nonforfeiture column from that row's inflation code. Column names and table sets outside
 * the fixed lists raise VbError 5 before the query runs.
 */
#include "plans/rate_lookup.h"

#include <array>
#include <span>
#include <utility>

#include "base/errors.h"
#include "base/rounding.h"
#include "base/text.h"
#include "base/vb_runtime.h"

namespace ltc::plans {
namespace {

// Rate columns as the plan parameters name them, and their SQL spelling.
constexpr std::array<std::pair<std::string_view, std::string_view>, 4> kRateColumns = {{
    {"rate", "r.rate"},
    {"non_qualified_rate", "r.non_qualified_rate"},
    {"[10Pay_Rate]", "r.\"10Pay_Rate\""},
    {"[ToAge65_Rate]", "r.\"ToAge65_Rate\""},
}};
// The order here fixes single_plan_index and matches the grid's mapping of inflation codes '1' to
// '4'.
constexpr std::array<std::string_view, 4> kNfoColumns = {"No_BIO", "Equal_BIO", "Compound_BIO", "Compound3Pct_BIO"};

// Compares without regard to case, so "NON_QUALIFIED_RATE" finds index 1. A bracketed name must
// still carry its brackets.
std::size_t rate_column_index(std::string_view name) {
  for (std::size_t i = 0; i < kRateColumns.size(); ++i) {
    if (base::iequals(kRateColumns[i].first, name)) return i;
  }
  throw base::VbError(5, "RateLookup", "Invalid procedure call or argument");
}

// Maps the plan-parameter spelling to the SQL spelling, for example "[10Pay_Rate]" to
// r."10Pay_Rate".
std::string_view rate_column_sql(std::string_view name) { return kRateColumns[rate_column_index(name)].second; }

std::size_t nfo_column_index(std::string_view name) {
  for (std::size_t i = 0; i < kNfoColumns.size(); ++i) {
    if (base::iequals(kNfoColumns[i], name)) return i;
  }
  throw base::VbError(5, "RateLookup", "Invalid procedure call or argument");
}

// A query text joined from its parts while compiling.
template <std::size_t Capacity>
class JoinedText {
 public:
  // There is no bounds check, so Capacity must hold everything appended.
  constexpr void append(std::string_view part) {
    for (const char c : part) text_[size_++] = c;
  }
  constexpr std::string_view view() const { return {text_.data(), size_}; }

 private:
  // Initialised to zeros so the object can be used during constant evaluation.
  std::array<char, Capacity> text_{};
  std::size_t size_ = 0;
};

// The table sets select_rate_tables chooses, with the tables their
// single-plan query reads.
struct RateSource {
  RateTables tables;
  // The FROM list. The NJ set names no pay table because its query has no limited-pay join.
  std::string_view from;
};
// Entries must equal select_rate_tables' results in all three fields, because rate_source_index
// compares every field.
constexpr std::array<RateSource, 5> kRateSources = {{
    {{"rateNYPtshp", "Pay_FactorNYPtshp", true}, "rateNYPtshp r, Pay_FactorNYPtshp p, nfo n, WP_Factor w"},
    {{"rateNY", "pay_factor", true}, "rateNY r, pay_factor p, nfo n, WP_Factor w"},
    {{"RateNJ", "pay_factor", false}, "RateNJ r, nfo n, WP_Factor w"},
    {{"NewRate", "pay_factor", true}, "NewRate r, pay_factor p, nfo n, WP_Factor w"},
    {{"rate", "pay_factor", true}, "rate r, pay_factor p, nfo n, WP_Factor w"},
}};

// Compares string contents, not pointers. A set that is not listed throws VbError 5.
std::size_t rate_source_index(const RateTables& t) {
  for (std::size_t i = 0; i < kRateSources.size(); ++i) {
    const RateTables& known = kRateSources[i].tables;
    if (known.rate == t.rate && known.pay == t.pay && known.limited_pay_join == t.limited_pay_join) return i;
  }
  throw base::VbError(5, "RateLookup", "Invalid procedure call or argument");
}

// Must hold the longest text single_plan_text builds.
constexpr std::size_t kSinglePlanQueryCapacity = 448;
using SinglePlanText = JoinedText<kSinglePlanQueryCapacity>;

// The single-plan query of one table set, rate column and nonforfeiture
// column: BaseRate, LimitedPayRate (with a limited-pay join only),
// NFOPercentage, WPPercentage and ROBPercentage, in that order.
consteval SinglePlanText single_plan_text(const RateSource& source, std::string_view rate_column,
                                          std::string_view nfo_column) {
  SinglePlanText text;
  text.append("SELECT ");
  text.append(rate_column);
  text.append(" AS BaseRate, ");
  // Without the limited-pay join the query selects one column fewer and has one placeholder fewer.
  if (source.tables.limited_pay_join) text.append("p.dblRate AS LimitedPayRate, ");
  text.append("n.");
  text.append(nfo_column);
  text.append(" AS NFOPercentage, w.Factor AS WPPercentage, r.rob_factor AS ROBPercentage FROM ");
  text.append(source.from);
  text.append(
      " WHERE r.rate_table=? AND r.age=? AND r.benefit_period=? AND r.elim_period=? AND r.home_care=? "
      "AND n.age=r.age AND n.id=? AND w.IssueAge=r.age");
  if (source.tables.limited_pay_join) text.append(" AND p.btAge=r.age AND p.btPayFactorCode=?");
  return text;
}

// Five table sets times four rate columns times four nonforfeiture columns gives 80 texts.
constexpr std::size_t kSinglePlanQueryCount = kRateSources.size() * kRateColumns.size() * kNfoColumns.size();

// Row-major index. Source 2, column 3 and nfo 1 give (2*4+3)*4+1 = 45.
constexpr std::size_t single_plan_index(std::size_t source, std::size_t rate_column, std::size_t nfo_column) {
  return (source * kRateColumns.size() + rate_column) * kNfoColumns.size() + nfo_column;
}

// Every single-plan query text, by single_plan_index: one prepared statement
// for each shape, found again without building or reading its text.
consteval std::array<SinglePlanText, kSinglePlanQueryCount> single_plan_texts() {
  std::array<SinglePlanText, kSinglePlanQueryCount> texts{};
  for (std::size_t s = 0; s < kRateSources.size(); ++s) {
    for (std::size_t r = 0; r < kRateColumns.size(); ++r) {
      for (std::size_t n = 0; n < kNfoColumns.size(); ++n) {
        texts[single_plan_index(s, r, n)] = single_plan_text(kRateSources[s], kRateColumns[r].second, kNfoColumns[n]);
      }
    }
  }
  return texts;
}
constexpr std::array<SinglePlanText, kSinglePlanQueryCount> kSinglePlanTexts = single_plan_texts();

template <std::size_t... I>
consteval std::array<FixedQuery, sizeof...(I)> fixed_queries(std::index_sequence<I...>) {
  // Each FixedQuery is made from a view into kSinglePlanTexts, whose static storage outlives it.
  return {FixedQuery(kSinglePlanTexts[I].view())...};
}
constexpr std::array<FixedQuery, kSinglePlanQueryCount> kSinglePlanQueries =
    fixed_queries(std::make_index_sequence<kSinglePlanQueryCount>());

// Null (an outer value the join did not find) reads as 0.
double number_or_zero(const Value& value) {
  // monostate is how a database null arrives here.
  if (std::holds_alternative<std::monostate>(value)) return 0;
  return field_number(value);
}

// placeholders(3) gives "?,?,?". Zero gives an empty string, which is why lookup_grid_rows returns
// early on any empty list.
std::string placeholders(std::size_t count) {
  std::string text;
  for (std::size_t i = 0; i < count; ++i) text += i == 0 ? "?" : ",?";
  return text;
}

std::string from_clause(const RateTables& t) {
  std::string sql = " FROM ";
  sql += t.rate;
  sql += " r, ";
  if (t.limited_pay_join) {
    sql += t.pay;
    sql += " p, ";
  }
  sql += "nfo n, WP_Factor w";
  return sql;
}

// The conditions after the rate-table key, with their parameters.
std::string companion_conditions(const RateTables& t) {
  // The placeholders must stay in add_companion_params' order: home care, nonforfeiture id, then
  // pay-factor code.
  std::string sql = " AND r.home_care=? AND n.age=r.age AND n.id=? AND w.IssueAge=r.age";
  if (t.limited_pay_join) sql += " AND p.btAge=r.age AND p.btPayFactorCode=?";
  return sql;
}

void add_companion_params(const RateKey& key, std::vector<Value>& params) {
  params.emplace_back(key.home_care);
  params.emplace_back(std::int64_t{key.nfo_id});
  if (key.tables.limited_pay_join) params.emplace_back(std::int64_t{key.payment_option});
}

// Reads by column name. Without the limited-pay join, LimitedPayRate keeps RateRow's default.
model::RateRow rate_row_of(const ResultSet& rows, std::size_t i, bool limited_pay) {
  model::RateRow r;
  r.BaseRate = number_or_zero(rows.at(i, "BaseRate"));
  if (limited_pay) r.LimitedPayRate = number_or_zero(rows.at(i, "LimitedPayRate"));
  r.WPPercentage = number_or_zero(rows.at(i, "WPPercentage"));
  r.NFOPercentage = number_or_zero(rows.at(i, "NFOPercentage"));
  r.ROBPercentage = number_or_zero(rows.at(i, "ROBPercentage"));
  return r;
}

std::string plan_type_code(const PlanState& state) {
  const StatePlanRow* row = selected_state_plan(state);
  // Throws when no state-plan row is selected or its plan type index is past the loaded table.
  if (row == nullptr || row->plan_type_tbl >= state.tables.plan_type_table.size()) {
    throw base::VbError(9, "RateTableVT", "Subscript out of range");
  }
  // The loaded code is already trimmed; trimming again costs nothing and
  // keeps a hand-built table honest.
  return base::trim(state.tables.plan_type_table[row->plan_type_tbl].code);
}

}  // namespace

// Order decides the result. NY with the partnership flag wins outright. NJ takes RateNJ only with
// a limited-pay option. Otherwise the new-rate flag picks NewRate, so NJ with a regular option and
// the flag set reads NewRate.
RateTables select_rate_tables(const model::Insured& client, const StateFlags& flags) {
  const bool limited = model::limited_pay(client.payment_option);
  if (client.state == "NY" && flags.ny_partnership_state) return {"rateNYPtshp", "Pay_FactorNYPtshp", true};
  if (client.state == "NY") return {"rateNY", "pay_factor", true};
  if (client.state == "NJ" && limited) return {"RateNJ", "pay_factor", false};
  if (flags.new_rate_state) return {"NewRate", "pay_factor", true};
  return {"rate", "pay_factor", true};
}

std::string RateTableVT(const PlanState& state, const model::Insured& client) {
  // Plan type code "ABC" and inflation code 3 give "ABC3".
  return plan_type_code(state) + std::to_string(model::code_of(client.inflation));
}

std::vector<std::string> split_list(std::string_view list) {
  std::vector<std::string> items;
  // Quotes are removed from the whole text before splitting.
  const std::string text = base::replace_all(list, "'", "");
  std::size_t start = 0;
  // Using <= lets the item after the last comma be read. An empty list yields one blank item,
  // which is dropped, so "'1', ,'3'" gives "1" and "3".
  while (start <= text.size()) {
    const std::size_t comma = std::min(text.find(',', start), text.size());
    std::string item = base::trim(std::string_view(text).substr(start, comma - start));
    if (!item.empty()) items.push_back(std::move(item));
    start = comma + 1;
  }
  return items;
}

std::string New_RateTableVT(const PlanState& state, const model::Insured& client, std::string_view bio_options) {
  const std::string code = plan_type_code(state);
  const std::vector<std::string> options = split_list(bio_options);
  if (options.empty()) return "'" + code + std::to_string(model::code_of(client.inflation)) + "'";
  std::string result;
  // Each option is appended to the code as written. options is not empty here, so pop_back only
  // drops the trailing comma.
  for (const std::string& option : options) result += "'" + code + option + "',";
  result.pop_back();
  return result;
}

std::optional<model::RateRow> lookup_rate_row(Database& db, const RateKey& key) {
  const RateTables& t = key.tables;
  const FixedQuery sql = kSinglePlanQueries[single_plan_index(
      rate_source_index(t), rate_column_index(key.rate_column), nfo_column_index(key.nfo_column))];
  // The values are in placeholder order, with the pay-factor code last, so the NJ query binds only
  // the first six.
  const std::array<Value, 7> params = {
      key.rate_table, std::int64_t{key.age},    std::int64_t{key.benefit_period}, std::int64_t{key.elim_period},
      key.home_care,  std::int64_t{key.nfo_id}, std::int64_t{key.payment_option}};
  const std::size_t bound = t.limited_pay_join ? params.size() : params.size() - 1;
  // The first row, its columns read by position in the order selected.
  std::optional<model::RateRow> found;
  // Only the first row is kept. The columns are read by position in single_plan_text's order:
  // BaseRate, LimitedPayRate when joined, NFO, WP, ROB.
  db.query_each(sql, std::span(params.data(), bound), [&](const RowView& row) {
    if (found) return;
    std::size_t at = 0;
    model::RateRow r;
    r.BaseRate = number_or_zero(row.value(at++));
    if (t.limited_pay_join) r.LimitedPayRate = number_or_zero(row.value(at++));
    r.NFOPercentage = number_or_zero(row.value(at++));
    r.WPPercentage = number_or_zero(row.value(at++));
    r.ROBPercentage = number_or_zero(row.value(at));
    found = r;
  });
  return found;
}

std::vector<GridRateRow> lookup_grid_rows(Database& db, const GridKey& key) {
  const RateTables& t = key.base.tables;
  std::vector<GridRateRow> out;
  if (key.rate_tables.empty() || key.bio_codes.empty() || key.benefit_periods.empty() || key.elim_periods.empty()) {
    return out;
  }
  std::string sql = "SELECT r.bio AS bio, r.elim_period AS elim_period, ";
  sql += "r.benefit_period AS benefit_period, ";
  sql += rate_column_sql(key.base.rate_column);
  sql += " AS BaseRate, ";
  if (t.limited_pay_join) sql += "p.dblRate AS LimitedPayRate, ";
  // Inflation code '1' reads No_BIO, '2' Equal_BIO, '3' Compound_BIO and '4' Compound3Pct_BIO. Any
  // other code gives NULL, which number_or_zero reads as 0.
  sql +=
      "iif(r.bio='1', n.No_BIO, iif(r.bio='2', n.Equal_BIO, iif(r.bio='3', n.Compound_BIO, "
      "iif(r.bio='4', n.Compound3Pct_BIO, NULL)))) AS NFOPercentage, ";
  sql += "w.Factor AS WPPercentage, r.rob_factor AS ROBPercentage";
  sql += from_clause(t);
  sql += " WHERE r.rate_table IN (" + placeholders(key.rate_tables.size()) + ")";
  sql += " AND r.age=?";
  sql += " AND r.bio IN (" + placeholders(key.bio_codes.size()) + ")";
  sql += " AND r.benefit_period IN (" + placeholders(key.benefit_periods.size()) + ")";
  sql += " AND r.elim_period IN (" + placeholders(key.elim_periods.size()) + ")";
  sql += companion_conditions(t);
  sql += " ORDER BY r.bio, r.elim_period, r.benefit_period";

  // Parameters follow the placeholder order of the text above: table codes, age, inflation codes,
  // benefit periods, elimination periods, then the companion values.
  std::vector<Value> params;
  for (const std::string& code : key.rate_tables) params.emplace_back(code);
  params.emplace_back(std::int64_t{key.base.age});
  for (const std::string& bio : key.bio_codes) params.emplace_back(bio);
  for (const std::int64_t bp : key.benefit_periods) params.emplace_back(bp);
  for (const std::int64_t ep : key.elim_periods) params.emplace_back(ep);
  add_companion_params(key.base, params);

  const ResultSet rows = db.query(sql, params);
  out.reserve(rows.size());
  for (std::size_t i = 0; i < rows.size(); ++i) {
    GridRateRow g;
    g.bio = field_text(rows.at(i, "bio"));
    // field_whole is given the range of the target type before the cast narrows the value.
    g.elim_period = static_cast<std::int16_t>(field_whole(rows.at(i, "elim_period"), -32768, 32767));
    g.benefit_period =
        static_cast<std::int32_t>(field_whole(rows.at(i, "benefit_period"), -2147483647 - 1, 2147483647));
    g.rates = rate_row_of(rows, i, t.limited_pay_join);
    out.push_back(std::move(g));
  }
  return out;
}

std::optional<double> rop_charge(Database& db, model::ReturnOfPremium option, std::int16_t age) {
  std::string_view sql;
  switch (option) {
    case model::ReturnOfPremium::after_10_years:
      sql = "SELECT PctCharge10 FROM ROP WHERE MaxIssueAge = ?";
      break;
    case model::ReturnOfPremium::graded:
      sql = "SELECT PctChargeGraded FROM ROP WHERE MaxIssueAge = ?";
      break;
    case model::ReturnOfPremium::after_4_years:
      sql = "SELECT PctCharge4 FROM ROP WHERE MaxIssueAge = ?";
      break;
    // Covers no rider and any other option, so no query runs.
    default:
      return 1.0;
  }
  ResultSet rows;
  try {
    const std::array<Value, 1> params = {std::int64_t{age}};
    rows = db.query(sql, params);
  } catch (const base::PlatformError&) {
    return std::nullopt;
  }
  // An issue age with no ROP row charges nothing extra.
  if (rows.empty()) return 1.0;
  // The charge is narrowed to float and then rounded by base::Round with 2.
  const float charge = static_cast<float>(number_or_zero(rows.at(0, 0)));
  return base::Round(2, charge);
}

}  // namespace ltc::plans
