// The loosely typed value the INI class reads and writes: text, number,
// boolean or date, converting between them as the old runtime did.
#pragma once

#include <string>
#include <variant>

#include "base/datetime.h"

namespace ltc::ini {

class Variant {
 public:
  Variant() = default;
  Variant(std::string text) : value_(std::move(text)) {}
  Variant(const char* text) : value_(std::string(text)) {}
  Variant(double number) : value_(number) {}
  Variant(int number) : value_(static_cast<double>(number)) {}
  Variant(bool flag) : value_(flag) {}
  Variant(base::Date date) : value_(date) {}

  bool empty() const { return std::holds_alternative<std::monostate>(value_); }
  bool is_text() const { return std::holds_alternative<std::string>(value_); }
  bool is_number() const { return std::holds_alternative<double>(value_); }
  bool is_bool() const { return std::holds_alternative<bool>(value_); }
  bool is_date() const { return std::holds_alternative<base::Date>(value_); }

  // The text form: booleans "True"/"False", numbers as CStr, dates as the
  // short date, empty as "".
  std::string text() const;
  // The text held, or nullptr when the value is not text.
  const std::string* text_if() const { return std::get_if<std::string>(&value_); }
  // Numbers as they are; numeric text converted; booleans -1/0; otherwise
  // VbError 13.
  double number() const;
  // Booleans as they are; "True"/"False" and the other boolean words; numbers
  // non-zero; otherwise VbError 13.
  bool boolean() const;
  // Dates as they are; date text converted; otherwise VbError 13.
  base::Date date() const;

  friend bool operator==(const Variant&, const Variant&) = default;

 private:
  std::variant<std::monostate, std::string, double, bool, base::Date> value_;
};

}  // namespace ltc::ini
