/*
 * Sets up and describes the plan options a quote offers: it loads the plan and state-plan tables,
 * fills a PlanInfo from the selected state plan and the client, and builds comma-separated option
 * lists and display texts. set_up_plan_options runs InitializePlanOptions once per selection,
 * tracked in state.selection.plan_options_initialised. Later calls only reload the state plans and
 * the partnership flag for the current client's state. SetPlanParameters needs a selected state
 * plan and reads its benefit-period, elimination-period and inflation sets, each a run of
 * consecutive table rows sharing an id. Partnership inflation rules come from the product name,
 * the NY partnership flag and per-state ages.
 */
#include "plans/plan_options.h"

#include "base/errors.h"
#include "base/text.h"
#include "ini/relay_text.h"
#include "model/product_family.h"
#include "plans/plan_tables.h"

namespace ltc::plans {
namespace {

using messages::Reporter;

constexpr std::string_view kOriginalPartnerText =
    "Must have Spouse/Partner Information for Shared Plans.  Please check Spouse/Partner check box and enter "
    "Spouse/Partner information.";
constexpr std::string_view kMultiClientPartnerText =
    "Must have Spouse/Partner Information for Shared Plans.  Please check Quote 2 Applicants and enter "
    "Spouse/Partner information.";

// The primary client, and on a shared plan the spouse too, has reached `limit`.
bool older(const model::Insured& client, std::int16_t limit) {
  const std::int16_t spouse_age = client.spouse_plan ? client.spouse_age : std::int16_t{0};
  // A spouse age below 1 counts as no spouse, so the primary alone decides. With limit 70 and a
  // primary aged 72, spouse 65 gives false and spouse 0 gives true.
  return client.primary_age >= limit && (spouse_age < 1 || spouse_age >= limit);
}

// The age from which a partnership plan of the state allows more than 5%
// compound; 0 where the age does not matter.
std::int16_t partnership_age_limit(std::string_view state) {
  if (state == "CA") return 70;
  if (state == "NY") return 80;
  return 0;
}

const StatePlanRow& require_selected(const PlanState& state) {
  const StatePlanRow* row = selected_state_plan(state);
  // Callers such as SetPlanParameters get this error before any field of the plan is changed.
  if (row == nullptr) throw base::VbError(9, "SetPlanParameters", "Subscript out of range");
  return *row;
}

// Benefit periods of the row's set that serve the client's issue age (all of
// them before an age is known).
std::string benefit_period_list(const PlanState& state, const StatePlanRow& row, std::int16_t age) {
  std::string list;
  // A start index past the table gives an empty list instead of throwing.
  if (row.bp_tbl >= state.tables.benefit_period_table.size()) return list;
  const std::uint8_t set = state.tables.benefit_period_table[row.bp_tbl].id;
  // The set is the run of rows from bp_tbl whose id equals that first row's id. The loop stops at
  // the first row with another id, so a set's rows must be contiguous.
  for (std::size_t i = row.bp_tbl;
       i < state.tables.benefit_period_table.size() && state.tables.benefit_period_table[i].id == set; ++i) {
    const BPRow& bp = state.tables.benefit_period_table[i];
    // An age of 0 or below lists every period. Otherwise a row with min 18 and max 69 is skipped
    // for age 70.
    if (age > 0 && (age < bp.min || age > bp.max)) continue;
    if (!list.empty()) list += ",";
    list += std::to_string(bp.bp);
  }
  return list;
}

// Every pass is validated against its plan's partnership rules: the flag
// comes from the product here, not from an earlier pass's premium step, so
// the client and the partner meet the same rules.
void set_partnership(const PlanState& state, model::PlanInfo& plan, const model::Insured& client) {
  plan.partnership = is_partnership_product(client.product, state.selection.flags);
}

}  // namespace

void InitializePlanOptions(Reporter& reporter, PlanState& state, model::PlanInfo& plan, const model::Insured& client,
                           CaseContext& context, std::int16_t mode) {
  messages::ContextGuard guard(reporter, kPlanOptionsModule, "Sub InitializePlanOptions");
  // Mode 1 resets the plan to the case's company and loads the shared tables at most once. Other
  // modes keep the plan's company and only reset its options and reload the plan rows.
  if (mode == 1) {
    plan.Init(company_code_of_case(context.relay, context.under_host));
    // The loaded tables persist in the PlanState, so later mode-1 calls only copy the company name
    // from the loaded profile.
    if (!state.tables.initialized) {
      reporter.trace("Before call to Initialize");
      if (!Initialize(reporter, state, plan, client, context)) {
        reporter.report(kPlanOptionsModule, "Sub InitializePlanOptions", "Could not initialize client.",
                        messages::kFatal);
        // initialized stays false here, so the next mode-1 call tries Initialize again.
        return;
      }
      state.tables.initialized = true;
    } else {
      plan.company_name = state.tables.profile.company_name;
    }
  }
  plan.InitPlanOptions();
  reporter.trace("Before call to bfLoadPlanInfoTables");
  // Uses the company code that plan.Init set in mode 1, or the one the plan already held.
  if (!load_plan_rows(reporter, state, plan.company_code, context.under_host)) {
    reporter.report(kPlanOptionsModule, "Sub InitializePlanOptions", "Could not initialize plan information.",
                    messages::kFatal);
    return;
  }
  load_state_plans(reporter, state, plan.company_code, client.state);
  set_partnership(state, plan, client);
}

void set_up_plan_options(Reporter& reporter, PlanState& state, model::PlanInfo& plan, const model::Insured& client,
                         CaseContext& context) {
  messages::ContextGuard guard(reporter, kPlanOptionsModule, "Sub InitializeAndValidatePlanOptions");
  if (!state.selection.plan_options_initialised) {
    reporter.trace("Before call to InitializePlanOptions");
    InitializePlanOptions(reporter, state, plan, client, context, 1);
    // The flag is set even when InitializePlanOptions returned early after a fatal report, so
    // later calls take the reload path below.
    state.selection.plan_options_initialised = true;
    return;
  }
  // A partner may live in another state than the client.
  load_state_plans(reporter, state, plan.company_code, client.state);
  set_partnership(state, plan, client);
}

std::string rate_column_for(const model::Insured& client) {
  // A non-tax-qualified product wins over the payment option. Only NY and NJ switch to limited-pay
  // columns, so NY with ten_pay gives "[10Pay_Rate]" while TX with ten_pay gives "rate".
  if (base::icontains(client.product, "Non-Tax Qualified")) return "non_qualified_rate";
  const bool ny_or_nj = client.state == "NY" || client.state == "NJ";
  if (ny_or_nj && client.payment_option == model::PaymentOption::ten_pay) return "[10Pay_Rate]";
  if (ny_or_nj && client.payment_option == model::PaymentOption::pay_to_65) return "[ToAge65_Rate]";
  return "rate";
}

void SetPlanParameters(PlanState& state, const model::Insured& client, model::PlanInfo& plan,
                       std::int16_t display_mode) {
  const StatePlanRow& row = require_selected(state);
  const std::string& st = client.state;
  const bool partnership = is_partnership_product(client.product, state.selection.flags);

  plan.partnership = partnership;
  plan.bio_title = st == "AZ" ? "Inflation Protection" : "Benefit Increase";
  const PlanTypeRow* type = plan_type_of(state.tables, row);
  if (type == nullptr) throw base::VbError(9, "SetPlanParameters", "Subscript out of range");
  plan.plan_type = base::trim(type->code);

  // The three options are cleared on every pass and set only for partnership plans in their one
  // state, so 0 means not offered.
  plan.alc_option = 0;
  plan.ihc_option = 0;
  plan.level_lifetime_max_option = 0;
  // Each state maps its choice differently. A CA partnership with assisted living gives alc_option
  // 2, while NY gives ihc_option 1 when informal care is chosen.
  if (partnership) {
    if (st == "CA") plan.alc_option = client.assisted_living ? 2 : 1;
    if (st == "NY") plan.ihc_option = client.informal_care ? 1 : 2;
    if (st == "CT") plan.level_lifetime_max_option = client.bio_waiver ? 1 : 2;
  }

  plan.rate_column = rate_column_for(client);
  // IN and CT partnership plans show fixed text whatever inflation the client picked.
  plan.bio_text = partnership && (st == "IN" || st == "CT")
                      ? std::string("Compound (Automatic)")
                      : bio_description(std::to_string(model::code_of(client.inflation)));
  plan.bio = model::code_of(client.inflation);
  plan.bio_options = BIOopts(state, client, display_mode);

  switch (client.inflation) {
    case model::Inflation::none:
      plan.nfo_column = "No_BIO";
      break;
    case model::Inflation::simple_5:
      plan.nfo_column = "Equal_BIO";
      break;
    case model::Inflation::compound_5:
      plan.nfo_column = "Compound_BIO";
      break;
    case model::Inflation::compound_3:
      plan.nfo_column = "Compound3Pct_BIO";
      break;
    // Inflation values outside these four leave no NFO column.
    default:
      plan.nfo_column.clear();
  }
  plan.nfo_id = row.nfo_tbl;
  plan.plan_factor = row.plan_factor;
  // The primary's age filters the benefit periods, so the list holds only periods whose min and
  // max ages include that age.
  plan.benefit_period_list = benefit_period_list(state, row, client.primary_age);
  plan.elimination_period_list = EPopts(state);
  state.selection.monthly_maximum =
      !base::icontains(client.product, "Select") && !state.selection.flags.ny_partnership_state ? 1 : 0;
}

std::string EPopts(const PlanState& state) {
  const StatePlanRow* row = selected_state_plan(state);
  if (row == nullptr) return {};
  std::string list;
  // Here ep_tbl is both the start index and the id each row must carry. benefit_period_list
  // instead takes the id from its start row.
  for (std::size_t i = row->ep_tbl;
       i < state.tables.elimination_period_table.size() && state.tables.elimination_period_table[i].id == row->ep_tbl;
       ++i) {
    list += std::to_string(state.tables.elimination_period_table[i].ep);
    list += ",";
  }
  // Drops the trailing comma: "30,90," becomes "30,90".
  if (!list.empty()) list.pop_back();
  return list;
}

bool is_partnership_product(std::string_view product, const StateFlags& flags) {
  // With the NY partnership flag set, every product counts as partnership, whatever its name.
  return base::icontains(product, "Partnership") || flags.ny_partnership_state;
}

PartnershipInflation partnership_inflation(const model::Insured& client, const StateFlags& flags,
                                           std::int16_t display_mode) {
  // For a CA partnership with a primary aged 72 and no spouse plan, older() holds, so the rule is
  // older_ages. At age 65 it is compound_only unless display mode 2 forces older_ages.
  if (!is_partnership_product(client.product, flags)) return PartnershipInflation::plan_set;
  if (client.state == "IN" || client.state == "CT") return PartnershipInflation::compound_only;
  const std::int16_t limit = partnership_age_limit(client.state);
  if (limit == 0) return PartnershipInflation::plan_set;
  return display_mode == 2 || older(client, limit) ? PartnershipInflation::older_ages
                                                   : PartnershipInflation::compound_only;
}

std::string_view partnership_inflation_codes(std::string_view state, PartnershipInflation rule) {
  switch (rule) {
    case PartnershipInflation::plan_set:
      return {};
    case PartnershipInflation::compound_only:
      return "'3'";
    case PartnershipInflation::older_ages:
      // In bio_description's codes, older NY ages may pick None or 5% Compound, and other states
      // 5% Equal or 5% Compound.
      return state == "NY" ? "'1','3'" : "'2','3'";
  }
  return {};
}

std::string BIOopts(const PlanState& state, const model::Insured& client, std::int16_t display_mode) {
  // "IN" and "CT" list their plan's set, which holds 5% compound only.
  if (partnership_age_limit(client.state) != 0) {
    const PartnershipInflation rule = partnership_inflation(client, state.selection.flags, display_mode);
    if (rule != PartnershipInflation::plan_set) return std::string(partnership_inflation_codes(client.state, rule));
  }
  std::string list;
  if (const StatePlanRow* row = selected_state_plan(state)) {
    for (std::size_t i = row->bio_tbl;
         i < state.tables.bio_table.size() && state.tables.bio_table[i].id == row->bio_tbl; ++i) {
      // Each code is quoted and comma-joined, as in "'1','3'", the same form that
      // partnership_inflation_codes returns.
      list += "'" + std::to_string(state.tables.bio_table[i].bio) + "',";
    }
  }
  if (!list.empty()) {
    list.pop_back();
    return list;
  }
  // An empty set falls back to '4' (3% Compound) for new-template states and to an empty list
  // otherwise.
  return state.selection.flags.new_template_state ? "'4'" : "";
}

std::string bio_description(std::string_view code) {
  if (code == "1") return "None";
  if (code == "2") return "5% Equal";
  if (code == "3") return "5% Compound";
  if (code == "4") return "3% Compound";
  return {};
}

std::string benefit_period_description(std::int32_t period, std::string_view state, std::string_view short_product) {
  const std::string_view unit = model::periods_in_months(model::product_family(short_product)) ? " Months" : " Days";
  // Periods up to 999 get a leading space, so 365 shows as " 365 Days" and 1095 as "1095 Days".
  // Anything above 9999 shows as lifetime.
  if (period <= 999) return " " + std::to_string(period) + std::string(unit);
  if (period <= 9999) return std::to_string(period) + std::string(unit);
  return state == "WA" ? "Lifetime" : "Unlimited";
}

std::string elimination_period_description(std::int16_t days) {
  if (days == 0) return " Zero Days";
  // The leading space pads one- and two-digit days, so 90 gives " 90 Days".
  if (days >= 1 && days <= 99) return " " + std::to_string(days) + " Days";
  return std::to_string(days) + " Days";
}

std::string limited_pay_description(model::PaymentOption payment_option, const StateFlags& flags) {
  if (payment_option == model::PaymentOption::ten_pay) return "10-Pay";
  if (payment_option == model::PaymentOption::pay_to_65) return "Pay-To-65";
  return flags.new_template_state ? "Life Time" : "None";
}

std::int16_t max_issue_age(const PlanState& state, const model::Insured& client) {
  // The pay-to-65 cap of 55 is checked before the graded return-of-premium cap of 64.
  if (client.payment_option == model::PaymentOption::pay_to_65) return 55;
  if (client.return_of_premium == model::ReturnOfPremium::graded) return 64;
  const StatePlanRow* row = selected_state_plan(state);
  if (row == nullptr || row->bp_tbl >= state.tables.benefit_period_table.size()) return 0;
  const std::uint8_t set = state.tables.benefit_period_table[row->bp_tbl].id;
  // Unlike benefit_period_list, this searches the whole table for the set's id. A benefit period
  // missing from the set gives 0.
  for (const BPRow& bp : state.tables.benefit_period_table) {
    if (bp.id == set && bp.bp == client.benefit_period) return bp.max;
  }
  return 0;
}

std::int16_t fiNumYears(base::Date first, base::Date second) {
  const std::chrono::year_month_day a{first};
  const std::chrono::year_month_day b{second};
  int years = static_cast<int>(b.year()) - static_cast<int>(a.year());
  // Counts whole years and takes one off when the anniversary has not yet come, so 1950-06-15 to
  // 2020-06-14 gives 69.
  if (std::chrono::month_day{b.month(), b.day()} < std::chrono::month_day{a.month(), a.day()}) --years;
  return static_cast<std::int16_t>(years);
}

std::int16_t get_joint_plan_info(Reporter& reporter, PlanState& state, const CaseContext& context,
                                 std::int16_t scenario) {
  messages::ContextGuard guard(reporter, kPlanOptionsModule, "Function gfiGetJointPlanInfo");
  // Scenarios 1 and 2 read the comparison products. Any other value reads the case's own product.
  const std::string_view product_key = scenario == 1   ? "LTC.ProductComparisonA"
                                       : scenario == 2 ? "LTC.ProductComparisonB"
                                                       : "LTC.Product";
  const std::string product = context.relay.read_text(product_key);
  const bool group = context.product_type == ProductType::group;
  state.selection.shared_plan = base::icontains(product, "Shared");
  if (!context.under_host) {
    // Outside the host a shared plan never has partner coverage, whatever LTC.JointPlan says.
    state.selection.partner_coverage = !state.selection.shared_plan && context.relay.read_bool("LTC.JointPlan");
  } else {
    // The host sends the partner check box as a matrix; item 1 is this case's.
    const auto report_matrix = [&reporter](const std::string& text) {
      reporter.report(kPlanOptionsModule, "Function gfiGetJointPlanInfo", text, messages::kError);
    };
    // Group cases read the box from LTC.JointPlan, other cases from LTC.PartnerCoverage. Only item
    // 1 equal to "Y" counts.
    const bool partner = ini::matrix_item(context.relay.read_text(group ? "LTC.JointPlan" : "LTC.PartnerCoverage"), 1,
                                          report_matrix) == "Y";
    if (state.selection.shared_plan) {
      state.selection.partner_coverage = false;
      // A shared plan without the partner box is reported as fatal, but the function still returns
      // 2 because shared_plan is set.
      if (!partner) {
        reporter.report(kPlanOptionsModule, "Function gfiGetJointPlanInfo",
                        group ? kMultiClientPartnerText : kOriginalPartnerText, messages::kFatal);
      }
    } else {
      state.selection.partner_coverage = partner;
    }
  }
  return state.selection.shared_plan || state.selection.partner_coverage ? 2 : 1;
}

}  // namespace ltc::plans
