/*
 * Reads each insured's plan options from the relay keys into a model::Insured record.
 * read_insureds calls FillClient for the client and then, with partner coverage, for the partner.
 * Under the host, FillClientFromVantor hands comparison tabs and multi-client members to readers
 * held by the context, and the policy-options tab to the client or partner pass. Both passes share
 * the same readers: common state and couples data, then the plan name (client only), demographics
 * and read_plan_options. The client pass sets ctx.flags and ctx.client, which the partner pass
 * reuses, so the client must always be read first.
 */
#include "hostmap/fill_client.h"

#include <algorithm>
#include <stdexcept>
#include <string>

#include "base/text.h"
#include "base/vb_runtime.h"
#include "hostmap/option_rules.h"
#include "hostmap/reading_messages.h"
#include "ini/relay_text.h"
#include "plans/state_rules.h"

namespace ltc::hostmap {
namespace {

using std::string;
using std::string_view;

constexpr string_view kMainModule = "mMain";
constexpr string_view kPolicyTabRoutine = "Sub FillClientFromVTPolicyOptionsTab";
// Blank date mask stored as the spouse's date of birth when no partner date is read.
constexpr string_view kEmptyMask = "  /  /    ";
// "Partnership - " before a New York partnership plan name.
constexpr std::size_t kNYPrefixLength = 14;

string text_of(const CaseContext& ctx, string_view key, string_view fallback = {}) {
  return ctx.relay.read_text(key, fallback);
}

bool flag_of(const CaseContext& ctx, string_view key) { return ctx.relay.read_bool(key); }

// Item 1 of a matrix value.
string first_item(CaseContext& ctx, string_view key) {
  // Takes item 1 of a matrix value. A parse problem is reported as an error under the policy-tab
  // routine, whatever step asked for the value.
  return ini::matrix_item(text_of(ctx, key), 1, [&ctx](const string& text) {
    ctx.reporter.report(kVantorModule, kPolicyTabRoutine, text, messages::kError);
  });
}

// The relay number is converted to a 16-bit integer with CInt.
std::int16_t integer_of(const CaseContext& ctx, string_view key) { return base::CInt(ctx.relay.read_number(key)); }

string without_ny_prefix(string_view product) {
  // Clamping with min keeps substr in range: a name of 14 characters or fewer becomes empty
  // instead of throwing. "Partnership - Total Asset 50" becomes "Total Asset 50".
  return string(product.substr(std::min(product.size(), kNYPrefixLength)));
}

bool is_daily_plan(const CaseContext& ctx, const model::Insured& record) {
  // A daily plan reads the daily benefit-maximum key and steps of $5; every other plan reads the
  // monthly key and steps of $100.
  return base::icontains(record.product, "Select") || ctx.flags.ny_partnership;
}

void set_multi_life(CaseContext& ctx, model::Insured& record) {
  record.multi_life_discount = plans::set_multi_life_discount_flag(ctx.relay, ctx.plans);
}

// Steps 2 to 5 of the client pass: plan name and the flags it decides.
void read_plan_name(CaseContext& ctx, model::Insured& record, const InsuredKeys& keys) {
  // An empty plan name raises a message but the pass goes on and stores the empty name. When a '*'
  // is present, the last character is dropped, so "Plan A*" becomes "Plan A".
  string product = base::trim(CleanSelection(text_of(ctx, keys.product)));
  if (product.empty()) {
    raise(ctx, kPolicyTabRoutine, "Please select a plan to illustrate.", Level::error, keys.product);
  } else if (product.find('*') != string::npos) {
    product.pop_back();
  }
  record.product = product;
  // Stored before the New York prefix is cut, so the partner pass strips it again itself.
  ctx.flags.selected_product = product;

  // Uses record.state, which FillCommonFromVT set, so this must run after it. The partnership test
  // then looks at the already stripped name.
  ctx.flags.ny_partnership = plans::fbDetermineIfNYPartnership(record.state, record.product);
  ctx.plans.selection.flags.ny_partnership_state = ctx.flags.ny_partnership;
  if (ctx.flags.ny_partnership) record.product = without_ny_prefix(record.product);
  ctx.flags.partnership_product = base::icontains(record.product, "Partnership") || ctx.flags.ny_partnership;
  set_multi_life(ctx, record);
}

// Demographic keys of one person: "Insured." for the client, "Insured2."
// for the partner, and the preferred-health key of that person.
struct PersonKeys {
  string_view name, addr1, addr2, city, zip, phone, date_of_birth, age;
  string_view preferred_health;
};
constexpr PersonKeys kClientPerson{"Insured.Name",        "Insured.Addr1", "Insured.Addr2",
                                   "Insured.City",        "Insured.Zip",   "Insured.Phone",
                                   "Insured.DateOfBirth", "Insured.Age",   "LTC.PreHealthDiscount"};
constexpr PersonKeys kPartnerPerson{"Insured2.Name",        "Insured2.Addr1", "Insured2.Addr2",
                                    "Insured2.City",        "Insured2.Zip",   "Insured2.Phone",
                                    "Insured2.DateOfBirth", "Insured2.Age",   "LTC.PreHealthDiscount2"};

// The person the record belongs to, then the other person of a couple: on
// the client's record the partner (only a Shared plan reads the partner's
// age and preferred health); on the partner's own record the partner again,
// by name only.
void read_demographics(CaseContext& ctx, model::Insured& record, bool partner) {
  // Both people read the same steps through their own key set. The address state is copied from
  // the state of issue rather than read from a key.
  const PersonKeys& k = partner ? kPartnerPerson : kClientPerson;
  record.primary_name = first_item(ctx, k.name);
  record.address = text_of(ctx, k.addr1);
  record.address2 = text_of(ctx, k.addr2);
  record.city = text_of(ctx, k.city);
  record.address_state = record.state;
  record.zip = text_of(ctx, k.zip);
  record.phone = text_of(ctx, k.phone);
  record.primary_dob = text_of(ctx, k.date_of_birth);
  record.primary_age = integer_of(ctx, k.age);
  // Only an exact "Y" as item 1 grants the preferred-health discount.
  record.preferred_discount = first_item(ctx, k.preferred_health) == "Y";

  // The client record always takes the partner's name. On a Shared plan it also takes the
  // partner's date of birth, age and health discount, then returns.
  if (!partner) record.spouse_name = first_item(ctx, kPartnerPerson.name);
  if (!partner && ctx.plans.selection.shared_plan) {
    record.spouse_dob = text_of(ctx, kPartnerPerson.date_of_birth);
    record.spouse_age = integer_of(ctx, kPartnerPerson.age);
    record.spouse_preferred_discount = first_item(ctx, kPartnerPerson.preferred_health) == "Y";
    return;
  }
  // Otherwise the spouse fields are cleared. On the partner's own record the spouse name repeats
  // the partner's own name.
  if (partner) record.spouse_name = record.primary_name;
  record.spouse_dob = string(kEmptyMask);
  record.spouse_age = 0;
  record.spouse_preferred_discount = false;
}

// Example: " for the Primary Client.".
string for_who(const InsuredKeys& keys) { return " for the " + string(keys.who) + "."; }

void read_benefit_amount(CaseContext& ctx, model::Insured& record, const InsuredKeys& keys) {
  const bool daily = is_daily_plan(ctx, record);
  const string_view key = daily ? keys.benefit_max_daily : keys.benefit_max_monthly;
  // The step size passed to the reader depends on whether the plan is daily.
  const BenefitMaxReading r = read_benefit_max(CleanSelection(text_of(ctx, key)), benefit_max_increment(daily));
  if (r.problem == AmountProblem::none) {
    record.benefit_max = r.amount;
    return;
  }
  // For the partner keys (short_missing_benefit_max set), a missing amount gives "Please enter a
  // valid monthly benefit maximum amount for the Spouse/Partner." without the increment sentence.
  // A value that is present but not valid always gets the increment sentence.
  const string kind = daily ? "daily" : "monthly";
  string text = "Please enter a valid " + kind + " benefit maximum amount" +
                (keys.benefit_max_texts_name_insured ? " for the " + string(keys.who) : string()) + ".";
  if (r.problem == AmountProblem::not_valid || !keys.short_missing_benefit_max) {
    text += daily ? " Valid amounts are in increments of $5." : " Valid amounts are in increments of $100.";
  }
  raise(ctx, kPolicyTabRoutine, text, Level::error, key);
}

void read_periods(CaseContext& ctx, model::Insured& record, const InsuredKeys& keys) {
  // The ending is built only when a message is raised.
  const auto ending = [&keys] { return keys.period_texts_name_insured ? for_who(keys) : string("."); };
  const string multiplier = CleanSelection(text_of(ctx, keys.benefit_multiplier));
  // Each period is checked on its own, so a missing multiplier still lets the elimination period
  // be read.
  if (!multiplier.empty()) {
    record.benefit_period = covered_period_of(multiplier);
  } else {
    raise(ctx, kPolicyTabRoutine, "Please select a valid benefit period (multiplier)" + ending(), Level::error,
          keys.benefit_multiplier);
  }
  const string elimination = CleanSelection(text_of(ctx, keys.elim_period));
  if (!elimination.empty()) {
    record.elimination_period = elimination_period_of(elimination, 30);
  } else {
    raise(ctx, kPolicyTabRoutine, "Please select a valid elimination period" + ending(), Level::error,
          keys.elim_period);
  }
}

void read_inflation(CaseContext& ctx, model::Insured& record, const InsuredKeys& keys) {
  const string text = base::trim(CleanSelection(text_of(ctx, keys.inflation)));
  const auto code = inflation_code_of(text);
  // A partnership product in IN, CT or NY that sends an unreadable inflation code, code 1 or code
  // 2 is set to compound_5. This raises only a warning and returns before the general check.
  const bool partnership_case =
      (record.state == "IN" || record.state == "CT" || record.state == "NY") && ctx.flags.partnership_product;
  if (partnership_case && (!code || *code == 1 || *code == 2)) {
    record.inflation = model::Inflation::compound_5;
    string warning = "Inflation protection must be Compound for partnership plans in " + record.state + ".";
    // On a Shared plan the warning stays the single state sentence.
    if (!ctx.plans.selection.shared_plan) {
      warning += "  The illustration must be changed to compound inflation protection" + for_who(keys);
    }
    raise(ctx, kPolicyTabRoutine, warning, Level::warning, keys.inflation);
    return;
  }
  if (code) {
    record.inflation = model::option_of<model::Inflation>(*code);
  } else {
    raise(ctx, kPolicyTabRoutine, "Please select a valid inflation protection" + for_who(keys), Level::error,
          keys.inflation);
  }
}

void read_home_care(CaseContext& ctx, model::Insured& record, const InsuredKeys& keys) {
  const string value = CleanSelection(text_of(ctx, keys.home_care));
  // Fixed home-care plans always take "100", whatever value was sent. With the client keys, so do
  // Shared plans. The partner keys leave this to the plan, and a Shared partner record is a copy
  // of the client's anyway.
  if (fixed_home_care_plan(record.product) || (keys.shared_plans_fix_home_care && ctx.plans.selection.shared_plan)) {
    record.home_care = "100";
    return;
  }
  // The texts are built only for a message.
  const auto invalid = [&keys] { return "Invalid Home Care Percentage" + for_who(keys); };
  const auto choose = [&] {
    return invalid() + "  Please select a valid Home Care Percentage of 100 or 50" + for_who(keys);
  };
  if (value.empty()) {
    raise(ctx, kPolicyTabRoutine, choose(), Level::error, keys.home_care);
    return;
  }
  // For a New York partnership the plan fixes the one allowed value. "dollar for dollar 100" and
  // "total asset 100" allow "100"; every other plan allows "50". The message names
  // home_care_ny_field and always says Primary Client.
  if (ctx.flags.ny_partnership) {
    const string plan = base::lower(record.product);
    const string only = plan == "dollar for dollar 100" || plan == "total asset 100" ? "100" : "50";
    record.home_care = ini::find_number(value, only);
    if (record.home_care != only) {
      raise(ctx, kPolicyTabRoutine,
            invalid() + "  Only " + only + "% is allowed as Home Care for the Primary Client for selected plan.",
            Level::error, keys.home_care_ny_field);
    }
    return;
  }
  // Elsewhere the value read must be "100" or "50".
  record.home_care = ini::find_number(value, "100");
  if (record.home_care != "100" && record.home_care != "50") {
    raise(ctx, kPolicyTabRoutine, choose(), Level::error, keys.home_care);
  }
}

void read_payment_mode(CaseContext& ctx, model::Insured& record, const InsuredKeys& keys) {
  const auto mode = payment_mode_of(text_of(ctx, keys.payment_mode));
  if (mode) {
    record.payment_mode = *mode;
    return;
  }
  raise(ctx, kPolicyTabRoutine,
        "Invalid Payment Mode for the " + string(keys.who) + ".  Please select a valid payment mode" + for_who(keys),
        Level::error, keys.payment_mode);
}

void read_payment_option(CaseContext& ctx, model::Insured& record, const InsuredKeys& keys) {
  const string text = base::trim(CleanSelection(text_of(ctx, keys.payment_option)));
  const PaymentText kind = payment_text_of(text);
  // On a Shared plan the option is always lifetime. A sent limited-pay option still raises an
  // error.
  if (ctx.plans.selection.shared_plan) {
    record.payment_option = model::PaymentOption::lifetime;
    if (kind != PaymentText::lifetime) {
      raise(ctx, kPolicyTabRoutine,
            "Limited pay is not available for Shared plans.  The payment option must be changed to Pay Lifetime.",
            Level::error, keys.payment_option);
    }
    return;
  }
  // This flag comes from the client's state, set in read_plan_options before this call. The
  // partner pass keeps the client's value.
  if (ctx.flags.lifetime_pay_only_state) {
    if (kind != PaymentText::lifetime) {
      raise(ctx, kPolicyTabRoutine, "Limited pay is not available for the state of " + record.state_name + ".",
            Level::error, keys.payment_state_field);
    }
    return;
  }
  switch (kind) {
    case PaymentText::lifetime:
      record.payment_option = model::PaymentOption::lifetime;
      return;
    case PaymentText::ten_pay:
      record.payment_option = model::PaymentOption::ten_pay;
      return;
    case PaymentText::pay_to_65:
      // An age of 55 may choose pay to 65; an age of 56 is refused.
      if (record.primary_age <= 55) {
        record.payment_option = model::PaymentOption::pay_to_65;
      } else {
        raise(ctx, kPolicyTabRoutine,
              "Pay to age 65 is not available for clients aged 56 or over.  Please select another payment option" +
                  for_who(keys),
              Level::error, keys.payment_option);
      }
      return;
    case PaymentText::other:
      raise(ctx, kPolicyTabRoutine,
            "Invalid Payment Option for the " + string(keys.who) +
                ".  Please select a valid payment Option of Pay Lifetime, 10-Pay, or Pay-to-65" + for_who(keys),
            Level::error, keys.payment_option);
      return;
  }
}

void read_survivorship(CaseContext& ctx, model::Insured& record, const InsuredKeys& keys) {
  // The Select rule applies only when the plan is not a New York partnership, although such plans
  // count as daily elsewhere.
  const bool select_plan = base::icontains(record.product, "Select") && !ctx.flags.ny_partnership;
  const SurvivorshipReading r = survivorship_of(text_of(ctx, keys.surv_option), select_plan, record.state);
  record.survivorship = r.option;
  if (r.please_select) {
    raise(ctx, kPolicyTabRoutine, "Please select a Survivorship Option.", Level::error, keys.surv_option);
  } else if (r.not_allowed_in_state) {
    raise(ctx, kPolicyTabRoutine, "Survivorship 10-Year is not allowed in " + record.state_name + ".", Level::error,
          keys.surv_option);
  }
}

void read_return_of_premium(CaseContext& ctx, model::Insured& record, const InsuredKeys& keys) {
  // Bundles what the return-of-premium reader needs. Level 0 means no message, 1 an informative
  // one, and any other level an error.
  RopCase c;
  c.available = ctx.flags.rop_available;
  c.shared = ctx.plans.selection.shared_plan;
  c.age = record.primary_age;
  c.state = record.state;
  c.state_name = record.state_name;
  c.who = keys.who;
  const RopReading r = return_of_premium_of(text_of(ctx, keys.rop), c);
  record.return_of_premium = model::option_of<model::ReturnOfPremium>(r.code);
  if (r.level != 0) {
    raise(ctx, kPolicyTabRoutine, r.message, r.level == 1 ? Level::informative : Level::error, keys.rop_field);
  }
}

void read_riders(CaseContext& ctx, model::Insured& record, const InsuredKeys& keys) {
  // New York partnership riders: assisted living and the bio waiver are always off. Waiver of
  // premium follows the text "included" in any case. Informal care and independent informal home
  // care need "total asset 50". The supplement and monthly benefits need a full home-care plan,
  // and this replaces the monthly_benefits value read just before.
  if (ctx.flags.ny_partnership) {
    const string plan = base::lower(record.product);
    record.assisted_living = false;
    record.bio_waiver = false;
    record.waiver_of_premium = base::lower(text_of(ctx, keys.ny_waiver_of_prem)) == "included";
    const bool asset_50 = plan == "total asset 50";
    record.informal_care = asset_50 && flag_of(ctx, keys.ny_daily_max);
    record.ind_inf_home_care = asset_50 && flag_of(ctx, keys.ny_ind_inf_hc);
    const bool full_home_care = plan == "dollar for dollar 100" || plan == "total asset 100";
    record.ind_inf_home_care_sup = full_home_care && flag_of(ctx, keys.ny_ind_inf_hc_sup);
    record.monthly_benefits = full_home_care && flag_of(ctx, keys.ny_mon_hc_max);
    return;
  }
  record.assisted_living = false;
  record.bio_waiver = false;
  record.informal_care = false;
  // Products that are not partnership products keep all three riders off.
  if (!ctx.flags.partnership_product) return;
  if (record.state == "CA") {
    record.assisted_living = flag_of(ctx, keys.high_limit_res_care);
  } else if (record.state == "CT") {
    record.bio_waiver = flag_of(ctx, keys.waiver_max);
    const bool shared = ctx.plans.selection.shared_plan;
    // On a Shared plan either person under 65 refuses the waiver: a client of 66 with a spouse of
    // 63 is refused.
    const bool under_65 = record.primary_age < 65 || (shared && record.spouse_age < 65);
    if (record.bio_waiver && under_65) {
      record.bio_waiver = false;
      const string ending = shared ? string(".") : for_who(keys);
      raise(ctx, kPolicyTabRoutine,
            "The Waiver of Inflation Protection on Lifetime Payment Maximum is not allowed for ages less than 65. "
            "Please uncheck Waiver of Inflation Protection on Lifetime Payment Maximum" +
                ending,
            Level::error, keys.waiver_max);
    }
  }
}

}  // namespace

// The order of steps matters. The lifetime-pay and return-of-premium state flags are computed from
// the client's state just before the readers that use them, and only in the client pass. Riders
// come last because the New York rules override monthly_benefits.
void read_plan_options(CaseContext& ctx, model::Insured& record, const InsuredKeys& keys) {
  read_benefit_amount(ctx, record, keys);
  read_periods(ctx, record, keys);
  read_inflation(ctx, record, keys);
  read_home_care(ctx, record, keys);
  read_payment_mode(ctx, record, keys);
  if (!keys.partner) {
    ctx.flags.lifetime_pay_only_state = plans::fbDetermineIfLifeTimePayState(record.state);
    ctx.plans.selection.flags.lifetime_pay_only_state = ctx.flags.lifetime_pay_only_state;
  }
  read_payment_option(ctx, record, keys);
  read_survivorship(ctx, record, keys);
  if (!keys.partner) {
    ctx.flags.rop_available =
        plans::validate_rop_state_availability(record.state, record.product, ctx.plans.selection.flags);
    ctx.flags.four_year_rop_state = plans::fbDetermineIf4YrROPState(record.state);
    ctx.plans.selection.flags.four_year_rop_state = ctx.flags.four_year_rop_state;
  }
  read_return_of_premium(ctx, record, keys);

  record.restoration_benefit = flag_of(ctx, keys.rest_benefits);
  record.nonforfeiture = flag_of(ctx, keys.nonforfeiture);
  // In NJ, limited pay overrides the nonforfeiture key read just above.
  if (keys.nj_nonforfeiture_rule && record.state == "NJ" && model::limited_pay(record.payment_option)) {
    record.nonforfeiture = true;
  }
  record.waiver_home_care_elim = flag_of(ctx, keys.waiver_hc);
  record.monthly_benefits = flag_of(ctx, keys.monthly_benefit);
  read_riders(ctx, record, keys);
}

void FillCommonFromVT(CaseContext& ctx, model::Insured& record) {
  constexpr string_view kRoutine = "Sub FillCommonFromVT";
  messages::ContextGuard context(ctx.reporter, kVantorModule, kRoutine);
  // Resets the record before anything is read into it.
  record.Init();
  string code;
  string name;
  if (plans::populate_client_state(ctx.relay, code, name)) {
    record.state = code;
    record.state_name = name;
  } else {
    raise(ctx, kRoutine, "Please select a state of issue.", Level::error, "LTC.ProductState");
  }
  record.spouse_plan = ctx.plans.selection.shared_plan;
  const CouplesDiscount couples =
      couples_discount_of(ctx.relay, ctx.plans.selection.shared_plan, ctx.plans.selection.partner_coverage);
  record.couples_discount = couples.discount;
  record.couples_one_policy = couples.one_policy;
  record.couples_two_policies = couples.two_policies;
}

CouplesDiscount couples_discount_of(const ini::IniFile& relay, bool shared_plan, bool partner_coverage) {
  CouplesDiscount couples;
  // A Shared plan without partner coverage takes no couples discount. Partner coverage always
  // takes one, whatever "LTC.CouplesDiscount" says.
  if (shared_plan && !partner_coverage) return couples;
  couples.discount = partner_coverage || relay.read_bool("LTC.CouplesDiscount");
  if (!couples.discount) return couples;
  // "1" one policy, "2" two policies; anything else names neither.
  const string kind = base::trim(relay.read_text("LTC.CouplesDiscount1"));
  couples.one_policy = kind == "1";
  couples.two_policies = kind == "2";
  return couples;
}

void read_client_pass(CaseContext& ctx, model::Insured& record, const InsuredKeys& keys) {
  FillCommonFromVT(ctx, record);
  read_plan_name(ctx, record, keys);
  read_demographics(ctx, record, false);
  read_plan_options(ctx, record, keys);
}

void read_partner_pass(CaseContext& ctx, model::Insured& record, const InsuredKeys& keys) {
  // On a Shared plan the partner starts as a copy of ctx.client, so the client pass must have
  // filled it first. Otherwise the common data is read again and the product is copied from the
  // client's selection, since the partner keys hold no product key.
  if (ctx.plans.selection.shared_plan) {
    record = ctx.client;
  } else {
    FillCommonFromVT(ctx, record);
  }
  read_demographics(ctx, record, true);
  if (!ctx.plans.selection.shared_plan) {
    record.product =
        ctx.flags.ny_partnership ? without_ny_prefix(ctx.flags.selected_product) : ctx.flags.selected_product;
  }
  // Run again because the copy or the fresh record may not yet hold the discount for this case.
  set_multi_life(ctx, record);
  read_plan_options(ctx, record, keys);
}

void FillClientFromVTPolicyOptionsTab(CaseContext& ctx, int who, model::Insured& record) {
  messages::ContextGuard context(ctx.reporter, kVantorModule, kPolicyTabRoutine);
  // The pass runs inside guarded, with the policy-tab routine named as its location.
  guarded(ctx.reporter, kVantorModule, kPolicyTabRoutine, [&] {
    if (who == 2) {
      read_partner_pass(ctx, record, kPolicyTabPartner);
    } else {
      read_client_pass(ctx, record, kPolicyTabClient);
    }
  });
}

void FillClientFromVantor(CaseContext& ctx, int who, model::Insured& record, int scenario_tab) {
  constexpr string_view kRoutine = "Sub FillClientFromVantor";
  messages::ContextGuard context(ctx.reporter, kVantorModule, kRoutine);
  const InsuredReader* reader = nullptr;
  // The multi-client setting wins over scenario_tab. Tab 0 and any other unlisted value fall
  // through to the policy-options tab.
  if (ctx.multi_client) {
    reader = &ctx.multi_client_member;
  } else if (scenario_tab == 1) {
    reader = &ctx.comparison_tab_a;
  } else if (scenario_tab == 2) {
    reader = &ctx.comparison_tab_b;
  } else {
    FillClientFromVTPolicyOptionsTab(ctx, who, record);
    return;
  }
  guarded(ctx.reporter, kVantorModule, kRoutine, [&] {
    // A reader that holds no callable throws logic_error inside guarded instead of being called.
    if (!*reader) throw std::logic_error("No reader for this tab.");
    (*reader)(who, record);
  });
}

void FillClient(CaseContext& ctx, int who, model::Insured& record, int scenario_tab) {
  messages::ContextGuard context(ctx.reporter, kMainModule, "Sub FillClient");
  messages::ReportFlags& flags = ctx.reporter.flags;
  if (flags.under_host) {
    FillClientFromVantor(ctx, who, record, scenario_tab);
  } else {
    FillClientFromStandalone(ctx, who, record);
  }
  // Always checks the client's name, even after the partner fill: " traceit2 " trims and
  // upper-cases to "TRACEIT2". The log opens only when it is not already on and the context
  // supplies open_log. Tracing is set only once the log is on.
  const string name = base::upper(base::trim(ctx.client.primary_name));
  if (name != "DEBUG2" && name != "TRACEIT2") return;
  if (!flags.log_on && ctx.open_log) flags.log_on = ctx.open_log();
  if (name == "TRACEIT2" && flags.log_on) flags.trace_on = true;
}

void read_insureds(CaseContext& ctx, int scenario_tab) {
  // The error count starts at zero for each pass over the insureds.
  ctx.pass_errors = 0;
  ctx.reporter.trace("Before call to FillClient for Client");
  FillClient(ctx, 1, ctx.client, scenario_tab);
  if (ctx.plans.selection.partner_coverage) {
    ctx.reporter.trace("Before call to FillClient for Partner");
    FillClient(ctx, 2, ctx.partner, scenario_tab);
    ctx.reporter.trace("After call to FillClient for Partner");
  } else if (ctx.client.spouse_plan) {
    ctx.partner = ctx.client;
  }
  // Called after both insureds are read, so every message of the pass is raised before the run can
  // end.
  end_pass_on_errors(ctx);
}

}  // namespace ltc::hostmap
