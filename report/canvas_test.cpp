/*
 * Checks the layout canvas against a fixed measurer, so every expected position can be worked out
 * by hand: wrapping, explicit breaks, alignment and justification, line spacing, page breaks with
 * their hooks and footer, tables given as format strings, cell by cell or as grids, and overlays
 * on finished pages. Each TEST_F gets a new fixture whose canvas has a 1000-twip content column
 * starting at x 1000 and y 1000. Tests that call start_document again begin a new document on the
 * same margins. The runs helper collects one page's text runs in drawing order and skips lines,
 * rectangles and pictures.
 */
#include "report/canvas.h"

#include <gtest/gtest.h>

#include "report/fixed_measurer.h"

namespace ltc::report {
namespace {

// 10 pt in the fixed measurer: characters 100 twips wide, lines 200 high,
// baseline 160 below the line's top.
class CanvasTest : public ::testing::Test {
 protected:
  CanvasTest() : canvas(measurer) {
    canvas.margin_left(1000);
    canvas.margin_top(1000);
    // The right margin is measured from the page's right edge: 12240 - 10240 leaves the content
    // between x 1000 and 2000.
    canvas.margin_right(kLetterWidth - 2000);  // 1000 twips of content: ten characters
    canvas.margin_bottom(1000);
    canvas.start_document();
  }
  std::vector<TextRun> runs(int page = 1) const {
    std::vector<TextRun> out;
    // Pages are numbered from 1 here, and the page must exist, since pages[] is indexed without a
    // check.
    for (const auto& item : canvas.document().pages[static_cast<std::size_t>(page - 1)].items)
      if (const auto* t = std::get_if<TextRun>(&item)) out.push_back(*t);
    return out;
  }
  FixedMeasurer measurer;
  Canvas canvas;
};

TEST_F(CanvasTest, ParagraphWrapsAtTheRightMargin) {
  // "aaaa bbbb" is nine characters, 900 twips, and adding " cccc" would make 1400, past the 1000
  // available. The break therefore falls at the second blank, which is not drawn. Baselines are
  // the top 1000 plus 160, then one 200-twip line lower.
  canvas.print_paragraph("aaaa bbbb cccc");
  const auto r = runs();
  ASSERT_EQ(r.size(), 2u);
  EXPECT_EQ(r[0].text, "aaaa bbbb");
  EXPECT_EQ(r[0].x, 1000);
  EXPECT_EQ(r[0].baseline, 1160);
  EXPECT_EQ(r[0].width, 900);
  EXPECT_EQ(r[1].text, "cccc");
  EXPECT_EQ(r[1].x, 1000);
  EXPECT_EQ(r[1].baseline, 1360);
  // After a paragraph the pen returns to the left margin, one line below its last line: 1000 + 2 ×
  // 200.
  EXPECT_EQ(canvas.current_x(), 1000);
  EXPECT_EQ(canvas.current_y(), 1400);
}

TEST_F(CanvasTest, ExplicitLineBreaks) {
  // "\r\n" counts as one break, and a lone "\r" or "\n" is a break too, giving four lines. The
  // fourth baseline is 1000 + 3 × 200 + 160.
  canvas.print_paragraph("a\r\nb\rc\nd");
  const auto r = runs();
  ASSERT_EQ(r.size(), 4u);
  EXPECT_EQ(r[3].text, "d");
  EXPECT_EQ(r[3].baseline, 1760);
  EXPECT_EQ(canvas.current_y(), 1800);
  canvas.print_paragraph("\rx");  // a leading break leaves an empty line
  // The empty line fills 1800 to 2000, so "x" sits on the next one: 2000 + 160.
  EXPECT_EQ(runs().back().baseline, 2160);
}

TEST_F(CanvasTest, WordLongerThanALineIsCut) {
  // Fourteen letters with no blank: the first ten fill the 1000 twips exactly and the other four
  // go to the next line.
  canvas.print_paragraph("abcdefghijklmn");
  const auto r = runs();
  ASSERT_EQ(r.size(), 2u);
  EXPECT_EQ(r[0].text, "abcdefghij");
  EXPECT_EQ(r[1].text, "klmn");
}

TEST_F(CanvasTest, WordsWrapWholeAtBlanks) {
  // After "abc" seven characters are left on the line: the eight-letter word
  // starts the next line instead of being split.
  canvas.print_text("abc");
  canvas.print_paragraph("defghijk l");
  auto r = runs();
  ASSERT_EQ(r.size(), 2u);
  EXPECT_EQ(r[0].text, "abc");
  EXPECT_EQ(r[1].text, "defghijk l");
  EXPECT_EQ(r[1].x, 1000);
  EXPECT_EQ(r[1].baseline, 1360);
  // A cell's word that runs on into a superscript ("bbbb" then "cc") moves
  // to the next line as a whole; the cell's text is 1000 twips wide.
  canvas.start_document();
  // The 1120-twip column less 60 twips of padding each side leaves 1000. "aaaa bbbb" is 900, and
  // the superscript "cc" adds about 133 at two thirds size, so "bbbb" wraps together with its
  // superscript.
  canvas.draw_table_text("<1120;{aaaa bbbb{\\super cc}};");
  r = runs();
  ASSERT_EQ(r.size(), 3u);
  EXPECT_EQ(r[0].text, "aaaa");
  EXPECT_EQ(r[1].text, "bbbb");
  EXPECT_EQ(r[2].text, "cc");
  EXPECT_EQ(r[1].baseline, r[2].baseline + 52);  // raised on the same line
  EXPECT_EQ(r[1].baseline, r[0].baseline + 200);
}

TEST_F(CanvasTest, ControlAndUndefinedBytesAreNotDrawn) {
  // A tab is a blank; the other control bytes and the undefined 0x81, 0x8D,
  // 0x8F, 0x90 and 0x9D take no room and draw nothing.
  const std::string text =
      "A\x01"
      "B\x7F\x81"
      "C\tD\x8D\x8F\x90\x9D"
      "E\x80";
  // Only "ABC DE\x80" remains, seven characters of 100 twips.
  EXPECT_EQ(canvas.text_width(text), 700);
  canvas.print_paragraph(text);
  // The footer is split at '|'. After its control bytes are dropped only "F" has text, and the
  // empty parts add no run.
  canvas.page_footer("F\x9D|\x02|");
  canvas.draw_table_text("<1000;{x\x1Fy};");
  // The footer is laid out when the page ends, so its run comes after the paragraph's and the
  // cell's.
  canvas.end_document();
  const auto r = runs();
  ASSERT_EQ(r.size(), 3u);
  EXPECT_EQ(r[0].text, "ABC DE\x80");
  EXPECT_EQ(r[0].width, 700);
  EXPECT_EQ(r[1].text, "xy");
  EXPECT_EQ(r[2].text, "F");
}

TEST(DrawableText, KeepsEveryDefinedPrintableByte) {
  struct Case {
    unsigned char byte;
    std::string want;
  };
  // The cases take the bytes at each edge: around 0x20, 0x7E and 0x7F, and the neighbours of each
  // undefined byte.
  const Case cases[] = {{0x00, ""},     {0x09, " "}, {0x0A, ""},     {0x0D, ""},     {0x1F, ""},
                        {0x20, " "},    {0x7E, "~"}, {0x7F, ""},     {0x80, "\x80"}, {0x81, ""},
                        {0x82, "\x82"}, {0x8D, ""},  {0x8E, "\x8E"}, {0x8F, ""},     {0x90, ""},
                        {0x9C, "\x9C"}, {0x9D, ""},  {0x9E, "\x9E"}, {0xA0, "\xA0"}, {0xFF, "\xFF"}};
  for (const auto& c : cases)
    EXPECT_EQ(drawable_text(std::string(1, static_cast<char>(c.byte))), c.want) << static_cast<int>(c.byte);
}

TEST_F(CanvasTest, AlignmentWithinTheMargins) {
  struct Case {
    Align align;
    int x;
  };
  // "ab" is 200 wide in the 1000 between x 1000 and 2000: centred it starts at 1000 + 400,
  // right-aligned at 2000 - 200.
  const Case cases[] = {{Align::Left, 1000}, {Align::Centre, 1400}, {Align::Right, 1800}};
  for (const auto& c : cases) {
    // Each case starts a new document, so runs().at(0) is that case's own paragraph.
    canvas.start_document();
    canvas.alignment(c.align);
    canvas.print_paragraph("ab");
    EXPECT_EQ(runs().at(0).x, c.x) << static_cast<int>(c.align);
  }
}

TEST_F(CanvasTest, JustifiedLinesFillTheWidthExceptTheLast) {
  canvas.alignment(Align::Justify);
  // The first line is "aa bb cc" (800; adding " dddd" would pass 1000). Justifying draws each word
  // of it as its own run: each blank grows from 100 to 200, so "bb" starts at 1000 + 200 + 200 and
  // "cc" at 1800, ending exactly at the margin.
  canvas.print_paragraph("aa bb cc dddd e");
  const auto r = runs();
  ASSERT_EQ(r.size(), 4u);
  // "aa bb cc" is 800 wide: the two blanks share 200 more twips.
  EXPECT_EQ(r[0].text, "aa");
  EXPECT_EQ(r[0].x, 1000);
  EXPECT_EQ(r[1].x, 1400);
  EXPECT_EQ(r[2].x, 1800);
  EXPECT_EQ(r[3].text, "dddd e");  // the last line stays as it is
  EXPECT_EQ(r[3].x, 1000);
}

TEST_F(CanvasTest, TextKeepsThePenOnTheLine) {
  canvas.print_text("abc");
  // Text with no paragraph end moves the pen along the line, 300 twips for three letters, and
  // leaves y at the line's top.
  EXPECT_EQ(canvas.current_x(), 1300);
  EXPECT_EQ(canvas.current_y(), 1000);
  canvas.print_paragraph("de");
  const auto r = runs();
  EXPECT_EQ(r[1].x, 1300);
  // The paragraph carries on along the same line and then ends it, so y advances by one line only.
  EXPECT_EQ(r[1].baseline, 1160);
  EXPECT_EQ(canvas.current_y(), 1200);
}

TEST_F(CanvasTest, LineSpacingScalesTheLineHeight) {
  // Spacing is a percentage of the 200-twip line, so 25 gives 50. Even an empty paragraph advances
  // one such line.
  canvas.line_spacing(25);
  canvas.print_paragraph("");
  EXPECT_EQ(canvas.current_y(), 1050);
  canvas.line_spacing(100);
  EXPECT_EQ(canvas.line_height(), 200);
  canvas.font_size(12);
  // Line height follows the font size: 12 pt gives 200 × 12 / 10.
  EXPECT_EQ(canvas.line_height(), 240);
  // At 12 pt a character is 120 twips, so 360 is three characters and not the sum of both lines.
  EXPECT_EQ(canvas.text_width("abc\r\nde"), 360);
}

TEST_F(CanvasTest, PageBreakRunsHooksAndFooter) {
  int starts = 0, ends = 0;
  // The hook is set after the fixture's start_document, so only the page begun by the break
  // counts.
  canvas.on_page_start([&](Canvas& c) {
    ++starts;
    c.print_paragraph("HEAD");
  });
  canvas.on_page_end([&](Canvas&) { ++ends; });
  canvas.page_footer("Form 1|mid|right");
  // With the bottom margin at 1000 only 100 twips are left, less than a 200-twip line, so printing
  // "x" breaks the page first.
  canvas.current_y(kLetterHeight - 1000 - 100);  // less than a line left
  canvas.print_paragraph("x");
  EXPECT_EQ(canvas.page_count(), 2);
  EXPECT_EQ(starts, 1);
  EXPECT_EQ(ends, 1);
  const auto p2 = runs(2);
  ASSERT_EQ(p2.size(), 2u);
  EXPECT_EQ(p2[0].text, "HEAD");
  EXPECT_EQ(p2[1].text, "x");
  // The hook's "HEAD" takes the first line of page 2, which moves "x" to 1200 + 160.
  EXPECT_EQ(p2[1].baseline, 1360);
  const auto p1 = runs(1);
  ASSERT_EQ(p1.size(), 3u);  // the footer's three parts
  EXPECT_EQ(p1[0].text, "Form 1");
  EXPECT_EQ(p1[0].x, 1000);
  // The footer sits one line below the bottom margin: the margin at 15840 - 1000, plus 200, plus
  // the 160 baseline.
  EXPECT_EQ(p1[0].baseline, kLetterHeight - 1000 + 200 + 160);
  // "mid" (300 wide) is centred at 1000 + (1000 - 300) / 2, and "right" (500 wide) ends at the
  // 2000 margin.
  EXPECT_EQ(p1[1].x, 1350);
  EXPECT_EQ(p1[2].x, 1500);
  canvas.end_document();
  EXPECT_EQ(ends, 2);
  // end_document closes page 2 the same way: the end hook runs and the footer's three runs join
  // "HEAD" and "x".
  EXPECT_EQ(runs(2).size(), 5u);
}

TEST_F(CanvasTest, TableRowsWrapAndAlign) {
  canvas.table_border(TableBorder::None);
  // In the format, '<' and '>' give left and right alignment before a column width in twips, '|'
  // separates cells and ';' ends a row.
  canvas.draw_table_text("<1000|>1000;a|b;long text here|c;");
  const auto r = runs();
  ASSERT_EQ(r.size(), 6u);
  // Cells have 60 twips of padding at the sides and 20 above and below.
  EXPECT_EQ(r[0].text, "a");
  EXPECT_EQ(r[0].x, 1060);
  EXPECT_EQ(r[0].baseline, 1000 + 20 + 160);
  EXPECT_EQ(r[1].text, "b");
  // The second column starts at 2000 and is 880 wide inside its padding, and "b" (100 wide) is
  // right-aligned in it.
  EXPECT_EQ(r[1].x, 2000 + 60 + 880 - 100);
  EXPECT_EQ(r[2].text, "long");
  // A one-line row is 200 + 20 + 20 = 240, so the second row starts at 1240. "long text" (900)
  // does not fit in 880, so each word takes its own line.
  EXPECT_EQ(r[2].baseline, 1240 + 20 + 160);
  EXPECT_EQ(r[3].text, "text");
  EXPECT_EQ(r[4].text, "here");
  EXPECT_EQ(r[4].baseline, 1240 + 20 + 160 + 400);
  EXPECT_EQ(r[5].text, "c");
  EXPECT_EQ(r[5].baseline, 1240 + 20 + 160);
  // The second row holds three lines, 600 + 40 twips, and the pen ends below it at the left
  // margin.
  EXPECT_EQ(canvas.current_y(), 1000 + 240 + 640);
  EXPECT_EQ(canvas.current_x(), 1000);
}

TEST_F(CanvasTest, RichTextCellSetsSuperscriptRuns) {
  canvas.margin_right(kLetterWidth - 4000);
  // This margin leaves 3000 twips of content for the 3000-wide centred ('^') column. Of the two
  // blanks after \super, one ends the control word and the other stays in the superscript run.
  canvas.draw_table_text("^3000;{Long Term Care Oriel{\\super  \xAE} PLAN};");
  const auto r = runs();
  ASSERT_EQ(r.size(), 3u);
  EXPECT_EQ(r[0].text, "Long Term Care Oriel");
  EXPECT_EQ(r[0].font.size, 10);
  // Text 2000 + 133.3 + 500 twips wide, centred in 2880.
  EXPECT_EQ(r[0].x, 1183);
  EXPECT_EQ(r[0].baseline, 1180);
  EXPECT_EQ(r[1].text, " \xAE");
  // The superscript is set at two thirds of 10 pt.
  EXPECT_NEAR(r[1].font.size, 6.667, 0.001);
  // Each run starts where the one before it ends: 1183 + 2000, then + 133.
  EXPECT_EQ(r[1].x, 3183);
  EXPECT_EQ(r[1].baseline, 1180 - 52);
  EXPECT_EQ(r[2].text, " PLAN");
  EXPECT_EQ(r[2].x, 3316);
  EXPECT_EQ(r[2].baseline, 1180);
}

TEST_F(CanvasTest, CellByCellTable) {
  canvas.table_border(TableBorder::None);
  // The builder's calls chain. Cells are addressed as (row, column) from 0, and the runs are read
  // after end_table.
  canvas.start_table()
      .size(2, 2)
      .column(0, 600)
      .column(1, 600, Align::Right)
      .text(0, 0, "Age")
      .bold(0, 0)
      .text(1, 1, "{5{\\super TM}}")
      .back_color(1, 0, Color{224, 224, 224})
      .text(2, 0, "x");  // a third row grows the table
  canvas.end_table();
  const auto r = runs();
  ASSERT_EQ(r.size(), 4u);
  EXPECT_EQ(r[0].text, "Age");
  EXPECT_TRUE(r[0].font.bold);
  EXPECT_EQ(r[1].text, "5");
  EXPECT_EQ(r[2].text, "TM");
  // "5" and a two-letter superscript 133 wide, right-aligned in 480.
  EXPECT_EQ(r[1].x, 1600 + 60 + 480 - 234);
  EXPECT_EQ(r[3].text, "x");
  // The third row, added by the builder, starts at 1000 + 2 × 240 and gets the usual 20-twip
  // padding.
  EXPECT_EQ(r[3].baseline, 1000 + 2 * 240 + 20 + 160);
  // items[1] is the grey fill of the second row's first cell, and its top is one 240-twip row
  // below the table's 1000.
  const auto& fill = std::get<Rect>(canvas.document().pages[0].items[1]);
  EXPECT_EQ(fill.y, 1240);
  EXPECT_TRUE(fill.filled);
}

TEST_F(CanvasTest, TableBordersBox) {
  canvas.table_border(TableBorder::All);
  // With borders on, each cell of the one-row table draws one rectangle as tall as the 240-twip
  // row.
  canvas.draw_table_text("<1000|<500;a|b;");
  int rects = 0;
  for (const auto& item : canvas.document().pages[0].items)
    if (const auto* rect = std::get_if<Rect>(&item)) {
      ++rects;
      EXPECT_EQ(rect->height, 240);
    }
  EXPECT_EQ(rects, 2);
}

TEST_F(CanvasTest, GridHeaderAndMeasuredColumns) {
  canvas.margin_right(1000);
  // The format gives the header row's text and each column's alignment; data rows are set by (row,
  // column).
  GridModel grid = GridModel::from_format("<Year|>Premium");
  grid.set(1, 0, "1");
  grid.set(1, 1, "$1,234.00");
  canvas.draw_grid(grid);
  const auto r = runs();
  ASSERT_EQ(r.size(), 4u);
  EXPECT_EQ(r[0].text, "Year");
  EXPECT_TRUE(r[0].font.bold);
  // "Year" measures 400 and gets 40 + 60 twips each side: a 600-twip column.
  EXPECT_EQ(r[0].x, 1000 + (600 - 400) / 2);
  EXPECT_EQ(r[2].text, "1");
  // Data cells follow their column's alignment, while the header is centred and bold.
  EXPECT_EQ(r[2].x, 1060);  // left column: its edge plus the padding
  EXPECT_EQ(r[3].text, "$1,234.00");
  // The premium column is 900 + 200 wide, right-aligned inside its padding.
  EXPECT_EQ(r[3].x, 1000 + 600 + 1100 - 60 - 900);
}

TEST_F(CanvasTest, MergedHeaderCellsSpanColumns) {
  canvas.margin_right(1000);
  GridModel grid;
  grid.cells = {{"Premium", "Premium", "Year"}, {"100", "200", "1"}};
  // merge_row marks row 0 for merging: its two equal neighbouring "Premium" cells become one
  // 2000-twip cell, centred as (2000 - 700) / 2, and the second copy draws no run.
  grid.merge_row = {true};
  grid.column_width = {1000, 1000, 1000};
  canvas.draw_grid(grid);
  const auto r = runs();
  ASSERT_EQ(r.size(), 5u);
  EXPECT_EQ(r[0].text, "Premium");
  EXPECT_EQ(r[0].x, 1000 + (2000 - 700) / 2);
  EXPECT_EQ(r[1].text, "Year");
}

TEST_F(CanvasTest, OverlayDrawsOnAFinishedPage) {
  canvas.new_page();
  canvas.end_document();
  // Overlay pages are numbered from 1. Drawing on page 1 appends after its existing items and adds
  // no page.
  canvas.start_overlay(1, false);
  canvas.current_y(5000);
  canvas.print_paragraph("over");
  canvas.end_overlay();
  EXPECT_EQ(runs(1).back().text, "over");
  EXPECT_EQ(canvas.page_count(), 2);
  canvas.start_overlay(2, true);
  canvas.end_overlay();
  EXPECT_TRUE(canvas.document().pages[1].items.empty());
}

TEST(AlignmentCodes, Mapping) {
  EXPECT_EQ(alignment_from_code(0), Align::Left);
  EXPECT_EQ(alignment_from_code(1), Align::Left);
  EXPECT_EQ(alignment_from_code(7), Align::Centre);
  EXPECT_EQ(alignment_from_code(4), Align::Right);
}

}  // namespace
}  // namespace ltc::report
