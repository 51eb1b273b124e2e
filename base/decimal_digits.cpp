#include "base/decimal_digits.h"

#include <charconv>
#include <cmath>
#include <cstdlib>

#include "base/errors.h"

namespace ltc::base::detail {
namespace {

// to_chars scientific output is "[-]d[.ddd]e[+-]xx", locale-free.
DecimalDigits parse_scientific(std::string_view text) {
  DecimalDigits out;
  std::size_t pos = 0;
  if (text[pos] == '-') {
    out.negative = true;
    ++pos;
  }
  const std::size_t e = text.find('e', pos);
  for (std::size_t i = pos; i < e; ++i) {
    if (text[i] != '.') out.digits.push_back(text[i]);
  }
  std::size_t exp_pos = e + 1;
  if (text[exp_pos] == '+') ++exp_pos;
  std::from_chars(text.data() + exp_pos, text.data() + text.size(), out.exponent);
  if (out.digits.find_first_not_of('0') == std::string::npos) {
    out.digits.assign(1, '0');  // not `= "0"`: the same false -Wrestrict
    out.exponent = 0;
    out.negative = false;  // no "-0"
  }
  return out;
}

template <typename T>
DecimalDigits digits_of(T value, int significant) {
  if (!std::isfinite(value)) throw VbError(6, "Format", "Overflow");
  char buffer[64];
  const auto result =
      std::to_chars(buffer, buffer + sizeof buffer, value, std::chars_format::scientific, significant - 1);
  return parse_scientific(std::string_view(buffer, static_cast<std::size_t>(result.ptr - buffer)));
}

}  // namespace

DecimalDigits decimal_digits(double value, int significant) { return digits_of(value, significant); }
DecimalDigits decimal_digits(float value, int significant) { return digits_of(value, significant); }

bool FixedDigits::is_zero() const { return integer.empty() && fraction.find_first_not_of('0') == std::string::npos; }

FixedDigits round_to_places(const DecimalDigits& number, int decimals) {
  // A leading zero digit leaves room for a carry out of the first digit.
  const std::string digits = "0" + number.digits;
  const long keep = static_cast<long>(number.exponent) + 2 + decimals;  // digits to keep
  std::string kept;
  if (keep > 0) {
    const auto n = static_cast<std::size_t>(keep);
    kept = digits.substr(0, std::min(n, digits.size()));
    kept.resize(n, '0');
    if (n < digits.size() && digits[n] >= '5') {
      std::size_t i = n;
      while (i > 0) {
        --i;
        if (kept[i] == '9') {
          kept[i] = '0';
        } else {
          ++kept[i];
          break;
        }
      }
    }
  }
  const auto places = static_cast<std::size_t>(decimals);
  if (kept.size() < places) kept.insert(0, places - kept.size(), '0');
  FixedDigits out;
  out.integer = kept.substr(0, kept.size() - places);
  out.fraction = kept.substr(kept.size() - places);
  const auto first = out.integer.find_first_not_of('0');
  out.integer = first == std::string::npos ? std::string() : out.integer.substr(first);
  return out;
}

std::string general_number(const DecimalDigits& number, int significant) {
  std::string digits = number.digits;
  while (digits.size() > 1 && digits.back() == '0') digits.pop_back();
  std::string out = number.negative ? "-" : "";
  const int e = number.exponent;
  if (e < -4 || e >= significant) {
    out += digits[0];
    // Two appends: GCC 12 at -O2 and above reports a false overlap
    // (-Wrestrict) for `out += "." + digits.substr(1)`.
    if (digits.size() > 1) out.append(".").append(digits, 1, std::string::npos);
    out += e < 0 ? "E-" : "E+";
    const int magnitude = std::abs(e);
    if (magnitude < 10) out += '0';
    out += std::to_string(magnitude);
  } else if (e < 0) {
    out += "0." + std::string(static_cast<std::size_t>(-e - 1), '0') + digits;
  } else {
    const auto int_len = static_cast<std::size_t>(e) + 1;
    if (digits.size() <= int_len) {
      out += digits + std::string(int_len - digits.size(), '0');
    } else {
      out += digits.substr(0, int_len) + "." + digits.substr(int_len);
    }
  }
  return out;
}

}  // namespace ltc::base::detail
