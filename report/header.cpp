/*
 * Draws the header material of the proposal, preview and grid pages. Text is assembled as
 * rich-text fragments, with user-supplied names escaped, and passed through table and paragraph
 * calls on the canvas. PrintHeader lays out the title, company, plan line, slogan and the
 * three-cell details row. form_number_footer chooses the footer text by company code, state and
 * template. The page-start handlers draw a title block or a survey header on each new page
 * according to the display mode.
 */
#include "report/header.h"

#include "base/datetime.h"
#include "base/text.h"

namespace ltc::report {
namespace {

constexpr std::string_view kAdministrativeOffice = "Administrative Office: 50 State Street, Albany, New York 12207";
constexpr std::string_view kSlogan = "{\\i Planning today for the care of tomorrow{\\super SM}}";
constexpr int kTitleOffset = 100;  // twips left of the centre, as the grid pages were laid out

// Sets a reduced line spacing for one empty paragraph and then restores 100, so spacer(canvas, 50)
// leaves about half a line.
void spacer(Canvas& canvas, int percent) {
  canvas.line_spacing(percent);
  canvas.print_paragraph("");
  canvas.line_spacing(100);
}

bool blank(std::string_view s) { return base::trim(s).empty(); }

// Codes 1 to 5 leave out the slogan in PrintHeader.
bool is_private_label(std::uint8_t company_code) { return company_code >= 1 && company_code <= 5; }

// GetClient: the insured of this pass, with the partner on a shared plan.
std::string client_cell(const model::Insured& client) {
  std::string names = rich_escape(client.primary_name);
  std::string ages = "Age " + std::to_string(client.primary_age);
  // A shared plan with a named spouse gives "Ages 55 and 53". Otherwise the result is "Age 55".
  if (client.spouse_plan && !blank(client.spouse_name)) {
    names += " and " + rich_escape(client.spouse_name);
    ages = "Ages " + std::to_string(client.primary_age) + " and " + std::to_string(client.spouse_age);
  }
  std::string cell = "{{\\b Prepared for:}\\line " + names + "\\line " + ages;
  if (!blank(client.state_name)) cell += ", " + rich_escape(client.state_name);
  return cell + "}";
}

// GetPFSeries with the preparation date.
std::string series_cell(const ReportContext& ctx, const model::Insured& client) {
  std::string cell = "{{\\b Date Prepared:}\\line " + base::FormatDate(ctx.today, "mmmm d, yyyy");
  // When the client has no short product name, the plan type is shown instead.
  const std::string series = blank(client.short_product) ? ctx.plan_info.plan_type : client.short_product;
  if (!blank(series)) cell += "\\line {\\b Plan Series:} " + rich_escape(base::trim(series));
  return cell + "}";
}

// A number as the phone mask left it: an empty one is only the mask's
// punctuation, "() -", and shows nothing.
bool has_number(std::string_view formatted) { return formatted.find_first_not_of("()- ") != std::string_view::npos; }

// GetAgent.
std::string agent_cell(const model::Agent& agent) {
  std::string cell = "{{\\b Prepared by:}";
  // Each of the name and organization gets its own line only when it is not blank.
  for (const std::string* line : {&agent.name, &agent.organization}) {
    if (!blank(*line)) cell += "\\line " + rich_escape(base::trim(*line));
  }
  if (!blank(agent.license_number)) cell += "\\line License # " + rich_escape(base::trim(agent.license_number));
  if (has_number(agent.phone)) cell += "\\line " + rich_escape(base::trim(agent.phone));
  if (has_number(agent.fax)) cell += "\\line Fax " + rich_escape(base::trim(agent.fax));
  return cell + "}";
}

void print_details_row(Canvas& canvas, const ReportContext& ctx, const model::Insured& client, int width) {
  // The middle column takes the remainder, so the three widths add up to exactly `width`: 10000
  // gives 3333, 3334 and 3333.
  const int third = width / 3;
  canvas.table_border(TableBorder::TopBottom);
  CellTable t = canvas.start_table();
  t.size(1, 3)
      .column(0, third, Align::Left)
      .column(1, width - 2 * third, Align::Centre)
      .column(2, third, Align::Right)
      .text(0, 0, client_cell(client))
      .text(0, 1, series_cell(ctx, client))
      .text(0, 2, agent_cell(ctx.agent));
  canvas.end_table();
  // The border is reset so that later tables are not drawn with top and bottom rules.
  canvas.table_border(TableBorder::None);
}

// The title block of the preview and grid documents: the company title
// centred, then the product and the document's name.
void print_title_block(Canvas& canvas, const ReportContext& ctx, std::string_view subtitle) {
  CanvasFormatGuard saved(canvas);
  canvas.alignment(alignment_from_code(1));
  canvas.font_bold(true);
  canvas.font_size(16);
  canvas.line_spacing(100);
  canvas.current_y(canvas.margin_top());
  // The title is centred on the sheet, not between the margins, and then shifted left. For
  // example, a 12240-twip page and a 4000-twip title start at 4120 - 100 = 4020.
  canvas.current_x((canvas.page_width() - canvas.text_width(ctx.report_title)) / 2 - kTitleOffset);
  // The title is placed on the sheet, not in the margins: it never wraps.
  const int right_margin = canvas.margin_right();
  canvas.margin_right(0);
  canvas.print_text(ctx.report_title);
  canvas.margin_right(right_margin);
  canvas.print_text("\r");
  canvas.font_size(14);
  // Each "\r" ends a line, so the product and the subtitle fall on lines of their own below the
  // title.
  canvas.print_text("\r" + ctx.client.product);
  canvas.print_text("\r");
  canvas.print_paragraph("\r" + std::string(subtitle));
  spacer(canvas, 50);
}

// The average-cost-of-care survey header, repeated on every page of it.
void print_cost_of_care_header(Canvas& canvas) {
  CanvasFormatGuard saved(canvas);
  // 720 twips is half an inch on every side.
  canvas.margin_left(720);
  canvas.margin_right(720);
  canvas.margin_top(720);
  canvas.margin_bottom(720);
  canvas.current_x(canvas.margin_left());
  canvas.current_y(canvas.margin_top());
  const int width = canvas.page_width() - canvas.margin_left() - canvas.margin_right();
  const std::string w = std::to_string(width);
  canvas.font_bold(true);
  canvas.font_size(14);
  canvas.table_border(TableBorder::None);
  canvas.draw_table_text("^" + w + ";Average Nursing Home Cost of Care;");
  canvas.font_bold(false);
  canvas.font_size(10);
  canvas.draw_table_text("^" + w + ";Average daily and annual cost of a private room, by state;");
  spacer(canvas, 50);
  // As in the details row, the third column takes the remainder of the width.
  const int state = width / 3;
  const int daily = width / 3;
  canvas.font_bold(true);
  canvas.table_border(TableBorder::TopBottom);
  canvas.draw_table_text("<" + std::to_string(state) + "|>" + std::to_string(daily) + "|>" +
                         std::to_string(width - state - daily) + ";State|Average Daily Cost|Rounded Annual Average;");
}

}  // namespace

std::string rich_escape(std::string_view text) {
  std::string out;
  out.reserve(text.size());
  for (const char c : text) {
    // Backslash and braces are rich-text control characters; "a{b}" becomes "a\{b\}".
    if (c == '\\' || c == '{' || c == '}') out += '\\';
    out += c;
  }
  return out;
}

std::string plan_title_text(const ReportContext& ctx, const model::Insured& client) {
  const std::string& name = client.product;
  // Display mode -2 uses a plain " ®" instead of a superscript one.
  std::string mark = ctx.display_mode == -2 ? " \xAE" : "{\\super  \xAE}";
  // The product-name checks are case-insensitive and replace the registered mark. The second check
  // applies only when neither plan_info.partnership nor the name mentions a partnership.
  if (base::icontains(name, "Tarns")) {
    mark = "{\\super TM}";
  } else if (base::icontains(name, "Oriel") && !ctx.plan_info.partnership && !base::icontains(name, "Partnership")) {
    mark = "{\\super SM}";
  }
  return "{Long Term Care " + rich_escape(name) + mark + " PLAN}";
}

void PrintHeader(Canvas& canvas, const ReportContext& ctx, const model::Insured& client, double title_size,
                 int content_width) {
  const std::string w = std::to_string(content_width);
  // The caller's size is restored after the larger plan title.
  const double caller_size = canvas.font_size();
  canvas.line_spacing(100);
  canvas.alignment(alignment_from_code(7));
  canvas.font_bold(true);
  canvas.print_paragraph("\r" + ctx.report_title);
  canvas.print_paragraph(base::upper(ctx.plan_info.company_name));
  spacer(canvas, 25);
  canvas.font_bold(false);
  canvas.table_border(TableBorder::None);

  if (client.state == "NY") {
    canvas.font_bold(true);
    canvas.draw_table_text("^" + w + ";" + std::string(kAdministrativeOffice) + ";");
    canvas.font_bold(false);
  }

  canvas.font_size(title_size);
  canvas.draw_table_text("^" + w + ";" + plan_title_text(ctx, client) + ";");
  canvas.font_size(caller_size);
  // Partnership cases in New York read "To be issued in" before the state name.
  const std::string where = ctx.ny_partnership_state ? "To be issued in " : "for ";
  canvas.draw_table_text("^" + w + ";" + where + client.state_name + ";");

  spacer(canvas, 25);
  if (!is_private_label(ctx.plan_info.company_code)) {
    canvas.draw_table_text("^" + w + ";" + std::string(kSlogan) + ";");
    spacer(canvas, 50);
  }
  canvas.alignment(alignment_from_code(1));
  const double before = canvas.font_size();
  // The details row is drawn one point smaller than the surrounding text, and the size is restored
  // afterwards.
  canvas.font_size(before - 1);
  print_details_row(canvas, ctx, client, content_width);
  canvas.font_size(before);
  spacer(canvas, 50);
}

std::string form_number_footer(const ReportContext& ctx, const model::Insured& client) {
  const std::string& state = client.state;
  const std::string type = base::trim(ctx.plan_info.plan_type);
  const bool care_and_shared = type == "LTC" || type == "SHR";
  // These return two '|'-separated parts, the form and the preparation date. The fixed texts below
  // return three parts with the last two empty.
  auto bare = [&](std::string_view form, std::string_view date_format) {
    return std::string(form) + "|Prepared " + base::FormatDate(ctx.today, date_format);
  };
  switch (ctx.plan_info.company_code) {
    case 3:
      return "Form Number: 82154||";
    case 2:
      return "Form Number: 76384||";
    case 4:
      return "Form Number: 76382||";
    case 5:
      return "Form Number: 76385||";
    case 1:
      return state == "KS" ? "Form Number: 81254KSBL (09/2005)||" : "Form Number: 81254MOBL (09/2005)||";
    // Code 7 has its own form only in Texas. Elsewhere it falls through to the rules below.
    case 7:
      if (state == "TX")
        return care_and_shared ? "Form Number: 82154 CS (09/2005)||" : "Form Number: 82154 PC (09/2005)||";
      break;
    default:
      break;
  }
  // The partnership check must come before the plain New York one, since a partnership case would
  // otherwise take the New York form.
  if (ctx.ny_partnership_state) return bare("43152NYP 05/01/08", "MM/DD/YY");
  if (state == "NY") return bare(care_and_shared ? "43152CSNY 05/01/08" : "43152PCNY 05/01/08", "MM/DD/YY");
  if (!ctx.varden21_template) return "Form Number: 82154 (09/2005)||";
  return bare("43152 06/12/07", "MM/DD/YYYY");
}

// Display modes other than 4 and 99 draw nothing at the start of a page.
void vp_NewPage(Canvas& canvas, const ReportContext& ctx) {
  if (ctx.display_mode == 4) {
    print_title_block(canvas, ctx, "Cost of Waiting Premium Preview");
  } else if (ctx.display_mode == 99) {
    print_cost_of_care_header(canvas);
  }
}

void vsPrintPlan_NewPage(Canvas& canvas, const ReportContext& ctx, int grid_kind) {
  print_title_block(canvas, ctx, grid_kind == 2 ? "Rate Guide" : "Modal Rates");
}

void vsPrintPrems_NewPage(Canvas& canvas, const ReportContext& ctx) {
  print_title_block(canvas, ctx, "Premium Preview");
}

void install_page_handlers(Canvas& canvas, const ReportContext& ctx) {
  // The handler keeps a reference to ctx, so ctx must outlive every page the canvas starts.
  canvas.on_page_start([&ctx](Canvas& c) { vp_NewPage(c, ctx); });
}

}  // namespace ltc::report
