/*
 * Turns a laid-out document into PDF bytes, a single page as PNG or EMF, or drawing on a caller's
 * cairo context. PagePainter visits each page item (text run, line, rectangle, image) on a context
 * whose user units are twips. Each entry point sets that scale before it creates a painter: 1/20
 * to reach PDF points, or dpi/1440 to reach pixels. A painter caches scaled fonts and image
 * surfaces for its own lifetime. Decoded picture files stay in the renderer under a mutex, so PDF
 * and EMF output share one decode per file. Text uses the measurer's pango fonts and font options.
 */
#include "report/render/renderer.h"

#include <cairo-pdf.h>
#include <pango/pangocairo.h>
#include <png.h>

#include <map>
#include <memory>

#include "base/cp1252.h"
#include "base/errors.h"
#include "report/emf_writer.h"
#include "report/render/image_decode.h"

namespace ltc::report {
namespace {

// Lets one deleter type serve both unique_ptr aliases; overload resolution picks cairo_destroy or
// cairo_surface_destroy from the pointer type.
struct CairoDeleter {
  void operator()(cairo_t* cr) const { cairo_destroy(cr); }
  void operator()(cairo_surface_t* s) const { cairo_surface_destroy(s); }
};
using CairoPtr = std::unique_ptr<cairo_t, CairoDeleter>;
using SurfacePtr = std::unique_ptr<cairo_surface_t, CairoDeleter>;

// Colour channels are 0–255 bytes and cairo takes 0–1, so 255 maps to 1.0 and 128 to about 0.502.
void set_color(cairo_t* cr, const Color& c) { cairo_set_source_rgb(cr, c.r / 255.0, c.g / 255.0, c.b / 255.0); }

// Draws pages onto a cairo context whose user units are twips.
class PagePainter {
 public:
  PagePainter(cairo_t* cr, PangoMeasurer& measurer, CairoRenderer& renderer)
      : cr_(cr), measurer_(measurer), renderer_(renderer) {
    // The context and layout are built once per painter and reused for every text run, with the
    // measurer's font options; unrounded glyph positions keep fractional advances in twip space.
    context_ = pango_cairo_create_context(cr);
    pango_cairo_context_set_font_options(context_, measurer.font_options());
    pango_context_set_round_glyph_positions(context_, FALSE);
    layout_ = pango_layout_new(context_);
  }
  // Frees everything the painter cached: scaled fonts (null entries for fonts that failed are
  // skipped), the layout and context, then every image surface, including those of pathless pixel
  // images.
  ~PagePainter() {
    for (auto& [key, scaled] : sizes_) {
      if (scaled != nullptr) cairo_scaled_font_destroy(scaled);
    }
    g_object_unref(layout_);
    g_object_unref(context_);
    for (auto& [path, surface] : images_) cairo_surface_destroy(surface);
  }
  PagePainter(const PagePainter&) = delete;
  PagePainter& operator=(const PagePainter&) = delete;

  void paint(const Page& page) {
    for (const Item& item : page.items) std::visit(*this, item);
  }

  // Text becomes UTF-8 because cairo and pango take UTF-8. Runs without underline try show_glyphs
  // first; underlined runs, and runs whose font cannot be scaled, go through the pango layout,
  // whose attributes carry the underline. Size times 20 turns points into twips.
  void operator()(const TextRun& t) {
    const std::string text = base::cp1252_to_utf8(drawable_text(t.text));
    if (text.empty()) return;
    if (!t.font.underline && show_glyphs(t, text)) return;
    PangoFontDescription* desc = measurer_.describe(t.font, t.font.size * 20);
    pango_layout_set_font_description(layout_, desc);
    pango_font_description_free(desc);
    pango_layout_set_attributes(layout_, measurer_.attributes(t.font.underline));
    pango_layout_set_text(layout_, text.c_str(), static_cast<int>(text.size()));
    // The layout is drawn from its top-left corner, so subtracting its baseline offset puts the
    // baseline at t.baseline: with a 240-twip offset and t.baseline 1000, drawing starts at y 760.
    const double baseline = static_cast<double>(pango_layout_get_baseline(layout_)) / PANGO_SCALE;
    set_color(cr_, t.font.color);
    cairo_move_to(cr_, t.x, t.baseline - baseline);
    pango_cairo_show_layout(cr_, layout_);
  }

  void operator()(const Line& l) {
    set_color(cr_, l.color);
    // Pens narrower than one twip are widened to one, so zero-width lines still show.
    cairo_set_line_width(cr_, std::max(l.pen_width, 1));
    cairo_move_to(cr_, l.x1, l.y1);
    cairo_line_to(cr_, l.x2, l.y2);
    cairo_stroke(cr_);
  }

