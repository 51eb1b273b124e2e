/*
 * Builds and delivers the two agent-only documents: a product comparison whose columns come from
 * the company code's line-up, and a nursing-home cost table read from the state-plan database.
 * PrintRepresentativeDocument loads any database rows first. It then sets up a PrintForm canvas
 * with fixed margins and the shared footer, draws one document between start_document and
 * end_document, numbers the pages and hands the finished Document to deliver. For the cost table,
 * a CostOfCareMode holds the context's display mode while pages are started, so the survey header
 * repeats on each page. Any exception clears the page count and is reported as unexpected under
 * this module and routine.
 */
#include "report/representative_documents.h"

#include "base/errors.h"
#include "base/files.h"
#include "base/text.h"
#include "base/vb_format.h"
#include "report/delivery.h"
#include "report/page_frame.h"
#include "report/proposal.h"

namespace ltc::report {
namespace {

// The module and routine names under which the context guard and the failure report file their
// messages.
constexpr std::string_view kModule = "frmPrint";
constexpr std::string_view kRoutine = "Sub PrintRepresentativeDocument";

// The proposal frame's margins, twips.
constexpr int kMargin = 720;
// The column of feature names in the product comparison, twips.
constexpr int kFeatureColumnWidth = 1900;
// The point size of the comparison table. The notes below each document use kNoteFontSize instead.
constexpr double kTableFontSize = 8.5;
// The survey rows: the states, DC and the national average fit one page.
constexpr double kCostRowFontSize = 8.5;
constexpr double kNoteFontSize = 8;
// The back colour of the comparison's header row. kNoticeColor below is the colour of the two use
// notices under the title.
constexpr Color kHeadingShade{222, 226, 232};
constexpr Color kNoticeColor{160, 0, 0};

// Both documents are for the representative only: every page says so.
constexpr std::string_view kRepresentativeFooter = "For Represenative Use Only|Not For Public Distribution|";

// ---- Texts -------------------------------------------------------------------

constexpr std::string_view kFeatureColumnHeading = "Feature";
// The row headings in the order of Feature, so a Feature's underlying value indexes this array.
// Because aggregate initialisation allows fewer elements than kFeatureCount, a missing heading
// would silently be an empty string_view rather than a compile error.
constexpr std::array<std::string_view, kFeatureCount> kFeatureHeadings = {
    "Benefit basis",    "Benefit amounts",       "Benefit periods",   "Elimination periods",
    "Home health care", "Inflation protection",  "Issue ages",        "Premium payment",
    "Shared care",      "Partnership qualified", "Premium discounts", "Tax status",
};

// Wordings shared by several products below, so each one is kept in one place.
constexpr std::string_view kDailyAmounts = "$50 to $300 a day in $5 steps; up to $200 a day from issue age 70";
constexpr std::string_view kMonthlyAmounts =
    "$1,500 to $9,000 a month in $100 steps; up to $6,000 a month from issue age 70";
constexpr std::string_view kMonthlyElimination = "0, 30, 90 or 365 days";
constexpr std::string_view kMonthlyHomeCare = "100% of the monthly maximum";
constexpr std::string_view kAllInflation = "None, 5% simple, 5% compound or 3% compound";
constexpr std::string_view kLifetimeOrLimited = "Lifetime; 10-pay or to age 65 where approved";
constexpr std::string_view kUsualDiscounts = "Preferred health; spousal (couples)";
constexpr std::string_view kTaxQualified = "Tax-qualified";
constexpr std::string_view kNotOffered = "Not offered";

// Each product lists its twelve values in Feature order. The comparison test requires every value
// of every compared product to be non-empty.
constexpr ProductFeatures kTamsinSelect{
    "Tamsin Select",
    {"Daily maximum", kDailyAmounts, "2, 3 or 4 years; unlimited to issue age 79", "30, 90 or 180 days",
     "50% or 100% of the daily maximum", kAllInflation, "18 to 84", kLifetimeOrLimited,
     "Tamsin Select Shared: one benefit account for two insureds", "No", kUsualDiscounts,
     "Tax-qualified; a non-tax-qualified version is available"}};

constexpr ProductFeatures kOrielPlus{
    "Oriel Plus",
    {"Monthly maximum", kMonthlyAmounts, "24, 36 or 48 months; unlimited to issue age 79", kMonthlyElimination,
     kMonthlyHomeCare, kAllInflation, "18 to 84", kLifetimeOrLimited,
     "Oriel Plus Shared: one benefit account for two insureds", "No", kUsualDiscounts, kTaxQualified}};

constexpr ProductFeatures kOrielPlusLimitedPay{
    "Oriel Plus Limited Pay",
    {"Monthly maximum", kMonthlyAmounts, "24, 36 or 48 months", kMonthlyElimination, kMonthlyHomeCare, kAllInflation,
     "18 to 55", "Paid up at age 65", kNotOffered, "No", kUsualDiscounts, kTaxQualified}};

constexpr ProductFeatures kOrielPartnership{
    "Oriel Partnership",
    {"Monthly maximum", kMonthlyAmounts, "24, 36 or 48 months; unlimited to issue age 79", kMonthlyElimination,
     kMonthlyHomeCare, "As the state's partnership program requires for the insured's age", "18 to 84",
     kLifetimeOrLimited, "Oriel Partnership Shared: one benefit account for two insureds",
     "Yes, in the states that take part in the partnership program", kUsualDiscounts, kTaxQualified}};

constexpr ProductFeatures kVardenII{
    "Varden II",
    {"Monthly maximum", kMonthlyAmounts, "24, 36 or 48 months; unlimited to issue age 79", kMonthlyElimination,
     kMonthlyHomeCare, "3% compound only", "18 to 79", "Lifetime", kNotOffered, "No", "None", kTaxQualified}};

constexpr ProductFeatures kTarnsSelect{
    "Tarns Select Individual",
    {"Daily maximum", kDailyAmounts, "2, 3 or 4 years; unlimited to issue age 79", "30, 90 or 180 days",
     "50% or 100% of the daily maximum", kAllInflation, "18 to 84", kLifetimeOrLimited,
     "Tarns Select Shared Benefit: one benefit account for two insureds", "No", kUsualDiscounts, kTaxQualified}};

// The product columns by company code; any code not listed takes the last
// line-up (the insurer's own).
struct LineUp {
  // Matched against RepresentativeRequest::company_code by compared_products.
  std::uint8_t company_code;
  std::array<const ProductFeatures*, 5> products;  // null ends the list
};
// Codes 2 and 4 give the same columns. Codes must stay unique, because compared_products has no
// break and keeps the last match.
constexpr std::array<LineUp, 5> kLineUps = {{
    {1, {&kTamsinSelect, &kOrielPlus, &kOrielPartnership, &kVardenII, nullptr}},
    {2, {&kTarnsSelect, &kTamsinSelect, &kOrielPlus, nullptr, nullptr}},
    {3, {&kTamsinSelect, &kOrielPlus, &kOrielPartnership, nullptr, nullptr}},
    {4, {&kTarnsSelect, &kTamsinSelect, &kOrielPlus, nullptr, nullptr}},
    {5, {&kTamsinSelect, &kOrielPlus, &kOrielPlusLimitedPay, &kVardenII, nullptr}},
}};
// The fallback for code 0, 7 and any other unlisted code. It holds all five products, so it needs
// no null padding.
constexpr std::array<const ProductFeatures*, 5> kInsurerLineUp = {&kTamsinSelect, &kOrielPlus, &kOrielPlusLimitedPay,
                                                                  &kOrielPartnership, &kVardenII};

constexpr std::string_view kProductFeaturesNote =
    "This comparison summarizes the main features of each product for the representative's own reference. "
    "Products, benefit options, issue ages and discounts vary by state and some are not available in every state. "
    "Before recommending a product, confirm what is approved in the client's state in the state's rate guide and "
    "outline of coverage. The policy, not this summary, sets out the benefits, limitations and exclusions.";

// The lead-in and the text of the note below the survey rows.
constexpr std::array<std::string_view, 2> kCostOfCareMethodology = {
    "About these figures. ",
    "Each figure is the average daily charge for a private room in a licensed nursing home, from a survey of "
    "facilities across the state; the annual average is the daily cost times 365, rounded to the nearest $100, and "
    "the national average is the mean of the state averages. Charges vary by facility and area, rise over time and "
    "leave out care at home or in assisted living: the figures help a client choose a benefit amount but do not "
    "quote future costs.",
};

// ---- Drawing -------------------------------------------------------------------

TableCell cell(std::string_view text, std::optional<bool> bold = std::nullopt) {
  // An unset bold leaves the table's own style in force. Only the feature-name column passes true.
  TableCell c;
  c.spans.push_back(Span{std::string(text)});
  c.bold = bold;
  return c;
}

// An empty paragraph at `percent` of normal line spacing gives a gap. Spacing is then set to 100
// whatever it was before.
void spacer(Canvas& canvas, int percent) {
  canvas.line_spacing(percent);
  canvas.print_paragraph("");
  canvas.line_spacing(100);
}

// A bold line centred on the content width.
void centred_line(Canvas& canvas, std::string_view text, double size, int width, Color color = {}) {
  // Sets size, bold and colour for one line, drawn as single-cell table text of the full width.
  // Colour and bold are reset afterwards, but the font size stays as set, so whatever follows must
  // set its own size.
  canvas.font_size(size);
  canvas.font_bold(true);
  canvas.text_color(color);
  canvas.draw_table_text("^" + std::to_string(width) + ";" + std::string(text) + ";");
  canvas.text_color(Color{});
  canvas.font_bold(false);
}

void print_product_features(Canvas& canvas, const RepresentativeRequest& request, int width) {
  centred_line(canvas, kProductFeaturesTitle, 16, width);
  spacer(canvas, 30);
  centred_line(canvas, kRepresentativeUseText, 11, width, kNoticeColor);
  centred_line(canvas, kNotForPublicText, 11, width, kNoticeColor);
  // The company line appears only when the name is not blank, and it is printed in capitals.
  if (!base::trim(request.company_name).empty()) {
    spacer(canvas, 30);
    centred_line(canvas, base::upper(request.company_name), 10, width);
  }
  spacer(canvas, 80);

  const auto products = compared_products(request.company_code);
  TableLayout table;
  table.border = TableBorder::All;
  table.header_rows = 1;
  table.header_back_color = kHeadingShade;
  table.columns.push_back(TableColumn{Align::Left, kFeatureColumnWidth});
  // Every line-up holds at least three products, so count is never zero in the division below.
  const int count = static_cast<int>(products.size());
  // Example with a 10800-twip width and three products: (10800 - 1900) / 3 = 2966 for each of the
  // first two columns, and 8900 - 2966 * 2 = 2968 for the last.
  const int product_width = (width - kFeatureColumnWidth) / count;
  std::vector<TableCell> heading = {cell(kFeatureColumnHeading)};
  for (int i = 0; i < count; ++i) {
    // The last column takes what the division left, so the table ends on the
    // right margin.
    const int w = i + 1 < count ? product_width : width - kFeatureColumnWidth - product_width * (count - 1);
    table.columns.push_back(TableColumn{Align::Left, w});
    heading.push_back(cell(products[static_cast<std::size_t>(i)]->name));
  }
  table.rows.push_back(std::move(heading));
  // One row per Feature in enum order: a bold heading, then each product's text for that feature
  // in column order.
  for (std::size_t f = 0; f < kFeatureCount; ++f) {
    const auto feature = static_cast<Feature>(f);
    std::vector<TableCell> row = {cell(feature_heading(feature), true)};
    for (const ProductFeatures* product : products) row.push_back(cell(product->value(feature)));
    table.rows.push_back(std::move(row));
  }
  // Set just before drawing, because centred_line left the size at 10 or 11 points.
  canvas.font_size(kTableFontSize);
  canvas.draw_table(table);

  spacer(canvas, 100);
  canvas.font_size(kNoteFontSize);
  canvas.font_italic(true);
  canvas.alignment(Align::Justify);
  // The disclaimer is justified italic. Alignment and italic are put back afterwards for anything
  // drawn later.
  canvas.print_paragraph(kProductFeaturesNote);
  canvas.font_italic(false);
  canvas.alignment(Align::Left);
}

// The rows below the survey header that the page-start handler prints on
// every page; their columns line up with its column headings.
void print_cost_of_care(Canvas& canvas, const std::vector<CostOfCareRow>& rows, int width) {
  // The first two columns each take a third, and the last column gets the rest, so the three
  // widths always sum to `width`.
  const int state = width / 3;
  const int daily = width / 3;
  TableLayout table;
  table.border = TableBorder::Bottom;
  table.columns = {TableColumn{Align::Left, state}, TableColumn{Align::Right, daily},
                   TableColumn{Align::Right, width - state - daily}};
  for (const CostOfCareRow& row : rows) {
    // VB-style formats: a daily cost of 151.25 prints as $151.25, and an annual figure of 55100 as
    // $55,100.
    table.rows.push_back({cell(row.state), cell(base::Format(row.daily_cost, "$##,###,##0.00")),
                          cell(base::Format(row.annual_average, "$##,###,##0"))});
  }
  canvas.font_size(kCostRowFontSize);
  // With no rows the table is skipped, and only the methodology note below is drawn.
  if (!table.rows.empty()) canvas.draw_table(table);

  // One cell, so that the note moves to the next page whole rather than
  // being split.
  spacer(canvas, 60);
  TableCell note;
  note.spans = {Span{std::string(kCostOfCareMethodology[0]), false, true},
                Span{std::string(kCostOfCareMethodology[1])}};
  TableLayout block;
  block.columns = {TableColumn{Align::Left, width}};
  block.rows.push_back({std::move(note)});
  canvas.font_size(kNoteFontSize);
  canvas.draw_table(block);
}

// Shows the average-cost-of-care header at every page start while the
// document is built, whatever the display mode was.
class CostOfCareMode {
 public:
  // Saves the current display mode and sets it to 99 for this object's lifetime. The destructor
  // puts the saved value back, which also happens during unwinding when building throws.
  explicit CostOfCareMode(ReportContext& ctx) : ctx_(ctx), saved_(ctx.display_mode) { ctx.display_mode = 99; }
  ~CostOfCareMode() { ctx_.display_mode = saved_; }
  // Copying is deleted so the saved mode is restored exactly once.
  CostOfCareMode(const CostOfCareMode&) = delete;
  CostOfCareMode& operator=(const CostOfCareMode&) = delete;

