// A measurer for tests and text dumps: every character is half an em wide,
// the ascent is 0.8 em and the descent 0.2 em, so a 10-point line is 200
// twips high and each character 100 twips wide.
#pragma once

#include "report/text_measurer.h"

namespace ltc::report {

class FixedMeasurer : public TextMeasurer {
 public:
  double text_width(const FontStyle& font, std::string_view text) override {
    return static_cast<double>(text.size()) * font.size * 10.0;
  }
  FontMetrics metrics(const FontStyle& font) override { return FontMetrics{font.size * 16.0, font.size * 4.0}; }
};

}  // namespace ltc::report
