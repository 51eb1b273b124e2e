// The subset of the runtime's Format used for texts in files and on pages.
// Locale-free, United States conventions. Formatting never feeds back into
// a calculation.
#pragma once

#include <string>
#include <string_view>

namespace ltc::base {

// Named formats "Currency" ("$1,234.56", negative "($1,234.56)"), "Fixed"
// (two decimals, no separators, "-1.50"), "Standard" (two decimals with
// separators), "General Number" (as CStr), "Percent"; and digit masks built
// from "#", "0", ",", ".", "$" and literal characters, with an optional
// ";negative" section: "$##,###,##0.00", "$##,###,##0",
// "$##,###,##0;($##,###,##0)", "$#,##0", "#0", "##0", "###0", "$###,###,###",
// "$##,###". A mask rounds half away from zero at its last digit, as the
// runtime does, on the value's 15 significant digits: 2.675 (binary
// 2.67499999...) shows "2.68" under "Fixed". A negative value without a
// negative section gets a leading "-" ("-$5"); a value that shows as zero
// never gets a sign. Infinity or NaN throws VbError 6.
std::string Format(double value, std::string_view format);

// Format of a single-precision value: the runtime sees its 7 significant
// digits, so 2.675f shows "2.68" under "Fixed" although its binary value is
// a little below the half.
std::string FormatSingle(float value, std::string_view format);

// The number Format(value, "Fixed") shows, read back as CDbl reads it, built
// without the text: the figure the host sees, to the cent. A value whose
// text is beyond the double range throws VbError 6, as CDbl does.
double fixed_value(double value);

// The same for a single-precision value (its 7 significant digits), as
// CDbl(FormatSingle(value, "Fixed")) narrowed back to single.
float fixed_value_single(float value);

// Digit-placeholder masks applied to text, as "(###) ###-####" for a phone
// number: each "#" takes the next character of the text from the right-most
// end; a text with fewer characters leaves the left placeholders empty and
// a longer one puts its extra characters at the left-most placeholder. An
// "@" placeholder without a character shows a blank. Literals always show:
// "1234567" gives "() 123-4567".
std::string FormatText(std::string_view text, std::string_view mask);

}  // namespace ltc::base
