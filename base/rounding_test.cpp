#include "base/rounding.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

namespace ltc::base {
namespace {

TEST(Round, BiasSignAndPlaces) {
  struct Case {
    int places;
    double in, want;
  };
  const Case cases[] = {
      {2, 2.674999, 2.68},  // within the bias below a half: up
      {2, 2.67499, 2.67},   // just outside the bias: down
      {2, -2.675, -2.68},   // halves go away from zero
      {2, 2.675, 2.68},     // binary 2.67499999999999982 still goes up
      {2, -2.67499, -2.67},
      {2, 12.345, 12.35},
      {0, 10.4975, 10.0},  // 12.35 x 0.85 to whole units
      {0, 0.5, 1.0},
      {0, -0.5, -1.0},
      {0, 0.4998, 0.0},
      {0, 0.4999, 1.0},  // exactly at the bias
      {1, 1.5, 1.5},     // 4500 / 100 style units stay exact
      {1, 45.0, 45.0},
      {3, 629.62558823, 629.626},
      {2, 0.0, 0.0},
      {2, -0.001, 0.0},
      {2, 1234567.891, 1234567.89},
      {2, 0.1 + 0.2, 0.3},
      {4, 0.00005, 0.0001},
  };
  for (const auto& c : cases) {
    EXPECT_DOUBLE_EQ(Round(c.places, c.in), c.want) << c.in << " @" << c.places;
  }
}

TEST(Round, SignedZeroWholeAndNonFiniteValues) {
  EXPECT_TRUE(std::signbit(Round(2, -0.001)));  // rounds to -0.0, shown "0.00"
  EXPECT_FALSE(std::signbit(Round(2, 0.001)));
  EXPECT_EQ(Round(0, 4503599627370495.5), 4503599627370496.0);  // just below 2^52
  EXPECT_EQ(Round(0, 9007199254740992.0), 9007199254740992.0);  // already whole
  EXPECT_EQ(Round(2, std::numeric_limits<double>::infinity()), std::numeric_limits<double>::infinity());
  EXPECT_TRUE(std::isnan(Round(2, std::numeric_limits<double>::quiet_NaN())));
}

TEST(Round, ThreeThenTwoPlaces) {
  // 1.2345 -> 1.235 -> 1.24: the two-step order used for net premiums.
  EXPECT_DOUBLE_EQ(Round(2, Round(3, 1.2345)), 1.24);
  EXPECT_DOUBLE_EQ(Round(2, 1.2345), 1.23);
}

}  // namespace
}  // namespace ltc::base
