#include "base/rounding.h"

#include <cmath>
#include <cstdint>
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

// std::trunc without the library call: below 2^52 a conversion to a 64-bit
// integer truncates the same way (the sign copied back keeps -0.0); from
// 2^52 on, and for infinity and NaN, the value is already whole.
double whole_part(double value) {
  if (!(std::fabs(value) < 0x1p52)) return value;
  return std::copysign(static_cast<double>(static_cast<std::int64_t>(value)), value);
}

}  // namespace

double Round(int places, double value) {
  const double scale = power_of_ten(places);
  const double scaled = value * scale;
  // Added in two steps, left to right, as the formula is written.
  const double biased = value >= 0 ? scaled + 0.5 + 0.0001 : scaled - 0.5 - 0.0001;
  // Dividing by the exact power gives the double nearest the decimal result.
  return whole_part(biased) / scale;
}

}  // namespace ltc::base
