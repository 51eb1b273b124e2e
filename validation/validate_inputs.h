// The checks a case must pass before any premium is computed. Every failed
// check is fatal: it is reported at severity 4 and the run ends there. A few
// checks correct the case on the way (a date of birth that disagrees with the
// age, a discount or rider the plan does not allow): the later checks see the
// corrected case, and the corrections come back for the caller to apply.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "base/datetime.h"
#include "messages/reporter.h"
#include "model/client.h"
#include "model/plan_info.h"
#include "plans/plan_options.h"
#include "plans/plan_state.h"

namespace ltc::validation {

inline constexpr std::string_view kValidationModule = "Validation";

struct ValidationContext {
  messages::Reporter& reporter;
  plans::PlanState& plans;
  model::PlanInfo& plan;
  // Ages from dates of birth are counted on this day.
  base::Date today;
  // A multi-client all-ages quote: no age checks, the all-ages restrictions
  // instead.
  bool all_ages_quote = false;
};

// The fields of the insured the checks correct, as the checks left them: an
// age taken from the date of birth, a date of birth cleared where it
// disagrees with the age, the plan-type code of the product, and the
// discounts and restoration benefit the plan refuses.
struct InputCorrections {
  bool filled = false;  // the checks ran; nothing to apply otherwise
  std::int16_t primary_age = 0;
  std::int16_t spouse_age = 0;
  std::string primary_dob;
  std::string spouse_dob;
  std::string short_product;
  bool preferred_discount = false;
  bool spouse_preferred_discount = false;
  bool couples_discount = false;
  bool restoration_benefit = false;

  void apply_to(model::Insured& insured) const;
};

// Applies the corrections to the insured when it goes away: after the
// checks, or as a fatal finding unwinds past them (the run's ending steps
// then see the corrected case, as the later checks did).
class CorrectionsApplied {
 public:
  CorrectionsApplied(const InputCorrections& corrections, model::Insured& insured)
      : corrections_(corrections), insured_(insured) {}
  ~CorrectionsApplied() { corrections_.apply_to(insured_); }
  CorrectionsApplied(const CorrectionsApplied&) = delete;
  CorrectionsApplied& operator=(const CorrectionsApplied&) = delete;

 private:
  const InputCorrections& corrections_;
  model::Insured& insured_;
};

// Runs the checks in order on `client` and selects
// plans.current_state_plan; `corrections` is filled however the checks end,
// a fatal finding included. An unexpected failure is reported at severity 3
// as "Sub ValidateInputs".
void ValidateInputs(ValidationContext& ctx, const model::Insured& client, InputCorrections& corrections);

// The row of StatePlanTbl for the client's product in the client's state;
// sets the client's ShortProd. Fatal when there is none. (gpVerifyProductVT)
std::int16_t verify_product(ValidationContext& ctx, model::Insured& client);

// Ages and dates of birth of the client and, on a Shared plan, the partner,
// against the issue ages of `age_set`. Fills a missing age from the date of
// birth; clears a date that disagrees with the given age (and, under the
// host, its field). (gpVerifyAgeVT)
void verify_age(ValidationContext& ctx, model::Insured& client, std::uint8_t age_set);

// gpVerifySpouseVT
bool verify_spouse(ValidationContext& ctx, const model::Insured& client);

// California (from 70) and New York (from 80) partnership products: older
// clients are checked against the state plan's inflation set, younger ones
// against set 5. False when the case is not one of these. (gpVerifyBIOVT)
bool verify_bio(ValidationContext& ctx, const model::Insured& client);
// gpCheckBIOVT
bool check_bio(ValidationContext& ctx, std::int16_t option, std::uint8_t set);

// Switches off (and reports) the discounts the discount row at position
// `set` does not allow. (gpCheckDiscounts)
void check_discounts(ValidationContext& ctx, model::Insured& client, std::uint8_t set);
// Sets plan.benefit_min and plan.benefit_max from the age band of the older insured. (gpVerifyBenMax)
void verify_benefit_max(ValidationContext& ctx, const model::Insured& client, std::uint8_t set);
// gpVerifyBenPeriod
void verify_benefit_period(ValidationContext& ctx, model::Insured& client, std::uint8_t set);
// gpVerifyElimPeriod
void verify_elimination_period(ValidationContext& ctx, std::int16_t period, std::uint8_t set);
// Restoration is refused for New York and California partnership plans; then
// the three partnership options of the plan record are set. (gpVerifyPartnership)
void verify_partnership(ValidationContext& ctx, model::Insured& client);

// Inflation option names as the messages show them (codes 1 to 4).
std::string_view inflation_option_name(std::int16_t code);

}  // namespace ltc::validation
