#include "base/text.h"

#include <gtest/gtest.h>

namespace ltc::base {
namespace {

TEST(Text, TrimAndCaseFollowCodePage1252) {
  EXPECT_EQ(trim("  New York \t "), "New York \t");
  EXPECT_EQ(trim("   "), "");
  EXPECT_EQ(upper("logtrace \xE9\xF7"), "LOGTRACE \xC9\xF7");
  EXPECT_EQ(lower("ABC\xC0"), "abc\xE0");
  EXPECT_TRUE(iequals("Partnership", "PARTNERSHIP"));
  EXPECT_FALSE(iequals("Select", "Selects"));
  EXPECT_TRUE(icontains("Tamsin select Shared", "SELECT"));
  EXPECT_EQ(ifind("abcABC", "CA"), 2u);
  EXPECT_EQ(replace_all("a;b;;c", ";", ","), "a,b,,c");
}

}  // namespace
}  // namespace ltc::base
