/*
 * Copies policy options between host field sets: from one scenario tab's client fields to its
 * partner fields, from a scenario tab to the policy tab, and from a suggested product to the
 * policy tab, plus the client's address and health discount to the second insured. Each transfer
 * reads relay values, builds PlanFacts from the plan name and the state, and sends field updates
 * in a fixed order. OptionCopy applies the per-option rules by age, state and plan kind. The home
 * care value it sends is kept for the rider options that follow it in the order. A missing plan or
 * state ends the transfer with a fatal message before any field is sent.
 */
#include "hostmap/transfers.h"

#include <array>
#include <span>
#include <string>
#include <utility>

#include "base/text.h"
#include "base/vb_format.h"
#include "base/vb_runtime.h"
#include "hostmap/comparison_tabs.h"
#include "hostmap/fill_client.h"
#include "hostmap/option_rules.h"
#include "ini/relay_text.h"
#include "plans/state_rules.h"

namespace ltc::hostmap {
namespace {

using std::string;
using std::string_view;

constexpr string_view kModule = "Main";
constexpr string_view kRoutine = "Sub Main";
constexpr string_view kNoSuggestion = "No suggested product for input given.";

// Each caller treats this as the end of the transfer: code after a refuse call runs only when the
// check passed.
[[noreturn]] void refuse(messages::Reporter& reporter, string_view text, string_view field = {}) {
  reporter.report(kModule, kRoutine, text, messages::kFatal, field);
  reporter.end_run();  // not reached: a fatal message unwinds in report()
}

// The New York partnership plans, by their host names.
enum class NyPlan { none, dollar_for_dollar_50, total_asset_50, hundred };

// Only for one of the four names a New York partnership case admits; the two
// not named here are the 100% plans.
NyPlan ny_plan_of(string_view name) {
  // Lowercasing makes the match ignore case. Every other name falls through to hundred, so this is
  // called only after fbDetermineIfNYPartnership accepted the name.
  const string lower = base::lower(name);
  if (lower == "partnership - dollar for dollar 50") return NyPlan::dollar_for_dollar_50;
  if (lower == "partnership - total asset 50") return NyPlan::total_asset_50;
  return NyPlan::hundred;
}

// What the copy rules need to know about the plan and the state.
struct PlanFacts {
  string name;   // cleaned and trimmed, as the host sent it
  string state;  // two-letter code; empty when the host sent none
  NyPlan ny = NyPlan::none;
  bool partnership = false;
  bool monthly = false;  // "Plus", "Oriel", "Varden II": monthly maximum, home care fixed at 100%
  bool select = false;
  bool shared = false;
  bool rop_available = false;
};

bool monthly_plan(string_view name) {
  // A case-insensitive substring test, so any name containing one of the three words counts as
  // monthly.
  return base::icontains(name, "Plus") || base::icontains(name, "Oriel") || base::icontains(name, "Varden II");
}

string state_code_of(const ini::IniFile& relay) {
  string code;
  string name;
  // The state name that populate_client_state also fills is discarded. A failed lookup yields an
  // empty code.
  if (!plans::populate_client_state(relay, code, name)) return {};
  return code;
}

PlanFacts facts_of(string name, string state) {
  PlanFacts f;
  f.name = std::move(name);
  f.state = std::move(state);
  plans::StateFlags flags;
  // The flags carry only the NY partnership answer into the return-of-premium check below. `ny`
  // stays none unless that answer is yes.
  flags.ny_partnership_state = plans::fbDetermineIfNYPartnership(f.state, f.name);
  if (flags.ny_partnership_state) f.ny = ny_plan_of(f.name);
  f.partnership = base::icontains(f.name, "Partnership");
  f.monthly = monthly_plan(f.name);
  f.select = base::icontains(f.name, "Select");
  f.shared = base::icontains(f.name, "Shared");
  // With no state the availability check is not called at all, and return-of-premium fields are
  // left out.
  f.rop_available = !f.state.empty() && plans::validate_rop_state_availability(f.state, f.name, flags);
  return f;
}

// The plan of `plan_key` and the state of issue; refuses when either is
// missing.
PlanFacts plan_and_state(messages::Reporter& reporter, const ini::IniFile& relay, string_view plan_key) {
  // The plan name is cleaned, then trimmed; one that is empty after that is refused before the
  // state is looked up.
  string name = base::trim(CleanSelection(relay.read_text(plan_key)));
  if (name.empty()) refuse(reporter, kTransferNoPlan);
  string state = state_code_of(relay);
  if (state.empty()) refuse(reporter, kTransferNoState);
  return facts_of(std::move(name), std::move(state));
}

void refuse_private_label_select(messages::Reporter& reporter, const PlanFacts& plan, string_view company_code) {
  // Only Select plans are refused, and only for a refusing company code; the message points at
  // "LTC.Product".
  if (plan.select && refuses_select_plans(company_code)) refuse(reporter, kPrivateLabelSelectRefused, "LTC.Product");
}

// Ignores case and surrounding spaces, so " Unlimited" counts.
bool unlimited(string_view benefit_period) { return base::lower(base::trim(benefit_period)) == "unlimited"; }

// The host keeps the graded option as "G"; the option lists show "Graded".
bool graded(string_view rop) {
  const string t = base::trim(rop);
  return t == "G" || t == "Graded";
}

// One row each of the option table; the transfers list them in their order.
enum class Option {
  benefit_max,
  benefit_multiplier,
  elim_period,
  inflation,
  home_care,
  payment_mode,
  payment_option,
  surv_option,
  rop,
  rest_benefits,
  nonforfeiture,
  waiver_hc,
  monthly_benefit,
  ny_riders,
  high_limit_res_care,
  waiver_max,
};

// Home care comes before waiver_hc and monthly_benefit because those two read the home care value
// it stores. This order has no survivorship or high-limit residential care row.
constexpr std::array kToPartnerOrder = {
    Option::waiver_max,    Option::benefit_max,   Option::benefit_multiplier, Option::elim_period,
    Option::inflation,     Option::home_care,     Option::payment_mode,       Option::payment_option,
    Option::rest_benefits, Option::nonforfeiture, Option::monthly_benefit,    Option::waiver_hc,
    Option::ny_riders,     Option::rop,
};

// The same home-care-first rule holds here. This list alone includes surv_option, since only the
// client's fields take it.
constexpr std::array kScenarioClientOrder = {
    Option::benefit_max,     Option::benefit_multiplier, Option::elim_period,
    Option::inflation,       Option::home_care,          Option::payment_mode,
    Option::payment_option,  Option::surv_option,        Option::rop,
    Option::rest_benefits,   Option::nonforfeiture,      Option::waiver_hc,
    Option::monthly_benefit, Option::ny_riders,          Option::high_limit_res_care,
    Option::waiver_max,
};

// The partner shares the client's survivorship key on every tab.
constexpr std::array kScenarioPartnerOrder = {
    Option::benefit_max,   Option::benefit_multiplier,  Option::elim_period,    Option::inflation,
    Option::home_care,     Option::payment_mode,        Option::payment_option, Option::rop,
    Option::rest_benefits, Option::nonforfeiture,       Option::waiver_hc,      Option::monthly_benefit,
    Option::ny_riders,     Option::high_limit_res_care, Option::waiver_max,
};

// One insured's options copied from one set of keys to another.
class OptionCopy {
 public:
  // Holds references only: the update list, relay, plan facts and both key sets must outlive the
  // copy. `age` drives the 56 and 65 thresholds below.
  OptionCopy(messages::UpdateList& updates, const ini::IniFile& relay, const PlanFacts& plan, const InsuredKeys& from,
             const InsuredKeys& to, double age)
      : updates_(updates), relay_(relay), plan_(plan), from_(from), to_(to), age_(age) {}

