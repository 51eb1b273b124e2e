// The inflation protection (benefit increase) comparison page: the benefit
// maximum and the personal benefit account over the policy years under each
// inflation option the plan offers.
#include <algorithm>
#include <array>
#include <string>
#include <string_view>

#include "base/text.h"
#include "projection/benefit_growth.h"
#include "report/page_parts.h"
#include "report/proposal_pages.h"

namespace ltc::report {
namespace {

// The page's texts.
struct BioPageTexts {
  std::string_view title_suffix = " COMPARISON";
  std::string_view fallback_title = "Benefit Increase";
  std::string_view subtitle = "(Assumes Annual Premium Mode)";
  std::string_view policy_year = "Policy Year";
  std::string_view contract_year = "Contract Year";
  std::string_view daily_maximum = "Daily Maximum";
  std::string_view monthly_maximum = "Monthly Maximum";
  std::string_view account = "Personal Benefit Account*";
  std::string_view no_increases = "No Increases";
  std::string_view equal_5 = "5% Equal";
  std::string_view compound_5 = "5% Compound";
  std::string_view compound_3 = "3% Compound";
  std::string_view without_waiver = "Compound Increases with out Waiver of Increases on Lifetime Payment";
  std::string_view with_waiver = "Compound Increases with Waiver of Increases on Lifetime Payment";
  std::string_view compound_note =
      "Compound increases are calculated each year based on personal benefit account in effect (reduced by any "
      "claim payments) as of last policy anniversary date.";
  // Printed as consecutive lines, as broken here.
  std::array<std::string_view, 3> account_note = {
      "* Balance available in personal benefit account to pay for benefits will ",
      "decrease as benefits are paid. Benefits of $20,000 assumed paid in year 9 ", "for purposes of illustration."};
  // The same note where the table assumes no claim.
  std::array<std::string_view, 2> account_note_without_claim = {
      "* Balance available in personal benefit account to pay for benefits will ", "decrease as benefits are paid."};
};
constexpr BioPageTexts kTexts{};

constexpr int kYearColumnWidth = 1100;
constexpr double kTableFontSize = 9;
constexpr Color kHeaderShade{228, 232, 238};

std::string_view option_heading(projection::GrowthOption option) {
  switch (option) {
    case projection::GrowthOption::none:
      return kTexts.no_increases;
    case projection::GrowthOption::equal_5:
      return kTexts.equal_5;
    case projection::GrowthOption::compound_5:
      return kTexts.compound_5;
    case projection::GrowthOption::compound_3:
      return kTexts.compound_3;
    case projection::GrowthOption::without_waiver:
      return kTexts.without_waiver;
    case projection::GrowthOption::with_waiver:
      return kTexts.with_waiver;
  }
  return {};
}

// The pairs the page shows: those the plan offers (all of them, as "N/A",
// when it offers none of them).
std::vector<std::size_t> shown_pairs(const projection::InflationTable& table) {
  std::vector<std::size_t> shown;
  for (std::size_t p = 0; p < table.pairs.size(); ++p) {
    if (table.pairs[p].offered) shown.push_back(p);
  }
  if (shown.empty()) {
    for (std::size_t p = 0; p < table.pairs.size(); ++p) shown.push_back(p);
  }
  return shown;
}

// The table string of the canvas for every column of the inflation table:
// the year centred, the amounts right-aligned.
std::string column_formats(std::size_t pairs, int value_width) {
  std::string formats = "^" + std::to_string(kYearColumnWidth);
  for (std::size_t i = 0; i < pairs * 2; ++i) formats += "|>" + std::to_string(value_width);
  return formats + ";";
}

TableCell heading(std::string_view text, int span = 1) {
  TableCell cell;
  cell.spans = {Span{std::string(text)}};
  cell.align = Align::Centre;
  cell.column_span = span;
  return cell;
}

// The table of the page: two heading rows (the option over its pair, then
// the column names) above the rows of the inflation table.
TableLayout bio_table_layout(const projection::InflationTable& table, std::string_view body, int content_width,
                             std::string_view year_heading, std::string_view maximum_heading) {
  const std::vector<std::size_t> shown = shown_pairs(table);
  const int value_width =
      (content_width - kYearColumnWidth) / static_cast<int>(2 * std::max<std::size_t>(shown.size(), 1));
  // The body as the projection formatted it, with every pair's columns.
  const TableLayout all = parse_table(column_formats(table.pairs.size(), value_width) + std::string(body));

  TableLayout layout;
  layout.border = TableBorder::All;
  layout.header_rows = 2;
  layout.header_back_color = kHeaderShade;
  layout.columns.push_back({Align::Centre, kYearColumnWidth});
  for (std::size_t i = 0; i < shown.size() * 2; ++i) layout.columns.push_back({Align::Right, value_width});

  std::vector<TableCell> options{heading("")};
  std::vector<TableCell> names{heading(year_heading)};
  for (const std::size_t p : shown) {
    options.push_back(heading(option_heading(table.pairs[p].option), 2));
    options.push_back(TableCell{});
    names.push_back(heading(maximum_heading));
    names.push_back(heading(kTexts.account));
  }
  layout.rows.push_back(std::move(options));
  layout.rows.push_back(std::move(names));
  for (const auto& row : all.rows) {
    std::vector<TableCell> cells{row.at(0)};
    for (const std::size_t p : shown) {
      cells.push_back(row.at(1 + 2 * p));
      cells.push_back(row.at(2 + 2 * p));
    }
    layout.rows.push_back(std::move(cells));
  }
  return layout;
}

}  // namespace

void PrintBIO(ProposalPass& pass) {
  ReportContext& ctx = pass.ctx;
  const model::Insured& insured = pass.client;
  const std::string title_word =
      ctx.plan_info.bio_title.empty() ? std::string(kTexts.fallback_title) : ctx.plan_info.bio_title;
  print_page_header_and_title(pass, base::upper(title_word) + std::string(kTexts.title_suffix), kTexts.subtitle);

  plans::PlanState& plans = *ctx.plan_state;
  const auto growth_table =
      ctx.plan_info.company_code == 99 ? projection::GrowthTable::alternate : projection::GrowthTable::standard;
  const auto rows = projection::read_growth_durations(*plans.tables.db, growth_table, projection::kTableDurationLimit);
  std::vector<std::int32_t> durations;
  for (const auto& row : rows) durations.push_back(row.duration);

  projection::InflationInputs inputs;
  inputs.benefit_max = insured.benefit_max;
  inputs.benefit_period = insured.benefit_period;
  inputs.bio_options = ctx.plan_info.bio_options;
  inputs.plan_type = base::trim(ctx.plan_info.plan_type);
  inputs.waiver_display = projection::waiver_display(insured);
  inputs.ny_partnership = ctx.ny_partnership_state;
  const projection::InflationTable table = projection::inflation_table(inputs, durations);
  const std::string body = projection::inflation_table_text(table, plans.tables.profile.money_format);

  Canvas& canvas = pass.form.canvas;
  CanvasFormatGuard keep(canvas);
  canvas.font_size(kTableFontSize);
  canvas.font_bold(false);
  canvas.line_spacing(100);
  const std::string_view year_heading =
      uses_contract_wording(insured.state) ? kTexts.contract_year : kTexts.policy_year;
  const std::string_view maximum_heading =
      plans.selection.monthly_maximum == 1 ? kTexts.monthly_maximum : kTexts.daily_maximum;
  canvas.draw_table(bio_table_layout(table, body, pass.form.content_width, year_heading, maximum_heading));

  canvas.alignment(Align::Left);
  canvas.line_spacing(60);
  canvas.print_paragraph("");
  canvas.line_spacing(100);
  canvas.print_paragraph(kTexts.compound_note);
  canvas.line_spacing(60);
  canvas.print_paragraph("");
  canvas.line_spacing(100);
  if (projection::assumes_year_9_claim(base::trim(pass.ctx.plan_info.plan_type))) {
    for (const std::string_view line : kTexts.account_note) canvas.print_paragraph(line);
  } else {
    for (const std::string_view line : kTexts.account_note_without_claim) canvas.print_paragraph(line);
  }
}

}  // namespace ltc::report
