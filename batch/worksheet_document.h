// The printed calculation worksheet: one case's premium steps laid out on
// the report canvas and rendered to PDF.
#pragma once

#include <string>

#include "batch/worksheet.h"
#include "report/canvas.h"

namespace ltc::batch {

// What heads the worksheet.
struct WorksheetHeading {
  std::string command;  // "CALCLTC"
  std::string state;    // the case's state of issue
  std::string status;   // "Priced", or why not
};

// Lays the worksheet out on `canvas` (a new document).
void draw_worksheet(report::Canvas& canvas, const WorksheetHeading& heading, const Worksheet& worksheet);

// Renders the worksheet through the rendering module of `app_dir` and
// writes the PDF to `path`: a regular file there (or none) is replaced whole,
// anything else (a device, a pipe, a link to one) is written into and never
// replaced. Throws base::PlatformError.
void print_worksheet(const std::string& app_dir, const std::string& path, const WorksheetHeading& heading,
                     const Worksheet& worksheet);

}  // namespace ltc::batch
