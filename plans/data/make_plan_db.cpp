// Build tool for the state-plan database shipped as DB.sqlite.
//
//   make_plan_db <output file> <script.sql>...
//
// Runs the SQL scripts in order on an in-memory database, then fills the five
// rate tables with one row for every key a state-plan row can look up, and
// writes the result to <output file> in one step. Rates are integer formulas
// of their keys (thousandths), so the same sources always give the same file.
#include <sqlite3.h>

#include <array>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <map>
#include <set>
#include <sstream>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

namespace ltc::plans::data {
namespace {

// Issue ages a rate row is written for, inclusive: 18 to 84 gives 67 ages for each key
// combination.
constexpr int kFirstAge = 18;
constexpr int kLastAge = 84;
// Benefit-period key for an unlimited period; it has its own factor in kBenefitPeriod and makes
// rob_factor return 0.
constexpr std::int64_t kUnlimited = 99999;

// Owns one in-memory SQLite connection for the whole build; copying is deleted so the handle is
// closed exactly once, by the destructor.
class Database {
 public:
  Database() {
    if (sqlite3_open(":memory:", &db_) != SQLITE_OK) {
      throw std::runtime_error("cannot open an in-memory database");
    }
  }
  ~Database() { sqlite3_close(db_); }
  Database(const Database&) = delete;
  Database& operator=(const Database&) = delete;

  void exec(const std::string& sql, std::string_view what) {
    char* error = nullptr;
    if (sqlite3_exec(db_, sql.c_str(), nullptr, nullptr, &error) != SQLITE_OK) {
      // The message is copied into a std::string before sqlite3_free releases it; when SQLite set
      // no message, the connection's last error text is used instead.
      std::string text = error != nullptr ? error : sqlite3_errmsg(db_);
      sqlite3_free(error);
      // `what` names the step or the script path, so a failing script reports its file ahead of
      // the SQLite message.
      throw std::runtime_error(std::string(what) + ": " + text);
    }
  }
  sqlite3* handle() { return db_; }

 private:
  sqlite3* db_ = nullptr;
};

// One prepared statement on a Database's connection; the Database must outlive it, and the raw
// handle is kept only to build error messages.
class Statement {
 public:
  Statement(Database& db, const std::string& sql) : db_(db.handle()) {
    if (sqlite3_prepare_v2(db_, sql.c_str(), -1, &stmt_, nullptr) != SQLITE_OK) {
      throw std::runtime_error(sql + ": " + sqlite3_errmsg(db_));
    }
  }
  ~Statement() { sqlite3_finalize(stmt_); }
  Statement(const Statement&) = delete;
  Statement& operator=(const Statement&) = delete;

  // True while there is a row; throws on an error.
  bool step() {
    const int rc = sqlite3_step(stmt_);
    if (rc == SQLITE_ROW) return true;
    if (rc == SQLITE_DONE) return false;
    throw std::runtime_error(sqlite3_errmsg(db_));
  }
  // Lets the same INSERT run again with new values; clearing the bindings means a parameter left
  // unbound for the next row is NULL rather than carried over from the row before.
  void reset() {
    sqlite3_reset(stmt_);
    sqlite3_clear_bindings(stmt_);
  }
  void bind(int index, std::int64_t value) { sqlite3_bind_int64(stmt_, index, value); }
  void bind(int index, double value) { sqlite3_bind_double(stmt_, index, value); }
  // SQLITE_TRANSIENT makes SQLite copy the text at once, so temporaries such as
  // std::to_string(bio) in write_rates may be destroyed right after the call.
  void bind(int index, const std::string& value) {
    sqlite3_bind_text(stmt_, index, value.c_str(), static_cast<int>(value.size()), SQLITE_TRANSIENT);
  }
  std::int64_t integer(int column) { return sqlite3_column_int64(stmt_, column); }
  std::string text(int column) {
    const auto* bytes = sqlite3_column_text(stmt_, column);
    // A NULL column comes back as an empty string.
    return bytes == nullptr ? std::string() : reinterpret_cast<const char*>(bytes);
  }

