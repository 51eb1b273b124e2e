/*
 * Opens the read-only state-plan database, picks a company's table names and headings, and loads
 * the plan tables into PlanState through one generic loader, load_table. A run calls Initialize
 * first, which sets the company profile and the case's state; load_plan_rows then loads the option
 * tables, or takes them from a PlanRowsCache, and load_state_plans adds each state's state-plan
 * rows as insureds' states are met. The cache keeps loaded sets per company code and per New York
 * or other state, and per company and state for state-plan rows. A front cache copies the entries
 * it reads from a shared cache into its own maps, so later look-ups take only the front's lock.
 */
#include "plans/plan_tables.h"

#include <algorithm>
#include <array>
#include <limits>

#include "base/errors.h"
#include "base/files.h"
#include "base/text.h"
#include "base/vb_runtime.h"
#include "plans/sqlite_database.h"

namespace ltc::plans {
namespace {

using messages::Reporter;

using messages::kFatal;

// Report heading for the private-label companies of kPrivateLabels; every other company gets
// kInsurerTitle.
constexpr std::string_view kFirstTitle = "A SUGGESTED LONG TERM CARE COVERAGE PLAN OFFERED BY";
constexpr std::string_view kInsurerTitle = "A SUGGESTED LONG TERM CARE INSURANCE PLAN OFFERED BY";

// One private-label company: its state-plan and plan-type table names, the states it sells in and
// its name. An empty entry in `states` marks an unused slot.
struct PrivateLabel {
  std::uint8_t code;
  std::string_view state_plan_table;
  std::string_view plan_type_table;
  std::array<std::string_view, 2> states;
  std::string_view name;
};

// Searched by private_label on `code`; codes 1 to 5 are the only ones listed.
constexpr std::array<PrivateLabel, 5> kPrivateLabels = {{
    {1, "state_plan_KC_Tarns", "plan_type_MO", {"MO", "KS"}, "Tarns Life Insurance Company of Kansas City"},
    {2, "state_plan_LA_Tarns", "plan_type_LA", {"LA", ""}, "Tarns Life Insurance Company of Louisiana"},
    {3, "state_plan_NE_Tarns", "plan_type_NE", {"NE", ""}, "Tarns Life Insurance Company of Nebraska"},
    {4, "state_plan_OK_Tarns", "plan_type_OK", {"OK", ""}, "Tarns Life Insurance Company of Oklahoma"},
    {5, "state_plan_Corwell", "plan_type_PA", {"PA", ""}, "Corwell Mutual Life Insurance Company"},
}};

// Linear search; null for any code not in kPrivateLabels, which sends company_profile to its
// default branch.
const PrivateLabel* private_label(std::uint8_t code) {
  for (const auto& label : kPrivateLabels) {
    if (label.code == code) return &label;
  }
  return nullptr;
}

// The bounds handed to field_whole are the target type's own, so the cast only narrows a value
// already within them; to_int16 and to_int32 follow the same pattern.
std::uint8_t to_byte(const Value& v) {
  return static_cast<std::uint8_t>(field_whole(v, 0, std::numeric_limits<std::uint8_t>::max()));
}
std::int16_t to_int16(const Value& v) {
  return static_cast<std::int16_t>(
      field_whole(v, std::numeric_limits<std::int16_t>::min(), std::numeric_limits<std::int16_t>::max()));
}
std::int32_t to_int32(const Value& v) {
  return static_cast<std::int32_t>(
      field_whole(v, std::numeric_limits<std::int32_t>::min(), std::numeric_limits<std::int32_t>::max()));
}
float to_single(const Value& v) { return static_cast<float>(field_number(v)); }
// Trailing blanks are removed from every text field; leading blanks stay.
std::string to_text(const Value& v) { return base::rtrim(field_text(v)); }

template <std::size_t N>
using Names = std::array<std::string_view, N>;
template <std::size_t N>
using Fields = std::array<Value, N>;

// The common shape of the loaders: run the query, convert every row (its
// fields in the order of `names`), keep the rows only when there is at least
// one. A failing query or conversion is reported under the loader's name at
// severity 3.
template <class Query, class Table, std::size_t N, class Convert>
bool load_table(Reporter& reporter, Database* db, std::string_view routine, const Query& sql,
                std::span<const Value> params, const Names<N>& names, Table& table, Convert convert) {
  // The guard names this loader for as long as it runs; `step` records how far it got and goes
  // into any error message.
  messages::ContextGuard context(reporter, kDBFunctionsModule, routine);
  std::string_view step = "Before opening the recordset";
  // Cleared before the query, and rows are moved in only after the query has finished, so a failed
  // load leaves the table empty rather than partly filled.
  table.clear();
  std::vector<typename Table::value_type> rows;
  try {
    if (db == nullptr) throw base::PlatformError("The state-plan database is not open.");
    std::array<std::size_t, N> at{};
    bool resolved = false;
    Fields<N> fields;
    db->query_each(sql, params, [&](const RowView& row) {
      // Column positions are looked up by name once, on the first row, and reused for the rest.
      // The query's column order therefore need not match `names`, but each name must match a
      // column name the row reports. If there are no rows, `step` stays at its opening text.
      if (!resolved) {
        step = "Reading the rows";
        for (std::size_t k = 0; k < N; ++k) at[k] = row.column(names[k]);
        resolved = true;
      }
      // `fields` is reused for every row; `convert` reads it by the index of each name in `names`.
      for (std::size_t k = 0; k < N; ++k) fields[k] = row.value(at[k]);
      rows.push_back(convert(fields));
    });
    table = std::move(rows);
    // An empty result returns false even though the query succeeded. Callers read that as "not
    // loaded".
    return !table.empty();
  } catch (const base::VbError& e) {
    messages::Message m{std::string(kDBFunctionsModule),
                        std::string(routine),
                        e.what(),
                        messages::kUnexpected,
                        e.number(),
                        {},
                        false,
                        {},
                        std::string(step)};
    // VbError carries an error number into the message; the PlatformError branch below has none.
    // Any other exception type is not caught here.
    reporter.report_message(m);
  } catch (const base::PlatformError& e) {
    messages::Message m{std::string(kDBFunctionsModule),
                        std::string(routine),
                        e.what(),
                        messages::kUnexpected,
                        std::nullopt,
                        {},
                        false,
                        {},
                        std::string(step)};
    reporter.report_message(m);
  }
  return false;
}

// Company code 99 reads the opt_alt, ep_alt and discount_alt tables in place of opt, ep and
// discount.
bool uses_alt_tables(std::uint8_t company_code) { return company_code == 99; }

// The state codes are stored upper-case and compared byte for byte, so the
// code is bound upper-cased: the same row as a case-blind comparison.
constexpr FixedQuery kStateInfoQuery(
    "SELECT state_number, available FROM state WHERE state_code = ? ORDER BY state_code");

// Column list shared by the three state-plan query forms built in state_plan_query. The rows
// report names without the `sp.` prefix, and those names are what kStatePlanNames looks up.
constexpr std::string_view kStatePlanColumns =
    "sp.state_code, sp.plan_type_tbl, sp.plan_factor, sp.nfo_factor, sp.bio_tbl, sp.opt_tbl, "
    "sp.bp_tbl, sp.hc_tbl, sp.ep_tbl, sp.age_range_tbl, sp.amt_range_tbl, sp.disc_tbl, sp.nfo_tbl";

constexpr Names<13> kStatePlanNames = {"state_code",    "plan_type_tbl", "plan_factor", "nfo_factor", "bio_tbl",
                                       "opt_tbl",       "bp_tbl",        "hc_tbl",      "ep_tbl",     "age_range_tbl",
                                       "amt_range_tbl", "disc_tbl",      "nfo_tbl"};

// Each index follows the order of kStatePlanNames, so a change to that list means the same change
// here.
StatePlanRow state_plan_row(const Fields<13>& f) {
  StatePlanRow row;
  row.state_code = to_text(f[0]);
  row.plan_type_tbl = to_byte(f[1]);
  row.plan_factor = to_single(f[2]);
  row.nfo_factor = to_single(f[3]);
  row.bio_tbl = to_byte(f[4]);
  row.opt_tbl = to_byte(f[5]);
  row.bp_tbl = to_byte(f[6]);
  row.hc_tbl = to_byte(f[7]);
  row.ep_tbl = to_byte(f[8]);
  row.age_range_tbl = to_byte(f[9]);
  row.amt_range_tbl = to_byte(f[10]);
  row.disc_tbl = to_byte(f[11]);
  row.nfo_tbl = to_byte(f[12]);
  return row;
}

}  // namespace

// The index is signed; a negative or too-large value, for instance before product validation has
// chosen a row, gives null instead of reading outside the table.
const StatePlanRow* selected_state_plan(const PlanState& state) {
  const auto at = state.selection.current_state_plan;
  if (at < 0 || static_cast<std::size_t>(at) >= state.tables.state_plan_table.size()) return nullptr;
  return &state.tables.state_plan_table[static_cast<std::size_t>(at)];
}

// plan_type_tbl is used as a position in plan_type_table, not matched against the rows' `id`
// fields. For example, plan_type_tbl 3 on a three-row table gives null.
const PlanTypeRow* plan_type_of(const PlanTables& tables, const StatePlanRow& row) {
  if (row.plan_type_tbl >= tables.plan_type_table.size()) return nullptr;
  return &tables.plan_type_table[row.plan_type_tbl];
}

// Exact, case-sensitive match: "KCM" gives 1 but "kcm" gives 0, and so does any code not listed.
std::uint8_t company_code_for_agent(std::string_view agent) {
  if (agent == "WX" || agent == "WXM" || agent == "WXE" || agent == "WXME") return 7;
  if (agent == "CW" || agent == "CWM") return 5;
  if (agent == "KC" || agent == "KCM") return 1;
  if (agent == "LA" || agent == "LAM") return 2;
  if (agent == "NE" || agent == "NEM") return 3;
  if (agent == "OK" || agent == "OKM") return 4;
  return 0;
}

// Under the host the company comes from the agent code. Otherwise it comes from a numeric relay
// entry, defaulting to 0.
std::uint8_t company_code_of_case(const ini::IniFile& relay, bool under_host) {
  if (under_host) return company_code_for_agent(relay.read_text("LTC.AgentCode"));
  const double number = relay.read_number("LTC.CompanyCode", 0);
  // Values outside this range are rejected before CLng runs, so the conversion cannot overflow.
  // The check after CLng catches an in-range value that rounds to -1 or 256; for example, 4.4
  // becomes 4.
  if (number < -0.5 || number > 255.5) return 0;
  const std::int32_t whole = base::CLng(number);
  return whole < 0 || whole > 255 ? std::uint8_t{0} : static_cast<std::uint8_t>(whole);
}

// `client_state` only chooses the insurer name in the default branch; callers that need only the
// table names pass an empty state.
CompanyProfile company_profile(std::uint8_t company_code, std::string_view client_state) {
  CompanyProfile profile;
  if (const PrivateLabel* label = private_label(company_code)) {
    profile.state_plan_table_name = std::string(label->state_plan_table);
    profile.plan_type_table_name = std::string(label->plan_type_table);
    // Empty slots are dropped, so company 1 gets two states in its filter and companies 2 to 5 get
    // one each.
    for (auto s : label->states) {
      if (!s.empty()) profile.state_filter.emplace_back(s);
    }
    profile.company_name = std::string(label->name);
    profile.report_title = std::string(kFirstTitle);
    return profile;
  }
  // Company 7 has its own tables but keeps the insurer name and title of the default branch. Any
  // other code that is not a private label uses the default tables state_plan and plan_type.
  if (company_code == 7) {
    profile.state_plan_table_name = "state_plan_Wexcombe";
    profile.plan_type_table_name = "plan_type_WX";
  }
  profile.company_name = std::string(client_state == "NY" ? kInsurerNewYorkName : kInsurerName);
  profile.report_title = std::string(kInsurerTitle);
  return profile;
}

// Returns an empty string on success and a message on failure. The old connection is released
// first, so a failure leaves `db` null and every later loader reports that the database is not
// open.
std::string open_database(PlanTables& tables, std::string_view app_folder) {
  tables.db.reset();
  const auto path = base::find_file_no_case(app_folder, kDatabaseFileName);
  if (!path) return "Database not found";
  try {
    tables.db = SqliteDatabase::open_read_only(*path);
  } catch (const base::PlatformError&) {
    return "Database could not be opened";
  }
  return {};
}

// The database is always opened read-only, whatever the last argument. A failure is reported as
// fatal.
bool OpenDB(Reporter& reporter, PlanState& state, std::string_view app_folder, bool /*read_only*/) {
  messages::ContextGuard context(reporter, kDBFunctionsModule, "Function OpenDB");
  const std::string failure = open_database(state.tables, app_folder);
  if (failure.empty()) return true;
  reporter.report(kDBFunctionsModule, "Function OpenDB", failure, kFatal);
  return false;
}

void close_database(PlanTables& tables) { tables.db.reset(); }

// Must run before load_plan_rows: it sets the case's state code, which both the cache key and the
// discount footnotes depend on.
bool Initialize(Reporter& reporter, PlanState& state, model::PlanInfo& plan, const model::Insured& client,
                CaseContext& context) {
  messages::ContextGuard guard(reporter, kDBFunctionsModule, "Function Initialize");
  state.tables.profile = company_profile(plan.company_code, client.state);
  plan.company_name = state.tables.profile.company_name;
  // Under the host, display_mode keeps whatever value it already had.
  if (!context.under_host) {
    context.display_mode = base::CInt(context.relay.read_number("LTC.DisplayMode", 0));
  }
  if (!get_state_info(reporter, state, client.state)) {
    reporter.report(kDBFunctionsModule, "Function Initialize",
                    "Could not obtain state and plan information for initialization.", kFatal);
    return false;
  }
  return true;
}

// The state code is stored before the look-up, so it is set even when this fails. The result is
// false when the state is unknown, when the query fails, or when the state is marked unavailable.
// Only the first matching row is used.
bool get_state_info(Reporter& reporter, PlanState& state, std::string_view state_code) {
  state.selection.current_state_code = std::string(state_code);
  std::vector<std::pair<std::int16_t, bool>> found;
  const Value key[] = {base::upper(state_code)};
  load_table(reporter, state.tables.db.get(), "Function gpbGetStateInfo", kStateInfoQuery, key,
             Names<2>{"state_number", "available"}, found, [](const Fields<2>& f) {
               return std::pair{to_int16(f[0]), field_number(f[1]) != 0};
             });
  if (found.empty()) return false;
  state.selection.current_state_number = found.front().first;
  state.selection.current_state_available = found.front().second;
  return state.selection.current_state_available;
}

// The table name comes from the company profile. For example, company 3 reads plan_type_NE and
// company 0 reads plan_type.
bool LoadPlanTypeTbl(Reporter& reporter, PlanTables& tables, std::uint8_t company_code) {
  const std::string sql =
      "SELECT id, code, txt FROM " + company_profile(company_code, {}).plan_type_table_name + " ORDER BY id";
  return load_table(reporter, tables.db.get(), "Function LoadPlanTypeTbl", sql, {}, Names<3>{"id", "code", "txt"},
                    tables.plan_type_table, [](const Fields<3>& f) {
                      PlanTypeRow row;
                      row.id = to_byte(f[0]);
                      // A four-character field: longer codes are cut, blanks
                      // on either side go once here.
                      row.code = base::trim(to_text(f[1]).substr(0, 4));
                      // Example: " AB CDE" becomes " AB CDE" after to_text, " AB " after the cut,
                      // and "AB" after the trim.
                      row.txt = to_text(f[2]);
                      return row;
                    });
}

bool LoadBIOTbl(Reporter& reporter, PlanTables& tables) {
  return load_table(reporter, tables.db.get(), "Function LoadBIOTbl", "SELECT id, bio, txt FROM bio ORDER BY rowid", {},
                    Names<3>{"id", "bio", "txt"}, tables.bio_table, [](const Fields<3>& f) {
                      return BIORow{to_byte(f[0]), to_byte(f[1]), to_text(f[2])};
                    });
}

bool LoadOptTbl(Reporter& reporter, PlanTables& tables, std::uint8_t company_code) {
  const std::string sql =
      std::string("SELECT id, opts FROM ") + (uses_alt_tables(company_code) ? "opt_alt" : "opt") + " ORDER BY rowid";
  return load_table(reporter, tables.db.get(), "Function LoadOptTbl", sql, {}, Names<2>{"id", "opts"},
                    tables.option_table, [](const Fields<2>& f) {
                      return OptRow{to_byte(f[0]), to_text(f[1])};
                    });
}

// The inner join drops any benefit period whose Age_Range has no row in Age_Range. The ordering
// keeps each id's rows together, with periods in ascending order.
bool LoadBPTbl(Reporter& reporter, PlanTables& tables) {
  return load_table(reporter, tables.db.get(), "Function LoadBPTbl",
                    "SELECT bp.id, bp.bp, bp.txt, Age_Range.min, Age_Range.max FROM bp, Age_Range "
                    "WHERE bp.Age_Range = Age_Range.ID ORDER BY bp.id, bp.bp ASC",
                    {}, Names<5>{"id", "bp", "txt", "min", "max"}, tables.benefit_period_table, [](const Fields<5>& f) {
                      BPRow row;
                      row.id = to_byte(f[0]);
                      row.bp = to_int32(f[1]);
                      row.txt = to_text(f[2]);
                      row.min = to_byte(f[3]);
                      row.max = to_byte(f[4]);
                      return row;
                    });
}

bool LoadEPTbl(Reporter& reporter, PlanTables& tables, std::uint8_t company_code) {
  const std::string sql = std::string("SELECT id, ep, txt FROM ") + (uses_alt_tables(company_code) ? "ep_alt" : "ep") +
                          " ORDER BY id, ep ASC";
  return load_table(reporter, tables.db.get(), "Function LoadEPTbl", sql, {}, Names<3>{"id", "ep", "txt"},
                    tables.elimination_period_table, [](const Fields<3>& f) {
                      return EPRow{to_byte(f[0]), to_int16(f[1]), to_text(f[2])};
                    });
}

bool LoadHCTbl(Reporter& reporter, PlanTables& tables) {
  return load_table(reporter, tables.db.get(), "Function LoadHCTbl",
                    "SELECT id, homecare, txt FROM home_care ORDER BY id, homecare ASC", {},
                    Names<3>{"id", "homecare", "txt"}, tables.home_care_table, [](const Fields<3>& f) {
                      return HCRow{to_byte(f[0]), to_int32(f[1]), to_text(f[2])};
                    });
}

bool LoadPlanAgeTbl(Reporter& reporter, PlanTables& tables) {
  return load_table(reporter, tables.db.get(), "Function LoadPlanAgeTbl",
                    "SELECT id, Min, Max FROM age_range ORDER BY id", {}, Names<3>{"id", "Min", "Max"},
                    tables.plan_age_table, [](const Fields<3>& f) {
                      return PlanAgeRow{to_byte(f[0]), to_int16(f[1]), to_int16(f[2])};
                    });
}

// The aliases make the result's column names match the Names list, so the age bounds come from the
// joined age_range row and not from benefit_max.
bool LoadBenefitMaxTbl(Reporter& reporter, PlanTables& tables) {
  return load_table(reporter, tables.db.get(), "Function LoadBenefitMaxTbl",
                    "SELECT b.id as AmtID, b.Min as MinAmt, b.Max as MaxAmt, b.county_index, "
                    "a.min as MinAge, a.max as MaxAge FROM benefit_max b, age_range a "
                    "WHERE a.id = b.age_range ORDER BY b.id, b.age_range, b.county_index",
                    {}, Names<6>{"AmtID", "MinAmt", "MaxAmt", "MinAge", "MaxAge", "county_index"},
                    tables.benefit_max_table, [](const Fields<6>& f) {
                      BenefitMaxRow row;
                      row.amount_id = to_byte(f[0]);
                      row.min_amount = to_int16(f[1]);
                      row.max_amount = to_int16(f[2]);
                      row.min_age = to_byte(f[3]);
                      row.max_age = to_byte(f[4]);
                      row.county_index = to_byte(f[5]);
                      return row;
                    });
}

// Besides loading the table, this builds the couples' footnotes, which depend on the case's state.
// That dependence is why load_plan_rows keys its cache by New York or not.
bool LoadDiscountTbl(Reporter& reporter, PlanState& state, std::uint8_t company_code) {
  const std::string sql = std::string("SELECT id, preferred, couples, couples1, couples2 FROM ") +
                          (uses_alt_tables(company_code) ? "discount_alt" : "discount") + " ORDER BY rowid";
  const bool loaded =
      load_table(reporter, state.tables.db.get(), "Function LoadDiscountTbl", sql, {},
                 Names<5>{"id", "preferred", "couples", "couples1", "couples2"}, state.tables.discount_table,
                 [](const Fields<5>& f) {
                   return DiscountRow{to_byte(f[0]), to_byte(f[1]), to_byte(f[2]), to_byte(f[3]), to_byte(f[4])};
                 });
  if (!loaded) return false;
  // A fixed row position in the rowid order: 7 for New York, 1 otherwise. A shorter table fails
  // the whole load. Example: couples1 = 30 gives "***30% if only one becomes insured."
  const std::size_t at = state.selection.current_state_code == "NY" ? 7 : 1;
  if (at >= state.tables.discount_table.size()) return false;
  const std::string percent = std::to_string(state.tables.discount_table[at].couples1);
  state.tables.couples_one_insured_note = "***" + percent + "% if only one becomes insured.";
  state.tables.couples_one_covered_note = "***" + percent + "% if only one becomes covered.";
  return true;
}

// The loaders run in this order and the first failure stops the chain, so the tables after it keep
// their previous contents. The failure is reported at kError, on top of any message the loader
// itself reported.
bool bfLoadPlanInfoTables(Reporter& reporter, PlanState& state, std::uint8_t company_code) {
  messages::ContextGuard context(reporter, kDBFunctionsModule, "Function bfLoadPlanInfoTables");
  std::string_view failure;
  if (!LoadPlanTypeTbl(reporter, state.tables, company_code)) {
    failure = "Failed to load plan type.";
  } else if (!LoadBIOTbl(reporter, state.tables)) {
    failure = "Failed to load Inflation Protection option.";
  } else if (!LoadOptTbl(reporter, state.tables, company_code)) {
    failure = "Failed to load information on available riders.";
  } else if (!LoadBPTbl(reporter, state.tables)) {
    failure = "Failed to load Benefit Period.";
  } else if (!LoadEPTbl(reporter, state.tables, company_code)) {
    failure = "Failed to load Elimination Period.";
  } else if (!LoadHCTbl(reporter, state.tables)) {
    failure = "Failed to load Home Care percentage.";
  } else if (!LoadPlanAgeTbl(reporter, state.tables)) {
    failure = "Failed to load allowable Age indicator for plan.";
  } else if (!LoadBenefitMaxTbl(reporter, state.tables)) {
    failure = "Failed to load allowable Benefit Maximum range for plan.";
  } else if (!LoadDiscountTbl(reporter, state, company_code)) {
    failure = "Failed to load Discount information.";
  } else {
    return true;
  }
  reporter.report(kDBFunctionsModule, "Function bfLoadPlanInfoTables",
                  "Fatal Error loading Plan information: " + std::string(failure), messages::kError);
  return false;
}

// The tables become borrowing holders; the state list and both footnotes are copied strings.
PlanRows PlanRows::borrowed() const {
  PlanRows out;
  out.plan_type_table = plan_type_table.borrowed();
  out.bio_table = bio_table.borrowed();
  out.option_table = option_table.borrowed();
  out.benefit_period_table = benefit_period_table.borrowed();
  out.elimination_period_table = elimination_period_table.borrowed();
  out.home_care_table = home_care_table.borrowed();
  out.plan_age_table = plan_age_table.borrowed();
  out.benefit_max_table = benefit_max_table.borrowed();
  out.discount_table = discount_table.borrowed();
  out.state_plan_table = state_plan_table.borrowed();
  out.state_plan_states = state_plan_states;
  out.couples_one_insured_note = couples_one_insured_note;
  out.couples_one_covered_note = couples_one_covered_note;
  return out;
}

// On a miss, the shared cache is asked while this front's lock is held, so locks are always taken
// front first, then shared. A hit is stored here so the next look-up stays local. The caller gets
// borrowed rows that point into this cache.
std::optional<PlanRows> PlanRowsCache::find(std::uint8_t company_code, bool new_york) const {
  const std::scoped_lock lock(mutex_);
  auto found = sets_.find({company_code, new_york});
  if (found == sets_.end()) {
    if (shared_ == nullptr) return std::nullopt;
    auto rows = shared_->find(company_code, new_york);
    if (!rows) return std::nullopt;
    found = sets_.try_emplace({company_code, new_york}, std::move(*rows)).first;
  }
  return found->second.borrowed();
}

// try_emplace keeps the first set stored under a key; a later keep for the same company and state
// group changes nothing.
void PlanRowsCache::keep(std::uint8_t company_code, bool new_york, const PlanRows& rows) {
  if (shared_ != nullptr) {
    // Kept in the shared cache, whose rows this front borrows.
    shared_->keep(company_code, new_york, rows);
    (void)find(company_code, new_york);
    return;
  }
  const std::scoped_lock lock(mutex_);
  sets_.try_emplace({company_code, new_york}, rows);
}

// Same lock order and local copying as find, keyed by company code and the upper-case state code.
std::optional<SharedTable<StatePlanRow>> PlanRowsCache::find_state_plans(std::uint8_t company_code,
                                                                         const std::string& state_code) const {
  const std::scoped_lock lock(mutex_);
  auto found = state_sets_.find({company_code, state_code});
  if (found == state_sets_.end()) {
    if (shared_ == nullptr) return std::nullopt;
    auto rows = shared_->find_state_plans(company_code, state_code);
    if (!rows) return std::nullopt;
    found = state_sets_.try_emplace({company_code, state_code}, std::move(*rows)).first;
  }
  return found->second.borrowed();
}

// As with keep, the first rows stored for a company and state stay; the find call then records
// them in this front.
void PlanRowsCache::keep_state_plans(std::uint8_t company_code, const std::string& state_code,
                                     const SharedTable<StatePlanRow>& rows) {
  if (shared_ != nullptr) {
    shared_->keep_state_plans(company_code, state_code, rows);
    (void)find_state_plans(company_code, state_code);
    return;
  }
  const std::scoped_lock lock(mutex_);
  state_sets_.try_emplace({company_code, state_code}, rows);
}

namespace {

// `all` gives every state's rows, `one_state` the rows of the state bound as the last parameter,
// and `any` at most one row, used only as an existence check.
enum class StatePlanRows { all, one_state, any };

// The query of the state-plan rows the company offers: of every state, of
// the state given as the last parameter, or any one row.
std::string state_plan_query(std::uint8_t company_code, StatePlanRows which, std::vector<Value>& params) {
  const CompanyProfile profile = company_profile(company_code, {});
  // Codes 0 and 7 to 10 join the plan-type table, drop plan types coded DUM in any case, and keep
  // only available rows of available states. Codes 1 to 5 are restricted to their profile's
  // states. Any other code reads every row of state_plan.
  const bool plain = company_code == 0 || (company_code >= 7 && company_code <= 10);
  const bool labelled = company_code >= 1 && company_code <= 5;
  std::string sql;
  if (plain) {
    sql = "SELECT " + std::string(kStatePlanColumns) + " FROM " + profile.state_plan_table_name + " sp, " +
          profile.plan_type_table_name +
          " pt WHERE sp.available <> 0 AND sp.state_code IN (SELECT state_code FROM state WHERE available <> 0) "
          "AND sp.plan_type_tbl = pt.id AND pt.code <> 'DUM' COLLATE NOCASE";
  } else if (labelled) {
    // One placeholder per filter state, bound in order. For example, company 1 binds MO and KS as
    // "?, ?", and load_state_plans then appends the state key as a third parameter.
    std::string marks;
    for (const auto& code : profile.state_filter) {
      marks += marks.empty() ? "?" : ", ?";
      params.emplace_back(code);
    }
    sql = "SELECT " + std::string(kStatePlanColumns) + " FROM " + profile.state_plan_table_name + " sp, " +
          profile.plan_type_table_name + " pt WHERE sp.state_code COLLATE NOCASE IN (" + marks +
          ") AND sp.available <> 0 AND sp.state_code IN (SELECT state_code FROM state WHERE available <> 0) "
          "AND sp.plan_type_tbl = pt.id";
  } else {
    // "WHERE 1" lets the `one_state` clause be appended with AND as in the other forms.
    sql = "SELECT " + std::string(kStatePlanColumns) + " FROM state_plan sp WHERE 1";
  }
  switch (which) {
    case StatePlanRows::all: break;
    case StatePlanRows::one_state: sql += " AND sp.state_code = ? COLLATE NOCASE"; break;
    // Returns before ORDER BY; the existence check does not need any ordering.
    case StatePlanRows::any: return sql + " LIMIT 1";
  }
  // Sorting by state then plan type keeps each state's rows together in plan-type order, which is
  // the layout PlanRows describes.
  return sql + " ORDER BY sp.state_code COLLATE NOCASE, sp.plan_type_tbl";
}

// The title is set only outside the host; under the host the message has no title.
void report_no_plans(Reporter& reporter, bool under_host) {
  messages::Message m;
  m.module = std::string(kDBFunctionsModule);
  m.routine = "Function gfbGetStatePlans";
  m.text = "There are no available plans for the state or company selected.";
  m.severity = kFatal;
  if (!under_host) m.title = "Load plan options error:";
  reporter.report_message(m);
}

// Whether the company offers any plan at all; reported as get_state_plans
// reports an empty table.
bool company_offers_plans(Reporter& reporter, PlanState& state, std::uint8_t company_code, bool under_host) {
  // Only tells whether at least one row exists; the row found is discarded. State-plan rows are
  // loaded later, per state.
  messages::ContextGuard context(reporter, kDBFunctionsModule, "Function gfbGetStatePlans");
  std::vector<Value> params;
  const std::string sql = state_plan_query(company_code, StatePlanRows::any, params);
  SharedTable<StatePlanRow> found;
  if (load_table(reporter, state.tables.db.get(), "Function gfbGetStatePlans", sql, params, kStatePlanNames, found,
                 state_plan_row)) {
    return true;
  }
  report_no_plans(reporter, under_host);
  return false;
}

}  // namespace

// A cache hit replaces only the PlanRows part of the tables. db, cache and profile stay as they
// were, and the state-plan rows become the cached set's rows, which are empty.
bool load_plan_rows(Reporter& reporter, PlanState& state, std::uint8_t company_code, bool under_host) {
  PlanRowsCache* cache = state.tables.cache;
  const bool new_york = state.selection.current_state_code == "NY";
  if (cache != nullptr) {
    if (auto rows = cache->find(company_code, new_york)) {
      static_cast<PlanRows&>(state.tables) = std::move(*rows);
      return true;
    }
  }
  // Cleared before loading, so the set handed to keep below carries no state-plan rows; those are
  // cached separately per state by load_state_plans.
  state.tables.state_plan_table.clear();
  state.tables.state_plan_states.clear();
  if (!bfLoadPlanInfoTables(reporter, state, company_code) ||
      !company_offers_plans(reporter, state, company_code, under_host)) {
    return false;
  }
  if (cache != nullptr) cache->keep(company_code, new_york, state.tables);
  return true;
}

// Within one run a state is queried at most once, even when it has no rows, because its key goes
// into state_plan_states in every case.
void load_state_plans(Reporter& reporter, PlanState& state, std::uint8_t company_code, std::string_view state_code) {
  std::string key = base::upper(state_code);
  std::vector<std::string>& loaded = state.tables.state_plan_states;
  if (std::find(loaded.begin(), loaded.end(), key) != loaded.end()) return;
  PlanRowsCache* cache = state.tables.cache;
  std::optional<SharedTable<StatePlanRow>> rows;
  if (cache != nullptr) rows = cache->find_state_plans(company_code, key);
  if (!rows) {
    messages::ContextGuard context(reporter, kDBFunctionsModule, "Function gfbGetStatePlans");
    std::vector<Value> params;
    const std::string sql = state_plan_query(company_code, StatePlanRows::one_state, params);
    params.emplace_back(key);
    // Gives `rows` an empty table, so a failed or empty query below leaves it empty and the merge
    // adds nothing.
    rows.emplace();
    // A state without rows, or whose query failed, is asked again next time.
    if (load_table(reporter, state.tables.db.get(), "Function gfbGetStatePlans", sql, params, kStatePlanNames, *rows,
                   state_plan_row) &&
        cache != nullptr) {
      cache->keep_state_plans(company_code, key, *rows);
    }
  }
  // New rows go at the end, so indexes into the rows of states loaded earlier, such as
  // current_state_plan, still point at the same rows.
  SharedTable<StatePlanRow>& table = state.tables.state_plan_table;
  if (table.empty()) {
    table = std::move(*rows);
  } else if (!rows->empty()) {
    std::vector<StatePlanRow>& all = table.edit();
    all.insert(all.end(), rows->begin(), rows->end());
  }
  loaded.push_back(std::move(key));
}

// Loads every state's rows in one query and replaces the table. The per-state list is cleared, and
// an empty result or a failed query is reported as no available plans.
bool get_state_plans(Reporter& reporter, PlanState& state, std::uint8_t company_code, bool under_host) {
  messages::ContextGuard context(reporter, kDBFunctionsModule, "Function gfbGetStatePlans");
  std::vector<Value> params;
  const std::string sql = state_plan_query(company_code, StatePlanRows::all, params);
  state.tables.state_plan_states.clear();
  if (load_table(reporter, state.tables.db.get(), "Function gfbGetStatePlans", sql, params, kStatePlanNames,
                 state.tables.state_plan_table, state_plan_row)) {
    return true;
  }
  report_no_plans(reporter, under_host);
  return false;
}

}  // namespace ltc::plans
