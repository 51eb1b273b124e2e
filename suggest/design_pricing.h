// The arithmetic of a product suggestion: benefit amounts in the steps a
// plan sells, the choice among priced designs and the host fields the
// suggestion fills. No I/O: the rows and their prices come in as values.
#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "messages/collections.h"

namespace ltc::suggest {

// `value` unchanged when it rounds to a whole multiple of `increment`,
// otherwise the nearest multiple of `increment`; every rounding to a whole
// number takes halves to the even neighbour, so 185 in steps of 10 gives
// 180. (gpdRoundNumberToIncrement)
double round_to_increment(std::int16_t increment, double value);

// The needs-analysis answers as flags of the search tables.
enum class HomeCareInterest : std::int16_t { unknown = 0, average = 1, high = 2 };
// "Average Interest" or "Not Interested" → average, "Very Interested" or
// "Extremely Interested" → high, compared ignoring case; anything else unknown.
HomeCareInterest home_care_interest_of(std::string_view answer);
// 1 for "Married", else 0.
std::int16_t married_flag_of(std::string_view marital_status);
// 0 for "Retired", else 1.
std::int16_t work_flag_of(std::string_view work_status);

// One row of the work table (temp_table): an elimination-period and
// benefit-period pair the plan sells.
struct DesignRow {
  std::int16_t ep = 0;      // days
  std::int32_t bp = 0;      // days or months, as the plan counts
  std::int32_t weight = 0;  // lower is the preferred design among equal premiums
  std::string bp_txt;
  std::string ep_txt;
};

// The plan a search settled on and what every design of it shares.
struct SuggestedPlan {
  std::string name;
  std::uint8_t plan_type = 0;  // plan_type_tbl of its state-plan row (product_flag)
  double benefit_amount = 0;   // DBA_MBA in the plan's steps: daily or monthly dollars
  std::int16_t inflation_code = 0;
  std::int32_t home_care = 100;  // percent
};

// The benefit amount as the host shows it ("$##,###") and so as the policy
// tab takes it over from a suggestion: 144.8 a day is $145.
double shown_benefit_amount(double amount);

// Whether a suggestion includes the waiver of the home-care elimination
// period: not with 3% compound inflation (code 4) nor without home care.
bool suggests_home_care_waiver(std::int16_t inflation_code, std::int32_t home_care);

// The annual premium of one design of the plan; empty when it cannot be
// priced (a rate row is missing).
using DesignPricer = std::function<std::optional<double>(const DesignRow&)>;

// The dearest design whose premium stays strictly below `target`; among
// equal premiums the lowest weight, then the shorter elimination period,
// then the shorter benefit period. Empty when none fits.
struct PricedDesign {
  const DesignRow* row = nullptr;
  double premium = 0;
};
std::optional<PricedDesign> choose_design(std::span<const DesignRow> rows, const DesignPricer& price, double target);

// The suggestion as the host shows it.
struct Suggestion {
  std::string plan_name;
  double benefit_amount = 0;
  std::string benefit_period_text;
  std::string elimination_period_text;
  std::int16_t inflation_code = 0;
  std::string inflation_text;
  std::string home_care_text;
  std::int32_t home_care = 0;  // percent
  double annual_premium = 0;
};

// The suggestion fields in the order the host reads them. (FillInSAPFieldsFromCalc)
void fill_suggestion_fields(messages::UpdateList& updates, const Suggestion& suggestion);
// Empties the suggestion fields but the plan name, so that no earlier
// suggestion stays on the tab. (FillInSAPFieldsFromCalc, the blanking form)
void blank_suggestion_fields(messages::UpdateList& updates);

}  // namespace ltc::suggest
