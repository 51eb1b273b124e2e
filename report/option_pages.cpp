// The option comparison pages of the proposal (benefit options, plan
// options, payment options and New York's basic partnership coverage) and
// the benefit-option and plan-option grids of display modes 5 and 7.
#include <algorithm>
#include <exception>
#include <iterator>
#include <variant>
#include <string>
#include <vector>

#include "base/text.h"
#include "projection/benefit_options.h"
#include "projection/plan_options_table.h"
#include "report/canvas_metrics.h"
#include "report/grid_output.h"
#include "report/page_parts.h"
#include "report/proposal_pages.h"

namespace ltc::report {
namespace {

// Grey fill shared by the shaded header rows of every table on these pages.
constexpr Color kHeaderShade{225, 225, 225};

// The texts of these pages that are our own.
struct OptionPageTexts {
  std::string_view annual_mode = "(Assumes Annual Premium Mode)";
  std::string_view other_modes = "Your total annual payments will be higher for other modes";
  std::string_view proposed_premium = "Annual premium of the coverage as proposed, before discounts: ";
  std::string_view benefit_options_note =
      "Each line shows the annual premium if that one benefit option is changed and every other option stays as "
      "proposed. The amounts of change are not cumulative: the premium for two or more changes together is not "
      "the sum of their amounts. Amounts in parentheses are decreases.";
  std::string_view no_benefit_options = "No other benefit options can be illustrated for this plan.";
  std::string_view no_plan_options = "No plan options can be illustrated for this plan.";
  std::string_view payment_options_intro =
      "Total premium paid by the end of each period under each payment option, assuming the annual premium "
      "shown (before discounts) is paid every year until the policy is paid up. A paid-up policy needs no further "
      "premium.";
  std::string_view no_payment_options = "No payment options can be illustrated for this plan.";
  std::string_view basic_coverage_intro =
      "Annual premiums for basic policy coverage with the minimum benefits that qualify for the New York State "
      "Partnership for Long-Term Care, under each partnership plan with a 30-, 60- or 90-day elimination period. "
      "These premiums are "
      "for the minimum benefit maximum, the shortest benefit period and no optional benefits, before discounts.";
};
// One default-built instance, so each text below is read through kTexts.
constexpr OptionPageTexts kTexts{};

Canvas& canvas_of(ProposalPass& pass) { return pass.form.canvas; }

// Prints an empty paragraph at `percent` of normal line spacing to make a vertical gap (the
// default 50 gives half a line), then sets spacing to 100 rather than back to whatever it was
// before.
void gap(Canvas& canvas, int percent = 50) {
  canvas.line_spacing(percent);
  canvas.print_paragraph("");
  canvas.line_spacing(100);
}

// The format guard keeps the alignment and italic changes to this one line.
void centred_line(Canvas& canvas, std::string_view text, bool italic = false) {
  CanvasFormatGuard keep(canvas);
  canvas.alignment(Align::Centre);
  canvas.font_italic(italic);
  canvas.print_paragraph(text);
}

// Text is always left-aligned here; `size` only changes the font size for this paragraph.
void paragraph(Canvas& canvas, std::string_view text, double size = 10) {
  CanvasFormatGuard keep(canvas);
  canvas.alignment(Align::Left);
  canvas.font_size(size);
  canvas.print_paragraph(text);
}

// The footnotes of a comparison page for what the case has, a little below
// the table.
void comparison_footnotes(ProposalPass& pass, const PageContent& page) {
  // A full blank line separates the table from the footnotes.
  gap(canvas_of(pass), 100);
  draw_footnotes(pass, page.footnotes);
}

// A table with one shaded header row, widths in twips.
struct Column {
  std::string_view heading;
  int width;
  Align align;
};

// Builds, but does not draw, a one-row table whose header row is bold, shaded and fully bordered;
// rows added later go below it.
TableLayout table_with_header(const std::vector<Column>& columns) {
  TableLayout layout;
  CellTable t(layout);
  t.size(1, static_cast<int>(columns.size()));
  for (std::size_t c = 0; c < columns.size(); ++c) {
    const int col = static_cast<int>(c);
    t.column(col, columns[c].width, columns[c].align).text(0, col, columns[c].heading).bold(0, col);
    // Headings sit over their figures.
    t.align(0, col, columns[c].align);
  }
  t.header_rows(1, kHeaderShade).border(TableBorder::All);
  return layout;
}

void add_row(TableLayout& layout, const std::vector<std::string>& cells) {
  CellTable t(layout);
  // The new row's index is the current row count, so each call appends after the last row.
  const int row = static_cast<int>(layout.rows.size());
  for (std::size_t c = 0; c < cells.size(); ++c) t.text(row, static_cast<int>(c), cells[c]);
}

// Starts a new page with the page's header when fewer than `rows` table
// rows fit below the pen, so that a block is never split.
void keep_together(ProposalPass& pass, int rows, std::string_view continued_title) {
  // Row height is one text line plus the top and bottom cell padding; room is the space from the
  // pen down to the bottom margin. For example, 5 rows of 300 twips need 1500, so with 1200 left
  // the page breaks and the header is printed again under `continued_title`.
  Canvas& canvas = canvas_of(pass);
  const int row_height = canvas.line_height() + 2 * canvas_metrics::kCellPadY;
  const int room = canvas.page_height() - canvas.margin_bottom() - canvas.current_y();
  if (rows * row_height <= room) return;
  canvas.new_page();
  print_page_header_and_title(pass, continued_title);
}

}  // namespace

// --- benefit options ---

void PrintBenOpts(ProposalPass& pass, const PageContent& page) {
  Canvas& canvas = canvas_of(pass);
  print_page_header_and_title(pass, page.title, page.subtitle);
  centred_line(canvas, kTexts.other_modes, true);
  gap(canvas, 100);

  // std::get throws std::bad_variant_access if the page body holds another kind of content.
  const auto& body = std::get<BenefitOptionsContent>(page.body);
  // With no rows only the note is printed, with no table and no footnotes.
  if (body.rows.empty()) {
    paragraph(canvas, kTexts.no_benefit_options);
    return;
  }
  const int w = pass.form.content_width;
  // The first three columns take 33%, 25% and 21% of the content width and the last gets what is
  // left; at 10000 twips that is 3300, 2500, 2100 and 2100.
  TableLayout table = table_with_header({{"Benefit Option", w * 33 / 100, Align::Left},
                                         {"Change Benefit To", w * 25 / 100, Align::Left},
                                         {"New Annual Premium", w * 21 / 100, Align::Right},
                                         {"Amount of Change", w - w * 79 / 100, Align::Right}});
  for (const BenefitOptionsContent::Row& r : body.rows) add_row(table, {r.option, r.changed_to, r.new_annual, r.change});
  // The table is only built above, so this paragraph still prints above it when drawn.
  if (!body.proposed_premium.empty()) {
    paragraph(canvas, std::string(kTexts.proposed_premium) + body.proposed_premium);
    gap(canvas);
  }
  canvas.draw_table(table);
  gap(canvas, 100);
  paragraph(canvas, kTexts.benefit_options_note);
  comparison_footnotes(pass, page);
}

// --- plan options ---

namespace {

void print_plan_options_block(ProposalPass& pass, const PlanOptionsContent::Block& block) {
  Canvas& canvas = canvas_of(pass);
  const int periods = static_cast<int>(block.benefit_periods.size());
  // Reserves the block's figure rows plus four more so that the heading and the two header rows
  // are not left at the foot of a page apart from their figures.
  keep_together(pass, static_cast<int>(block.rows.size()) + 4, "PLAN OPTIONS COMPARISON CONTINUED");
  {
    CanvasFormatGuard keep(canvas);
    canvas.font_bold(true);
    canvas.print_paragraph(block.heading);
  }
  const int w = pass.form.content_width;
  const int first = w * 22 / 100;
  // std::max keeps a block with no benefit periods from dividing by zero; the first column then
  // takes the whole width. With 10000 twips and 3 periods: each = 2600 and column 0 = 10000 - 7800
  // = 2200.
  const int each = (w - first) / std::max(periods, 1);
  TableLayout layout;
  CellTable t(layout);
  // Two header rows: row 0 carries the spanning "Benefit Multiplier" heading and row 1 the period
  // headings, so elimination-period rows start at row 2.
  t.size(2, periods + 1).border(TableBorder::All).header_rows(2, kHeaderShade);
  t.column(0, w - each * periods, Align::Left);
  for (int p = 0; p < periods; ++p) t.column(p + 1, each, Align::Right);
  t.text(1, 0, "Elimination Period").bold(1, 0);
  // The heading cell spans every period column, one per benefit period.
  t.text(0, 1, "Benefit Multiplier").bold(0, 1).align(0, 1, Align::Centre).span(0, 1, periods);
  for (int p = 0; p < periods; ++p) t.text(1, p + 1, block.benefit_periods[static_cast<std::size_t>(p)]).bold(1, p + 1);
  for (std::size_t e = 0; e < block.rows.size(); ++e) {
    const PlanOptionsContent::Block::Row& r = block.rows[e];
    const int row = static_cast<int>(e) + 2;
    t.text(row, 0, r.elimination_period);
    for (std::size_t p = 0; p < r.annual.size(); ++p) {
      const int col = static_cast<int>(p) + 1;
      t.text(row, col, r.annual[p]);
      // Only the cell whose index equals `selected` is bolded; a value matching no column bolds
      // nothing in that row.
      if (r.selected == static_cast<int>(p)) t.bold(row, col);
    }
  }
  canvas.draw_table(layout);
  gap(canvas, 100);
}

}  // namespace

void PrintPlnOpts(ProposalPass& pass, const PageContent& page) {
  Canvas& canvas = canvas_of(pass);
  print_page_header_and_title(pass, page.title, page.subtitle);
  centred_line(canvas, kTexts.other_modes, true);
  gap(canvas, 100);

  // Throws std::bad_variant_access if the body is not plan-options content.
  const auto& body = std::get<PlanOptionsContent>(page.body);
  // With no blocks only the note is printed, with no footnotes.
  if (body.blocks.empty()) {
    paragraph(canvas, kTexts.no_plan_options);
    return;
  }
  paragraph(canvas, body.intro);
  gap(canvas, 100);
  // Each block may start a new, re-headed page through keep_together.
  for (const PlanOptionsContent::Block& block : body.blocks) print_plan_options_block(pass, block);
  comparison_footnotes(pass, page);
}

// --- payment options ---

void PrintPaymentOptionsComparison(ProposalPass& pass, const PageContent& page) {
  Canvas& canvas = canvas_of(pass);
  print_page_header_and_title(pass, page.title, page.subtitle);
  gap(canvas);
  const auto& body = std::get<PaymentOptionsContent>(page.body);
  // This check also guarantees n > 0 for the width division below.
  if (body.options.empty()) {
    paragraph(canvas, kTexts.no_payment_options);
    return;
  }
  paragraph(canvas, kTexts.payment_options_intro);
  gap(canvas, 100);

  const bool contract = body.contract_wording;
  const int w = pass.form.content_width;
  const int n = static_cast<int>(body.options.size());
  const int period_w = w * 18 / 100;
  // A couple needs a wider age column (11% instead of 8%) because it shows two ages.
  const int age_w = w * (body.couple ? 11 : 8) / 100;
  // Each option gets a pair of columns: 58% for the total paid and the rest for the paid-up
  // marker. With 10000 twips, a single insured and 2 options: age 800, pair 3700, total 2146,
  // paid-up 1554, first column 1800.
  const int pair_w = (w - period_w - age_w) / n;
  const int total_w = pair_w * 58 / 100;
  TableLayout layout;
  CellTable t(layout);
  // Row 0 holds the option names, each spanning its pair; row 1 the column headings; row 2 each
  // option's annual premium; period rows start at row 3.
  t.size(2, 2 + 2 * n).border(TableBorder::All).header_rows(2, kHeaderShade);
  t.column(0, w - age_w - pair_w * n, Align::Left).column(1, age_w, Align::Centre);
  t.text(1, 0, contract ? "Contract Period" : "Policy Period").bold(1, 0).text(1, 1, "Age").bold(1, 1);
  t.text(2, 0, "Annual Premium");
  for (int k = 0; k < n; ++k) {
    const int col = 2 + 2 * k;
    const PaymentOptionsContent::Option& option = body.options[static_cast<std::size_t>(k)];
    t.column(col, total_w, Align::Right).column(col + 1, pair_w - total_w, Align::Centre);
    t.text(0, col, option.name).bold(0, col).align(0, col, Align::Centre).span(0, col, 2);
    t.text(1, col, "Total Premium Paid").bold(1, col);
    t.text(1, col + 1, contract ? "Contract Paid Up" : "Policy Paid Up").bold(1, col + 1);
    t.text(2, col, option.annual);
  }
  int row = 3;
  for (const PaymentOptionsContent::Row& r : body.rows) {
    t.text(row, 0, r.period).text(row, 1, r.ages);
    for (int k = 0; k < n; ++k) {
      const auto i = static_cast<std::size_t>(k);
      // Each row is indexed by option, so every row is expected to carry one total and one paid-up
      // entry per option.
      t.text(row, 2 + 2 * k, r.total_paid[i]).text(row, 3 + 2 * k, r.paid_up[i]);
    }
    ++row;
  }
  canvas.draw_table(layout);
  comparison_footnotes(pass, page);
}

// --- New York basic partnership coverage ---

void PrintNYPBasicPolicyCovPage(ProposalPass& pass, const PageContent& page) {
  Canvas& canvas = canvas_of(pass);
  print_page_header_and_title(pass, page.title, page.subtitle);
  gap(canvas);
  paragraph(canvas, kTexts.basic_coverage_intro);
  gap(canvas, 100);
  const auto& body = std::get<BasicCoverageContent>(page.body);
  // The three elimination periods are fixed here, not taken from the content.
  constexpr std::string_view kPeriodHeadings[] = {"30-Day", "60-Day", "90-Day"};
  const int w = pass.form.content_width;
  const int periods = static_cast<int>(std::size(kPeriodHeadings));
  const int first = w * 34 / 100;
  // With 10000 twips: each period column is 2200 and the plan column takes the remaining 3400.
  const int each = (w - first) / periods;
  TableLayout layout;
  CellTable t(layout);
  t.size(2, periods + 1).border(TableBorder::All).header_rows(2, kHeaderShade);
  t.column(0, w - each * periods, Align::Left);
  for (int p = 0; p < periods; ++p) t.column(p + 1, each, Align::Right);
  t.text(0, 1, "ANNUAL PREMIUMS").bold(0, 1).align(0, 1, Align::Centre).span(0, 1, periods);
  t.text(1, 0, "Partnership Plan").bold(1, 0);
  for (int p = 0; p < periods; ++p) t.text(1, p + 1, kPeriodHeadings[p]).bold(1, p + 1);
  int row = 2;
  for (const BasicCoverageContent::Row& r : body.rows) {
    t.text(row, 0, r.plan);
    // at() throws std::out_of_range if a row has fewer than three premiums.
    for (int p = 0; p < periods; ++p) t.text(row, p + 1, r.annual.at(static_cast<std::size_t>(p)));
    ++row;
  }
  canvas.draw_table(layout);
  comparison_footnotes(pass, page);
}

// --- grids of display modes 5 and 7 ---

namespace {

// Pastes tab-separated rows ended by "\r" below the grid's header row,
// clipped to the grid's columns.
void paste_rows(GridModel& grid, std::string_view text) {
  // Pasting starts below the fixed heading rows.
  int row = grid.fixed_rows;
  for (std::string_view rest = text; !rest.empty();) {
    const std::size_t end = rest.find('\r');
    const std::string_view line = rest.substr(0, end);
    // A trailing "\r" leaves an empty remainder, so it adds no blank last row.
    rest = end == std::string_view::npos ? std::string_view{} : rest.substr(end + 1);
    int col = 0;
    // Cells past the grid's last column are dropped; a line without tabs fills only column 0.
    for (std::string_view cells = line; col < grid.column_count();) {
      const std::size_t tab = cells.find('\t');
      grid.set(row, col++, std::string(cells.substr(0, tab)));
      if (tab == std::string_view::npos) break;
      cells = cells.substr(tab + 1);
    }
    // Each pasted row is sized to exactly the column count, so short lines are padded with empty
    // cells; for example "A\tB" in a 4-column grid gives A, B and two empty cells.
    grid.cells[static_cast<std::size_t>(row)].resize(static_cast<std::size_t>(grid.column_count()));
    ++row;
  }
}

// Module name under which the grid routines' messages are reported.
constexpr std::string_view kGridModule = "frmGrid";

// A grid routine reports an unexpected failure under its own name
// (severity 3, which ends the run).
template <typename Body>
void guarded(ReportContext& ctx, std::string_view routine, Body&& body) {
  // The reporter's context names this module and routine for the whole body.
  messages::ContextGuard guard(ctx.reporter, kGridModule, routine);
  // Only std::exception and types derived from it are caught and reported; anything else
  // propagates to the caller.
  try {
    body();
  } catch (const std::exception& e) {
    report_form_message(ctx, kGridModule, routine, e.what(), messages::kUnexpected);
  }
}

}  // namespace

// Both grids hand WriteGrid their row count with the heading row, as the
// grid file counts it. (BenOpts)
void BenOpts(ReportContext& ctx, const model::Insured& insured, int pass) {
  guarded(ctx, "Sub BenOpts", [&] {
    const std::vector<projection::BenefitOptionRow> rows =
        projection::benefit_option_rows(case_view(ctx, insured, pass));
    // The text is stored even when empty, so an earlier pass's text is always overwritten.
    ctx.plan_info.benefit_options_text = projection::benefit_options_text(rows);
    // An empty text builds no grid and writes nothing.
    if (ctx.plan_info.benefit_options_text.empty()) return;
    // Four columns, separated by "|" in the format.
    GridModel grid = GridModel::from_format("Benefit Options|Changed To|>New Annual Prem.|>Amt. of Change");
    paste_rows(grid, ctx.plan_info.benefit_options_text);
    // Only display mode 5 writes this grid; the text above is kept in every mode. The count is
    // cast to 16 bits.
    if (ctx.display_mode == 5) WriteGrid(ctx, grid, static_cast<std::int16_t>(grid.cells.size()), pass, insured);
  });
}

// (PlnOpts)
void PlnOpts(ReportContext& ctx, const model::Insured& insured, int pass) {
  guarded(ctx, "Sub PlnOpts", [&] {
    // The run's text is stored the same way as in BenOpts, before the empty check.
    const projection::PlanOptionsRun run = projection::plan_option_premiums(case_view(ctx, insured, pass));
    ctx.plan_info.plan_options_text = run.text;
    if (ctx.plan_info.plan_options_text.empty()) return;
    GridModel grid =
        GridModel::from_format("^Plan|^Elim-Period|^" + ctx.plan_info.bio_text + "|>New Annual|>Amt. of Change");
    paste_rows(grid, ctx.plan_info.plan_options_text);
    // Only display mode 7 writes this grid.
    if (ctx.display_mode == 7) WriteGrid(ctx, grid, static_cast<std::int16_t>(grid.cells.size()), pass, insured);
  });
}

}  // namespace ltc::report
