/*
 * Builds the plan overview. plan_overview_rows turns an insured's choices, and the context's plan
 * selection, into nine label/value pairs. plan_overview_table encodes those pairs in the canvas's
 * table syntax. The string starts with a column spec of two "<"-prefixed widths closed by ";",
 * then one "label|value;" row per pair. Every label and value passes through cell, so a stray
 * separator cannot split a cell or a row. The benefit-maximum wording follows
 * monthly_benefit_plan.
 */
#include "report/plan_overview.h"

#include <string_view>

#include "base/text.h"
#include "base/vb_format.h"
#include "plans/plan_options.h"

namespace ltc::report {
namespace {

// Width of the label column. The value column gets content_width minus this, e.g. 10800 leaves
// 8000.
constexpr int kLabelWidth = 2800;

// The optional benefits, in the order the overview lists them.
struct Rider {
  // Pointer to the bool member of Insured that marks the rider as chosen; riders_text reads it as
  // insured.*chosen.
  bool model::Insured::*chosen;
  std::string_view name;
};
constexpr Rider kRiders[] = {
    {&model::Insured::restoration_benefit, "Restoration of Benefits"},
    {&model::Insured::nonforfeiture, "Shortened Benefit Period Nonforfeiture"},
    {&model::Insured::waiver_home_care_elim, "Waiver of Home Care Elimination Period"},
    {&model::Insured::waiver_of_premium, "Waiver of Premium"},
    {&model::Insured::informal_care, "Informal Care"},
    {&model::Insured::assisted_living, "Assisted Living Care"},
    {&model::Insured::ind_inf_home_care, "Independent Home Care"},
    {&model::Insured::bio_waiver, "Waiver of Increases on Lifetime Payment"},
};

// Any enumerator not matched by a returning case, none included, leaves the switch and yields
// "None".
std::string return_of_premium_text(model::ReturnOfPremium option) {
  switch (option) {
    case model::ReturnOfPremium::after_10_years:
      return "Return of Premium after 10 Years";
    case model::ReturnOfPremium::graded:
      return "Graded Return of Premium";
    case model::ReturnOfPremium::after_4_years:
      return "Return of Premium after 4 Years";
    case model::ReturnOfPremium::none:
      break;
  }
  return "None";
}

// Lifetime, and any value not matched above, falls out of the switch to "Lifetime".
std::string payment_option_text(model::PaymentOption option) {
  switch (option) {
    case model::PaymentOption::ten_pay:
      return "10-Pay";
    case model::PaymentOption::pay_to_65:
      return "Pay-To-65";
    case model::PaymentOption::lifetime:
      break;
  }
  return "Lifetime";
}

// Joins the chosen riders with ", " in kRiders order, whatever order they were set in. Restoration
// plus waiver of premium gives "Restoration of Benefits, Waiver of Premium"; no rider gives
// "None".
std::string riders_text(const model::Insured& insured) {
  std::string out;
  for (const Rider& r : kRiders) {
    if (!(insured.*r.chosen)) continue;
    if (!out.empty()) out += ", ";
    out += r.name;
  }
  return out.empty() ? "None" : out;
}

// Table cells are separated by "|" and rows by ";": a value never carries them.
std::string cell(std::string_view text) {
  // Each separator becomes a space, so "a|b;c" turns into "a b c" and the length is unchanged.
  std::string out(text);
  for (char& c : out)
    if (c == '|' || c == ';') c = ' ';
  return out;
}

}  // namespace

bool monthly_benefit_plan(const ReportContext& ctx, const model::Insured& insured) {
  // A non-null plan state with a nonzero monthly maximum forces monthly wording whatever the
  // insured chose; otherwise the insured's flag decides.
  if (ctx.plan_state != nullptr && ctx.plan_state->selection.monthly_maximum != 0) return true;
  return insured.monthly_benefits;
}

std::vector<std::pair<std::string, std::string>> plan_overview_rows(const ReportContext& ctx,
                                                                    const model::Insured& insured) {
  const bool monthly = monthly_benefit_plan(ctx, insured);
  // Trimmed once because it is tested and used. A blank entry gives "None"; "100" gives "100% of
  // the Benefit Maximum".
  const std::string home_care = base::trim(insured.home_care);
  // The order is fixed: index 4 must stay the inflation row to match kInflationRow. The maximum
  // uses the grouped format, so 4500 prints "$4,500 per month".
  return {
      {"Plan", insured.product},
      {monthly ? "Monthly Benefit Maximum" : "Daily Benefit Maximum",
       base::Format(insured.benefit_max, "$##,###,##0") + (monthly ? " per month" : " per day")},
      {"Benefit Period",
       base::trim(plans::benefit_period_description(insured.benefit_period, insured.state, insured.short_product))},
      {"Elimination Period", base::trim(plans::elimination_period_description(insured.elimination_period))},
      {"Inflation Protection", base::trim(plans::bio_description(std::to_string(model::code_of(insured.inflation))))},
      {"Home Care", home_care.empty() ? "None" : home_care + "% of the Benefit Maximum"},
      {"Optional Benefits", riders_text(insured)},
      {"Payment Option", payment_option_text(insured.payment_option)},
      {"Return of Premium", return_of_premium_text(insured.return_of_premium)},
  };
}

std::string plan_overview_table(const ReportContext& ctx, const model::Insured& insured, int content_width) {
  return plan_overview_table(plan_overview_rows(ctx, insured), content_width);
}

std::string plan_overview_table(const std::vector<std::pair<std::string, std::string>>& rows, int content_width) {
  // With content_width 10800 the header reads "<2800|<8000;".
  std::string out = "<" + std::to_string(kLabelWidth) + "|<" + std::to_string(content_width - kLabelWidth) + ";";
  for (const auto& [label, value] : rows) out += cell(label) + "|" + cell(value) + ";";
  return out;
}

}  // namespace ltc::report
