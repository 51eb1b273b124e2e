#include "calc/calc_premium.h"

#include <array>
#include <exception>
#include <optional>
#include <string>

#include "base/vb_format.h"
#include "base/vb_runtime.h"
#include "plans/plan_options.h"

namespace ltc::calc {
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

PricingInputs pricing_of(const plans::PlanState& state, const model::PlanInfo& plan, StepRecorder* recorder = nullptr) {
  return {plan.plan_factor, state.selection.monthly_maximum != 0, state.selection.flags.ny_partnership_state, recorder};
}

// The rate row and how it was found, for the worksheet.
void record_rate_row(StepRecorder* rec, const RateKey& key, const std::optional<RateRow>& row) {
  if (!rec) return;
  rec->note("Rate table", std::string(key.tables.rate) + ", code " + key.rate_table + ", column " + key.rate_column);
  rec->note("Rate row key", "age " + std::to_string(key.age) + ", benefit period " +
                                std::to_string(key.benefit_period) + ", elimination period " +
                                std::to_string(key.elim_period) + ", home care " + std::to_string(key.home_care) +
                                ", payment option " + std::to_string(key.payment_option));
  if (!row) {
    rec->note("Rate row", "none found");
    return;
  }
  rec->figure("Rate row: base rate", row->BaseRate);
  rec->figure("Rate row: limited-pay rate", row->LimitedPayRate);
  rec->figure("Rate row: waiver of premium percentage", row->WPPercentage);
  rec->figure("Rate row: nonforfeiture percentage", row->NFOPercentage);
  rec->figure("Rate row: restoration percentage", row->ROBPercentage);
}

void record_discounts(StepRecorder* rec, const model::Discounts& d) {
  if (!rec) return;
  rec->figure("Preferred health discount rate (client)", static_cast<double>(d.client_pref_health));
  rec->figure("Preferred health discount rate (spouse)", static_cast<double>(d.spouse_pref_health));
  rec->figure("Couples discount rate, one policy", static_cast<double>(d.couples_one_policy));
  rec->figure("Couples discount rate, two policies", static_cast<double>(d.couples_two_policies));
  rec->figure("Multi-life discount applies", d.multi_life != 0 ? 1.0 : 0.0);
}

RateKey key_of(plans::PlanState& state, const model::Insured& client, const model::PlanInfo& plan) {
  RateKey key;
  key.tables = select_rate_tables(client, state.selection.flags);
  key.rate_column = plan.rate_column;
  key.nfo_column = plan.nfo_column;
  key.benefit_period = client.benefit_period;
  key.elim_period = client.elimination_period;
  key.home_care = base::CLng(base::Val(client.home_care));
  key.nfo_id = plan.nfo_id;
  key.payment_option = model::code_of(client.payment_option);
  return key;
}

std::vector<std::int64_t> whole_numbers(std::string_view list) {
  std::vector<std::int64_t> numbers;
  for (const std::string& item : split_list(list)) numbers.push_back(base::CLng(base::Val(item)));
  return numbers;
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

std::string plan_options_text(const std::vector<OptionPremium>& options, const model::Insured& client,
                              float case_annual_premium, const model::PlanInfo& plan) {
  std::string text;
  for (const OptionPremium& o : options) {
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

std::vector<DiscountPercents> discount_percents(const plans::PlanTables& tables) {
  std::vector<DiscountPercents> rows;
  rows.reserve(tables.discount_table.size());
  for (const plans::DiscountRow& r : tables.discount_table) {
    rows.push_back({r.preferred, r.couples, r.couples1, r.couples2});
  }
  return rows;
}

PremiumResult CalcPremiumVT(CalcContext& ctx, const model::Insured& client, model::PlanInfo& plan, std::int16_t insured,
                            bool message_flag, std::int16_t row_count) {
  messages::ContextGuard context(ctx.reporter, kModule, "Function CalcPremiumVT");
  return guarded(ctx.reporter, "CalcPremiumVT", [&] {
    plans::SetPlanParameters(ctx.plans, client, plan, ctx.display_mode);
    const plans::StatePlanRow* row = plans::selected_state_plan(ctx.plans);
    const std::vector<DiscountPercents> table = discount_percents(ctx.plans.tables);
    const DiscountInputs discounts{table,
                                   row->disc_tbl,
                                   insured,
                                   ctx.plans.selection.multi_life_flag,
                                   ctx.plans.selection.spouse_multi_life_flag,
                                   ctx.plans.selection.shared_plan};
    const DiscountOutcome discount = CalcDiscountsVT(discounts, client);
    if (ctx.recorder && !ctx.plans.selection.plan_options_run) {
      ctx.recorder->part(insured == 2 ? "Spouse/Partner" : "Client");
      ctx.recorder->note("State", client.state);
      ctx.recorder->note("State plan", ctx.plans.tables.profile.state_plan_table_name + " row of plan type " +
                                           std::to_string(row->plan_type_tbl) + ", discount table " +
                                           std::to_string(row->disc_tbl));
      record_discounts(ctx.recorder, discount.discounts);
    }
    if (discount.ny_message && message_flag) {
      ctx.reporter.report(kModule, "CalcDiscountsVT", *discount.ny_message, messages::kError);
    }
    PremiumResult result;
    if (ctx.plans.selection.plan_options_run) {
      result.options = New_CalculateVT(ctx, client, plan);
    } else {
      result.outcome = CalculateVT(ctx, client, discount.discounts, plan, row_count);
    }
    return result;
  });
}

CaseOutcome CalculateVT(CalcContext& ctx, const model::Insured& client, const model::Discounts& discounts,
                        model::PlanInfo& plan, std::int16_t row_count) {
  messages::ContextGuard context(ctx.reporter, kModule, "Function CalculateVT");
  return guarded(ctx.reporter, "CalculateVT", [&] {
    plan.bio_title = client.state == "AZ" ? "Inflation Protection" : "Benefit Increase";
    RateKey key = key_of(ctx.plans, client, plan);
    key.rate_table = RateTableVT(ctx.plans, client);
    plans::Database& db = *ctx.plans.tables.db;

    std::array<std::optional<RateRow>, 2> found;
    const int last = client.spouse_plan ? 2 : 1;
    for (int i = 1; i <= last; ++i) {
      key.age = i == 1 ? client.primary_age : client.spouse_age;
      found[static_cast<std::size_t>(i - 1)] = lookup_rate_row(db, key);
      record_rate_row(ctx.recorder, key, found[static_cast<std::size_t>(i - 1)]);
      if (!found[static_cast<std::size_t>(i - 1)]) no_rate_row(ctx.reporter, "CalculateVT", row_count);
    }
    const double rop = client.return_of_premium != model::ReturnOfPremium::none
                           ? fdGetROPCharge(ctx.reporter, db, client.return_of_premium, client.primary_age)
                           : 1.0;
    const std::array<const RateRow*, 2> rows = {found[0] ? &*found[0] : nullptr, found[1] ? &*found[1] : nullptr};
    if (client.return_of_premium != model::ReturnOfPremium::none) figure_step(ctx.recorder, "Return-of-premium charge", rop);
    return calculate_case(client, discounts, rows, pricing_of(ctx.plans, plan, ctx.recorder), rop, row_count);
  });
}

std::vector<OptionPremium> New_CalculateVT(CalcContext& ctx, const model::Insured& client, model::PlanInfo& plan) {
  messages::ContextGuard context(ctx.reporter, kModule, "Function New_CalculateVT");
  return guarded(ctx.reporter, "New_CalculateVT", [&] {
    plan.bio_title = client.state == "AZ" ? "Inflation Protection" : "Benefit Increase";
    GridKey key;
    key.base = key_of(ctx.plans, client, plan);
    key.rate_tables = split_list(New_RateTableVT(ctx.plans, client, plan.bio_options));
    key.bio_codes = split_list(ctx.plans.selection.plan_options_bio_list);
    key.benefit_periods = whole_numbers(plan.benefit_period_list);
    key.elim_periods = whole_numbers(plan.elimination_period_list);
    plans::Database& db = *ctx.plans.tables.db;
    const PricingInputs pricing = pricing_of(ctx.plans, plan);
    const double rop = client.return_of_premium != model::ReturnOfPremium::none
                           ? fdGetROPCharge(ctx.reporter, db, client.return_of_premium, client.primary_age)
                           : 1.0;

    std::vector<OptionPremium> options;
    const int last = client.spouse_plan ? 2 : 1;
    for (int i = 1; i <= last; ++i) {
      key.base.age = i == 1 ? client.primary_age : client.spouse_age;
      const std::vector<GridRateRow> rows = lookup_grid_rows(db, key);
      if (rows.empty()) no_rate_row(ctx.reporter, "New_CalculateVT", 0);
      for (std::size_t k = 0; k < rows.size(); ++k) {
        const double premium = grid_premium(client, rows[k].rates, pricing, rop);
        if (i == 1) {
          options.push_back({rows[k].bio, rows[k].elim_period, rows[k].benefit_period, static_cast<float>(premium)});
        } else if (k < options.size()) {
          options[k].annual = static_cast<float>(options[k].annual + premium);
        }
      }
    }
    return options;
  });
}

std::int16_t calc_plan_options(CalcContext& ctx, const model::Insured& client, float case_annual_premium,
                               model::PlanInfo& plan, std::vector<OptionPremium>& options) {
  messages::ContextGuard context(ctx.reporter, kModule, "Function gDB_CalcPlanOpts");
  // The scratch plan starts without the case's level-lifetime option and
  // home-care list.
  model::PlanInfo scratch_plan = plan;
  scratch_plan.level_lifetime_max_option = 0;
  scratch_plan.home_care_list.clear();
  {
    PlanOptionsRun run(ctx.plans, plans::BIOopts(ctx.plans, client, ctx.display_mode));
    options = CalcPremiumVT(ctx, client, scratch_plan, 1, false, 0).options;
  }
  plan.plan_options_text = plan_options_text(options, client, case_annual_premium, scratch_plan);
  return 1;
}

}  // namespace ltc::calc
