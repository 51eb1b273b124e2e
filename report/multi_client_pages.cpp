/*
 * Builds the group proposal documents in a PrintForm it stores in ctx.print_form.
 * PrintMultiClientDocument prints a cover with the plan designs and a participants summary. It
 * then appends the participants' pages, stamps each with its plan number and may add the
 * partnership notice page. PrintOlderGroupDocument prints the plan-design and summary pages when
 * asked, and loads the members' saved documents before and after them. Both number the pages and
 * deliver through deliver(). They drop the form on return and on any std::exception, which is
 * reported as an unexpected form message.
 */
#include "report/multi_client_pages.h"

#include "base/files.h"
#include "base/text.h"
#include "base/vb_format.h"
#include "report/delivery.h"
#include "report/header.h"
#include "report/page_frame.h"
#include "report/page_parts.h"
#include "report/proposal.h"
#include "report/proposal_pages.h"

namespace ltc::report {
namespace {

constexpr std::string_view kModule = "frmPrint";

// The texts of the group pages.
struct GroupTexts {
  std::string_view logo = "CompanyLogo.png";
  std::string_view ny_office = "Administrative Office: 100 Church Street, New York, NY 10007";
  std::string_view multi_life_title = "Multi-Life Long Term Care Insurance";
  std::string_view title = "Long Term Care Insurance";
  std::string_view issued_in = "To be issued in ";
  std::string_view summary_title = "Participants Summary";
  std::string_view tax_rate = "Assumed combined, marginal federal, state and local Corporate Tax Rate (C-corp): ";
  std::string_view no_tax_rate = "None";
  std::string_view totals = "Totals";
  std::string_view after_tax = "Total After Tax Cost";
  std::string_view in_rates = "*Included in the Rates.";
  std::string_view maximum_discount = "THE MAXIMUM COMBINED DISCOUNT ALLOWED IS 35%.";
  std::string_view outline =
      "Premiums shown are yearly costs of each participant's chosen payment mode.  Please refer to the Outline of "
      "Coverage for a full description of the benefits, limitations and exclusions of the policy.";
  std::string_view design_title = "Plan Designs";
  std::string_view design_intro =
      "Each participant is illustrated with the plan designs below.  The participants summary and each "
      "participant's own pages follow.";
};
// All group-page texts come from this one constant.
constexpr GroupTexts kTexts{};

constexpr std::array<std::string_view, 9> kSummaryHeadings = {
    "Name", "Spouse/ Partner", "ID", "Age", "Preferred Discount", "Couple's Discount", "Plan 1", "Plan 2", "Plan 3"};
// Twips; they fill the 10,800-twip content width of a letter page.
constexpr std::array<int, 9> kSummaryWidths = {1800, 1500, 800, 500, 1100, 1100, 1334, 1333, 1333};
// The three plan-design columns share the rest: (10800 - 3600) / 3 = 2400 each.
constexpr int kLabelWidth = 3600;
// Twips from the top of the sheet: in the top margin, above the header.
constexpr int kPlanMarkTop = 360;

// Builds a one-span cell. Bold is only set when asked, and the alignment stays unset unless given.
TableCell cell(std::string_view text, bool bold = false, std::optional<Align> align = std::nullopt) {
  TableCell c;
  c.spans.push_back(Span{std::string(text)});
  if (bold) c.bold = true;
  c.align = align;
  return c;
}

// A ruled table whose first row holds the column headings, repeated on each
// page the table runs over.
template <typename Widths, typename Headings, typename AlignOf>
TableLayout boxed_summary_table(const Widths& widths, const Headings& headings, int heading_size,
                                AlignOf align_of) {
  // `align_of(i)` picks each column's alignment by index. The heading cells are bold and centred
  // at `heading_size`, whatever their column's alignment.
  TableLayout table;
  for (std::size_t i = 0; i < widths.size(); ++i) table.columns.push_back({align_of(i), widths[i]});
  table.border = TableBorder::All;
  table.header_rows = 1;
  table.header_back_color = Color{230, 230, 230};
  std::vector<TableCell> heading;
  for (const std::string_view text : headings) {
    heading.push_back(cell(text, true, Align::Centre));
    heading.back().font_size = heading_size;
  }
  table.rows.push_back(std::move(heading));
  return table;
}

// An empty optional gives an empty cell rather than a zero amount.
std::string money(const std::optional<double>& value) {
  return value ? base::Format(*value, "$##,###,##0.00") : std::string();
}

// A single-column, borderless table of `width`, placed from the left margin so the text centres on
// the content width.
void centred_line(Canvas& canvas, int width, std::string_view text, double size, bool bold) {
  TableLayout t;
  t.columns = {{Align::Centre, width}};
  TableCell c = cell(text, bold);
  c.font_size = size;
  t.rows.push_back({c});
  canvas.current_x(canvas.margin_left());
  canvas.draw_table(t);
}

// PrintNewMulticlientHeader: logo, New York office line, the titles.
void print_group_header(ProposalPass& pass, const MultiClientGroup& group) {
  Canvas& canvas = pass.form.canvas;
  const int width = pass.form.content_width;
  // The 2880 × 720 logo is centred on the content width: (10800 - 2880) / 2 = 3960 twips from the
  // left margin.
  constexpr int kLogoWidth = 2880;
  constexpr int kLogoHeight = 720;
  const int top = canvas.current_y();
  if (draw_app_picture(pass, kTexts.logo, canvas.margin_left() + (width - kLogoWidth) / 2, top, kLogoWidth,
                       kLogoHeight)) {
    // The pen only moves below the logo when the picture was drawn, so a missing logo leaves no
    // gap.
    canvas.current_y(top + kLogoHeight + 120);
  }
  // The administrative office line is printed for New York clients only.
  if (pass.client.state == "NY") centred_line(canvas, width, kTexts.ny_office, 9, true);
  centred_line(canvas, width, group.multi_life_product ? kTexts.multi_life_title : kTexts.title, 16, true);
  centred_line(canvas, width, std::string(kTexts.issued_in) + pass.client.state_name, 12, false);
  canvas.current_y(canvas.current_y() + 240);
}

// A shared plan shows "No*" whatever the discount flag, pointing to the "*Included in the Rates."
// note.
std::string yes_no(bool yes, bool shared) {
  if (shared) return "No*";
  return yes ? "Yes" : "No";
}

// PrintNewMulticlientGroupSummary.
void print_participants_summary(ProposalPass& pass, const MultiClientGroup& group) {
  Canvas& canvas = pass.form.canvas;
  const int width = pass.form.content_width;
  centred_line(canvas, width, kTexts.summary_title, 14, true);
  canvas.current_y(canvas.current_y() + 120);
  std::string rate =
      group.tax_rate ? base::Format(*group.tax_rate, "General Number") + "%." : std::string(kTexts.no_tax_rate);
  TableLayout line;
  line.columns = {{Align::Left, width}};
  line.rows.push_back({cell(std::string(kTexts.tax_rate) + rate)});
  canvas.current_x(canvas.margin_left());
  canvas.draw_table(line);
  canvas.current_y(canvas.current_y() + 120);

  // Name, partner and ID columns sit left, age and the two discounts centre, and the plan amounts
  // right.
  TableLayout table = boxed_summary_table(kSummaryWidths, kSummaryHeadings, 9, [](std::size_t i) {
    return i >= 6 ? Align::Right : (i >= 3 ? Align::Centre : Align::Left);
  });
  bool shared_rows = false;
  for (const ParticipantSummaryRow& row : group.rows) {
    shared_rows = shared_rows || row.shared_plan;
    table.rows.push_back({cell(row.name), cell(row.partner_name), cell(row.id), cell(std::to_string(row.age)),
                          cell(yes_no(row.preferred, row.shared_plan)), cell(yes_no(row.couples, row.shared_plan)),
                          cell(money(row.plans[0])), cell(money(row.plans[1])), cell(money(row.plans[2]))});
  }
  std::vector<TableCell> totals{cell(kTexts.totals, true)};
  std::vector<TableCell> after_tax{cell(kTexts.after_tax, true)};
  // The label spans the six columns before the plans; the spanned places
  // stay empty.
  totals.back().column_span = 6;
  after_tax.back().column_span = 6;
  totals.resize(6);
  after_tax.resize(6);
  for (const PlanDesignColumn& plan : group.plans) {
    totals.push_back(cell(plan.illustrated ? money(plan.total) : std::string(), true));
    after_tax.push_back(cell(plan.illustrated ? money(plan.after_tax) : std::string(), true));
  }
  table.rows.push_back(totals);
  table.rows.push_back(after_tax);
  canvas.current_x(canvas.margin_left());
  canvas.draw_table(table);
  canvas.current_y(canvas.current_y() + 120);

  // Shared-plan rows are left out, since they show "No*" and their discount is noted as included
  // in the rates.
  bool preferred = false;
  bool couples = false;
  for (const auto& row : group.rows) {
    preferred = preferred || (row.preferred && !row.shared_plan);
    couples = couples || (row.couples && !row.shared_plan);
  }
  std::vector<std::string> notes;
  if (shared_rows) notes.emplace_back(kTexts.in_rates);
  const std::string discounts =
      discount_note(preferred, couples, group.multi_life_discount, group.small_business_discount);
  if (!discounts.empty()) notes.push_back(discounts);
  // For example, a preferred row plus a multi-life discount gives 2, so the 35% limit note is
  // added.
  const int discount_kinds =
      int{preferred} + int{couples} + int{group.multi_life_discount} + int{group.small_business_discount};
  if (discount_kinds > 1) notes.emplace_back(kTexts.maximum_discount);
  // The outline note always comes last, after any rates and discount notes, all at 8 pt.
  notes.emplace_back(kTexts.outline);
  TableLayout note_table;
  note_table.columns = {{Align::Left, width}};
  for (const auto& note : notes) {
    TableCell c = cell(note);
    c.font_size = 8;
    note_table.rows.push_back({c});
  }
  canvas.current_x(canvas.margin_left());
  canvas.draw_table(note_table);
}

constexpr std::array<std::string_view, 11> kOlderHeadings = {"Employee Name",
                                                             "Age",
                                                             "Partner Name",
                                                             "State",
                                                             "Preferred Health Discount",
                                                             "Couple's Discount",
                                                             "Multi Life Discount",
                                                             "Small Business Discount",
                                                             "# Plans Proposed",
                                                             "Yearly Payment Total",
                                                             "Yearly After Tax Cost"};
// Twips, filling the 10,800-twip content width of a letter page.
constexpr std::array<int, 11> kOlderWidths = {1590, 450, 1480, 560, 840, 840, 840, 840, 860, 1250, 1250};

// PrintGroupSummary: the older group summary page.
void print_older_group_summary(ProposalPass& pass, const OlderGroupSummary& summary) {
  Canvas& canvas = pass.form.canvas;
  const int width = pass.form.content_width;
  centred_line(canvas, width, "LTC Insurance Proposal for", 14, true);
  centred_line(canvas, width, summary.company, 14, true);
  canvas.current_y(canvas.current_y() + 120);
  // The rate line here starts with "*", and shared rows are marked "No**", matching the "**" note
  // below.
  const std::string rate =
      summary.tax_rate ? base::Format(*summary.tax_rate, "General Number") + "%." : std::string(kTexts.no_tax_rate);
  TableLayout line;
  line.columns = {{Align::Left, width}};
  line.rows.push_back({cell("*" + std::string(kTexts.tax_rate) + rate)});
  canvas.current_x(canvas.margin_left());
  canvas.draw_table(line);
  canvas.current_y(canvas.current_y() + 120);

  // The name and partner columns sit left, the two money columns (9 and 10) right, all others
  // centre.
  TableLayout table = boxed_summary_table(kOlderWidths, kOlderHeadings, 8, [](std::size_t i) {
    return i == 0 || i == 2 ? Align::Left : (i >= 9 ? Align::Right : Align::Centre);
  });
  bool shared_rows = false;
  const auto mark = [](bool yes, bool shared) {
    return shared ? std::string("No**") : std::string(yes ? "Yes" : "No");
  };
  for (const OlderGroupRow& r : summary.rows) {
    shared_rows = shared_rows || r.shared_plan;
    std::vector<TableCell> row{cell(r.name),
                               cell(std::to_string(r.age)),
                               cell(r.partner_name),
                               cell(r.state),
                               cell(mark(r.preferred, r.shared_plan)),
                               cell(mark(r.couples, r.shared_plan)),
                               cell(r.multi_life ? "Yes" : "No"),
                               cell(r.small_business ? "Yes" : "No"),
                               cell(std::to_string(r.plans)),
                               cell(money(r.yearly_total)),
                               cell(money(r.after_tax))};
    // Body rows use 9 pt against the 8-pt headings.
    for (auto& c : row) c.font_size = 9;
    table.rows.push_back(std::move(row));
  }
  std::vector<TableCell> total{cell("Total Corporate Cost", true)};
  // The label spans nine columns; resize(9) pads with eight empty cells so the two totals fall in
  // columns 9 and 10.
  total.back().column_span = 9;
  total.resize(9);
  total.push_back(cell(money(summary.total), true));
  total.push_back(cell(money(summary.after_tax_total), true));
  for (auto& c : total) c.font_size = 9;
  table.rows.push_back(std::move(total));
  canvas.current_x(canvas.margin_left());
  canvas.draw_table(table);
  // The "**" note is only printed when some row was shown as a shared plan.
  if (shared_rows) {
    canvas.current_y(canvas.current_y() + 120);
    TableLayout note;
    note.columns = {{Align::Left, width}};
    TableCell c = cell("**Included in the Rates.");
    c.font_size = 8;
    note.rows.push_back({c});
    canvas.current_x(canvas.margin_left());
    canvas.draw_table(note);
  }
}

// not_set, and any value outside the listed cases, prints "N/A".
std::string inflation_text(const model::Insured& i) {
  switch (i.inflation) {
    case model::Inflation::none:
      return "None";
    case model::Inflation::simple_5:
      return "5% Simple";
    case model::Inflation::compound_5:
      return "5% Compound";
    case model::Inflation::compound_3:
      return "3% Compound";
    case model::Inflation::not_set:
      break;
  }
  return "N/A";
}

// 99999 means unlimited. Otherwise values above 10 read as days and 10 or below as years: 5 gives
// "5 Years", 365 gives "365 Days".
std::string period_text(const model::Insured& i) {
  if (i.benefit_period == 99999) return "Unlimited";
  return std::to_string(i.benefit_period) + (i.benefit_period > 10 ? " Days" : " Years");
}

std::string included(bool on) { return on ? "Included" : "None"; }

// The plan-design table of the cover page: one column per design.
void print_plan_designs(ProposalPass& pass, const MultiClientGroup& group) {
  Canvas& canvas = pass.form.canvas;
  const int width = pass.form.content_width;
  centred_line(canvas, width, kTexts.design_title, 14, true);
  canvas.current_y(canvas.current_y() + 120);
  TableLayout intro;
  intro.columns = {{Align::Left, width}};
  intro.rows.push_back({cell(kTexts.design_intro)});
  canvas.current_x(canvas.margin_left());
  canvas.draw_table(intro);
  canvas.current_y(canvas.current_y() + 120);

  const int plan_width = (width - kLabelWidth) / 3;
  TableLayout table;
  table.columns = {{Align::Left, kLabelWidth}};
  for (int i = 0; i < 3; ++i) table.columns.push_back({Align::Centre, plan_width});
  table.border = TableBorder::All;
  table.header_rows = 1;
  table.header_back_color = Color{230, 230, 230};
  table.rows.push_back({cell("Plan Options", true), cell("Plan 1", true), cell("Plan 2", true), cell("Plan 3", true)});
  // The first plan that has a record decides the label: a product name containing "Select", in any
  // case, selects the daily wording. With no record the monthly label is used.
  const bool daily = [&] {
    for (const auto& plan : group.plans) {
      if (plan.record) return base::icontains(plan.record->product, "Select");
    }
    return false;
  }();
  using Value = std::string (*)(const model::Insured&);
  struct Row {
    std::string_view label;
    Value value;
  };
  const Row rows[] = {
      {daily ? "Daily Benefit Maximum:" : "Monthly Maximum:",
       [](const model::Insured& i) { return base::Format(i.benefit_max, "$##,###,##0"); }},
      {"Benefit Multiplier:", period_text},
      {"Elimination Period:", [](const model::Insured& i) { return std::to_string(i.elimination_period) + " Days"; }},
      {"Inflation Protection:", inflation_text},
      {"High Limit Residential Care Option:", [](const model::Insured& i) { return included(i.assisted_living); }},
      {"Assisted Living Care Option:", [](const model::Insured& i) { return included(i.assisted_living); }},
      {"Increased Home Care Benefit:", [](const model::Insured& i) { return included(i.informal_care); }},
      {"Restoration of Benefits Option:", [](const model::Insured& i) { return included(i.restoration_benefit); }},
      {"Premium Payment Period",
       [](const model::Insured& i) {
         return std::string(i.payment_option == model::PaymentOption::lifetime ? "Lifetime" : "Limited");
       }},
      {"Limited Pay Option",
       [](const model::Insured& i) {
         // Only the two limited-pay options name a period; lifetime pay shows "None".
         switch (i.payment_option) {
           case model::PaymentOption::ten_pay:
             return std::string("10-Pay");
           case model::PaymentOption::pay_to_65:
             return std::string("Pay-to-65");
           case model::PaymentOption::lifetime:
             break;
         }
         return std::string("None");
       }},
  };
  for (const Row& row : rows) {
    std::vector<TableCell> cells{cell(row.label, true)};
    // A plan without a record shows "N/A" in every option row. The row gets one cell per entry of
    // group.plans, while the heading row names three plans.
    for (const auto& plan : group.plans) cells.push_back(cell(plan.record ? row.value(*plan.record) : "N/A"));
    table.rows.push_back(cells);
  }
  canvas.current_x(canvas.margin_left());
  canvas.draw_table(table);
}

// "Plan n" at the top right of each participant page, above the header.
void mark_plans(Canvas& canvas, int first_page, const std::vector<int>& plans) {
  const CanvasFormatGuard saved(canvas);
  canvas.font_name("Arial");
  canvas.font_size(9);
  canvas.font_bold(true);
  for (std::size_t i = 0; i < plans.size(); ++i) {
    canvas.start_overlay(first_page + static_cast<int>(i), false);
    const std::string text = "Plan " + std::to_string(plans[i]);
    canvas.current_x(canvas.page_width() - canvas.margin_right() - canvas.text_width(text));
    canvas.current_y(kPlanMarkTop);
    canvas.print_text(text);
    canvas.end_overlay();
  }
}

// Under the host, the pages are written as EMF files to the relay path, and the returned list
// replaces files_written. A PDF is also written atomically into the case folder and added to that
// list, and the page count is taken from the document. Otherwise display options are processed and
// nothing is written here.
void deliver(ReportContext& ctx, PrintForm& form) {
  const Document& doc = form.canvas.document();
  if (ctx.under_host) {
    ctx.files_written = CreateEMF(doc, form.renderer(), ctx.relay_path);
    const std::string pdf = in_case_folder(ctx, std::string(kIllustrationName) + ".pdf");
    base::write_file_atomic(pdf, form.renderer().pdf(doc));
    ctx.files_written.push_back(pdf);
    ctx.plan_info.page_count = static_cast<std::int16_t>(doc.pages.size());
    return;
  }
  ProcessDisplayOptions(ctx, true, 1);
}

// The group document's form: half-inch margins all round.
PrintForm& new_group_form(ReportContext& ctx) {
  ctx.print_form = std::make_unique<PrintForm>(ctx);
  Canvas& canvas = ctx.print_form->canvas;
  canvas.margin_left(720);
  canvas.margin_right(720);
  canvas.margin_top(720);
  canvas.margin_bottom(720);
  return *ctx.print_form;
}

}  // namespace

void PrintOlderGroupDocument(ReportContext& ctx, bool plan_design_page, bool summary_page,
                             const OlderGroupSummary& summary, const std::vector<std::string>& member_files) {
  messages::ContextGuard guard(ctx.reporter, kModule, "Sub PrintGroupSummary");
  try {
    PrintForm& form = new_group_form(ctx);
    Canvas& canvas = form.canvas;
    std::size_t first_member = 0;
    // With neither page requested, the first member's saved document becomes the start of the
    // document. When its file is missing, nothing is started and only later members can supply
    // pages.
    if (!plan_design_page && !summary_page) {
      if (!member_files.empty() && base::file_exists(member_files.front())) {
        canvas.load_document(member_files.front(), false);
      }
    } else {
      canvas.start_document();
      form.content_width = canvas.page_width() - canvas.margin_left() - canvas.margin_right();
      canvas.font_name("Arial");
      canvas.font_size(kFormFontSize);
      ProposalPass pass{ctx, form, ctx.client, 1};
      if (plan_design_page) PrintPlanDesign(pass);
      if (summary_page) {
        // A page break is only needed when both pages are printed.
        if (plan_design_page) canvas.new_page();
        print_older_group_summary(pass, summary);
      }
      canvas.end_document();
      if (!member_files.empty() && base::file_exists(member_files.front())) {
        // The first member's document is appended after the printed pages.
        canvas.load_document(member_files.front(), true);
      }
    }
    // In both branches the first member file has already been handled, so appending starts at the
    // second.
    first_member = 1;
    for (std::size_t i = first_member; i < member_files.size(); ++i) {
      // A member that printed nothing left no file.
      if (base::file_exists(member_files[i])) canvas.load_document(member_files[i], true);
    }
    // When no page was printed or loaded, the form is dropped without numbering or delivery.
    if (canvas.page_count() == 0) {
      ctx.print_form.reset();
      return;
    }
    ctx.page_count = OverlayPageNumbers(canvas, 1, 1);
    // Under the host deliver() sets the plan page count from the document instead.
    if (!ctx.under_host) ctx.plan_info.page_count = ctx.page_count;
    deliver(ctx, form);
    ctx.print_form.reset();
  } catch (const std::exception& e) {
    ctx.print_form.reset();
    report_form_message(ctx, kModule, "Sub PrintGroupSummary", e.what(), messages::kUnexpected);
  }
}

// Joins the names with commas and " and " before the last. All four give "preferred health,
// couples, multi life and small business"; one gives just that name. With none the result is
// empty, so the caller adds no note.
std::string discount_note(bool preferred, bool couples, bool multi_life, bool small_business) {
  std::vector<std::string_view> names;
  if (preferred) names.emplace_back("preferred health");
  if (couples) names.emplace_back("couples");
  if (multi_life) names.emplace_back("multi life");
  if (small_business) names.emplace_back("small business");
  if (names.empty()) return {};
  std::string joined;
  for (std::size_t i = 0; i < names.size(); ++i) {
    if (i > 0) joined += i + 1 == names.size() ? " and " : ", ";
    joined += names[i];
  }
  return "The above premium includes a " + joined + " discount.";
}

// `participant_pages` is taken by value so each page can be moved into the document; the emptied
// entries are cleared after the move.
void PrintMultiClientDocument(ReportContext& ctx, const MultiClientGroup& group,
                              std::vector<ParticipantPage> participant_pages) {
  messages::ContextGuard guard(ctx.reporter, kModule, "Sub SetUpSummaryPages");
  try {
    PrintForm& form = new_group_form(ctx);
    Canvas& canvas = form.canvas;
    canvas.start_document();
    form.content_width = canvas.page_width() - canvas.margin_left() - canvas.margin_right();
    canvas.font_name("Arial");
    canvas.font_size(kFormFontSize);
    ProposalPass pass{ctx, form, ctx.client, 1};
    // The cover with the plan designs, then the participants summary.
    print_group_header(pass, group);
    print_plan_designs(pass, group);
    canvas.new_page();
    print_group_header(pass, group);
    print_participants_summary(pass, group);
    canvas.end_document();
    auto& pages = canvas.document().pages;
    // The participant pages are appended after end_document, and their first 1-based page number
    // follows the cover pages: after a two-page cover it is 3.
    const int first_participant_page = static_cast<int>(pages.size()) + 1;
    std::vector<int> plans;
    plans.reserve(participant_pages.size());
    for (auto& p : participant_pages) {
      pages.push_back(std::move(p.page));
      plans.push_back(p.plan);
    }
    participant_pages.clear();
    mark_plans(canvas, first_participant_page, plans);
    // The notice is a new empty page drawn as an overlay. It is added after the plan marks, so it
    // carries no "Plan n".
    if (ctx.nat_partnership_state) {
      pages.emplace_back();
      canvas.start_overlay(static_cast<int>(pages.size()), false);
      PrintNatPartnershipPOS(pass);
      canvas.end_overlay();
    }
    // Page numbers are overlaid on every page, including the appended participant pages and the
    // notice.
    ctx.page_count = OverlayPageNumbers(canvas, 1, 1);
    if (!ctx.under_host) ctx.plan_info.page_count = ctx.page_count;
    deliver(ctx, form);
    ctx.print_form.reset();
  } catch (const std::exception& e) {
    ctx.print_form.reset();
    report_form_message(ctx, kModule, "Sub SetUpSummaryPages", e.what(), messages::kUnexpected);
  }
}

}  // namespace ltc::report
