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

void header(Canvas& vp, int width) {
  const std::string w = std::to_string(width);
  vp.line_spacing(100);
  vp.alignment(Align::Centre);
  vp.FontBold(true);
  vp.FontSize(14);
  vp.print_paragraph("\rLong-Term Care Insurance Proposal");
  vp.print_paragraph("ALDERMOOR ASSURANCE COMPANY");
  vp.line_spacing(25);
  vp.print_paragraph("");
  vp.line_spacing(100);
  vp.FontBold(false);
  vp.TableBorder(TableBorder::None);
  vp.FontSize(12);
  vp.Table("^" + w + ";{Long Term Care Oriel{\\super  \xAE} PLAN};");
  vp.FontSize(10);
  vp.Table("^" + w + ";for Colorado;");
  vp.line_spacing(25);
  vp.print_paragraph("");
  vp.line_spacing(100);
  vp.Table("^" + w + ";{Caring for what matters{\\super SM}};");
  vp.Table("<" + std::to_string(width / 3) + "|^" + std::to_string(width / 3) + "|>" +
           std::to_string(width - 2 * (width / 3)) +
           ";Prepared by: Dana R\xE9my|For: Jos\xE9 Mart\xEDnez, age 58|Series 7-LTC;");
  vp.line_spacing(50);
  vp.print_paragraph("");
  vp.line_spacing(100);
  vp.alignment(Align::Left);
}

void summary(Canvas& vp, int width) {
  vp.FontBold(true);
  vp.FontSize(12);
  vp.alignment(Align::Centre);
  vp.print_paragraph("INDIVIDUAL SUMMARY");
  vp.alignment(Align::Left);
  vp.FontSize(10);
  vp.print_paragraph("Proposed Plan Benefits");
  vp.FontBold(false);
  vp.TableBorder(TableBorder::Box);
  const std::string label = std::to_string(width * 3 / 5);
  const std::string value = std::to_string(width - width * 3 / 5);
  vp.Table("<" + label + "|>" + value +
           ";Daily Maximum|$150.00;Benefit Period|3 Years;Elimination Period|90 Days;"
           "Inflation Protection|5% Compound;Personal Benefit Account|$164,250.00;"
           "Return of Premium|{None{\\super TM}};Annual Premium|$2,346.18;");
  vp.line_spacing(50);
  vp.print_paragraph("");
  vp.line_spacing(100);
  vp.print_paragraph(
      "The premiums shown are based on the information provided and the options selected. They are "
      "not guaranteed and may change on a class basis with the approval of the insurance department of "
      "the state in which the policy is issued. Please see the Important Notes for additional "
      "information on the last page of the illustration.");
  vp.line_spacing(50);
  vp.print_paragraph("");
  vp.line_spacing(100);
}

void growth_grid(Canvas& vp, int years) {
  vp.FontBold(true);
  vp.alignment(Align::Centre);
  vp.print_paragraph("INFLATION PROTECTION COMPARISON");
  vp.FontBold(false);
  vp.print_paragraph("(Assumes Annual Premium Mode)");
  vp.alignment(Align::Left);
  vp.line_spacing(30);
  vp.print_paragraph("");
  vp.line_spacing(100);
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
  vp.RenderControl(grid);
  vp.line_spacing(50);
  vp.print_paragraph("");
  vp.line_spacing(100);
  vp.FontSize(8);
  vp.print_paragraph(
      "* Balance available in personal benefit account to pay for benefits will decrease as benefits "
      "are paid. Benefits of $20,000 assumed paid in year 9 for purposes of illustration.");
  vp.FontSize(10);
}

}  // namespace

void build_sample_document(Canvas& vp, int min_pages) {
  vp.font_name("Arial");
  vp.FontSize(10);
  vp.StartDoc();
  vp.MarginLeft(720);
  vp.MarginRight(720);
  vp.MarginTop(720);
  vp.MarginBottom(720);
  vp.current_x(vp.MarginLeft());
  vp.current_y(vp.MarginTop());
  const int width = vp.PageWidth() - vp.MarginLeft() - vp.MarginRight();
  vp.page_footer("Form Number: 82154||");
  for (;;) {
    header(vp, width);
    summary(vp, width);
    growth_grid(vp, 40);
    if (vp.page_count() >= min_pages) break;
    vp.new_page();
  }
  vp.EndDoc();
  OverlayPageNumbers(vp, 1, 1);
}

}  // namespace ltc::report
