// Invariants of the shipped state-plan database that the engine relies on
// without checking: positional tables, set starts, joins that must not drop
// rows, complete rate keys, and product names that agree with their codes.
#include <gtest/gtest.h>
#include <sqlite3.h>

#include <algorithm>
#include <cctype>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <map>
#include <set>
#include <stdexcept>
#include <string>
#include <string_view>
#include <tuple>
#include <vector>

namespace ltc::plans::data {
namespace {

using Row = std::vector<std::string>;

// The DB.sqlite in OSTREL_APP_DIR when that variable is set and non-empty; otherwise the path
// compiled in as OSTREL_PLAN_DB.
std::string database_path() {
  if (const char* dir = std::getenv("OSTREL_APP_DIR"); dir != nullptr && *dir != '\0') {
    return std::string(dir) + "/DB.sqlite";
  }
  return OSTREL_PLAN_DB;
}

// Read-only connection to the shipped database, one per test; copying is deleted so the handle is
// closed once.
class PlanDb {
 public:
  PlanDb() {
    // immutable=1 tells SQLite the file cannot change, so it reads without locking;
    // SQLITE_OPEN_URI is needed for the file: form and its query to be parsed.
    const std::string uri = "file:" + database_path() + "?immutable=1";
    if (sqlite3_open_v2(uri.c_str(), &db_, SQLITE_OPEN_READONLY | SQLITE_OPEN_URI, nullptr) != SQLITE_OK) {
      throw std::runtime_error("cannot open " + database_path());
    }
  }
  ~PlanDb() { sqlite3_close(db_); }
  PlanDb(const PlanDb&) = delete;
  PlanDb& operator=(const PlanDb&) = delete;

  // Every row of `sql` as text; `args` are bound in order.
  std::vector<Row> rows(const std::string& sql, const std::vector<std::string>& args = {}) const {
    sqlite3_stmt* stmt = nullptr;
    if (sqlite3_prepare_v2(db_, sql.c_str(), -1, &stmt, nullptr) != SQLITE_OK) {
      throw std::runtime_error(sql + ": " + sqlite3_errmsg(db_));
    }
    for (std::size_t i = 0; i < args.size(); ++i) {
      // Arguments are bound as text and copied by SQLite; comparing them with numeric columns then
      // rests on SQLite's type affinity rules.
      sqlite3_bind_text(stmt, static_cast<int>(i + 1), args[i].c_str(), -1, SQLITE_TRANSIENT);
    }
    std::vector<Row> result;
    int rc = 0;
    while ((rc = sqlite3_step(stmt)) == SQLITE_ROW) {
      Row row;
      for (int c = 0; c < sqlite3_column_count(stmt); ++c) {
        const auto* text = sqlite3_column_text(stmt, c);
        // Every column, integer or real, is read in its text form; NULL becomes an empty string.
        row.emplace_back(text == nullptr ? "" : reinterpret_cast<const char*>(text));
      }
      result.push_back(std::move(row));
    }
    // Finalized before the result code is checked, so the statement is released on the error path
    // too.
    sqlite3_finalize(stmt);
    if (rc != SQLITE_DONE) throw std::runtime_error(sql + ": " + sqlite3_errmsg(db_));
    return result;
  }

  std::int64_t number(const std::string& sql, const std::vector<std::string>& args = {}) const {
    const auto result = rows(sql, args);
    // No row throws here; a NULL value reaches std::stoll as an empty string, which throws
    // std::invalid_argument.
    if (result.empty() || result[0].empty()) throw std::runtime_error(sql + ": no value");
    return std::stoll(result[0][0]);
  }

  // First column of every row, each of which must parse as an integer.
  std::vector<std::int64_t> column(const std::string& sql) const {
    std::vector<std::int64_t> values;
    for (const auto& row : rows(sql)) values.push_back(std::stoll(row[0]));
    return values;
  }

