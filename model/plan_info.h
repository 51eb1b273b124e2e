// PlanInfo: the parameters and option lists of the plan being illustrated,
// the company profile key and report bookkeeping.
#pragma once

#include <cstdint>
#include <string>

namespace ltc::model {

struct PlanInfo {
  std::uint8_t company_code = 0;
  std::string company_name;
  std::string plan_type;
  float plan_factor = 0;
  std::string nfo_column;
  std::string bio_title;
  bool partnership = false;
  std::uint8_t alc_option = 0;
  std::uint8_t ihc_option = 0;
  std::uint8_t level_lifetime_max_option = 0;
  std::string bio_text;
  std::int16_t bio = 0;
  std::int16_t nfo_id = 0;
  std::string bio_table_text;
  std::string benefit_options_text;
  std::string benefit_period_list;
  std::string per_benefit_account_amount;
  std::string elimination_period_list;
  std::int16_t benefit_min = 0;
  std::int16_t benefit_max = 0;
  std::string cost_of_waiting_text;
  std::string plan_options_text;
  std::int16_t page_count = 0;
  std::uint8_t engine_status = 0;
  std::int16_t plan_rows = 0;
  std::string plan_grid_none;
  std::string plan_grid_equal;
  std::string plan_grid_compound;
  std::string plan_grid_3p_compound;
  std::string home_care_list;
  // Set by the plan set-up from the insured of the pass; a reset keeps them.
  std::string rate_column;  // ratecolumn: the rate column the case reads
  std::string bio_options;  // strBIOOpts: inflation codes of the options grid, "'1','3'"

  // Resets the record and takes the company code the caller derived from the
  // case (the agent code under the host). ihc_option,
  // level_lifetime_max_option, plan_rows, the four strPlan... grid texts,
  // rate_column and bio_options keep their values.
  void Init(std::uint8_t code);
  // Clears the plan-option fields; the company and report fields
  // (company_code, company_name, page_count, engine_status) stay.
  void InitPlanOptions();
};

}  // namespace ltc::model
