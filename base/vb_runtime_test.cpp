/*
 * Checks the runtime conversions against case tables: what IsNumeric accepts, Val's leading-number
 * rule, CDbl's nearest-double reading and its errors, and CInt and CLng rounding half to even with
 * overflow. CStr and CStrSingle are checked at 15 and 7 significant digits. vb_error_number turns
 * a thrown VbError into its number, so each expected error is a single comparison.
 */
#include "base/vb_runtime.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>

#include "base/errors.h"

namespace ltc::base {
namespace {

// Returns the number of the VbError that f throws, or 0 when f returns. Any other exception passes
// through and fails the test.
template <typename F>
int vb_error_number(F f) {
  try {
    f();
  } catch (const VbError& e) {
    return e.number();
  }
  return 0;
}

TEST(IsNumeric, RuntimeNumericTest) {
  struct Case {
    const char* text;
    bool want;
  };
  // A sign may lead or trail, but not both ("-5-") and not twice ("--5"). A comma counts only
  // after a digit, so ",5" fails, and an exponent needs digits, so "1e" fails.
  const Case cases[] = {
      {"123", true},      {" 12.5 ", true},   {"-5", true},     {"5-", true},   {"+5", true},     {"1,000", true},
      {"1,234.56", true}, {"1e5", true},      {"1.5E-3", true}, {".5", true},   {"5.", true},     {"\t7\t", true},
      {"", false},        {"   ", false},     {"$5", false},    {"abc", false}, {"1.2.3", false}, {".", false},
      {"-", false},       {"1e", false},      {"--5", false},   {"-5-", false}, {"12abc", false}, {",5", false},
      {"5 6", false},     {"90 days", false},
  };
  for (const auto& c : cases) EXPECT_EQ(IsNumeric(c.text), c.want) << '"' << c.text << '"';
}

TEST(Val, LeadingNumberRule) {
  struct Case {
    const char* text;
    double want;
  };
  // Val stops at the first character outside one sign, digits and one point, so "1.5E3" gives 1.5
  // and "5-" gives 5. A lone "-" has no digit and gives 0.
  const Case cases[] = {
      {"1,000", 1}, {"90 days", 90}, {"  -12.5xyz", -12.5}, {"abc", 0},
      {"", 0},      {".5", 0.5},     {"1.2.3", 1.2},        {"1.5E3", 1.5},
      {"+7", 7},    {"-", 0},        {"100", 100},          {"5-", 5},
  };
  for (const auto& c : cases) EXPECT_DOUBLE_EQ(Val(c.text), c.want) << '"' << c.text << '"';
}

// Each text reads as the double nearest its decimal value, as the compiler
// reads the same literal; plain decimals and those with more digits than a
// double holds exactly alike. Val stops at the comma and the exponent.
TEST(CDbl, NearestDouble) {
  struct Case {
    const char* text;
    double want;
    double val;
  };
  // Digits that make an integer below 2^53, with at most 22 after the point, take exact_decimal's
  // single division. "9007199254740993", "1.2345678901234567890123" and the 23-decimal row go to
  // from_chars instead, and both paths must equal the compiler's literal. In the val column, Val
  // stops at the comma (1) and at the exponent (1.5).
  const Case cases[] = {
      {"1300.46", 1300.46, 1300.46},
      {"0.1", 0.1, 0.1},
      {"-229.49", -229.49, -229.49},
      {"0.30000000000000004", 0.30000000000000004, 0.30000000000000004},
      {"123456789012345", 123456789012345.0, 123456789012345.0},
      {"9007199254740993", 9007199254740993.0, 9007199254740993.0},  // 2^53 + 1: not an exact double
      {"900719925474099.7", 900719925474099.7, 900719925474099.7},
      {"1.2345678901234567890123", 1.2345678901234567890123, 1.2345678901234567890123},
      {"0.0000000000000000000001", 1e-22, 1e-22},
      {"0.00000000000000000000001", 1e-23, 1e-23},
      {"00000000000000000000012.5", 12.5, 12.5},
      {"2549.92000000000", 2549.92, 2549.92},
      {"1,300.46", 1300.46, 1.0},
      {"1.5E-3", 1.5e-3, 1.5},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(CDbl(c.text), c.want) << c.text;
    EXPECT_EQ(Val(std::string(c.text) + "xyz"), c.val) << c.text;
  }
  // "-0" keeps its sign through both readers. "+-5" gives 0 because only one sign may come before
  // the digits.
  EXPECT_TRUE(std::signbit(CDbl("-0")));
  EXPECT_TRUE(std::signbit(Val("-0.0")));
  EXPECT_EQ(Val("+-5"), 0.0);
  EXPECT_EQ(Val("-.5"), -0.5);
  EXPECT_EQ(Val(" 5."), 5.0);
}

TEST(CDbl, ConvertsNumericTextAndRejectsTheRest) {
  EXPECT_DOUBLE_EQ(CDbl("1,234.5"), 1234.5);
  EXPECT_DOUBLE_EQ(CDbl(" -2 "), -2.0);
  EXPECT_DOUBLE_EQ(CDbl("5-"), -5.0);
  EXPECT_DOUBLE_EQ(CDbl("1.5e3"), 1500.0);
  // A number too small for a double reads as 0 without an error, while "1e400" is too large and
  // throws 6.
  EXPECT_DOUBLE_EQ(CDbl("1e-400"), 0.0);
  EXPECT_DOUBLE_EQ(CDbl("1E+2"), 100.0);
  EXPECT_DOUBLE_EQ(CDbl("\t-.5 "), -0.5);
  EXPECT_DOUBLE_EQ(CDbl("5."), 5.0);
  EXPECT_DOUBLE_EQ(CDbl("+5"), 5.0);
  EXPECT_EQ(vb_error_number([] { CDbl("abc"); }), 13);
  EXPECT_EQ(vb_error_number([] { CDbl("$5"); }), 13);
  EXPECT_EQ(vb_error_number([] { CDbl(""); }), 13);
  EXPECT_EQ(vb_error_number([] { CDbl("1e400"); }), 6);
  try {
    CDbl("x");
    FAIL();
  } catch (const VbError& e) {
    EXPECT_STREQ(e.what(), "Type mismatch");
  }
}

TEST(CIntCLng, HalfToEvenAndOverflow) {
  struct Case {
    double in;
    int want;
  };
  // Exact halves go to the even neighbour: 2.5 to 2, 3.5 to 4. -32768.5 goes to the even -32768
  // and fits, while 32767.5 goes to 32768 and overflows.
  const Case cases[] = {
      {2.5, 2},    {3.5, 4},    {-2.5, -2},       {-3.5, -4},         {0.5, 0}, {1.5, 2},
      {2.4999, 2}, {2.5001, 3}, {32767.4, 32767}, {-32768.5, -32768}, {0.0, 0}, {-0.4, 0},
  };
  for (const auto& c : cases) EXPECT_EQ(CInt(c.in), c.want) << c.in;
  EXPECT_EQ(vb_error_number([] { CInt(32767.5); }), 6);
  EXPECT_EQ(vb_error_number([] { CInt(-32768.6); }), 6);
  EXPECT_EQ(vb_error_number([] { CInt(std::nan("")); }), 6);

  // -2147483648.5 goes to the even minimum and fits; 2147483647.5 goes to 2147483648 and
  // overflows.
  EXPECT_EQ(CLng(2147483647.4), 2147483647);
  EXPECT_EQ(CLng(-2147483648.5), std::numeric_limits<std::int32_t>::min());
  EXPECT_EQ(CLng(99999.5), 100000);
  EXPECT_EQ(vb_error_number([] { CLng(2147483647.5); }), 6);
}

TEST(CStr, FifteenSignificantDigits) {
  struct Case {
    double in;
    const char* want;
  };
  // The rows cover the switch to E notation at 1E+15 and below 0.0001, negative zero written as
  // "0", and 0.9999999999999999 rounding up to "1" at 15 digits.
  const Case cases[] = {
      {1234.5, "1234.5"},
      {0.1 + 0.2, "0.3"},
      {1e20, "1E+20"},
      {-0.5, "-0.5"},
      {0.0, "0"},
      {-0.0, "0"},
      {100.0, "100"},
      {1e15, "1E+15"},
      {123456789012345.0, "123456789012345"},
      {1.0 / 3, "0.333333333333333"},
      {2.0 / 3, "0.666666666666667"},
      {0.0001, "0.0001"},
      {0.00001, "1E-05"},
      {1.5e-7, "1.5E-07"},
      {1e100, "1E+100"},
      {-1.25e-20, "-1.25E-20"},
      {2.675, "2.675"},
      {12345678.9, "12345678.9"},
      {1234.56 * static_cast<double>(0.51f), "629.625588226318"},
      // Exact halves at the 16th digit go to even; anything above goes up.
      {123456789012344.5, "123456789012344"},
      {123456789012345.5, "123456789012346"},
      {123456789012344.515625, "123456789012345"},
      {123456789012345.484375, "123456789012345"},
      // Digits on both sides of the point, zeros on either side of them.
      {-2549.92, "-2549.92"},
      {1300.46, "1300.46"},
      {0.05, "0.05"},
      {-0.000123, "-0.000123"},
      {10.0, "10"},
      {-700000.0, "-700000"},
      {100000.5, "100000.5"},
      {999999999999999.0, "999999999999999"},
      {9.99999999999999e14 + 0.5, "1E+15"},
      {0.999999999999999, "0.999999999999999"},
      {0.9999999999999999, "1"},
      {-1.23456789012345e-300, "-1.23456789012345E-300"},  // the longest text
  };
  // One buffer is reused for every row, and each view is compared before the next call overwrites
  // it.
  CStrBuffer buffer;
  for (const auto& c : cases) {
    EXPECT_EQ(CStr(c.in), c.want) << c.want;
    EXPECT_EQ(CStr(c.in, buffer), c.want) << c.want;
  }
  EXPECT_EQ(vb_error_number([] { CStr(std::numeric_limits<double>::infinity()); }), 6);
}

TEST(CStrSingle, SevenSignificantDigits) {
  struct Case {
    float in;
    const char* want;
  };
  // 1e7f has eight digits and switches to E notation, while 1234567, with seven, stays plain. The
  // product shows the single's seven digits, 629.6256.
  const Case cases[] = {
      {0.1f, "0.1"},   {static_cast<float>(1234.56 * static_cast<double>(0.51f)), "629.6256"},
      {1e7f, "1E+07"}, {1234567.0f, "1234567"},
      {0.51f, "0.51"}, {2.675f, "2.675"},
      {-1.5f, "-1.5"}, {0.0f, "0"},
  };
  for (const auto& c : cases) EXPECT_EQ(CStrSingle(c.in), c.want) << c.want;
}

}  // namespace
}  // namespace ltc::base
