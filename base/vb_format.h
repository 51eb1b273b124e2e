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
// runtime does.
std::string Format(double value, std::string_view format);

// Digit-placeholder masks applied to text, as "(###) ###-####" for a phone
// number: each "#" takes the next character of the text from the right-most
// end; a text with fewer characters leaves the left placeholders empty.
std::string FormatText(std::string_view text, std::string_view mask);

}  // namespace ltc::base
