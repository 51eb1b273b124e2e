// The plan side of a run: the loaded plan tables (the open state-plan
// database, the company profile, the in-memory tables) apart from the case's
// selection (the state, the selected state-plan row and the flags the state
// rules and option lists keep).
#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "plans/database.h"
#include "plans/shared_table.h"

namespace ltc::plans {

struct PlanTypeRow {
  std::uint8_t id = 0;
  std::string code;  // at most 4 characters, trimmed
  std::string txt;   // product name
};

struct BIORow {
  std::uint8_t id = 0;
  std::uint8_t bio = 0;  // inflation code 1..4
  std::string txt;
};

struct OptRow {
  std::uint8_t id = 0;
  std::string opts;
};

struct BPRow {
  std::uint8_t id = 0;
  std::int32_t bp = 0;   // benefit period or multiplier; 99999 unlimited
  std::uint8_t min = 0;  // issue ages served, from the joined age range
  std::uint8_t max = 0;
  std::string txt;
};

struct EPRow {
  std::uint8_t id = 0;
  std::int16_t ep = 0;  // days
  std::string txt;
};

struct HCRow {
  std::uint8_t id = 0;
  std::int32_t homecare = 0;  // percent
  std::string txt;
};

struct PlanAgeRow {
  std::uint8_t id = 0;
  std::int16_t min = 0;
  std::int16_t max = 0;
};

struct BenefitMaxRow {
  std::uint8_t amount_id = 0;
  std::int16_t min_amount = 0;
  std::int16_t max_amount = 0;
  std::uint8_t min_age = 0;
  std::uint8_t max_age = 0;
  std::uint8_t county_index = 0;
};

// Whole percents.
struct DiscountRow {
  std::uint8_t id = 0;
  std::uint8_t preferred = 0;
  std::uint8_t couples = 0;
  std::uint8_t couples1 = 0;
  std::uint8_t couples2 = 0;
};

struct StatePlanRow {
  std::string state_code;
  std::uint8_t plan_type_tbl = 0;
  float plan_factor = 0;
  float nfo_factor = 0;
  std::uint8_t bio_tbl = 0;
  std::uint8_t opt_tbl = 0;
  std::uint8_t bp_tbl = 0;
  std::uint8_t hc_tbl = 0;
  std::uint8_t ep_tbl = 0;
  std::uint8_t age_range_tbl = 0;
  std::uint8_t amt_range_tbl = 0;
  std::uint8_t disc_tbl = 0;
  std::uint8_t nfo_tbl = 0;
};

// Which tables a private-label company uses and how its pages are headed.
struct CompanyProfile {
  std::string state_plan_table_name = "state_plan";
  std::string plan_type_table_name = "plan_type";
  // State codes the company sells in; empty means every state.
  std::vector<std::string> state_filter;
  std::string company_name;
  std::string report_title;
  std::string money_format = "$##,###,##0";
  std::string money_format_signed = "$##,###,##0;($##,###,##0)";
};

// Computed from the case's state at start-up (and, for the New York
// partnership and lifetime-pay flags, where the case is read).
struct StateFlags {
  bool ny_partnership_state = false;
  bool new_rate_state = false;
  bool new_template_state = false;
  bool new_multi_client_state = false;
  bool nat_partnership_state = false;
  bool lifetime_pay_only_state = false;
  bool four_year_rop_state = false;
};

// The in-memory plan tables. Runs of one process may share them: copying
// this copies no row.
struct PlanRows {
  SharedTable<PlanTypeRow> plan_type_table;
  SharedTable<BIORow> bio_table;
  SharedTable<OptRow> option_table;
  SharedTable<BPRow> benefit_period_table;
  SharedTable<EPRow> elimination_period_table;
  SharedTable<HCRow> home_care_table;
  SharedTable<PlanAgeRow> plan_age_table;
  SharedTable<BenefitMaxRow> benefit_max_table;
  SharedTable<DiscountRow> discount_table;
  // The state-plan rows of the states the run has needed so far, each
  // state's rows together in the order of their plan types; the upper-case
  // codes of those states (a state without rows included).
  SharedTable<StatePlanRow> state_plan_table;
  std::vector<std::string> state_plan_states;

