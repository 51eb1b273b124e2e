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

void CopyPlanInfo(const PlanInfo& s, PlanInfo& t) {
  t.company_name = s.company_name;
  t.company_code = s.company_code;
  t.plan_type = s.plan_type;
  t.plan_factor = s.plan_factor;
  t.nfo_column = s.nfo_column;
  t.bio_title = s.bio_title;
  t.partnership = s.partnership;
  t.alc_option = s.alc_option;
  t.ihc_option = s.ihc_option;
  t.bio_text = s.bio_text;
  t.bio = s.bio;
  t.nfo_id = s.nfo_id;
  t.bio_table_text = s.bio_table_text;
  t.benefit_options_text = s.benefit_options_text;
  t.benefit_period_list = s.benefit_period_list;
  t.per_benefit_account_amount = s.per_benefit_account_amount;
  t.elimination_period_list = s.elimination_period_list;
  t.benefit_min = s.benefit_min;
  t.benefit_max = s.benefit_max;
  t.cost_of_waiting_text = s.cost_of_waiting_text;
  t.plan_options_text = s.plan_options_text;
  t.plan_grid_none = s.plan_grid_none;
  t.plan_grid_equal = s.plan_grid_equal;
  t.plan_grid_compound = s.plan_grid_compound;
  t.plan_grid_3p_compound = s.plan_grid_3p_compound;
  t.plan_rows = s.plan_rows;
  t.page_count = s.page_count;
  t.engine_status = s.engine_status;
}

}  // namespace ltc::model
