// Text measurement used by layout. Production measurement comes from the
// rendering module (Arial-compatible metrics, no kerning, no ligatures, no
// hinting); tests use a fixed-width fake.
#pragma once

#include <string_view>

#include "report/display_list.h"

namespace ltc::report {

struct FontMetrics {
  double ascent = 0;   // twips above the baseline
  double descent = 0;  // twips below it
};

class TextMeasurer {
 public:
  virtual ~TextMeasurer() = default;
  // Advance width in twips of Windows-1252 `text` set in `font`.
  virtual double text_width(const FontStyle& font, std::string_view text) = 0;
  virtual FontMetrics metrics(const FontStyle& font) = 0;
};

}  // namespace ltc::report
