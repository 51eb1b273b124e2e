// How the host's option texts become the codes of the client record. The
// host sends its selections as display texts ("Compound 5%", "90 Days",
// "Pay-to-65"); these rules hold no state and read no file.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace ltc::hostmap {

// Empty when nothing was selected: an empty value, a single blank, or a
// value containing "Please select"; otherwise the value unchanged.
std::string CleanSelection(std::string_view value);

// Plans that take home care 100 whatever was sent: "Plus", "Oriel" and
// "Varden II" in the plan name (any case).
bool fixed_home_care_plan(std::string_view product);

// Benefit maximum steps: $5 on daily plans, $100 on monthly ones.
constexpr std::int32_t benefit_max_increment(bool daily) { return daily ? 5 : 100; }

enum class AmountProblem { none, not_a_number, not_valid };
struct BenefitMaxReading {
  std::int16_t amount = 0;
  AmountProblem problem = AmountProblem::none;
};
// A cleaned amount: empty or not numeric is `not_a_number`; a fraction, a
// value beyond the 16-bit field (above 32,767) or a value off the step is
// `not_valid`.
BenefitMaxReading read_benefit_max(std::string_view cleaned, std::int32_t increment);

// Benefit period (multiplier) of a non-empty cleaned text: its first number,
// 99999 (unlimited) when it holds none ("Unlimited").
std::int32_t covered_period_of(std::string_view cleaned);
// Elimination period of a non-empty cleaned text: its first number, else
// `fallback` ("Zero Day" holds none).
std::int16_t elimination_period_of(std::string_view cleaned, std::int16_t fallback);

// Inflation protection code of a trimmed text, compared exactly: "None" 1,
// "Equal 5%"/"5% Equal" 2, "Compound 5%"/"5% Compound" 3, "Compound 3%"/"3%
// Compound" 4; nullopt for anything else.
std::optional<std::int16_t> inflation_code_of(std::string_view text);

// "A", "S", "Q", "M" to "Annual", "Semi-Annual", "Quarterly", "Monthly".
std::optional<std::string> payment_mode_of(std::string_view code);

// Payment option texts. The two "5 year NFO Included" texts carry an en dash:
// byte 0x96, or its UTF-8 form from a host that writes UTF-8.
enum class PaymentText { lifetime, ten_pay, pay_to_65, other };
PaymentText payment_text_of(std::string_view text);

// Survivorship option of "LTC.SurvOption". `select_plan` is a "Select" plan
// outside New York partnership cases.
struct SurvivorshipReading {
  std::string option;                 // "None", "Survivorship 10-Year", "Enhanced Survivorship 7-Year"
  bool please_select = false;         // the raw value asked the user to select
  bool not_allowed_in_state = false;  // 10-year survivorship in Florida
};
SurvivorshipReading survivorship_of(std::string_view raw, bool select_plan, std::string_view state);

// Return of premium of an exact option text, with the message it raises.
// `level` is 0 without a message, 1 informative, 4 error.
struct RopReading {
  std::uint8_t code = 0;
  std::string message;
  int level = 0;
};
struct RopCase {
  bool available = false;  // the state (and New York plan) allows it
  bool shared = false;
  int age = 0;
  std::string_view state;
  std::string_view state_name;
  std::string_view who;  // "Primary Client" or "Spouse/Partner"
};
RopReading return_of_premium_of(std::string_view text, const RopCase& c);

}  // namespace ltc::hostmap
