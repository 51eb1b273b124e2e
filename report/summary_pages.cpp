/*
 * Builds and draws the summary pages of a proposal: the individual and combined summaries, the
 * plan design cover, the Important Notes, the exclusions and the partnership notice. Each summary
 * has two steps. A *_content function collects every text and table row for a pass into a
 * PageContent, and the matching Print function takes that body back out with std::get and draws
 * it, so both must agree on the body type. The combined summary is drawn onto pages already
 * reserved in combined_summary_pages through overlays, spilling onto the second reserved page when
 * there is one. All wording is held in constexpr text structs near the top.
 */
#include <algorithm>
#include <optional>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

#include "base/datetime.h"
#include "base/text.h"
#include "base/vb_format.h"
#include "report/header.h"
#include "report/page_parts.h"
#include "report/plan_overview.h"
#include "report/proposal_build.h"
#include "report/proposal_pages.h"

namespace ltc::report {
namespace {

// The texts of the summary pages, each kept once here.
struct SummaryTexts {
  // Default member initialisers hold the texts, and kSummary below is the one instance every
  // function reads.
  std::string_view individual_title = "INDIVIDUAL SUMMARY";
  std::string_view combined_title = "COMBINED SUMMARY";
  std::string_view single_title = "SUMMARY";
  std::string_view combined_continued = "COMBINED SUMMARY CONTINUED";
  std::string_view single_continued = "SUMMARY CONTINUED";
  std::string_view proposed_benefits = "Proposed Plan Benefits";
  std::string_view prepared_for = "Prepared For";
  std::string_view address = "Address";
  std::string_view modal_premiums = "Modal Premiums";
  std::string_view modal_charges =
      "Premiums paid semi-annually, quarterly or monthly include a modal charge, so the total paid over a year is "
      "higher than the annual premium.";
  // Completed with the state's name in capitals.
  std::string_view outline_before = "THIS IS NOT A POLICY. PLEASE READ THE OUTLINE OF COVERAGE FOR ";
  std::string_view outline_after =
      " FOR A DESCRIPTION OF THE BENEFITS, EXCLUSIONS AND LIMITATIONS OF THE COVERAGE ILLUSTRATED.";
  std::string_view ny_partnership =
      "This plan is intended to qualify under the New York State Partnership for Long-Term Care. Once its "
      "minimum benefits have been used, the insured may apply for Medicaid Extended Coverage without having to "
      "spend down assets, as the Partnership rules allow.";
  // The picture drawn under the New York partnership text. draw_app_picture reports whether it was
  // drawn.
  std::string_view ny_disclosure_image = "IndSummaryDisclosure.BMP";
  std::string_view see_notes =
      "Please see the Important Notes for additional information on the last page of the illustration.";
  std::string_view policy_information = "Policy Information";
  std::string_view age = "Issue Age";
  std::string_view discounts = "Selected Discounts and Modal Premiums";
  std::string_view discount_row = "Discounts";
  std::string_view payment_mode_row = "Payment Mode";
  std::string_view modal_premium_row = "Modal Premium";
  std::string_view preferred = "Preferred Health Discount**";
  std::string_view couples = "Couples Discount***";
  std::string_view multi_life = "Multi Life Discount";
  std::string_view small_business = "Small Business Discount";
  std::string_view none = "None";
  std::string_view modal_options = "Modal Payment Options";
  // Pairs with the "****" that selected_policy_rows appends to a Texas insured's inflation value.
  std::string_view texas_compound = "**** Compound Inflation mandated offer has been rejected.";
  std::string_view texas_nonforfeiture =
      "Contingent Nonforfeiture: when the Shortened Benefit Period Nonforfeiture benefit is not purchased, the "
      "policy still provides a contingent nonforfeiture benefit at no charge if premiums rise substantially above "
      "the premium at issue.";
  // The logo centred at the top of the combined summary and of the plan design cover.
  std::string_view logo = "CompanyLogo.png";
};
constexpr SummaryTexts kSummary;

struct CoverTexts {
  // The texts of the plan design cover, drawn by PrintPlanDesign.
  std::string_view title = "PLAN DESIGN";
  std::string_view prepared_for = "Prepared For";
  std::string_view presented_by = "Presented By";
  std::string_view date = "Date";
  std::string_view license = "License Number";
  std::string_view design = "Your Plan Design";
  std::string_view closing =
      "The pages that follow show the premium for this plan design, how its benefits compare with other choices "
      "and what the coverage costs over time. Your representative will be glad to answer any questions.";
};
constexpr CoverTexts kCover;

struct DisclosureTexts {
  // The notes of the Important Notes page. disclosure_notes picks them and sets their order.
  std::string_view title = "Important Notes";
  std::string_view illustrative =
      "This proposal is intended for illustrative purposes only and is subject to underwriting approval.";
  std::string_view rounded = "Dollar amounts may be rounded for purposes of illustration.";
  // These two parts wrap the percentage that couples_percent reads from the state tables.
  std::string_view couples_before = "Couples Discount is ";
  std::string_view couples_after = "% if only one becomes insured.";
  std::string_view maximum = "THE MAXIMUM COMBINED DISCOUNT ALLOWED IS 35%.";
  std::string_view multi_life =
      "Certain eligibility requirements must be met to receive the Multi Life Discount.  The discount is applied "
      "net of all other applicable discounts.";
  std::string_view rates =
      "Premiums are not guaranteed. They may be changed on a class basis with the approval of the state insurance "
      "department, but never because of a change in the insured's age or health.";
  std::string_view outline =
      "This illustration is not a contract. The policy and its Outline of Coverage describe the benefits, "
      "exclusions and limitations in full; where they differ from this illustration, the policy governs.";
};
constexpr DisclosureTexts kDisclosure;

struct ExclusionTexts {
  std::string_view title = "Exclusions";
  std::string_view standard =
      "No benefits are payable for care or services: provided by a member of the insured's immediate family; for "
      "which no charge is normally made; resulting from war or an act of war; resulting from an intentionally "
      "self-inflicted injury; resulting from alcoholism or drug addiction, unless the drug was taken as "
      "prescribed; received outside the United States; or paid for by Medicare or another government program, "
      "other than Medicaid.";
  // Used for the PLTC and PSHR plan types. It repeats the standard list and adds the partnership
  // sentence.
  std::string_view partnership =
      "No benefits are payable for care or services: provided by a member of the insured's immediate family; for "
      "which no charge is normally made; resulting from war or an act of war; resulting from an intentionally "
      "self-inflicted injury; resulting from alcoholism or drug addiction, unless the drug was taken as "
      "prescribed; received outside the United States; or paid for by Medicare or another government program, "
      "other than Medicaid. Benefits paid under this partnership policy count toward the asset protection the "
      "Arizona Long Term Care Partnership Program provides.";
};
constexpr ExclusionTexts kExclusion;

struct PointOfSaleTexts {
  std::string_view title = "LONG TERM CARE PARTNERSHIP PROGRAM NOTICE";
  // The default notice picture. A plan state's own partnership_image replaces it when that is set.
  std::string_view image = "NatPartnership.bmp";
  std::string_view text =
      "This policy is intended to qualify as a long term care partnership policy. The notice below explains what "
      "partnership status means for the insured's assets if Medicaid is needed later. Please read it and keep "
      "it with the policy.";
};
constexpr PointOfSaleTexts kPointOfSale;

// The logo size in twips: 2880 wide by kLogoHeight (720) high.
constexpr int kLogoWidth = 2880;
// The label column of every two-column table on these pages, twips.
constexpr int kLabelColumn = 2800;

// A phone number the host sends without digits is only its punctuation.
bool has_digits(std::string_view text) {
  // Only ASCII digits count, so a phone made of punctuation alone gets no row on the cover.
  return std::any_of(text.begin(), text.end(), [](char c) { return c >= '0' && c <= '9'; });
}
constexpr int kLogoHeight = 720;

// Bold is set only when true, so other cells keep the table's style. An unset align likewise
// defers to the column.
TableCell cell(std::string_view text, bool bold = false, std::optional<Align> align = std::nullopt) {
  TableCell c;
  c.spans.push_back(Span{std::string(text)});
  if (bold) c.bold = true;
  c.align = align;
  return c;
}

void paragraph(Canvas& canvas, std::string_view text, double size = 10, bool bold = false, Align align = Align::Left) {
  // The guard restores the canvas format afterwards, so the caller's font, bold and alignment
  // survive. Each paragraph starts at the left margin.
  CanvasFormatGuard keep(canvas);
  canvas.font_size(size);
  canvas.font_bold(bold);
  canvas.alignment(align);
  canvas.current_x(canvas.margin_left());
  canvas.print_paragraph(text);
}

// A blank 10-point line at `percent` of normal spacing, half a line by default, with the format
// restored afterwards.
void spacer(Canvas& canvas, int percent = 50) {
  CanvasFormatGuard keep(canvas);
  canvas.line_spacing(percent);
  canvas.font_size(10);
  canvas.current_x(canvas.margin_left());
  canvas.print_paragraph("");
}

// Joins city, state and ZIP, each trimmed and skipped when empty. "Denver", "CO", "80202" gives
// "Denver, CO  80202" with two spaces before the ZIP; with no city it gives "CO  80202".
std::string address_city_line(const model::Insured& insured) {
  std::string line = base::trim(insured.city);
  const std::string state = base::trim(insured.address_state);
  if (!state.empty()) line += (line.empty() ? "" : ", ") + state;
  const std::string zip = base::trim(insured.zip);
  if (!zip.empty()) line += (line.empty() ? "" : "  ") + zip;
  return line;
}

// "Prepared For" with the name(s), then "Address" with the address lines.
LabelledRows name_and_address_rows(const InsuredPass& pass) {
  const model::Insured& i = pass.client;
  // A shared plan covers both: its record is the client's in either pass.
  std::string name = i.primary_name;
  // The spouse's name is added only for a shared joint plan with a non-blank spouse name.
  if (pass.ctx.joint_plan && i.spouse_plan && !base::trim(i.spouse_name).empty()) name += " and " + i.spouse_name;
  LabelledRows rows = {{std::string(kSummary.prepared_for), name}};
  // Blank address lines are skipped, and only the first kept line carries the Address label. With
  // none kept, the table has just the name row.
  const std::vector<std::string> lines = {base::trim(i.address), base::trim(i.address2), address_city_line(i)};
  bool first = true;
  for (const std::string& line : lines) {
    if (line.empty()) continue;
    rows.emplace_back(first ? std::string(kSummary.address) : std::string(), line);
    first = false;
  }
  return rows;
}

void draw_name_and_address(ProposalPass& pass, const LabelledRows& rows) {
  TableLayout table;
  // The labels take kLabelColumn, and the values take the rest of the content width.
  table.columns = {{Align::Left, kLabelColumn}, {Align::Left, pass.form.content_width - kLabelColumn}};
  for (const auto& [label, value] : rows) table.rows.push_back({cell(label, true), cell(value)});
  pass.form.canvas.current_x(pass.form.canvas.margin_left());
  pass.form.canvas.draw_table(table);
}

void draw_overview(ProposalPass& pass, const LabelledRows& rows) {
  Canvas& canvas = pass.form.canvas;
  CanvasFormatGuard keep(canvas);
  canvas.font_size(10);
  // The overview is drawn as borderless table text at 10 points, and the guard restores the format
  // afterwards.
  canvas.table_border(TableBorder::None);
  canvas.current_x(canvas.margin_left());
  canvas.draw_table_text(plan_overview_table(rows, pass.form.content_width));
}

std::string outline_sentence(const model::Insured& insured) {
  return std::string(kSummary.outline_before) + base::upper(insured.state_name) + std::string(kSummary.outline_after);
}

const model::PremiumResults& premiums_of(const InsuredPass& pass) {
  // Pass 2 reads the second premium results; every other pass reads the first.
  return pass.ctx.premiums[pass.iPrintPass == 2 ? 1 : 0];
}

// The Important Notes page follows this insured's pages (see the page list).
bool notes_page_follows(const InsuredPass& pass) {
  // Only with the varden21 template. Then the notes page follows when either this insured's
  // individual summary flag is set, or this is pass 1 and a combined summary is printed.
  if (!pass.ctx.varden21_template) return false;
  return pass.flags().individual_summary || (pass.iPrintPass == 1 && pass.ctx.combined_summary);
}

}  // namespace

PageContent individual_summary_content(const InsuredPass& pass) {
  // Gathers the page's texts for PrintIndivSummary. The New York and see-notes texts stay empty
  // when they are not wanted, and the printer tests for empty before drawing them.
  PageContent page = titled_page(pass, PageKind::individual_summary, std::string(kSummary.individual_title));
  IndividualSummaryContent body;
  body.prepared_for = name_and_address_rows(pass);
  body.overview = plan_overview_rows(pass.ctx, pass.client);
  body.premiums = modal_premiums_content({premium_column("Premium", pass.client, premiums_of(pass))});
  body.selected_mode = selected_mode_name(pass.client);
  body.modal_charges = kSummary.modal_charges;
  body.outline = outline_sentence(pass.client);
  if (pass.ctx.ny_partnership_state) body.ny_partnership = kSummary.ny_partnership;
  if (notes_page_follows(pass)) body.see_notes = kSummary.see_notes;
  page.body = std::move(body);
  page.footnotes = footnote_texts(pass);
  return page;
}

void PrintIndivSummary(ProposalPass& pass, const PageContent& page) {
  // Throws std::bad_variant_access if the page body is not an individual summary.
  const auto& body = std::get<IndividualSummaryContent>(page.body);
  Canvas& canvas = pass.form.canvas;
  print_page_header_and_title(pass, page.title);
  draw_name_and_address(pass, body.prepared_for);
  print_section_heading(pass, kSummary.proposed_benefits);
  draw_overview(pass, body.overview);
  print_section_heading(pass, kSummary.modal_premiums);
  draw_modal_premiums(pass, body.premiums);
  draw_selected_mode(pass, body.selected_mode);
  spacer(canvas);
  paragraph(canvas, body.modal_charges, 9);
  spacer(canvas);
  paragraph(canvas, body.outline, 9, true);
  if (!body.ny_partnership.empty()) {
    spacer(canvas);
    paragraph(canvas, body.ny_partnership, 9);
    // The picture is 4320 by 1440 twips and centred in the content width.
    const int width = 4320, height = 1440;
    const int x = canvas.margin_left() + (pass.form.content_width - width) / 2;
    // A picture does not break across pages: it starts the next one if need be.
    if (canvas.current_y() + 120 + height > canvas.page_height() - canvas.margin_bottom()) {
      // For example, with a page height of 15840 and a 720 bottom margin, a current y of 13000
      // fits (13000 + 120 + 1440 = 14560, which is under 15120), but 14000 does not, so a new page
      // starts at the top margin.
      canvas.new_page();
      canvas.current_y(canvas.margin_top());
    }
    const int y = canvas.current_y() + 120;
    // The cursor moves below the picture only when the picture was drawn; otherwise the text
    // continues where it was.
    if (draw_app_picture(pass, kSummary.ny_disclosure_image, x, y, width, height)) canvas.current_y(y + height + 120);
  }
  spacer(canvas);
  draw_footnotes(pass, page.footnotes);
  if (!body.see_notes.empty()) {
    spacer(canvas);
    paragraph(canvas, body.see_notes, 9, true);
  }
}

namespace {

// The policies the combined summary shows, one column each: the client's
// and the partner's own, or the one shared plan covering both (whose pass-1
// premium is the whole plan's; its second pass prices the same plan again).
struct Insureds {
  // Parallel vectors: index k of people, premiums and names describes the same column.
  std::vector<const model::Insured*> people;
  std::vector<const model::PremiumResults*> premiums;
  std::vector<std::string> names;
};

Insureds insureds_of(const ReportContext& ctx) {
  const model::Insured& client = ctx.client;
  // A shared plan covers both people in the client's record and gives one column. Separate joint
  // plans add a partner column with the second premium results. Without a joint plan, the client
  // stands alone.
  const bool shared = ctx.joint_plan && client.spouse_plan;
  std::string name = client.primary_name;
  if (shared && !base::trim(client.spouse_name).empty()) name += " and " + client.spouse_name;
  Insureds out{{&client}, {&ctx.premiums[0]}, {name}};
  if (ctx.joint_plan && !shared) {
    out.people.push_back(&ctx.partner);
    out.premiums.push_back(&ctx.premiums[1]);
    out.names.push_back(ctx.partner.primary_name);
  }
  return out;
}

bool compound(const model::Insured& i) {
  return i.inflation == model::Inflation::compound_5 || i.inflation == model::Inflation::compound_3;
}

// The plan of each insured side by side. (PrintSelectedPolicyInfo)
std::vector<std::vector<std::string>> selected_policy_rows(const ReportContext& ctx, const Insureds& who) {
  std::vector<std::vector<std::string>> rows;
  std::vector<std::string> ages{std::string(kSummary.age)};
  for (const model::Insured* i : who.people) {
    // A shared joint plan shows both ages, as "58 and 55", when the spouse's age is above zero.
    std::string age = std::to_string(i->primary_age);
    if (i->spouse_plan && ctx.joint_plan && i->spouse_age > 0) age += " and " + std::to_string(i->spouse_age);
    ages.push_back(age);
  }
  rows.push_back(std::move(ages));
  std::vector<std::vector<std::pair<std::string, std::string>>> overviews;
  for (const model::Insured* i : who.people) {
    // One overview per insured. The loop below transposes them, so each overview row becomes one
    // table row across the columns.
    overviews.push_back(plan_overview_rows(ctx, *i));
    // Texas: the mark of the note on the rejected compound inflation offer.
    if (i->state == "TX" && !compound(*i)) overviews.back()[kInflationRow].second += "****";
  }
  // The labels come from the first insured's overview. Every overview must have the same rows in
  // the same order, because o[r] is read from each.
  for (std::size_t r = 0; r < overviews[0].size(); ++r) {
    std::vector<std::string> row{overviews[0][r].first};
    for (const auto& o : overviews) row.push_back(o[r].second);
    rows.push_back(std::move(row));
  }
  return rows;
}

std::string discounts_text(const ReportContext& ctx, const model::Insured& i) {
  std::vector<std::string_view> names;
  if (i.preferred_discount) names.push_back(kSummary.preferred);
  // Any of the three couples flags names the couples discount, once.
  if (i.couples_discount || i.couples_one_policy || i.couples_two_policies) names.push_back(kSummary.couples);
  // For a group case or a group plan this is the multi-life discount; otherwise it is named the
  // small business discount.
  if (i.multi_life_discount != 0)
    names.push_back(ctx.group_case || i.group_plan ? kSummary.multi_life : kSummary.small_business);
  // With no discount the text is None. Several discounts are joined with commas in the order they
  // are checked.
  if (names.empty()) return std::string(kSummary.none);
  std::string out;
  for (std::string_view n : names) out += (out.empty() ? "" : ", ") + std::string(n);
  return out;
}

// The discounts each insured takes and the premium of the chosen mode.
// (PrintSelectedDiscountsAndModalPremiums)
std::vector<std::vector<std::string>> selected_discount_rows(const ReportContext& ctx, const Insureds& who) {
  std::vector<std::string> discounts{std::string(kSummary.discount_row)};
  std::vector<std::string> mode{std::string(kSummary.payment_mode_row)};
  std::vector<std::string> premium{std::string(kSummary.modal_premium_row)};
  for (std::size_t k = 0; k < who.people.size(); ++k) {
    const model::Insured& i = *who.people[k];
    discounts.push_back(discounts_text(ctx, i));
    mode.push_back(selected_mode_name(i));
    // The chosen mode's premium, formatted like $1,234.56.
    premium.push_back(base::Format(chosen_mode_premium(i, *who.premiums[k]), "$##,###,##0.00"));
  }
  return {std::move(discounts), std::move(mode), std::move(premium)};
}

// A table of the policies side by side, the names heading their columns.
void draw_side_by_side(ProposalPass& pass, const std::vector<std::string>& names,
                       const std::vector<std::vector<std::string>>& rows) {
  TableLayout table;
  table.border = TableBorder::TopBottom;
  table.header_rows = 1;
  const int label = kLabelColumn;
  // Each insured column gets an equal share of what the label column leaves; there are one or two
  // names here.
  const int each = (pass.form.content_width - label) / static_cast<int>(names.size());
  table.columns.push_back({Align::Left, label});
  for (std::size_t i = 0; i < names.size(); ++i) table.columns.push_back({Align::Left, each});
  // The header row's first cell, over the labels, is blank.
  std::vector<TableCell> head{cell("", true)};
  for (const std::string& name : names) head.push_back(cell(name, true));
  table.rows.push_back(std::move(head));
  for (const std::vector<std::string>& r : rows) {
    std::vector<TableCell> row;
    for (const std::string& text : r) row.push_back(cell(text));
    table.rows.push_back(std::move(row));
  }
  pass.form.canvas.current_x(pass.form.canvas.margin_left());
  pass.form.canvas.draw_table(table);
}

// Drives the Texas notes. This is true if any insured lacks compound inflation, and
// nonforfeiture_declined is true if any insured lacks the nonforfeiture benefit.
bool compound_rejected(const Insureds& who) {
  return std::any_of(who.people.begin(), who.people.end(), [](const model::Insured* i) { return !compound(*i); });
}

bool nonforfeiture_declined(const Insureds& who) {
  for (const model::Insured* i : who.people)
    if (!i->nonforfeiture) return true;
  return false;
}

void print_summary_top(ProposalPass& pass, std::string_view title) {
  Canvas& canvas = pass.form.canvas;
  // The logo is centred at the top margin. The cursor then moves 60 twips below the logo's height,
  // whether or not the picture was drawn.
  const int x = canvas.margin_left() + (pass.form.content_width - kLogoWidth) / 2;
  const int y = canvas.margin_top();
  draw_app_picture(pass, kSummary.logo, x, y, kLogoWidth, kLogoHeight);
  canvas.current_y(y + kLogoHeight + 60);
  canvas.current_x(canvas.margin_left());
  print_page_header_and_title(pass, title);
}

}  // namespace

PageContent combined_summary_content(const InsuredPass& pass) {
  const ReportContext& ctx = pass.ctx;
  // A joint plan uses the combined titles; a single client gets the plain ones.
  const bool both = ctx.joint_plan;
  PageContent page = titled_page(pass, PageKind::combined_summary,
                                 std::string(both ? kSummary.combined_title : kSummary.single_title));
  const Insureds who = insureds_of(ctx);
  CombinedSummaryContent body;
  body.continued_title = both ? kSummary.combined_continued : kSummary.single_continued;
  body.names = who.names;
  body.policy_rows = selected_policy_rows(ctx, who);
  body.discount_rows = selected_discount_rows(ctx, who);
  std::vector<PremiumColumn> columns;
  for (std::size_t k = 0; k < who.people.size(); ++k)
    columns.push_back(premium_column(who.names[k], *who.people[k], *who.premiums[k]));
  body.premiums = modal_premiums_content(columns);
  // The Texas notes depend on the client's state only, and each is added only when its condition
  // holds for some insured.
  if (pass.client.state == "TX") {
    if (compound_rejected(who)) body.state_notes.emplace_back(kSummary.texas_compound);
    if (nonforfeiture_declined(who)) body.state_notes.emplace_back(kSummary.texas_nonforfeiture);
  }
  page.body = std::move(body);
  page.footnotes = footnote_texts(pass, kAllFootnotes, FootnoteScope::both_insureds);
  return page;
}

void PrintCombSummary(ProposalPass& pass, const PageContent& page) {
  Canvas& canvas = pass.form.canvas;
  // These pages were reserved earlier for the combined summary. With none reserved, nothing is
  // drawn.
  const std::vector<int>& pages = pass.form.combined_summary_pages;
  if (pages.empty()) return;
  const auto& body = std::get<CombinedSummaryContent>(page.body);
  canvas.start_overlay(pages[0], false);
  print_summary_top(pass, page.title);
  print_section_heading(pass, kSummary.policy_information);
  draw_side_by_side(pass, body.names, body.policy_rows);
  print_section_heading(pass, kSummary.discounts);
  draw_side_by_side(pass, body.names, body.discount_rows);
  // With a second reserved page, the premium options and notes move to it under the continued
  // title. With one page, everything stays on the first.
  if (pages.size() > 1) {
    canvas.end_overlay();
    canvas.start_overlay(pages[1], false);
    canvas.current_y(canvas.margin_top());
    canvas.current_x(canvas.margin_left());
    print_page_header_and_title(pass, body.continued_title);
  }
  print_section_heading(pass, kSummary.modal_options);
  draw_modal_premiums(pass, body.premiums);
  spacer(canvas);
  draw_footnotes(pass, page.footnotes);
  for (const std::string& note : body.state_notes) paragraph(canvas, note, 8);
  // Closes whichever overlay is open, the first page's or the second's.
  canvas.end_overlay();
}

void PrintPlanDesign(ProposalPass& pass) {
  Canvas& canvas = pass.form.canvas;
  const ReportContext& ctx = pass.ctx;
  print_summary_top(pass, kCover.title);
  TableLayout table;
  table.columns = {{Align::Left, kLabelColumn}, {Align::Left, pass.form.content_width - kLabelColumn}};
  // names[0] already holds both names for a shared plan. Separate joint plans add the partner
  // here, when the partner has a name.
  std::string names = insureds_of(ctx).names[0];
  if (ctx.joint_plan && !ctx.client.spouse_plan && !ctx.partner.primary_name.empty())
    names += " and " + ctx.partner.primary_name;
  table.rows.push_back({cell(kCover.prepared_for, true), cell(names)});
  std::string agent = ctx.agent.name;
  if (!ctx.agent.organization.empty()) agent += ", " + ctx.agent.organization;
  table.rows.push_back({cell(kCover.presented_by, true), cell(agent)});
  // The phone row has no label and sits directly under the agent.
  if (has_digits(ctx.agent.phone)) table.rows.push_back({cell(""), cell(ctx.agent.phone)});
  if (!ctx.agent.license_number.empty())
    table.rows.push_back({cell(kCover.license, true), cell(ctx.agent.license_number)});
  // The fixture's date of 12 December 2026 prints as "December 12, 2026".
  table.rows.push_back({cell(kCover.date, true), cell(base::FormatDate(ctx.today, "mmmm d, yyyy"))});
  canvas.current_x(canvas.margin_left());
  canvas.draw_table(table);
  print_section_heading(pass, kCover.design);
  draw_overview(pass, plan_overview_rows(ctx, pass.client));
  spacer(canvas);
  paragraph(canvas, kCover.closing, 10);
}

namespace {

// "***10% if only one becomes insured." gives "10".
std::string couples_percent(const ReportContext& ctx) {
  // Reads the plan state's couples note, skipping leading asterisks and taking the text up to the
  // first '%'. The result is empty when there is no plan state, no '%', or nothing between them,
  // and the couples note is then left out.
  if (ctx.plan_state == nullptr) return {};
  std::string note = ctx.plan_state->tables.couples_one_insured_note;
  const std::size_t start = note.find_first_not_of('*');
  const std::size_t end = note.find('%');
  if (start == std::string::npos || end == std::string::npos || end <= start) return {};
  return note.substr(start, end - start);
}

// The notes of the Important Notes page for this insured's case, in order.
std::vector<std::string> disclosure_notes(const ProposalPass& pass) {
  const model::Insured& i = pass.client;
  std::vector<std::string> notes{std::string(kDisclosure.illustrative), std::string(kDisclosure.rounded)};
  const bool couples = i.couples_discount || i.couples_one_policy || i.couples_two_policies;
  const std::string percent = couples_percent(pass.ctx);
  if (couples && !percent.empty())
    notes.push_back(std::string(kDisclosure.couples_before) + percent + std::string(kDisclosure.couples_after));
  // Counts the kinds of discount taken. The 35% cap note appears only when two or more apply, for
  // example preferred and couples.
  const int kinds = (i.preferred_discount ? 1 : 0) + (couples ? 1 : 0) + (i.multi_life_discount != 0 ? 1 : 0);
  if (kinds > 1) notes.emplace_back(kDisclosure.maximum);
  if (i.multi_life_discount != 0) notes.emplace_back(kDisclosure.multi_life);
  // The rates note and the outline note close every list.
  notes.emplace_back(kDisclosure.rates);
  notes.emplace_back(kDisclosure.outline);
  return notes;
}

}  // namespace

void PrintDisclosurePage(ProposalPass& pass) {
  Canvas& canvas = pass.form.canvas;
  print_page_header_and_title(pass, kDisclosure.title);
  for (const std::string& note : disclosure_notes(pass)) {
    spacer(canvas, 60);
    // Each note gets a spacer before it and a marker prefix.
    paragraph(canvas, "\x95  " + note, 10);
  }
}

void PrintExclusion(ProposalPass& pass) {
  const std::string& type = pass.ctx.plan_info.plan_type;
  // The PLTC and PSHR plan types get the partnership exclusions; every other type gets the
  // standard ones.
  const bool partnership = type == "PLTC" || type == "PSHR";
  print_page_header_and_title(pass, kExclusion.title);
  paragraph(pass.form.canvas, partnership ? kExclusion.partnership : kExclusion.standard, 10);
}

void PrintNatPartnershipPOS(ProposalPass& pass) {
  Canvas& canvas = pass.form.canvas;
  // The notice starts at the top-left of the content area.
  canvas.current_y(canvas.margin_top());
  canvas.current_x(canvas.margin_left());
  print_page_header_and_title(pass, kPointOfSale.title);
  paragraph(canvas, kPointOfSale.text, 10);
  spacer(canvas);
  std::string image(kPointOfSale.image);
  // A plan state's own picture name takes the place of the default when it is set.
  if (pass.ctx.plan_state != nullptr && !pass.ctx.plan_state->selection.partnership_image.empty())
    image = pass.ctx.plan_state->selection.partnership_image;
  // The notice keeps its proportions (8.5 by 10), as large as the page allows.
  const int room = canvas.page_height() - canvas.margin_bottom() - canvas.current_y() - 120;
  // The room is what is left above the bottom margin, less a 120-twip gap.
  int width = pass.form.content_width;
  // The height is 10/8.5 of the width, capped at the room, and the width is then recomputed from
  // the height. At 10800 twips wide with room to spare this gives 12705 high and 10799 wide. With
  // a room of 9000 it gives 9000 high and 7650 wide, centred 1575 twips in.
  int height = width * 10 / 8.5 > room ? room : static_cast<int>(width * 10 / 8.5);
  width = static_cast<int>(height * 8.5 / 10);
  const int x = canvas.margin_left() + (pass.form.content_width - width) / 2;
  // The picture is drawn 60 twips below the cursor, and the cursor is not moved afterwards.
  draw_app_picture(pass, image, x, canvas.current_y() + 60, width, height);
}

}  // namespace ltc::report
