// The premium of one insured from resolved values: the discount multipliers,
// then the single-plan premium or every combination of the option grid. No
// I/O and no messages: what the caller reports (the New York 35% message, a
// missing rate row, a failed return-of-premium query) comes back in the
// result, and the caller writes the figures where they go.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "calc/premium.h"
#include "model/client.h"
#include "model/pricing_inputs.h"

namespace ltc::calc {

// One premium of the option grid, keyed by its sequence number in query
// order (from 1).
struct OptionPremium {
  std::string bio;
  std::int16_t elim_period = 0;
  std::int32_t benefit_period = 0;
  double annual = 0;  // both insureds of a shared plan
};

// Where a premium stopped without figures.
enum class PremiumStop {
  none,
  missing_rate_row,   // the last of missing_rate_rows, with a row count above 0
  rop_charge_failed,  // the return-of-premium query failed
};

// The case outcome of a single-plan premium, or the option premiums of the
// options run, and the findings for the caller to report in this order:
// the 35% message, each insured without a rate row (or without option-grid
// rows), then the stop.
struct PremiumResult {
  CaseOutcome outcome;
  std::vector<OptionPremium> options;
  std::optional<std::string> ny_message;
  std::vector<std::int16_t> missing_rate_rows;  // 1 primary, 2 shared-plan spouse
  PremiumStop stopped = PremiumStop::none;
};

// The discounts of the premium of `client` under `plan`. A discount
// position outside the table throws VbError 9. (CalcDiscountsVT)
DiscountOutcome discounts_of(const model::Insured& client, const model::PlanParameters& plan);

// The premium of `client` from its plan parameters and rate rows.
// `row_count` is 1 or 2 for the calculation whose figures go to the host
// (a missing rate row then stops it) and 0 for a scratch recalculation (the
// insured without a row contributes nothing). `recorder` receives each step
// of a single-plan premium; null for none.
// (CalcPremiumVT, CalculateVT, New_CalculateVT)
PremiumResult price(const model::Insured& client, const model::PlanParameters& plan,
                    const model::PremiumRates& rates, std::int16_t row_count, StepRecorder* recorder = nullptr);

}  // namespace ltc::calc
