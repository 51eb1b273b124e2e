// Draws the pictures the proposal pages place from the application folder:
// the insurer's logo, the New York partnership mark of the individual
// summary and the partnership point-of-sale notice. Run at build time:
//   make_images <output folder>
// The drawing is fixed, so the same build machine gives the same files.
#include <cairo.h>

#include <cstdint>
#include <cstdio>
#include <fstream>
#include <string>
#include <vector>

namespace {

// Colour components run from 0 to 1, as cairo_set_source_rgb takes them.
struct Rgb {
  double r, g, b;
};
constexpr Rgb kNavy{0.09, 0.20, 0.38};
constexpr Rgb kGreen{0.20, 0.50, 0.36};
constexpr Rgb kGrey{0.35, 0.38, 0.42};

void colour(cairo_t* cr, Rgb c) { cairo_set_source_rgb(cr, c.r, c.g, c.b); }

// Draws with the baseline at `y`. When `centred`, x moves by half the room left over after the
// text's advance, so the text is centred over [x, x + width]; otherwise `width` is ignored.
void text(cairo_t* cr, const char* s, double x, double y, double size, bool bold, Rgb c, bool centred = false,
          double width = 0) {
  cairo_select_font_face(cr, "Sans", CAIRO_FONT_SLANT_NORMAL, bold ? CAIRO_FONT_WEIGHT_BOLD : CAIRO_FONT_WEIGHT_NORMAL);
  cairo_set_font_size(cr, size);
  colour(cr, c);
  if (centred) {
    cairo_text_extents_t e;
    cairo_text_extents(cr, s, &e);
    x += (width - e.x_advance) / 2;
  }
  cairo_move_to(cr, x, y);
  cairo_show_text(cr, s);
}

// New cairo image surfaces start all zero, which is black in RGB24, so each picture first paints
// its whole surface white.
void white(cairo_t* cr, int w, int h) {
  cairo_set_source_rgb(cr, 1, 1, 1);
  cairo_rectangle(cr, 0, 0, w, h);
  cairo_fill(cr);
}

// An alder leaf in a ring: the insurer's emblem.
void emblem(cairo_t* cr, double cx, double cy, double r) {
  colour(cr, kNavy);
  cairo_arc(cr, cx, cy, r, 0, 6.283185307);
  cairo_fill(cr);
  cairo_set_source_rgb(cr, 1, 1, 1);
  cairo_set_line_width(cr, r * 0.06);
  cairo_arc(cr, cx, cy, r * 0.86, 0, 6.283185307);
  cairo_stroke(cr);
  colour(cr, kGreen);
  cairo_move_to(cr, cx, cy - r * 0.62);
  cairo_curve_to(cr, cx + r * 0.55, cy - r * 0.30, cx + r * 0.45, cy + r * 0.30, cx, cy + r * 0.50);
  cairo_curve_to(cr, cx - r * 0.45, cy + r * 0.30, cx - r * 0.55, cy - r * 0.30, cx, cy - r * 0.62);
  cairo_fill(cr);
  cairo_set_source_rgb(cr, 1, 1, 1);
  cairo_set_line_width(cr, r * 0.05);
  cairo_move_to(cr, cx, cy - r * 0.45);
  cairo_line_to(cr, cx, cy + r * 0.70);
  cairo_stroke(cr);
}

// The emblem fills a square of side h at the left; the name starts just past it at 1.05 h. All
// sizes scale with h: at 120 px high the name is 43.2 px.
void logo(cairo_t* cr, int w, int h) {
  white(cr, w, h);
  emblem(cr, h / 2.0, h / 2.0, h * 0.42);
  text(cr, "ALDERMOOR", h * 1.05, h * 0.55, h * 0.36, true, kNavy);
  text(cr, "ASSURANCE COMPANY", h * 1.07, h * 0.80, h * 0.15, false, kGrey);
}

// Two nested navy frames. The text is centred in the area right of the emblem: at 900 × 300, x =
// 270 and the width is 900 - 270 - 20 = 610.
void ny_mark(cairo_t* cr, int w, int h) {
  white(cr, w, h);
  colour(cr, kNavy);
  cairo_set_line_width(cr, 6);
  cairo_rectangle(cr, 6, 6, w - 12, h - 12);
  cairo_stroke(cr);
  cairo_set_line_width(cr, 2);
  cairo_rectangle(cr, 16, 16, w - 32, h - 32);
  cairo_stroke(cr);
  emblem(cr, h / 2.0, h / 2.0, h * 0.30);
  const double x = h * 0.9, width = w - h * 0.9 - 20;
  text(cr, "NEW YORK STATE PARTNERSHIP", x, h * 0.38, 30, true, kNavy, true, width);
  text(cr, "FOR LONG-TERM CARE", x, h * 0.56, 30, true, kNavy, true, width);
  text(cr, "Partnership Qualified Plan", x, h * 0.78, 26, false, kGrey, true, width);
}

// Line positions for the 850 × 1000 notice: twelve body lines step 32 px from y = 200 (empty
// strings leave a blank line), then the boxes at 614 and 660. The signature rules follow at 756
// and 856, their labels 28 px below, the last ending near 884, inside the frame.
void notice(cairo_t* cr, int w, int h) {
  white(cr, w, h);
  colour(cr, kNavy);
  cairo_set_line_width(cr, 4);
  cairo_rectangle(cr, 10, 10, w - 20, h - 20);
  cairo_stroke(cr);
  text(cr, "LONG-TERM CARE PARTNERSHIP", 0, 80, 34, true, kNavy, true, w);
  text(cr, "DISCLOSURE NOTICE", 0, 124, 34, true, kNavy, true, w);
  const char* lines[] = {
      "The policy you are applying for is intended to qualify as a",
      "long-term care partnership policy under your state's program.",
      "",
      "If you later need Medicaid to pay for long-term care, assets",
      "equal to the benefits this policy has paid may be disregarded",
      "when your Medicaid eligibility is decided.",
      "",
      "To keep partnership status, the policy must provide inflation",
      "protection as your state requires for your age at issue.",
      "",
      "Partnership status may be lost if the policy is changed so that",
      "it no longer meets the program's requirements.",
  };
  double y = 200;
  for (const char* line : lines) {
    text(cr, line, 60, y, 22, false, Rgb{0.1, 0.1, 0.1});
    y += 32;
  }
  y += 30;
  const char* boxes[] = {"I have received this notice.", "I have received the Outline of Coverage."};
  for (const char* b : boxes) {
    colour(cr, kNavy);
    cairo_set_line_width(cr, 2);
    // Each 24-px box spans y - 22 to y + 2, so its bottom sits just under the text baseline.
    cairo_rectangle(cr, 60, y - 22, 24, 24);
    cairo_stroke(cr);
    text(cr, b, 100, y, 22, false, Rgb{0.1, 0.1, 0.1});
    y += 46;
  }
  y += 50;
  const char* signatures[] = {"Applicant's Signature", "Date", "Agent's Signature", "Date"};
  // `i` steps by two through label pairs: each rule pair carries a signature label on the left and
  // "Date" on the right.
  for (int i = 0; i < 4; i += 2) {
    colour(cr, kGrey);
    cairo_set_line_width(cr, 2);
    cairo_move_to(cr, 60, y);
    cairo_line_to(cr, w * 0.62, y);
    cairo_move_to(cr, w * 0.68, y);
    cairo_line_to(cr, w - 60, y);
    cairo_stroke(cr);
    text(cr, signatures[i], 60, y + 28, 18, false, kGrey);
    text(cr, signatures[i + 1], w * 0.68, y + 28, 18, false, kGrey);
    y += 100;
  }
}

// Writes a 24-bit BMP: a 14-byte file header and a 40-byte info header, hence the pixel data at
// offset 54. Bytes 30–33 stay zero, meaning uncompressed. Each row is padded to a multiple of four
// bytes: 850 px give 2550 bytes, padded to 2552. Returns false when the file cannot be opened or
// written.
bool write_bmp(cairo_surface_t* s, const std::string& path) {
  cairo_surface_flush(s);
  const int w = cairo_image_surface_get_width(s), h = cairo_image_surface_get_height(s);
  const int stride = cairo_image_surface_get_stride(s);
  const unsigned char* data = cairo_image_surface_get_data(s);
  const int row = (w * 3 + 3) / 4 * 4;
  const std::uint32_t size = 54u + static_cast<std::uint32_t>(row * h);
  std::vector<unsigned char> out(size, 0);
  // Stores a 32-bit value little-endian, as every BMP header field is stored.
  auto put32 = [&out](std::size_t at, std::uint32_t v) {
    for (int i = 0; i < 4; ++i) out[at + i] = static_cast<unsigned char>(v >> (8 * i));
  };
  out[0] = 'B';
  out[1] = 'M';
  put32(2, size);
  put32(10, 54);
  put32(14, 40);
  put32(18, static_cast<std::uint32_t>(w));
  // A positive height marks the rows as bottom-up, which is why the copy below reads the surface
  // from its last row.
  put32(22, static_cast<std::uint32_t>(h));
  out[26] = 1;
  out[28] = 24;
  put32(34, static_cast<std::uint32_t>(row * h));
  // The resolution is 2835 pixels per metre in both directions, about 72 dots per inch.
  put32(38, 2835);
  put32(42, 2835);
  for (int y = 0; y < h; ++y) {
    const unsigned char* src = data + static_cast<std::ptrdiff_t>(h - 1 - y) * stride;
    unsigned char* dst = out.data() + 54 + static_cast<std::ptrdiff_t>(y) * row;
    for (int x = 0; x < w; ++x) {  // cairo's RGB24 is B, G, R, unused in memory on little-endian machines
      dst[x * 3] = src[x * 4];
      dst[x * 3 + 1] = src[x * 4 + 1];
      dst[x * 3 + 2] = src[x * 4 + 2];
    }
  }
  std::ofstream f(path, std::ios::binary);
  f.write(reinterpret_cast<const char*>(out.data()), static_cast<std::streamsize>(out.size()));
  return static_cast<bool>(f);
}

// Creates an RGB24 surface, draws with grey antialiasing, then frees the context before writing.
// The surface is flushed and freed whether the write succeeds or not.
template <typename Draw>
bool make(const std::string& path, int w, int h, Draw draw, bool bmp) {
  cairo_surface_t* s = cairo_image_surface_create(CAIRO_FORMAT_RGB24, w, h);
  cairo_t* cr = cairo_create(s);
  cairo_set_antialias(cr, CAIRO_ANTIALIAS_GRAY);
  draw(cr, w, h);
  cairo_destroy(cr);
  const bool ok = bmp ? write_bmp(s, path) : cairo_surface_write_to_png(s, path.c_str()) == CAIRO_STATUS_SUCCESS;
  cairo_surface_destroy(s);
  return ok;
}

}  // namespace

// Returns 2 on a wrong argument count and 1 when a picture cannot be written. The && chain stops
// at the first failure, so later pictures are not attempted.
int main(int argc, char** argv) {
  if (argc != 2) {
    std::fprintf(stderr, "usage: make_images <output folder>\n");
    return 2;
  }
  const std::string dir = std::string(argv[1]) + "/";
  const bool ok = make(dir + "CompanyLogo.png", 480, 120, logo, false) &&
                  make(dir + "IndSummaryDisclosure.BMP", 900, 300, ny_mark, true) &&
                  make(dir + "NatPartnership.bmp", 850, 1000, notice, true);
  if (!ok) std::fprintf(stderr, "make_images: cannot write the pictures into %s\n", argv[1]);
  return ok ? 0 : 1;
}
