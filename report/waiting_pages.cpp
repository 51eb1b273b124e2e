// The pages that argue for buying now (cost of waiting, reasons to buy now,
// break-even), their refusals, and the cost-of-waiting preview grid of
// display mode 4.
#include <array>
#include <optional>

#include "base/vb_format.h"
#include "plans/plan_options.h"
#include "projection/break_even.h"
#include "projection/cost_of_waiting.h"
#include "projection/scratch.h"
#include "report/grid_output.h"
#include "report/page_parts.h"
#include "report/proposal_pages.h"

namespace ltc::report {
namespace {

constexpr std::string_view kModule = "frmPrint";
constexpr std::string_view kWholeDollars = "$##,###,##0";
constexpr std::string_view kCentsSigned = "$##,###,##0.00;($##,###,##0.00)";
constexpr Color kHeaderShade{230, 230, 230};

constexpr std::string_view kPrimaryClientLabel = "Primary Client";
constexpr std::string_view kPartnerLabel = "Partner";
constexpr std::string_view kPrimaryClientHeading = "Principal Insured";

constexpr std::string_view kCostOfWaitingGridHeaderTo65 =
    "^Year|^Client|^Age|^Daily Ben Amt|>Annual-Prem|>$ Paid To 65|>Increase/(Decrease) From Year 1";
constexpr std::string_view kCostOfWaitingGridHeaderTo85 =
    "^Year|^Client|^Age|^Daily Ben Amt|>Annual-Prem|>$ Paid To 85|>Increase/(Decrease) From Year 1";

// --- refusals ---

struct RefusalTexts {
  std::string_view page;     // how the message names the page
  std::string_view because;  // why a later purchase age matters to it
  int years_later;           // the first later purchase the page shows
  int pay_to_65_over;        // last age a Pay-to-65 case can show it
  int graded_over;           // same with the graded return of premium
};

constexpr RefusalTexts kCostOfWaitingRefusal{
    "The Cost Of Waiting Page",
    ".  This is because the Cost Of Waiting Page compares the premium at the client's current age to a projected "
    "premium if the client starts being insured 1, 5, and then 10 years later, and ",
    1, 54, 63};
constexpr RefusalTexts kReasonsToBuyRefusal{
    "The Reasons to Buy LTC Now page",
    ".  This is because the Reasons to Buy LTC Now page compares the premium at the client's current age to a "
    "projected premium if the client starts being insured 5 and then 10 years later, and ",
    5, 50, 59};

// Both pages show the case bought ten years later. A 10-Pay policy bought
// then is paid for ten more years; past this age those payments would run
// beyond age 85, the age the pages count premiums to.
constexpr int kTenPayLastAge = 65;

std::string refusal_for(const RefusalTexts& t, std::string_view who, int age, model::PaymentOption payment,
                        model::ReturnOfPremium rop, int max_age) {
  const std::string head = std::string(t.page) + " cannot be printed";
  const std::string because(t.because);
  if (payment == model::PaymentOption::pay_to_65 && age > t.pay_to_65_over) {
    return head + " with Pay-to-65 for " + std::string(who) + " ages over " + std::to_string(t.pay_to_65_over) +
           because + "the highest insurable age with Pay-to-65 is 55.";
  }
  if (rop == model::ReturnOfPremium::graded && age > t.graded_over) {
    return head + " with the graded Return of Premium for " + std::string(who) + " ages over " +
           std::to_string(t.graded_over) + because + "the highest insurable age with the graded Return of Premium is 64.";
  }
  if (payment == model::PaymentOption::ten_pay && age > kTenPayLastAge) {
    return head + " with 10-Pay for " + std::string(who) + " ages over " + std::to_string(kTenPayLastAge) + because +
           "the ten years of premium of a 10-Pay policy bought 10 years later would run past age 85.";
  }
  if (age + t.years_later > max_age) {
    return head + " for " + std::string(who) + " ages over " + std::to_string(max_age - 5) + because +
           "the highest insurable age is " + std::to_string(max_age) + ".";
  }
  return {};
}

std::string pass_refusal(const RefusalTexts& t, const ProposalPass& pass) {
  const model::Insured& insured = pass.client;
  const int max_age = plans::max_issue_age(*pass.ctx.plan_state, insured);
  const std::string_view who = pass.iPrintPass == 2 ? kPartnerLabel : kPrimaryClientLabel;
  std::string reason =
      refusal_for(t, who, insured.primary_age, insured.payment_option, insured.return_of_premium, max_age);
  if (reason.empty() && insured.spouse_plan && insured.spouse_age > 0) {
    reason = refusal_for(t, kPartnerLabel, insured.spouse_age, insured.payment_option, insured.return_of_premium,
                         max_age);
  }
  return reason;
}

// --- page texts ---

struct ReasonsPageTexts {
  std::array<std::string_view, 3> each_day;
  std::array<std::string_view, 3> each_year;
  std::string_view premium_note;
  std::string_view later_note;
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

// States whose title says "coverage" rather than "insurance".
constexpr std::array<std::string_view, 2> kCoverageWordStates{"CA", "NY"};

std::string_view reasons_title(const model::Insured& insured) {
  for (const std::string_view state : kCoverageWordStates) {
    if (insured.state == state) return "REASONS TO BUY LTC COVERAGE NOW";
  }
  return "REASONS TO BUY LTC INSURANCE NOW";
}

// --- drawing helpers ---

TableCell cell(std::string text, std::optional<Align> align = std::nullopt, bool bold = false) {
  TableCell c;
  c.spans.push_back(Span{std::move(text)});
  c.align = align;
  if (bold) c.bold = true;
  return c;
}

void paragraph(Canvas& canvas, std::string_view text, int spacing_after = 60) {
  canvas.alignment(Align::Left);
  canvas.print_paragraph(text);
  canvas.current_y(canvas.current_y() + spacing_after);
}

void gap(Canvas& canvas, int twips) { canvas.current_y(canvas.current_y() + twips); }


std::string_view benefit_heading(const ProposalPass& pass) {
  return projection::daily_benefit_plan(pass.ctx.plan_info.plan_type) ? "Daily Benefit" : "Monthly Benefit";
}

TableLayout shaded_table(std::vector<TableColumn> columns, int header_rows) {
  TableLayout table;
  table.columns = std::move(columns);
  table.border = TableBorder::All;
  table.header_rows = header_rows;
  table.header_back_color = kHeaderShade;
  return table;
}

std::string money(double value) { return base::Format(value, kWholeDollars); }

// --- reasons to buy: one purchase-age column group per policy ---

struct PurchaseColumn {
  std::string heading;  // "Principal Insured", "Partner", or both for a shared plan
  std::vector<projection::PurchaseAgePremium> rows;
  bool couple = false;  // ages of both insureds in one column
};

PurchaseColumn purchase_column(ReportContext& ctx, const model::Insured& insured, int pass, std::string heading) {
  const projection::CaseView view = case_view(ctx, insured, pass);
  PurchaseColumn column;
  column.heading = std::move(heading);
  column.couple = insured.spouse_plan && insured.spouse_age > 0;
  column.rows = projection::purchase_age_premiums(insured, plans::max_issue_age(*ctx.plan_state, insured),
                                                  projection::scratch_pricer(view));
  return column;
}

void print_purchase_table(ProposalPass& pass, const std::vector<PurchaseColumn>& groups) {
  const int when_width = 2400;
  const int group_width = (pass.form.content_width - when_width) / static_cast<int>(groups.size());
  std::vector<TableColumn> columns{{Align::Left, when_width}};
  for (std::size_t g = 0; g < groups.size(); ++g) {
    columns.push_back({Align::Centre, group_width / 2});
    columns.push_back({Align::Right, group_width - group_width / 2});
  }
  TableLayout table = shaded_table(std::move(columns), 2);
  std::vector<TableCell> top{cell("")};
  std::vector<TableCell> heads{cell("When Purchased", Align::Centre, true)};
  for (const PurchaseColumn& g : groups) {
    TableCell h = cell(g.heading, Align::Centre, true);
    h.column_span = 2;
    top.push_back(h);
    top.push_back(cell(""));
    heads.push_back(cell(g.couple ? "Ages" : "Age", Align::Centre, true));
    heads.push_back(cell("Annual Premium*", Align::Centre, true));
  }
  table.rows.push_back(top);
  table.rows.push_back(heads);
  const std::array<std::string_view, 3> when{"Today", "In 5 Years", "In 10 Years"};
  for (std::size_t r = 0; r < when.size(); ++r) {
    std::vector<TableCell> row{cell(std::string(when[r]))};
    for (const PurchaseColumn& g : groups) {
      const auto& p = g.rows[r];
      row.push_back(cell(g.couple ? std::to_string(p.age) + " and " + std::to_string(p.spouse_age)
                                  : std::to_string(p.age)));
      row.push_back(cell(p.annual_premium ? money(*p.annual_premium) : std::string("N/A")));
    }
    table.rows.push_back(row);
  }
  pass.form.canvas.draw_table(table);
}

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

// --- refusals ---

std::string cost_of_waiting_refusal(const ProposalPass& pass) { return pass_refusal(kCostOfWaitingRefusal, pass); }

std::string reasons_to_buy_refusal(const ProposalPass& pass) { return pass_refusal(kReasonsToBuyRefusal, pass); }

std::string waiting_page_refusal(WaitingPage page, std::string_view who, int age, model::PaymentOption payment,
                                 model::ReturnOfPremium rop, int max_issue_age) {
  return refusal_for(page == WaitingPage::cost_of_waiting ? kCostOfWaitingRefusal : kReasonsToBuyRefusal, who, age,
                     payment, rop, max_issue_age);
}

void report_page_refusal(ProposalPass& pass, std::string_view heading, std::string_view reason) {
  report_form_message(pass.ctx, kModule, "Sub PrintProposal",
                      std::string(heading) + (pass.ctx.under_host ? "\\n" : "\r\n") + std::string(reason),
                      messages::kInformative);
}

// --- pages ---

// (PrintCostOfWaiting)
void PrintCostOfWaiting(ProposalPass& pass) {
  print_page_header_and_title(pass, "COST OF WAITING", "(Assumes Annual Premium Mode)");
  Canvas& canvas = pass.form.canvas;
  CanvasFormatGuard keep(canvas);
  const model::Insured& insured = pass.client;
  const projection::CaseView view = case_view(pass.ctx, insured, pass.iPrintPass);
  const auto rows = projection::cost_of_waiting_rows(insured, plans::max_issue_age(*pass.ctx.plan_state, insured),
                                                     projection::scratch_pricer(view));
  paragraph(canvas, kCostOfWaitingTexts.intro, 160);

  const bool couple = insured.spouse_plan && insured.spouse_age > 0;
  TableLayout table = shaded_table({{Align::Left, 1500},
                                    {Align::Centre, 1500},
                                    {Align::Right, 1400},
                                    {Align::Right, 1500},
                                    {Align::Right, 2900},
                                    {Align::Right, 2000}},
                                   1);
  const auto head = [](std::string_view text) { return cell(std::string(text), Align::Centre, true); };
  table.rows.push_back({head("When Purchased"), head(couple ? "Age of Older Insured" : "Age"),
                        head(benefit_heading(pass)), head("Annual Premium"),
                        head(couple ? "Premium Paid Until Older Insured Reaches Age 85"
                                    : "If Premium Paid To Age 85 of Proposed Insured"),
                        head("Cost of Waiting")});
  // The rows come as table data, "label|age|benefit|premium|total|cost|;".
  const std::string text = projection::cost_of_waiting_table_text(rows);
  std::size_t start = 0;
  while (start < text.size()) {
    const std::size_t end = text.find(";", start);
    std::vector<TableCell> row;
    std::size_t cell_start = start;
    for (int c = 0; c < 6; ++c) {
      const std::size_t bar = text.find('|', cell_start);
      row.push_back(cell(text.substr(cell_start, bar - cell_start)));
      cell_start = bar + 1;
    }
    table.rows.push_back(row);
    start = end + 1;
  }
  canvas.draw_table(table);
  gap(canvas, 200);
  paragraph(canvas, kCostOfWaitingTexts.note, 200);
  print_footnotes(pass);
}

// (NewPrintCOW2)
void NewPrintCOW2(ProposalPass& pass) {
  print_page_header_and_title(pass, reasons_title(pass.client));
  Canvas& canvas = pass.form.canvas;
  CanvasFormatGuard keep(canvas);
  ReportContext& ctx = pass.ctx;

  std::vector<PurchaseColumn> groups;
  const model::Insured& principal = ctx.joint_plan ? ctx.client : pass.client;
  const bool shared = principal.spouse_plan && principal.spouse_age > 0;
  groups.push_back(purchase_column(ctx, principal, ctx.joint_plan ? 1 : pass.iPrintPass,
                                   shared ? std::string(kPrimaryClientHeading) + " and " + std::string(kPartnerLabel)
                                          : std::string(kPrimaryClientHeading)));
  // A shared plan's one policy already covers the partner.
  if (ctx.joint_plan && !shared) groups.push_back(purchase_column(ctx, ctx.partner, 2, std::string(kPartnerLabel)));

  print_purchase_table(pass, groups);
  gap(canvas, 240);
  print_bullets(canvas, "Each Day You Wait Means...", kReasonsTexts.each_day);
  print_bullets(canvas, "Each Year You Wait Means...", kReasonsTexts.each_year);
  canvas.font_size(8);
  paragraph(canvas, kReasonsTexts.premium_note, 30);
  paragraph(canvas, kReasonsTexts.later_note, 30);
  bool unavailable = false;
  for (const auto& g : groups)
    for (const auto& r : g.rows) unavailable = unavailable || !r.annual_premium;
  if (unavailable) paragraph(canvas, kReasonsTexts.not_available_note, 30);
  print_footnotes(pass);
}

// The break-even analysis page.
void PrintBreakEven(ProposalPass& pass) {
  print_page_header_and_title(pass, "BREAK EVEN ANALYSIS", "(Assumes Annual Premium Mode)");
  Canvas& canvas = pass.form.canvas;
  CanvasFormatGuard keep(canvas);
  const model::Insured& insured = pass.client;
  const projection::CaseView view = case_view(pass.ctx, insured, pass.iPrintPass);
  const auto premium = projection::scratch_annual_premium(view, insured);
  if (!premium) return;  // the premium code has logged the missing rate
  const auto rows =
      projection::break_even_rows(*premium, insured.benefit_max, pass.ctx.plan_info.plan_type, insured.inflation,
                                  insured.payment_option, projection::waiting_age(insured));
  TableLayout table = shaded_table(
      {{Align::Centre, 3000}, {Align::Right, 3000}, {Align::Right, 2000}, {Align::Right, 2500}}, 1);
  table.rows.push_back({cell("Number of Years Premiums are Paid", Align::Centre, true),
                        cell("Total Premium Paid", Align::Centre, true),
                        cell(std::string(benefit_heading(pass)), Align::Centre, true),
                        cell("Break Even Days", Align::Centre, true)});
  for (const auto& r : rows) {
    table.rows.push_back({cell(std::to_string(r.years)), cell(money(r.total_paid)), cell(money(r.benefit)),
                          cell(base::Format(static_cast<double>(r.days), "##,##0"))});
  }
  canvas.draw_table(table);
  gap(canvas, 200);
  paragraph(canvas, kBreakEvenNote, 200);
  print_footnotes(pass);
}

// Display mode 4: the year-by-year cost of waiting condensed to today and
// 1, 5 and 10 years later, handed to the host as a grid. (SummarizeCOW)
void SummarizeCOW(ReportContext& ctx, const model::Insured& insured, int pass) {
  messages::ContextGuard guard(ctx.reporter, kModule, "Sub SummarizeCOW");
  const projection::CaseView view = case_view(ctx, insured, pass);
  const int horizon = projection::preview_horizon(ctx.plan_info.plan_type);
  const auto years = projection::waiting_years(insured, horizon, plans::max_issue_age(*ctx.plan_state, insured),
                                               projection::scratch_pricer(view));
  ctx.plan_info.cost_of_waiting_text = projection::waiting_years_text(years);
  GridModel grid = GridModel::from_format(horizon == projection::kLimitedPayHorizon
                                              ? kCostOfWaitingGridHeaderTo65
                                              : kCostOfWaitingGridHeaderTo85);
  std::string names = insured.primary_name;
  if (insured.spouse_plan && insured.spouse_age > 0) names += " and " + insured.spouse_name;
  const auto summary = projection::summarize_waiting_years(years);
  for (std::size_t i = 0; i < summary.size(); ++i) {
    const auto& s = summary[i];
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
