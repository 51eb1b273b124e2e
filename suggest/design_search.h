// The search for a plan design that fits a premium budget: the lookups in
// the search tables of the state-plan database, the work table of every
// elimination-period and benefit-period pair the plan sells, and the choice.
// Read-only: the work table is a vector of rows, never a table of the
// database, and every value reaches the queries as a bound parameter.
#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "plans/database.h"
#include "plans/plan_state.h"
#include "suggest/design_pricing.h"

namespace ltc::suggest {

// Agencies that may not sell the "Tamsin" plans.
bool refuses_tamsin_plans(std::string_view company_code);

// The benefit periods a search tries: daily ("Select") plans count days,
// the others months; the unlimited period is never suggested, and Florida
// suggests three years or more.
std::vector<std::int32_t> suggested_benefit_periods(bool daily_plan, std::string_view state);

// The elimination periods a search tries: those the policy tab takes over
// from a suggestion as they are (30, 90 and 180 days); the plan's other
// periods would reach the policy tab as 180 days.
inline constexpr std::int16_t kSuggestedEliminationPeriods[] = {30, 90, 180};

struct SearchInputs {
  std::string state;         // state code
  std::string area;          // as the host sent it, matched trimmed and in any case; "All Areas" is an area
  std::string company_code;  // agent code of the case
  double income = 0;         // after the limits
  std::int16_t work_flag = 1;
  std::int16_t married_flag = 0;
  HomeCareInterest interest = HomeCareInterest::average;
  // Ages in whole years from 1 to 120 (the request refuses any other).
  double client_age = 0;
  // Prices the designs of the plan the search settles on, as the policy tab
  // will (PolicyPricer in a request).
  std::function<DesignPricer(const SuggestedPlan&)> pricer_for;
};

// Everything the search found, for the host fields and for tests.
struct SearchResult {
  Suggestion suggestion;
  std::string plan_code;
  std::int16_t elimination_period = 0;
  std::int32_t benefit_period = 0;
  double target_premium = 0;
  std::size_t designs = 0;  // rows of the work table
};

// The six steps; empty when any finds nothing (no product for the answers,
// a plan the agency may not sell, an unknown area, no inflation option, no
// design below the target). Database failures throw PlatformError.
std::optional<SearchResult> search_design(plans::Database& db, const plans::CompanyProfile& profile,
                                          const SearchInputs& in);

}  // namespace ltc::suggest
