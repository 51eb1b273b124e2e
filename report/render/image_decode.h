// Decoding the pictures a page places: BMP (uncompressed 1, 4, 8, 24 and
// 32 bits) and PNG files, told apart by their signature.
#pragma once

#include <string>

#include "report/emf_writer.h"

namespace ltc::report {

// Empty pixels when the file is missing or not a picture we read; a file
// name differing only in case from the one asked for is found too.
Pixels decode_image_file(const std::string& path);

// The item's own pixels, or its decoded file.
Pixels decode_image(const Image& image);

}  // namespace ltc::report
