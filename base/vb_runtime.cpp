#include "base/vb_runtime.h"

#include <charconv>
#include <cmath>
#include <cstdint>
#include <iterator>
#include <limits>
#include <optional>

#include "base/decimal_digits.h"
#include "base/errors.h"

namespace ltc::base {
namespace {

bool is_blank(char c) { return c == ' ' || c == '\t'; }
bool is_digit(char c) { return c >= '0' && c <= '9'; }

// The text without the blanks around it.
std::string_view trimmed(std::string_view text) {
  std::size_t begin = 0;
  std::size_t end = text.size();
  while (begin < end && is_blank(text[begin])) ++begin;
  while (end > begin && is_blank(text[end - 1])) --end;
  return text.substr(begin, end - begin);
}

// Whether a trimmed text is numeric with nothing to reduce: an optional
// "-", digits with an optional point (one digit at least) and an optional
// exponent. from_chars reads it as it stands.
bool plain_number(std::string_view s) {
  std::size_t i = 0;
  if (i < s.size() && s[i] == '-') ++i;
  bool any_digit = false;
  while (i < s.size() && is_digit(s[i])) {
    any_digit = true;
    ++i;
  }
  if (i < s.size() && s[i] == '.') {
    ++i;
    while (i < s.size() && is_digit(s[i])) {
      any_digit = true;
      ++i;
    }
  }
  if (!any_digit) return false;
  if (i < s.size() && (s[i] == 'e' || s[i] == 'E')) {
    ++i;
    if (i < s.size() && (s[i] == '+' || s[i] == '-')) ++i;
    const std::size_t digits_start = i;
    while (i < s.size() && is_digit(s[i])) ++i;
    if (i == digits_start) return false;
  }
  return i == s.size();
}

// The text of a numeric value reduced to what from_chars reads ("-1234.5e3"),
// or nullopt when the text is not numeric.
std::optional<std::string> numeric_form(std::string_view text) {
  const std::string_view s = trimmed(text);
  std::size_t i = 0;
  bool negative = false;
  bool signed_ = false;
  if (i < s.size() && (s[i] == '+' || s[i] == '-')) {
    negative = s[i] == '-';
    signed_ = true;
    ++i;
  }
  std::string mantissa;
  bool any_digit = false;
  while (i < s.size() && (is_digit(s[i]) || (s[i] == ',' && any_digit))) {
    if (s[i] != ',') {
      mantissa += s[i];
      any_digit = true;
    }
    ++i;
  }
  if (i < s.size() && s[i] == '.') {
    mantissa += '.';
    ++i;
    while (i < s.size() && is_digit(s[i])) {
      mantissa += s[i];
      any_digit = true;
      ++i;
    }
  }
  if (!any_digit) return std::nullopt;
  if (i < s.size() && (s[i] == 'e' || s[i] == 'E')) {
    std::string exponent = "e";
    ++i;
    if (i < s.size() && (s[i] == '+' || s[i] == '-')) exponent += s[i++];
    const std::size_t digits_start = i;
    while (i < s.size() && is_digit(s[i])) exponent += s[i++];
    if (i == digits_start) return std::nullopt;
    mantissa += exponent;
  }
  if (!signed_ && i < s.size() && (s[i] == '+' || s[i] == '-')) {
    negative = s[i] == '-';
    ++i;
  }
  if (i != s.size()) return std::nullopt;
  return (negative ? "-" : "") + mantissa;
}

// Whether a form that from_chars found out of range is too large (rather
// than too small): its decimal point sits right of the first non-zero digit.
bool is_too_large(std::string_view form) {
  const std::size_t e = form.find_first_of("eE");
  const std::string_view mantissa = form.substr(0, e);
  long exponent = 0;
  if (e != std::string_view::npos) {
    std::string_view digits = form.substr(e + 1);
    if (!digits.empty() && digits[0] == '+') digits.remove_prefix(1);
    const auto parsed = std::from_chars(digits.data(), digits.data() + digits.size(), exponent);
    if (parsed.ec == std::errc::result_out_of_range) {
      exponent = digits[0] == '-' ? -1000000 : 1000000;
    }
  }
  const std::size_t point = std::min(mantissa.find('.'), mantissa.size());
  const std::size_t first = mantissa.find_first_of("123456789");
  if (first == std::string_view::npos) return false;
  const long position = first < point ? static_cast<long>(point - first) : -static_cast<long>(first - point - 1);
  return position + exponent > 0;
}

// The powers of ten a double holds exactly, and the integers it holds
// exactly: those below 2^53.
constexpr double kExactPowersOfTen[] = {1e0,  1e1,  1e2,  1e3,  1e4,  1e5,  1e6,  1e7,  1e8,  1e9,  1e10, 1e11,
                                        1e12, 1e13, 1e14, 1e15, 1e16, 1e17, 1e18, 1e19, 1e20, 1e21, 1e22};
constexpr std::uint64_t kExactIntegers = std::uint64_t{1} << 53;

// The double nearest a plain decimal "[-]digits[.digits]" whose digits
// make an integer below 2^53 with at most 22 after the point: that integer
// and the power of ten are exact doubles, and one division rounds once, to
// the nearest. nullopt for any other text.
std::optional<double> exact_decimal(std::string_view form) {
  std::size_t i = 0;
  const bool negative = !form.empty() && form[0] == '-';
  if (negative) ++i;
  std::uint64_t digits = 0;
  bool any_digit = false;
  bool point = false;
  std::size_t decimals = 0;
  for (; i < form.size(); ++i) {
    const char c = form[i];
    if (c == '.' && !point) {
      point = true;
      continue;
    }
    if (!is_digit(c) || digits >= kExactIntegers / 10) return std::nullopt;
    digits = digits * 10 + static_cast<std::uint64_t>(c - '0');
    any_digit = true;
    if (point) ++decimals;
  }
  if (!any_digit || decimals >= std::size(kExactPowersOfTen)) return std::nullopt;
  const double value = static_cast<double>(digits) / kExactPowersOfTen[decimals];
  return negative ? -value : value;
}

double to_double(std::string_view form, const char* source) {
  if (const auto exact = exact_decimal(form)) return *exact;
  double value = 0;
  const auto result = std::from_chars(form.data(), form.data() + form.size(), value);
  if (result.ec == std::errc::result_out_of_range) {
    if (is_too_large(form)) throw VbError(6, source, "Overflow");
    return 0.0;  // an underflow reads as zero, as in the runtime
  }
  return value;
}

// Half to even, independent of the floating-point environment.
double round_half_even(double value) {
  const double below = std::floor(value);
  const double diff = value - below;
  if (diff > 0.5) return below + 1;
  if (diff < 0.5) return below;
  return std::fmod(below, 2.0) == 0.0 ? below : below + 1;
}

template <typename Int>
Int to_integer(double value, const char* source) {
  if (!std::isfinite(value)) throw VbError(6, source, "Overflow");
  const double rounded = round_half_even(value);
  if (rounded < static_cast<double>(std::numeric_limits<Int>::min()) ||
      rounded > static_cast<double>(std::numeric_limits<Int>::max())) {
    throw VbError(6, source, "Overflow");
  }
  return static_cast<Int>(rounded);
}

}  // namespace

bool IsNumeric(std::string_view text) { return plain_number(trimmed(text)) || numeric_form(text).has_value(); }

double Val(std::string_view text) {
  std::size_t i = 0;
  while (i < text.size() && is_blank(text[i])) ++i;
  // The number is the run from here: its sign ("+" left out), digits and
  // one point.
  std::size_t start = i;
  if (i < text.size() && (text[i] == '+' || text[i] == '-')) {
    if (text[i] == '+') start = i + 1;
    ++i;
  }
  bool point = false;
  bool any_digit = false;
  for (; i < text.size(); ++i) {
    if (is_digit(text[i])) {
      any_digit = true;
    } else if (text[i] == '.' && !point) {
      point = true;
    } else {
      break;
    }
  }
  if (!any_digit) return 0.0;
  std::string_view form = text.substr(start, i - start);
  if (form.back() == '.') form.remove_suffix(1);
  return to_double(form, "Val");
}

double CDbl(std::string_view text) {
  if (const std::string_view plain = trimmed(text); plain_number(plain)) return to_double(plain, "CDbl");
  const auto form = numeric_form(text);
  if (!form) throw VbError(13, "CDbl", "Type mismatch");
  return to_double(*form, "CDbl");
}

std::int16_t CInt(double value) { return to_integer<std::int16_t>(value, "CInt"); }
std::int32_t CLng(double value) { return to_integer<std::int32_t>(value, "CLng"); }

std::string CStr(double value) { return detail::general_number(detail::decimal_digits(value, 15), 15); }

static_assert(std::tuple_size_v<CStrBuffer> >= detail::kGeneralNumberSize);
std::string_view CStr(double value, CStrBuffer& buffer) {
  return {buffer.data(), detail::write_general_number(detail::decimal_digits(value, 15), 15, buffer.data())};
}

std::string CStrSingle(float value) { return detail::general_number(detail::decimal_digits(value, 7), 7); }

}  // namespace ltc::base