  void operator()(const Rect& r) {
    cairo_rectangle(cr_, r.x, r.y, r.width, r.height);
    if (r.filled) {
      set_color(cr_, r.fill);
      // Preserve keeps the rectangle path for the outline stroke below.
      cairo_fill_preserve(cr_);
    }
    if (r.pen_width > 0) {
      set_color(cr_, r.pen);
      cairo_set_line_width(cr_, r.pen_width);
      cairo_stroke(cr_);
    } else {
      // With no outline the path must be dropped, or it would join the next item's path and be
      // drawn with it.
      cairo_new_path(cr_);
    }
  }

  void operator()(const Image& i) {
    cairo_surface_t* surface = image_surface(i);
    if (surface == nullptr) return;
    const int pw = cairo_image_surface_get_width(surface);
    const int ph = cairo_image_surface_get_height(surface);
    cairo_save(cr_);
    cairo_translate(cr_, i.x, i.y);
    // Maps the picture's pixel grid onto the item's box in twips: 300 pixels placed 1440 twips
    // wide scale by 4.8. Save and restore keep this transform from reaching later items.
    cairo_scale(cr_, static_cast<double>(i.width) / pw, static_cast<double>(i.height) / ph);
    cairo_set_source_surface(cr_, surface, 0, 0);
    cairo_pattern_set_filter(cairo_get_source(cr_), CAIRO_FILTER_GOOD);
    cairo_paint(cr_);
    cairo_restore(cr_);
  }

 private:
  // The run's glyphs placed one after the other from the font's own
  // advances, as the layout measured them (no kerning, no ligatures), with
  // the text kept beside them so that the PDF stays searchable. False when
  // the font cannot be loaded or the text has no glyphs: the caller lays the
  // run out with pango instead.
  bool show_glyphs(const TextRun& t, const std::string& text) {
    // Glyph positions come from cairo's conversion starting at the run's x and baseline. Passing
    // the clusters to cairo_show_text_glyphs keeps the text mapped to the glyphs. The glyph and
    // cluster arrays belong to cairo and are freed after drawing.
    cairo_scaled_font_t* font = scaled_font(t.font);
    if (font == nullptr) return false;
    cairo_glyph_t* glyphs = nullptr;
    int glyph_count = 0;
    cairo_text_cluster_t* clusters = nullptr;
    int cluster_count = 0;
    cairo_text_cluster_flags_t flags{};
    if (cairo_scaled_font_text_to_glyphs(font, t.x, t.baseline, text.c_str(), static_cast<int>(text.size()), &glyphs,
                                         &glyph_count, &clusters, &cluster_count, &flags) != CAIRO_STATUS_SUCCESS) {
      return false;
    }
    cairo_set_scaled_font(cr_, font);
    set_color(cr_, t.font.color);
    cairo_show_text_glyphs(cr_, text.c_str(), static_cast<int>(text.size()), glyphs, glyph_count, clusters,
                           cluster_count, flags);
    cairo_glyph_free(glyphs);
    cairo_text_cluster_free(clusters);
    return true;
  }

  // The scaled font of a face at a size: the face the measurer loaded
  // through pango (every new pango size would match fonts again), scaled by
  // cairo.
  cairo_scaled_font_t* scaled_font(const FontStyle& f) {
    // Arial at 12 points, bold, not italic, keys as "Arial|b|12"; bold italic keys as
    // "Arial|bi|12". A font that could not be made is stored as null, so it is not retried for
    // that key while this painter lives.
    const std::string key = f.name + (f.bold ? "|b" : "|") + (f.italic ? "i|" : "|") + std::to_string(f.size);
    if (auto found = sizes_.find(key); found != sizes_.end()) return found->second;
    cairo_font_face_t* face = measurer_.font_face(f);
    cairo_scaled_font_t* scaled = nullptr;
    if (face != nullptr) {
      cairo_matrix_t font_matrix;
      cairo_matrix_init_scale(&font_matrix, f.size * 20, f.size * 20);
      cairo_matrix_t ctm;
      // The current transform goes into the scaled font so cairo sizes glyphs for the real device
      // scale, which differs between PDF and PNG painters.
      cairo_get_matrix(cr_, &ctm);
      scaled = cairo_scaled_font_create(face, &font_matrix, &ctm, measurer_.font_options());
      if (cairo_scaled_font_status(scaled) != CAIRO_STATUS_SUCCESS) {
        cairo_scaled_font_destroy(scaled);
        scaled = nullptr;
      }
    }
    sizes_[key] = scaled;
    return scaled;
  }

