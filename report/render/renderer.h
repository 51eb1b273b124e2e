// Plays a display-list document back: the whole document as PDF (cairo and
// pango), one page as PNG (libpng, fast compression) or as EMF (our writer),
// all placing text by the same metrics the layout used.
#pragma once

#include "report/backends.h"
#include "report/render/pango_measurer.h"

namespace ltc::report {

class CairoRenderer : public RenderBackend {
 public:
  TextMeasurer& measurer() override { return measurer_; }
  std::string pdf(const Document& doc) override;
  std::string emf(const Document& doc, std::size_t page) override;
  std::string png(const Document& doc, std::size_t page, double dpi) override;

 private:
  PangoMeasurer measurer_;
};

}  // namespace ltc::report
