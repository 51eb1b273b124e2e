/*
 * Finds a product suggestion for one client through a chain of database lookups. The chain runs:
 * the product terms for the needs-analysis answers, the state's plan of that product flag, the
 * area's benefit amount, the inflation option and the home-care share. After that come the
 * elimination and benefit period pairs, which choose_design prices with the caller's pricer
 * against a target of income times the product's target percentage. Each lookup that finds no row
 * ends the search with nullopt, except the home-care share, which falls back to 100%. Table names
 * for state plans and plan types come from the CompanyProfile and are put into the SQL text; all
 * other values are bound as parameters.
 */
#include "suggest/design_search.h"

#include <algorithm>
#include <stdexcept>

#include "base/text.h"
#include "base/vb_runtime.h"

namespace ltc::suggest {
namespace {

using plans::Database;
using plans::field_number;
using plans::field_text;
using plans::field_whole;
using plans::Value;

// Wrap numbers and text as Value bind parameters for db.query.
Value whole(std::int64_t n) { return Value(n); }
Value text(std::string s) { return Value(std::move(s)); }

// What product_selection gives for the answers.
struct ProductTerms {
  // Multiplies the area's cost figures before they are rounded to the plan's steps.
  double converter = 0;
  std::int32_t units_divisor = 0;
  // The step passed to round_to_increment for both area amounts.
  std::int16_t increment = 0;
  // Multiplied by the client's income to give the premium target.
  double target_percentage = 0;
  double rider_percentage = 0;
  // Selects the plan type row in the state-plan, inflation, home-care and period queries. It is
  // read within 0 to 255.
  std::int64_t product_flag = 0;
};

struct PlanTerms {
  double plan_factor = 0;
  std::string name;
  std::string code;
  std::uint8_t disc_tbl = 0;
};

struct InflationTerms {
  std::int16_t code = 0;
  std::string text;
};

struct HomeCareTerms {
  std::string text = "100%";
  std::int32_t percent = 100;
};

// (SAP_GetBenefitPlanParameters, the product half)
std::optional<ProductTerms> product_terms(Database& db, const SearchInputs& in) {
  const Value params[] = {whole(in.work_flag), whole(in.married_flag), Value(in.income),
                          whole(static_cast<std::int64_t>(in.interest))};
  // Income matches when it lies between min_income and max_income, both ends included. When
  // several rows match, the first by rowid wins.
  const auto rows = db.query(
      "SELECT Converter, Number_of_divisible_Units_for_premium, amount_in_multiples, "
      "Targeted_Premium_Percentage, rider_percentage, product_flag FROM product_selection "
      "WHERE work_flag = ? AND married_flag = ? AND ? BETWEEN min_income AND max_income "
      "AND hhc_interst_flag = ? ORDER BY rowid",
      params);
  if (rows.empty()) return std::nullopt;
  ProductTerms t;
  t.converter = field_number(rows.at(0, "Converter"));
  t.units_divisor =
      static_cast<std::int32_t>(field_whole(rows.at(0, "Number_of_divisible_Units_for_premium"), 0, INT32_MAX));
  // The bounds given to field_whole match the width of each field it fills.
  t.increment = static_cast<std::int16_t>(field_whole(rows.at(0, "amount_in_multiples"), INT16_MIN, INT16_MAX));
  t.target_percentage = field_number(rows.at(0, "Targeted_Premium_Percentage"));
  t.rider_percentage = field_number(rows.at(0, "rider_percentage"));
  t.product_flag = field_whole(rows.at(0, "product_flag"), 0, 255);
  return t;
}

// (SAP_GetBenefitPlanParameters, the plan half)
std::optional<PlanTerms> plan_terms(Database& db, const plans::CompanyProfile& profile, const SearchInputs& in,
                                    std::int64_t product_flag) {
  const Value params[] = {text(in.state), whole(product_flag)};
  // Only the first matching plan row by rowid is looked at.
  const auto rows = db.query("SELECT a.plan_factor, b.txt, b.code, a.disc_tbl FROM " + profile.state_plan_table_name +
                                 " a, " + profile.plan_type_table_name +
                                 " b WHERE a.plan_type_tbl = b.id AND a.state_code = ? AND a.plan_type_tbl = ? "
                                 "ORDER BY a.rowid",
                             params);
  if (rows.empty()) return std::nullopt;
  PlanTerms t;
  t.plan_factor = field_number(rows.at(0, "plan_factor"));
  t.name = field_text(rows.at(0, "txt"));
  t.code = base::trim(field_text(rows.at(0, "code")));
  t.disc_tbl = static_cast<std::uint8_t>(field_whole(rows.at(0, "disc_tbl"), 0, 255));
  // For PALME and TRIGE, a first plan whose name contains the refused word ends the search with
  // nullopt. No other plan row is tried.
  if (refuses_tamsin_plans(in.company_code) && base::icontains(t.name, "Tamsin")) return std::nullopt;
  return t;
}

// The daily or monthly cost basis of the area, in the plan's steps. The
// area is the host's free text: matched trimmed and without regard to case
// ("houston area" is "Houston Area"). (SAP_GetBenefitMaxAmounts)
std::optional<double> benefit_amount(Database& db, const SearchInputs& in, const ProductTerms& product) {
  const Value params[] = {text(in.state), text(base::trim(in.area))};
  // COLLATE NOCASE applies to the area comparison only. The state code is compared as stored after
  // trimming.
  const auto rows = db.query(
      "SELECT Adjusted_Daily_Avergage, Allowable_Minimum_DBA FROM Avg_Nursing_Home_Cost_DBA "
      "WHERE trim(statecode) = ? AND trim(area) = ? COLLATE NOCASE ORDER BY rowid",
      params);
  if (rows.empty()) return std::nullopt;
  // Example: a cost of 147.3 with converter 1 and increment 10 gives whole 147, which is not a
  // multiple of 10, so CLng(14.7) is 15 and the amount is 150. A floor of 100 stays 100, and the
  // larger of the two, 150, is used.
  const double amount =
      round_to_increment(product.increment, field_number(rows.at(0, "Adjusted_Daily_Avergage")) * product.converter);
  const double floor =
      round_to_increment(product.increment, field_number(rows.at(0, "Allowable_Minimum_DBA")) * product.converter);
  return std::max(amount, floor);
}

// (SAP_GetInflationProtectionOption)
std::optional<InflationTerms> inflation_option(Database& db, const plans::CompanyProfile& profile,
                                               const SearchInputs& in, std::int64_t product_flag) {
  const Value params[] = {whole(in.married_flag), text(in.state), whole(product_flag), Value(in.client_age)};
  // The inflation tables are limited to those the state's plans of this product flag use. Age
  // matches with both ends included.
  const auto rows = db.query(
      "SELECT bio_tbl, bio FROM bio_inflation_protection WHERE Married_Flag = ? AND bio_tbl IN "
      "(SELECT DISTINCT bio_tbl FROM " +
          profile.state_plan_table_name +
          " WHERE state_code = ? AND plan_type_tbl = ?) AND ? BETWEEN min_age AND max_age ORDER BY rowid",
      params);
  if (rows.empty()) return std::nullopt;
  InflationTerms t;
  t.code = static_cast<std::int16_t>(field_whole(rows.at(0, "bio"), 0, 255));
  // The text is looked up with the bio_tbl of the first row and its code. If the text is missing,
  // the whole search fails.
  const Value text_params[] = {rows.at(0, "bio_tbl"), whole(t.code)};
  const auto texts = db.query("SELECT txt FROM bio WHERE id = ? AND bio = ? ORDER BY rowid", text_params);
  if (texts.empty()) return std::nullopt;
  t.text = field_text(texts.at(0, "txt"));
  return t;
}

// (SAP_GetHomeCarePct)
HomeCareTerms home_care_share(Database& db, const plans::CompanyProfile& profile, const SearchInputs& in,
                              std::int64_t product_flag) {
  const Value params[] = {whole(product_flag), text(in.state), whole(in.married_flag)};
  const auto rows =
      db.query("SELECT a.HHC AS txt, a.home_care AS homecare FROM hhc_selection a, " + profile.state_plan_table_name +
                   " c WHERE c.hc_tbl = a.hc_tbl AND c.plan_type_tbl = ? AND c.state_code = ? "
                   "AND a.married_flag = ? ORDER BY a.rowid",
               params);
  HomeCareTerms t;
  // When no row matches, the defaults of "100%" and 100 stand.
  if (rows.empty()) return t;
  t.text = field_text(rows.at(0, "txt"));
  t.percent = static_cast<std::int32_t>(field_whole(rows.at(0, "homecare"), INT32_MIN, INT32_MAX));
  return t;
}

// The pairs of the work table, without rates.
std::vector<DesignRow> period_pairs(Database& db, const plans::CompanyProfile& profile, const SearchInputs& in,
                                    std::int64_t product_flag, const std::vector<std::int32_t>& periods) {
  std::vector<Value> params;
  // Table names are joined into the SQL text. Every value is added to params in the order its
  // placeholder appears.
  std::string sql =
      "SELECT c.elim_period AS ep, c.benefit_period AS bp, c.weight, c.txt AS bp_txt, b.txt AS ep_txt FROM " +
      profile.state_plan_table_name +
      " a, ep b, EP_BP_lookup c, bp d WHERE a.ep_tbl = b.id AND a.bp_tbl = d.id AND b.ep = c.elim_period "
      "AND d.bp = c.benefit_period AND c.elim_period IN (?, ?, ?) AND ";
  // Each entry of kSuggestedEliminationPeriods binds one of the three IN placeholders above.
  for (const std::int16_t days : kSuggestedEliminationPeriods) params.push_back(whole(days));
  // An empty list adds no benefit-period filter, so every benefit period of the plan is returned.
  if (!periods.empty()) {
    sql += "c.benefit_period IN (";
    for (std::size_t i = 0; i < periods.size(); ++i) {
      sql += i == 0 ? "?" : ", ?";
      params.push_back(whole(periods[i]));
    }
    sql += ") AND ";
  }
  // The rows come ordered by elimination period and then by benefit period. choose_design keeps
  // the first of any complete tie, so this order decides those ties.
  sql += "a.state_code = ? AND a.plan_type_tbl = ? ORDER BY c.elim_period, c.benefit_period";
  params.push_back(text(in.state));
  params.push_back(whole(product_flag));
  std::vector<DesignRow> rows;
  db.query_each(sql, params, [&](const plans::RowView& r) {
    DesignRow row;
    row.ep = static_cast<std::int16_t>(field_whole(r.value(r.column("ep")), INT16_MIN, INT16_MAX));
    row.bp = static_cast<std::int32_t>(field_whole(r.value(r.column("bp")), INT32_MIN, INT32_MAX));
    row.weight = static_cast<std::int32_t>(field_whole(r.value(r.column("weight")), INT32_MIN, INT32_MAX));
    row.bp_txt = field_text(r.value(r.column("bp_txt")));
    row.ep_txt = field_text(r.value(r.column("ep_txt")));
    rows.push_back(std::move(row));
  });
  return rows;
}

}  // namespace

bool refuses_tamsin_plans(std::string_view company_code) { return company_code == "PALME" || company_code == "TRIGE"; }

// Daily plans get 730, 1095 and 1460; monthly plans get 24, 36 and 48. For "FL" the shortest entry
// is left out.
std::vector<std::int32_t> suggested_benefit_periods(bool daily_plan, std::string_view state) {
  const bool florida = state == "FL";
  if (daily_plan) return florida ? std::vector<std::int32_t>{1095, 1460} : std::vector<std::int32_t>{730, 1095, 1460};
  return florida ? std::vector<std::int32_t>{36, 48} : std::vector<std::int32_t>{24, 36, 48};
}

std::optional<SearchResult> search_design(Database& db, const plans::CompanyProfile& profile, const SearchInputs& in) {
  // A missing pricer stops the search with logic_error before any query runs.
  if (!in.pricer_for) throw std::logic_error("A search needs a pricer.");
  const auto product = product_terms(db, in);
  if (!product) return std::nullopt;
  const auto plan = plan_terms(db, profile, in, product->product_flag);
  if (!plan) return std::nullopt;
  const auto amount = benefit_amount(db, in, *product);
  if (!amount) return std::nullopt;
  const auto inflation = inflation_option(db, profile, in, product->product_flag);
  if (!inflation) return std::nullopt;
  const HomeCareTerms home_care = home_care_share(db, profile, in, product->product_flag);

  // (SAP_BuildTemptable)
  const bool daily = base::icontains(plan->name, "Select");
  std::vector<DesignRow> rows =
      period_pairs(db, profile, in, product->product_flag, suggested_benefit_periods(daily, in.state));

  // (SAP_CalculatePremium)
  SuggestedPlan suggested;
  suggested.name = plan->name;
  // The cast cannot lose bits, because product_flag was read within 0 to 255.
  suggested.plan_type = static_cast<std::uint8_t>(product->product_flag);
  suggested.benefit_amount = *amount;
  suggested.inflation_code = inflation->code;
  suggested.home_care = home_care.percent;
  // Example: with an income of 50000 and a percentage of 0.05, the target is 2500. Designs priced
  // at 2400, 2499.99 and 2500 leave 2499.99 as the choice, since 2500 is not below the target.
  const double target = in.income * product->target_percentage;
  const auto chosen = choose_design(rows, in.pricer_for(suggested), target);
  if (!chosen) return std::nullopt;

  SearchResult result;
  Suggestion& s = result.suggestion;
  s.plan_name = plan->name;
  s.benefit_amount = *amount;
  s.benefit_period_text = chosen->row->bp_txt;
  s.elimination_period_text = chosen->row->ep_txt;
  s.inflation_code = inflation->code;
  s.inflation_text = inflation->text;
  s.home_care_text = home_care.text;
  s.home_care = home_care.percent;
  s.annual_premium = chosen->premium;
  result.plan_code = plan->code;
  result.elimination_period = chosen->row->ep;
  result.benefit_period = chosen->row->bp;
  result.target_premium = target;
  // Counts every period pair found, including those the pricer could not price.
  result.designs = rows.size();
  return result;
}

}  // namespace ltc::suggest
