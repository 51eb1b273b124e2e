// The arithmetic of a product suggestion: benefit amounts in the steps a
// plan sells, the premium of one plan design, the choice among designs and
// the host fields the suggestion fills. No I/O: the rows come in as values.
#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "messages/collections.h"
#include "model/client.h"
#include "model/premium_results.h"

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
// benefit-period pair the plan sells, with the base rates of the two
// insureds; a rate that the rate table lacks stays empty.
struct DesignRow {
  std::int16_t ep = 0;      // days
  std::int32_t bp = 0;      // days or months, as the plan counts
  std::int32_t weight = 0;  // lower is the preferred design among equal premiums
  std::string bp_txt;
  std::string ep_txt;
  std::optional<double> client_base_rate;
  std::optional<double> partner_base_rate;
};

// What every row of one search shares.
struct DesignTerms {
  double benefit_amount = 0;       // DBA_MBA: daily or monthly dollars
  std::int32_t units_divisor = 0;  // Number_of_divisible_Units_for_premium
  double plan_factor = 0;          // Plan_Factor, as stored
  double rider_percentage = 0;     // as stored: 0.05 is 5%
  bool partner_priced = false;     // the partner is covered or the plan is shared
  // The discount case: state, preferred-health answers and couples flags.
  model::Insured discount_case;
  model::Discounts discounts;
};

// The annual premium of one design. Per insured:
//   gross = Round(2, DBA_MBA / units_divisor × base rate × Plan_Factor × (1 + rider_percentage))
// less the preferred-health discount (Round(2, Round(2, multiplier) × gross)
// when that insured asked for it: the client's multiplier for the client,
// the spouse multiplier for the partner) and the couples discount (both
// couples multipliers, each share rounded to cents, only for couples not on
// one shared policy); the net premiums of both insureds are added and
// rounded to cents. Empty when a base rate the design needs is missing.
// (SAP_CalculatePremium)
std::optional<double> design_premium(const DesignRow& row, const DesignTerms& terms);

// The dearest design whose premium stays strictly below `target`; among
// equal premiums the lowest weight, then the shorter elimination period,
// then the shorter benefit period. Empty when none fits.
struct PricedDesign {
  const DesignRow* row = nullptr;
  double premium = 0;
};
std::optional<PricedDesign> choose_design(std::span<const DesignRow> rows, const DesignTerms& terms, double target);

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
