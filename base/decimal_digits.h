// Internal: the decimal digits of a binary number as the runtime saw them (a
// fixed number of significant digits), shared by CStr and Format. Works on
// integers and stack buffers: converting a figure allocates nothing.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <string_view>

namespace ltc::base::detail {

// At most this many significant digits fit the integer form below.
inline constexpr int kMaxSignificant = 17;

// |value| = 0.mantissa... x 10^(exponent + 1), the mantissa being exactly
// `significant` digits with trailing zeros kept (d1.d2d3... x 10^exponent);
// zero is mantissa 0 with exponent 0.
struct DecimalDigits {
  bool negative = false;
  std::uint64_t mantissa = 0;
  int significant = 1;
  int exponent = 0;
  bool is_zero() const { return mantissa == 0; }
};

// `significant` (1 to kMaxSignificant) digits of a finite value, correctly
// rounded from its binary value, exact halves to even. Throws VbError 6 for
// infinity or NaN.
DecimalDigits decimal_digits(double value, int significant);
DecimalDigits decimal_digits(float value, int significant);

// The value rounded half away from zero at `decimals` places after the
// point, as the digits "<integer part><fraction>": `scaled` followed by
// `zeros` zero digits is the value x 10^decimals. The integer part has no
// leading zeros (none at all for zero); the fraction is exactly `decimals`
// digits.
class FixedDigits {
 public:
  FixedDigits(std::uint64_t scaled, int zeros, int decimals);

  bool is_zero() const { return scaled_ == 0; }
  // The number of integer digits (0 for an integer part of zero).
  std::size_t integer_size() const { return integer_size_; }
  char integer_digit(std::size_t i) const { return digit(i); }
  std::size_t fraction_size() const { return decimals_; }
  char fraction_digit(std::size_t i) const { return digit(integer_size_ + i); }
  // The value x 10^decimals and the zeros after it, for a caller that
  // wants the figure as a number.
  std::uint64_t scaled() const { return scaled_; }
  int zeros() const { return zeros_; }

 private:
  // Digit `i` of the integer part followed by the fraction.
  char digit(std::size_t i) const {
    if (i < lead_) return '0';
    i -= lead_;
    return i < text_size_ ? text_[i] : '0';
  }

  std::uint64_t scaled_;
  int zeros_;
  std::size_t decimals_;
  std::array<char, 20> text_{};  // `scaled` in decimal, "" for zero
  std::size_t text_size_ = 0;
  std::size_t lead_ = 0;  // zeros in front: a fraction below 10^-1
  std::size_t integer_size_ = 0;
};

// The value rounded half away from zero at `decimals` places, as a number:
// `scaled` followed by `zeros` zero digits is the value x 10^decimals.
struct ScaledDigits {
  std::uint64_t scaled = 0;
  int zeros = 0;
};
ScaledDigits scale_to_places(const DecimalDigits& number, int decimals);

// The same figure with its digits, for writing it.
FixedDigits round_to_places(const DecimalDigits& number, int decimals);

// The runtime's general form: `significant` digits, no trailing zeros, an
// exponent ("1E+20", "1.5E-05") below 1E-4 or from 10^significant.
std::string general_number(const DecimalDigits& number, int significant);
// Room for any text of the general form: the longest, a sign, 17 digits, a
// point and "E-308", has 24 characters.
inline constexpr std::size_t kGeneralNumberSize = 32;
// The same written into `text`, which has room for kGeneralNumberSize
// characters; the text's length.
std::size_t write_general_number(const DecimalDigits& number, int significant, char* text);

}  // namespace ltc::base::detail
