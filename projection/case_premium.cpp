#include "projection/case_premium.h"

#include <exception>
#include <string>
#include <string_view>

#include "base/vb_format.h"
#include "plans/plan_options.h"
#include "plans/premium_inputs.h"

namespace ltc::projection {
namespace {

constexpr std::string_view kModule = "mCalcPremium";
constexpr std::string_view kNoRateRecord =
    "Invalid inputs: No rate record found in the database. Please check your input information.";

// Reports an unexpected failure of `routine` at severity 3, which ends the
// run; a fatal message reported inside has already unwound past here.
template <typename Body>
auto guarded(messages::Reporter& reporter, std::string_view routine, Body&& body) {
  try {
    return body();
  } catch (const std::exception& e) {
    reporter.report(kModule, routine, e.what(), messages::kUnexpected);
    throw;  // not reached: severity 3 unwinds
  }
}

// A missing row ends the calculation whose figures go to the host; a
// scratch recalculation leaves the combination out.
void no_rate_row(messages::Reporter& reporter, std::string_view routine, std::int16_t row_count) {
  if (row_count > 0) {
    reporter.report(kModule, routine, kNoRateRecord, messages::kFatal);
  } else {
    reporter.log(kNoRateRecord, routine);
  }
}

// The rate rows read and priced, then the findings of the pricing reported.
// (CalculateVT, New_CalculateVT)
calc::PremiumResult price_from_rates(PremiumContext& ctx, const model::Insured& client, const model::PlanInfo& plan,
                                     const model::PlanParameters& parameters, std::int16_t row_count) {
  const std::string_view routine = parameters.options_run ? "New_CalculateVT" : "CalculateVT";
  messages::ContextGuard context(ctx.reporter, kModule,
                                 parameters.options_run ? "Function New_CalculateVT" : "Function CalculateVT");
  return guarded(ctx.reporter, routine, [&] {
    const model::PremiumRates rates = plans::read_premium_rates(ctx.plans, client, plan, row_count > 0);
    calc::PremiumResult result = calc::price(client, parameters, rates, row_count, ctx.recorder);
    for (std::size_t i = 0; i < result.missing_rate_rows.size(); ++i) {
      no_rate_row(ctx.reporter, routine, parameters.options_run ? std::int16_t{0} : row_count);
    }
    if (result.stopped == calc::PremiumStop::rop_charge_failed) {
      ctx.reporter.report(kModule, "fdGetROPCharge", "Could not obtain charge for ROP rider from the database.",
                          messages::kFatal);
    }
    return result;
  });
}

// Clears the plan-options run flag however the run leaves.
class PlanOptionsRun {
 public:
  PlanOptionsRun(plans::PlanState& state, std::string bio_list) : state_(state) {
    state_.selection.plan_options_run = true;
    state_.selection.plan_options_bio_list = std::move(bio_list);
  }
  ~PlanOptionsRun() { state_.selection.plan_options_run = false; }
  PlanOptionsRun(const PlanOptionsRun&) = delete;
  PlanOptionsRun& operator=(const PlanOptionsRun&) = delete;

 private:
  plans::PlanState& state_;
};

std::string plan_options_text(const std::vector<calc::OptionPremium>& options, const model::Insured& client,
                              float case_annual_premium, const model::PlanInfo& plan) {
  std::string text;
  for (const calc::OptionPremium& o : options) {
    if (!text.empty()) text += '\r';
    text += plans::benefit_period_description(o.benefit_period, client.state, plan.plan_type);
    text += '\t';
    text += plans::elimination_period_description(o.elim_period);
    text += '\t';
    text += plans::bio_description(o.bio);
    text += '\t';
    text += base::Format(o.annual, "$##,###,##0.00");
    text += '\t';
    text += base::Format(o.annual - static_cast<double>(case_annual_premium), "$##,###,##0.00;($##,###,##0.00)");
  }
  return text;
}

}  // namespace

calc::PremiumResult price_insured_of_case(PremiumContext& ctx, const model::Insured& client, model::PlanInfo& plan,
                                          std::int16_t insured, bool message_flag, std::int16_t row_count) {
  messages::ContextGuard context(ctx.reporter, kModule, "Function CalcPremiumVT");
  return guarded(ctx.reporter, "CalcPremiumVT", [&] {
    const model::PlanParameters parameters =
        plans::resolve_plan_parameters(ctx.plans, client, plan, insured, ctx.display_mode);
    // The discounts come before the rate rows: the 35% message, or a
    // discount table too short, is reported ahead of anything the rates find.
    const calc::DiscountOutcome discount = calc::discounts_of(client, parameters);
    if (discount.ny_message && message_flag) {
      ctx.reporter.report(kModule, "CalcDiscountsVT", *discount.ny_message, messages::kError);
    }
    return price_from_rates(ctx, client, plan, parameters, row_count);
  });
}

std::int16_t calc_plan_options(PremiumContext& ctx, const model::Insured& client, float case_annual_premium,
                               model::PlanInfo& plan, std::vector<calc::OptionPremium>& options) {
  messages::ContextGuard context(ctx.reporter, kModule, "Function gDB_CalcPlanOpts");
  // The scratch plan starts without the case's level-lifetime option and
  // home-care list.
  model::PlanInfo scratch_plan = plan;
  scratch_plan.level_lifetime_max_option = 0;
  scratch_plan.home_care_list.clear();
  {
    PlanOptionsRun run(ctx.plans, plans::BIOopts(ctx.plans, client, ctx.display_mode));
    options = price_insured_of_case(ctx, client, scratch_plan, 1, false, 0).options;
  }
  plan.plan_options_text = plan_options_text(options, client, case_annual_premium, scratch_plan);
  return 1;
}

}  // namespace ltc::projection
