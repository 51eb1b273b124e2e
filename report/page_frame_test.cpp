/*
 * Tests the finishing steps on canvases measured by a FixedMeasurer and in a temporary folder.
 * They check where page numbers are stamped, their text and plain font, and that the canvas format
 * comes back afterwards. Numbering from a later first page is covered too. The printer error texts
 * and the first-error rule are checked, and so is the page-count file's exact content when it
 * replaces an older file.
 */
#include "report/page_frame.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "report/fixed_measurer.h"

namespace ltc::report {
namespace {

TEST(OverlayPageNumbers, StampsEveryPageOnTheRightMargin) {
  FixedMeasurer measurer;
  Canvas canvas(measurer);
  canvas.start_document();
  canvas.margin_left(720);
  canvas.margin_right(720);
  canvas.margin_bottom(720);
  // Bold is set before the pages so the test can see the stamp is not bold and the canvas is bold
  // again afterwards.
  canvas.font_bold(true);
  canvas.print_paragraph("body");
  canvas.new_page();
  canvas.new_page();
  canvas.end_document();
  EXPECT_EQ(OverlayPageNumbers(canvas, 1, 1), 3);
  for (int p = 1; p <= 3; ++p) {
    const auto& items = canvas.document().pages[static_cast<std::size_t>(p - 1)].items;
    const auto& t = std::get<TextRun>(items.back());
    EXPECT_EQ(t.text, "Page " + std::to_string(p) + " of 3");
    // "Page 1 of 3" has eleven characters, measured as 1100 twips by the fixed measurer, so the
    // text starts that far left of the right margin.
    EXPECT_EQ(t.x, kLetterWidth - 720 - 1100);  // eleven characters, right margin
    // 200 is the one-line offset below the bottom margin, kFormFontSize * 20.
    EXPECT_EQ(t.baseline, kLetterHeight - 720 + 200 + 160);
    EXPECT_FALSE(t.font.bold);
  }
  EXPECT_TRUE(canvas.font_bold());  // the canvas font is restored
}

// A single empty page still gets "Page 1 of 1"; with first = 2 on three pages, page 1 stays blank
// and the others read 1 of 2 and 2 of 2.
TEST(OverlayPageNumbers, OnePageAndALaterFirstPage) {
  FixedMeasurer measurer;
  Canvas one(measurer);
  one.start_document();
  one.end_document();
  EXPECT_EQ(OverlayPageNumbers(one, 1, 1), 1);
  EXPECT_EQ(page_text(one.document().pages[0]), "Page 1 of 1");

  Canvas three(measurer);
  three.start_document();
  three.new_page();
  three.new_page();
  three.end_document();
  EXPECT_EQ(OverlayPageNumbers(three, 2, 1), 2);
  EXPECT_EQ(page_text(three.document().pages[0]), "");
  EXPECT_EQ(page_text(three.document().pages[1]), "Page 1 of 2");
  EXPECT_EQ(page_text(three.document().pages[2]), "Page 2 of 2");
}

TEST(PrinterErrors, Texts) {
  struct Case {
    int code;
    std::optional<std::string> want;
  };
  // Every code with a switch case, plus 8 and 482 for the number fallback.
  const Case cases[] = {
      {0, std::nullopt},
      {1, "Can't open file..."},
      {2, std::nullopt},
      {3, "Printer is not available."},
      {4, "Can't start print job - Printer is not responding"},
      {5, std::nullopt},
      {6, "Already printing..."},
      {7, "Device incapable: Printer driver does not support the requested setting."},
      {8, "8"},
      {482, "482"},
  };
  for (const auto& c : cases) EXPECT_EQ(PrinterErrorText(c.code), c.want) << c.code;
}

// Codes 0 and 5 leave the string empty; 3 is then kept with its tab and 4 ignored.
TEST(PrinterErrors, OnlyTheFirstIsKeptWithATab) {
  std::string printer_error;
  record_printer_error(printer_error, 0);
  record_printer_error(printer_error, 5);
  EXPECT_EQ(printer_error, "");
  record_printer_error(printer_error, 3);
  record_printer_error(printer_error, 4);
  EXPECT_EQ(printer_error, "\tPrinter is not available.");
}

TEST(PageCountFile, ContentAndReplacement) {
  EXPECT_EQ(PageCountIniText(1), "[Page Count]\r\nNumber_of_pages=1\r\n");
  // The process id keeps concurrent runs from sharing one file.
  const auto dir = std::filesystem::temp_directory_path() / ("ostrel_pagecount_" + std::to_string(::getpid()));
  std::filesystem::create_directories(dir);
  // The older file's extra line must be gone afterwards, so the write replaces the file rather
  // than merging into it.
  std::ofstream(dir / "PageCount.ini") << "[Page Count]\r\nNumber_of_pages=9\r\nOld=1\r\n";
  write_page_count_file(dir.string(), 5);
  // Read in binary so the CRLF endings are compared as written.
  std::ifstream in(dir / "PageCount.ini", std::ios::binary);
  const std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  EXPECT_EQ(text, "[Page Count]\r\nNumber_of_pages=5\r\n");
  std::filesystem::remove_all(dir);
}

}  // namespace
}  // namespace ltc::report
