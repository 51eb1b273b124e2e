/*
 * Tests the two parsers of the table module. The first takes a layout string: pipe-separated
 * column specs, each an alignment mark and a width, then semicolon-ended rows of pipe-separated
 * cells. The second turns cell text whose brace groups carry superscript and bold control words
 * into styled spans.
 */
#include "report/table.h"

#include <gtest/gtest.h>

namespace ltc::report {
namespace {

TEST(ParseTable, ColumnFormatsAndRows) {
  // '<' gives left, '^' centre and '>' right alignment. The row "d||f" shows that an empty cell
  // holds no spans, not one empty span.
  const TableLayout t = parse_table("<1440|^2000|>1200;a|b|c;d||f;");
  ASSERT_EQ(t.columns.size(), 3u);
  EXPECT_EQ(t.columns[0].align, Align::Left);
  EXPECT_EQ(t.columns[0].width, 1440);
  EXPECT_EQ(t.columns[1].align, Align::Centre);
  EXPECT_EQ(t.columns[1].width, 2000);
  EXPECT_EQ(t.columns[2].align, Align::Right);
  EXPECT_EQ(t.columns[2].width, 1200);
  ASSERT_EQ(t.rows.size(), 2u);
  EXPECT_EQ(t.rows[0][2].spans, std::vector<Span>{Span{"c"}});
  EXPECT_TRUE(t.rows[1][1].spans.empty());
  EXPECT_EQ(t.rows[1][2].spans, std::vector<Span>{Span{"f"}});
}

TEST(ParseTable, OneCellFullWidthRowAndEdges) {
  const TableLayout t = parse_table("^10800;JOHN SMITH;");
  ASSERT_EQ(t.columns.size(), 1u);
  EXPECT_EQ(t.columns[0].width, 10800);
  ASSERT_EQ(t.rows.size(), 1u);
  EXPECT_EQ(t.rows[0][0].spans, std::vector<Span>{Span{"JOHN SMITH"}});

  // No row text, or no semicolon after the columns, yields zero rows. A bare ";;" yields one row,
  // and a row with fewer cells than columns is padded to the column count.
  EXPECT_TRUE(parse_table("^10800;").rows.empty());
  EXPECT_TRUE(parse_table("^10800").rows.empty());
  EXPECT_EQ(parse_table("^10800;;").rows.size(), 1u);  // an empty spacer row
  const TableLayout short_row = parse_table("<100|<100|<100;x;");
  EXPECT_EQ(short_row.rows[0].size(), 3u);
  // A width that is not a number parses as 0.
  EXPECT_EQ(parse_table("<abc;x").columns[0].width, 0);
}

TEST(ParseCellText, SuperscriptMarks) {
  struct Case {
    const char* in;
    std::vector<Span> want;
  };
  // The control word's one delimiting space is dropped, so "\\super  " keeps a single leading
  // space. Escaped braces and backslashes become literal characters, "\\b" and "\\b0" switch bold
  // on and off, text that does not open with a brace stays plain, and empty input gives no spans.
  const Case cases[] = {
      {"{Long Term Care Oriel{\\super  \xAE} PLAN}",
       {Span{"Long Term Care Oriel"}, Span{" \xAE", true}, Span{" PLAN"}}},
      {"{Oriel{\\super TM}}", {Span{"Oriel"}, Span{"TM", true}}},
      {"{Oriel{\\super SM} Plan}", {Span{"Oriel"}, Span{"SM", true}, Span{" Plan"}}},
      {"{Long Term Care Oriel \xAE PLAN}", {Span{"Long Term Care Oriel \xAE PLAN"}}},
      {"{a\\{b\\}c\\\\}", {Span{"a{b}c\\"}}},
      {"{\\b Bold\\b0  plain}", {Span{"Bold", false, true}, Span{" plain"}}},
      {"plain {not rich", {Span{"plain {not rich"}}},
      {"", {}},
  };
  // Streaming the input names the failing case.
  for (const auto& c : cases) EXPECT_EQ(parse_cell_text(c.in), c.want) << c.in;
}

}  // namespace
}  // namespace ltc::report