  // A copy that starts at a rider without home care having run first sends no riders, because
  // home_care_sent_ is still empty.
  void run(std::span<const Option> order) {
    for (const Option option : order) copy(option);
  }

 private:
  string read(string_view key) const { return relay_.read_text(key); }
  void send(string_view key, string text) { updates_.FillInFields(string(key), std::move(text)); }
  // Sends the source text unchanged, with no cleaning or trimming.
  void pass(string_view from, string_view to) { send(to, read(from)); }

  bool ny() const { return plan_.ny != NyPlan::none; }
  // The insured's home care is 100% whatever was sent; on the client's
  // fields Shared plans too.
  bool fixed_home_care() const { return plan_.monthly || (to_.shared_plans_fix_home_care && plan_.shared); }
  // Monthly benefit and home-care waiver go only with a chosen 100% home care.
  bool home_care_riders() const { return !ny() && !fixed_home_care() && home_care_sent_ == "100%"; }

  void copy(Option option);
  void home_care();
  void ny_riders();

  messages::UpdateList& updates_;
  const ini::IniFile& relay_;
  const PlanFacts& plan_;
  const InsuredKeys& from_;
  const InsuredKeys& to_;
  double age_;
  // Set only by home_care(). It stays empty for Rhode Island when nothing was selected, which
  // keeps the home care riders from being sent.
  string home_care_sent_;
};

void OptionCopy::copy(Option option) {
  switch (option) {
    case Option::benefit_max:
      // Monthly plans copy the monthly maximum key, all others the daily one, and never both.
      if (plan_.monthly)
        pass(from_.benefit_max_monthly, to_.benefit_max_monthly);
      else
        pass(from_.benefit_max_daily, to_.benefit_max_daily);
      break;
    case Option::benefit_multiplier:
      pass(from_.benefit_multiplier, to_.benefit_multiplier);
      break;
    case Option::elim_period:
      pass(from_.elim_period, to_.elim_period);
      break;
    case Option::inflation:
      pass(from_.inflation, to_.inflation);
      break;
    case Option::home_care:
      home_care();
      break;
    case Option::payment_mode:
      pass(from_.payment_mode, to_.payment_mode);
      break;
    case Option::payment_option: {
      string text = read(from_.payment_option);
      // Only the comparison uses the cleaned, trimmed text. A pay-to-65 option at age 56 or over
      // is sent as "Pay Lifetime"; at 55 the original text goes through unchanged.
      const bool pay_to_65 = payment_text_of(base::trim(CleanSelection(text))) == PaymentText::pay_to_65;
      send(to_.payment_option, pay_to_65 && age_ >= 56 ? string("Pay Lifetime") : std::move(text));
      break;
    }
    case Option::surv_option:
      pass(from_.surv_option, to_.surv_option);
      break;
    case Option::rop: {
      // When return of premium is unavailable nothing is sent, so the target field keeps whatever
      // it held. A graded option is dropped from age 65: "G" at 64 is sent, at 65 it is not.
      if (!plan_.rop_available) break;
      string text = read(from_.rop);
      if (graded(text) && age_ >= 65) break;
      send(to_.rop, std::move(text));
      break;
    }
    case Option::rest_benefits:
      // The unlimited test reads the source's benefit multiplier, so an unlimited period
      // suppresses restoration of benefits; NY plans never send it.
      if (!ny() && !unlimited(read(from_.benefit_multiplier))) pass(from_.rest_benefits, to_.rest_benefits);
      break;
    case Option::nonforfeiture:
      pass(from_.nonforfeiture, to_.nonforfeiture);
      break;
    case Option::waiver_hc:
      // Needs a chosen 100% home care and an elimination period other than exactly "365 Days"
      // after trimming.
      if (home_care_riders() && base::trim(read(from_.elim_period)) != "365 Days") pass(from_.waiver_hc, to_.waiver_hc);
      break;
    case Option::monthly_benefit:
      if (home_care_riders()) pass(from_.monthly_benefit, to_.monthly_benefit);
      break;
    case Option::ny_riders:
      ny_riders();
      break;
    case Option::high_limit_res_care:
      pass(from_.high_limit_res_care, to_.high_limit_res_care);
      break;
    case Option::waiver_max:
      // Waiver of increases on the lifetime maximum: Connecticut partnership, from 65.
      if (plan_.state == "CT" && plan_.partnership && age_ >= 65) pass(from_.waiver_max, to_.waiver_max);
      break;
  }
}

void OptionCopy::home_care() {
  if (ny()) {
    // The 100% NY plan sends "100%"; both 50 plans send "50%", whatever the host selected.
    home_care_sent_ = plan_.ny == NyPlan::hundred ? "100%" : "50%";
  } else if (fixed_home_care()) {
    home_care_sent_ = "100%";
  } else if (plan_.state == "RI") {
    // Rhode Island sends nothing rather than an unselected value.
    home_care_sent_ = CleanSelection(read(from_.home_care));
    // Returning here sends no home care update at all and leaves home_care_sent_ empty.
    if (home_care_sent_.empty()) return;
  } else {
    home_care_sent_ = read(from_.home_care);
  }
  send(to_.home_care, home_care_sent_);
}

// Each NY plan gets the waiver of premium. Total Asset 50 adds daily max and inflation; the 100%
// plan adds the supplementary inflation and monthly home care maximum. Dollar for Dollar 50 gets
// only the waiver.
void OptionCopy::ny_riders() {
  if (!ny()) return;
  pass(from_.ny_waiver_of_prem, to_.ny_waiver_of_prem);
  if (plan_.ny == NyPlan::total_asset_50) {
    pass(from_.ny_daily_max, to_.ny_daily_max);
    pass(from_.ny_ind_inf_hc, to_.ny_ind_inf_hc);
  } else if (plan_.ny == NyPlan::hundred) {
    pass(from_.ny_ind_inf_hc_sup, to_.ny_ind_inf_hc_sup);
    pass(from_.ny_mon_hc_max, to_.ny_mon_hc_max);
  }
}

struct TabKeys {
  const InsuredKeys& client;
  const InsuredKeys& partner;
};

TabKeys keys_of(messages::Scenario tab) {
  switch (tab) {
    case messages::Scenario::a:
      return {kScenarioAClient, kScenarioAPartner};
    case messages::Scenario::b:
      return {kScenarioBClient, kScenarioBPartner};
    case messages::Scenario::policy:
      break;
  }
  // The policy tab maps to the policy tab's own client and partner keys.
  return {kPolicyTabClient, kPolicyTabPartner};
}

double age_of(const ini::IniFile& relay, string_view key) { return relay.read_number(key); }

// The suggested benefit maximum comes as currency text ("$4,500"); the
// policy fields take a plain number. Anything else leaves the field empty.
string plain_amount(string_view currency) {
  // Only dollar signs are removed; commas and other characters are left for base::IsNumeric and
  // base::CDbl to judge.
  string digits;
  for (const char c : currency) {
    if (c != '$') digits += c;
  }
  if (!base::IsNumeric(digits)) return {};
  return base::Format(base::CDbl(digits), "General Number");
}

// Only 30 and 90 days are kept; every other suggestion becomes 180 days.
string elimination_text(string_view suggested) {
  // The number found in the suggestion, or "0" when find_number falls back to its default, is
  // compared exactly. So 0 or 60 days both become "180 Days".
  const double days = base::Val(ini::find_number(suggested, "0"));
  if (days == 30) return "30 Days";
  if (days == 90) return "90 Days";
  return "180 Days";
}

// The values of one insured's suggestion, and the keys they go to.
struct SuggestionKeys {
  // One set of host keys per insured, filled in the same field order for client and partner.
  string_view benefit_max_daily, benefit_max_monthly, benefit_multiplier, elim_period, inflation, home_care, waiver_hc,
      payment_option, rop_after_10, rop_graded, rop_yn, rest_benefits, nonforfeiture, monthly_benefit;
};

constexpr SuggestionKeys kSuggestionClient{
    "LTC.BenefitMax",          "LTC.BenefitMaxMonthly", "LTC.BenefitMultiplier", "LTC.ElimPeriod",
    "LTC.InflationProtection", "LTC.HomeCare",          "LTC.WaiverHC",          "LTC.PaymentOpt",
    "Rider.ROP.After10Years",  "Rider.ROP.Graded",      "Rider.ROP.YN",          "LTC.RestBenefits",
    "LTC.NonfortBenefit",      "LTC.MonthlyBenefit"};

constexpr SuggestionKeys kSuggestionPartner{
    "FCOL.LTCBenMax2",         "FCOL.LTCBenMax2Monthly", "FCOL.LTCBenMultiplier2", "FCOL.LTCElimPeriod2",
    "FCOL.InflationProt2",     "FCOL.HomeCare2",         "FCOL.LTCWaiverHC2",      "FCOL.PaymentOption2",
    "Rider.ROP2.After10Years", "Rider.ROP2.Graded",      "Rider.ROP2.YN",          "FCOL.RestBenefits2",
    "FCOL.LTCNonfortBenefit2", "FCOL.LTCMonthlyBenefit2"};

struct Suggestion {
  string benefit_max;  // plain number
  string benefit_period;
  string elim_period;
  string inflation;
  string home_care;
  string waiver_hc;  // "Y", "N" or empty
};

Suggestion suggestion_of(const ini::IniFile& relay, const PlanFacts& plan) {
  Suggestion s;
  s.benefit_max = plain_amount(base::trim(relay.read_text("FCOL.LTCBenMax")));
  s.benefit_period = relay.read_text("FCOL.LTCBenMultiplier");
  s.elim_period = elimination_text(relay.read_text("FCOL.LTCElimPeriod"));
  s.inflation = relay.read_text("FCOL.InflationProt");
  // Shared plans always take "100%" home care, without reading LTC.HHCPercent.
  s.home_care = plan.shared ? string("100%") : relay.read_text("LTC.HHCPercent");
  // Only the first character is kept, so "Yes" becomes "Y" and an empty value stays empty.
  s.waiver_hc = relay.read_text("FCOL.LTCWaiverHC").substr(0, 1);
  return s;
}

// The policy and partner fields common to both insureds; the client's own
// fields (plan, survivorship) are sent around them.
class SuggestionSender {
 public:
  // Holds references only: the update list, plan facts and suggestion must outlive the sender.
  SuggestionSender(messages::UpdateList& updates, const PlanFacts& plan, const Suggestion& s)
      : updates_(updates), plan_(plan), s_(s) {}

