// Plays a display-list document back: the whole document as PDF (cairo and
// pango), one page as PNG (libpng, fast compression) or as EMF (our writer),
// all placing text by the same metrics the layout used.
#pragma once

#include <cairo.h>

#include <map>
#include <mutex>
#include <string>

#include "report/backends.h"
#include "report/emf_writer.h"
#include "report/render/pango_measurer.h"

namespace ltc::report {

class CairoRenderer : public RenderBackend {
 public:
  TextMeasurer& measurer() override { return measurer_; }
  std::string pdf(const Document& doc) override;
  std::string emf(const Document& doc, std::size_t page) override;
  std::string png(const Document& doc, std::size_t page, double dpi) override;
  // Paints page `page` (0-based) onto `cr`, whose user units are twips: the
  // preview window draws through the same playback as the PDF.
  void paint_page(cairo_t* cr, const Document& doc, std::size_t page);

  // The pixels of a picture file, decoded once for every page and document
  // that places it; the PDF and the EMF pages may ask from two threads.
  const Pixels& file_pixels(const Image& image);

 private:
  PangoMeasurer measurer_;
  std::mutex decoding_;
  std::map<std::string, Pixels> decoded_files_;
};

}  // namespace ltc::report
