#include "base/vb_format.h"

#include <algorithm>
#include <array>
#include <charconv>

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

// What the writing pass must know before it starts.
struct Shape {
  bool grouped = false;
  bool percent = false;
  int decimals = 0;              // placeholders after the point
  std::size_t placeholders = 0;  // before the point
  std::size_t required = 0;      // before the point, from the first "0" on
};

Shape shape_of(std::string_view mask) {
  Shape shape;
  bool in_fraction = false;
  for_each_token(mask, [&](TokenKind kind, std::string_view) {
    switch (kind) {
      case TokenKind::kPoint: in_fraction = true; break;
      case TokenKind::kGroup: shape.grouped = true; break;
      case TokenKind::kPercent: shape.percent = true; break;
      case TokenKind::kLiteral: break;
      case TokenKind::kZero:
      case TokenKind::kHash:
        if (in_fraction) {
          ++shape.decimals;
        } else {
          ++shape.placeholders;
          if (kind == TokenKind::kZero || shape.required > 0) ++shape.required;
        }
        break;
    }
  });
  return shape;
}

// The section's text for `fixed`, appended to `out`. Integer digits fill
// the placeholders from the right; digits beyond them go in front of the
// left-most one, as the runtime does. Trailing "#" fraction placeholders that
// would show a zero are left out.
void render(std::string_view mask, const Shape& shape, const FixedDigits& fixed, std::string& out) {
  const std::string& integer = fixed.integer;
  const std::size_t pad = integer.size() < shape.required ? shape.required - integer.size() : 0;
  const std::size_t n = integer.size() + pad;  // digits to show, zeros in front
  const auto digit_at = [&](std::size_t i) { return i < pad ? '0' : integer[i - pad]; };
  const auto put_digit = [&](std::size_t i) {
    out += digit_at(i);
    const std::size_t right = n - 1 - i;
    if (shape.grouped && right > 0 && right % 3 == 0) out += ',';
  };
  // Which fraction digits show: up to the last "0" placeholder or non-zero digit.
  std::size_t shown = 0;
  {
    std::size_t index = 0;
    bool in_fraction = false;
    for_each_token(mask, [&](TokenKind kind, std::string_view) {
      if (kind == TokenKind::kPoint) {
        in_fraction = true;
      } else if (in_fraction && (kind == TokenKind::kZero || kind == TokenKind::kHash)) {
        if (kind == TokenKind::kZero || fixed.fraction[index] != '0') shown = index + 1;
        ++index;
      }
    });
  }
  std::size_t placeholder = 0;  // integer placeholders met so far
  std::size_t next = 0;         // fraction digits written so far
  bool in_fraction = false;
  for_each_token(mask, [&](TokenKind kind, std::string_view text) {
    if (kind == TokenKind::kGroup) return;
    if (kind == TokenKind::kLiteral || kind == TokenKind::kPercent) {
      out += text;
    } else if (kind == TokenKind::kPoint) {
      in_fraction = true;
      out += '.';
    } else if (in_fraction) {
      if (next < shown) out += fixed.fraction[next++];
    } else {
      const std::size_t from_right = shape.placeholders - 1 - placeholder;
      if (placeholder == 0) {
        // The left-most placeholder takes every digit the others leave.
        const std::size_t others = shape.placeholders - 1;
        for (std::size_t i = 0; i + others < n; ++i) put_digit(i);
      } else if (from_right < n) {
        put_digit(n - 1 - from_right);
      }
      ++placeholder;
    }
  });
}

FixedDigits fix(const Shape& shape, DecimalDigits number) {
  if (shape.percent && number.digits != "0") number.exponent += 2;
  return detail::round_to_places(number, shape.decimals);
}

// The sections of a mask split at unquoted ";": positive, negative, zero.
struct Sections {
  std::array<std::string_view, 3> part;
  std::size_t count = 0;
};

Sections split_sections(std::string_view format) {
  Sections sections;
  std::size_t start = 0;
  bool quoted = false;
  const auto add = [&](std::string_view part) {
    if (sections.count < sections.part.size()) sections.part[sections.count] = part;
    ++sections.count;
  };
  for (std::size_t i = 0; i < format.size(); ++i) {
    if (format[i] == '"') quoted = !quoted;
    if (format[i] == '\\')
      ++i;
    else if (format[i] == ';' && !quoted) {
      add(format.substr(start, i - start));
      start = i + 1;
    }
  }
  add(format.substr(start));
  return sections;
}

std::string format_mask(const DecimalDigits& number, std::string_view format) {
  const Sections parts = split_sections(format);
  const Shape positive = shape_of(parts.part[0]);
  FixedDigits fixed = fix(positive, number);
  std::string out;
  out.reserve(format.size() + fixed.integer.size() + fixed.integer.size() / 3 + 2);
  if (number.negative && !fixed.is_zero() && parts.count > 1 && !parts.part[1].empty()) {
    const Shape negative = shape_of(parts.part[1]);
    render(parts.part[1], negative, fix(negative, number), out);
    return out;
  }
  if (fixed.is_zero() && parts.count > 2 && !parts.part[2].empty()) {
    const Shape zero = shape_of(parts.part[2]);
    render(parts.part[2], zero, fix(zero, number), out);
    return out;
  }
  if (number.negative && !fixed.is_zero()) out += '-';
  render(parts.part[0], positive, fixed, out);
  return out;
}

// The named formats with United States settings.
std::string_view named_mask(std::string_view format) {
  if (iequals(format, "Currency")) return "$#,##0.00;($#,##0.00)";
  if (iequals(format, "Fixed")) return "0.00";
  if (iequals(format, "Standard")) return "#,##0.00";
  if (iequals(format, "Percent")) return "0.00%";
  return format;
}

std::string format_number(const DecimalDigits& number, std::string_view format, int significant) {
  if (format.empty() || iequals(format, "General Number")) return detail::general_number(number, significant);
  return format_mask(number, named_mask(format));
}

// The two-decimal figure of `number` read back: its digits are laid out in a
// buffer on the stack and converted once.
double read_back_fixed(const DecimalDigits& number) {
  const FixedDigits fixed = detail::round_to_places(number, 2);
  std::array<char, 400> text{};
  std::size_t at = 0;
  const auto put = [&](std::string_view part) {
    const std::size_t n = std::min(part.size(), text.size() - at);
    std::copy_n(part.data(), n, text.data() + at);
    at += n;
  };
  if (number.negative && !fixed.is_zero()) put("-");
  put(fixed.integer.empty() ? std::string_view("0") : std::string_view(fixed.integer));
  put(".");
  put(fixed.fraction);
  double value = 0;
  const auto result = std::from_chars(text.data(), text.data() + at, value);
  if (result.ec == std::errc::result_out_of_range || at == text.size()) throw VbError(6, "CDbl", "Overflow");
  return value;
}

}  // namespace

double fixed_value(double value) { return read_back_fixed(detail::decimal_digits(value, 15)); }

float fixed_value_single(float value) {
  return static_cast<float>(read_back_fixed(detail::decimal_digits(value, 7)));
}

std::string Format(double value, std::string_view format) {
  const auto number = detail::decimal_digits(value, 15);
  return format_number(number, format, 15);
}

std::string FormatSingle(float value, std::string_view format) {
  const auto number = detail::decimal_digits(value, 7);
  return format_number(number, format, 7);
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
