#include "report/header.h"

#include "base/datetime.h"
#include "base/text.h"

namespace ltc::report {
namespace {

constexpr std::string_view kAdministrativeOffice = "Administrative Office: 50 State Street, Albany, New York 12207";
constexpr std::string_view kSlogan = "{\\i Planning today for the care of tomorrow{\\super SM}}";
constexpr int kTitleOffset = 100;  // twips left of the centre, as the grid pages were laid out

void spacer(Canvas& vp, int percent) {
  vp.line_spacing(percent);
  vp.print_paragraph("");
  vp.line_spacing(100);
}

bool blank(std::string_view s) { return base::trim(s).empty(); }

bool is_private_label(std::uint8_t company_code) { return company_code >= 1 && company_code <= 5; }

// GetClient: the insured of this pass, with the partner on a shared plan.
std::string client_cell(const model::cClient& client) {
  std::string names = rich_escape(client.PrimaryName);
  std::string ages = "Age " + std::to_string(client.PrimaryAge);
  if (client.SpousePlan && !blank(client.SpouseName)) {
    names += " and " + rich_escape(client.SpouseName);
    ages = "Ages " + std::to_string(client.PrimaryAge) + " and " + std::to_string(client.SpouseAge);
  }
  std::string cell = "{{\\b Prepared for:}\\line " + names + "\\line " + ages;
  if (!blank(client.StateName)) cell += ", " + rich_escape(client.StateName);
  return cell + "}";
}

// GetPFSeries with the preparation date.
std::string series_cell(const ReportContext& ctx, const model::cClient& client) {
  std::string cell = "{{\\b Date Prepared:}\\line " + base::FormatDate(ctx.today, "mmmm d, yyyy");
  const std::string series = blank(client.ShortProd) ? ctx.guPlanInfo.plantype : client.ShortProd;
  if (!blank(series)) cell += "\\line {\\b Plan Series:} " + rich_escape(base::trim(series));
  return cell + "}";
}

// GetAgent.
std::string agent_cell(const model::cAgent& agent) {
  std::string cell = "{{\\b Prepared by:}";
  for (const std::string* line : {&agent.Name, &agent.Organization}) {
    if (!blank(*line)) cell += "\\line " + rich_escape(base::trim(*line));
  }
  if (!blank(agent.License_num)) cell += "\\line License # " + rich_escape(base::trim(agent.License_num));
  if (!blank(agent.Phn_num)) cell += "\\line " + rich_escape(base::trim(agent.Phn_num));
  return cell + "}";
}

void print_details_row(Canvas& vp, const ReportContext& ctx, const model::cClient& client, int width) {
  const int third = width / 3;
  vp.TableBorder(TableBorder::TopBottom);
  CellTable t = vp.start_table();
  t.size(1, 3)
      .column(0, third, Align::Left)
      .column(1, width - 2 * third, Align::Centre)
      .column(2, third, Align::Right)
      .text(0, 0, client_cell(client))
      .text(0, 1, series_cell(ctx, client))
      .text(0, 2, agent_cell(ctx.guAgent));
  vp.end_table();
  vp.TableBorder(TableBorder::None);
}

// The title block of the preview and grid documents: the company title
// centred, then the product and the document's name.
void print_title_block(Canvas& vp, const ReportContext& ctx, std::string_view subtitle) {
  CanvasFormatGuard saved(vp);
  vp.alignment(alignment_from_code(1));
  vp.FontBold(true);
  vp.FontSize(16);
  vp.line_spacing(100);
  vp.current_y(vp.MarginTop());
  vp.current_x((vp.PageWidth() - vp.text_width(ctx.report_title)) / 2 - kTitleOffset);
  // The title is placed on the sheet, not in the margins: it never wraps.
  const int right_margin = vp.MarginRight();
  vp.MarginRight(0);
  vp.print_text(ctx.report_title);
  vp.MarginRight(right_margin);
  vp.print_text("\r");
  vp.FontSize(14);
  vp.print_text("\r" + ctx.guClient.Product);
  vp.print_text("\r");
  vp.print_paragraph("\r" + std::string(subtitle));
  spacer(vp, 50);
}

// The average-cost-of-care survey header, repeated on every page of it.
void print_cost_of_care_header(Canvas& vp) {
  CanvasFormatGuard saved(vp);
  vp.MarginLeft(720);
  vp.MarginRight(720);
  vp.MarginTop(720);
  vp.MarginBottom(720);
  vp.current_x(vp.MarginLeft());
  vp.current_y(vp.MarginTop());
  const int width = vp.PageWidth() - vp.MarginLeft() - vp.MarginRight();
  const std::string w = std::to_string(width);
  vp.FontBold(true);
  vp.FontSize(14);
  vp.TableBorder(TableBorder::None);
  vp.Table("^" + w + ";Average Nursing Home Cost of Care;");
  vp.FontBold(false);
  vp.FontSize(10);
  vp.Table("^" + w + ";Average daily and annual cost of a private room, by state;");
  spacer(vp, 50);
  const int state = width / 3;
  const int daily = width / 3;
  vp.FontBold(true);
  vp.TableBorder(TableBorder::TopBottom);
  vp.Table("<" + std::to_string(state) + "|>" + std::to_string(daily) + "|>" + std::to_string(width - state - daily) +
           ";State|Average Daily Cost|Rounded Annual Average;");
}

}  // namespace

std::string rich_escape(std::string_view text) {
  std::string out;
  out.reserve(text.size());
  for (const char c : text) {
    if (c == '\\' || c == '{' || c == '}') out += '\\';
    out += c;
  }
  return out;
}

std::string plan_title_text(const ReportContext& ctx, const model::cClient& client) {
  const std::string& name = client.Product;
  std::string mark = ctx.giDisplayMode == -2 ? " \xAE" : "{\\super  \xAE}";
  if (base::icontains(name, "Tarns")) {
    mark = "{\\super TM}";
  } else if (base::icontains(name, "Oriel") && !ctx.guPlanInfo.Partnership && !base::icontains(name, "Partnership")) {
    mark = "{\\super SM}";
  }
  return "{Long Term Care " + rich_escape(name) + mark + " PLAN}";
}

void PrintHeader(Canvas& vp, const ReportContext& ctx, const model::cClient& client, double title_size,
                 int content_width) {
  const std::string w = std::to_string(content_width);
  const double caller_size = vp.FontSize();
  vp.line_spacing(100);
  vp.alignment(alignment_from_code(7));
  vp.FontBold(true);
  vp.print_paragraph("\r" + ctx.report_title);
  vp.print_paragraph(base::upper(ctx.guPlanInfo.CompanyName));
  spacer(vp, 25);
  vp.FontBold(false);
  vp.TableBorder(TableBorder::None);

  if (client.State == "NY") {
    vp.FontBold(true);
    vp.Table("^" + w + ";" + std::string(kAdministrativeOffice) + ";");
    vp.FontBold(false);
  }

  vp.FontSize(title_size);
  vp.Table("^" + w + ";" + plan_title_text(ctx, client) + ";");
  vp.FontSize(caller_size);
  const std::string where = ctx.NYPartnershipFlag ? "To be issued in " : "for ";
  vp.Table("^" + w + ";" + where + client.StateName + ";");

  spacer(vp, 25);
  if (!is_private_label(ctx.guPlanInfo.CompanyCode)) {
    vp.Table("^" + w + ";" + std::string(kSlogan) + ";");
    spacer(vp, 50);
  }
  vp.alignment(alignment_from_code(1));
  const double before = vp.FontSize();
  vp.FontSize(before - 1);
  print_details_row(vp, ctx, client, content_width);
  vp.FontSize(before);
  spacer(vp, 50);
}

std::string form_number_footer(const ReportContext& ctx, const model::cClient& client) {
  const std::string& state = client.State;
  const std::string type = base::trim(ctx.guPlanInfo.plantype);
  const bool care_and_shared = type == "LTC" || type == "SHR";
  auto bare = [&](std::string_view form, std::string_view date_format) {
    return std::string(form) + "|Prepared " + base::FormatDate(ctx.today, date_format);
  };
  switch (ctx.guPlanInfo.CompanyCode) {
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
    case 7:
      if (state == "TX")
        return care_and_shared ? "Form Number: 82154 CS (09/2005)||" : "Form Number: 82154 PC (09/2005)||";
      break;
    default:
      break;
  }
  if (ctx.NYPartnershipFlag) return bare("43152NYP 05/01/08", "MM/DD/YY");
  if (state == "NY") return bare(care_and_shared ? "43152CSNY 05/01/08" : "43152PCNY 05/01/08", "MM/DD/YY");
  if (!ctx.Varden21TemplateFlag) return "Form Number: 82154 (09/2005)||";
  return bare("43152 06/12/07", "MM/DD/YYYY");
}

void vp_NewPage(Canvas& vp, const ReportContext& ctx) {
  if (ctx.giDisplayMode == 4) {
    print_title_block(vp, ctx, "Cost of Waiting Premium Preview");
  } else if (ctx.giDisplayMode == 99) {
    print_cost_of_care_header(vp);
  }
}

void vsPrintPlan_NewPage(Canvas& vp, const ReportContext& ctx, int grid_kind) {
  print_title_block(vp, ctx, grid_kind == 2 ? "Rate Guide" : "Modal Rates");
}

void vsPrintPrems_NewPage(Canvas& vp, const ReportContext& ctx) { print_title_block(vp, ctx, "Premium Preview"); }

void install_page_handlers(Canvas& vp, const ReportContext& ctx) {
  vp.on_page_start([&ctx](Canvas& c) { vp_NewPage(c, ctx); });
}

}  // namespace ltc::report
