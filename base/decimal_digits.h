// Internal: the decimal digits of a binary number as the runtime saw them (a
// fixed number of significant digits), shared by CStr and Format.
#pragma once

#include <string>

namespace ltc::base::detail {

// |value| = d1.d2d3... x 10^exponent; zero is "0" with exponent 0.
struct DecimalDigits {
  bool negative = false;
  std::string digits;
  int exponent = 0;
};

// `significant` digits of a finite value, correctly rounded from its binary
// value. Throws VbError 6 for infinity or NaN.
DecimalDigits decimal_digits(double value, int significant);
DecimalDigits decimal_digits(float value, int significant);

// The value in digits rounded half away from zero at `decimals` places after
// the point; returns the integer part without leading zeros (empty for zero)
// and exactly `decimals` fraction digits.
struct FixedDigits {
  std::string integer;
  std::string fraction;
  bool is_zero() const;
};
FixedDigits round_to_places(const DecimalDigits& number, int decimals);

// The runtime's general form: `significant` digits, no trailing zeros, an
// exponent ("1E+20", "1.5E-05") below 1E-4 or from 10^significant.
std::string general_number(const DecimalDigits& number, int significant);

}  // namespace ltc::base::detail