  // Couples' footnotes built when the discount table loads.
  std::string couples_one_insured_note;
  std::string couples_one_covered_note;

  // The same rows through borrowing holders (SharedTable::borrowed).
  PlanRows borrowed() const;
};

// Plan tables a long-lived process loads once and every later run reads:
// one set of option tables per company code and per New York or other
// client state (the couples' footnotes differ), without state-plan rows, and
// the state-plan rows per company code and state. Safe to use from several
// threads.
//
// The rows found are borrowed from the cache, which must outlive the runs
// that read them. Threads that each put a front of their own before one
// shared cache (the second constructor) take its lock only for the sets
// they have not met yet: a lock and owner counts that several threads
// touch at every run cost more than the run's own reading of the tables.
class PlanRowsCache {
 public:
  PlanRowsCache() = default;
  explicit PlanRowsCache(PlanRowsCache& shared) : shared_(&shared) {}
  PlanRowsCache(const PlanRowsCache&) = delete;
  PlanRowsCache& operator=(const PlanRowsCache&) = delete;

  std::optional<PlanRows> find(std::uint8_t company_code, bool new_york) const;
  void keep(std::uint8_t company_code, bool new_york, const PlanRows& rows);
  // `state_code` in upper case.
  std::optional<SharedTable<StatePlanRow>> find_state_plans(std::uint8_t company_code,
                                                            const std::string& state_code) const;
  void keep_state_plans(std::uint8_t company_code, const std::string& state_code,
                        const SharedTable<StatePlanRow>& rows);

 private:
  PlanRowsCache* shared_ = nullptr;
  mutable std::mutex mutex_;
  mutable std::map<std::pair<std::uint8_t, bool>, PlanRows> sets_;
  mutable std::map<std::pair<std::uint8_t, std::string>, SharedTable<StatePlanRow>> state_sets_;
};

// The loaded plan side: the open database, the company profile and the plan
// tables. Loaded once per run (Initialize, bfLoadPlanInfoTables), the
// state-plan rows as each insured's state is met (load_state_plans).
struct PlanTables : PlanRows {
  // Shared with later runs when the process keeps one connection open.
  std::shared_ptr<Database> db;
  // Tables loaded by an earlier run of the process; null: every run loads.
  PlanRowsCache* cache = nullptr;

  CompanyProfile profile;
  // Initialize ran successfully; later plan-option set-ups skip it.
  bool initialized = false;
};

// What the runs of one long-lived process share: the connection the runs of
// one thread use and the tables every thread reads. Empty: each run opens
// the database and loads the tables itself.
struct SharedPlans {
  std::shared_ptr<Database> database;
  PlanRowsCache* tables = nullptr;
};

// What the case selects from the tables: the state, the state-plan row, the
// state and discount flags, the joint-plan settings and the state of the
// plan-options run.
struct PlanSelection {
  std::string current_state_code;
  std::int16_t current_state_number = 0;
  bool current_state_available = false;
  // Index of the selected state_plan_table row; product validation sets it.
  std::int16_t current_state_plan = 0;

  StateFlags flags;
  // Multi-life (small business) discount flags of the case and the spouse.
  std::uint8_t multi_life_flag = 0;
  std::uint8_t spouse_multi_life_flag = 0;

  // Joint-plan settings of the case.
  bool shared_plan = false;
  bool partner_coverage = false;

  // The plan options of this illustration pass are set up; the pass clears it.
  bool plan_options_initialised = false;
  // Set while the plan-options run computes every option combination, with
  // the inflation list of that run.
  bool plan_options_run = false;
  std::string plan_options_bio_list;
  // 1 when the benefit maximum is monthly.
  std::uint8_t monthly_maximum = 0;

  // Image of the partnership notice, empty when no notice applies.
  std::string partnership_image;
};

// The plan side of a run; the run owns one.
struct PlanState {
  PlanTables tables;
  PlanSelection selection;
};

// The selected state-plan row and its plan type; null when the index or the
// plan-type position lies outside its table.
const StatePlanRow* selected_state_plan(const PlanState& state);
const PlanTypeRow* plan_type_of(const PlanTables& tables, const StatePlanRow& row);

}  // namespace ltc::plans
