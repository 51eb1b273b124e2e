/*
 * Draws the pieces shared by proposal pages onto the pass's form canvas and builds the texts
 * behind them. footnote_texts chooses notes from the wanted set and the discount flags of one or
 * both insureds, and draw_footnotes prints them. modal_premiums_content turns PremiumColumns into
 * formatted rows, which draw_modal_premiums lays out as a table. Most drawing functions hold a
 * CanvasFormatGuard, so the font and alignment they set do not outlast them.
 * print_page_divider_line and draw_app_picture take no guard.
 */
#include "report/page_parts.h"

#include <algorithm>
#include <array>

#include "base/files.h"
#include "base/vb_format.h"
#include "calc/modal.h"
#include "report/header.h"

namespace ltc::report {
namespace {

// The footnotes, word for word as they are filed.
constexpr std::string_view kPreferredHealthNote =
    "**The preferred health discount is not automatic.  Certain eligibility requirements must be met to qualify for "
    "it.";
constexpr std::string_view kMaximumDiscountNote = "THE MAXIMUM COMBINED DISCOUNT ALLOWED IS 35%.";
constexpr std::string_view kMultiLifeNote =
    "Certain eligibility requirements must be met to receive the Multi Life Discount.  The discount is applied net "
    "of all other applicable discounts.";
constexpr std::string_view kSmallBusinessNote =
    "Certain eligibility requirements must be met to receive the Small Business Discount.  The discount is applied "
    "net of all other applicable discounts.";
constexpr std::string_view kDailyRoundingNote =
    "The actual premium may vary by up to $1 per $10 daily benefit due to rounding.";
constexpr std::string_view kMonthlyRoundingNote =
    "The actual premium may vary by up to $1 per $10 monthly benefit due to rounding.";
constexpr std::string_view kNorthCarolinaNote =
    "THIS PROPOSAL IS INTENDED FOR ILLUSTRATIVE PURPOSES ONLY AND IS SUBJECT TO UNDERWRITING APPROVAL.";

// Both insureds are used only for both_insureds scope on a joint plan, and then from the context's
// client and partner; otherwise only the pass's client, so both_insureds on a single plan acts
// like insured scope.
std::vector<const model::Insured*> insureds_of(const InsuredPass& pass, FootnoteScope scope) {
  if (scope == FootnoteScope::both_insureds && pass.ctx.joint_plan) return {&pass.ctx.client, &pass.ctx.partner};
  return {&pass.client};
}

bool any_preferred(const std::vector<const model::Insured*>& insureds) {
  // A spouse's preferred discount counts only when spouse_plan is set.
  for (const model::Insured* i : insureds)
    if (i->preferred_discount || (i->spouse_plan && i->spouse_preferred_discount)) return true;
  return false;
}

bool any_couples(const std::vector<const model::Insured*>& insureds) {
  for (const model::Insured* i : insureds)
    if (i->couples_discount || i->couples_one_policy || i->couples_two_policies) return true;
  return false;
}

bool any_multi_life(const std::vector<const model::Insured*>& insureds) {
  for (const model::Insured* i : insureds)
    if (i->multi_life_discount != 0) return true;
  return false;
}

}  // namespace

std::vector<std::string> footnote_texts(const InsuredPass& pass, FootnoteSet wanted, FootnoteScope scope) {
  const auto insureds = insureds_of(pass, scope);
  const bool preferred = any_preferred(insureds);
  const bool couples = any_couples(insureds);
  const bool multi_life = any_multi_life(insureds);
  // Group status chooses between the multi-life and small-business wording of the same discount.
  const bool group = pass.ctx.group_case || pass.client.group_plan;
  std::vector<std::string> out;
  if (wanted.has(Footnote::preferred_health) && preferred) {
    out.emplace_back(kPreferredHealthNote);
    // The couples note follows the preferred health note, only when a plan state exists and its
    // note is non-empty.
    if (couples && pass.ctx.plan_state != nullptr && !pass.ctx.plan_state->tables.couples_one_insured_note.empty())
      out.push_back(pass.ctx.plan_state->tables.couples_one_insured_note);
  }
  // Counts discount kinds, not insureds: preferred plus couples gives 2 and brings the 35% note,
  // while preferred alone gives 1 and does not.
  const int discount_kinds = (preferred ? 1 : 0) + (couples ? 1 : 0) + (multi_life ? 1 : 0);
  if (wanted.has(Footnote::maximum_discount) && discount_kinds > 1) out.emplace_back(kMaximumDiscountNote);
  if (wanted.has(Footnote::multi_life) && multi_life && group) out.emplace_back(kMultiLifeNote);
  if (wanted.has(Footnote::small_business) && multi_life && !group) out.emplace_back(kSmallBusinessNote);
  // The rounding note depends on no case feature; when wanted it always prints, in its monthly or
  // daily wording.
  if (wanted.has(Footnote::rounding))
    out.emplace_back(monthly_benefit_plan(pass.ctx, pass.client) ? kMonthlyRoundingNote : kDailyRoundingNote);
  // An exact match on "NC".
  if (wanted.has(Footnote::north_carolina) && pass.client.state == "NC") out.emplace_back(kNorthCarolinaNote);
  return out;
}

void print_footnotes(ProposalPass& pass, FootnoteSet wanted, FootnoteScope scope) {
  draw_footnotes(pass, footnote_texts(pass, wanted, scope));
}

void draw_footnotes(ProposalPass& pass, const std::vector<std::string>& notes) {
  // With no notes the canvas is left untouched, pen included.
  if (notes.empty()) return;
  Canvas& canvas = pass.form.canvas;
  CanvasFormatGuard keep(canvas);
  canvas.font_size(8);
  canvas.font_bold(false);
  canvas.alignment(Align::Left);
  canvas.line_spacing(100);
  // Notes start at the left margin wherever the previous content left the pen.
  canvas.current_x(canvas.margin_left());
  for (const std::string& note : notes) canvas.print_paragraph(note);
}

void print_page_header_and_title(ProposalPass& pass, std::string_view title, std::string_view subtitle) {
  Canvas& canvas = pass.form.canvas;
  CanvasFormatGuard keep(canvas);
  canvas.font_name("Arial");
  canvas.font_size(12);
  PrintHeader(canvas, pass.ctx, pass.client, 16, pass.form.content_width);
  canvas.alignment(Align::Centre);
  canvas.font_bold(true);
  canvas.font_size(14);
  canvas.print_paragraph(title);
  canvas.font_bold(false);
  if (!subtitle.empty()) {
    canvas.font_size(10);
    canvas.print_paragraph(subtitle);
  }
  // A blank 10 pt paragraph at 50% spacing leaves a half-line gap below the title.
  canvas.line_spacing(50);
  canvas.font_size(10);
  canvas.print_paragraph("");
}

bool uses_contract_wording(std::string_view state) {
  // Exact, case-sensitive state codes.
  constexpr std::array<std::string_view, 2> kContractWordingStates = {"MN", "ND"};
  for (const std::string_view s : kContractWordingStates) {
    if (s == state) return true;
  }
  return false;
}

void print_page_divider_line(ProposalPass& pass) {
  Canvas& canvas = pass.form.canvas;
  // The rule is drawn 60 twips below the pen, and the pen resumes 120 twips below the rule at the
  // left margin.
  const int y = canvas.current_y() + 60;
  canvas.draw_line(canvas.margin_left(), y, canvas.margin_left() + pass.form.content_width, y, 15);
  canvas.current_y(y + 120);
  canvas.current_x(canvas.margin_left());
}

namespace {

// Dollars with thousands separators and two decimals, as in "$3,313.35".
constexpr std::string_view kMoney = "$##,###,##0.00";

// Index m here is used as the index into every net premium array, so those arrays are read in this
// mode order.
constexpr std::array<std::string_view, 4> kModes = {"Annual", "Semi-Annual", "Quarterly", "Monthly"};

// Non-bold cells leave the bold field as the cell's default, and no alignment leaves align empty.
TableCell text_cell(std::string_view text, bool bold = false, std::optional<Align> align = std::nullopt) {
  TableCell cell;
  cell.spans.push_back(Span{std::string(text)});
  if (bold) cell.bold = true;
  cell.align = align;
  return cell;
}

std::string money(double value) { return base::Format(value, kMoney); }

}  // namespace

bool draw_app_picture(ProposalPass& pass, std::string_view file, int x, int y, int width, int height) {
  const std::string& folder = pass.ctx.app_path;
  // The lookup ignores the file name's case; a miss is reported as a warning, not an error.
  const auto found = base::find_file_no_case(folder, file);
  if (!found) {
    pass.ctx.reporter.report("frmPrint", "Sub PrintProposal",
                             "The picture file " + std::string(file) + " was not found in the application folder " +
                                 folder + ". The page was printed without it.",
                             messages::kWarning);
    return false;
  }
  pass.form.canvas.draw_picture(*found, x, y, width, height);
  return true;
}

void print_section_heading(ProposalPass& pass, std::string_view text) {
  Canvas& canvas = pass.form.canvas;
  CanvasFormatGuard keep(canvas);
  canvas.alignment(Align::Left);
  // A half-line gap at 10 pt, then the heading at 11 pt bold and full spacing.
  canvas.line_spacing(50);
  canvas.font_size(10);
  canvas.print_paragraph("");
  canvas.line_spacing(100);
  canvas.font_size(11);
  canvas.font_bold(true);
  canvas.current_x(canvas.margin_left());
  canvas.print_paragraph(text);
}

PremiumColumn premium_column(std::string heading, const model::Insured& insured, const model::PremiumResults& results) {
  return PremiumColumn{std::move(heading), calc::modal_amounts(insured, results).net};
}

double chosen_mode_premium(const model::Insured& insured, const model::PremiumResults& results) {
  const std::array<double, 4> net = calc::modal_amounts(insured, results).net;
  // The mode must equal one of the four names exactly; an empty or unmatched mode falls back to
  // the annual premium, net[0].
  for (std::size_t m = 0; m < kModes.size(); ++m)
    if (insured.payment_mode == kModes[m]) return net[m];
  return net[0];
}

std::string selected_mode_name(const model::Insured& insured) {
  // Non-empty modes pass through unchecked, even ones chosen_mode_premium would not match.
  return insured.payment_mode.empty() ? std::string("Annual") : insured.payment_mode;
}

void print_modal_premiums(ProposalPass& pass, const model::Insured& insured, const model::PremiumResults& premiums) {
  // One column only, so the table has no total column.
  draw_modal_premiums(pass, modal_premiums_content({premium_column("Premium", insured, premiums)}));
  draw_selected_mode(pass, selected_mode_name(insured));
}

void draw_selected_mode(ProposalPass& pass, const std::string& mode) {
  Canvas& canvas = pass.form.canvas;
  CanvasFormatGuard keep(canvas);
  canvas.alignment(Align::Left);
  // A blank paragraph at 30% spacing leaves a small gap below the table.
  canvas.line_spacing(30);
  canvas.current_x(canvas.margin_left());
  canvas.print_paragraph("");
  canvas.line_spacing(100);
  canvas.font_size(9);
  canvas.current_x(canvas.margin_left());
  canvas.print_paragraph("Selected payment mode: " + mode);
}

ModalPremiumsContent modal_premiums_content(const std::vector<PremiumColumn>& columns) {
  ModalPremiumsContent out;
  // A total column only with more than one column: 1000.00 and 800.00 annual give "$1,000.00",
  // "$800.00", "$1,800.00".
  out.total = columns.size() > 1;
  for (const PremiumColumn& c : columns) out.headings.push_back(c.heading);
  for (std::size_t m = 0; m < kModes.size(); ++m) {
    std::vector<std::string> row{std::string(kModes[m])};
    double total = 0;
    for (const PremiumColumn& c : columns) {
      const double value = c.premiums[m];
      total += value;
      row.push_back(money(value));
    }
    if (out.total) row.push_back(money(total));
    out.rows.push_back(std::move(row));
  }
  return out;
}

void print_modal_payments(ProposalPass& pass, const std::vector<PremiumColumn>& columns) {
  draw_modal_premiums(pass, modal_premiums_content(columns));
}

void draw_modal_premiums(ProposalPass& pass, const ModalPremiumsContent& content) {
  Canvas& canvas = pass.form.canvas;
  CanvasFormatGuard keep(canvas);
  canvas.font_size(10);
  // The mode column lines up with the label column of the summary tables;
  // the figures share the rest of the width, at most 2600 twips each.
  constexpr int kModeWidth = 2800;
  const bool with_total = content.total;
  const int figures = static_cast<int>(content.headings.size()) + (with_total ? 1 : 0);
  // The width after the mode column is split among the figure columns and capped at 2600: 10000
  // twips with three figures gives 2400 each, with one figure 7200 capped to 2600. max(figures, 1)
  // avoids dividing by zero when there are no headings.
  const int figure_width = std::min(2600, (pass.form.content_width - kModeWidth) / std::max(figures, 1));
  TableLayout table;
  table.border = TableBorder::TopBottom;
  table.header_rows = 1;
  table.columns.push_back(TableColumn{Align::Left, kModeWidth});
  for (std::size_t i = 0; i < content.headings.size() + (with_total ? 1 : 0); ++i)
    table.columns.push_back(TableColumn{Align::Right, figure_width});
  // The heading row is bold, and its figure headings are right-aligned to sit over their numbers.
  std::vector<TableCell> head{text_cell("Payment Mode", true)};
  for (const std::string& heading : content.headings) head.push_back(text_cell(heading, true, Align::Right));
  if (with_total) head.push_back(text_cell("Total", true, Align::Right));
  table.rows.push_back(std::move(head));
  for (const std::vector<std::string>& r : content.rows) {
    std::vector<TableCell> row;
    for (std::size_t k = 0; k < r.size(); ++k) {
      // The total, the last figure of a row with a total column, is bold.
      const bool total = with_total && k + 1 == r.size();
      row.push_back(text_cell(r[k], total));
    }
    table.rows.push_back(std::move(row));
  }
  // The table starts at the left margin whatever x the previous drawing left.
  canvas.current_x(canvas.margin_left());
  canvas.draw_table(table);
}

}  // namespace ltc::report
