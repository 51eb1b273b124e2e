/*
 * Loads a picture by a case-insensitive file name and turns BMP or PNG bytes into top-down RGBA
 * pixels, four bytes per pixel. decode_image uses an item's own pixels when it has no path;
 * otherwise decode_image_file reads the bytes, picks a decoder by signature, and hands them to
 * decode_bmp or decode_png. Every failure yields empty Pixels, with width and height 0.
 */
#include "report/render/image_decode.h"

#include <png.h>

#include <cstring>

#include "base/files.h"

namespace ltc::report {
namespace {

// The folder keeps its trailing slash, and a bare name is looked up in ".". A missing or
// unreadable file gives an empty string, which matches no signature.
std::string read_all(const std::string& path) {
  // Picture names come from a case-insensitive file system.
  const auto slash = path.rfind('/');
  const std::string folder = slash == std::string::npos ? std::string(".") : path.substr(0, slash + 1);
  const auto found = base::find_file_no_case(folder, slash == std::string::npos ? path : path.substr(slash + 1));
  if (!found) return {};
  return base::read_file(*found).value_or(std::string());
}

// Little-endian read that returns 0 when the four bytes run past the end; bytes 36 00 00 00 give
// 54.
std::uint32_t le32(const std::string& s, std::size_t at) {
  if (at + 4 > s.size()) return 0;
  std::uint32_t v = 0;
  for (int i = 3; i >= 0; --i) v = (v << 8) | static_cast<unsigned char>(s[at + static_cast<std::size_t>(i)]);
  return v;
}

std::uint16_t le16(const std::string& s, std::size_t at) {
  if (at + 2 > s.size()) return 0;
  return static_cast<std::uint16_t>(static_cast<unsigned char>(s[at]) | (static_cast<unsigned char>(s[at + 1]) << 8));
}

Pixels decode_bmp(const std::string& s) {
  Pixels px;
  // 54 bytes are the 14-byte file header plus a 40-byte info header. The palette follows the info
  // header at 14 + info_size.
  if (s.size() < 54) return px;
  const std::uint32_t bits_at = le32(s, 10);
  const std::uint32_t info_size = le32(s, 14);
  const auto width = static_cast<std::int32_t>(le32(s, 18));
  const auto height_raw = static_cast<std::int32_t>(le32(s, 22));
  const std::uint16_t bpp = le16(s, 28);
  const std::uint32_t compression = le32(s, 30);
  std::uint32_t colors = le32(s, 46);
  const bool top_down = height_raw < 0;
  const std::int32_t height = top_down ? -height_raw : height_raw;
  if (width <= 0 || height <= 0 || width > 20000 || height > 20000) return px;
  if (compression != 0 && !(compression == 3 && bpp == 32)) return px;
  if (bpp != 1 && bpp != 4 && bpp != 8 && bpp != 24 && bpp != 32) return px;
  // A colour count of 0 means the full palette for the depth, so 8 bpp gives 256 entries.
  if (bpp <= 8 && colors == 0) colors = 1u << bpp;
  const std::size_t palette_at = 14 + info_size;
  // Rows are padded to 4 bytes: width 2 at 24 bpp gives (48 + 31) / 32 * 4 = 8 bytes.
  const std::size_t row_bytes = (static_cast<std::size_t>(width) * bpp + 31) / 32 * 4;
  if (bits_at + row_bytes * static_cast<std::size_t>(height) > s.size()) return px;
  px.width = width;
  px.height = height;
  px.rgba.resize(static_cast<std::size_t>(width) * static_cast<std::size_t>(height) * 4);
  for (std::int32_t y = 0; y < height; ++y) {
    // Rows are stored bottom-up unless the height is negative.
    const std::size_t src_row = bits_at + row_bytes * static_cast<std::size_t>(top_down ? y : height - 1 - y);
    std::uint8_t* out = px.rgba.data() + static_cast<std::size_t>(y) * static_cast<std::size_t>(width) * 4;
    for (std::int32_t x = 0; x < width; ++x, out += 4) {
      std::size_t at = 0;
      if (bpp <= 8) {
        const std::size_t bit = static_cast<std::size_t>(x) * bpp;
        const auto byte = static_cast<unsigned char>(s[src_row + bit / 8]);
        // The leftmost pixel sits in the high bits: at 4 bpp, x = 1 starts at bit 4, so the shift
        // is 0 and the low nibble is taken.
        const unsigned index = (byte >> (8 - bpp - bit % 8)) & ((1u << bpp) - 1);
        at = palette_at + std::min<std::size_t>(index, colors - 1) * 4;
      } else {
        at = src_row + static_cast<std::size_t>(x) * (bpp / 8);
      }
      // A pixel whose bytes fall past the file keeps the zeroes from resize.
      if (at + 3 > s.size()) continue;
      // The file stores blue, green, red; they are swapped into RGB with opaque alpha, and a
      // 32-bit pixel's fourth byte is ignored.
      out[0] = static_cast<std::uint8_t>(s[at + 2]);
      out[1] = static_cast<std::uint8_t>(s[at + 1]);
      out[2] = static_cast<std::uint8_t>(s[at]);
      out[3] = 255;
    }
  }
  return px;
}

Pixels decode_png(const std::string& s) {
  Pixels px;
  png_image image;
  std::memset(&image, 0, sizeof image);
  image.version = PNG_IMAGE_VERSION;
  if (!png_image_begin_read_from_memory(&image, s.data(), s.size())) return px;
  // The simplified libpng API converts any PNG to 8-bit RGBA; a stride of 0 means packed rows.
  image.format = PNG_FORMAT_RGBA;
  std::vector<std::uint8_t> buffer(PNG_IMAGE_SIZE(image));
  if (!png_image_finish_read(&image, nullptr, buffer.data(), 0, nullptr)) {
    png_image_free(&image);
    return px;
  }
  px.width = static_cast<int>(image.width);
  px.height = static_cast<int>(image.height);
  px.rgba = std::move(buffer);
  return px;
}

}  // namespace

Pixels decode_image_file(const std::string& path) {
  const std::string bytes = read_all(path);
  if (bytes.size() >= 2 && bytes[0] == 'B' && bytes[1] == 'M') return decode_bmp(bytes);
  if (bytes.size() >= 8 && bytes.compare(0, 8, "\x89PNG\r\n\x1a\n") == 0) return decode_png(bytes);
  return {};
}

Pixels decode_image(const Image& image) {
  if (image.path.empty()) return Pixels{image.pixel_width, image.pixel_height, image.rgba};
  return decode_image_file(image.path);
}

}  // namespace ltc::report
