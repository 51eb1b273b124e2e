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

// The decoded pixels of the picture file an image item names, kept by the
// caller while the page is written; empty pixels leave the picture out. An
// item that carries its own pixels is read directly.
using PictureFiles = std::function<const Pixels&(const Image&)>;

// The EMF bytes of `page`. The reference device is the sheet itself at 1440
// dots per inch, so one logical unit is exactly one twip.
std::string write_emf_page(const Page& page, int page_width, int page_height, TextMeasurer& measurer,
                           const PictureFiles& picture_files);

}  // namespace ltc::report
