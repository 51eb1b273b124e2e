/*
 * Turns the host's option display texts into the client record's codes and messages, with each
 * function reading only its arguments. survivorship_of runs CleanSelection itself, while the
 * amount and period readers take text that is already cleaned. Return of premium is decided in a
 * fixed order: first the exact option text, then state availability, then plan sharing, then the
 * age limit on the graded option. The message wording (Refund or Return) is chosen by the state
 * code alone.
 */
#include "hostmap/option_rules.h"

#include <cmath>

#include "base/text.h"
#include "base/vb_runtime.h"
#include "ini/relay_text.h"

namespace ltc::hostmap {
namespace {

// Passed as text into the default of find_number, so a benefit period text with no number in it,
// such as "Unlimited", reads as 99999.
constexpr std::int32_t kUnlimited = 99999;

// Compares whole texts: true only when text is exactly head, a blank, one of the two dash forms, a
// blank and the fixed tail. A hyphen or any other dash between the parts fails.
bool is_en_dash_text(std::string_view text, std::string_view head) {
  constexpr std::string_view kTail = " 5 year NFO Included";
  for (std::string_view dash : {std::string_view("\x96"), std::string_view("\xE2\x80\x93")}) {
    if (text == std::string(head) + " " + std::string(dash) + std::string(kTail)) return true;
  }
  return false;
}

std::string rop_not_allowed_shared(bool texas, bool after_four) {
  if (after_four) {
    return texas ? "The Refund of Premium rider is not allowed for Shared Plans. The illustration has been run with no "
                   "Refund of Premium rider."
                 : "The Return of Premium benefit is not allowed for Shared Plans. The illustration has been run with "
                   "no Return of Premium benefit.";
  }
  return texas ? "The Refund of Premium rider is not allowed for Shared Plans. You must select None for the Refund of "
                 "Premium rider."
               : "The Return of Premium benefit is not allowed for Shared Plans. You must select None for the Return "
                 "of Premium benefit.";
}

std::string rop_not_available(const RopCase& c, bool texas, bool after_four) {
  if (after_four) {
    return texas ? std::string(
                       "The Refund of Premium rider is not available in the state of Texas. The illustration "
                       "has been run with no Refund of Premium rider.")
                 : "The Return of Premium benefit is not available in the state of " + std::string(c.state_name) +
                       ". The illustration has been run with no Return of Premium benefit.";
  }
  // Shared plans name no insured, so the sentence ends bare. Otherwise it closes with c.who, e.g.
  // " for the Spouse/Partner.".
  const std::string ending = c.shared ? "." : " for the " + std::string(c.who) + ".";
  return texas ? "The Refund of Premium rider is not available in the state of Texas. You must select None for the "
                 "Refund of Premium rider" +
                     ending
               : "The Return of Premium benefit is not available in the state of " + std::string(c.state_name) +
                     ". You must select None for the Return of Premium benefit" + ending;
}

std::string rop_graded_age(const RopCase& c, bool texas) {
  return texas ? "The Graded option for Refund of Premium is not allowed for ages greater than 64. You must select "
                 "None for the Refund of Premium rider for the " +
                     std::string(c.who) + "."
               : "The Graded option for Return of Premium is not allowed for ages greater than 64. You must select "
                 "None for the Return of Premium benefit for the " +
                     std::string(c.who) + ".";
}

}  // namespace

std::string CleanSelection(std::string_view value) {
  // Only a single blank counts as empty; two blanks pass through unchanged. Any value containing
  // the marker is empty, not only the exact marker.
  if (value.empty() || value == " " || value.find("Please select") != std::string_view::npos) return {};
  return std::string(value);
}

BenefitMaxReading read_benefit_max(std::string_view cleaned, std::int32_t increment) {
  // Checked first, so CDbl is reached only with text that IsNumeric accepts.
  if (cleaned.empty() || !base::IsNumeric(cleaned)) return {0, AmountProblem::not_a_number};
  const double value = base::CDbl(cleaned);
  // The negated range test also rejects NaN. Together with the fraction test it keeps the cast
  // below within int16_t. E.g. "32770" is a multiple of 5 but above 32767, so it is not_valid.
  if (!(value >= -32768 && value <= 32767) || value != std::trunc(value)) {
    return {0, AmountProblem::not_valid};
  }
  const auto amount = static_cast<std::int16_t>(value);
  // E.g. "152" daily: 152 % 5 is 2, so not_valid. "155" monthly: 155 % 100 is 55, so not_valid.
  if (amount % increment != 0) return {0, AmountProblem::not_valid};
  return {amount, AmountProblem::none};
}

std::int32_t covered_period_of(std::string_view cleaned) {
  // find_number yields the text's first number, or the default text; either way it goes through
  // CDbl and then CLng.
  return base::CLng(base::CDbl(ini::find_number(cleaned, std::to_string(kUnlimited))));
}

std::int16_t elimination_period_of(std::string_view cleaned, std::int16_t fallback) {
  return base::CInt(base::CDbl(ini::find_number(cleaned, std::to_string(fallback))));
}

bool fixed_home_care_plan(std::string_view product) {
  return base::icontains(product, "Plus") || base::icontains(product, "Oriel") || base::icontains(product, "Varden II");
}

std::optional<std::int16_t> inflation_code_of(std::string_view text) {
  if (text == "None") return 1;
  if (text == "Equal 5%" || text == "5% Equal") return 2;
  if (text == "Compound 5%" || text == "5% Compound") return 3;
  if (text == "Compound 3%" || text == "3% Compound") return 4;
  return std::nullopt;
}

std::optional<std::string> payment_mode_of(std::string_view code) {
  if (code == "A") return "Annual";
  if (code == "S") return "Semi-Annual";
  if (code == "Q") return "Quarterly";
  if (code == "M") return "Monthly";
  return std::nullopt;
}

PaymentText payment_text_of(std::string_view text) {
  if (text == "Pay Lifetime") return PaymentText::lifetime;
  if (text == "10-Pay" || is_en_dash_text(text, "10-Pay")) return PaymentText::ten_pay;
  if (text == "Pay-to-65" || is_en_dash_text(text, "Pay-to-65")) return PaymentText::pay_to_65;
  return PaymentText::other;
}

SurvivorshipReading survivorship_of(std::string_view raw, bool select_plan, std::string_view state) {
  SurvivorshipReading r;
  r.option = "None";
  // Checked on the raw value so please_select can be set; CleanSelection would turn the marker
  // into an empty string that reads the same as no selection.
  if (raw.find("Please select") != std::string_view::npos) {
    r.please_select = true;
    return r;
  }
  const std::string cleaned = CleanSelection(raw);
  // Any text containing "10" skips the 7-year branch even when it also holds a 7. Otherwise any
  // '7' means 7-year, so "Survivorship 17-Year" reads as Enhanced 7-Year.
  if (cleaned.find("10") == std::string::npos) {
    if (cleaned.find('7') != std::string::npos) r.option = "Enhanced Survivorship 7-Year";
    return r;
  }
  // A non-select plan falls back to None with no flag, and because this comes before the state
  // test, Florida refuses only select plans.
  if (!select_plan) return r;
  if (state == "FL") {
    r.not_allowed_in_state = true;
    return r;
  }
  r.option = "Survivorship 10-Year";
  return r;
}

RopReading return_of_premium_of(std::string_view text, const RopCase& c) {
  const bool texas = c.state == "TX";
  const bool after_ten = text == "After 10 Years";
  const bool graded = text == "Graded";
  const bool after_four = text == "After 4 Years";
  // Exact texts only: "None", lowercase variants and any other text give code 0, no message and
  // level 0.
  if (!after_ten && !graded && !after_four) return {};
  // A blocked After 4 Years is informative (level 1), since the illustration runs without it; the
  // other two options block at error level 4.
  const int blocked_level = after_four ? 1 : 4;
  // Availability is tested before sharing, so on a shared plan in an unavailable state the
  // availability message wins.
  if (!c.available) return {0, rop_not_available(c, texas, after_four), blocked_level};
  if (c.shared) return {0, rop_not_allowed_shared(texas, after_four), blocked_level};
  if (after_four) return {3, {}, 0};
  if (after_ten) return {1, {}, 0};
  // Only the graded option has an age limit: 65 and above is refused, while 64 passes with code 2.
  if (c.age >= 65) return {0, rop_graded_age(c, texas), 4};
  return {2, {}, 0};
}

}  // namespace ltc::hostmap
