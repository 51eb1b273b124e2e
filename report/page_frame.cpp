/*
 * Finishes a proposal document once its pages are drawn. OverlayPageNumbers reopens each finished
 * page as an overlay and stamps "Page n of total" under the bottom margin. CreateEMF and
 * write_page_count_file put one file per page and the page count into a folder for the host.
 * PrinterErrorText and record_printer_error turn printer codes into message text. Both file
 * writers remove any older file of the same name first, throwing a PlatformError if that fails,
 * then write the new content atomically.
 */
#include "report/page_frame.h"

#include "base/errors.h"
#include "base/files.h"

namespace ltc::report {
namespace {

// When base::remove_file returns false the write stops here with a PlatformError naming the path,
// so nothing is written where the old file could not be removed.
void remove_old(const std::string& path) {
  if (!base::remove_file(path)) throw base::PlatformError("The old file " + path + " cannot be deleted.");
}

}  // namespace

std::int16_t OverlayPageNumbers(Canvas& canvas, int first, int number) {
  const int count = canvas.page_count();
  // Counts only the pages from `first` on: three pages with first = 2 give total = 3 - 1 = 2.
  const int total = count - (first - 1);
  // The guard restores the canvas format on return, so the plain Arial stamping font set below
  // does not carry into later drawing.
  const CanvasFormatGuard saved(canvas);
  canvas.font_name("Arial");
  canvas.font_size(kFormFontSize);
  canvas.font_bold(false);
  canvas.font_italic(false);
  canvas.underline(false);
  canvas.text_color(Color{});
  canvas.alignment(Align::Left);
  canvas.line_spacing(100);
  int n = number;
  // n advances with p, so page `first` shows `number` and each later page one more.
  for (int p = first; p <= count; ++p, ++n) {
    canvas.start_overlay(p, false);
    const std::string text = "Page " + std::to_string(n) + " of " + std::to_string(total);
    const int width = canvas.text_width(text);
    // Right-aligns by hand: the measured width is subtracted from the right margin's x, so the
    // text ends at the margin whatever the alignment setting.
    canvas.current_x(canvas.page_width() - canvas.margin_right() - width);
    // kFormFontSize * 20 is the font size in twips (10 pt gives 200), one line of the form font
    // below the bottom margin.
    canvas.current_y(canvas.page_height() - canvas.margin_bottom() + static_cast<int>(kFormFontSize) * 20);
    canvas.print_paragraph(text);
    canvas.end_overlay();
  }
  // Narrowed to 16 bits for the page-count file and the callers that store it.
  return static_cast<std::int16_t>(total);
}

std::string emf_page_path(const std::string& folder, int n) {
  std::string path = folder;
  // A slash is added only when the folder is non-empty and lacks one: "out" gives "out/page3.emf",
  // an empty folder just "page3.emf".
  if (!path.empty() && path.back() != '/') path += '/';
  return path + "page" + std::to_string(n) + ".emf";
}

std::vector<std::string> CreateEMF(const Document& doc, RenderBackend& renderer, const std::string& folder) {
  std::vector<std::string> files;
  for (std::size_t i = 0; i < doc.pages.size(); ++i) {
    // File numbers are 1-based while document page indices are 0-based.
    const std::string path = emf_page_path(folder, static_cast<int>(i + 1));
    remove_old(path);
    base::write_file_atomic(path, renderer.emf(doc, i));
    files.push_back(path);
  }
  return files;
}

std::string PageCountIniText(std::int16_t pages) {
  // Lines end in CRLF, and the test compares this text byte for byte.
  return "[Page Count]\r\nNumber_of_pages=" + std::to_string(pages) + "\r\n";
}

std::optional<std::string> PrinterErrorText(int code) {
  switch (code) {
    case 0:
    case 2:
    case 5:
      return std::nullopt;
    case 1:
      return "Can't open file...";
    case 3:
      return "Printer is not available.";
    case 4:
      return "Can't start print job - Printer is not responding";
    case 6:
      return "Already printing...";
    case 7:
      return "Device incapable: Printer driver does not support the requested setting.";
    // Codes without a text come back as their number, so 482 gives "482".
    default:
      return std::to_string(code);
  }
}

void record_printer_error(std::string& printer_error, int code) {
  // Once an error is held, later codes are ignored; codes 0, 2 and 5 produce no text and leave the
  // string empty, so a later real error can still be kept.
  if (!printer_error.empty()) return;
  if (auto text = PrinterErrorText(code)) printer_error = "\t" + *text;
}

}  // namespace ltc::report

namespace ltc::report {

void write_page_count_file(const std::string& folder, std::int16_t pages) {
  std::string path = folder;
  // The same slash rule as emf_page_path.
  if (!path.empty() && path.back() != '/') path += '/';
  path += "PageCount.ini";
  remove_old(path);
  base::write_file_atomic(path, PageCountIniText(pages));
}

}  // namespace ltc::report
