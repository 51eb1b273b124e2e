/*
 * Prices one suggested design the way the policy tab would once the suggestion is copied there.
 * PolicyPricer's constructor selects the plan's state-plan row and the joint-plan settings on its
 * own copy of the plan state. Each call then builds the insureds with policy_insureds, one record
 * per policy through policy_record, prices them in turn with the premium code and adds the rounded
 * net premiums. A state that does not sell the plan, a benefit the field cannot hold or a missing
 * rate row gives no price.
 */
#include "suggest/policy_pricing.h"

#include <limits>
#include <string>

#include "base/rounding.h"
#include "base/text.h"
#include "projection/case_premium.h"
#include "hostmap/option_rules.h"
#include "plans/state_rules.h"

namespace ltc::suggest {
namespace {

bool daily_plan(std::string_view name) { return base::icontains(name, "Select"); }
bool shared_plan(std::string_view name) { return base::icontains(name, "Shared"); }

// One policy's insured: the client's (with the partner on a Shared plan) or
// the partner's own.
model::Insured policy_record(const PolicyCase& policy, const SuggestedPlan& plan, const DesignRow& design,
                             std::int16_t benefit, bool partner_policy) {
  const bool shared = shared_plan(plan.name);
  const bool daily = daily_plan(plan.name);
  model::Insured r = policy.common;
  r.product = plan.name;
  r.primary_age = partner_policy ? policy.partner_age : policy.client_age;
  r.preferred_discount = partner_policy ? policy.partner_preferred : policy.client_preferred;
  r.spouse_plan = shared && policy.partner_counted;
  r.spouse_age = r.spouse_plan ? policy.partner_age : std::int16_t{0};
  r.spouse_preferred_discount = r.spouse_plan && policy.partner_preferred;
  // One Shared policy never takes the couples discount.
  const hostmap::CouplesDiscount couples = shared ? hostmap::CouplesDiscount{} : policy.couples;
  r.couples_discount = couples.discount;
  r.couples_one_policy = couples.one_policy;
  r.couples_two_policies = couples.two_policies;
  r.multi_life_discount = 0;

  r.benefit_max = benefit;
  r.benefit_period = design.bp;
  r.elimination_period = design.ep;
  r.inflation = model::option_of<model::Inflation>(plan.inflation_code);
  // The client's policy on a Shared plan, and any plan that fixed_home_care_plan names, takes
  // "100". Otherwise the plan's own home-care value goes as text, so 50 becomes "50".
  const bool full_home_care = hostmap::fixed_home_care_plan(plan.name) || (shared && !partner_policy);
  r.home_care = full_home_care ? std::string("100") : std::to_string(plan.home_care);
  r.payment_option = model::PaymentOption::lifetime;
  r.return_of_premium = model::ReturnOfPremium::none;
  r.restoration_benefit = false;
  r.nonforfeiture = false;
  r.survivorship = "None";
  // The copy sends the waiver and monthly benefits for "Select" plans only.
  const PolicyCase::KeptOptions& kept = partner_policy ? policy.partner_kept : policy.client_kept;
  // A daily plan takes the waiver that its inflation code and home care call for, whatever the
  // case held. Monthly benefits are off on daily plans.
  r.waiver_home_care_elim =
      daily ? suggests_home_care_waiver(plan.inflation_code, plan.home_care) : kept.waiver_home_care;
  r.monthly_benefits = !daily && kept.monthly_benefits;
  r.assisted_living = false;
  r.bio_waiver = false;
  r.informal_care = false;
  r.ind_inf_home_care = false;
  r.ind_inf_home_care_sup = false;
  r.waiver_of_premium = false;
  return r;
}

}  // namespace

std::vector<model::Insured> policy_insureds(const PolicyCase& policy, const SuggestedPlan& plan,
                                            const DesignRow& design) {
  const double benefit = shown_benefit_amount(plan.benefit_amount);
  // The policy tab refuses an amount its field cannot hold.
  if (!(benefit > 0) || benefit > std::numeric_limits<std::int16_t>::max()) return {};
  const auto amount = static_cast<std::int16_t>(benefit);
  std::vector<model::Insured> insureds{policy_record(policy, plan, design, amount, false)};
  // A Shared plan gives one record with the partner as spouse. On any other plan a counted partner
  // gets a second record, priced as a policy of its own.
  if (policy.partner_counted && !shared_plan(plan.name)) {
    insureds.push_back(policy_record(policy, plan, design, amount, true));
  }
  return insureds;
}

PolicyPricer::PolicyPricer(messages::Reporter& reporter, const plans::PlanState& plans,
                           const model::PlanInfo& plan_info, const PolicyCase& policy, SuggestedPlan plan)
    : reporter_(reporter), plans_(plans), plan_info_(plan_info), policy_(policy), plan_(std::move(plan)) {
  const std::string& state = policy_.common.state;
  const auto& rows = plans_.tables.state_plan_table;
  // The first row whose state matches in any case and whose plan type equals the suggested plan's
  // is selected on the copy. With no match sold_ stays false, and every call gives no price.
  for (std::size_t i = 0; i < rows.size(); ++i) {
    if (base::iequals(rows[i].state_code, state) && rows[i].plan_type_tbl == plan_.plan_type) {
      plans_.selection.current_state_plan = static_cast<std::int16_t>(i);
      sold_ = true;
      break;
    }
  }
  // The joint-plan settings the policy tab reads for the suggested plan.
  plans::PlanSelection& selection = plans_.selection;
  selection.shared_plan = shared_plan(plan_.name);
  selection.partner_coverage = !selection.shared_plan && policy_.partner_counted;
  selection.multi_life_flag = 0;
  selection.spouse_multi_life_flag = 0;
  selection.plan_options_run = false;
  selection.flags.ny_partnership_state = plans::fbDetermineIfNYPartnership(state, plan_.name);
}

std::optional<double> PolicyPricer::operator()(const DesignRow& design) {
  if (!sold_) return std::nullopt;
  const std::vector<model::Insured> insureds = policy_insureds(policy_, plan_, design);
  if (insureds.empty()) return std::nullopt;
  double total = 0;
  for (std::size_t i = 0; i < insureds.size(); ++i) {
    // Each insured starts from a fresh copy of the plan info, so each is priced from the same
    // starting values. The who value numbers the insureds from 1.
    model::PlanInfo info = plan_info_;
    projection::PremiumContext ctx{reporter_, plans_, 1};
    const auto who = static_cast<std::int16_t>(i + 1);
    const calc::CaseOutcome outcome = projection::price_insured_of_case(ctx, insureds[i], info, who, false, 0).outcome;
    // The client's result must be present, and on a Shared policy the partner's too. If either is
    // missing the whole design gets no price, not a partial total.
    if (!outcome.insured[0] || (insureds[i].spouse_plan && !outcome.insured[1])) return std::nullopt;
    // Each net premium is rounded to cents before it is added, then the sum is rounded again:
    // 1234.567 and 987.654 give 1234.57 + 987.65 = 2222.22.
    total += base::Round(2, outcome.sections.amounts.net[0]);
  }
  return base::Round(2, total);
}

}  // namespace ltc::suggest
