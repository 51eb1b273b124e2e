/*
 * Converts the value a Variant holds, which may be a string, a double, a bool or a Date, into
 * text, a number, a Boolean or a date, using the runtime helpers. A conversion with no meaningful
 * result throws VbError 13, Type mismatch.
 */
#include "ini/variant.h"

#include "base/errors.h"
#include "base/text.h"
#include "base/vb_runtime.h"

namespace ltc::ini {
namespace {

[[noreturn]] void type_mismatch() { throw base::VbError(13, "Variant", "Type mismatch"); }

}  // namespace

std::string Variant::text() const {
  if (const auto* s = std::get_if<std::string>(&value_)) return *s;
  if (const auto* d = std::get_if<double>(&value_)) return base::CStr(*d);
  if (const auto* b = std::get_if<bool>(&value_)) return *b ? "True" : "False";
  if (const auto* day = std::get_if<base::Date>(&value_)) return base::ShortDate(*day);
  // An empty Variant gives an empty string.
  return {};
}

double Variant::number() const {
  if (const auto* d = std::get_if<double>(&value_)) return *d;
  // True converts to -1 and False to 0, and the words True and False in a string do the same.
  if (const auto* b = std::get_if<bool>(&value_)) return *b ? -1.0 : 0.0;
  if (const auto* s = std::get_if<std::string>(&value_)) {
    if (base::IsNumeric(*s)) return base::CDbl(*s);
    if (base::iequals(base::trim(*s), "True")) return -1.0;
    if (base::iequals(base::trim(*s), "False")) return 0.0;
  }
  // An empty Variant reads as 0; any other value left unmatched throws.
  if (empty()) return 0.0;
  type_mismatch();
}

bool Variant::boolean() const {
  if (const auto* b = std::get_if<bool>(&value_)) return *b;
  if (const auto* d = std::get_if<double>(&value_)) return *d != 0.0;
  if (const auto* s = std::get_if<std::string>(&value_)) {
    const std::string t = base::upper(base::trim(*s));
    if (t == "TRUE" || t == "YES" || t == "Y") return true;
    if (t == "FALSE" || t == "NO" || t == "N") return false;
    // A numeric string is true when it is nonzero, so "0" is false and "-1" is true.
    if (base::IsNumeric(t)) return base::CDbl(t) != 0.0;
  }
  if (empty()) return false;
  type_mismatch();
}

base::Date Variant::date() const {
  if (const auto* day = std::get_if<base::Date>(&value_)) return *day;
  if (const auto* s = std::get_if<std::string>(&value_)) {
    if (auto parsed = base::ParseDate(*s)) return *parsed;
  }
  // An empty Variant or a string that does not parse has no date and throws.
  type_mismatch();
}

}  // namespace ltc::ini
