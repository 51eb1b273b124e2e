#include "base/cp1252.h"

#include <gtest/gtest.h>

#include <cstdint>

namespace ltc::base {
namespace {

// Code point of one UTF-8 character (up to three bytes).
std::uint32_t code_point(const std::string& utf8) {
  const auto b = [&](std::size_t i) { return static_cast<std::uint32_t>(static_cast<unsigned char>(utf8[i])); };
  if (utf8.size() == 2) return ((b(0) & 0x1F) << 6) | (b(1) & 0x3F);
  if (utf8.size() == 3) return ((b(0) & 0x0F) << 12) | ((b(1) & 0x3F) << 6) | (b(2) & 0x3F);
  return 0xFFFFFFFF;
}

TEST(Cp1252, EveryHighByteMaps) {
  // 0x80-0x9F, written out as UTF-8.
  const char* const high[32] = {
      "\u20AC",   "\xC2\x81", "\u201A", "\u0192", "\u201E", "\u2026",   "\u2020", "\u2021",
      "\u02C6",   "\u2030",   "\u0160", "\u2039", "\u0152", "\xC2\x8D", "\u017D", "\xC2\x8F",
      "\xC2\x90", "\u2018",   "\u2019", "\u201C", "\u201D", "\u2022",   "\u2013", "\u2014",
      "\u02DC",   "\u2122",   "\u0161", "\u203A", "\u0153", "\xC2\x9D", "\u017E", "\u0178",
  };
  for (int b = 0x80; b <= 0xFF; ++b) {
    const std::string byte(1, static_cast<char>(b));
    const std::string utf8 = cp1252_to_utf8(byte);
    if (b < 0xA0) {
      EXPECT_EQ(utf8, high[b - 0x80]) << std::hex << b;
    } else {
      EXPECT_EQ(code_point(utf8), static_cast<std::uint32_t>(b)) << std::hex << b;  // Latin-1 range
    }
    EXPECT_EQ(utf8_to_cp1252(utf8), byte) << std::hex << b;
  }
}

TEST(Cp1252, WholeStringsAndAsciiRoundTrip) {
  std::string all;
  for (int b = 0; b < 256; ++b) all += static_cast<char>(b);
  EXPECT_EQ(utf8_to_cp1252(cp1252_to_utf8(all)), all);
  EXPECT_EQ(cp1252_to_utf8("Jos\xE9 \x96 M\xFCller"), "Jos\u00E9 \u2013 M\u00FCller");
}

TEST(Cp1252, Utf8OutsideOrInvalid) {
  struct Case {
    const char* in;
    const char* want;
  };
  const Case cases[] = {
      {"caf\xC3\xA9", "caf\xE9"},
      {"\xE2\x82\xAC 5", "\x80 5"},
      {"\xE4\xB8\xAD", "?"},        // outside the code page
      {"\xF0\x9F\x98\x80!", "?!"},  // four-byte character
      {"\xC2\x80", "?"},            // C1 control not produced by the table
      {"\xC3(", "\xC3("},           // invalid sequences pass byte by byte
      {"\xE2\x82", "\xE2\x82"},
      {"\xC0\xAF", "\xC0\xAF"},          // overlong form
      {"\xED\xA0\x80", "\xED\xA0\x80"},  // surrogate
  };
  for (const auto& c : cases) EXPECT_EQ(utf8_to_cp1252(c.in), c.want) << c.in;
}

TEST(Cp1252, HighBytesAnywhereInLongerTexts) {
  struct Case {
    const char* utf8;
    const char* cp1252;
    bool both_ways;
  };
  // ASCII is read a word at a time: a character before, at and after each
  // word's edge, and texts shorter and longer than a word.
  const Case cases[] = {
      {"", "", true},
      {"LTC.BenefitMaxMonthly", "LTC.BenefitMaxMonthly", true},
      {"Insured\xC3\xA9", "Insured\xE9", true},                   // bytes 7-8
      {"Insured.\xC3\xA9", "Insured.\xE9", true},                 // bytes 8-9
      {"Insured.Name12\xE2\x80\x94z", "Insured.Name12\x97z", true},  // bytes 14-16
      {"\xC3\xA9tat", "\xE9tat", true},
      {"abcdefgh\xC3", "abcdefgh\xC3", false},  // unfinished at the end
  };
  std::string out = "a longer text that was here before";
  for (const auto& c : cases) {
    assign_cp1252_from_utf8(out, c.utf8);
    EXPECT_EQ(out, c.cp1252) << c.utf8;
    if (c.both_ways) {
      EXPECT_EQ(cp1252_to_utf8(c.cp1252), c.utf8) << c.utf8;
    }
  }
}

}  // namespace
}  // namespace ltc::base
