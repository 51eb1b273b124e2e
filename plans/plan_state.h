// The plan side of a run: the open state-plan database, the company profile,
// the state look-up, the in-memory plan tables, the selected state-plan row
// and the flags the state rules and option lists keep. The run owns one.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "plans/database.h"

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
  std::int16_t Min = 0;
  std::int16_t Max = 0;
};

struct BenefitMaxRow {
  std::uint8_t AmtID = 0;
  std::int16_t MinAmt = 0;
  std::int16_t MaxAmt = 0;
  std::uint8_t MinAge = 0;
  std::uint8_t MaxAge = 0;
  std::uint8_t County_Index = 0;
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
  std::string StatePlanTableName = "state_plan";
  std::string PlanTypeTableName = "plan_type";
  // State codes the company sells in; empty means every state.
  std::vector<std::string> StateFilter;
  std::string CompanyName;
  std::string ReportTitle;
  std::string MoneyFormat = "$##,###,##0";
  std::string MoneyFormatSigned = "$##,###,##0;($##,###,##0)";
};

// Computed from the case's state at start-up (and, for the New York
// partnership and lifetime-pay flags, where the case is read).
struct StateFlags {
  bool NYPartnershipFlag = false;
  bool NewRateStateFlag = false;
  bool NewTemplateStateFlag = false;
  bool NewMultiClientStateFlag = false;
  bool NatPartnershipStateFlag = false;
  bool LifetimePayOnlyStateFlag = false;
  bool FourYearROPStateFlag = false;
};

struct PlanState {
  std::unique_ptr<Database> db;

  CompanyProfile profile;
  // Initialize ran successfully; later plan-option set-ups skip it.
  bool initialized = false;

  std::string CurrentStateCode;
  std::int16_t CurrentStateNumber = 0;
  bool CurrentStateAvailable = false;

  std::vector<PlanTypeRow> PlanTypeTbl;
  std::vector<BIORow> BIOTbl;
  std::vector<OptRow> OptTbl;
  std::vector<BPRow> BPTbl;
  std::vector<EPRow> EPTbl;
  std::vector<HCRow> HCTbl;
  std::vector<PlanAgeRow> PlanAgeTbl;
  std::vector<BenefitMaxRow> BenefitMaxTbl;
  std::vector<DiscountRow> DiscountTbl;
  std::vector<StatePlanRow> StatePlanTbl;
  // Index of the selected StatePlanTbl row; product validation sets it.
  std::int16_t CurrentStatePlan = 0;

  // Couples' footnotes built when the discount table loads.
  std::string CouplesOneInsuredNote;
  std::string CouplesOneCoveredNote;

  StateFlags flags;
  // Multi-life (small business) discount flags of the case and the spouse.
  std::uint8_t multi_life_flag = 0;
  std::uint8_t spouse_multi_life_flag = 0;

  // Joint-plan settings of the case.
  bool gbSharedPlan = false;
  bool gbPartnerCoverage = false;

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

// The selected state-plan row and its plan type; null when the index or the
// plan-type position lies outside its table.
const StatePlanRow* selected_state_plan(const PlanState& state);
const PlanTypeRow* plan_type_of(const PlanState& state, const StatePlanRow& row);

}  // namespace ltc::plans
