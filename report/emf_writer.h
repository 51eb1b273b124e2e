// Our writer of enhanced metafiles: one letter page in twips, text as
// UTF-16 records with per-character spacing from the layout's own metrics,
// lines, rectangles and device-independent bitmaps.
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "report/display_list.h"
#include "report/text_measurer.h"

namespace ltc::report {

// A decoded picture: 8-bit RGBA rows, top row first.
struct Pixels {
  int width = 0, height = 0;
  std::vector<std::uint8_t> rgba;
};

// Returns the pixels of an image item (decoding its file when it names one);
// an empty result leaves the picture out.
using ImageDecoder = std::function<Pixels(const Image&)>;

// The EMF bytes of `page`. The reference device is the sheet itself at 1440
// dots per inch, so one logical unit is exactly one twip.
std::string write_emf_page(const Page& page, int page_width, int page_height, TextMeasurer& measurer,
                           const ImageDecoder& decode);

}  // namespace ltc::report
