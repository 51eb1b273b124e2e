/*
 * Checks Format, FormatSingle, NumberFormat with append_format, fixed_value and its single
 * variants, and FormatText against tables of expected texts and figures. The tables cover rounding
 * to the value's 15 significant digits, or 7 for a single, before the mask's own
 * half-away-from-zero rounding. Each table loop streams the input into the failure message so a
 * failing row can be found. Non-finite input, and a figure whose text is beyond the double range,
 * are expected to throw VbError 6.
 */
#include "base/vb_format.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>

#include "base/errors.h"

namespace ltc::base {
namespace {

// The modal factor as the record holds it (single precision).
const double kSemiAnnual = static_cast<double>(0.51f);

TEST(Format, NamedFormatsAndMasks) {
  struct Case {
    double value;
    const char* format;
    const char* want;
  };
  // The first row narrows the product to single and widens it back into the double field, so
  // Format sees the float's binary value, about 629.6256, which still rounds to 629.63. Zero under
  // "$###,###,###" shows only the "$", since no placeholder is a "0". "(###) ###-####" shows that
  // a digit mask with literals also applies to a number.
  const Case cases[] = {
      {static_cast<float>(1234.56 * kSemiAnnual), "Fixed", "629.63"},
      {1234.56 * kSemiAnnual, "$##,###,##0.00", "$629.63"},
      {-1234.5, "$##,###,##0;($##,###,##0)", "($1,235)"},
      {1234.5, "$##,###,##0;($##,###,##0)", "$1,235"},
      {-0.4, "$##,###,##0;($##,###,##0)", "$0"},  // shows as zero: no sign
      {0, "$##,###,##0.00", "$0.00"},
      {1234567.891, "$##,###,##0.00", "$1,234,567.89"},
      {999.995, "$##,###,##0.00", "$1,000.00"},  // carry through the separator
      {1e20, "$##,###,##0.00", "$100,000,000,000,000,000,000.00"},
      {-5, "Currency", "($5.00)"},
      {1234.565, "Currency", "$1,234.57"},
      {0, "Currency", "$0.00"},
      {2.675, "Fixed", "2.68"},  // binary 2.67499999999999982
      {1.005, "Fixed", "1.01"},
      {0.285, "Fixed", "0.29"},
      {-1.5, "Fixed", "-1.50"},
      {-0.001, "Fixed", "0.00"},
      {0.005, "Fixed", "0.01"},
      {-0.005, "Fixed", "-0.01"},
      {1234567.5, "Fixed", "1234567.50"},
      {static_cast<double>(2.675f), "Fixed", "2.67"},  // 2.67499995231628
      {1234.5, "Standard", "1,234.50"},
      {0.1234, "Percent", "12.34%"},
      {0.5, "#0", "1"},
      {1.5, "#0", "2"},
      {2.5, "#0", "3"},  // away from zero, not to even
      {-2.5, "#0", "-3"},
      {0, "#0", "0"},
      {0, "###0", "0"},
      {7, "##0", "7"},
      {12345, "##0", "12345"},
      {123456789, "$###,###,###", "$123,456,789"},
      {20000, "$###,###,###", "$20,000"},
      {0, "$###,###,###", "$"},
      {45000, "$##,###", "$45,000"},
      {1500, "$#,##0", "$1,500"},
      {999, "$#,##0", "$999"},
      {-5, "$#,##0", "-$5"},
      {1234.5678, "General Number", "1234.5678"},
      {1e20, "General Number", "1E+20"},
      {5551234567.0, "(###) ###-####", "(555) 123-4567"},
      {0.5, "#.##", ".5"},
      {3, "0.0#", "3.0"},
      {3.14159, "0.0#", "3.14"},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(Format(c.value, c.format), c.want) << c.value << " as " << c.format;
  }
}

TEST(Format, SinglePrecisionValues) {
  struct Case {
    float value;
    const char* format;
    const char* want;
  };
  const Case cases[] = {
      {2.675f, "Fixed", "2.68"},
      {static_cast<float>(1234.56 * kSemiAnnual), "$##,###,##0.00", "$629.63"},
      {0.1f, "0.0000000000", "0.1000000000"},
      {-12.5f, "Currency", "($12.50)"},
      {1234.56f, "General Number", "1234.56"},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(FormatSingle(c.value, c.format), c.want) << c.value << " as " << c.format;
  }
}

// Fifteen significant digits correctly rounded from the binary value (an
// exact half to even), then the mask's own rounding: the cases sit at the
// edges of the integer conversion.
TEST(Format, DigitsAtTheEdgesOfTheConversion) {
  struct Case {
    double value;
    const char* general;
    const char* fixed;
  };
  // 1234567890123445.0 has 16 digits, and to 15 it is an exact half. It goes to the even
  // 123456789012344, so "Fixed" writes the dropped digit back as 0: 1234567890123440.00.
  // 1234567890123455.0 goes up to ...346 for the same reason.
  const Case cases[] = {
      {123456789012344.5, "123456789012344", "123456789012344.00"},  // an exact half: to even
      {123456789012345.5, "123456789012346", "123456789012346.00"},
      {1234567890123445.0, "1.23456789012344E+15", "1234567890123440.00"},
      {1234567890123455.0, "1.23456789012346E+15", "1234567890123460.00"},
      {9.9999999999999995, "10", "10.00"},  // into the next decade
      {std::nextafter(1000.0, 0.0), "1000", "1000.00"},
      {9.9999999999999995e-5, "0.0001", "0.00"},
      {999999999999999.4, "999999999999999", "999999999999999.00"},
      {999999999999999.6, "1E+15", "1000000000000000.00"},
      {1e-8, "1E-08", "0.00"},
      {1.5e-9, "1.5E-09", "0.00"},
      {5e-324, "4.94065645841247E-324", "0.00"},  // sub-normal
  };
  for (const auto& c : cases) {
    EXPECT_EQ(Format(c.value, "General Number"), c.general) << c.general;
    EXPECT_EQ(Format(c.value, "Fixed"), c.fixed) << c.general;
  }
}

// 1e100 has 101 integer digits, built here as "10" and 33 groups of ",000". Every digit past the
// 15th comes out as a zero.
TEST(Format, TextLongerThanAnyLine) {
  std::string want = "10";
  for (int group = 0; group < 33; ++group) want += ",000";
  want += ".00";
  EXPECT_EQ(Format(1e100, "#,##0.00"), want);
}

// -0.004 under a mask without a negative section rounds to $0.00 and, since it shows as zero, gets
// no "-". Both NumberFormats keep views of string literals, which outlive them as the header
// requires.
TEST(Format, LinesOfFiguresAppendedWithOneFormat) {
  const NumberFormat money("$##,###,##0.00");
  const NumberFormat signed_money("$##,###,##0.00;($##,###,##0.00)");
  std::string line = "Total Premium";
  for (const double value : {1234.5, 0.0, -0.004}) {
    line += '\t';
    append_format(line, value, money);
  }
  line += '\t';
  append_format(line, -12.5, signed_money);
  EXPECT_EQ(line, "Total Premium\t$1,234.50\t$0.00\t$0.00\t($12.50)");
}

// FAIL() is reached only if Format returns instead of throwing.
TEST(Format, NonFiniteIsOverflow) {
  try {
    Format(std::numeric_limits<double>::infinity(), "Fixed");
    FAIL();
  } catch (const VbError& e) {
    EXPECT_EQ(e.number(), 6);
  }
}

// The figure read back from the "Fixed" text, without the text.
TEST(FixedValue, TheTwoDecimalFigureTheTextShows) {
  struct Case {
    double value;
    double want;
  };
  const Case cases[] = {
      {2.675, 2.68},  // binary 2.67499999999999982: the text rounds on 15 digits
      {1.005, 1.01},
      {999.995, 1000},
      {-1.5, -1.5},
      {-0.005, -0.01},
      {1234567.891, 1234567.89},
      {1e20, 1e20},
      {-1234567.891, -1234567.89},
      {9007199254740.995, 9007199254740.99},
      {90071992547409.92, 90071992547409.9},  // 2^53 cents: read from the text
  };
  for (const auto& c : cases) EXPECT_EQ(fixed_value(c.value), c.want) << c.value;
  // Shows as "0.00": no negative zero.
  EXPECT_FALSE(std::signbit(fixed_value(-0.001)));
  // The single variant rounds on 7 digits, so 2.675f gives 2.68f although its binary value is
  // below the half.
  EXPECT_EQ(fixed_value_single(2.675f), 2.68f);
  EXPECT_EQ(fixed_value_single(static_cast<float>(1234.56 * kSemiAnnual)), 629.63f);
  try {
    fixed_value(std::numeric_limits<double>::max());  // 1.79769313486232E+308 is beyond the range
    FAIL();
  } catch (const VbError& e) {
    EXPECT_EQ(e.number(), 6);
  }
}

// The decimal a single shows with seven digits, as a double.
TEST(ShownValueSingle, TheDecimalOfSevenDigits) {
  struct Case {
    float value;
    double want;
  };
  // The literal 16777217.0f is not a single and is stored as 16777216. 1e-40f is stored as a
  // sub-normal whose seven digits read 9.999946e-41.
  const Case cases[] = {
      {629.63f, 629.63},
      {0.1f, 0.1},
      {-2.675f, -2.675},
      {1.5e-5f, 1.5e-5},
      {16777217.0f, 16777220.0},  // 16777216 shows as 1.677722E+07
      {3e38f, 3e38},
      {1e-40f, 9.999946e-41},  // sub-normal single
  };
  for (const auto& c : cases) EXPECT_EQ(shown_value_single(c.value), c.want) << c.value;
}

// "15551234567" has one character more than the ten placeholders, so the extra "1" joins the
// left-most one. The empty text leaves only the literals. Under "@@@@", "12" fills the right-most
// two and the missing characters show as blanks.
TEST(FormatText, PhoneMask) {
  struct Case {
    const char* text;
    const char* mask;
    const char* want;
  };
  const Case cases[] = {
      {"5551234567", "(###) ###-####", "(555) 123-4567"},
      {"1234567", "(###) ###-####", "() 123-4567"},
      {"15551234567", "(###) ###-####", "(1555) 123-4567"},
      {"", "(###) ###-####", "() -"},
      {"12", "@@@@", "  12"},
  };
  for (const auto& c : cases) EXPECT_EQ(FormatText(c.text, c.mask), c.want) << c.text;
}

}  // namespace
}  // namespace ltc::base
