#include "base/decimal_digits.h"

#include <bit>
#include <charconv>
#include <cmath>
#include <cstdlib>

#include "base/errors.h"

namespace ltc::base::detail {
namespace {

__extension__ typedef unsigned __int128 Wide;

constexpr std::array<std::uint64_t, 20> kPowersOfTen = [] {
  std::array<std::uint64_t, 20> powers{};
  std::uint64_t p = 1;
  for (auto& power : powers) {
    power = p;
    p *= 10;
  }
  return powers;
}();

// The exact product m x 10^k stays below 2^128 for m < 2^53.
constexpr int kMaxExactScale = 22;

constexpr std::array<Wide, kMaxExactScale + 1> kWidePowersOfTen = [] {
  std::array<Wide, kMaxExactScale + 1> powers{};
  Wide p = 1;
  for (auto& power : powers) {
    power = p;
    p *= 10;
  }
  return powers;
}();

// The mantissa and exponent from text "[-]d[.ddd]e[+-]xx" (to_chars'
// locale-free scientific form), for the values the exact path leaves out.
DecimalDigits parse_scientific(std::string_view text, int significant) {
  DecimalDigits out;
  out.significant = significant;
  std::size_t pos = 0;
  if (text[pos] == '-') {
    out.negative = true;
    ++pos;
  }
  const std::size_t e = text.find('e', pos);
  for (std::size_t i = pos; i < e; ++i) {
    if (text[i] != '.') out.mantissa = out.mantissa * 10 + static_cast<std::uint64_t>(text[i] - '0');
  }
  std::size_t exp_pos = e + 1;
  if (text[exp_pos] == '+') ++exp_pos;
  std::from_chars(text.data() + exp_pos, text.data() + text.size(), out.exponent);
  if (out.mantissa == 0) {
    out.exponent = 0;
    out.negative = false;  // no "-0"
  }
  return out;
}

DecimalDigits digits_by_text(double value, int significant) {
  char buffer[64];
  const auto result =
      std::to_chars(buffer, buffer + sizeof buffer, value, std::chars_format::scientific, significant - 1);
  return parse_scientific(std::string_view(buffer, static_cast<std::size_t>(result.ptr - buffer)), significant);
}

// Correct rounding of |value| = m x 2^q to `significant` digits on 128-bit
// integers: m x 10^k is exact, the shift by -q splits off the binary
// fraction. Covers the magnitudes of money and rates (about 1E-8 to
// 10^significant); false for the rest.
bool exact_digits(double magnitude, int significant, DecimalDigits& out) {
  // The fields of a normal double: magnitude = (2^52 + stored) x 2^(biased - 1075).
  const auto bits = std::bit_cast<std::uint64_t>(magnitude);
  const auto biased = static_cast<int>(bits >> 52);
  if (biased == 0) return false;  // sub-normal
  const std::uint64_t m = (bits & ((std::uint64_t{1} << 52) - 1)) | (std::uint64_t{1} << 52);
  const int binary_exponent = biased - 1022;  // magnitude = m / 2^(53 - binary_exponent)
  const int shift = 53 - binary_exponent;
  if (shift <= 0 || shift >= 127) return false;
  const std::uint64_t lowest = kPowersOfTen[static_cast<std::size_t>(significant - 1)];
  const std::uint64_t limit = kPowersOfTen[static_cast<std::size_t>(significant)];
  // floor(log10(2^(binary_exponent - 1))): the decimal exponent or one below.
  int exponent = ((binary_exponent - 1) * 1233) >> 12;
  for (int attempt = 0; attempt < 3; ++attempt) {
    const int k = significant - 1 - exponent;
    if (k < 0 || k > kMaxExactScale) return false;
    const Wide product = static_cast<Wide>(m) * kWidePowersOfTen[static_cast<std::size_t>(k)];
    const auto whole = static_cast<std::uint64_t>(product >> shift);
    if (whole < lowest) {
      --exponent;
      continue;
    }
    if (whole >= limit) {
      ++exponent;
      continue;
    }
    // The bits shifted out, moved to the top: a half is exactly the top bit.
    const Wide rest = product << (128 - shift);
    constexpr Wide kHalf = static_cast<Wide>(1) << 127;
    std::uint64_t rounded = whole;
    if (rest > kHalf || (rest == kHalf && (whole & 1) != 0)) ++rounded;
    if (rounded == limit) {
      rounded = lowest;
      ++exponent;
    }
    out.mantissa = rounded;
    out.exponent = exponent;
    return true;
  }
  return false;
}

DecimalDigits digits_of(double value, int significant) {
  if (!std::isfinite(value)) throw VbError(6, "Format", "Overflow");
  DecimalDigits out;
  out.significant = significant;
  if (value == 0) return out;
  if (!exact_digits(std::fabs(value), significant, out)) return digits_by_text(value, significant);
  out.negative = value < 0;
  return out;
}

std::size_t write_decimal(std::uint64_t value, char* at, char* end) {
  return static_cast<std::size_t>(std::to_chars(at, end, value).ptr - at);
}

}  // namespace

// A single's binary value is exactly a double's, so its digits are the same.
DecimalDigits decimal_digits(double value, int significant) { return digits_of(value, significant); }
DecimalDigits decimal_digits(float value, int significant) {
  return digits_of(static_cast<double>(value), significant);
}

FixedDigits::FixedDigits(std::uint64_t scaled, int zeros, int decimals)
    : scaled_(scaled), zeros_(zeros), decimals_(static_cast<std::size_t>(decimals)) {
  if (scaled_ != 0) text_size_ = write_decimal(scaled_, text_.data(), text_.data() + text_.size());
  const std::size_t length = scaled_ == 0 ? 0 : text_size_ + static_cast<std::size_t>(zeros_);
  lead_ = length < decimals_ ? decimals_ - length : 0;
  integer_size_ = length + lead_ - decimals_;
}

ScaledDigits scale_to_places(const DecimalDigits& number, int decimals) {
  if (number.is_zero()) return {};
  const long kept = static_cast<long>(number.exponent) + 1 + decimals;  // mantissa digits kept
  if (kept < 0) return {};
  if (kept >= number.significant) return {number.mantissa, static_cast<int>(kept - number.significant)};
  // Half away from zero on the first digit dropped.
  const auto dropped = static_cast<std::size_t>(number.significant - kept);
  const std::uint64_t unit = kPowersOfTen[dropped];
  std::uint64_t scaled = number.mantissa / unit;
  if (number.mantissa % unit >= 5 * kPowersOfTen[dropped - 1]) ++scaled;
  return {scaled, 0};
}

FixedDigits round_to_places(const DecimalDigits& number, int decimals) {
  const ScaledDigits s = scale_to_places(number, decimals);
  return FixedDigits(s.scaled, s.zeros, decimals);
}

std::size_t write_general_number(const DecimalDigits& number, int significant, char* text) {
  // The mantissa's trailing zeros never show: drop them before writing the
  // digits (a money figure's 15 digits are mostly zeros).
  std::uint64_t mantissa = number.mantissa;
  std::size_t size = 1;  // digits shown
  if (mantissa != 0) {
    size = static_cast<std::size_t>(number.significant);
    while (mantissa % 10000 == 0) mantissa /= 10000, size -= 4;
    while (mantissa % 10 == 0) mantissa /= 10, --size;
  }
  const int e = number.exponent;
  if (e < -4 || e >= significant) {
    std::array<char, 24> digits{};
    size = write_decimal(mantissa, digits.data(), digits.data() + digits.size());
    std::size_t at = 0;
    const auto put = [&](char c) { text[at++] = c; };
    if (number.negative) put('-');
    put(digits[0]);
    if (size > 1) {
      put('.');
      for (std::size_t i = 1; i < size; ++i) put(digits[i]);
    }
    put('E');
    put(e < 0 ? '-' : '+');
    const int magnitude = std::abs(e);
    if (magnitude < 10) put('0');
    at += static_cast<std::size_t>(std::to_chars(text + at, text + kGeneralNumberSize, magnitude).ptr - (text + at));
    return at;
  }
  // Plain notation: integer digits (at least the one "0" in front of the
  // point), then a point and the fraction when there is one. The digits are
  // written from the right, with zeros where the mantissa has none.
  const std::size_t int_len = e < 0 ? 1 : static_cast<std::size_t>(e) + 1;
  const std::size_t fraction = e < 0 ? static_cast<std::size_t>(-e - 1) + size : (size > int_len ? size - int_len : 0);
  const std::size_t sign = number.negative ? 1 : 0;
  const std::size_t length = sign + int_len + (fraction > 0 ? fraction + 1 : 0);
  std::size_t at = length;
  const auto put_digit = [&] {
    text[--at] = static_cast<char>('0' + mantissa % 10);
    mantissa /= 10;
  };
  for (std::size_t i = 0; i < fraction; ++i) put_digit();
  if (fraction > 0) text[--at] = '.';
  for (std::size_t i = size; i < int_len; ++i) text[--at] = '0';  // zeros before the point
  while (at > sign) put_digit();
  if (sign != 0) text[0] = '-';
  return length;
}

std::string general_number(const DecimalDigits& number, int significant) {
  std::array<char, kGeneralNumberSize> text;
  return std::string(text.data(), write_general_number(number, significant, text.data()));
}

}  // namespace ltc::base::detail
