/*
 * Checks space-only trimming, code page 1252 case mapping and comparison, case-insensitive search
 * and literal replacement.
 */
#include "base/text.h"

#include <gtest/gtest.h>

namespace ltc::base {
namespace {

TEST(Text, TrimAndCaseFollowCodePage1252) {
  // Only spaces are trimmed, so the inner tab stays.
  EXPECT_EQ(trim("  New York \t "), "New York \t");
  EXPECT_EQ(trim("   "), "");
  // 0xF7 has no upper-case form and is left as it is.
  EXPECT_EQ(upper("logtrace \xE9\xF7"), "LOGTRACE \xC9\xF7");
  EXPECT_EQ(lower("ABC\xC0"), "abc\xE0");
  EXPECT_TRUE(iequals("Partnership", "PARTNERSHIP"));
  EXPECT_FALSE(iequals("Select", "Selects"));
  EXPECT_TRUE(icontains("Tamsin select Shared", "SELECT"));
  EXPECT_EQ(ifind("abcABC", "CA"), 2u);
  EXPECT_EQ(replace_all("a;b;;c", ";", ","), "a,b,,c");
}

TEST(Text, UpperByteFollowsCodePage1252) {
  struct Case {
    char in;
    unsigned char want;
  };
  const Case cases[] = {{'a', 'A'},     {'z', 'Z'},     {'A', 'A'},     {'{', '{'},     {'\xE9', 0xC9}, {'\xF7', 0xF7},
                        {'\xFE', 0xDE}, {'\xFF', 0x9F}, {'\x9A', 0x8A}, {'\x9C', 0x8C}, {'\x9E', 0x8E}, {'\xC9', 0xC9}};
  for (const auto& c : cases) EXPECT_EQ(upper_byte(c.in), c.want) << static_cast<int>(static_cast<unsigned char>(c.in));
  EXPECT_TRUE(iequals("Agent.Cit\xE9", "AGENT.CIT\xC9"));
  // 0xF7 and 0xD7 are not a case pair, so these names differ.
  EXPECT_FALSE(iequals("Agent.Cit\xF7", "AGENT.CIT\xD7"));
}

}  // namespace
}  // namespace ltc::base
