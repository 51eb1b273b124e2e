#include "report/proposal_build.h"

#include <array>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "base/text.h"
#include "base/vb_format.h"
#include "plans/plan_options.h"
#include "projection/benefit_growth.h"
#include "projection/benefit_options.h"
#include "projection/break_even.h"
#include "projection/cost_of_waiting.h"
#include "projection/ny_basic_coverage.h"
#include "projection/payment_options.h"
#include "projection/plan_options_table.h"
#include "projection/scratch.h"
#include "report/page_parts.h"
#include "report/proposal_pages.h"

namespace ltc::report {
namespace {

constexpr std::string_view kAnnualMode = "(Assumes Annual Premium Mode)";
constexpr std::string_view kMoney = "$##,###,##0.00";
constexpr std::string_view kMoneySigned = "$##,###,##0.00;($##,###,##0.00)";
constexpr std::string_view kWholeDollars = "$##,###,##0";
constexpr std::string_view kNotAvailable = "N/A";

constexpr std::string_view kPlanOptionsIntro =
    "Annual premiums for each elimination period and benefit multiplier the plan offers, based on the selected "
    "benefit maximum of ";
constexpr std::string_view kPlanOptionsIntroEnd =
    " and the optional benefits selected; premiums are shown before discounts.";
constexpr std::string_view kPlanOptionsSelected = "The premium of the coverage as proposed is shown in bold.";

std::string money(double amount) { return base::Format(amount, kMoney); }
std::string money_or_na(const std::optional<double>& amount) {
  return amount ? money(*amount) : std::string(kNotAvailable);
}
std::string whole_dollars(double amount) { return base::Format(amount, kWholeDollars); }

projection::CaseView view_of(const InsuredPass& pass) {
  return case_view(pass.ctx, pass.client, pass.iPrintPass == 2 ? 2 : 1);
}

PageContent page_of(const InsuredPass& pass, PageKind kind, std::string title, std::string_view subtitle = {}) {
  PageContent page;
  page.kind = kind;
  page.insured_pass = pass.iPrintPass;
  page.title = std::move(title);
  page.subtitle = std::string(subtitle);
  return page;
}

std::string benefit_heading(const InsuredPass& pass) {
  return projection::daily_benefit_plan(pass.ctx.plan_info.plan_type) ? "Daily Benefit" : "Monthly Benefit";
}

// --- refusals of the pages that compare later purchase ages ---

constexpr std::string_view kPrimaryClientLabel = "Primary Client";
constexpr std::string_view kPartnerLabel = "Partner";
constexpr std::string_view kPrimaryClientHeading = "Principal Insured";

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

std::string pass_refusal(const RefusalTexts& t, const InsuredPass& pass) {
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

// States whose reasons-to-buy title says "coverage" rather than "insurance".
constexpr std::array<std::string_view, 2> kCoverageWordStates{"CA", "NY"};

std::string reasons_title(const model::Insured& insured) {
  for (const std::string_view state : kCoverageWordStates) {
    if (insured.state == state) return "REASONS TO BUY LTC COVERAGE NOW";
  }
  return "REASONS TO BUY LTC INSURANCE NOW";
}

// --- inflation protection ---

std::string_view option_heading(projection::GrowthOption option) {
  switch (option) {
    case projection::GrowthOption::none:
      return "No Increases";
    case projection::GrowthOption::equal_5:
      return "5% Equal";
    case projection::GrowthOption::compound_5:
      return "5% Compound";
    case projection::GrowthOption::compound_3:
      return "3% Compound";
    case projection::GrowthOption::without_waiver:
      return "Compound Increases with out Waiver of Increases on Lifetime Payment";
    case projection::GrowthOption::with_waiver:
      return "Compound Increases with Waiver of Increases on Lifetime Payment";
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

std::vector<std::string_view> split(std::string_view text, char sep) {
  std::vector<std::string_view> parts;
  std::size_t start = 0;
  while (true) {
    const std::size_t at = text.find(sep, start);
    parts.push_back(text.substr(start, at == std::string_view::npos ? std::string_view::npos : at - start));
    if (at == std::string_view::npos) break;
    start = at + 1;
  }
  return parts;
}

// --- reasons to buy: one purchase-age column group per policy ---

ReasonsToBuyContent::Group purchase_group(ReportContext& ctx, const model::Insured& insured, int pass,
                                          std::string heading) {
  const projection::CaseView view = case_view(ctx, insured, pass);
  ReasonsToBuyContent::Group group;
  group.heading = std::move(heading);
  group.couple = insured.spouse_plan && insured.spouse_age > 0;
  const auto rows = projection::purchase_age_premiums(insured, plans::max_issue_age(*ctx.plan_state, insured),
                                                      projection::scratch_pricer(view));
  constexpr std::array<std::string_view, 3> kWhen{"Today", "In 5 Years", "In 10 Years"};
  for (std::size_t r = 0; r < kWhen.size(); ++r) {
    const auto& p = rows.at(r);
    group.rows.push_back({std::string(kWhen[r]),
                          group.couple ? std::to_string(p.age) + " and " + std::to_string(p.spouse_age)
                                       : std::to_string(p.age),
                          p.annual_premium ? whole_dollars(*p.annual_premium) : std::string(kNotAvailable)});
  }
  return group;
}

}  // namespace

std::string cost_of_waiting_refusal(const InsuredPass& pass) { return pass_refusal(kCostOfWaitingRefusal, pass); }

std::string reasons_to_buy_refusal(const InsuredPass& pass) { return pass_refusal(kReasonsToBuyRefusal, pass); }

std::string waiting_page_refusal(WaitingPage page, std::string_view who, int age, model::PaymentOption payment,
                                 model::ReturnOfPremium rop, int max_issue_age) {
  return refusal_for(page == WaitingPage::cost_of_waiting ? kCostOfWaitingRefusal : kReasonsToBuyRefusal, who, age,
                     payment, rop, max_issue_age);
}

PageContent titled_page(const InsuredPass& pass, PageKind kind, std::string title) {
  return page_of(pass, kind, std::move(title));
}

PageContent benefit_options_content(const InsuredPass& pass) {
  PageContent page = page_of(pass, PageKind::benefit_options, "BENEFIT OPTIONS COMPARISON", kAnnualMode);
  BenefitOptionsContent body;
  const projection::CaseView view = view_of(pass);
  const std::vector<projection::BenefitOptionRow> rows = projection::benefit_option_rows(view);
  pass.ctx.plan_info.benefit_options_text = projection::benefit_options_text(rows);
  if (!rows.empty()) {
    std::string previous;
    for (const projection::BenefitOptionRow& r : rows) {
      // An option with several choices is named on its first line only.
      body.rows.push_back({r.option == previous ? std::string() : r.option, r.changed_to, money(r.new_annual),
                           base::Format(r.change, kMoneySigned)});
      previous = r.option;
    }
    if (const auto current = projection::scratch_annual_premium(view, pass.client)) {
      body.proposed_premium = money(*current);
    }
    page.footnotes = footnote_texts(pass);
  }
  page.body = std::move(body);
  return page;
}

PageContent inflation_protection_content(const InsuredPass& pass) {
  ReportContext& ctx = pass.ctx;
  const model::Insured& insured = pass.client;
  const std::string title_word = ctx.plan_info.bio_title.empty() ? std::string("Benefit Increase") : ctx.plan_info.bio_title;
  PageContent page =
      page_of(pass, PageKind::inflation_protection, base::upper(title_word) + " COMPARISON", kAnnualMode);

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
  const std::string all = projection::inflation_table_text(table, plans.tables.profile.money_format);

  InflationContent body;
  body.year_heading = uses_contract_wording(insured.state) ? "Contract Year" : "Policy Year";
  body.maximum_heading = plans.selection.monthly_maximum == 1 ? "Monthly Maximum" : "Daily Maximum";
  const std::vector<std::size_t> shown = shown_pairs(table);
  for (const std::size_t p : shown) body.options.emplace_back(option_heading(table.pairs[p].option));
  // The rows as the projection formatted them, "year|max|account|...;",
  // with every pair's columns; the page keeps the shown pairs.
  std::string_view data = all;
  if (!data.empty() && data.back() == ';') data.remove_suffix(1);
  if (!data.empty()) {
    for (const std::string_view row_text : split(data, ';')) {
      std::vector<std::string_view> cells = split(row_text, '|');
      cells.resize(1 + 2 * table.pairs.size());
      std::vector<std::string> row{std::string(cells[0])};
      for (const std::size_t p : shown) {
        row.emplace_back(cells[1 + 2 * p]);
        row.emplace_back(cells[2 + 2 * p]);
      }
      body.rows.push_back(std::move(row));
    }
  }
  body.year_9_claim = projection::assumes_year_9_claim(base::trim(ctx.plan_info.plan_type));
  page.body = std::move(body);
  return page;
}

PageContent plan_options_content(const InsuredPass& pass) {
  PageContent page = page_of(pass, PageKind::plan_options, "PLAN OPTIONS COMPARISON", kAnnualMode);
  PlanOptionsContent body;
  const projection::PlanOptionsRun run = projection::plan_option_premiums(view_of(pass));
  pass.ctx.plan_info.plan_options_text = run.text;
  const std::vector<projection::PlanOptionsBlock> blocks =
      projection::plan_options_blocks(run.options, pass.ctx.plan_info.bio_title);
  if (!blocks.empty()) {
    const model::Insured& c = pass.client;
    const bool monthly = pass.ctx.plan_state != nullptr && pass.ctx.plan_state->selection.monthly_maximum != 0;
    body.intro = std::string(kPlanOptionsIntro) + base::Format(c.benefit_max, "$#,##0") +
                 (monthly ? " per month" : " per day") + std::string(kPlanOptionsIntroEnd) + " " +
                 std::string(kPlanOptionsSelected);
    for (const projection::PlanOptionsBlock& block : blocks) {
      PlanOptionsContent::Block b;
      b.heading = block.heading;
      for (const std::int32_t period : block.benefit_periods) {
        b.benefit_periods.push_back(
            base::trim(plans::benefit_period_description(period, c.state, pass.ctx.plan_info.plan_type)));
      }
      const bool this_option = block.bio == std::to_string(model::code_of(c.inflation));
      for (std::size_t e = 0; e < block.elim_periods.size(); ++e) {
        PlanOptionsContent::Block::Row row;
        row.elimination_period = base::trim(plans::elimination_period_description(block.elim_periods[e]));
        for (std::size_t p = 0; p < block.benefit_periods.size(); ++p) {
          row.annual.push_back(money_or_na(block.annual[e][p]));
          if (this_option && block.elim_periods[e] == c.elimination_period &&
              block.benefit_periods[p] == c.benefit_period) {
            row.selected = static_cast<int>(p);
          }
        }
        b.rows.push_back(std::move(row));
      }
      body.blocks.push_back(std::move(b));
    }
    page.footnotes = footnote_texts(pass);
  }
  page.body = std::move(body);
  return page;
}

PageContent cost_of_waiting_content(const InsuredPass& pass) {
  PageContent page = page_of(pass, PageKind::cost_of_waiting, "COST OF WAITING", kAnnualMode);
  page.refusal_heading = std::string(kCostOfWaitingRefusalHeading);
  page.refusal = cost_of_waiting_refusal(pass);
  if (page.refused()) return page;
  const model::Insured& insured = pass.client;
  const projection::CaseView view = case_view(pass.ctx, insured, pass.iPrintPass);
  const auto rows = projection::cost_of_waiting_rows(insured, plans::max_issue_age(*pass.ctx.plan_state, insured),
                                                     projection::scratch_pricer(view));
  CostOfWaitingContent body;
  body.couple = insured.spouse_plan && insured.spouse_age > 0;
  body.benefit_heading = benefit_heading(pass);
  // The rows come as table data, "label|age|benefit|premium|total|cost|;".
  const std::string text = projection::cost_of_waiting_table_text(rows);
  std::size_t start = 0;
  while (start < text.size()) {
    const std::size_t end = text.find(';', start);
    std::array<std::string, 6> row;
    std::size_t cell_start = start;
    for (std::string& cell : row) {
      const std::size_t bar = text.find('|', cell_start);
      cell = text.substr(cell_start, bar - cell_start);
      cell_start = bar + 1;
    }
    body.rows.push_back(std::move(row));
    start = end + 1;
  }
  page.body = std::move(body);
  page.footnotes = footnote_texts(pass);
  return page;
}

PageContent reasons_to_buy_content(const InsuredPass& pass) {
  PageContent page = page_of(pass, PageKind::reasons_to_buy, reasons_title(pass.client));
  page.refusal_heading = std::string(kReasonsToBuyRefusalHeading);
  page.refusal = reasons_to_buy_refusal(pass);
  if (page.refused()) return page;
  ReportContext& ctx = pass.ctx;
  ReasonsToBuyContent body;
  const model::Insured& principal = ctx.joint_plan ? ctx.client : pass.client;
  const bool shared = principal.spouse_plan && principal.spouse_age > 0;
  body.groups.push_back(purchase_group(ctx, principal, ctx.joint_plan ? 1 : pass.iPrintPass,
                                       shared ? std::string(kPrimaryClientHeading) + " and " + std::string(kPartnerLabel)
                                              : std::string(kPrimaryClientHeading)));
  // A shared plan's one policy already covers the partner.
  if (ctx.joint_plan && !shared) body.groups.push_back(purchase_group(ctx, ctx.partner, 2, std::string(kPartnerLabel)));
  for (const auto& g : body.groups)
    for (const auto& r : g.rows) body.unavailable = body.unavailable || r.premium == kNotAvailable;
  page.body = std::move(body);
  page.footnotes = footnote_texts(pass);
  return page;
}

PageContent break_even_content(const InsuredPass& pass) {
  PageContent page = page_of(pass, PageKind::break_even, "BREAK EVEN ANALYSIS", kAnnualMode);
  BreakEvenContent body;
  body.benefit_heading = benefit_heading(pass);
  const model::Insured& insured = pass.client;
  const projection::CaseView view = case_view(pass.ctx, insured, pass.iPrintPass);
  const auto premium = projection::scratch_annual_premium(view, insured);
  if (premium) {  // else the premium code has logged the missing rate
    body.priced = true;
    const auto rows =
        projection::break_even_rows(*premium, insured.benefit_max, pass.ctx.plan_info.plan_type, insured.inflation,
                                    insured.payment_option, projection::waiting_age(insured));
    for (const auto& r : rows) {
      body.rows.push_back({std::to_string(r.years), whole_dollars(r.total_paid), whole_dollars(r.benefit),
                           base::Format(static_cast<double>(r.days), "##,##0")});
    }
    page.footnotes = footnote_texts(pass);
  }
  page.body = std::move(body);
  return page;
}

PageContent payment_options_content(const InsuredPass& pass) {
  PageContent page = page_of(pass, PageKind::payment_options, "PAYMENT OPTIONS COMPARISON", kAnnualMode);
  PaymentOptionsContent body;
  const model::Insured& c = pass.client;
  body.contract_wording = uses_contract_wording(c.state);
  body.couple = c.spouse_plan;
  const std::vector<projection::PaymentOptionPremium> options = projection::payment_option_premiums(view_of(pass));
  if (!options.empty()) {
    for (const auto& option : options) body.options.push_back({option.name, money(option.annual)});
    for (const projection::PaymentPeriodRow& r :
         projection::payment_period_rows(options, c.primary_age, c.spouse_plan ? c.spouse_age : std::int16_t{0})) {
      PaymentOptionsContent::Row row;
      row.period = r.period;
      row.ages =
          r.spouse_age > 0 ? std::to_string(r.age) + " / " + std::to_string(r.spouse_age) : std::to_string(r.age);
      for (std::size_t k = 0; k < options.size(); ++k) {
        row.total_paid.push_back(money(r.total_paid[k]));
        row.paid_up.emplace_back(r.paid_up[k] ? "Yes" : "No");
      }
      body.rows.push_back(std::move(row));
    }
    page.footnotes = footnote_texts(pass);
  }
  page.body = std::move(body);
  return page;
}

PageContent ny_basic_coverage_content(const InsuredPass& pass) {
  PageContent page = page_of(pass, PageKind::ny_basic_coverage,
                             "BASIC POLICY COVERAGE WITH MINIMUM PARTNERSHIP BENEFITS", kAnnualMode);
  static_assert(projection::kBasicCoverageElimPeriods.size() == 3, "the page shows three elimination periods");
  BasicCoverageContent body;
  for (const projection::BasicCoverageRow& r : projection::basic_coverage_premiums(view_of(pass))) {
    BasicCoverageContent::Row row{r.plan, {}};
    for (const auto& annual : r.annual) row.annual.push_back(money_or_na(annual));
    body.rows.push_back(std::move(row));
  }
  page.body = std::move(body);
  page.footnotes = footnote_texts(pass);
  return page;
}

}  // namespace ltc::report
