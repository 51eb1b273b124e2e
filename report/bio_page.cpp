// The inflation protection (benefit increase) comparison page: the benefit
// maximum and the personal benefit account over the policy years under each
// inflation option the plan offers.
#include <algorithm>
#include <array>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

#include "report/table.h"
#include "report/page_parts.h"
#include "report/proposal_pages.h"

namespace ltc::report {
namespace {

// The page's texts.
struct BioPageTexts {
  std::string_view account = "Personal Benefit Account*";
  std::string_view compound_note =
      "Compound increases are calculated each year based on personal benefit account in effect (reduced by any "
      "claim payments) as of last policy anniversary date.";
  // Printed as consecutive lines, as broken here.
  std::array<std::string_view, 3> account_note = {
      "* Balance available in personal benefit account to pay for benefits will ",
      "decrease as benefits are paid. Benefits of $20,000 assumed paid in year 9 ", "for purposes of illustration."};
  // The same note where the table assumes no claim.
  std::array<std::string_view, 2> account_note_without_claim = {
      "* Balance available in personal benefit account to pay for benefits will ", "decrease as benefits are paid."};
};
constexpr BioPageTexts kTexts{};

constexpr int kYearColumnWidth = 1100;
constexpr double kTableFontSize = 9;
constexpr Color kHeaderShade{228, 232, 238};

TableCell heading(std::string_view text, int span = 1) {
  TableCell cell;
  cell.spans = {Span{std::string(text)}};
  cell.align = Align::Centre;
  cell.column_span = span;
  return cell;
}

// The table of the page: two heading rows (the option over its pair, then
// the column names) above the rows of the inflation table.
TableLayout bio_table_layout(const InflationContent& body, int content_width) {
  const std::size_t shown = body.options.size();
  const int value_width = (content_width - kYearColumnWidth) / static_cast<int>(2 * std::max<std::size_t>(shown, 1));

  TableLayout layout;
  layout.border = TableBorder::All;
  layout.header_rows = 2;
  layout.header_back_color = kHeaderShade;
  layout.columns.push_back({Align::Centre, kYearColumnWidth});
  for (std::size_t i = 0; i < shown * 2; ++i) layout.columns.push_back({Align::Right, value_width});

  std::vector<TableCell> options{heading("")};
  std::vector<TableCell> names{heading(body.year_heading)};
  for (const std::string& option : body.options) {
    options.push_back(heading(option, 2));
    options.push_back(TableCell{});
    names.push_back(heading(body.maximum_heading));
    names.push_back(heading(kTexts.account));
  }
  layout.rows.push_back(std::move(options));
  layout.rows.push_back(std::move(names));
  for (const auto& row : body.rows) {
    std::vector<TableCell> cells;
    for (const std::string& text : row) {
      TableCell cell;
      cell.spans = parse_cell_text(text);
      cells.push_back(std::move(cell));
    }
    layout.rows.push_back(std::move(cells));
  }
  return layout;
}

}  // namespace

void PrintBIO(ProposalPass& pass, const PageContent& page) {
  print_page_header_and_title(pass, page.title, page.subtitle);
  const auto& body = std::get<InflationContent>(page.body);

  Canvas& canvas = pass.form.canvas;
  CanvasFormatGuard keep(canvas);
  canvas.font_size(kTableFontSize);
  canvas.font_bold(false);
  canvas.line_spacing(100);
  canvas.draw_table(bio_table_layout(body, pass.form.content_width));

  canvas.alignment(Align::Left);
  canvas.line_spacing(60);
  canvas.print_paragraph("");
  canvas.line_spacing(100);
  canvas.print_paragraph(kTexts.compound_note);
  canvas.line_spacing(60);
  canvas.print_paragraph("");
  canvas.line_spacing(100);
  if (body.year_9_claim) {
    for (const std::string_view line : kTexts.account_note) canvas.print_paragraph(line);
  } else {
    for (const std::string_view line : kTexts.account_note_without_claim) canvas.print_paragraph(line);
  }
}

}  // namespace ltc::report
