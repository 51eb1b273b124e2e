// The pages that argue for buying now (cost of waiting, reasons to buy now,
// break-even), their refusals, and the cost-of-waiting preview grid of
// display mode 4.
#include <array>
#include <optional>
#include <variant>

#include "base/vb_format.h"
#include "plans/plan_options.h"
#include "projection/cost_of_waiting.h"
#include "projection/scratch.h"
#include "report/grid_output.h"
#include "report/page_parts.h"
#include "report/proposal_pages.h"

namespace ltc::report {
namespace {

// The module name that report_form_message and ContextGuard attach to every message logged here.
constexpr std::string_view kModule = "frmPrint";
constexpr std::string_view kWholeDollars = "$##,###,##0";
// The second section, after the semicolon, formats negative values, so -12.5 prints as "($12.50)".
constexpr std::string_view kCentsSigned = "$##,###,##0.00;($##,###,##0.00)";
// The fill colour for the header rows of every table built by shaded_table.
constexpr Color kHeaderShade{230, 230, 230};


constexpr std::string_view kCostOfWaitingGridHeaderTo65 =
    "^Year|^Client|^Age|^Daily Ben Amt|>Annual-Prem|>$ Paid To 65|>Increase/(Decrease) From Year 1";
constexpr std::string_view kCostOfWaitingGridHeaderTo85 =
    "^Year|^Client|^Age|^Daily Ben Amt|>Annual-Prem|>$ Paid To 85|>Increase/(Decrease) From Year 1";

// --- page texts ---

struct ReasonsPageTexts {
  // Each array holds exactly three bullet lines, the count that print_bullets takes.
  std::array<std::string_view, 3> each_day;
  std::array<std::string_view, 3> each_year;
  std::string_view premium_note;
  std::string_view later_note;
  // Printed only when the reasons-to-buy body is flagged unavailable.
  std::string_view not_available_note;
};

constexpr ReasonsPageTexts kReasonsTexts{
    {"You remain exposed to the full cost of long term care, which can quickly use up savings meant for "
     "retirement or for your family.",
     "A change in your health could make you ineligible for coverage, or for the preferred health discount.",
     "An accident or sudden illness can create a need for care at any age."},
    {"Your premium is based on your age when you buy, so the same coverage costs more each year you wait.",
     "The cost of care keeps rising, so you need a larger benefit, and a larger premium, to buy the same care "
     "later.",
     "Fewer years remain to put the coverage in place before you may need it."},
    "* Annual premiums assume the annual premium mode; your total annual payments will be higher for other modes. "
    "The premiums are shown before any discounts.",
    "Premiums for a later purchase assume the same plan bought at the older age, with the benefit increased by 5% "
    "for each year of waiting so that it keeps pace with the cost of care, at today's rates.",
    "N/A: the coverage is not available at that age.",
};

struct CostOfWaitingTexts {
  std::string_view intro;
  std::string_view note;
};

// The intro is drawn above the cost-of-waiting table and the note below it.
constexpr CostOfWaitingTexts kCostOfWaitingTexts{
    "The table below compares buying this coverage today with buying it 1, 5 or 10 years from now. The benefit "
    "of a later purchase is increased by 5% for each year of waiting so that it buys the same care.",
    "Premiums are shown before any discounts; those for a later purchase are of the same plan at the older age, at "
    "today's rates. Total premiums count the premiums due until the age shown; all "
    "amounts are rounded to the nearest dollar.",
};

constexpr std::string_view kBreakEvenNote =
    "Break Even Days is derived by dividing Total Premium PAID for the policy over time by the daily or monthly "
    "benefit. All premium amounts shown are rounded to the nearest dollars.";

// --- drawing helpers ---

TableCell cell(std::string text, std::optional<Align> align = std::nullopt, bool bold = false) {
  // The whole text becomes one span. A nullopt align leaves the cell without an alignment of its
  // own, and bold is set only when asked for.
  TableCell c;
  c.spans.push_back(Span{std::move(text)});
  c.align = align;
  if (bold) c.bold = true;
  return c;
}

// Alignment is reset to left on every call because the canvas keeps the last alignment. current_y
// then advances by spacing_after twips past the paragraph.
void paragraph(Canvas& canvas, std::string_view text, int spacing_after = 60) {
  canvas.alignment(Align::Left);
  canvas.print_paragraph(text);
  canvas.current_y(canvas.current_y() + spacing_after);
}

void gap(Canvas& canvas, int twips) { canvas.current_y(canvas.current_y() + twips); }


// Every table gets all borders, and its first header_rows rows get the grey header fill.
TableLayout shaded_table(std::vector<TableColumn> columns, int header_rows) {
  TableLayout table;
  table.columns = std::move(columns);
  table.border = TableBorder::All;
  table.header_rows = header_rows;
  table.header_back_color = kHeaderShade;
  return table;
}


// --- reasons to buy: one purchase-age column group per policy ---

void print_purchase_table(ProposalPass& pass, const std::vector<ReasonsToBuyContent::Group>& groups) {
  const int when_width = 2400;
  // The width left after the "when" column is shared equally among the groups. For example, a
  // content_width of 10800 with two groups gives (10800 - 2400) / 2 = 4200 per group. Each group
  // then splits into 2100 for ages and 2100 for premium; with an odd width such as 4201, the
  // premium column takes the extra twip.
  const int group_width = (pass.form.content_width - when_width) / static_cast<int>(groups.size());
  std::vector<TableColumn> columns{{Align::Left, when_width}};
  for (std::size_t g = 0; g < groups.size(); ++g) {
    columns.push_back({Align::Centre, group_width / 2});
    columns.push_back({Align::Right, group_width - group_width / 2});
  }
  TableLayout table = shaded_table(std::move(columns), 2);
  // The top row puts each group heading over two columns and adds an empty filler cell, so every
  // row has one cell per column.
  std::vector<TableCell> top{cell("")};
  std::vector<TableCell> heads{cell("When Purchased", Align::Centre, true)};
  for (const ReasonsToBuyContent::Group& g : groups) {
    TableCell h = cell(g.heading, Align::Centre, true);
    h.column_span = 2;
    top.push_back(h);
    top.push_back(cell(""));
    heads.push_back(cell(g.couple ? "Ages" : "Age", Align::Centre, true));
    heads.push_back(cell("Annual Premium*", Align::Centre, true));
  }
  table.rows.push_back(top);
  table.rows.push_back(heads);
  // The row count and the "when" labels come from the first group. Every other group must
  // therefore have at least as many rows.
  const std::size_t rows = groups.empty() ? 0 : groups.front().rows.size();
  for (std::size_t r = 0; r < rows; ++r) {
    std::vector<TableCell> row{cell(groups.front().rows[r].when)};
    for (const ReasonsToBuyContent::Group& g : groups) {
      row.push_back(cell(g.rows[r].ages));
      row.push_back(cell(g.rows[r].premium));
    }
    table.rows.push_back(row);
  }
  pass.form.canvas.draw_table(table);
}

// The heading is set bold at 11 points and each line at 10 points, prefixed with the \x95 byte and
// two spaces. A 120-twip gap follows the block.
void print_bullets(Canvas& canvas, std::string_view heading, const std::array<std::string_view, 3>& lines) {
  canvas.font_bold(true);
  canvas.font_size(11);
  paragraph(canvas, heading, 60);
  canvas.font_bold(false);
  canvas.font_size(10);
  for (const std::string_view line : lines) paragraph(canvas, std::string("\x95  ") + std::string(line), 60);
  gap(canvas, 120);
}

}  // namespace

// Under the host, heading and reason are joined by a literal backslash-n pair; otherwise they are
// joined by CR LF. The message is always logged as informative.
void report_page_refusal(const InsuredPass& pass, std::string_view heading, std::string_view reason) {
  report_form_message(pass.ctx, kModule, "Sub PrintProposal",
                      std::string(heading) + (pass.ctx.under_host ? "\\n" : "\r\n") + std::string(reason),
                      messages::kInformative);
}

// --- pages ---

// (PrintCostOfWaiting)
void PrintCostOfWaiting(ProposalPass& pass, const PageContent& page) {
  print_page_header_and_title(pass, page.title, page.subtitle);
  Canvas& canvas = pass.form.canvas;
  CanvasFormatGuard keep(canvas);
  // std::get throws std::bad_variant_access if the page body holds another content type.
  const auto& body = std::get<CostOfWaitingContent>(page.body);
  paragraph(canvas, kCostOfWaitingTexts.intro, 160);

  const bool couple = body.couple;
  // The six widths add up to 10800 twips, which is 7.5 inches at 1440 twips per inch.
  TableLayout table = shaded_table({{Align::Left, 1500},
                                    {Align::Centre, 1500},
                                    {Align::Right, 1400},
                                    {Align::Right, 1500},
                                    {Align::Right, 2900},
                                    {Align::Right, 2000}},
                                   1);
  const auto head = [](std::string_view text) { return cell(std::string(text), Align::Centre, true); };
  // The age and premium-paid headings change wording for a couple.
  table.rows.push_back({head("When Purchased"), head(couple ? "Age of Older Insured" : "Age"),
                        head(body.benefit_heading), head("Annual Premium"),
                        head(couple ? "Premium Paid Until Older Insured Reaches Age 85"
                                    : "If Premium Paid To Age 85 of Proposed Insured"),
                        head("Cost of Waiting")});
  for (const auto& r : body.rows) {
    std::vector<TableCell> row;
    // Each row's strings map to cells in column order, with no alignment of their own.
    for (const std::string& text : r) row.push_back(cell(text));
    table.rows.push_back(row);
  }
  canvas.draw_table(table);
  gap(canvas, 200);
  paragraph(canvas, kCostOfWaitingTexts.note, 200);
  draw_footnotes(pass, page.footnotes);
}

// (NewPrintCOW2)
void NewPrintCOW2(ProposalPass& pass, const PageContent& page) {
  // This page shows only a title, with no subtitle.
  print_page_header_and_title(pass, page.title);
  Canvas& canvas = pass.form.canvas;
  CanvasFormatGuard keep(canvas);
  const auto& body = std::get<ReasonsToBuyContent>(page.body);
  print_purchase_table(pass, body.groups);
  gap(canvas, 240);
  print_bullets(canvas, "Each Day You Wait Means...", kReasonsTexts.each_day);
  print_bullets(canvas, "Each Year You Wait Means...", kReasonsTexts.each_year);
  // The closing notes are set at 8 points with 30 twips after each.
  canvas.font_size(8);
  paragraph(canvas, kReasonsTexts.premium_note, 30);
  paragraph(canvas, kReasonsTexts.later_note, 30);
  if (body.unavailable) paragraph(canvas, kReasonsTexts.not_available_note, 30);
  draw_footnotes(pass, page.footnotes);
}

// The break-even analysis page.
void PrintBreakEven(ProposalPass& pass, const PageContent& page) {
  print_page_header_and_title(pass, page.title, page.subtitle);
  Canvas& canvas = pass.form.canvas;
  CanvasFormatGuard keep(canvas);
  const auto& body = std::get<BreakEvenContent>(page.body);
  if (!body.priced) return;  // the premium code has logged the missing rate
  // These four widths add up to 10500 twips.
  TableLayout table = shaded_table(
      {{Align::Centre, 3000}, {Align::Right, 3000}, {Align::Right, 2000}, {Align::Right, 2500}}, 1);
  table.rows.push_back({cell("Number of Years Premiums are Paid", Align::Centre, true),
                        cell("Total Premium Paid", Align::Centre, true), cell(body.benefit_heading, Align::Centre, true),
                        cell("Break Even Days", Align::Centre, true)});
  // Elements 0 to 3 are read, so each body row must hold at least four strings.
  for (const auto& r : body.rows) table.rows.push_back({cell(r[0]), cell(r[1]), cell(r[2]), cell(r[3])});
  canvas.draw_table(table);
  gap(canvas, 200);
  paragraph(canvas, kBreakEvenNote, 200);
  draw_footnotes(pass, page.footnotes);
}

// Display mode 4: the year-by-year cost of waiting condensed to today and
// 1, 5 and 10 years later, handed to the host as a grid. (SummarizeCOW)
void SummarizeCOW(ReportContext& ctx, const model::Insured& insured, int pass) {
  // Messages logged while the guard lives name this sub.
  messages::ContextGuard guard(ctx.reporter, kModule, "Sub SummarizeCOW");
  const projection::CaseView view = case_view(ctx, insured, pass);
  const int horizon = projection::preview_horizon(ctx.plan_info.plan_type);
  // The waiting years are priced with the scratch pricer of this pass's case view, up to the
  // horizon and the plan's maximum issue age.
  const auto years = projection::waiting_years(insured, horizon, plans::max_issue_age(*ctx.plan_state, insured),
                                               projection::scratch_pricer(view));
  // The text form of the same years is kept in plan_info.
  ctx.plan_info.cost_of_waiting_text = projection::waiting_years_text(years);
  GridModel grid = GridModel::from_format(horizon == projection::kLimitedPayHorizon
                                              ? kCostOfWaitingGridHeaderTo65
                                              : kCostOfWaitingGridHeaderTo85);
  std::string names = insured.primary_name;
  // The partner's name is added only when there is a spouse plan and the spouse's age is positive.
  if (insured.spouse_plan && insured.spouse_age > 0) names += " and " + insured.spouse_name;
  const auto summary = projection::summarize_waiting_years(years);
  for (std::size_t i = 0; i < summary.size(); ++i) {
    const auto& s = summary[i];
    // Data rows start at 1 because row 0 holds the heading.
    const int row = static_cast<int>(i) + 1;
    grid.set(row, 0, s.label);
    grid.set(row, 1, names);
    grid.set(row, 2, std::to_string(s.age));
    grid.set(row, 3, base::Format(s.benefit, kWholeDollars));
    grid.set(row, 4, base::Format(s.annual_premium, kCentsSigned));
    grid.set(row, 5, base::Format(s.paid_to_horizon, kCentsSigned));
    grid.set(row, 6, base::Format(s.change, kCentsSigned));
  }
  WriteGrid(ctx, grid, static_cast<std::int16_t>(grid.cells.size()), pass, insured);  // the heading row counts
}

}  // namespace ltc::report
