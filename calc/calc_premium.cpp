/*
 * Prices one insured from resolved plan parameters and rate lookups, without reporting anything
 * itself. price first works out the discount multipliers with CalcDiscountsVT and moves any New
 * York message into the result. It then takes one of two paths chosen by plan.options_run. The
 * single-plan path records the case and each rate row on an optional StepRecorder and hands the
 * rows it found to calculate_case. The options path prices every grid row with grid_premium and
 * folds a shared plan's spouse into the primary's entries; missing rows and stops come back in the
 * PremiumResult.
 */
#include "calc/calc_premium.h"

#include <array>
#include <optional>
#include <string>

namespace ltc::calc {
namespace {

// Bundles the plan factor, monthly maximum and New York partnership flag with the recorder; the
// options run passes null, so grid pricing records no steps.
PricingInputs pricing_of(const model::PlanParameters& plan, StepRecorder* recorder) {
  return {plan.plan_factor, plan.monthly_maximum, plan.ny_partnership, recorder};
}

// The rate row and how it was found, for the worksheet.
void record_rate_row(StepRecorder* rec, const model::RateRowKey& key, const std::optional<RateRow>& row) {
  // Each recorder helper returns at once on null, so callers pass the recorder through without
  // checking it.
  if (!rec) return;
  rec->note("Rate table", std::string(key.rate_table_name) + ", code " + key.rate_table + ", column " + key.rate_column);
  rec->note("Rate row key", "age " + std::to_string(key.age) + ", benefit period " +
                                std::to_string(key.benefit_period) + ", elimination period " +
                                std::to_string(key.elim_period) + ", home care " + std::to_string(key.home_care) +
                                ", payment option " + std::to_string(key.payment_option));
  // Without a row only its key is recorded; the five rate figures are skipped.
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

void record_case(StepRecorder* rec, const model::Insured& client, const model::PlanParameters& plan,
                 const model::Discounts& discounts) {
  if (!rec) return;
  // Insured 2 labels the spouse/partner pass; any other value is labelled Client.
  rec->part(plan.insured == 2 ? "Spouse/Partner" : "Client");
  rec->note("State", client.state);
  rec->note("State plan", plan.state_plan_table + " row of plan type " + std::to_string(plan.plan_type_tbl) +
                              ", discount table " + std::to_string(plan.disc_tbl));
  record_discounts(rec, discounts);
}

// The single-plan premium. (CalculateVT)
void price_case(const model::Insured& client, const model::PlanParameters& plan, const model::PremiumRates& rates,
                const model::Discounts& discounts, std::int16_t row_count, StepRecorder* rec, PremiumResult& result) {
  // A spouse plan prices two insureds, slots 0 and 1 of rates.keys and rates.rows; otherwise only
  // slot 0.
  const int last = client.spouse_plan ? 2 : 1;
  for (int i = 1; i <= last; ++i) {
    const auto at = static_cast<std::size_t>(i - 1);
    record_rate_row(rec, rates.keys[at], rates.rows[at]);
    // A missing row is noted by insured number, 1 for the primary or 2 for the spouse.
    if (rates.rows[at]) continue;
    result.missing_rate_rows.push_back(static_cast<std::int16_t>(i));
    // With row_count 0 (a scratch recalculation) the loop goes on, and the insured's null row
    // below contributes nothing; with 1 or 2 the first missing row stops pricing and leaves the
    // outcome unset.
    if (row_count > 0) {
      result.stopped = PremiumStop::missing_rate_row;
      return;
    }
  }
  // This check runs whatever return-of-premium option is chosen, so a failed query stops even a
  // case without the option.
  if (!rates.rop_factor) {
    result.stopped = PremiumStop::rop_charge_failed;
    return;
  }
  const double rop = *rates.rop_factor;
  // The factor goes to the worksheet only when an option is chosen.
  if (client.return_of_premium != model::ReturnOfPremium::none) figure_step(rec, "Return-of-premium charge", rop);
  // Pointers into the optionals of rates, null where no row was found; they stay valid for the
  // calculate_case call because rates outlives it.
  const std::array<const RateRow*, 2> rows = {rates.rows[0] ? &*rates.rows[0] : nullptr,
                                              rates.rows[1] ? &*rates.rows[1] : nullptr};
  result.outcome = calculate_case(client, discounts, rows, pricing_of(plan, rec), rop, row_count);
}

// Every combination of the option grid: one gross annual premium each; a
// shared plan's spouse premium is added to the entry of the same number.
// (New_CalculateVT)
void price_options(const model::Insured& client, const model::PlanParameters& plan, const model::PremiumRates& rates,
                   PremiumResult& result) {
  // The same stop as the single-plan path, taken before any grid row is priced.
  if (!rates.rop_factor) {
    result.stopped = PremiumStop::rop_charge_failed;
    return;
  }
  const double rop = *rates.rop_factor;
  const PricingInputs pricing = pricing_of(plan, nullptr);
  std::vector<OptionPremium>& options = result.options;
  const int last = client.spouse_plan ? 2 : 1;
  for (int i = 1; i <= last; ++i) {
    const std::vector<model::GridRateRow>& rows = rates.grid[static_cast<std::size_t>(i - 1)];
    // An insured without grid rows is noted but does not stop the run.
    if (rows.empty()) result.missing_rate_rows.push_back(static_cast<std::int16_t>(i));
    for (std::size_t k = 0; k < rows.size(); ++k) {
      const double premium = grid_premium(client, rows[k].rates, pricing, rop);
      // The primary's rows create the entries in query order; the spouse's k-th row adds to the
      // k-th entry, so the pairing depends on both queries returning rows in the same order, and
      // spouse rows beyond the primary's count are dropped. Each sum is narrowed to float.
      if (i == 1) {
        options.push_back({rows[k].bio, rows[k].elim_period, rows[k].benefit_period, static_cast<float>(premium)});
      } else if (k < options.size()) {
        options[k].annual = static_cast<float>(options[k].annual + premium);
      }
    }
  }
}

}  // namespace

DiscountOutcome discounts_of(const model::Insured& client, const model::PlanParameters& plan) {
  // Carries the plan's discount table, position, insured number, both multi-life flags and the
  // shared-plan flag into the discount calculation.
  const DiscountInputs in{plan.discount_table,   plan.disc_tbl,    plan.insured, plan.multi_life_flag,
                          plan.spouse_multi_life_flag, plan.shared_plan};
  return CalcDiscountsVT(in, client);
}

PremiumResult price(const model::Insured& client, const model::PlanParameters& plan,
                    const model::PremiumRates& rates, std::int16_t row_count, StepRecorder* recorder) {
  // Discounts are worked out before either path, so the New York message comes back from both the
  // single-plan and the options run.
  DiscountOutcome discount = discounts_of(client, plan);
  PremiumResult result;
  result.ny_message = std::move(discount.ny_message);
  // The options run skips record_case, so the recorder gets nothing on this path.
  if (plan.options_run) {
    price_options(client, plan, rates, result);
  } else {
    record_case(recorder, client, plan, discount.discounts);
    price_case(client, plan, rates, discount.discounts, row_count, recorder, result);
  }
  return result;
}

}  // namespace ltc::calc
