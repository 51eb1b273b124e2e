// Dates and times in the runtime's forms, locale-free (United States).
#pragma once

#include <chrono>
#include <optional>
#include <string>
#include <string_view>

namespace ltc::base {

using Date = std::chrono::sys_days;
// A wall-clock moment of the machine's local time; seconds resolution.
using DateTime = std::chrono::local_seconds;

// The runtime's date test and conversion (IsDate / CDate) for the texts a
// host writes: m/d/yyyy, m-d-yyyy, yyyy-mm-dd, month names ("Jan 5, 1950",
// "5 January 1950"), two-digit years mapped 30-99 to 19xx and 00-29 to 20xx.
// A time part is ignored. Invalid calendar dates (2/30/1950) and years
// outside 100-9999 give nullopt; month names are English, full or three
// letters and more ("Sept").
std::optional<Date> ParseDate(std::string_view text);

// Date formats used by the engine: "dd-mmm-yyyy hh:mm:ss" (05-Mar-2026
// 14:07:09), "mmddyyyyhhmmss", "MM/DD/YY", "MM/DD/YYYY", "mm/dd/yyyy",
// "mmmm d, yyyy", "yyyy"; tokens d dd m mm mmm mmmm yy yyyy h hh nn ss and
// "AM/PM" ("mm" after "h"/"hh" means minutes, as in the runtime).
std::string FormatDateTime(DateTime moment, std::string_view format);
std::string FormatDate(Date day, std::string_view format);

// The system's default short date and long time as the old program printed
// them: "3/5/2026" and "3/5/2026 2:07:09 PM".
std::string ShortDate(Date day);
std::string ShortDateLongTime(DateTime moment);

// The machine's local time now. Only start-up calls it; everything else gets
// the moment from the run.
DateTime LocalNow();

// Whole years between a birth date and a day, as an age is counted: one less
// when the birthday has not yet come in the year of `on`. A 29 February
// birthday comes on 1 March in other years. A birth after `on` gives a
// negative number.
int AgeOn(Date birth, Date on);

}  // namespace ltc::base