  cairo_surface_t* image_surface(const Image& i) {
    const std::string key = i.path.empty() ? std::string() : i.path;
    if (!key.empty()) {
      if (auto found = images_.find(key); found != images_.end()) return found->second;
    }
    // A picture file is decoded once for the PDF and the page pictures.
    Pixels own;
    // Pixels without a file path are decoded into own; the surface copies them, so own may end
    // with this call. Picture files come from the renderer's shared cache instead.
    const Pixels& px = i.path.empty() ? (own = decode_image(i)) : renderer_.file_pixels(i);
    cairo_surface_t* surface = nullptr;
    // An empty picture gives no surface; for a file, the null result is still cached, so later
    // placements draw nothing without decoding again.
    if (px.width > 0 && px.height > 0) {
      surface = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, px.width, px.height);
      cairo_surface_flush(surface);
      unsigned char* data = cairo_image_surface_get_data(surface);
      const int stride = cairo_image_surface_get_stride(surface);
      for (int y = 0; y < px.height; ++y) {
        // Cairo ARGB32 takes one premultiplied native-endian word per pixel, so each RGBA quad is
        // premultiplied with rounding: red 255 at alpha 128 gives (255*128+127)/255 = 128.
        auto* row = reinterpret_cast<std::uint32_t*>(data + static_cast<std::ptrdiff_t>(y) * stride);
        const std::uint8_t* src = px.rgba.data() + static_cast<std::size_t>(y) * static_cast<std::size_t>(px.width) * 4;
        for (int x = 0; x < px.width; ++x, src += 4) {
          const std::uint32_t a = src[3];
          const auto pre = [a](std::uint32_t c) { return (c * a + 127) / 255; };
          row[x] = (a << 24) | (pre(src[0]) << 16) | (pre(src[1]) << 8) | pre(src[2]);
        }
      }
      // Tells cairo the pixels were written directly, after the flush that must come before direct
      // access.
      cairo_surface_mark_dirty(surface);
    }
    if (!key.empty()) {
      images_[key] = surface;
    } else if (surface != nullptr) {
      // Pixel images are drawn once; keep the surface until the painter ends.
      images_["\x01" + std::to_string(anonymous_++)] = surface;
    }
    return surface;
  }

