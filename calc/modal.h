// Modal premiums: the semi-annual, quarterly and monthly premiums of a case,
// their nets after discounts, the figures of the premium sections and the
// yearly total of the chosen payment mode. No I/O.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "calc/premium.h"
#include "model/client.h"
#include "model/premium_results.h"

namespace ltc::calc {

// Modes in section order.
inline constexpr std::array<std::string_view, 4> kPaymentModes = {"Annual", "Semi-Annual", "Quarterly", "Monthly"};

// The primary (or whole shared) case: rounds the annual premium of
// `results` to cents, sets its modal premiums, the chosen mode's premium and
// the combined preferred-health rate, and returns the section figures with
// the "Client " (row count 0 or 1) or "Spouse " (row count 2) prefix.
PremiumSections SaveCalcVals(const model::Insured& client, model::PremiumResults& results, std::int16_t row_count,
                             double preferred_total);

// The second insured's share of a shared plan, "Spouse " prefix.
PremiumSections SaveSharedSpouseCalcVals(const model::Insured& client, const model::Discounts& discounts,
                                         const InsuredPremium& spouse);

// The total, discount, net and annualized lines of the premium preview for
// the figures of one insured's premium sections.
void append_preview_table(std::string& text, const ModalAmounts& amounts);

// The gross, discount and net figures of each mode, in section order, for
// the results of a finished calculation of `client` (the figures of its
// premium sections).
ModalAmounts modal_amounts(const model::Insured& client, const model::PremiumResults& results);

// The yearly cost of the chosen payment mode: semi-annual x 2, quarterly
// x 4, monthly x 12; any other mode gives the annual premium. (getYearlyPaymentTotal)
float yearly_payment_total(const model::Insured& client, const model::PremiumResults& results);

}  // namespace ltc::calc
