#include "base/rounding.h"

#include <cmath>
#include <iterator>

namespace ltc::base {
namespace {

// Exact powers of ten; std::pow is only the fallback for unusual places.
constexpr double kPowersOfTen[] = {1e0, 1e1, 1e2,  1e3,  1e4,  1e5,  1e6,  1e7,
                                   1e8, 1e9, 1e10, 1e11, 1e12, 1e13, 1e14, 1e15};

double power_of_ten(int places) {
  if (places >= 0 && places < static_cast<int>(std::size(kPowersOfTen))) {
    return kPowersOfTen[places];
  }
  return std::pow(10.0, places);
}

}  // namespace

double Round(int places, double value) {
  const double scale = power_of_ten(places);
  const double scaled = value * scale;
  // Added in two steps, left to right, as the formula is written.
  const double biased = value >= 0 ? scaled + 0.5 + 0.0001 : scaled - 0.5 - 0.0001;
  // Dividing by the exact power gives the double nearest the decimal result.
  return std::trunc(biased) / scale;
}

}  // namespace ltc::base
