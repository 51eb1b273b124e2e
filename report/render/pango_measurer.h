// Production text measurement: Arial-compatible faces through fontconfig and
// pango, without kerning, ligatures or hinting, so that widths match the
// host's rendering of the same text and scale exactly with the font size.
#pragma once

#include <array>
#include <map>
#include <string>

#include "report/text_measurer.h"

typedef struct _PangoContext PangoContext;
typedef struct _PangoFontDescription PangoFontDescription;
typedef struct _PangoAttrList PangoAttrList;
typedef struct _PangoFont PangoFont;
typedef struct _cairo_font_options cairo_font_options_t;
typedef struct _cairo_font_face cairo_font_face_t;

namespace ltc::report {

// The installed family that stands in for a Windows face ("Arial" is set in
// Liberation Sans, which has the same metrics).
std::string family_for(const std::string& face);

class PangoMeasurer : public TextMeasurer {
 public:
  PangoMeasurer();
  ~PangoMeasurer() override;
  PangoMeasurer(const PangoMeasurer&) = delete;
  PangoMeasurer& operator=(const PangoMeasurer&) = delete;

  double text_width(const FontStyle& font, std::string_view text) override;
  FontMetrics metrics(const FontStyle& font) override;

  // The font options and attributes the renderers must use too.
  const cairo_font_options_t* font_options() const { return options_; }
  PangoAttrList* attributes(bool underline) const { return underline ? underline_attrs_ : attrs_; }
  // A new font description for `font` at `em` device units; caller frees it.
  PangoFontDescription* describe(const FontStyle& font, double em) const;
  // The face the measurements came from, for drawing (null when it cannot
  // be loaded); owned by the measurer. Measures the face on first use, so
  // renderers sharing the measurer across threads ask only for faces
  // already measured.
  cairo_font_face_t* font_face(const FontStyle& font);

 private:
  // Advances and extents of a face at an em of kReferenceEm units, and the
  // font they were read from.
  struct Face {
    std::array<double, 256> advance{};
    double ascent = 0, descent = 0;
    FontStyle style;  // at the reference size, without underline
    PangoFont* font = nullptr;
    bool undefined_measured = false;
  };
  Face& face(const FontStyle& font);
  double advance(Face& f, unsigned char c);

  PangoContext* context_ = nullptr;
  cairo_font_options_t* options_ = nullptr;
  PangoAttrList* attrs_ = nullptr;
  PangoAttrList* underline_attrs_ = nullptr;
  std::map<std::string, Face> faces_;
};

}  // namespace ltc::report
