// A check of a finished document's display list for what a reader would
// notice at once: text outside the printable part of the sheet and text runs
// drawn over one another. Works on any Document.
#pragma once

#include <string>
#include <vector>

#include "report/display_list.h"

namespace ltc::report {

// The border of the sheet no text may enter, twips from each edge: a sixth
// of an inch, what office printers leave unprinted. The form footer and the
// page number sit in the bottom margin, above this border.
struct PrintableArea {
  int left = 240, top = 240, right = 240, bottom = 240;
};

struct LayoutProblem {
  int page = 0;  // 1-based
  std::string what;
};

// Text runs are boxed from their baseline by 0.8 em above and 0.2 em below
// and by their measured width; boxes that overlap by more than
// `tolerance` twips both ways count as overlapping. Empty and blank runs
// are ignored.
std::vector<LayoutProblem> check_layout(const Document& doc, const PrintableArea& area = {}, int tolerance = 10);

}  // namespace ltc::report
