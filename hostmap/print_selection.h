// Which proposal pages the agent asked for: one flag per page and per
// insured, read with the agent.
#pragma once

#include <cstdint>
#include <string>

#include "model/page_selection.h"

namespace ltc::hostmap {

struct PrintSelection {
  model::PageSelection client;  // InsuredPages
  model::PageSelection partner;
  bool combined_summary = false;
  bool cover_page = false;
  // "FCOL.LTCPrintAll": some pages print on this alone.
  bool print_all = false;
  // Multi-client runs.
  bool group_summary = false;
  bool group_plan_design = false;
  bool individual_reports = false;
  bool all_plans = false;       // "FCOL.LTCPrintAll.Plans"
  bool all_ages_quote = false;  // "LTC.AllAgesQuote"
  bool design_b = false;
  bool design_c = false;
  bool design_plan_2m = false;  // "LTC.DesignPlan.YN.2M"
  bool design_plan_3m = false;
  // Stand-alone defaults of the agent.
  std::int16_t default_age = 0;
  std::int16_t default_amount = 0;
  std::string default_state;
  std::int16_t display_mode = 0;
};

}  // namespace ltc::hostmap
