#include "base/vb_format.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <cstdint>

#include "base/decimal_digits.h"
#include "base/errors.h"
#include "base/text.h"
#include "base/vb_runtime.h"

namespace ltc::base {
namespace {

using detail::DecimalDigits;
using detail::FixedDigits;

// A mask is walked without being copied: once to learn its shape (decimals,
// grouping, percent, placeholders), then to write the text.
enum class TokenKind { kLiteral, kPercent, kZero, kHash, kPoint, kGroup };

// Calls `emit(kind, text)` for every token of one section, left to right.
// The first "." is the decimal point; a "," between digit placeholders
// before it asks for grouping; "\x" and "..." quote literals; any other
// character is a literal of its own (an unquoted "%" also scales by 100).
template <class Emit>
void for_each_token(std::string_view mask, Emit&& emit) {
  bool seen_digit = false;
  bool seen_point = false;
  for (std::size_t i = 0; i < mask.size(); ++i) {
    const char c = mask[i];
    if (c == '0' || c == '#') {
      emit(c == '0' ? TokenKind::kZero : TokenKind::kHash, std::string_view());
      seen_digit = true;
    } else if (c == '.' && !seen_point) {
      seen_point = true;
      emit(TokenKind::kPoint, std::string_view());
    } else if (c == ',' && seen_digit && !seen_point) {
      emit(TokenKind::kGroup, std::string_view());
    } else if (c == '\\' && i + 1 < mask.size()) {
      emit(TokenKind::kLiteral, mask.substr(++i, 1));
    } else if (c == '"') {
      const std::size_t close = mask.find('"', i + 1);
      const std::size_t stop = close == std::string_view::npos ? mask.size() : close;
      emit(TokenKind::kLiteral, mask.substr(i + 1, stop - i - 1));
      i = stop;
    } else {
      emit(c == '%' ? TokenKind::kPercent : TokenKind::kLiteral, mask.substr(i, 1));
    }
  }
}

using Section = NumberFormat::Section;

// Where a token stands against the placeholders and the point.
enum class Place { kBefore, kAmong, kAfter };

// Adds a literal around the placeholders; false when there is no room.
bool add_literal(std::array<std::string_view, 4>& texts, std::size_t& count, std::string_view text) {
  if (count == texts.size()) return false;
  texts[count++] = text;
  return true;
}

Section section_of(std::string_view mask) {
  Section section;
  section.mask = mask;
  bool in_fraction = false;
  Place place = Place::kBefore;
  for_each_token(mask, [&](TokenKind kind, std::string_view text) {
    if (kind == TokenKind::kLiteral || kind == TokenKind::kPercent) {
      if (place == Place::kAmong) place = Place::kAfter;
      const bool added = place == Place::kBefore ? add_literal(section.before, section.before_count, text)
                                                 : add_literal(section.after, section.after_count, text);
      if (!added) section.plain = false;
    } else if (kind != TokenKind::kGroup) {
      if (place == Place::kAfter) section.plain = false;
      place = Place::kAmong;
    }
    switch (kind) {
      case TokenKind::kPoint:
        in_fraction = true;
        section.point = true;
        break;
      case TokenKind::kGroup:
        section.grouped = true;
        break;
      case TokenKind::kPercent:
        section.percent = true;
        break;
      case TokenKind::kLiteral:
        break;
      case TokenKind::kZero:
      case TokenKind::kHash:
        if (in_fraction) {
          ++section.decimals;
          if (kind == TokenKind::kZero) section.zeros_shown = static_cast<std::size_t>(section.decimals);
        } else {
          ++section.placeholders;
          if (kind == TokenKind::kZero || section.required > 0) ++section.required;
        }
        break;
    }
  });
  return section;
}

// A figure's text collected on the stack and handed to the string at once;
// a text too long for it (hundreds of digits) is written again straight
// into the string.
class StackText {
 public:
  void put(char c) {
    if (size_ < buffer_.size()) buffer_[size_] = c;
    ++size_;
  }
  void put(std::string_view text) {
    for (const char c : text) put(c);
  }
  bool fits() const { return size_ <= buffer_.size(); }
  std::string_view text() const { return {buffer_.data(), size_}; }

 private:
  std::array<char, 96> buffer_;
  std::size_t size_ = 0;
};

class StringText {
 public:
  explicit StringText(std::string& out) : out_(out) {}
  void put(char c) { out_ += c; }
  void put(std::string_view text) { out_ += text; }

