#include "report/render/sample_document.h"

#include <string>

#include "report/page_frame.h"

namespace ltc::report {
namespace {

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
  canvas.FontBold(true);
  canvas.FontSize(14);
  canvas.print_paragraph("\rLong-Term Care Insurance Proposal");
  canvas.print_paragraph("ALDERMOOR ASSURANCE COMPANY");
  canvas.line_spacing(25);
  canvas.print_paragraph("");
  canvas.line_spacing(100);
  canvas.FontBold(false);
  canvas.TableBorder(TableBorder::None);
  canvas.FontSize(12);
  canvas.Table("^" + w + ";{Long Term Care Oriel{\\super  \xAE} PLAN};");
  canvas.FontSize(10);
  canvas.Table("^" + w + ";for Colorado;");
  canvas.line_spacing(25);
  canvas.print_paragraph("");
  canvas.line_spacing(100);
  canvas.Table("^" + w + ";{Caring for what matters{\\super SM}};");
  canvas.Table("<" + std::to_string(width / 3) + "|^" + std::to_string(width / 3) + "|>" +
               std::to_string(width - 2 * (width / 3)) +
               ";Prepared by: Dana R\xE9my|For: Jos\xE9 Mart\xEDnez, age 58|Series 7-LTC;");
  canvas.line_spacing(50);
  canvas.print_paragraph("");
  canvas.line_spacing(100);
  canvas.alignment(Align::Left);
}

void summary(Canvas& canvas, int width) {
  canvas.FontBold(true);
  canvas.FontSize(12);
  canvas.alignment(Align::Centre);
  canvas.print_paragraph("INDIVIDUAL SUMMARY");
  canvas.alignment(Align::Left);
  canvas.FontSize(10);
  canvas.print_paragraph("Proposed Plan Benefits");
  canvas.FontBold(false);
  canvas.TableBorder(TableBorder::Box);
  const std::string label = std::to_string(width * 3 / 5);
  const std::string value = std::to_string(width - width * 3 / 5);
  canvas.Table("<" + label + "|>" + value +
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
  canvas.FontBold(true);
  canvas.alignment(Align::Centre);
  canvas.print_paragraph("INFLATION PROTECTION COMPARISON");
  canvas.FontBold(false);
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
  grid.column_width = {1400, 2000, 2700, 2000, 2700};
  double daily = 150;
  for (int year = 1; year <= years; ++year) {
    const int compound = static_cast<int>(daily);
    grid.cells.push_back(
        {std::to_string(year), money(150), money(150 * 1095), money(compound), money(compound * 1095)});
    daily *= 1.05;
  }
  canvas.RenderControl(grid);
  canvas.line_spacing(50);
  canvas.print_paragraph("");
  canvas.line_spacing(100);
  canvas.FontSize(8);
  canvas.print_paragraph(
      "* Balance available in personal benefit account to pay for benefits will decrease as benefits "
      "are paid. Benefits of $20,000 assumed paid in year 9 for purposes of illustration.");
  canvas.FontSize(10);
}

}  // namespace

void build_sample_document(Canvas& canvas, int min_pages) {
  canvas.font_name("Arial");
  canvas.FontSize(10);
  canvas.StartDoc();
  canvas.MarginLeft(720);
  canvas.MarginRight(720);
  canvas.MarginTop(720);
  canvas.MarginBottom(720);
  canvas.current_x(canvas.MarginLeft());
  canvas.current_y(canvas.MarginTop());
  const int width = canvas.PageWidth() - canvas.MarginLeft() - canvas.MarginRight();
  canvas.page_footer("Form Number: 82154||");
  for (;;) {
    header(canvas, width);
    summary(canvas, width);
    growth_grid(canvas, 40);
    if (canvas.page_count() >= min_pages) break;
    canvas.new_page();
  }
  canvas.EndDoc();
  OverlayPageNumbers(canvas, 1, 1);
}

}  // namespace ltc::report
