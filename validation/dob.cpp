/*
 * Reads a typed date of birth in passes. It trims the text, turns hyphens into slashes and rejects
 * the "not given" forms. It then fills mask blanks and underscores with zeros, parses, and checks
 * the year, month and day text in that order. The first failing check gives the reason, and any
 * reason clears the parsed day. Age counts whole years, less one when today falls before the
 * birthday.
 */
#include "validation/dob.h"

#include <algorithm>
#include <chrono>

#include "base/text.h"
#include "base/vb_runtime.h"

namespace ltc::validation {
namespace {

bool number_between(std::string_view text, int low, int high) {
  if (!base::IsNumeric(text)) return false;
  const double value = base::CDbl(text);
  return value >= low && value <= high;
}

// Hyphens read as slashes.
std::string slashed_dob(std::string_view text) {
  std::string date = base::trim(text);
  std::replace(date.begin(), date.end(), '-', '/');
  return date;
}

// The blanks and underscores of the input mask read as zeros.
void fill_mask(std::string& date) {
  for (char& ch : date) {
    if (ch == '_' || ch == ' ') ch = '0';
  }
}

std::string dob_problem(const std::string& date, const std::optional<base::Date>& day, base::Date today) {
  if (!day) return "The date of birth entered is an invalid date.";
  if (*day > today) return "The date of birth cannot be after today.";
  // Parsing alone lets "03/15/50" through, so the last four characters must be digits.
  // "1950-03-15" becomes "1950/03/15", ends in "3/15" and fails here.
  if (date.size() < 4 || !base::IsNumeric(std::string_view(date).substr(date.size() - 4))) {
    return "The YEAR of birth entered is invalid. Please enter in the format mm/dd/yyyy with a four digit year.";
  }
  const std::size_t first = date.find('/');
  if (!number_between(std::string_view(date).substr(0, first), 1, 12)) return "The MONTH of birth entered is invalid.";
  // With no second slash, second is npos and the count second - first - 1 wraps to a huge value,
  // which substr clamps to the end of the text.
  const std::size_t second = first == std::string::npos ? std::string::npos : date.find('/', first + 1);
  const std::string_view day_text =
      first == std::string::npos ? std::string_view() : std::string_view(date).substr(first + 1, second - first - 1);
  if (!number_between(day_text, 1, 31)) return "The DAY of birth entered is invalid.";
  return {};
}

}  // namespace

std::string replace_text(std::string_view text, std::string_view find, std::string_view replacement) {
  if (find.empty()) return std::string(text);
  return base::replace_all(text, find, replacement);
}

std::string normalized_dob(std::string_view text) {
  std::string date = slashed_dob(text);
  fill_mask(date);
  return date;
}

DobReading read_dob(std::string_view text, base::Date today) {
  // Trimmed, the empty mask is "/  /".
  constexpr std::string_view kTrimmedEmptyMask = "/  /";
  std::string date = slashed_dob(text);
  // These forms mean "not given" only before mask filling. "__/__/____" is not among them, so it
  // is filled to "00/00/0000" afterwards and then fails parsing as an invalid date.
  if (date.empty() || date == kTrimmedEmptyMask || date == "00/00/0000") {
    return {"No date of birth given for the client.", std::nullopt};
  }
  fill_mask(date);
  DobReading reading;
  reading.birth = base::ParseDate(date);
  reading.problem = dob_problem(date, reading.birth, today);
  if (!reading.problem.empty()) reading.birth.reset();
  return reading;
}

std::string invalid_dob_message(std::string_view text, base::Date today) { return read_dob(text, today).problem; }

std::int16_t age_from_dob(base::Date birth, base::Date today) {
  const std::chrono::year_month_day b{birth};
  const std::chrono::year_month_day t{today};
  // A birth later in the current year also yields -1, through the decrement below (0 - 1).
  if (b.year() > t.year()) return -1;
  int age = static_cast<int>(t.year()) - static_cast<int>(b.year());
  // Compares month and day only, so a 29 February 1952 birth gives 73 on 28 February 2026 and 74
  // on 1 March 2026.
  if (t.month() < b.month() || (t.month() == b.month() && t.day() < b.day())) --age;
  return static_cast<std::int16_t>(age);
}

}  // namespace ltc::validation
