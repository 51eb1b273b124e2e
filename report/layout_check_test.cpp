#include "report/layout_check.h"

#include <gtest/gtest.h>

namespace ltc::report {
namespace {

TextRun run(int x, int baseline, int width, std::string text, double size = 10) {
  TextRun r;
  r.x = x;
  r.baseline = baseline;
  r.width = width;
  r.font.size = size;
  r.text = std::move(text);
  return r;
}

TEST(LayoutCheck, FindsTextOutsideThePrintableAreaAndOverlaps) {
  struct Case {
    const char* name;
    std::vector<TextRun> runs;
    std::vector<std::string> want;
  };
  const Case cases[] = {
      {"two lines one under the other", {run(720, 1000, 3000, "a"), run(720, 1200, 3000, "b")}, {}},
      {"two cells side by side", {run(720, 1000, 2000, "a"), run(2720, 1000, 2000, "b")}, {}},
      {"a blank run over text", {run(720, 1000, 2000, "a"), run(800, 1000, 500, "   ")}, {}},
      {"lines 100 twips apart",
       {run(720, 1000, 3000, "a"), run(720, 1100, 3000, "b")},
       {"overlapping text: \"a\" and \"b\""}},
      {"a column pushed into the next",
       {run(720, 1000, 2100, "a"), run(2720, 1000, 2000, "b")},
       {"overlapping text: \"a\" and \"b\""}},
      {"past the right edge", {run(9000, 1000, 3100, "wide")}, {"outside the printable area: \"wide\""}},
      {"above the top", {run(720, 250, 1000, "top")}, {"outside the printable area: \"top\""}},
      {"below the bottom", {run(720, 15600, 1000, "low")}, {"outside the printable area: \"low\""}},
      {"left of the margin", {run(200, 1000, 1000, "left")}, {"outside the printable area: \"left\""}},
  };
  for (const Case& c : cases) {
    Document doc;
    doc.pages.emplace_back();
    doc.pages.emplace_back();
    for (const TextRun& r : c.runs) doc.pages[1].add(r);
    std::vector<std::string> got;
    for (const LayoutProblem& p : check_layout(doc)) {
      EXPECT_EQ(p.page, 2) << c.name;
      got.push_back(p.what);
    }
    EXPECT_EQ(got, c.want) << c.name;
  }
}

}  // namespace
}  // namespace ltc::report
