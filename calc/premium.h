// The premium arithmetic of one case: units, rate adjustments, riders,
// return-of-premium charge and the preferred-health, couples and multi-life
// discounts. No I/O: the case record, the rate rows and the discount
// percentages come in as values; the results come back in a CaseOutcome.
#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <span>
#include <string>

#include "calc/step_recorder.h"
#include "model/client.h"
#include "model/premium_results.h"
#include "model/pricing_inputs.h"

namespace ltc::calc {

// Modal factors of the annual premium. Single precision on purpose: the
// products are formed from their widened values (0.5099999904632568...).
inline constexpr float kSemiAnnualFactor = 0.51f;
inline constexpr float kQuarterlyFactor = 0.26f;
inline constexpr float kMonthlyFactor = 0.09f;

// The rate row and discount row the premium reads, resolved by the caller.
using model::DiscountPercents;
using model::RateRow;

// The nine riders of a premium, in the order the discounts take them.
struct RiderPremiums {
  double nonforfeiture = 0;
  double restoration = 0;
  double waiver_home_care_elim = 0;
  double monthly_benefits = 0;
  double survivorship = 0;
  double informal_care = 0;
  double assisted_living = 0;
  double ind_inf_supplement = 0;
  double ind_inf_care = 0;
  double total = 0;
};

// The base premium followed by the nine riders.
using PremiumComponents = std::array<double, 10>;
PremiumComponents components_of(double base_premium, const RiderPremiums& riders);

// What the premium step reads besides the case record.
struct PricingInputs {
  double plan_factor = 0;        // the plan record's planfactor, as stored
  bool monthly_maximum = false;  // benefit_max is a monthly amount
  bool ny_partnership = false;   // NYPartnershipFlag
  // Receives each step of the premium; null for none.
  StepRecorder* recorder = nullptr;
};

// Rate units of a benefit maximum: a monthly amount / 100, a daily one / 10,
// to one place.
double units_of(const model::BenefitMaximum& maximum);

// Rider premiums on `base_premium`; `nfo_percentage` and `rob_factor` are the
// rounded values of the rate row. Each rider is rounded to cents.
RiderPremiums CalcRiderPremiums(const model::Insured& client, double nfo_percentage, double rob_factor,
                                double base_premium, bool monthly_maximum, StepRecorder* recorder = nullptr);

double CalcPrefHealthDiscPremiums(const model::Insured& client, double rop_factor, double multiplier,
                                  const PremiumComponents& components);
// 0 unless couples_discount is set on a case that is not a shared plan.
double CalcCouplesDiscPremiums(const model::Insured& client, const model::Discounts& discounts, double rop_factor,
                               const PremiumComponents& components);

// Which discount applies and who is asked about it.
struct DiscountInputs {
  std::span<const DiscountPercents> table;  // DiscountTbl by array position
  std::uint8_t disc_tbl = 0;                // of the selected state-plan row
  std::int16_t insured = 1;                 // 1 primary, 2 spouse/partner
  std::uint8_t multi_life_flag = 0;         // the case's flag
  std::uint8_t spouse_multi_life_flag = 0;
  bool joint_plan = false;  // shared_plan
};

// The discount multipliers and totals of the case, and the text of the New
// York 35% message when it applies (the caller reports it when its message
// flag is set).
struct DiscountOutcome {
  model::Discounts discounts;
  std::optional<std::string> ny_message;
};

// A position outside the table throws VbError 9.
DiscountOutcome CalcDiscountsVT(const DiscountInputs& in, const model::Insured& client);

// The New York 35% message for "Primary Client" or "Spouse/Partner".
std::string ny_combined_discount_message(std::string_view who);

// One insured's premium and discounts.
struct InsuredPremium {
  double base_premium = 0;
  RiderPremiums riders;
  double rop_factor = 1.0;
  double premium = 0;     // riders and base, times the return-of-premium factor
  double preferred = 0;   // preferred health discount
  double couples = 0;     // couples discount
  double multi_life = 0;  // multi-life discount, rounded to cents
};

// Steps of one insured from the rate row to the discounts (i: 1 primary,
// 2 shared-plan spouse).
InsuredPremium price_insured(const model::Insured& client, const model::Discounts& discounts, const RateRow& row,
                             const PricingInputs& in, int i, double rop_factor);

// The gross annual premium of one option-grid row (no discounts).
double grid_premium(const model::Insured& client, const RateRow& row, const PricingInputs& in, double rop_factor);

// Four amounts of one premium section, in the order Annual, Semi-Annual,
// Quarterly, Monthly.
struct ModalAmounts {
  std::array<double, 4> gross{};
  std::array<double, 4> discount{};
  std::array<double, 4> net{};
};

// The premium sections of one insured: "Client " or "Spouse " prefix.
struct PremiumSections {
  std::string prefix;
  ModalAmounts amounts;
};

// The result of a single-plan calculation.
struct CaseOutcome {
  std::array<std::optional<InsuredPremium>, 2> insured;
  double preferred_total = 0;
  double couples_total = 0;
  PremiumSections sections;                        // the case (or primary) figures
  std::optional<PremiumSections> spouse_sections;  // shared-plan spouse
  std::int16_t rows = 0;
  // The case's premiums and the discounts they were computed with.
  model::PremiumResults results;
};

// CalculateVT without the rate lookup: `rows[0]` for the primary, `rows[1]`
// for a shared-plan spouse (null where no rate row was found: that insured
// contributes nothing). `discounts` come from CalcDiscountsVT. `row_count`
// is 1 or 2 for the calculation whose figures go to the host, 0 for a
// scratch recalculation.
CaseOutcome calculate_case(const model::Insured& client, const model::Discounts& discounts,
                           std::array<const RateRow*, 2> rows, const PricingInputs& in, double rop_factor,
                           std::int16_t row_count);

// The premium preview of a calculation whose figures go to the host (row
// count 1 or 2; empty for a scratch recalculation): a line of each
// insured's premium by mode, then the total, discount, net and annualized
// lines of each insured's premium sections; labels and figures
// tab-separated, each line ended by "\r". Built only for the display that
// shows it.
std::string premium_preview_text(const CaseOutcome& out);

}  // namespace ltc::calc