  void options(const SuggestionKeys& k) {
    // Select plans put the amount under the daily key, all others under the monthly key.
    send(plan_.select ? k.benefit_max_daily : k.benefit_max_monthly, s_.benefit_max);
    send(k.benefit_multiplier, s_.benefit_period);
    send(k.elim_period, s_.elim_period);
    send(k.inflation, s_.inflation);
  }
  void select_home_care(const SuggestionKeys& k) { send(k.home_care, s_.home_care); }
  void select_waiver(const SuggestionKeys& k) { send(k.waiver_hc, s_.waiver_hc); }
  // Fixed defaults for every suggested policy. The three return-of-premium flags go out only where
  // the plan is available; restoration goes out unless the period is unlimited; the monthly
  // benefit flag goes out only for Select plans.
  void riders(const SuggestionKeys& k) {
    send(k.payment_option, "Pay Lifetime");
    if (plan_.rop_available) {
      send(k.rop_after_10, "N");
      send(k.rop_graded, "N");
      send(k.rop_yn, "N");
    }
    if (!unlimited(s_.benefit_period)) send(k.rest_benefits, "N");
    send(k.nonforfeiture, "N");
    if (plan_.select) send(k.monthly_benefit, "N");
  }
  void send(string_view key, string text) { updates_.FillInFields(string(key), std::move(text)); }

