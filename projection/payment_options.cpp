/*
 * Builds the payment-option comparison. Each entry of kChoices is priced by scratch recalculation
 * on a copy of the insured that differs only in its payment option. An option is tried only after
 * the state, issue-age and shared-plan checks let it through. payment_period_rows then turns the
 * annual premiums into totals paid by the end of each period in kPaymentPeriods.
 */
#include "projection/payment_options.h"

#include <algorithm>

#include "base/rounding.h"
#include "plans/plan_options.h"
#include "projection/scratch.h"

namespace ltc::projection {
namespace {

struct PaymentChoice {
  model::PaymentOption option;
  std::string_view name;
};

constexpr PaymentChoice kChoices[] = {
    {model::PaymentOption::lifetime, "Lifetime"},
    {model::PaymentOption::ten_pay, "10-Pay"},
    {model::PaymentOption::pay_to_65, "Pay-To-65"},
};

// Lifetime gives 0, read by payment_period_rows as never paid up. Pay to 65 counts the years to
// age 65 but at least one, so age 50 gives 15 and age 70 gives 1.
std::int16_t years_of_premium(model::PaymentOption option, std::int16_t issue_age) {
  switch (option) {
    case model::PaymentOption::ten_pay:
      return 10;
    case model::PaymentOption::pay_to_65:
      return static_cast<std::int16_t>(std::max(65 - issue_age, 1));
    case model::PaymentOption::lifetime:
      break;
  }
  return 0;
}

// Both insureds of a shared plan must be within the option's issue ages.
bool insurable(const CaseView& view, const model::Insured& changed) {
  // The highest issue age is looked up for the changed insured, so it can differ by payment
  // option. The spouse's age is checked only on a shared plan.
  const std::int16_t max_age = plans::max_issue_age(view.plans, changed);
  if (changed.primary_age > max_age) return false;
  return !changed.spouse_plan || changed.spouse_age <= max_age;
}

}  // namespace

std::vector<PaymentOptionPremium> payment_option_premiums(const CaseView& view) {
  std::vector<PaymentOptionPremium> out;
  for (const PaymentChoice& choice : kChoices) {
    // Limited-pay options are dropped before any pricing where the state sells lifetime pay only.
    if (model::limited_pay(choice.option) && view.plans.selection.flags.lifetime_pay_only_state) continue;
    model::Insured changed = view.insured;
    changed.payment_option = choice.option;
    if (!insurable(view, changed)) continue;
    if (choice.option == model::PaymentOption::pay_to_65 && changed.spouse_plan &&
        changed.spouse_age != changed.primary_age) {
      continue;
    }
    const std::optional<double> annual = scratch_annual_premium(view, changed);
    if (!annual) continue;
    // The years of premium come from the primary insured's age only.
    out.push_back({choice.option, std::string(choice.name), *annual,
                   years_of_premium(choice.option, view.insured.primary_age)});
  }
  return out;
}

std::vector<PaymentPeriodRow> payment_period_rows(const std::vector<PaymentOptionPremium>& options,
                                                  std::int16_t issue_age, std::int16_t spouse_issue_age) {
  std::vector<PaymentPeriodRow> rows;
  for (const std::int16_t years : kPaymentPeriods) {
    PaymentPeriodRow row;
    row.years = years;
    row.period = years == 1 ? "First Year" : "After " + std::to_string(years) + " Years";
    // An age of 0 or less stays 0, which is how a missing spouse shows. The first year shows the
    // issue age and later periods show the age plus the years, so 52 becomes 57 after 5 years.
    const auto age_then = [years](std::int16_t age) {
      return static_cast<std::int16_t>(age <= 0 ? 0 : years == 1 ? age : age + years);
    };
    row.age = age_then(issue_age);
    row.spouse_age = age_then(spouse_issue_age);
    for (const PaymentOptionPremium& o : options) {
      // An option is paid up once the period reaches its years, and its total stops at annual x
      // years. For example, 10-pay at 2,450 shows 24,500 from year 10 on. Lifetime, with 0 years,
      // keeps growing. Totals are rounded to cents.
      const bool paid_up = o.years > 0 && years >= o.years;
      const std::int16_t paid_years = paid_up ? o.years : years;
      row.total_paid.push_back(base::Round(2, o.annual * paid_years));
      row.paid_up.push_back(paid_up);
    }
    rows.push_back(std::move(row));
  }
  return rows;
}

}  // namespace ltc::projection
