/*
 * Builds a multi-page sample proposal on a Canvas by repeating one block (header, benefit summary
 * table, 40-year comparison grid) until the canvas reports at least min_pages pages. It then ends
 * the document and overlays page numbers. Font, alignment, line spacing and border are canvas
 * state that stays in effect until changed. So each helper returns spacing to 100 and alignment to
 * left for whatever follows.
 */
#include "report/render/sample_document.h"

#include <string>

#include "report/page_frame.h"

namespace ltc::report {
namespace {

// Puts a comma before each digit whose remaining count, itself included, is a multiple of 3:
// 164250 becomes "$164,250.00". Amounts are whole dollars, so cents are always ".00".
std::string money(int dollars) {
  const std::string digits = std::to_string(dollars);
  std::string out = "$";
  for (std::size_t i = 0; i < digits.size(); ++i) {
    if (i > 0 && (digits.size() - i) % 3 == 0) out += ',';
    out += digits[i];
  }
  return out + ".00";
}

void header(Canvas& canvas, int width) {
  const std::string w = std::to_string(width);
  canvas.line_spacing(100);
  canvas.alignment(Align::Centre);
  canvas.font_bold(true);
  canvas.font_size(14);
  canvas.print_paragraph("\rLong-Term Care Insurance Proposal");
  canvas.print_paragraph("ALDERMOOR ASSURANCE COMPANY");
  canvas.line_spacing(25);
  // An empty paragraph at reduced line spacing leaves a short gap; spacing goes back to 100 right
  // after.
  canvas.print_paragraph("");
  canvas.line_spacing(100);
  canvas.font_bold(false);
  canvas.table_border(TableBorder::None);
  canvas.font_size(12);
  canvas.draw_table_text("^" + w + ";{Long Term Care Oriel{\\super  \xAE} PLAN};");
  canvas.font_size(10);
  canvas.draw_table_text("^" + w + ";for Colorado;");
  canvas.line_spacing(25);
  canvas.print_paragraph("");
  canvas.line_spacing(100);
  canvas.draw_table_text("^" + w + ";{Caring for what matters{\\super SM}};");
  // The first two columns take width/3 and the last takes the remainder, so the three add up to
  // width exactly: width 10801 gives 3600, 3600 and 3601.
  canvas.draw_table_text("<" + std::to_string(width / 3) + "|^" + std::to_string(width / 3) + "|>" +
                         std::to_string(width - 2 * (width / 3)) +
                         ";Prepared by: Dana R\xE9my|For: Jos\xE9 Mart\xEDnez, age 58|Series 7-LTC;");
  canvas.line_spacing(50);
  canvas.print_paragraph("");
  canvas.line_spacing(100);
  canvas.alignment(Align::Left);
}

void summary(Canvas& canvas, int width) {
  canvas.font_bold(true);
  canvas.font_size(12);
  canvas.alignment(Align::Centre);
  canvas.print_paragraph("INDIVIDUAL SUMMARY");
  canvas.alignment(Align::Left);
  canvas.font_size(10);
  canvas.print_paragraph("Proposed Plan Benefits");
  canvas.font_bold(false);
  canvas.table_border(TableBorder::Box);
  // Labels get three fifths of the width and values the rest: width 10800 gives 6480 and 4320.
  const std::string label = std::to_string(width * 3 / 5);
  const std::string value = std::to_string(width - width * 3 / 5);
  canvas.draw_table_text("<" + label + "|>" + value +
                         ";Daily Maximum|$150.00;Benefit Period|3 Years;Elimination Period|90 Days;"
                         "Inflation Protection|5% Compound;Personal Benefit Account|$164,250.00;"
                         "Return of Premium|{None{\\super TM}};Annual Premium|$2,346.18;");
  canvas.line_spacing(50);
  canvas.print_paragraph("");
  canvas.line_spacing(100);
  canvas.print_paragraph(
      "The premiums shown are based on the information provided and the options selected. They are "
      "not guaranteed and may change on a class basis with the approval of the insurance department of "
      "the state in which the policy is issued. Please see the Important Notes for additional "
      "information on the last page of the illustration.");
  canvas.line_spacing(50);
  canvas.print_paragraph("");
  canvas.line_spacing(100);
}

void growth_grid(Canvas& canvas, int years) {
  canvas.font_bold(true);
  canvas.alignment(Align::Centre);
  canvas.print_paragraph("INFLATION PROTECTION COMPARISON");
  canvas.font_bold(false);
  canvas.print_paragraph("(Assumes Annual Premium Mode)");
  canvas.alignment(Align::Left);
  canvas.line_spacing(30);
  canvas.print_paragraph("");
  canvas.line_spacing(100);
  GridModel grid;
  grid.fixed_rows = 2;
  grid.cells.push_back({"", "No Increases", "No Increases", "5% Compound", "5% Compound"});
  grid.cells.push_back(
      {"Policy Year", "Daily Maximum", "Personal Benefit Account*", "Daily Maximum", "Personal Benefit Account*"});
  grid.merge_row = {true, false};
  grid.column_align = {Align::Centre, Align::Right, Align::Right, Align::Right, Align::Right};
  // These fixed widths total 10800 twips whatever width the page leaves.
  grid.column_width = {1400, 2000, 2700, 2000, 2700};
  // The daily maximum compounds at 5% a year in full precision, but each row truncates it to whole
  // dollars. The account is that figure times 1095, three years of days, so year 2 shows $157 and
  // $171,915. The level columns stay at $150 and $164,250, matching the summary.
  double daily = 150;
  for (int year = 1; year <= years; ++year) {
    const int compound = static_cast<int>(daily);
    grid.cells.push_back(
        {std::to_string(year), money(150), money(150 * 1095), money(compound), money(compound * 1095)});
    daily *= 1.05;
  }
  canvas.draw_grid(grid);
  canvas.line_spacing(50);
  canvas.print_paragraph("");
  canvas.line_spacing(100);
  canvas.font_size(8);
  canvas.print_paragraph(
      "* Balance available in personal benefit account to pay for benefits will decrease as benefits "
      "are paid. Benefits of $20,000 assumed paid in year 9 for purposes of illustration.");
  canvas.font_size(10);
}

}  // namespace

void build_sample_document(Canvas& canvas, int min_pages) {
  canvas.font_name("Arial");
  canvas.font_size(10);
  canvas.start_document();
  // 720-twip margins leave half an inch on each side; the pen then starts at the top-left corner
  // of the printable area.
  canvas.margin_left(720);
  canvas.margin_right(720);
  canvas.margin_top(720);
  canvas.margin_bottom(720);
  canvas.current_x(canvas.margin_left());
  canvas.current_y(canvas.margin_top());
  // The printable width all helpers share: a 12240-twip page gives 10800.
  const int width = canvas.page_width() - canvas.margin_left() - canvas.margin_right();
  canvas.page_footer("Form Number: 82154||");
  // The page count is checked only after a whole block, so one block is always built and min_pages
  // of 0 or 1 builds exactly one. new_page makes each further block start on a fresh page.
  for (;;) {
    header(canvas, width);
    summary(canvas, width);
    growth_grid(canvas, 40);
    if (canvas.page_count() >= min_pages) break;
    canvas.new_page();
  }
  canvas.end_document();
  // Page numbers are added only after the document is ended, over the finished pages.
  OverlayPageNumbers(canvas, 1, 1);
}

}  // namespace ltc::report
