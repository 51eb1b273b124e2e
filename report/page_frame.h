// The finishing steps of a proposal document: page numbers stamped on the
// finished pages, the page files for the host, the page-count file and the
// printer error texts.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "report/backends.h"
#include "report/canvas.h"

namespace ltc::report {

// The proposal form's font size in points; the page number sits one line of
// it below the bottom margin.
constexpr double kFormFontSize = 10.0;

// Stamps "Page n of total" right-aligned on the right margin, one line below
// the bottom margin, on every page from `first` on, n counting from `number`.
// Returns the total (page count - (first - 1)); the caller stores it as the
// run's page count and in the plan record.
std::int16_t OverlayPageNumbers(Canvas& canvas, int first, int number);

// The page file of page `n` (1-based) in `folder`: "page" & n & ".emf".
std::string emf_page_path(const std::string& folder, int n);

// Writes page1.emf .. pageN.emf into `folder` (each older file of the same
// name deleted first, each new one written atomically); returns the paths.
std::vector<std::string> CreateEMF(const Document& doc, RenderBackend& renderer, const std::string& folder);

// The content of PageCount.ini for `pages` pages.
std::string PageCountIniText(std::int16_t pages);

// The text a printer error code stands for; nullopt for the codes that are
// not recorded (0, 2 and 5).
std::optional<std::string> PrinterErrorText(int code);

// Keeps only the first printer error of a run, with a leading tab, in
// `printer_error`.
void record_printer_error(std::string& printer_error, int code);

}  // namespace ltc::report

namespace ltc::report {

// Deletes PageCount.ini in `folder` and writes it again for `pages` pages.
void write_page_count_file(const std::string& folder, std::int16_t pages);

}  // namespace ltc::report