 private:
  ReportContext& ctx_;
  std::int16_t saved_;
};

// The title of the message shown after a stand-alone preview.
std::string_view document_name(RepresentativeDocument document) {
  return document == RepresentativeDocument::product_features ? "Product Features"
                                                              : "Average Nursing Home Cost of Care";
}

// Under the host, CreateEMF writes the page files, then the PDF is written atomically into the
// case folder and added last to files_written. Stand-alone, the preview files are listed with the
// PDF first, then a message names them. Both paths copy ctx.page_count into the plan info.
void deliver(ReportContext& ctx, PrintForm& form, RepresentativeDocument document) {
  const Document& doc = form.canvas.document();
  if (ctx.under_host) {
    ctx.reporter.trace("Before call to CreateEMF");
    ctx.files_written = CreateEMF(doc, form.renderer(), ctx.relay_path);
    ctx.plan_info.page_count = ctx.page_count;
    const std::string pdf = in_case_folder(ctx, std::string(kIllustrationName) + ".pdf");
    base::write_file_atomic(pdf, form.renderer().pdf(doc));
    ctx.files_written.push_back(pdf);
    return;
  }
  const PreviewFiles files = write_preview(doc, form.renderer(), ctx.relay_path, std::string(kIllustrationName));
  ctx.files_written = files.pages;
  ctx.files_written.insert(ctx.files_written.begin(), files.pdf);
  ctx.plan_info.page_count = ctx.page_count;
  ctx.sink.show(std::string(document_name(document)), preview_saved_text(files), messages::kInformative);
}

// Reports through the form's message path with unexpected severity, under this file's module and
// routine.
void report_failure(ReportContext& ctx, std::string_view text) {
  report_form_message(ctx, kModule, kRoutine, std::string(text), messages::kUnexpected);
}

}  // namespace

std::string_view feature_heading(Feature feature) { return kFeatureHeadings[static_cast<std::size_t>(feature)]; }

// Starts from the insurer's line-up and switches to a listed one when its code matches. The null
// padding is dropped, so the result always holds three to five products.
std::vector<const ProductFeatures*> compared_products(std::uint8_t company_code) {
  const std::array<const ProductFeatures*, 5>* line_up = &kInsurerLineUp;
  for (const LineUp& l : kLineUps) {
    if (l.company_code == company_code) line_up = &l.products;
  }
  std::vector<const ProductFeatures*> products;
  for (const ProductFeatures* p : *line_up) {
    if (p != nullptr) products.push_back(p);
  }
  return products;
}

// (Select * FROM AvgNursingHomeCostofCare ORDER BY Index ASC)
std::vector<CostOfCareRow> load_cost_of_care(plans::Database& db) {
  // Index is quoted because it is an SQL keyword. Rows come back in Index order, and each State
  // value is right-trimmed.
  std::vector<CostOfCareRow> rows;
  db.query_each("SELECT * FROM AvgNursingHomeCostofCare ORDER BY \"Index\" ASC", {},
                [&rows](const plans::RowView& row) {
                  rows.push_back(CostOfCareRow{base::rtrim(plans::field_text(row.value(row.column("State")))),
                                               plans::field_number(row.value(row.column("AverageDailyCost"))),
                                               plans::field_number(row.value(row.column("RoundedAnnualAverage")))});
                });
  return rows;
}

void PrintRepresentativeDocument(ReportContext& ctx, const RepresentativeRequest& request) {
  // Names this module and routine for any messages raised while the guard lives.
  messages::ContextGuard guard(ctx.reporter, kModule, kRoutine);
  // Cleared first, so a failure before numbering leaves zero pages.
  ctx.page_count = 0;
  try {
    std::vector<CostOfCareRow> cost_rows;
    const bool cost_of_care = request.document == RepresentativeDocument::average_cost_of_care;
    if (cost_of_care) {
      // Checked before any form exists, so a missing database goes straight to the catch with
      // nothing drawn. The rows are loaded up front for the same reason: a failed query leaves no
      // pages.
      if (request.db == nullptr) throw base::PlatformError("The state-plan database is not open.");
      cost_rows = load_cost_of_care(*request.db);
    }
    PrintForm form(ctx);
    Canvas& canvas = form.canvas;
    canvas.margin_left(kMargin);
    canvas.margin_right(kMargin);
    canvas.margin_top(kMargin);
    canvas.margin_bottom(kMargin);
    // Taken after the margins are set. Every drawing helper lays out its columns within this
    // width.
    form.content_width = canvas.page_width() - canvas.margin_left() - canvas.margin_right();
    // Set before the document starts, so every page carries the footer.
    canvas.page_footer(std::string(kRepresentativeFooter));
    {
      // The mode exists only inside this block. It is active while pages start and is restored
      // before the pages are numbered and delivered.
      std::optional<CostOfCareMode> mode;
      if (cost_of_care) mode.emplace(ctx);
      canvas.start_document();
      canvas.font_name("Arial");
      canvas.font_size(kFormFontSize);
      canvas.font_bold(false);
      if (cost_of_care) {
        print_cost_of_care(canvas, cost_rows, form.content_width);
      } else {
        print_product_features(canvas, request, form.content_width);
      }
      canvas.end_document();
    }
    // Numbering returns the page total. It becomes ctx.page_count and, through deliver, the plan
    // info's page count.
    ctx.page_count = OverlayPageNumbers(canvas, 1, 1);
    deliver(ctx, form, request.document);
  } catch (const std::exception& e) {
    // Any failure, including one during delivery, resets the count to zero before it is reported.
    ctx.page_count = 0;
    report_failure(ctx, e.what());
  }
}

}  // namespace ltc::report
