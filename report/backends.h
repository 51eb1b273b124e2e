// What the on-demand modules provide: rendering of a finished document with
// production text measurement (ostrel_render), and the printing system
// (ostrel_print). Only runs that produce or print a document load them.
#pragma once

#include <cstddef>
#include <string>
#include <vector>

#include "report/display_list.h"
#include "report/text_measurer.h"

namespace ltc::report {

// Bumped whenever these interfaces or the display-list types change, so a
// stale module in the application folder is refused instead of misread.
constexpr int kBackendAbiVersion = 1;

class RenderBackend {
 public:
  virtual ~RenderBackend() = default;
  // Arial-compatible metrics; the same numbers the renderers place text by.
  virtual TextMeasurer& measurer() = 0;
  // The whole document as PDF bytes, one letter page per page.
  virtual std::string pdf(const Document& doc) = 0;
  // One page (0-based) as an enhanced metafile in twips.
  virtual std::string emf(const Document& doc, std::size_t page) = 0;
  // One page (0-based) as an RGB PNG at `dpi` dots per inch.
  virtual std::string png(const Document& doc, std::size_t page, double dpi) = 0;
};

struct PrinterList {
  std::vector<std::string> names;  // in the order the system lists them
  std::string default_name;        // empty when there is no default
};

class PrintSystem {
 public:
  virtual ~PrintSystem() = default;
  // Empty at once when no print server answers.
  virtual PrinterList printers() = 0;
  // Sends a PDF file to `printer` on Letter paper; returns 0 or a printer
  // error code (see PrinterErrorText).
  virtual int print_pdf(const std::string& printer, const std::string& pdf_path, const std::string& title) = 0;
};

}  // namespace ltc::report
