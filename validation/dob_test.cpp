/*
 * Checks date-of-birth reading against a fixed today of 15 March 2026. It covers the reason given
 * for each kind of bad input, that a parsed day comes back only with an empty reason, age last
 * birthday around birthdays and leap days, and the text replacement helper.
 */
#include "validation/dob.h"

#include <gtest/gtest.h>

namespace ltc::validation {
namespace {

using namespace std::chrono;

// Fixed so that "03/15/2026" is born today and "03/16/2026" lies in the future whatever day the
// tests run.
constexpr base::Date kToday = sys_days{2026y / March / 15};

// These texts must match the validation code character for character, since EXPECT_EQ compares
// whole strings.
constexpr const char* kNoDate = "No date of birth given for the client.";
constexpr const char* kInvalid = "The date of birth entered is an invalid date.";
constexpr const char* kFuture = "The date of birth cannot be after today.";
constexpr const char* kYear =
    "The YEAR of birth entered is invalid. Please enter in the format mm/dd/yyyy with a four digit year.";
constexpr const char* kMonth = "The MONTH of birth entered is invalid.";
constexpr const char* kDay = "The DAY of birth entered is invalid.";

TEST(DateOfBirth, Reasons) {
  struct Case {
    const char* text;
    const char* reason;
  };
  // Each input expects the first check that rejects it. "02/30/1950" fails parsing before any
  // month check. "03/Mar/1950" passes the month check with "03" before its day text "Mar" fails.
  const Case cases[] = {
      {"", kNoDate},
      {"  /  /    ", kNoDate},
      {"00/00/0000", kNoDate},
      {"00-00-0000", kNoDate},
      {"03/15/1950", ""},
      {" 03/15/1950 ", ""},
      {"3/5/1950", ""},
      {"03-15-1950", ""},        // hyphens read as slashes
      {"03/15/19__", ""},        // mask underscores read as zeros: 1900
      {"03/_5/1950", ""},        // 03/05/1950
      {"03/ 5/1950", ""},        // a blank inside reads as a zero too
      {"__/__/____", kInvalid},  // only the blank mask means "not given"
      {"02/30/1950", kInvalid},
      {"13/01/1950", kInvalid},
      {"1950", kInvalid},
      {"abc", kInvalid},
      {"03/15/2026", ""},  // born today
      {"03/16/2026", kFuture},
      {"03/15/50", kYear},    // a date, but a two-digit year
      {"1950-03-15", kYear},  // year first
      {"March/15/1950", kMonth},
      {"15/Mar/1950", kMonth},  // read as 15 March: the month text is "15"
      {"03/Mar/1950", kDay},
  };
  // The input is printed in quotes on failure so leading and trailing blanks stay visible.
  for (const auto& c : cases) EXPECT_EQ(invalid_dob_message(c.text, kToday), c.reason) << '"' << c.text << '"';
}

TEST(DateOfBirth, UsableDateGivesTheDay) {
  struct Case {
    const char* text;
    std::optional<base::Date> birth;
  };
  const Case cases[] = {
      {" 03-15-1950 ", sys_days{1950y / March / 15}},
      {"03/15/19__", sys_days{1900y / March / 15}},
      {"03/ 5/1950", sys_days{1950y / March / 5}},
      {"  /  /    ", std::nullopt},
      {"02/30/1950", std::nullopt},
      {"03/16/2026", std::nullopt},
      {"03/15/50", std::nullopt},
  };
  for (const auto& c : cases) {
    const DobReading reading = read_dob(c.text, kToday);
    EXPECT_EQ(reading.birth, c.birth) << '"' << c.text << '"';
    // Ties the two fields together: a day comes back exactly when the reason is empty.
    EXPECT_EQ(reading.problem.empty(), c.birth.has_value()) << '"' << c.text << '"';
  }
}

TEST(DateOfBirth, AgeLastBirthday) {
  struct Case {
    base::Date birth;
    base::Date today;
    int age;
  };
  // Covers both -1 paths: a birth later this year goes through the birthday decrement, and one in
  // a later year through the early return.
  const Case cases[] = {
      {sys_days{1950y / March / 15}, kToday, 76},  // birthday today
      {sys_days{1950y / March / 16}, kToday, 75},  // tomorrow
      {sys_days{1950y / March / 14}, kToday, 76},
      {sys_days{1950y / April / 1}, kToday, 75},      // later month
      {sys_days{1950y / February / 28}, kToday, 76},  // earlier month
      {sys_days{1960y / December / 31}, sys_days{2026y / January / 1}, 65},
      {sys_days{1952y / February / 29}, sys_days{2026y / February / 28}, 73},
      {sys_days{1952y / February / 29}, sys_days{2026y / March / 1}, 74},
      {sys_days{2026y / March / 15}, kToday, 0},
      {sys_days{2026y / December / 1}, kToday, -1},  // later this year
      {sys_days{2027y / January / 1}, kToday, -1},   // a later year
  };
  for (const auto& c : cases) {
    EXPECT_EQ(age_from_dob(c.birth, c.today), c.age)
        << base::FormatDate(c.birth, "mm/dd/yyyy") << " on " << base::FormatDate(c.today, "mm/dd/yyyy");
  }
}

// The second case expects the inserted text not to be rescanned, so "aaa" becomes six letters. The
// last case replaces the literal two characters backslash and n.
TEST(ReplaceText, EveryOccurrence) {
  EXPECT_EQ(replace_text("01-02-1950", "-", "/"), "01/02/1950");
  EXPECT_EQ(replace_text("aaa", "a", "aa"), "aaaaaa");
  EXPECT_EQ(replace_text("abc", "", "x"), "abc");
  EXPECT_EQ(replace_text("a\\nb", "\\n", " "), "a b");
}

}  // namespace
}  // namespace ltc::validation
