/*
 * Resets a PlanInfo in two layers. InitPlanOptions clears only the option fields. Init also sets
 * the company code and clears the company name, page count and engine status, then calls
 * InitPlanOptions.
 */
#include "model/plan_info.h"

namespace ltc::model {

void PlanInfo::Init(std::uint8_t code) {
  company_code = code;
  company_name.clear();
  page_count = 0;
  engine_status = 0;
  InitPlanOptions();
}

void PlanInfo::InitPlanOptions() {
  plan_type.clear();
  plan_factor = 0;
  nfo_column.clear();
  bio_title.clear();
  partnership = false;
  alc_option = 0;
  bio_text.clear();
  bio = 0;
  nfo_id = 0;
  bio_table_text.clear();
  benefit_options_text.clear();
  benefit_period_list.clear();
  per_benefit_account_amount.clear();
  elimination_period_list.clear();
  benefit_min = 0;
  benefit_max = 0;
  cost_of_waiting_text.clear();
  plan_options_text.clear();
  home_care_list.clear();
}

}  // namespace ltc::model
