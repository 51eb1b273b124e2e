// Spacing and rounding shared by the canvas's text, table and grid layout.
#pragma once

#include <cmath>

namespace ltc::report::canvas_metrics {

constexpr int kCellPadX = 60;  // twips between a cell's edge and its text
constexpr int kCellPadY = 20;

// Layout keeps fractional twips while it measures; items get whole twips.
inline int whole(double twips) { return static_cast<int>(twips); }
inline int whole_up(double twips) { return static_cast<int>(std::ceil(twips)); }

}  // namespace ltc::report::canvas_metrics
