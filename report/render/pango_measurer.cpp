#include "report/render/pango_measurer.h"

#include <pango/pangocairo.h>

#include <algorithm>
#include <array>
#include <vector>

#include "base/cp1252.h"
#include "base/text.h"
#include "report/render/engine_fonts.h"
#include "report/emf_writer.h"

namespace ltc::report {
namespace {

constexpr double kReferenceEm = 2048.0;  // device units per em while measuring

PangoAttrList* make_attributes(bool underline) {
  PangoAttrList* list = pango_attr_list_new();
  pango_attr_list_insert(list, pango_attr_font_features_new("kern=0,liga=0,clig=0,dlig=0"));
  if (underline) pango_attr_list_insert(list, pango_attr_underline_new(PANGO_UNDERLINE_SINGLE));
  return list;
}

}  // namespace

std::string family_for(const std::string& face) {
  if (base::iequals(face, "Arial") || base::iequals(face, "Helvetica")) return "Liberation Sans";
  if (base::iequals(face, "Times New Roman") || base::iequals(face, "Times")) return "Liberation Serif";
  if (base::iequals(face, "Courier New") || base::iequals(face, "Courier")) return "Liberation Mono";
  if (base::iequals(face, "Arial Narrow")) return "Liberation Sans Narrow";
  return face;
}

PangoMeasurer::PangoMeasurer() {
  use_engine_fonts();
  // The library's own font map: one per thread, kept for the process. A
  // private map leaks fontconfig patterns when it is destroyed.
  context_ = pango_font_map_create_context(pango_cairo_font_map_get_default());
  options_ = cairo_font_options_create();
  cairo_font_options_set_hint_style(options_, CAIRO_HINT_STYLE_NONE);
  cairo_font_options_set_hint_metrics(options_, CAIRO_HINT_METRICS_OFF);
  pango_cairo_context_set_font_options(context_, options_);
  pango_context_set_round_glyph_positions(context_, FALSE);
  attrs_ = make_attributes(false);
  underline_attrs_ = make_attributes(true);
}

PangoMeasurer::~PangoMeasurer() {
  for (auto& [key, f] : faces_) {
    if (f.font != nullptr) g_object_unref(f.font);
  }
  pango_attr_list_unref(underline_attrs_);
  pango_attr_list_unref(attrs_);
  cairo_font_options_destroy(options_);
  g_object_unref(context_);
}

PangoFontDescription* PangoMeasurer::describe(const FontStyle& font, double em) const {
  PangoFontDescription* desc = pango_font_description_new();
  pango_font_description_set_family(desc, family_for(font.name).c_str());
  pango_font_description_set_weight(desc, font.bold ? PANGO_WEIGHT_BOLD : PANGO_WEIGHT_NORMAL);
  pango_font_description_set_style(desc, font.italic ? PANGO_STYLE_ITALIC : PANGO_STYLE_NORMAL);
  pango_font_description_set_absolute_size(desc, em * PANGO_SCALE);
  return desc;
}

namespace {

// The five bytes code page 1252 leaves undefined: no Liberation face has a
// glyph for them, so measuring them makes pango load fallback faces. Pages
// never draw them; they are measured only when a text asks for them.
constexpr std::array<unsigned char, 5> kUndefinedBytes = {0x81, 0x8D, 0x8F, 0x90, 0x9D};
bool undefined_byte(unsigned char b) { return std::find(kUndefinedBytes.begin(), kUndefinedBytes.end(), b) != kUndefinedBytes.end(); }

// The advance of each character of `text` laid out in `desc`, by byte offset.
// Without kerning and ligatures every character is one cluster, whose glyph
// advances are its own.
std::vector<int> cluster_widths(PangoContext* context, PangoFontDescription* desc, PangoAttrList* attrs,
                                const std::string& text) {
  PangoLayout* layout = pango_layout_new(context);
  pango_layout_set_font_description(layout, desc);
  pango_layout_set_attributes(layout, attrs);
  pango_layout_set_text(layout, text.c_str(), static_cast<int>(text.size()));
  std::vector<int> width_at(text.size() + 1, 0);
  PangoLayoutIter* iter = pango_layout_get_iter(layout);
  do {
    const PangoLayoutRun* run = pango_layout_iter_get_run_readonly(iter);
    if (run == nullptr) continue;
    for (int g = 0; g < run->glyphs->num_glyphs; ++g) {
      const int at = run->item->offset + run->glyphs->log_clusters[g];
      if (at >= 0 && static_cast<std::size_t>(at) < width_at.size())
        width_at[static_cast<std::size_t>(at)] += run->glyphs->glyphs[g].geometry.width;
    }
  } while (pango_layout_iter_next_run(iter));
  pango_layout_iter_free(iter);
  g_object_unref(layout);
  return width_at;
}

}  // namespace

PangoMeasurer::Face& PangoMeasurer::face(const FontStyle& font) {
  const std::string key = font.name + (font.bold ? "|b" : "|") + (font.italic ? "i" : "");
  auto found = faces_.find(key);
  if (found != faces_.end()) return found->second;
  Face f;
  FontStyle plain = font;
  plain.underline = false;
  plain.size = kReferenceEm / 20;
  f.style = plain;
  PangoFontDescription* desc = describe(plain, kReferenceEm);
  // Every character the pages can show, in one layout.
  std::string text;
  std::array<int, 256> offset{};
  offset.fill(-1);
  for (int b = 0x20; b < 0x100; ++b) {
    if (b == 0x7F || undefined_byte(static_cast<unsigned char>(b))) continue;
    offset[static_cast<std::size_t>(b)] = static_cast<int>(text.size());
    base::append_utf8(text, base::cp1252_code_unit(static_cast<unsigned char>(b)));
  }
  const std::vector<int> width_at = cluster_widths(context_, desc, attrs_, text);
  for (std::size_t b = 0; b < 256; ++b)
    if (offset[b] >= 0) f.advance[b] = static_cast<double>(width_at[static_cast<std::size_t>(offset[b])]) / PANGO_SCALE;
  // The face's own extents: the same ascent and descent as the context's
  // metrics, without shaping the sample text those also measure. The loaded
  // font is kept: the PDF and the page pictures draw with its face.
  f.font = pango_context_load_font(context_, desc);
  if (f.font != nullptr) {
    cairo_font_extents_t extents{};
    cairo_scaled_font_extents(pango_cairo_font_get_scaled_font(PANGO_CAIRO_FONT(f.font)), &extents);
    f.ascent = extents.ascent;
    f.descent = extents.descent;
  }
  pango_font_description_free(desc);
  return faces_.emplace(key, std::move(f)).first->second;
}

double PangoMeasurer::advance(Face& f, unsigned char c) {
  if (!undefined_byte(c) || f.undefined_measured) return f.advance[c];
  PangoFontDescription* desc = describe(f.style, kReferenceEm);
  for (const unsigned char b : kUndefinedBytes) {
    std::string text;
    base::append_utf8(text, base::cp1252_code_unit(b));
    f.advance[b] = static_cast<double>(cluster_widths(context_, desc, attrs_, text)[0]) / PANGO_SCALE;
  }
  pango_font_description_free(desc);
  f.undefined_measured = true;
  return f.advance[c];
}

cairo_font_face_t* PangoMeasurer::font_face(const FontStyle& font) {
  PangoFont* loaded = face(font).font;
  cairo_scaled_font_t* scaled = loaded != nullptr ? pango_cairo_font_get_scaled_font(PANGO_CAIRO_FONT(loaded)) : nullptr;
  return scaled != nullptr ? cairo_scaled_font_get_font_face(scaled) : nullptr;
}

double PangoMeasurer::text_width(const FontStyle& font, std::string_view text) {
  Face& f = face(font);
  double units = 0;
  for (const char c : text) units += advance(f, static_cast<unsigned char>(c));
  return units * font.size * 20.0 / kReferenceEm;
}

FontMetrics PangoMeasurer::metrics(const FontStyle& font) {
  const Face& f = face(font);
  const double scale = font.size * 20.0 / kReferenceEm;
  return FontMetrics{f.ascent * scale, f.descent * scale};
}

}  // namespace ltc::report
