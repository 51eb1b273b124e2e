// PremiumResults: what a premium calculation derives from one insured's case:
// the discount multipliers and the premiums. The calculation returns them;
// the case record it read stays as it was.
#pragma once

#include <cstdint>

namespace ltc::model {

// Discount multipliers (fractions: 0.10 is 10%) of one calculation.
struct Discounts {
  float client_pref_health = 0;    // ClientPrefHealthDiscMultiplier
  float spouse_pref_health = 0;    // SharedSpousePrefHealthDiscMultiplier
  float pref_health_total = 0;     // TotalClientPlusSpousePrefHealthDiscMultiplier
  float couples_one_policy = 0;    // CouplesDisc1Multiplier
  float couples_two_policies = 0;  // CouplesDisc2Multiplier
  float couples_total = 0;         // CouplesDiscTotalMultiplier
  float primary_total = 0;         // PrimaryTotalDiscount
  float spouse_total = 0;          // SpouseTotalDiscount
  // The case's multi-life flag after the New York 35% cap (MultiLifeDiscount
  // as the discount step left it).
  std::uint8_t multi_life = 0;
};

struct PremiumResults {
  Discounts discounts;
  // Dollars, single precision like the host's fields.
  float annual_premium = 0;         // AnnPremium
  float semi_annual_premium = 0;    // SApremium
  float quarterly_premium = 0;      // QTpremium
  float monthly_premium = 0;        // MOpremium
  float modal_total_premium = 0;    // ModalTotalPremium: the chosen mode's premium
  float multi_life_amount = 0;      // MultiLifeDiscAmt
  float total_annual_discount = 0;  // TotalAnnualDiscountAmt
};

}  // namespace ltc::model
