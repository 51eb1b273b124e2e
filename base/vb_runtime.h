// The old runtime's conversions and tests, locale-free with United States
// conventions, as the relay files and the host expect them.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <string_view>

namespace ltc::base {

// The runtime's numeric test: optional blanks around, one sign (leading or
// trailing), digits with thousands commas, one decimal point, an optional
// exponent; "$" is not accepted. Empty or blank text is not numeric.
bool IsNumeric(std::string_view text);

// The leading-number rule: blanks are skipped, then the sign, digits and one
// decimal point from the start up to the first other character; "1,000"
// gives 1, "90 days" gives 90, "1.5E3" gives 1.5, text without a leading
// number gives 0. A number too large for a double throws VbError 6.
double Val(std::string_view text);

// Text to number for a value that passed IsNumeric (thousands commas
// allowed), as the runtime's CDbl; throws VbError 13 otherwise and VbError 6
// when it is too large for a double.
double CDbl(std::string_view text);

// Round half to even into a 16-bit integer; throws VbError 6 on overflow.
std::int16_t CInt(double value);
// Round half to even into a 32-bit integer; throws VbError 6 on overflow.
std::int32_t CLng(double value);

// A number as the runtime's CStr writes it: up to 15 significant digits,
// no thousands separators, no trailing zeros or point, "0.5" as "0.5",
// negative with a leading "-", large or tiny values as "1E+20" / "1E-20"
// (from 1E+15, and below 0.0001). Infinity or NaN throws VbError 6.
std::string CStr(double value);
// Room for any text CStr writes.
using CStrBuffer = std::array<char, 32>;
// CStr(value) written into `buffer`, for a caller that keeps several
// figures' texts at once: a view of `buffer`.
std::string_view CStr(double value, CStrBuffer& buffer);
// Single-precision values print with 7 significant digits (CStr of a Single).
std::string CStrSingle(float value);

}  // namespace ltc::base
