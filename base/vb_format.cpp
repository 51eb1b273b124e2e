#include "base/vb_format.h"

#include <algorithm>
#include <vector>

#include "base/decimal_digits.h"
#include "base/text.h"
#include "base/vb_runtime.h"

namespace ltc::base {
namespace {

using detail::DecimalDigits;
using detail::FixedDigits;

// One section of a digit mask, split at its decimal point.
struct Token {
  enum Kind { kLiteral, kZero, kHash } kind;
  std::string text;  // literals only
};

struct Section {
  std::vector<Token> integer;
  std::vector<Token> fraction;
  bool has_point = false;
  bool grouped = false;
  bool percent = false;
  int decimals() const {
    return static_cast<int>(
        std::count_if(fraction.begin(), fraction.end(), [](const Token& t) { return t.kind != Token::kLiteral; }));
  }
};

void add_literal(std::vector<Token>& tokens, std::string_view text) {
  if (!tokens.empty() && tokens.back().kind == Token::kLiteral) {
    tokens.back().text += text;
  } else {
    tokens.push_back({Token::kLiteral, std::string(text)});
  }
}

Section parse_section(std::string_view mask) {
  Section section;
  bool seen_digit = false;
  for (std::size_t i = 0; i < mask.size(); ++i) {
    auto& tokens = section.has_point ? section.fraction : section.integer;
    const char c = mask[i];
    if (c == '0' || c == '#') {
      tokens.push_back({c == '0' ? Token::kZero : Token::kHash, {}});
      seen_digit = true;
    } else if (c == '.' && !section.has_point) {
      section.has_point = true;
    } else if (c == ',' && seen_digit && !section.has_point) {
      section.grouped = true;  // a separator between digit placeholders
    } else if (c == '\\' && i + 1 < mask.size()) {
      add_literal(tokens, mask.substr(++i, 1));
    } else if (c == '"') {
      const std::size_t close = mask.find('"', i + 1);
      const std::size_t stop = close == std::string_view::npos ? mask.size() : close;
      add_literal(tokens, mask.substr(i + 1, stop - i - 1));
      i = stop;
    } else {
      if (c == '%') section.percent = true;
      add_literal(tokens, mask.substr(i, 1));
    }
  }
  return section;
}

std::vector<std::string_view> split_sections(std::string_view format) {
  std::vector<std::string_view> parts;
  std::size_t start = 0;
  bool quoted = false;
  for (std::size_t i = 0; i < format.size(); ++i) {
    if (format[i] == '"') quoted = !quoted;
    if (format[i] == '\\')
      ++i;
    else if (format[i] == ';' && !quoted) {
      parts.push_back(format.substr(start, i - start));
      start = i + 1;
    }
  }
  parts.push_back(format.substr(start));
  return parts;
}

// Integer digits placed right to left over the placeholders; digits beyond
// the placeholders go in front of the left-most one, as the runtime does.
std::string render_integer(const Section& section, std::string digits) {
  std::size_t placeholders = 0;
  std::size_t required = 0;
  for (const auto& t : section.integer) {
    if (t.kind == Token::kLiteral) continue;
    ++placeholders;
    if (t.kind == Token::kZero || required > 0) ++required;
  }
  if (digits.size() < required) digits.insert(0, required - digits.size(), '0');

  std::string reversed;
  std::size_t used = 0;
  auto emit_digit = [&] {
    if (section.grouped && used > 0 && used % 3 == 0) reversed += ',';
    reversed += digits[digits.size() - 1 - used];
    ++used;
  };
  std::size_t seen = 0;
  for (auto it = section.integer.rbegin(); it != section.integer.rend(); ++it) {
    if (it->kind == Token::kLiteral) {
      reversed.append(it->text.rbegin(), it->text.rend());
      continue;
    }
    ++seen;
    if (seen == placeholders) {
      while (used < digits.size()) emit_digit();
    } else if (used < digits.size()) {
      emit_digit();
    }
  }
  return std::string(reversed.rbegin(), reversed.rend());
}

std::string render_fraction(const Section& section, const std::string& digits) {
  // Trailing "#" placeholders that would show a zero are left out.
  std::size_t shown = digits.size();
  std::size_t index = digits.size();
  for (auto it = section.fraction.rbegin(); it != section.fraction.rend(); ++it) {
    if (it->kind == Token::kLiteral) continue;
    --index;
    if (it->kind == Token::kZero || digits[index] != '0') break;
    shown = index;
  }
  std::string out;
  std::size_t next = 0;
  for (const auto& t : section.fraction) {
    if (t.kind == Token::kLiteral) {
      out += t.text;
    } else if (next < shown) {
      out += digits[next++];
    }
  }
  return out;
}

std::string render(const Section& section, const FixedDigits& fixed) {
  std::string out = render_integer(section, fixed.integer);
  if (section.has_point) out += "." + render_fraction(section, fixed.fraction);
  return out;
}

FixedDigits fix(const Section& section, DecimalDigits number) {
  if (section.percent && number.digits != "0") number.exponent += 2;
  return detail::round_to_places(number, section.decimals());
}

std::string format_mask(const DecimalDigits& number, std::string_view format) {
  const auto parts = split_sections(format);
  const Section positive = parse_section(parts[0]);
  FixedDigits fixed = fix(positive, number);
  if (number.negative && !fixed.is_zero() && parts.size() > 1 && !parts[1].empty()) {
    const Section negative = parse_section(parts[1]);
    fixed = fix(negative, number);
    return render(negative, fixed);
  }
  if (fixed.is_zero() && parts.size() > 2 && !parts[2].empty()) {
    const Section zero = parse_section(parts[2]);
    return render(zero, fix(zero, number));
  }
  const bool minus = number.negative && !fixed.is_zero();
  return (minus ? "-" : "") + render(positive, fixed);
}

// The named formats with United States settings.
std::string_view named_mask(std::string_view format) {
  if (iequals(format, "Currency")) return "$#,##0.00;($#,##0.00)";
  if (iequals(format, "Fixed")) return "0.00";
  if (iequals(format, "Standard")) return "#,##0.00";
  if (iequals(format, "Percent")) return "0.00%";
  return format;
}

std::string format_number(const DecimalDigits& number, std::string_view format, const std::string& general) {
  if (format.empty() || iequals(format, "General Number")) return general;
  return format_mask(number, named_mask(format));
}

}  // namespace

std::string Format(double value, std::string_view format) {
  const auto number = detail::decimal_digits(value, 15);
  return format_number(number, format, detail::general_number(number, 15));
}

std::string FormatSingle(float value, std::string_view format) {
  const auto number = detail::decimal_digits(value, 7);
  return format_number(number, format, detail::general_number(number, 7));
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
