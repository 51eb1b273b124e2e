// The engine's one rounding function for money and rates.
#pragma once

namespace ltc::base {

// Truncates value x 10^places after adding (0.5 + 0.0001) for positive values
// or subtracting it for negative ones, then scales back. The small bias is
// deliberate: 2.674999 rounds up to 2.68 at two places.
double Round(int places, double value);

}  // namespace ltc::base
