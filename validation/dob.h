// Date-of-birth rules: whether a typed date of birth can be used, and the
// age it gives on a day.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "base/datetime.h"

namespace ltc::validation {

// The date as the checks read it: trimmed, "-" read as "/", and every "_" or
// blank left by the host's input mask read as "0".
std::string normalized_dob(std::string_view text);

// A typed date of birth as the checks read it: `problem` is empty when the
// date is usable on `today`, and `birth` then holds the day.
struct DobReading {
  std::string problem;
  std::optional<base::Date> birth;
};
DobReading read_dob(std::string_view text, base::Date today);

// An empty text when the date of birth is usable on `today`, else the reason
// ("No date of birth given for the client." for an empty text, the empty
// mask or "00/00/0000"). (gpstrReturnInValidDOBErrorMsg)
std::string invalid_dob_message(std::string_view text, base::Date today);

// Age last birthday on `today`; -1 for a birth in a later year. (gpiCalcAgeFromDOB)
std::int16_t age_from_dob(base::Date birth, base::Date today);

// Every occurrence of `find` replaced; an empty `find` leaves the text as it is. (gfstrReplaceText)
std::string replace_text(std::string_view text, std::string_view find, std::string_view replacement);

}  // namespace ltc::validation
