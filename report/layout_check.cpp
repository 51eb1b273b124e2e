/*
 * Boxes every non-blank text run of each page from its font size and measured width. It reports
 * boxes that leave the sheet less the printable border, then compares every pair of boxes on the
 * same page. Problems carry 1-based page numbers, in page order, with border problems before
 * overlaps on each page.
 */
#include "report/layout_check.h"

#include <algorithm>

namespace ltc::report {
namespace {

struct Box {
  int left, top, right, bottom;
  const TextRun* run;
};

Box box_of(const TextRun& run) {
  // Font size in points times 20 gives the em in twips, so 16 and 4 are 0.8 and 0.2 em: at 10 pt
  // the box runs from 160 above the baseline to 40 below.
  const int ascent = static_cast<int>(run.font.size * 16.0);
  const int descent = static_cast<int>(run.font.size * 4.0);
  return Box{run.x, run.baseline - ascent, run.x + run.width, run.baseline + descent, &run};
}

// An empty string also counts as blank, since find_first_not_of returns npos on it.
bool blank(const std::string& text) { return text.find_first_not_of(' ') == std::string::npos; }

std::string quoted(const TextRun& run) { return "\"" + run.text + "\""; }

}  // namespace

std::vector<LayoutProblem> check_layout(const Document& doc, const PrintableArea& area, int tolerance) {
  std::vector<LayoutProblem> problems;
  for (std::size_t p = 0; p < doc.pages.size(); ++p) {
    const int page = static_cast<int>(p) + 1;
    std::vector<Box> boxes;
    for (const Item& item : doc.pages[p].items) {
      const auto* run = std::get_if<TextRun>(&item);
      if (run == nullptr || blank(run->text)) continue;
      const Box b = box_of(*run);
      if (b.left < area.left || b.right > doc.page_width - area.right || b.top < area.top ||
          b.bottom > doc.page_height - area.bottom)
        problems.push_back({page, "outside the printable area: " + quoted(*run)});
      // A run outside the border still takes part in the overlap check.
      boxes.push_back(b);
    }
    for (std::size_t i = 0; i < boxes.size(); ++i) {
      for (std::size_t j = i + 1; j < boxes.size(); ++j) {
        const Box& a = boxes[i];
        const Box& b = boxes[j];
        // Both extents are positive only when the boxes share area; boxes that merely touch give 0
        // and pass.
        const int across = std::min(a.right, b.right) - std::max(a.left, b.left);
        const int down = std::min(a.bottom, b.bottom) - std::max(a.top, b.top);
        if (across > tolerance && down > tolerance)
          problems.push_back({page, "overlapping text: " + quoted(*a.run) + " and " + quoted(*b.run)});
      }
    }
  }
  return problems;
}

}  // namespace ltc::report