 private:
  sqlite3* db_;
  sqlite3_stmt* stmt_ = nullptr;
};

std::string read_script(const std::string& path) {
  // Binary mode keeps the script's bytes unchanged; the whole text goes to one sqlite3_exec call,
  // which runs its statements in order.
  std::ifstream in(path, std::ios::binary);
  if (!in) throw std::runtime_error("cannot read " + path);
  std::ostringstream text;
  text << in.rdbuf();
  return text.str();
}

// ---- Which rate table a state-plan row is priced from ----------------------

// States priced from NewRate.
constexpr std::array<std::string_view, 35> kNewRateStates = {
    "AK", "AL", "CO", "DC", "DE", "GA", "IA", "ID", "IL", "IN", "KY", "LA", "MD", "ME", "MI", "MN", "MO", "MS",
    "MT", "ND", "NE", "NH", "NJ", "NM", "NV", "OH", "OK", "OR", "RI", "SC", "SD", "VA", "WI", "WV", "WY"};

// Plan names exactly as stored in the plan-type tables; the match in contains is exact and
// case-sensitive.
constexpr std::array<std::string_view, 4> kNyPartnershipPlans = {"Dollar for Dollar 50", "Dollar for Dollar 100",
                                                                 "Total Asset 50", "Total Asset 100"};

template <std::size_t N>
bool contains(const std::array<std::string_view, N>& list, std::string_view value) {
  for (const auto item : list) {
    if (item == value) return true;
  }
  return false;
}

// Every table a row of `state` may read: New York splits by plan, New Jersey
// uses RateNJ for limited pay and NewRate otherwise, and Suggest A Product
// reads `rate` for every state but New York.
std::vector<std::string> rate_tables_for(const std::string& state, const std::string& plan) {
  // New York rows read one table only: "Total Asset 50" goes to rateNYPtshp, any other plan to
  // rateNY. Elsewhere NJ yields rate, NewRate and RateNJ, while a state on neither list yields
  // rate alone.
  if (state == "NY") {
    return {contains(kNyPartnershipPlans, plan) ? "rateNYPtshp" : "rateNY"};
  }
  std::vector<std::string> tables = {"rate"};
  if (contains(kNewRateStates, state)) tables.emplace_back("NewRate");
  if (state == "NJ") tables.emplace_back("RateNJ");
  return tables;
}

// Union of the benefit periods, elimination periods and home-care percentages seen for one table
// and plan code.
struct KeyValues {
  std::set<std::int64_t> benefit_periods, elim_periods, home_care;
};

// table -> plan-type code -> the key values its rows use.
using RateKeys = std::map<std::string, std::map<std::string, KeyValues>>;

// The first column of every row whose id equals `set`, deduplicated and sorted by std::set; a
// fresh statement is prepared on each call.
std::set<std::int64_t> set_values(Database& db, const std::string& sql, std::int64_t set) {
  Statement query(db, sql);
  query.bind(1, set);
  std::set<std::int64_t> values;
  while (query.step()) values.insert(query.integer(0));
  return values;
}

RateKeys collect_rate_keys(Database& db) {
  struct Company {
    const char* state_plan;
    const char* plan_type;
  };
  // Each state-plan table paired with the plan-type table that its plan_type_tbl column indexes.
  constexpr std::array<Company, 7> kCompanies = {{
      {"state_plan", "plan_type"},
      {"state_plan_KC_Tarns", "plan_type_MO"},
      {"state_plan_LA_Tarns", "plan_type_LA"},
      {"state_plan_NE_Tarns", "plan_type_NE"},
      {"state_plan_OK_Tarns", "plan_type_OK"},
      {"state_plan_Corwell", "plan_type_PA"},
      {"state_plan_Wexcombe", "plan_type_WX"},
  }};
  RateKeys keys;
  for (const auto& company : kCompanies) {
    // The inner join drops a state-plan row whose plan type is missing, so such a row contributes
    // no rate keys.
    Statement rows(db, std::string("SELECT s.state_code, t.code, t.txt, s.bp_tbl, s.ep_tbl, s.hc_tbl FROM ") +
                           company.state_plan + " s JOIN " + company.plan_type +
                           " t ON t.id = s.plan_type_tbl ORDER BY s.rowid");
    while (rows.step()) {
      const std::string state = rows.text(0);
      const std::string code = rows.text(1);
      const std::string plan = rows.text(2);
      const auto bps = set_values(db, "SELECT bp FROM bp WHERE id = ?", rows.integer(3));
      auto eps = set_values(db, "SELECT ep FROM ep WHERE id = ?", rows.integer(4));
      // Elimination periods of ep and ep_alt with the same set number are merged, so rates exist
      // whichever list a quote uses.
      eps.merge(set_values(db, "SELECT ep FROM ep_alt WHERE id = ?", rows.integer(4)));
      const auto hcs = set_values(db, "SELECT homecare FROM home_care WHERE id = ?", rows.integer(5));
      // An empty option set would give this plan no rate rows at all, so the build stops instead.
      if (bps.empty() || eps.empty() || hcs.empty()) {
        throw std::runtime_error(std::string(company.state_plan) + " row " + state + "/" + plan +
                                 " points to an empty option set");
      }
      for (const auto& table : rate_tables_for(state, plan)) {
        // Keys from all rows sharing a table and plan code are pooled; write_rates writes their
        // full cross product, which can include combinations no single row offers.
        auto& values = keys[table][code];
        values.benefit_periods.insert(bps.begin(), bps.end());
        values.elim_periods.insert(eps.begin(), eps.end());
        values.home_care.insert(hcs.begin(), hcs.end());
      }
    }
  }
  return keys;
}

// ---- Rate formula ------------------------------------------------------------

// Factors in thousandths. Rates rise with age, benefit period, home-care share
// and inflation code, fall with a longer elimination period, and each table,
// column and plan code has its own level.
struct Factor {
  std::string_view key;
  std::int64_t per_mille;
};

constexpr std::array<Factor, 5> kTableLevel = {
    {{"rate", 1000}, {"NewRate", 1100}, {"RateNJ", 1200}, {"rateNY", 1300}, {"rateNYPtshp", 1400}}};
constexpr std::array<Factor, 6> kCodeLevel = {
    {{"DUM", 500}, {"LTC", 1000}, {"SHR", 900}, {"PLTC", 330}, {"PSHR", 300}, {"LPB", 350}}};

struct NumericFactor {
  std::int64_t key;
  std::int64_t per_mille;
};
constexpr std::array<NumericFactor, 7> kBenefitPeriod = {
    {{24, 800}, {36, 1000}, {48, 1180}, {730, 800}, {1095, 1000}, {1460, 1180}, {kUnlimited, 1550}}};
constexpr std::array<NumericFactor, 6> kElimPeriod = {
    {{0, 1250}, {30, 1100}, {60, 1040}, {90, 1000}, {180, 900}, {365, 800}}};
constexpr std::array<NumericFactor, 2> kHomeCare = {{{50, 850}, {100, 1000}}};
constexpr std::array<NumericFactor, 4> kInflation = {{{1, 1000}, {2, 1450}, {3, 1850}, {4, 1950}}};

// Column levels: rate, non_qualified_rate, 10Pay_Rate, ToAge65_Rate.
constexpr std::array<std::int64_t, 4> kColumnLevel = {1000, 1060, 2450, 1800};

// Annual rate per unit at age 40, 1095 days / 36 months, 90 days, 100% home
// care, no inflation, plan code LTC, table `rate`: 45.000.
constexpr std::int64_t kBaseRate = 45000;

// Linear lookup in a factor table; a key with no entry throws, naming `what` and the key, so an
// option in the database without a factor fails the build instead of getting a default.
template <typename Key, std::size_t N, typename Entry>
std::int64_t factor_of(const std::array<Entry, N>& table, const Key& key, std::string_view what) {
  for (const auto& entry : table) {
    if (entry.key == key) return entry.per_mille;
  }
  std::ostringstream text;
  text << "no " << what << " factor for " << key;
  throw std::runtime_error(text.str());
}

// Multiplies by a factor in thousandths, rounding half up for non-negative values: scale(45000,
// 1100) = (49500000 + 500) / 1000 = 49500.
std::int64_t scale(std::int64_t value, std::int64_t per_mille) { return (value * per_mille + 500) / 1000; }

// Age factor in millionths: 5% a year, 1.0 at age 40.
std::array<std::int64_t, kLastAge + 1> age_factors() {
  // Indexed by age directly; entries below kFirstAge stay 0 and are never read.
  std::array<std::int64_t, kLastAge + 1> factors{};
  factors[40] = 1000000;
  // Age 41 gets (1000000 × 105 + 50) / 100 = 1050000; each older age builds on the rounded value
  // before it.
  for (int age = 41; age <= kLastAge; ++age) factors[age] = (factors[age - 1] * 105 + 50) / 100;
  // Walks down from 40 dividing by 1.05: age 39 gets (1000000 × 100 + 52) / 105 = 952381.
  for (int age = 39; age >= kFirstAge; --age) factors[age] = (factors[age + 1] * 100 + 52) / 105;
  return factors;
}

// Restoration-of-benefits factor: 1 + charge by age band; not offered (0)
// with an unlimited benefit period.
double rob_factor(int age, std::int64_t benefit_period) {
  // Below the unlimited case the bands run: age 49 gives 1.06, 50 gives 1.08, 65 and older 1.10.
  if (benefit_period == kUnlimited) return 0.0;
  if (age < 50) return 1.06;
  if (age < 65) return 1.08;
  return 1.10;
}

// For each table and plan code writes 4 inflation codes × 67 ages × the pooled benefit,
// elimination and home-care values; each target table must already exist with these columns from
// the scripts.
void write_rates(Database& db, const RateKeys& keys) {
  const auto ages = age_factors();
  for (const auto& [table, codes] : keys) {
    Statement insert(db, "INSERT INTO " + table +
                             " (rate_table, age, bio, benefit_period, elim_period, home_care,"
                             " rob_factor, rate, non_qualified_rate, \"10Pay_Rate\", \"ToAge65_Rate\")"
                             " VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)");
    const std::int64_t table_level = factor_of(kTableLevel, std::string_view(table), "table");
    for (const auto& [code, values] : codes) {
      const std::int64_t code_level = factor_of(kCodeLevel, std::string_view(code), "plan code");
      for (std::int64_t bio = 1; bio <= 4; ++bio) {
        // The plan code with the inflation digit appended, e.g. LTC and 3 give LTC3; bio is also
        // stored on its own, as text.
        const std::string rate_table = code + std::to_string(bio);
        for (int age = kFirstAge; age <= kLastAge; ++age) {
          for (const auto bp : values.benefit_periods) {
            for (const auto ep : values.elim_periods) {
              for (const auto hc : values.home_care) {
                // Worked case: age 40, benefit 1095, elimination 90, home care 100, inflation 1,
                // code LTC, table rate make every factor 1000, so base stays 45000 thousandths;
                // the rate column is 45.0 and ToAge65_Rate is scale(45000, 1800) = 81000, i.e.
                // 81.0.
                std::int64_t base = (kBaseRate * ages[age] + 500000) / 1000000;
                base = scale(base, factor_of(kBenefitPeriod, bp, "benefit period"));
                base = scale(base, factor_of(kElimPeriod, ep, "elimination period"));
                base = scale(base, factor_of(kHomeCare, hc, "home care"));
                base = scale(base, factor_of(kInflation, bio, "inflation"));
                base = scale(base, code_level);
                base = scale(base, table_level);
                insert.bind(1, rate_table);
                insert.bind(2, std::int64_t{age});
                insert.bind(3, std::to_string(bio));
                insert.bind(4, bp);
                insert.bind(5, ep);
                insert.bind(6, hc);
                insert.bind(7, rob_factor(age, bp));
                // Columns 8 to 11 take the levels of kColumnLevel in order; because those levels
                // rise from rate through non_qualified_rate and ToAge65_Rate to 10Pay_Rate, rows
                // keep the column order plan_db_test checks.
                for (int column = 0; column < 4; ++column) {
                  const auto thousandths = scale(base, kColumnLevel[column]);
                  insert.bind(8 + column, static_cast<double>(thousandths) / 1000.0);
                }
                // step returns false once the row is in; a constraint or schema error throws and
                // aborts the whole build.
                insert.step();
                insert.reset();
              }
            }
          }
        }
      }
    }
  }
}

// Wraps text as an SQL string literal, doubling each single quote: it's.db becomes 'it''s.db'.
std::string quoted(const std::string& text) {
  std::string out = "'";
  for (const char c : text) {
    out += c;
    if (c == '\'') out += '\'';
  }
  return out + "'";
}

void build(const std::string& output, const std::vector<std::string>& scripts) {
  Database db;
  db.exec("PRAGMA foreign_keys = ON", "settings");
  // Scripts and generated rates share one transaction; an exception before COMMIT means no output
  // file is written.
  db.exec("BEGIN", "transaction");
  for (const auto& script : scripts) db.exec(read_script(script), script);
  write_rates(db, collect_rate_keys(db));
  db.exec("COMMIT", "transaction");
  // Runs after COMMIT to gather query-planner statistics, which VACUUM INTO carries into the
  // output.
  db.exec("ANALYZE", "statistics");

  const std::filesystem::path target(output);
  std::filesystem::path partial = target;
  partial += ".partial";
  // VACUUM INTO fails on an existing non-empty file, so a leftover from an earlier failed run is
  // removed first; remove does nothing when the file is absent.
  std::filesystem::remove(partial);
  db.exec("VACUUM INTO " + quoted(partial.string()), "writing " + partial.string());
  // Only a finished copy is moved onto the output name, so a failed write leaves any earlier
  // output file as it was.
  std::filesystem::rename(partial, target);
}

}  // namespace
}  // namespace ltc::plans::data

int main(int argc, char** argv) {
  // Needs the output path and at least one script.
  if (argc < 3) {
    std::cerr << "usage: make_plan_db <output file> <script.sql>...\n";
    return 2;
  }
  try {
    // Scripts run in command-line order, from argv[2] onward.
    ltc::plans::data::build(argv[1], std::vector<std::string>(argv + 2, argv + argc));
  } catch (const std::exception& e) {
    std::cerr << "make_plan_db: " << e.what() << '\n';
    // Exit codes: 2 for wrong usage, 1 for any exception during the build, 0 on success.
    return 1;
  }
  return 0;
}
