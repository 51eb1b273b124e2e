#include "report/page_parts.h"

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

// The insureds a page speaks for: both on the combined summary of a couple,
// else the insured of the pass.
std::vector<const model::Insured*> insureds_of(const ProposalPass& pass) {
  if (pass.ctx.joint_plan) return {&pass.ctx.client, &pass.ctx.partner};
  return {&pass.client};
}

bool any_preferred(const std::vector<const model::Insured*>& insureds) {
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

bool monthly_benefit_plan(const ReportContext& ctx, const model::Insured& insured) {
  if (ctx.plan_state != nullptr && ctx.plan_state->selection.monthly_maximum != 0) return true;
  return insured.monthly_benefits;
}

std::vector<std::string> footnote_texts(const ProposalPass& pass, FootnoteSet wanted) {
  const auto insureds = insureds_of(pass);
  const bool preferred = any_preferred(insureds);
  const bool couples = any_couples(insureds);
  const bool multi_life = any_multi_life(insureds);
  const bool group = pass.ctx.group_case || pass.client.group_plan;
  std::vector<std::string> out;
  if (wanted.has(Footnote::preferred_health) && preferred) {
    out.emplace_back(kPreferredHealthNote);
    if (couples && pass.ctx.plan_state != nullptr && !pass.ctx.plan_state->tables.couples_one_insured_note.empty())
      out.push_back(pass.ctx.plan_state->tables.couples_one_insured_note);
  }
  const int discount_kinds = (preferred ? 1 : 0) + (couples ? 1 : 0) + (multi_life ? 1 : 0);
  if (wanted.has(Footnote::maximum_discount) && discount_kinds > 1) out.emplace_back(kMaximumDiscountNote);
  if (wanted.has(Footnote::multi_life) && multi_life && group) out.emplace_back(kMultiLifeNote);
  if (wanted.has(Footnote::small_business) && multi_life && !group) out.emplace_back(kSmallBusinessNote);
  if (wanted.has(Footnote::rounding))
    out.emplace_back(monthly_benefit_plan(pass.ctx, pass.client) ? kMonthlyRoundingNote : kDailyRoundingNote);
  if (wanted.has(Footnote::north_carolina) && pass.client.state == "NC") out.emplace_back(kNorthCarolinaNote);
  return out;
}

void print_footnotes(ProposalPass& pass, FootnoteSet wanted) {
  const std::vector<std::string> notes = footnote_texts(pass, wanted);
  if (notes.empty()) return;
  Canvas& canvas = pass.form.canvas;
  CanvasFormatGuard keep(canvas);
  canvas.font_size(8);
  canvas.font_bold(false);
  canvas.alignment(Align::Left);
  canvas.line_spacing(100);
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
  canvas.line_spacing(50);
  canvas.font_size(10);
  canvas.print_paragraph("");
}

void print_page_divider_line(ProposalPass& pass) {
  Canvas& canvas = pass.form.canvas;
  const int y = canvas.current_y() + 60;
  canvas.draw_line(canvas.margin_left(), y, canvas.margin_left() + pass.form.content_width, y, 15);
  canvas.current_y(y + 120);
  canvas.current_x(canvas.margin_left());
}

}  // namespace ltc::report