 private:
  messages::UpdateList& updates_;
  const PlanFacts& plan_;
  const Suggestion& s_;
};

}  // namespace

// An exact, case-sensitive match on the two codes.
bool refuses_select_plans(std::string_view company_code) { return company_code == "PALME" || company_code == "TRIGE"; }

// Copies the tab's client options onto the same tab's partner fields, judged at the partner's age.
// Nothing is sent when the plan or state is missing, because plan_and_state refuses first.
void transfer_inputs_to_partner(messages::Reporter& reporter, const ini::IniFile& relay, messages::Scenario tab) {
  const TabKeys keys = keys_of(tab);
  const PlanFacts plan = plan_and_state(reporter, relay, keys.client.product);
  OptionCopy(reporter.updates, relay, plan, keys.client, keys.partner, age_of(relay, "Insured2.Age"))
      .run(kToPartnerOrder);
}

void transfer_address_and_discount(messages::Reporter& reporter, const ini::IniFile& relay) {
  constexpr std::array<std::array<string_view, 2>, 6> kPairs = {{
      {"Insured.Addr1", "Insured2.Addr1"},
      {"Insured.Addr2", "Insured2.Addr2"},
      {"Insured.City", "Insured2.City"},
      {"Insured.Zip", "Insured2.Zip"},
      {"Insured.Phone", "Insured2.Phone"},
      {"LTC.PreHealthDiscount", "LTC.PreHealthDiscount2"},
  }};
  // Each value is copied as read, with no cleaning.
  for (const auto& [from, to] : kPairs) reporter.updates.FillInFields(string(to), relay.read_text(from));
}

void transfer_suggestion_to_policy_tab(messages::Reporter& reporter, const ini::IniFile& relay,
                                       std::string_view company_code) {
  string name = base::trim(CleanSelection(relay.read_text("FCOL.LTCBenPlan")));
  // The host's "no suggestion" text is refused like an empty plan name.
  if (name.empty() || name == kNoSuggestion) refuse(reporter, kTransferNoPlan);
  // An unknown state only leaves out the return-of-premium fields.
  const PlanFacts plan = facts_of(std::move(name), state_code_of(relay));
  // Checked before the first update, so a refused Select plan leaves the policy tab untouched.
  refuse_private_label_select(reporter, plan, company_code);

  const Suggestion s = suggestion_of(relay, plan);
  SuggestionSender out(reporter.updates, plan, s);
  out.send("LTC.Product", plan.name);
  out.options(kSuggestionClient);
  // Select plans send home care and the waiver and set survivorship to "None"; all others get the
  // included 10-year survivorship.
  if (plan.select) {
    out.select_home_care(kSuggestionClient);
    out.send("LTC.SurvOption", "None");
    out.select_waiver(kSuggestionClient);
  } else {
    out.send("LTC.SurvOption", "Survivorship 10-Year (Included)");
  }
  out.riders(kSuggestionClient);
  // Shared plans stop after the client's fields; the partner fields are not sent.
  if (plan.shared) return;
  out.options(kSuggestionPartner);
  if (plan.select) {
    out.select_home_care(kSuggestionPartner);
    out.select_waiver(kSuggestionPartner);
  }
  out.riders(kSuggestionPartner);
}

void transfer_scenario_to_policy_tab(messages::Reporter& reporter, const ini::IniFile& relay, messages::Scenario tab,
                                     std::string_view company_code) {
  const TabKeys keys = keys_of(tab);
  const PlanFacts plan = plan_and_state(reporter, relay, keys.client.product);
  refuse_private_label_select(reporter, plan, company_code);
  // The product goes out as read from the tab, not as the cleaned and trimmed name used for the
  // checks.
  reporter.updates.FillInFields("LTC.Product", relay.read_text(keys.client.product));
  // The client copy uses "Insured.Age"; the partner copy below uses "Insured2.Age" and runs only
  // for plans that are not Shared.
  OptionCopy(reporter.updates, relay, plan, keys.client, kPolicyTabClient, age_of(relay, "Insured.Age"))
      .run(kScenarioClientOrder);
  if (plan.shared) return;
  OptionCopy(reporter.updates, relay, plan, keys.partner, kPolicyTabPartner, age_of(relay, "Insured2.Age"))
      .run(kScenarioPartnerOrder);
}

}  // namespace ltc::hostmap