 private:
  std::string& out_;
};

// The section's text for `fixed`. Integer digits fill the placeholders from
// the right; digits beyond them go in front of the left-most one, as the
// runtime does. Trailing "#" fraction placeholders that would show a zero
// are left out.
template <class Text>
void render(const Section& section, const FixedDigits& fixed, Text& out) {
  const std::size_t size = fixed.integer_size();
  const std::size_t pad = size < section.required ? section.required - size : 0;
  const std::size_t n = size + pad;  // digits to show, zeros in front
  const auto put_digit = [&](std::size_t i) {
    out.put(i < pad ? '0' : fixed.integer_digit(i - pad));
    const std::size_t right = n - 1 - i;
    if (section.grouped && right > 0 && right % 3 == 0) out.put(',');
  };
  // Fraction digits show up to the last "0" placeholder or non-zero digit.
  std::size_t shown = section.zeros_shown;
  for (std::size_t i = shown; i < fixed.fraction_size(); ++i) {
    if (fixed.fraction_digit(i) != '0') shown = i + 1;
  }
  if (section.plain) {
    // Every integer digit shows, in order, once there is a placeholder.
    for (std::size_t i = 0; i < section.before_count; ++i) out.put(section.before[i]);
    if (section.placeholders > 0) {
      for (std::size_t i = 0; i < n; ++i) put_digit(i);
    }
    if (section.point) out.put('.');
    for (std::size_t i = 0; i < shown; ++i) out.put(fixed.fraction_digit(i));
    for (std::size_t i = 0; i < section.after_count; ++i) out.put(section.after[i]);
    return;
  }
  std::size_t placeholder = 0;  // integer placeholders met so far
  std::size_t next = 0;         // fraction digits written so far
  bool in_fraction = false;
  for_each_token(section.mask, [&](TokenKind kind, std::string_view text) {
    if (kind == TokenKind::kGroup) return;
    if (kind == TokenKind::kLiteral || kind == TokenKind::kPercent) {
      out.put(text);
    } else if (kind == TokenKind::kPoint) {
      in_fraction = true;
      out.put('.');
    } else if (in_fraction) {
      if (next < shown) out.put(fixed.fraction_digit(next++));
    } else {
      const std::size_t from_right = section.placeholders - 1 - placeholder;
      if (placeholder == 0) {
        // The left-most placeholder takes every digit the others leave.
        const std::size_t others = section.placeholders - 1;
        for (std::size_t i = 0; i + others < n; ++i) put_digit(i);
      } else if (from_right < n) {
        put_digit(n - 1 - from_right);
      }
      ++placeholder;
    }
  });
}

template <class Text>
void render_signed(const Section& section, bool minus, const FixedDigits& fixed, Text& out) {
  if (minus) out.put('-');
  render(section, fixed, out);
}

void append_section(const Section& section, bool minus, const FixedDigits& fixed, std::string& out) {
  StackText text;
  render_signed(section, minus, fixed, text);
  if (text.fits()) {
    out += text.text();
    return;
  }
  StringText direct(out);
  render_signed(section, minus, fixed, direct);
}

FixedDigits fix(const Section& section, DecimalDigits number) {
  if (section.percent && !number.is_zero()) number.exponent += 2;
  return detail::round_to_places(number, section.decimals);
}

void append_mask(const DecimalDigits& number, const NumberFormat& format, std::string& out) {
  const Section& positive = format.section(0);
  const FixedDigits fixed = fix(positive, number);
  if (number.negative && !fixed.is_zero() && format.count() > 1 && !format.section(1).mask.empty()) {
    append_section(format.section(1), false, fix(format.section(1), number), out);
  } else if (fixed.is_zero() && format.count() > 2 && !format.section(2).mask.empty()) {
    append_section(format.section(2), false, fix(format.section(2), number), out);
  } else {
    append_section(positive, number.negative && !fixed.is_zero(), fixed, out);
  }
}

// The named formats with United States settings.
std::string_view named_mask(std::string_view format) {
  if (iequals(format, "Currency")) return "$#,##0.00;($#,##0.00)";
  if (iequals(format, "Fixed")) return "0.00";
  if (iequals(format, "Standard")) return "#,##0.00";
  if (iequals(format, "Percent")) return "0.00%";
  return format;
}

void append_number(const DecimalDigits& number, const NumberFormat& format, int significant, std::string& out) {
  if (format.general()) {
    out += detail::general_number(number, significant);
  } else {
    append_mask(number, format, out);
  }
}

// The powers of ten a double holds exactly.
constexpr double kExactPowersOfTen[] = {1e0,  1e1,  1e2,  1e3,  1e4,  1e5,  1e6,  1e7,  1e8,  1e9,  1e10, 1e11,
                                        1e12, 1e13, 1e14, 1e15, 1e16, 1e17, 1e18, 1e19, 1e20, 1e21, 1e22};
// Integers below 2^53 are exact doubles.
constexpr std::uint64_t kExactIntegers = std::uint64_t{1} << 53;

// The text of a figure beyond exact integers, read back (rare: 16 digits
// and more before the point).
double read_back_text(const DecimalDigits& number, const FixedDigits& fixed) {
  std::array<char, 400> text{};
  std::size_t at = 0;
  const auto put = [&](char c) {
    if (at < text.size()) text[at++] = c;
  };
  if (number.negative && !fixed.is_zero()) put('-');
  if (fixed.integer_size() == 0) put('0');
  for (std::size_t i = 0; i < fixed.integer_size(); ++i) put(fixed.integer_digit(i));
  put('.');
  for (std::size_t i = 0; i < fixed.fraction_size(); ++i) put(fixed.fraction_digit(i));
  double value = 0;
  const auto result = std::from_chars(text.data(), text.data() + at, value);
  if (result.ec == std::errc::result_out_of_range || at == text.size()) throw VbError(6, "CDbl", "Overflow");
  return value;
}

// The two-decimal figure of `number` read back. The cents are an exact
// integer, and dividing it by 100 rounds once, to the double nearest the
// decimal, as reading the text does.
double read_back_fixed(const DecimalDigits& number) {
  const detail::ScaledDigits fixed = detail::scale_to_places(number, 2);
  if (fixed.zeros < 16 && fixed.scaled < kExactIntegers / static_cast<std::uint64_t>(kExactPowersOfTen[fixed.zeros])) {
    const double cents = static_cast<double>(fixed.scaled) * kExactPowersOfTen[fixed.zeros];
    const double value = cents / 100;
    return number.negative && fixed.scaled != 0 ? -value : value;
  }
  return read_back_text(number, detail::round_to_places(number, 2));
}

}  // namespace

double fixed_value(double value) { return read_back_fixed(detail::decimal_digits(value, 15)); }

float fixed_value_single(float value) { return static_cast<float>(read_back_fixed(detail::decimal_digits(value, 7))); }

double shown_value_single(float value) {
  const DecimalDigits number = detail::decimal_digits(value, 7);
  // Seven digits and a power of ten up to 10^22 are exact doubles, so one
  // multiplication or division rounds once, as reading the text does.
  const int scale = number.exponent - (number.significant - 1);
  if (scale < -22 || scale > 22) return CDbl(CStrSingle(value));
  const auto mantissa = static_cast<double>(number.mantissa);
  const double magnitude = scale >= 0 ? mantissa * kExactPowersOfTen[scale] : mantissa / kExactPowersOfTen[-scale];
  return number.negative ? -magnitude : magnitude;
}

// The sections split at unquoted ";": positive, negative, zero.
NumberFormat::NumberFormat(std::string_view format) {
  general_ = format.empty() || iequals(format, "General Number");
  if (general_) return;
  const std::string_view mask = named_mask(format);
  std::size_t start = 0;
  bool quoted = false;
  const auto add = [&](std::string_view part) {
    if (count_ < sections_.size()) sections_[count_] = section_of(part);
    ++count_;
  };
  for (std::size_t i = 0; i < mask.size(); ++i) {
    if (mask[i] == '"') quoted = !quoted;
    if (mask[i] == '\\')
      ++i;
    else if (mask[i] == ';' && !quoted) {
      add(mask.substr(start, i - start));
      start = i + 1;
    }
  }
  add(mask.substr(start));
}

void append_format(std::string& out, double value, const NumberFormat& format) {
  append_number(detail::decimal_digits(value, 15), format, 15, out);
}

std::string Format(double value, std::string_view format) {
  std::string out;
  append_format(out, value, NumberFormat(format));
  return out;
}

std::string FormatSingle(float value, std::string_view format) {
  std::string out;
  append_number(detail::decimal_digits(value, 7), NumberFormat(format), 7, out);
  return out;
}

std::string FormatText(std::string_view text, std::string_view mask) {
  const auto is_placeholder = [](char c) { return c == '#' || c == '@'; };
  const auto placeholders = static_cast<std::size_t>(std::count_if(mask.begin(), mask.end(), is_placeholder));
  std::string reversed;
  std::size_t used = 0;
  std::size_t seen = 0;
  for (auto it = mask.rbegin(); it != mask.rend(); ++it) {
    if (!is_placeholder(*it)) {
      reversed += *it;
      continue;
    }
    ++seen;
    if (used == text.size()) {
      if (*it == '@') reversed += ' ';  // "@" keeps its place, "#" vanishes
      continue;
    }
    do {
      reversed += text[text.size() - 1 - used++];
    } while (seen == placeholders && used < text.size());
  }
  return std::string(reversed.rbegin(), reversed.rend());
}

}  // namespace ltc::base
