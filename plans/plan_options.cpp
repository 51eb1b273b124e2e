#include "plans/plan_options.h"

#include "base/errors.h"
#include "base/text.h"
#include "plans/plan_tables.h"
#include "ini/relay_text.h"

namespace ltc::plans {
namespace {

using messages::Reporter;

constexpr std::string_view kOriginalPartnerText =
    "Must have Spouse/Partner Information for Shared Plans.  Please check Spouse/Partner check box and enter "
    "Spouse/Partner information.";
constexpr std::string_view kMultiClientPartnerText =
    "Must have Spouse/Partner Information for Shared Plans.  Please check Quote 2 Applicants and enter "
    "Spouse/Partner information.";

// New York partnership plans lose their "Partnership - " prefix when the case
// is read, so the New York flag counts as well.
bool is_partnership(std::string_view product, const StateFlags& flags) {
  return base::icontains(product, "Partnership") || flags.NYPartnershipFlag;
}

// The primary client, and on a shared plan the spouse too, has reached `limit`.
bool older(const model::cClient& client, std::int16_t limit) {
  const std::int16_t spouse_age = client.SpousePlan ? client.SpouseAge : std::int16_t{0};
  return client.PrimaryAge >= limit && (spouse_age < 1 || spouse_age >= limit);
}

const StatePlanRow& require_selected(const PlanState& state) {
  const StatePlanRow* row = selected_state_plan(state);
  if (row == nullptr) throw base::VbError(9, "SetPlanParameters", "Subscript out of range");
  return *row;
}

// Benefit periods of the row's set that serve the client's issue age (all of
// them before an age is known).
std::string benefit_period_list(const PlanState& state, const StatePlanRow& row, std::int16_t age) {
  std::string list;
  if (row.bp_tbl >= state.BPTbl.size()) return list;
  const std::uint8_t set = state.BPTbl[row.bp_tbl].id;
  for (std::size_t i = row.bp_tbl; i < state.BPTbl.size() && state.BPTbl[i].id == set; ++i) {
    const BPRow& bp = state.BPTbl[i];
    if (age > 0 && (age < bp.min || age > bp.max)) continue;
    if (!list.empty()) list += ",";
    list += std::to_string(bp.bp);
  }
  return list;
}

}  // namespace

void InitializePlanOptions(Reporter& reporter, PlanState& state, model::cPlanInfo& plan, model::cClient& client,
                           CaseContext& context, std::int16_t mode, const ValidateInputs& validate) {
  messages::ContextGuard guard(reporter, kPlanOptionsModule, "Sub InitializePlanOptions");
  if (mode == 1) {
    plan.Init(company_code_of_case(context.relay, context.gbVantorFlag));
    if (!state.initialized) {
      reporter.trace("Before call to Initialize");
      if (!Initialize(reporter, state, plan, client, context)) {
        reporter.report(kPlanOptionsModule, "Sub InitializePlanOptions", "Could not initialize client.", 4);
        return;
      }
      state.initialized = true;
    } else {
      plan.CompanyName = state.profile.CompanyName;
    }
  }
  plan.InitPlanOptions();
  reporter.trace("Before call to bfLoadPlanInfoTables");
  if (!bfLoadPlanInfoTables(reporter, state, plan.CompanyCode) ||
      !gfbGetStatePlans(reporter, state, plan.CompanyCode, context.gbVantorFlag)) {
    reporter.report(kPlanOptionsModule, "Sub InitializePlanOptions", "Could not initialize plan information.", 4);
    return;
  }
  reporter.trace("Before call to ValidateInputs");
  if (validate) validate(client);
}

void InitializeAndValidatePlanOptions(Reporter& reporter, PlanState& state, model::cPlanInfo& plan,
                                      model::cClient& client, CaseContext& context, const ValidateInputs& validate) {
  messages::ContextGuard guard(reporter, kPlanOptionsModule, "Sub InitializeAndValidatePlanOptions");
  if (!state.plan_options_initialised) {
    reporter.trace("Before call to InitializePlanOptions");
    InitializePlanOptions(reporter, state, plan, client, context, 1, validate);
    state.plan_options_initialised = true;
    return;
  }
  reporter.trace("Before call to ValidateInputs");
  if (validate) validate(client);
}

std::string rate_column_for(const model::cClient& client) {
  if (base::icontains(client.Product, "Non-Tax Qualified")) return "non_qualified_rate";
  const bool ny_or_nj = client.State == "NY" || client.State == "NJ";
  if (ny_or_nj && client.PaymentOption == 1) return "[10Pay_Rate]";
  if (ny_or_nj && client.PaymentOption == 2) return "[ToAge65_Rate]";
  return "rate";
}

void SetPlanParameters(PlanState& state, model::cClient& client, model::cPlanInfo& plan, std::int16_t giDisplayMode) {
  const StatePlanRow& row = require_selected(state);
  const std::string& st = client.State;
  const bool partnership = is_partnership(client.Product, state.flags);

  plan.Partnership = partnership;
  plan.BIOtitle = st == "AZ" ? "Inflation Protection" : "Benefit Increase";
  const PlanTypeRow* type = plan_type_of(state, row);
  if (type == nullptr) throw base::VbError(9, "SetPlanParameters", "Subscript out of range");
  plan.plantype = base::trim(type->code);

  plan.ALC_Option = 0;
  plan.IHC_Option = 0;
  plan.LevelLifetimeMaxOption = 0;
  if (partnership) {
    if (st == "CA") plan.ALC_Option = client.LLACare ? 2 : 1;
    if (st == "NY") plan.IHC_Option = client.ihc ? 1 : 2;
    if (st == "CT") plan.LevelLifetimeMaxOption = client.BIOWaiver ? 1 : 2;
  }

  client.ratecolumn = rate_column_for(client);
  plan.strBIOText = partnership && (st == "IN" || st == "CT") ? std::string("Compound (Automatic)")
                                                              : gfstrBIODesc(std::to_string(client.InfProtection));
  plan.iBIO = client.InfProtection;
  client.strBIOOpts = BIOopts(state, client, giDisplayMode);

  switch (client.InfProtection) {
    case 1:
      plan.nfocolumn = "No_BIO";
      break;
    case 2:
      plan.nfocolumn = "Equal_BIO";
      break;
    case 3:
      plan.nfocolumn = "Compound_BIO";
      break;
    case 4:
      plan.nfocolumn = "Compound3Pct_BIO";
      break;
    default:
      plan.nfocolumn.clear();
  }
  plan.byNFO_ID = row.nfo_tbl;
  plan.planfactor = row.plan_factor;
  plan.strBPList = benefit_period_list(state, row, client.PrimaryAge);
  plan.strEPList = EPopts(state);
  state.monthly_maximum = !base::icontains(client.Product, "Select") && !state.flags.NYPartnershipFlag ? 1 : 0;
}

std::string EPopts(const PlanState& state) {
  const StatePlanRow* row = selected_state_plan(state);
  if (row == nullptr) return {};
  std::string list;
  for (std::size_t i = row->ep_tbl; i < state.EPTbl.size() && state.EPTbl[i].id == row->ep_tbl; ++i) {
    list += std::to_string(state.EPTbl[i].ep);
    list += ",";
  }
  if (!list.empty()) list.pop_back();
  return list;
}

std::string BIOopts(const PlanState& state, const model::cClient& client, std::int16_t giDisplayMode) {
  if (is_partnership(client.Product, state.flags)) {
    if (client.State == "CA") {
      return giDisplayMode == 2 || older(client, 70) ? "'2','3'" : "'3'";
    }
    if (client.State == "NY") {
      return giDisplayMode == 2 || older(client, 80) ? "'1','3'" : "'3'";
    }
  }
  std::string list;
  if (const StatePlanRow* row = selected_state_plan(state)) {
    for (std::size_t i = row->bio_tbl; i < state.BIOTbl.size() && state.BIOTbl[i].id == row->bio_tbl; ++i) {
      list += "'" + std::to_string(state.BIOTbl[i].bio) + "',";
    }
  }
  if (!list.empty()) {
    list.pop_back();
    return list;
  }
  return state.flags.NewTemplateStateFlag ? "'4'" : "";
}

std::string gfstrBIODesc(std::string_view code) {
  if (code == "1") return "None";
  if (code == "2") return "5% Equal";
  if (code == "3") return "5% Compound";
  if (code == "4") return "3% Compound";
  return {};
}

std::string gfstrBPDesc(std::int32_t period, std::string_view state, std::string_view short_product) {
  const std::string_view unit = short_product == "PSHR" || short_product == "PLTC" ? " Months" : " Days";
  if (period <= 999) return " " + std::to_string(period) + std::string(unit);
  if (period <= 9999) return std::to_string(period) + std::string(unit);
  return state == "WA" ? "Lifetime" : "Unlimited";
}

std::string gfstrEPDesc(std::int16_t days) {
  if (days == 0) return " Zero Days";
  if (days >= 1 && days <= 99) return " " + std::to_string(days) + " Days";
  return std::to_string(days) + " Days";
}

std::string gfstrLPDesc(std::int16_t payment_option, const StateFlags& flags) {
  if (payment_option == 1) return "10-Pay";
  if (payment_option == 2) return "Pay-To-65";
  return flags.NewTemplateStateFlag ? "Life Time" : "None";
}

std::int16_t gfiDB_GetMaxAge(const PlanState& state, const model::cClient& client) {
  if (client.PaymentOption == 2) return 55;
  if (client.ROPBenefit == 2) return 64;
  const StatePlanRow* row = selected_state_plan(state);
  if (row == nullptr || row->bp_tbl >= state.BPTbl.size()) return 0;
  const std::uint8_t set = state.BPTbl[row->bp_tbl].id;
  for (const BPRow& bp : state.BPTbl) {
    if (bp.id == set && bp.bp == client.CoveredPeriod) return bp.max;
  }
  return 0;
}

std::int16_t fiNumYears(base::Date first, base::Date second) {
  const std::chrono::year_month_day a{first};
  const std::chrono::year_month_day b{second};
  int years = static_cast<int>(b.year()) - static_cast<int>(a.year());
  if (std::chrono::month_day{b.month(), b.day()} < std::chrono::month_day{a.month(), a.day()}) --years;
  return static_cast<std::int16_t>(years);
}

std::int16_t gfiGetJointPlanInfo(Reporter& reporter, PlanState& state, const CaseContext& context,
                                 std::int16_t scenario) {
  messages::ContextGuard guard(reporter, kPlanOptionsModule, "Function gfiGetJointPlanInfo");
  const std::string_view product_key = scenario == 1   ? "LTC.ProductComparisonA"
                                       : scenario == 2 ? "LTC.ProductComparisonB"
                                                       : "LTC.Product";
  const std::string product = context.relay.read_text(product_key);
  const bool group = context.gstrProductType == "LTCGroup";
  state.gbSharedPlan = base::icontains(product, "Shared");
  if (!context.gbVantorFlag) {
    state.gbPartnerCoverage = !state.gbSharedPlan && context.relay.read_bool("LTC.JointPlan");
  } else {
    // The host sends the partner check box as a matrix; item 1 is this case's.
    const auto report_matrix = [&reporter](const std::string& text) {
      reporter.report(kPlanOptionsModule, "Function gfiGetJointPlanInfo", text, messages::kError);
    };
    const bool partner =
        ini::gfstrExtractInfoFromVTMatrix(context.relay.read_text(group ? "LTC.JointPlan" : "LTC.PartnerCoverage"), 1,
                                          report_matrix) == "Y";
    if (state.gbSharedPlan) {
      state.gbPartnerCoverage = false;
      if (!partner) {
        reporter.report(kPlanOptionsModule, "Function gfiGetJointPlanInfo",
                        group ? kMultiClientPartnerText : kOriginalPartnerText, 4);
      }
    } else {
      state.gbPartnerCoverage = partner;
    }
  }
  return state.gbSharedPlan || state.gbPartnerCoverage ? 2 : 1;
}

}  // namespace ltc::plans
