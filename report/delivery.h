// Delivering a finished document: the PDF and page pictures of a preview,
// and printing through the printing system.
#pragma once

#include <string>
#include <vector>

#include "report/backends.h"
#include "report/canvas.h"

namespace ltc::report {

// Resolution of the page pictures written for a preview.
constexpr double kPreviewDpi = 110.0;

struct PreviewFiles {
  std::string pdf;
  std::vector<std::string> pages;  // page1.png ..
};

// Writes `name`.pdf and page1.png .. pageN.png into `folder` (atomically)
// and returns their paths. Throws base::PlatformError.
PreviewFiles write_preview(const Document& doc, RenderBackend& renderer, const std::string& folder,
                           const std::string& name);

// What a stand-alone run tells the user: where the PDF is and the names of
// the page pictures beside it ("page1.png", or "page1.png to page3.png").
std::string preview_saved_text(const PreviewFiles& files);

// Renders the document to `work_folder`/`name`.pdf and sends it to
// `printer` on Letter paper as the job `title`; returns 0 or the printer
// error code (1 when the PDF cannot be written).
int print_document(const Document& doc, RenderBackend& renderer, PrintSystem& printing, const std::string& printer,
                   const std::string& work_folder, const std::string& name, const std::string& title);

// Prepares a canvas once per run: preview on; portrait letter unless the
// device is "DISPLAY"; bottom margin 540 twips, 850 under the host. Our
// pages have no unprintable border, so the margins need no correction for
// the printable area.
void InitializePrinterParameters(Canvas& canvas, bool under_host);

}  // namespace ltc::report
