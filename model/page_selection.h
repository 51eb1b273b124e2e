// PageSelection: which proposal pages the agent asked for, for one insured.
// Read with the agent (hostmap), printed from (report).
#pragma once

namespace ltc::model {

struct PageSelection {
  bool individual_summary = false;
  bool benefit_options = false;
  bool inflation_protection = false;
  bool plan_options = false;
  bool reasons_to_buy = false;
  bool cost_of_waiting = false;
  bool payment_options = false;
  bool break_even = false;
  bool ny_basic_policy = false;
};

}  // namespace ltc::model
