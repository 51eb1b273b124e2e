// The payment-options comparison: the case priced with each way of paying
// (for life, ten years, to age 65) and what each has cost by the end of a
// number of policy years.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "model/client.h"
#include "projection/case_view.h"

namespace ltc::projection {

// One way of paying the case's coverage.
struct PaymentOptionPremium {
  model::PaymentOption option = model::PaymentOption::lifetime;
  std::string name;        // "Lifetime", "10-Pay", "Pay-To-65"
  double annual = 0;       // first-year annual premium, cents
  std::int16_t years = 0;  // years of premiums; 0 while the insured lives
};

// One line of the comparison: the totals after `years` policy years.
struct PaymentPeriodRow {
  std::string period;  // "First Year", "After 5 Years"
  std::int16_t years = 0;
  // The insured's age at issue for the first year, else when the period
  // ends; the spouse's likewise on a shared plan (0 otherwise).
  std::int16_t age = 0;
  std::int16_t spouse_age = 0;
  std::vector<double> total_paid;  // per option, in the order of the options
  std::vector<bool> paid_up;       // per option: no premium is due after this period
};

// The policy years the comparison shows.
inline constexpr std::int16_t kPaymentPeriods[] = {1, 5, 10, 15, 20, 25, 30};

// The payment options the case may take, each priced by scratch
// recalculation: limited pay is left out where the state sells lifetime pay
// only, an option above the insured's highest issue age is left out, and so
// is one whose rate row is missing. A shared plan of two insureds of
// different ages leaves pay to 65 out: each pays to their own 65, and the
// plan's premium is one figure for both.
std::vector<PaymentOptionPremium> payment_option_premiums(const CaseView& view);

// The totals by policy period for an insured issued at `issue_age` (and a
// shared plan's spouse at `spouse_issue_age`, 0 for none). A limited-pay
// option stops adding premium once it is paid up.
std::vector<PaymentPeriodRow> payment_period_rows(const std::vector<PaymentOptionPremium>& options,
                                                  std::int16_t issue_age, std::int16_t spouse_issue_age = 0);

}  // namespace ltc::projection