 private:
  sqlite3* db_ = nullptr;
};

std::string lower(std::string text) {
  // Passing the byte as unsigned char keeps std::tolower defined for values above 127.
  std::transform(text.begin(), text.end(), text.begin(),
                 [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
  return text;
}
// Case-insensitive substring test: has_word("Varden II", "varden ii") is true.
bool has_word(const std::string& text, std::string_view word) {
  return lower(text).find(lower(std::string(word))) != std::string::npos;
}

// Inclusive range: iota(18, 84) has 67 values, and last below first gives an empty vector.
std::vector<std::int64_t> iota(std::int64_t first, std::int64_t last) {
  std::vector<std::int64_t> values;
  for (auto v = first; v <= last; ++v) values.push_back(v);
  return values;
}

struct Company {
  const char* state_plan;
  const char* plan_type;
};
// Each state-plan table paired with the plan-type table its plan_type_tbl column indexes.
constexpr Company kCompanies[] = {
    {"state_plan", "plan_type"},
    {"state_plan_KC_Tarns", "plan_type_MO"},
    {"state_plan_LA_Tarns", "plan_type_LA"},
    {"state_plan_NE_Tarns", "plan_type_NE"},
    {"state_plan_OK_Tarns", "plan_type_OK"},
    {"state_plan_Corwell", "plan_type_PA"},
    {"state_plan_Wexcombe", "plan_type_WX"},
};

// Lower-case so they can be matched against lower(name).
const std::set<std::string> kNyPartnershipPlans = {"dollar for dollar 50", "dollar for dollar 100", "total asset 50",
                                                   "total asset 100"};

// The NewRate states plus NY; NY here only lets an empty inflation set default to code 4, since
// New York's rate tables are chosen before this set is consulted.
const std::set<std::string> kNewTemplateStates = {
    "AK", "AL", "CO", "DC", "DE", "GA", "IA", "ID", "IL", "IN", "KY", "LA", "MD", "ME", "MI", "MN", "MO", "MS",
    "MT", "ND", "NE", "NH", "NJ", "NM", "NV", "OH", "OK", "OR", "RI", "SC", "SD", "VA", "WI", "WV", "WY", "NY"};

// The in-memory arrays as the loaders fill them.
const char* const kEpQuery = "SELECT id, ep FROM ep ORDER BY id, ep ASC";
const char* const kEpAltQuery = "SELECT id, ep FROM ep_alt ORDER BY id, ep ASC";
// Kept in storage order rather than sorted by value.
const char* const kBioQuery = "SELECT id, bio FROM bio ORDER BY rowid";
// The inner join with Age_Range would drop a bp row whose age range is missing;
// InnerJoinsKeepEveryRow checks that none is.
const char* const kBpQuery =
    "SELECT bp.id, bp.bp FROM bp, Age_Range WHERE bp.Age_Range = Age_Range.ID ORDER BY bp.id,bp.bp ASC";
const char* const kHomeCareQuery = "SELECT id, homecare FROM home_care ORDER BY id, homecare ASC";
const char* const kBenefitMaxQuery =
    "SELECT b.id, b.Min FROM benefit_max b, age_range a WHERE a.id = b.age_range "
    "ORDER BY b.id, b.age_range, b.county_index";

// Values of the set that starts at array position `start`, walking while the
// id stays equal to `start` (the way the option lists are built).
std::vector<std::int64_t> walk_set(const std::vector<Row>& array, std::int64_t start) {
  // With rows (0,30), (0,90), (2,60): walk_set(a, 0) gives {30, 90}, walk_set(a, 2) gives {60},
  // and walk_set(a, 1) is empty because position 1 holds id 0.
  std::vector<std::int64_t> values;
  for (auto i = start; i >= 0 && i < static_cast<std::int64_t>(array.size()); ++i) {
    // Stops at the first row of another set, so later rows reusing the same id are never reached.
    if (std::stoll(array[i][0]) != start) break;
    values.push_back(std::stoll(array[i][1]));
  }
  return values;
}

// Plan-type tables are read by position, so each must hold ids 0 to 15 in storage order; the
// discount tables need at least 10 rows numbered from 0 without gaps.
TEST(PlanDb, PositionalTablesHoldIdsZeroToN) {
  const PlanDb db;
  for (const auto& company : kCompanies) {
    const auto ids = db.column(std::string("SELECT id FROM ") + company.plan_type + " ORDER BY rowid");
    EXPECT_EQ(ids, iota(0, 15)) << company.plan_type;
  }
  for (const char* table : {"discount", "discount_alt"}) {
    const auto ids = db.column(std::string("SELECT id FROM ") + table + " ORDER BY rowid");
    ASSERT_GE(ids.size(), 10u) << table;
    EXPECT_EQ(ids, iota(0, static_cast<std::int64_t>(ids.size()) - 1)) << table;
  }
}

TEST(PlanDb, EverySetStartsAtItsArrayPositionAndIsAdjacent) {
  const PlanDb db;
  // Only ids matter for opt and opt_alt, so the constant 0 fills their value column.
  for (const char* query : {kEpQuery, kEpAltQuery, kBioQuery, kBpQuery, kHomeCareQuery, kBenefitMaxQuery,
                            "SELECT id, 0 FROM opt ORDER BY rowid", "SELECT id, 0 FROM opt_alt ORDER BY rowid"}) {
    const auto array = db.rows(query);
    std::set<std::string> seen;
    for (std::size_t i = 0; i < array.size(); ++i) {
      // Later rows of a run are skipped; only the first row of each run is checked.
      if (i > 0 && array[i][0] == array[i - 1][0]) continue;
      // An id met again after a different id means its set is split into two runs.
      EXPECT_TRUE(seen.insert(array[i][0]).second) << query << ": set " << array[i][0] << " split";
      // Set n must begin at array position n for walk_set to find it.
      EXPECT_EQ(array[i][0], std::to_string(i)) << query << ": set starts at position " << i;
    }
  }
}

TEST(PlanDb, StatePlanSetNumbersPointAtSetStarts) {
  const PlanDb db;
  const auto ep = db.rows(kEpQuery);
  const auto ep_alt = db.rows(kEpAltQuery);
  const auto bio = db.rows(kBioQuery);
  const auto bp = db.rows(kBpQuery);
  std::vector<std::string> without_inflation_set;
  for (const auto& company : kCompanies) {
    for (const auto& row : db.rows(std::string("SELECT state_code, plan_type_tbl, ep_tbl, bp_tbl, "
                                               "bio_tbl, hc_tbl, amt_range_tbl, age_range_tbl, "
                                               "opt_tbl, disc_tbl, nfo_tbl FROM ") +
                                   company.state_plan)) {
      const std::string where = std::string(company.state_plan) + " " + row[0] + "/" + row[1];
      // The same elimination set number indexes both ep and ep_alt, so it must start a set in
      // each.
      EXPECT_FALSE(walk_set(ep, std::stoll(row[2])).empty()) << where;
      EXPECT_FALSE(walk_set(ep_alt, std::stoll(row[2])).empty()) << where;
      EXPECT_FALSE(walk_set(bp, std::stoll(row[3])).empty()) << where;
      // An empty inflation set is collected instead of failing, so the exceptions can be compared
      // as one list below.
      if (walk_set(bio, std::stoll(row[4])).empty()) without_inflation_set.push_back(where);
      EXPECT_GT(db.number("SELECT COUNT(*) FROM home_care WHERE id = ?", {row[5]}), 0) << where;
      EXPECT_GT(db.number("SELECT COUNT(*) FROM benefit_max WHERE id = ?", {row[6]}), 0) << where;
      // age_range and discount must match exactly one row; home_care, benefit_max and opt at least
      // one.
      EXPECT_EQ(db.number("SELECT COUNT(*) FROM age_range WHERE id = ?", {row[7]}), 1) << where;
      EXPECT_GT(db.number("SELECT COUNT(*) FROM opt WHERE id = ?", {row[8]}), 0) << where;
      EXPECT_EQ(db.number("SELECT COUNT(*) FROM discount WHERE id = ?", {row[9]}), 1) << where;
      // 67 rows, one per issue age 18 to 84.
      EXPECT_EQ(db.number("SELECT COUNT(*) FROM nfo WHERE id = ?", {row[10]}), 67) << where;
    }
  }
  // The one deliberate exception: an inflation set number where no set starts.
  EXPECT_EQ(without_inflation_set, std::vector<std::string>{"state_plan_NE_Tarns NE/0"});
}

TEST(PlanDb, InnerJoinsKeepEveryRow) {
  const PlanDb db;
  // Equal counts show the join with Age_Range lost no bp row; the next line checks benefit_max the
  // same way.
  EXPECT_EQ(db.rows(kBpQuery).size(), static_cast<std::size_t>(db.number("SELECT COUNT(*) FROM bp")));
  EXPECT_EQ(db.rows(kBenefitMaxQuery).size(), static_cast<std::size_t>(db.number("SELECT COUNT(*) FROM benefit_max")));
}

TEST(PlanDb, EveryLoaderFindsRows) {
  const PlanDb db;
  for (const char* table : {"plan_type",
                            "plan_type_MO",
                            "plan_type_LA",
                            "plan_type_NE",
                            "plan_type_OK",
                            "plan_type_PA",
                            "plan_type_WX",
                            "bio",
                            "opt",
                            "opt_alt",
                            "bp",
                            "ep",
                            "ep_alt",
                            "home_care",
                            "age_range",
                            "benefit_max",
                            "discount",
                            "discount_alt",
                            "state_plan",
                            "state_plan_KC_Tarns",
                            "state_plan_LA_Tarns",
                            "state_plan_NE_Tarns",
                            "state_plan_OK_Tarns",
                            "state_plan_Corwell",
                            "state_plan_Wexcombe"}) {
    // Each table a loader reads must have at least one row.
    EXPECT_GT(db.number(std::string("SELECT COUNT(*) FROM ") + table), 0) << table;
  }
}

TEST(PlanDb, OneRowPerStateAndPlanType) {
  const PlanDb db;
  for (const auto& company : kCompanies) {
    // Grouping on upper(state_code) makes NY and ny the same state when looking for duplicate
    // state and plan-type pairs.
    EXPECT_EQ(db.number(std::string("SELECT COUNT(*) FROM (SELECT 1 FROM ") + company.state_plan +
                        " GROUP BY upper(state_code), plan_type_tbl HAVING COUNT(*) > 1)"),
              0)
        << company.state_plan;
    // Every plan_type_tbl must name an existing plan type, or joins on it would drop the row.
    EXPECT_EQ(db.number(std::string("SELECT COUNT(*) FROM ") + company.state_plan +
                        " s WHERE NOT EXISTS "
                        "(SELECT 1 FROM " +
                        company.plan_type + " t WHERE t.id = s.plan_type_tbl)"),
              0)
        << company.state_plan;
  }
}

TEST(PlanDb, StatesAndTheirAvailability) {
  const PlanDb db;
  // The 50 states and DC, as the engine's list of valid codes spells them.
  const std::string valid =
      "ALAKAZARCACOCTDEDCFLGAHIIDILINIAKSKYLAMEMDMAMIMNMSMOMTNENVNHNJNMNYNCNDOHOKORPARISCSDTNTXUTVTVAWAWVWIWY";
  std::set<Row> want;
  // Two characters at a time: the 102-character string gives 51 codes.
  for (std::size_t i = 0; i < valid.size(); i += 2) want.insert(Row{valid.substr(i, 2)});
  const auto codes = db.rows("SELECT state_code FROM state");
  EXPECT_EQ(std::set<Row>(codes.begin(), codes.end()), want);
  EXPECT_EQ(codes.size(), 51u);
  // HI is the only unavailable state.
  EXPECT_EQ(db.rows("SELECT state_code FROM state WHERE available = 0"), std::vector<Row>{{"HI"}});
  EXPECT_EQ(db.number("SELECT COUNT(*) FROM state_plan WHERE state_code = 'VT'"), 0);
  // Every other available state offers at least one plan to the default profile.
  EXPECT_EQ(db.rows("SELECT state_code FROM state s WHERE available <> 0 AND state_code <> 'VT' AND "
                    "NOT EXISTS (SELECT 1 FROM state_plan p, plan_type t WHERE p.state_code = "
                    "s.state_code AND p.available <> 0 AND t.id = p.plan_type_tbl AND t.code <> 'DUM')"),
            std::vector<Row>{});
  // Some state-plan rows are unavailable, and HI keeps rows although the state itself is
  // unavailable.
  EXPECT_GT(db.number("SELECT COUNT(*) FROM state_plan WHERE available = 0"), 0);
  EXPECT_GT(db.number("SELECT COUNT(*) FROM state_plan WHERE state_code = 'HI'"), 0);
}

TEST(PlanDb, PlaceholderPlanIsInEveryCompanyTable) {
  const PlanDb db;
  for (const auto& company : kCompanies) {
    // Each company's table must hold at least one row of plan code DUM.
    EXPECT_GT(db.number(std::string("SELECT COUNT(*) FROM ") + company.state_plan + " s, " + company.plan_type +
                        " t WHERE t.id = s.plan_type_tbl AND t.code = 'DUM'"),
              0)
        << company.state_plan;
  }
}

// For each state-plan row: every option it can be quoted with has a rate row
// in every table its state is priced from, at every issue age of the row.
TEST(PlanDb, RateKeysAreCompleteForEveryOfferedCombination) {
  const PlanDb db;
  const auto ep = db.rows(kEpQuery);
  const auto ep_alt = db.rows(kEpAltQuery);
  const auto bio = db.rows(kBioQuery);
  const auto bp = db.rows(kBpQuery);
  using Key =
      std::tuple<std::string, std::string, std::int64_t, std::int64_t, std::int64_t, std::int64_t, std::int64_t>;
  // Deduplicated keys: table, rate table, benefit period, elimination period, home care, and the
  // row's minimum and maximum issue age.
  std::set<Key> keys;
  for (const auto& company : kCompanies) {
    for (const auto& row : db.rows(std::string("SELECT s.state_code, t.code, t.txt, s.bio_tbl, s.bp_tbl, "
                                               "s.ep_tbl, s.hc_tbl, a.Min, a.Max FROM ") +
                                   company.state_plan + " s JOIN " + company.plan_type +
                                   " t ON t.id = s.plan_type_tbl JOIN age_range a ON a.id = "
                                   "s.age_range_tbl")) {
      const std::string state = row[0];
      const std::string plan = lower(row[2]);
      // plan was lower-cased above, so it can match the lower-case set.
      const bool ny_partnership = state == "NY" && kNyPartnershipPlans.count(plan) > 0;
      const bool partnership = has_word(plan, "partnership") || ny_partnership;
      std::set<std::int64_t> inflation;
      for (auto code : walk_set(bio, std::stoll(row[3]))) inflation.insert(code);
      // With no inflation set, a state in kNewTemplateStates is expected to carry code 4; a state
      // outside it fails the assertion below.
      if (inflation.empty() && kNewTemplateStates.count(state) > 0) inflation.insert(4);
      // Partnership plans in CA also need codes 2 and 3, and in NY codes 1 and 3, on top of their
      // set's codes.
      if (partnership && state == "CA") inflation.insert({2, 3});
      if (partnership && state == "NY") inflation.insert({1, 3});
      ASSERT_FALSE(inflation.empty()) << company.state_plan << " " << state << "/" << plan;

      std::vector<std::string> tables;
      // One New York table chosen by plan; elsewhere rate, plus NewRate and RateNJ where the state
      // calls for them.
      if (state == "NY") {
        tables.push_back(ny_partnership ? "rateNYPtshp" : "rateNY");
      } else {
        tables.push_back("rate");
        if (kNewTemplateStates.count(state) > 0) tables.push_back("NewRate");
        if (state == "NJ") tables.push_back("RateNJ");
      }
      std::set<std::int64_t> eps;
      for (auto v : walk_set(ep, std::stoll(row[5]))) eps.insert(v);
      for (auto v : walk_set(ep_alt, std::stoll(row[5]))) eps.insert(v);
      // Home-care values are every row with that id, not a walk from an array position.
      for (const auto& hc_row : db.rows("SELECT homecare FROM home_care WHERE id = ?", {row[6]})) {
        for (const auto& table : tables) {
          for (auto code : inflation) {
            for (auto period : walk_set(bp, std::stoll(row[4]))) {
              for (auto elim : eps) {
                // Plan code plus inflation digit, e.g. LTC and 3 give LTC3.
                keys.emplace(table, row[1] + std::to_string(code), period, elim, std::stoll(hc_row[0]),
                             std::stoll(row[7]), std::stoll(row[8]));
              }
            }
          }
        }
      }
    }
  }
  // Guards against a join that matched nothing letting the loop below pass without checking
  // anything.
  ASSERT_GT(keys.size(), 100u);
  for (const auto& [table, rate_table, period, elim, hc, min_age, max_age] : keys) {
    // bio is compared with the last character of rate_table, which holds while inflation codes are
    // single digits.
    const auto found =
        db.number("SELECT COUNT(*) FROM " + table +
                      " WHERE rate_table = ? AND bio = ? AND benefit_period = ? AND elim_period = ? AND "
                      "home_care = ? AND age BETWEEN ? AND ?",
                  {rate_table, rate_table.substr(rate_table.size() - 1), std::to_string(period), std::to_string(elim),
                   std::to_string(hc), std::to_string(min_age), std::to_string(max_age)});
    // One row per issue age: a range of 18 to 84 must count 67 rows.
    EXPECT_EQ(found, max_age - min_age + 1)
        << table << " " << rate_table << " bp " << period << " ep " << elim << " hc " << hc;
  }
}

TEST(PlanDb, CompanionFactorsCoverEveryIssueAge) {
  const PlanDb db;
  for (const char* id : {"0", "1"}) {
    // nfo ids 0 and 1 each list ages 18 to 84 in order.
    EXPECT_EQ(db.column(std::string("SELECT age FROM nfo WHERE id = ") + id + " ORDER BY age"), iota(18, 84));
  }
  for (const char* table : {"pay_factor", "Pay_FactorNYPtshp"}) {
    for (const char* code : {"0", "1", "2"}) {
      EXPECT_EQ(
          db.column(std::string("SELECT btAge FROM ") + table + " WHERE btPayFactorCode = " + code + " ORDER BY btAge"),
          iota(18, 84))
          << table << " code " << code;
    }
    // Pay-factor code 0 must be exactly 1.0 at every age.
    EXPECT_EQ(db.number(std::string("SELECT COUNT(*) FROM ") + table + " WHERE btPayFactorCode = 0 AND dblRate <> 1.0"),
              0);
  }
  // One issue age without a waiver factor and one without return-of-premium
  // charges, on purpose.
  auto wp = iota(18, 84);
  wp.erase(std::find(wp.begin(), wp.end(), 83));
  EXPECT_EQ(db.column("SELECT IssueAge FROM WP_Factor ORDER BY IssueAge"), wp);
  auto rop = iota(18, 84);
  rop.erase(std::find(rop.begin(), rop.end(), 58));
  EXPECT_EQ(db.column("SELECT MaxIssueAge FROM ROP ORDER BY MaxIssueAge"), rop);
}

TEST(PlanDb, InflationSetFiveIsCompoundOnly) {
  const PlanDb db;
  const auto bio = db.rows(kBioQuery);
  // Walking from position 5 must yield code 3 alone.
  EXPECT_EQ(walk_set(bio, 5), std::vector<std::int64_t>{3});
}

TEST(PlanDb, GrowthDurationsRunFromOneInStoredOrder) {
  const PlanDb db;
  for (const char* table : {"bio_comp", "bio_comp_alt"}) {
    // No ORDER BY, so durations must already be stored as 1, 2, 3 and so on.
    const auto rows = db.rows(std::string("SELECT duration, factor FROM ") + table);
    ASSERT_GE(rows.size(), 34u) << table;
    for (std::size_t i = 0; i < rows.size(); ++i) {
      EXPECT_EQ(std::stoll(rows[i][0]), static_cast<std::int64_t>(i + 1)) << table;
      // The factor for duration d is 1.05^d within a relative 1e-9, e.g. 1.1025 at d = 2.
      const double want = std::pow(1.05, static_cast<double>(i + 1));
      EXPECT_NEAR(std::stod(rows[i][1]), want, want * 1e-9) << table << " duration " << i + 1;
    }
  }
  EXPECT_EQ(db.number("SELECT COUNT(*) FROM bio_comp"), 40);
  EXPECT_EQ(db.number("SELECT COUNT(*) FROM bio_comp_alt"), 34);
}

TEST(PlanDb, ProductNamesAndCodes) {
  const PlanDb db;
  const std::vector<Row> want = {
      {"0", "DUM", "Placeholder Plan"},
      {"1", "LTC", "Tamsin Select"},
      {"2", "SHR", "Tamsin Select Shared"},
      {"3", "LTC", "Tamsin Select Non-Tax Qualified"},
      {"4", "PLTC", "Oriel Plus"},
      {"5", "PSHR", "Oriel Plus Shared"},
      {"6", "PLTC", "Varden II"},
      {"7", "PLTC", "Oriel Partnership"},
      {"8", "PSHR", "Oriel Partnership Shared"},
      {"9", "LTC", "Dollar for Dollar 50"},
      {"10", "LTC", "Dollar for Dollar 100"},
      {"11", "LTC", "Total Asset 50"},
      {"12", "LTC", "Total Asset 100"},
      {"13", "LPB", "Oriel Plus Limited Pay"},
      {"14", "LTC", "Tarns Select Individual"},
      {"15", "SHR", "Tarns Select Shared Benefit"},
  };
  for (const auto& company : kCompanies) {
    const auto rows = db.rows(std::string("SELECT id, code, txt FROM ") + company.plan_type + " ORDER BY id");
    // Every company's plan-type table must list the same 16 products by id.
    EXPECT_EQ(rows, want) << company.plan_type;
    for (const auto& row : rows) {
      const std::string& code = row[1];
      const std::string& name = row[2];
      // LTC and SHR form the daily family and PLTC, PSHR and LPB the monthly one; DUM is neither
      // and is skipped after the shared-name check.
      const bool daily = code == "LTC" || code == "SHR";
      const bool monthly = code == "PLTC" || code == "PSHR" || code == "LPB";
      ASSERT_TRUE(daily || monthly || code == "DUM") << name;
      // "Shared" may appear in a name exactly when the code is SHR or PSHR.
      EXPECT_EQ(has_word(name, "shared"), code == "SHR" || code == "PSHR") << name;
      if (code == "DUM") continue;
      EXPECT_EQ(daily, has_word(name, "select") || kNyPartnershipPlans.count(lower(name)) > 0) << name;
      EXPECT_EQ(monthly, has_word(name, "plus") || has_word(name, "oriel") || has_word(name, "varden ii")) << name;
    }
  }
  // New York partnership plans are only sold in New York.
  EXPECT_EQ(db.rows("SELECT DISTINCT state_code FROM state_plan WHERE plan_type_tbl BETWEEN 9 AND 12"),
            std::vector<Row>{{"NY"}});
}

TEST(PlanDb, DiscountRowsAtFixedPositions) {
  const PlanDb db;
  // preferred, couples, couples1, couples2 at each fixed position.
  const std::vector<Row> want = {
      {"10", "0", "0", "0"},  {"0", "10", "10", "0"}, {"0", "20", "0", "20"}, {"0", "25", "0", "25"},
      {"10", "1", "0", "0"},  {"0", "0", "0", "0"},   {"15", "0", "0", "0"},  {"0", "10", "10", "0"},
      {"0", "20", "0", "20"}, {"0", "30", "0", "30"}, {"15", "1", "0", "0"},  {"0", "1", "0", "0"},
  };
  // Twelve rows in storage order; position n is discount set n.
  EXPECT_EQ(db.rows("SELECT preferred, couples, couples1, couples2 FROM discount ORDER BY rowid"), want);
  for (const char* table : {"discount", "discount_alt"}) {
    // Preferred at id 6 is 15 and couples at id 8 is 20, so the sum is 35, and discount_alt must
    // give the same total.
    EXPECT_EQ(db.number(std::string("SELECT (SELECT preferred FROM ") + table + " WHERE id = 6) + " +
                        "(SELECT couples FROM " + table + " WHERE id = 8)"),
              35)
        << table;
  }
  // New York rows use only discount sets 5, 10 and 11.
  EXPECT_EQ(db.rows("SELECT DISTINCT disc_tbl FROM state_plan WHERE state_code = 'NY' ORDER BY 1"),
            (std::vector<Row>{{"5"}, {"10"}, {"11"}}));
}

TEST(PlanDb, RatesMoveWithEveryKey) {
  const PlanDb db;
  struct Case {
    const char* what;
    const char* join;  // how row b differs from row a; b must cost more
  };
  // Each join pairs row a with a row b that differs in one key, in the direction that must cost
  // more.
  const Case cases[] = {
      {"older",
       "b.rate_table = a.rate_table AND b.age = a.age + 1 AND b.benefit_period = a.benefit_period "
       "AND b.elim_period = a.elim_period AND b.home_care = a.home_care"},
      {"longer benefit",
       "b.rate_table = a.rate_table AND b.age = a.age AND b.benefit_period > a.benefit_period "
       "AND b.elim_period = a.elim_period AND b.home_care = a.home_care"},
      {"shorter elimination",
       "b.rate_table = a.rate_table AND b.age = a.age AND b.benefit_period = "
       "a.benefit_period AND b.elim_period < a.elim_period AND b.home_care = a.home_care"},
      {"more home care",
       "b.rate_table = a.rate_table AND b.age = a.age AND b.benefit_period = a.benefit_period "
       "AND b.elim_period = a.elim_period AND b.home_care > a.home_care"},
      {"higher inflation code",
       "substr(b.rate_table, 1, length(b.rate_table) - 1) = substr(a.rate_table, 1, length(a.rate_table) - 1) "
       "AND b.bio > a.bio AND b.age = a.age AND b.benefit_period = a.benefit_period "
       "AND b.elim_period = a.elim_period AND b.home_care = a.home_care"},
  };
  for (const char* table : {"rate", "NewRate", "RateNJ", "rateNY", "rateNYPtshp"}) {
    for (const auto& c : cases) {
      // For the inflation case the last character is stripped, pairing e.g. LTC1 with LTC3 of the
      // same plan code.
      const std::string from = std::string(" FROM ") + table + " a JOIN " + table + " b ON " + c.join;
      // At least one pair must exist so the next check is not empty; then no pair may have b
      // priced at or below a.
      EXPECT_GT(db.number("SELECT COUNT(*)" + from), 0) << table << " " << c.what;
      EXPECT_EQ(db.number("SELECT COUNT(*)" + from + " WHERE b.rate <= a.rate"), 0) << table << " " << c.what;
    }
    // Columns keep their order on every row.
    EXPECT_EQ(db.number(std::string("SELECT COUNT(*) FROM ") + table +
                        " WHERE NOT (rate < non_qualified_rate AND non_qualified_rate < ToAge65_Rate "
                        "AND ToAge65_Rate < \"10Pay_Rate\")"),
              0)
        << table;
  }
  // Same key, one level per table.
  const auto at_key = [&](const char* table) {
    // .at(0) throws std::out_of_range when the key row is missing, which fails the test.
    return std::stod(db.rows(std::string("SELECT rate FROM ") + table +
                             " WHERE rate_table = 'LTC3' AND age = 60 AND benefit_period = 1095 "
                             "AND elim_period = 90 AND home_care = 100")
                         .at(0)
                         .at(0));
  };
  // The same key must cost more in each table along the order of their table levels.
  EXPECT_LT(at_key("rate"), at_key("NewRate"));
  EXPECT_LT(at_key("NewRate"), at_key("RateNJ"));
  EXPECT_LT(at_key("RateNJ"), at_key("rateNY"));
  EXPECT_LT(at_key("rateNY"), at_key("rateNYPtshp"));
}

TEST(PlanDb, SuggestAProductTablesCoverTheirKeys) {
  const PlanDb db;
  // Each work/married/interest combination has income bands from 20,000 to
  // 999,999,999 without gaps, and its plan is sold in every state with plans.
  for (const auto& flags : db.rows("SELECT DISTINCT work_flag, married_flag, hhc_interst_flag "
                                   "FROM product_selection")) {
    // The three flags of the combination are bound as the query's three arguments.
    const auto bands = db.rows(
        "SELECT min_income, max_income, product_flag FROM product_selection "
        "WHERE work_flag = ? AND married_flag = ? AND hhc_interst_flag = ? "
        "ORDER BY min_income",
        flags);
    ASSERT_FALSE(bands.empty());
    EXPECT_EQ(std::stod(bands.front()[0]), 20000.0);
    EXPECT_EQ(std::stod(bands.back()[1]), 999999999.0);
    for (std::size_t i = 1; i < bands.size(); ++i) {
      // Consecutive bands meet with a 0.01 step, e.g. a band ending at 49999.99 followed by one
      // starting at 50000.
      EXPECT_NEAR(std::stod(bands[i][0]) - std::stod(bands[i - 1][1]), 0.01, 1e-6);
    }
    for (const auto& band : bands) {
      // product_flag is a plan_type_tbl value; every available state with any plan must offer that
      // plan type.
      EXPECT_EQ(db.number("SELECT COUNT(*) FROM state s WHERE s.available <> 0 AND EXISTS (SELECT 1 "
                          "FROM state_plan p WHERE p.state_code = s.state_code) AND NOT EXISTS "
                          "(SELECT 1 FROM state_plan p WHERE p.state_code = s.state_code AND "
                          "p.plan_type_tbl = ?)",
                          {band[2]}),
                0)
          << "product " << band[2];
    }
  }
  // Exactly eight distinct flag combinations.
  EXPECT_EQ(db.number("SELECT COUNT(*) FROM (SELECT DISTINCT work_flag, married_flag, hhc_interst_flag "
                      "FROM product_selection)"),
            8);
  // Inflation bands cover ages 18-84 for every set a state plan names, and
  // suggest a code of that set.
  for (const char* married : {"0", "1"}) {
    for (const auto& set : db.rows("SELECT DISTINCT bio_tbl FROM state_plan WHERE bio_tbl IN "
                                   "(SELECT id FROM bio)")) {
      for (const auto age : iota(18, 84)) {
        const auto hits = db.rows(
            "SELECT bio FROM bio_inflation_protection WHERE Married_Flag = ? AND "
            "bio_tbl = ? AND ? BETWEEN min_age AND max_age",
            {married, set[0], std::to_string(age)});
        // Exactly one band per age, so gaps and overlaps both fail here.
        ASSERT_EQ(hits.size(), 1u) << "set " << set[0] << " age " << age;
        // The suggested code must belong to the set it is suggested from.
        EXPECT_EQ(db.number("SELECT COUNT(*) FROM bio WHERE id = ? AND bio = ?", {set[0], hits[0][0]}), 1);
      }
    }
  }
  // Every elimination/benefit pair a state plan offers has a lookup row.
  EXPECT_EQ(db.number("SELECT COUNT(*) FROM state_plan s JOIN ep e ON e.id = s.ep_tbl "
                      "JOIN bp b ON b.id = s.bp_tbl WHERE NOT EXISTS (SELECT 1 FROM EP_BP_lookup l "
                      "WHERE l.elim_period = e.ep AND l.benefit_period = b.bp)"),
            0);
  // trim on both columns lets padded codes and area names still match.
  EXPECT_EQ(db.number("SELECT COUNT(*) FROM state WHERE NOT EXISTS (SELECT 1 FROM "
                      "Avg_Nursing_Home_Cost_DBA WHERE trim(statecode) = state_code AND trim(area) = 'All Areas')"),
            0);
  // Every hhc_selection row must point at an existing home_care set.
  EXPECT_EQ(db.number("SELECT COUNT(*) FROM hhc_selection WHERE hc_tbl NOT IN (SELECT id FROM home_care)"), 0);
}

TEST(PlanDb, ClientFileAndCostOfCareRows) {
  const PlanDb db;
  // ClientFile holds three fixed paths in storage order.
  EXPECT_EQ(db.rows("SELECT FilePath FROM ClientFile ORDER BY rowid"),
            (std::vector<Row>{{"c:\\no such folder\\client.dat"},
                              {"c:\\program files\\pellow\\pellow.bak"},
                              {"c:\\program files\\pellow\\pellow.dat"}}));
  // The cost-of-care index runs 1 to 52 without gaps; its first entry is Alabama and its last the
  // national average.
  EXPECT_EQ(db.column("SELECT \"Index\" FROM AvgNursingHomeCostofCare ORDER BY \"Index\" ASC"), iota(1, 52));
  EXPECT_EQ(db.rows("SELECT State FROM AvgNursingHomeCostofCare WHERE \"Index\" IN (1, 52) ORDER BY 1"),
            (std::vector<Row>{{"Alabama"}, {"National Average"}}));
}

}  // namespace
}  // namespace ltc::plans::data
