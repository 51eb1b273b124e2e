// A proposal-like document for render tests, the visual review and the
// benchmark: a centred header with a rich-text plan title, tables, a grid
// running over pages, a footer and page numbers.
#pragma once

#include "report/canvas.h"

namespace ltc::report {

// Builds at least `min_pages` pages on `canvas` (a finished, numbered document).
void build_sample_document(Canvas& canvas, int min_pages);

}  // namespace ltc::report
