/*
 * Turns date texts into calendar days and calendar moments back into text, with no locale
 * involved. Parsing runs in two steps: split_date cuts the text into at most three word or number
 * parts plus their separators, then ParseDate picks the numeric or month-name form from the kinds
 * of those parts and hands the fields to make_date for validation. FormatDateTime first splits the
 * moment into date, weekday and clock fields with split_moment. It then walks the format once,
 * turning each run of a token letter into text. The other entry points are thin wrappers or plain
 * calendar arithmetic.
 */
#include "base/datetime.h"

#include <array>
#include <charconv>
#include <ctime>

#include "base/text.h"

namespace ltc::base {
namespace {

using namespace std::chrono;

constexpr std::array<std::string_view, 12> kMonthNames = {"January",   "February", "March",    "April",
                                                          "May",       "June",     "July",     "August",
                                                          "September", "October",  "November", "December"};
constexpr std::array<std::string_view, 7> kDayNames = {"Sunday",   "Monday", "Tuesday", "Wednesday",
                                                       "Thursday", "Friday", "Saturday"};

bool is_digit(char c) { return c >= '0' && c <= '9'; }
bool is_letter(char c) { return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z'); }

// A month by its full name or any abbreviation of at least three letters.
int month_from_name(std::string_view word) {
  // Two letters are too few: "Ma" and "Ju" would each match more than one month. The first name in
  // calendar order that the word begins is the one taken.
  if (word.size() < 3) return 0;
  for (std::size_t i = 0; i < kMonthNames.size(); ++i) {
    if (word.size() <= kMonthNames[i].size() && istarts_with(kMonthNames[i], word)) {
      return static_cast<int>(i) + 1;
    }
  }
  return 0;
}

struct Part {
  std::string_view text;
  bool number;
};

// The words and numbers of a date text and its separators other than blanks;
// the time part ("2:07:09 PM") is dropped. Every accepted form has three
// parts and two separators: only those are kept, further separators counted.
struct DateParts {
  std::array<Part, 3> parts{};
  std::size_t part_count = 0;
  std::array<char, 2> separators{};
  std::size_t separator_count = 0;
};

// False on characters no date form uses and on more than three parts.
bool split_date(std::string_view text, DateParts& out) {
  std::size_t i = 0;
  while (i < text.size()) {
    const char c = text[i];
    // Blanks only split parts and are never counted. Every other separator is counted, but only
    // the first two are stored. So "1//5/1950" gives a count of 3, which ParseDate rejects.
    if (c == ' ' || c == ',' || c == '/' || c == '-' || c == '.') {
      if (c != ' ') {
        if (out.separator_count < out.separators.size()) out.separators[out.separator_count] = c;
        ++out.separator_count;
      }
      ++i;
      continue;
    }
    std::size_t j = i;
    bool number = true;
    if (is_digit(c)) {
      while (j < text.size() && is_digit(text[j])) ++j;
      // A number followed by ':' starts the time part, and the parts found so far stand. For
      // "3/5/2026 2:07:09 PM" this stops at "2", so "PM" is never read.
      if (j < text.size() && text[j] == ':') return true;  // time part from here on
    } else if (is_letter(c)) {
      while (j < text.size() && is_letter(text[j])) ++j;
      number = false;
    } else {
      return false;
    }
    // A fourth part fails the split, as in "1/5/1950 x" or "1/5/1950x", where "1950x" splits into
    // "1950" and "x".
    if (out.part_count == out.parts.size()) return false;
    out.parts[out.part_count++] = {text.substr(i, j - i), number};
    i = j;
  }
  return true;
}

int to_int(std::string_view digits) {
  int value = 0;
  // The callers pass only runs of at most four digits, so the value cannot overflow an int.
  std::from_chars(digits.data(), digits.data() + digits.size(), value);
  return value;
}

// One- and two-digit years fall in 1930-2029.
int full_year(std::string_view digits) {
  const int y = to_int(digits);
  // Three or four digits stand as written: "050" is 50, which make_date then rejects as below 100.
  if (digits.size() > 2) return y;
  // "29" gives 2029, "30" gives 1930 and "7" gives 2007.
  return y < 30 ? 2000 + y : 1900 + y;
}

std::optional<Date> make_date(int y, int m, int d) {
  if (y < 100 || y > 9999) return std::nullopt;
  const year_month_day ymd{year{y}, month{static_cast<unsigned>(m)}, day{static_cast<unsigned>(d)}};
  // ok() rejects days past the end of the month, such as 2/30/1950 and 2/29/1900, since 1900 is
  // not a leap year.
  if (m < 1 || m > 12 || d < 1 || !ymd.ok()) return std::nullopt;
  return sys_days{ymd};
}

std::string two_digits(long value) {
  std::string s = std::to_string(value);
  return s.size() < 2 ? "0" + s : s;
}

struct Moment {
  year_month_day ymd;
  weekday wd;
  long hour, minute, second;
};

Moment split_moment(DateTime moment) {
  const auto day_start = floor<days>(moment);
  const hh_mm_ss time{moment - day_start};
  // The local day count is read as sys_days only to get the calendar fields and the weekday; both
  // come from the same count.
  const sys_days sd{day_start.time_since_epoch()};
  return {year_month_day{sd}, weekday{sd}, time.hours().count(), time.minutes().count(), time.seconds().count()};
}

std::size_t run_length(std::string_view format, std::size_t i) {
  // OR-ing 0x20 lowercases a letter, so "MM", "mm" and "Mm" all form one run.
  const char c = static_cast<char>(format[i] | 0x20);
  std::size_t j = i;
  while (j < format.size() && static_cast<char>(format[j] | 0x20) == c) ++j;
  return j - i;
}

// "AM/PM", "am/pm", "A/P" or "a/p" at position i; its length, or 0.
std::size_t am_pm_length(std::string_view format, std::size_t i) {
  if (istarts_with(format.substr(i), "AM/PM")) return 5;
  if (istarts_with(format.substr(i), "A/P")) return 3;
  return 0;
}

}  // namespace

std::optional<Date> ParseDate(std::string_view text) {
  DateParts split;
  if (!split_date(text, split) || split.part_count != 3) return std::nullopt;
  const std::array<Part, 3>& parts = split.parts;
  for (const auto& p : parts) {
    if (p.number && p.text.size() > 4) return std::nullopt;
  }
  const int words = static_cast<int>(!parts[0].number) + !parts[1].number + !parts[2].number;
  if (words == 0) {
    // m/d/y, m-d-y or yyyy-mm-dd, one kind of separator throughout.
    const auto& sep = split.separators;
    if (split.separator_count != 2 || sep[0] != sep[1] || sep[0] == ',' || sep[0] == '.') return std::nullopt;
    if (parts[0].text.size() > 2) {
      return make_date(to_int(parts[0].text), to_int(parts[1].text), to_int(parts[2].text));
    }
    if (parts[1].text.size() > 2) return std::nullopt;
    return make_date(full_year(parts[2].text), to_int(parts[0].text), to_int(parts[1].text));
  }
  if (words != 1 || !parts[2].number) return std::nullopt;
  // "Jan 5, 1950" or "5 January 1950" / "05-Mar-2026".
  const bool month_first = !parts[0].number;
  const int m = month_from_name(parts[month_first ? 0 : 1].text);
  const std::string_view d = parts[month_first ? 1 : 0].text;
  if (m == 0 || d.size() > 2) return std::nullopt;
  return make_date(full_year(parts[2].text), m, to_int(d));
}

std::string FormatDateTime(DateTime moment, std::string_view format) {
  const Moment t = split_moment(moment);
  bool twelve_hour = false;
  // The whole format is scanned up front because the hour token usually comes before its marker,
  // as in "h:nn AM/PM".
  for (std::size_t i = 0; i < format.size(); ++i) {
    if (am_pm_length(format, i) > 0) twelve_hour = true;
  }
  // Hour 0 gives 12 (12 AM), hour 12 stays 12 (PM) and hour 14 gives 2.
  const long hour12 = t.hour % 12 == 0 ? 12 : t.hour % 12;
  const long hour = twelve_hour ? hour12 : t.hour;
  const unsigned month_index = static_cast<unsigned>(t.ymd.month()) - 1;

  std::string out;
  bool after_hour = false;  // "m" right after an hour token means minutes
  std::size_t i = 0;
  while (i < format.size()) {
    const char c = format[i];
    const char lower_c = static_cast<char>(c | 0x20);
    if (const std::size_t len = am_pm_length(format, i)) {
      const bool pm = t.hour >= 12;
      // Only the marker's first letter sets the case: "Am/pm" prints "PM" in the afternoon.
      const bool upper_case = c == 'A' || c == 'P';
      std::string mark = len == 5 ? (pm ? "PM" : "AM") : (pm ? "P" : "A");
      out += upper_case ? mark : lower(mark);
      i += len;
      continue;
    }
    // A backslash copies the next character as it is. A backslash at the very end reaches the
    // literal branch below instead.
    if (c == '\\' && i + 1 < format.size()) {
      out += format[i + 1];
      i += 2;
      continue;
    }
    if (c == '"') {
      // A quote with no closing quote takes the rest of the format as literal text.
      const std::size_t close = format.find('"', i + 1);
      const std::size_t stop = close == std::string_view::npos ? format.size() : close;
      out += format.substr(i + 1, stop - i - 1);
      i = stop + 1;
      continue;
    }
    if (!is_letter(c) || std::string_view("dmyhns").find(lower_c) == std::string_view::npos) {
      out += c;
      ++i;
      continue;
    }
    // The whole run is consumed at once. "yyy" therefore prints a four-digit year and "ddddd"
    // prints the full weekday name.
    const std::size_t n = run_length(format, i);
    i += n;
    switch (lower_c) {
      case 'd':
        if (n == 1)
          out += std::to_string(static_cast<unsigned>(t.ymd.day()));
        else if (n == 2)
          out += two_digits(static_cast<unsigned>(t.ymd.day()));
        else if (n == 3)
          out += kDayNames[t.wd.c_encoding()].substr(0, 3);
        else
          out += kDayNames[t.wd.c_encoding()];
        break;
      case 'm':
        // Only "m" and "mm" right after an hour token give minutes; "mmm" there still gives the
        // month's abbreviated name.
        if (after_hour && n <= 2) {
          out += n == 1 ? std::to_string(t.minute) : two_digits(t.minute);
        } else if (n == 1) {
          out += std::to_string(month_index + 1);
        } else if (n == 2) {
          out += two_digits(month_index + 1);
        } else if (n == 3) {
          out += kMonthNames[month_index].substr(0, 3);
        } else {
          out += kMonthNames[month_index];
        }
        break;
      case 'y': {
        const int y = static_cast<int>(t.ymd.year());
        // "y" also prints two digits: 1999 gives "99".
        out += n <= 2 ? two_digits(y % 100) : std::to_string(y);
        break;
      }
      case 'h':
        out += n == 1 ? std::to_string(hour) : two_digits(hour);
        break;
      case 'n':
        out += n == 1 ? std::to_string(t.minute) : two_digits(t.minute);
        break;
      case 's':
        out += n == 1 ? std::to_string(t.second) : two_digits(t.second);
        break;
    }
    // Literal characters take the continue paths and never reach this line. So in "h:mm" the colon
    // leaves after_hour set, and "mm" gives minutes.
    after_hour = lower_c == 'h';
  }
  return out;
}

std::string FormatDate(Date day, std::string_view format) {
  // The day's count is reused as local midnight of the same calendar date.
  return FormatDateTime(DateTime{day.time_since_epoch()}, format);
}

std::string ShortDate(Date day) { return FormatDate(day, "m/d/yyyy"); }

std::string ShortDateLongTime(DateTime moment) { return FormatDateTime(moment, "m/d/yyyy h:mm:ss AM/PM"); }

DateTime LocalNow() {
  const std::time_t now = std::time(nullptr);
  std::tm local{};
  localtime_r(&now, &local);
  // The local fields are rebuilt as a local_days value, because DateTime holds wall-clock time
  // rather than a UTC instant.
  const local_days day{year{local.tm_year + 1900} / (local.tm_mon + 1) / local.tm_mday};
  return day + hours{local.tm_hour} + minutes{local.tm_min} + seconds{local.tm_sec};
}

int AgeOn(Date birth, Date on) {
  const year_month_day b{birth};
  const year_month_day o{on};
  int age = static_cast<int>(o.year()) - static_cast<int>(b.year());
  // For a 29 February birth in a year without that day, 28 February counts as before the birthday
  // and 1 March as after it.
  if (o.month() < b.month() || (o.month() == b.month() && o.day() < b.day())) --age;
  return age;
}

}  // namespace ltc::base
