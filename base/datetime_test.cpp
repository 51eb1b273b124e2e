/*
 * Checks the date parser against accepted and rejected texts. It checks the formatter against the
 * engine's formats at a fixed afternoon moment and the default short forms at midnight and noon.
 * It also checks AgeOn's birthday rule, including leap-day births and a birth after the day.
 */
#include "base/datetime.h"

#include <gtest/gtest.h>

namespace ltc::base {
namespace {

using namespace std::chrono;

constexpr Date ymd(int y, unsigned m, unsigned d) { return sys_days{year{y} / month{m} / day{d}}; }

// The given day's date with the given clock time as a local wall-clock moment.
DateTime at(Date day, int h, int m, int s) {
  return DateTime{day.time_since_epoch()} + hours{h} + minutes{m} + seconds{s};
}

TEST(ParseDate, AcceptedForms) {
  struct Case {
    const char* text;
    Date want;
  };
  // These cover each numeric and month-name form, trailing time parts, surrounding blanks and both
  // sides of the 29/30 two-digit-year boundary.
  const Case cases[] = {
      {"1/5/1950", ymd(1950, 1, 5)},
      {"01-05-1950", ymd(1950, 1, 5)},
      {"1950-01-05", ymd(1950, 1, 5)},
      {"Jan 5, 1950", ymd(1950, 1, 5)},
      {"5 January 1950", ymd(1950, 1, 5)},
      {"Sept 3, 2001", ymd(2001, 9, 3)},
      {"05-Mar-2026 14:07:09", ymd(2026, 3, 5)},
      {"3/5/2026 2:07:09 PM", ymd(2026, 3, 5)},
      {" 12/31/9999 ", ymd(9999, 12, 31)},
      {"2/29/2000", ymd(2000, 2, 29)},
      {"1/5/50", ymd(1950, 1, 5)},
      {"1/5/30", ymd(1930, 1, 5)},
      {"1/5/29", ymd(2029, 1, 5)},
      {"1/5/00", ymd(2000, 1, 5)},
      {"1/5/7", ymd(2007, 1, 5)},
  };
  for (const auto& c : cases) {
    const auto got = ParseDate(c.text);
    ASSERT_TRUE(got.has_value()) << c.text;
    EXPECT_EQ(*got, c.want) << c.text;
  }
}

TEST(ParseDate, RejectedTexts) {
  // Each of these fails at a different check. "00/00/0000" gets past splitting and fails
  // make_date, where year 0 is below 100. "1 5 1950" has no separators at all. "1/5-1950" mixes
  // two separators. "1/123/1950" has a day of three digits. "1/5/19500" has a year of five digits.
  const char* texts[] = {"2/30/1950",  "2/29/1900", "13/1/1950",   "0/1/1950",    "1/0/1950",  "00/00/0000",
                         "  /  /    ", "",          "abc",         "1/5",         "1/5/1950x", "1/5-1950",
                         "1/5/050",    "1 5 1950",  "Foo 5, 1950", "1/123/1950",  "1/5/19500", "1/5/1950/7",
                         "1/5/1950 x", "1//5/1950", "1.5.1950",    "Jan 5 1950 6"};
  for (const char* text : texts) EXPECT_FALSE(ParseDate(text).has_value()) << '"' << text << '"';
}

TEST(FormatDateTime, EngineFormats) {
  // 5 March 2026 is a Thursday, and 14:07:09 checks the 12-hour conversion and the zero padding.
  const DateTime moment = at(ymd(2026, 3, 5), 14, 7, 9);
  struct Case {
    const char* format;
    const char* want;
  };
  const Case cases[] = {
      {"dd-mmm-yyyy hh:mm:ss", "05-Mar-2026 14:07:09"},
      {"mmddyyyyhhmmss", "03052026140709"},
      {"MM/DD/YY", "03/05/26"},
      {"MM/DD/YYYY", "03/05/2026"},
      {"mm/dd/yyyy", "03/05/2026"},
      {"mmmm d, yyyy", "March 5, 2026"},
      {"yyyy", "2026"},
      {"h:nn AM/PM", "2:07 PM"},
      {"hh:mm am/pm", "02:07 pm"},
      {"dddd, mmm d", "Thursday, Mar 5"},
      {"\"at\" h\\h", "at 14h"},
  };
  for (const auto& c : cases) EXPECT_EQ(FormatDateTime(moment, c.format), c.want) << c.format;
  EXPECT_EQ(FormatDate(ymd(1999, 12, 1), "m/d/yy"), "12/1/99");
}

TEST(FormatDateTime, DefaultShortDateAndLongTime) {
  EXPECT_EQ(ShortDate(ymd(2026, 3, 5)), "3/5/2026");
  EXPECT_EQ(ShortDateLongTime(at(ymd(2026, 3, 5), 14, 7, 9)), "3/5/2026 2:07:09 PM");
  // Midnight shows as 12 AM and 12:30 as 12 PM, the two edges of the hour-12 rule.
  EXPECT_EQ(ShortDateLongTime(at(ymd(2026, 11, 25), 0, 0, 0)), "11/25/2026 12:00:00 AM");
  EXPECT_EQ(ShortDateLongTime(at(ymd(2026, 11, 25), 12, 30, 5)), "11/25/2026 12:30:05 PM");
}

TEST(AgeOn, BirthdayRule) {
  struct Case {
    Date birth, on;
    int want;
  };
  const Case cases[] = {
      {ymd(1950, 3, 5), ymd(2026, 3, 4), 75},   {ymd(1950, 3, 5), ymd(2026, 3, 5), 76},
      {ymd(1950, 3, 5), ymd(2026, 2, 28), 75},  {ymd(1950, 12, 31), ymd(2026, 1, 1), 75},
      {ymd(2000, 2, 29), ymd(2023, 2, 28), 22},  // leap-day birthday: 1 March
      {ymd(2000, 2, 29), ymd(2023, 3, 1), 23},  {ymd(2000, 2, 29), ymd(2024, 2, 29), 24},
      {ymd(2026, 3, 5), ymd(2026, 3, 5), 0},    {ymd(2027, 1, 1), ymd(2026, 12, 31), -1},
  };
  for (const auto& c : cases)
    EXPECT_EQ(AgeOn(c.birth, c.on), c.want) << ShortDate(c.birth) << " on " << ShortDate(c.on);
}

}  // namespace
}  // namespace ltc::base
