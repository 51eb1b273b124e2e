/*
 * Turns a finished Document into files: write_preview renders it once to PDF and once per page to
 * PNG, and preview_saved_text words the result for the user. print_document writes a PDF into a
 * work folder and then hands its path to the printing system.
 */
#include "report/delivery.h"

#include "base/errors.h"
#include "base/files.h"
#include "report/print_device.h"

namespace ltc::report {
namespace {

std::string in_folder(const std::string& folder, const std::string& file) {
  // An empty folder yields the bare file name, and a trailing '/' is not doubled.
  if (folder.empty() || folder.back() == '/') return folder + file;
  return folder + "/" + file;
}

// With no '/', find_last_of gives npos, and npos + 1 wraps to 0, so the whole path is kept.
std::string file_name(const std::string& path) { return path.substr(path.find_last_of('/') + 1); }

}  // namespace

std::string preview_saved_text(const PreviewFiles& files) {
  std::string text = "The illustration was saved as " + files.pdf;
  // With no pages, only the PDF is named.
  if (files.pages.size() == 1) {
    text += ", with a picture of its page (" + file_name(files.pages.front()) + ")";
  } else if (files.pages.size() > 1) {
    text += ", with a picture of each page (" + file_name(files.pages.front()) + " to " +
            file_name(files.pages.back()) + ")";
  }
  return text + " in the same folder.";
}

PreviewFiles write_preview(const Document& doc, RenderBackend& renderer, const std::string& folder,
                           const std::string& name) {
  PreviewFiles files;
  files.pdf = in_folder(folder, name + ".pdf");
  base::write_file_atomic(files.pdf, renderer.pdf(doc));
  for (std::size_t p = 0; p < doc.pages.size(); ++p) {
    files.pages.push_back(in_folder(folder, "page" + std::to_string(p + 1) + ".png"));
    // Errors propagate, and a failed page write leaves the files written before it in place.
    base::write_file_atomic(files.pages.back(), renderer.png(doc, p, kPreviewDpi));
  }
  return files;
}

int print_document(const Document& doc, RenderBackend& renderer, PrintSystem& printing, const std::string& printer,
                   const std::string& work_folder, const std::string& name, const std::string& title) {
  constexpr int kCannotOpenFile = 1;
  const std::string pdf = in_folder(work_folder, name + ".pdf");
  try {
    base::write_file_atomic(pdf, renderer.pdf(doc));
  } catch (const base::PlatformError&) {
    return kCannotOpenFile;
  }
  return printing.print_pdf(printer, pdf, title);
}

void InitializePrinterParameters(Canvas& canvas, bool under_host) {
  canvas.preview(true);
  if (!is_display_device(canvas.device())) {
    canvas.orientation(0);
    canvas.paper_size(1);
  }
  canvas.margin_bottom(under_host ? 850 : 540);
}

}  // namespace ltc::report