  cairo_t* cr_;
  PangoMeasurer& measurer_;
  CairoRenderer& renderer_;
  PangoContext* context_ = nullptr;
  PangoLayout* layout_ = nullptr;
  // Surfaces by file path, plus pathless pixel images under generated counter keys; all destroyed
  // with the painter.
  std::map<std::string, cairo_surface_t*> images_;
  int anonymous_ = 0;
  // Scaled fonts by the key built in scaled_font; null entries mark fonts that could not be made.
  std::map<std::string, cairo_scaled_font_t*> sizes_;
};

// Cairo's PDF stream callback appends each chunk to the std::string passed as closure and never
// reports an error.
cairo_status_t append_bytes(void* closure, const unsigned char* data, unsigned int length) {
  static_cast<std::string*>(closure)->append(reinterpret_cast<const char*>(data), length);
  return CAIRO_STATUS_SUCCESS;
}

// page is 0-based and the message 1-based: asking for page 3 of a three-page document reports
// "Page 4".
void check_page(const Document& doc, std::size_t page) {
  if (page >= doc.pages.size())
    throw base::PlatformError("Page " + std::to_string(page + 1) + " does not exist in the document.");
}

// libpng's write callback appends to the std::string set as its io pointer; png_flush does nothing
// because the output is in memory.
void png_append(png_structp png, png_bytep data, png_size_t length) {
  static_cast<std::string*>(png_get_io_ptr(png))->append(reinterpret_cast<const char*>(data), length);
}

void png_flush(png_structp) {}

// RGB24 cairo pixels (0x00RRGGBB words) to an RGB PNG, fastest settings.
std::string encode_png(cairo_surface_t* surface) {
  const int width = cairo_image_surface_get_width(surface);
  const int height = cairo_image_surface_get_height(surface);
  const int stride = cairo_image_surface_get_stride(surface);
  const unsigned char* data = cairo_image_surface_get_data(surface);
  std::string out;
  png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
  png_infop info = png ? png_create_info_struct(png) : nullptr;
  if (png == nullptr || info == nullptr) {
    png_destroy_write_struct(&png, &info);
    throw base::PlatformError("The page picture cannot be encoded.");
  }
  std::vector<png_byte> row(static_cast<std::size_t>(width) * 3);
  // libpng reports failures by longjmp; nothing here needs unwinding past it.
  if (setjmp(png_jmpbuf(png))) {
    png_destroy_write_struct(&png, &info);
    throw base::PlatformError("The page picture cannot be encoded.");
  }
  png_set_write_fn(png, &out, png_append, png_flush);
  png_set_IHDR(png, info, static_cast<png_uint_32>(width), static_cast<png_uint_32>(height), 8, PNG_COLOR_TYPE_RGB,
               PNG_INTERLACE_NONE, PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
  // Compression level 1 and no row filter trade file size for speed.
  png_set_compression_level(png, 1);
  png_set_filter(png, 0, PNG_FILTER_NONE);
  png_write_info(png, info);
  for (int y = 0; y < height; ++y) {
    const auto* src = reinterpret_cast<const std::uint32_t*>(data + static_cast<std::ptrdiff_t>(y) * stride);
    for (int x = 0; x < width; ++x) {
      const auto ux = static_cast<std::size_t>(x) * 3;
      // Each 0x00RRGGBB word is split into R, G, B bytes; the unused top byte is dropped.
      row[ux] = static_cast<png_byte>((src[x] >> 16) & 0xFF);
      row[ux + 1] = static_cast<png_byte>((src[x] >> 8) & 0xFF);
      row[ux + 2] = static_cast<png_byte>(src[x] & 0xFF);
    }
    png_write_row(png, row.data());
  }
  png_write_end(png, nullptr);
  png_destroy_write_struct(&png, &info);
  return out;
}

}  // namespace

// PDF sizes are in points, so twips are divided by 20: a 12240 by 15840-twip page becomes 612 by
// 792 points. The inner block destroys the painter and context before cairo_surface_finish writes
// the rest of the output into out. Errors are read only after that.
std::string CairoRenderer::pdf(const Document& doc) {
  std::string out;
  SurfacePtr surface(
      cairo_pdf_surface_create_for_stream(append_bytes, &out, doc.page_width / 20.0, doc.page_height / 20.0));
  {
    CairoPtr cr(cairo_create(surface.get()));
    cairo_scale(cr.get(), 1.0 / 20, 1.0 / 20);
    PagePainter painter(cr.get(), measurer_, *this);
    for (const Page& page : doc.pages) {
      painter.paint(page);
      cairo_show_page(cr.get());
    }
  }
  cairo_surface_finish(surface.get());
  if (cairo_surface_status(surface.get()) != CAIRO_STATUS_SUCCESS)
    throw base::PlatformError("The document cannot be written as PDF.");
  return out;
}

// EMF comes from the EMF writer, not cairo; the lambda hands it the same cached file pixels that
// painters use.
std::string CairoRenderer::emf(const Document& doc, std::size_t page) {
  check_page(doc, page);
  return write_emf_page(doc.pages[page], doc.page_width, doc.page_height, measurer_,
                        [this](const Image& i) -> const Pixels& { return file_pixels(i); });
}

// The lock covers both lookup and decode, so two threads asking for one path decode it once while
// the second waits. Returned references stay valid because std::map insertions never move existing
// elements.
const Pixels& CairoRenderer::file_pixels(const Image& image) {
  const std::lock_guard<std::mutex> lock(decoding_);
  auto found = decoded_files_.find(image.path);
  if (found == decoded_files_.end()) found = decoded_files_.emplace(image.path, decode_image(image)).first;
  return found->second;
}

void CairoRenderer::paint_page(cairo_t* cr, const Document& doc, std::size_t page) {
  check_page(doc, page);
  // The painter and its font and image caches live only for this page.
  PagePainter painter(cr, measurer_, *this);
  painter.paint(doc.pages[page]);
}

std::string CairoRenderer::png(const Document& doc, std::size_t page, double dpi) {
  check_page(doc, page);
  // 1440 twips make an inch, so pixels = twips × dpi / 1440, truncated: a 12240-twip width at 96
  // dpi gives 816 pixels.
  const int width = static_cast<int>(doc.page_width * dpi / 1440);
  const int height = static_cast<int>(doc.page_height * dpi / 1440);
  SurfacePtr surface(cairo_image_surface_create(CAIRO_FORMAT_RGB24, width, height));
  {
    CairoPtr cr(cairo_create(surface.get()));
    // A new image surface is black, so white is painted first, before the twip scale, to give a
    // paper background.
    cairo_set_source_rgb(cr.get(), 1, 1, 1);
    cairo_paint(cr.get());
    cairo_scale(cr.get(), dpi / 1440, dpi / 1440);
    PagePainter painter(cr.get(), measurer_, *this);
    painter.paint(doc.pages[page]);
  }
  // Flushes so the pixel data read by encode_png holds all the drawing.
  cairo_surface_flush(surface.get());
  return encode_png(surface.get());
}

}  // namespace ltc::report
