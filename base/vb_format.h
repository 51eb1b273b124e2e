// The subset of the runtime's Format used for texts in files and on pages.
// Locale-free, United States conventions. Formatting never feeds back into
// a calculation.
#pragma once

#include <array>
#include <cstddef>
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

// A format read once, for a caller that shows many figures with it. It
// keeps views of `format`, which must outlive it (a string literal).
class NumberFormat {
 public:
  explicit NumberFormat(std::string_view format);

  // One section of a digit mask and what writing it needs to know.
  struct Section {
    std::string_view mask;
    bool grouped = false;          // a "," between integer placeholders
    bool percent = false;          // an unquoted "%": the value x 100
    int decimals = 0;              // placeholders after the point
    std::size_t placeholders = 0;  // before the point
    std::size_t required = 0;      // before the point, from the first "0" on
    std::size_t zeros_shown = 0;   // fraction digits up to the last "0" placeholder
    bool point = false;            // a decimal point
    // Literals only around the placeholders, as "$##,##0.00" or "(#0)":
    // written from these texts without walking the mask again.
    bool plain = true;
    std::array<std::string_view, 4> before{}, after{};
    std::size_t before_count = 0, after_count = 0;
  };

  bool general() const { return general_; }
  // Positive, negative and zero sections; `count` as written, up to 3 kept.
  const Section& section(std::size_t i) const { return sections_[i]; }
  std::size_t count() const { return count_; }

 private:
  bool general_ = false;  // "General Number" or empty: as CStr
  std::array<Section, 3> sections_{};
  std::size_t count_ = 0;
};

// Format(value, format) appended to `out`: a line of figures built without
// a text per figure.
void append_format(std::string& out, double value, const NumberFormat& format);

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

// The number CStrSingle(value) shows, read back as CDbl reads it, built
// without the text.
double shown_value_single(float value);

// Digit-placeholder masks applied to text, as "(###) ###-####" for a phone
// number: each "#" takes the next character of the text from the right-most
// end; a text with fewer characters leaves the left placeholders empty and
// a longer one puts its extra characters at the left-most placeholder. An
// "@" placeholder without a character shows a blank. Literals always show:
// "1234567" gives "() 123-4567".
std::string FormatText(std::string_view text, std::string_view mask);

}  // namespace ltc::base
