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

constexpr string_view kPolicyTabRoutine = "Sub FillClientFromVTPolicyOptionsTab";
constexpr string_view kEmptyMask = "  /  /    ";
// "Partnership - " before a New York partnership plan name.
constexpr std::size_t kNYPrefixLength = 14;

string text_of(const CaseContext& ctx, string_view key, string_view fallback = {}) {
  return ctx.relay.read_text(key, fallback);
}

bool flag_of(const CaseContext& ctx, string_view key) { return ctx.relay.read_bool(key); }

// Item 1 of a matrix value.
string first_item(CaseContext& ctx, string_view key) {
  return ini::matrix_item(text_of(ctx, key), 1, [&ctx](const string& text) {
    ctx.reporter.report(kVantorModule, kPolicyTabRoutine, text, messages::kError);
  });
}

std::int16_t integer_of(const CaseContext& ctx, string_view key) { return base::CInt(ctx.relay.read_number(key)); }

string without_ny_prefix(string_view product) {
  return string(product.substr(std::min(product.size(), kNYPrefixLength)));
}

bool is_daily_plan(const CaseContext& ctx, const model::Insured& record) {
  return base::icontains(record.Product, "Select") || ctx.flags.ny_partnership;
}

bool fixed_home_care_plan(string_view product) {
  return base::icontains(product, "Plus") || base::icontains(product, "Oriel") || base::icontains(product, "Varden II");
}

void set_multi_life(CaseContext& ctx, model::Insured& record) {
  record.MultiLifeDiscount = plans::set_multi_life_discount_flag(ctx.relay, ctx.plans);
}

// Couples discount kind: "1" one policy, "2" two policies, else unchanged.
void read_couples_kind(CaseContext& ctx, model::Insured& record) {
  const string kind = base::trim(text_of(ctx, "LTC.CouplesDiscount1"));
  if (kind == "1") {
    record.CouplesDisc1Policy = true;
    record.CouplesDisc2Policies = false;
  } else if (kind == "2") {
    record.CouplesDisc1Policy = false;
    record.CouplesDisc2Policies = true;
  }
}

// Steps 2 to 5 of the client pass: plan name and the flags it decides.
void read_plan_name(CaseContext& ctx, model::Insured& record, const InsuredKeys& keys) {
  string product = base::trim(CleanSelection(text_of(ctx, keys.product)));
  if (product.empty()) {
    raise(ctx, kPolicyTabRoutine, "Please select a plan to illustrate.", Level::error, keys.product);
  } else if (product.find('*') != string::npos) {
    product.pop_back();
  }
  record.Product = product;
  ctx.flags.selected_product = product;

  ctx.flags.ny_partnership = plans::fbDetermineIfNYPartnership(record.State, record.Product);
  ctx.plans.selection.flags.ny_partnership_state = ctx.flags.ny_partnership;
  if (ctx.flags.ny_partnership) record.Product = without_ny_prefix(record.Product);
  ctx.flags.partnership_product = base::icontains(record.Product, "Partnership") || ctx.flags.ny_partnership;
  set_multi_life(ctx, record);
}

void read_client_demographics(CaseContext& ctx, model::Insured& record) {
  record.PrimaryName = first_item(ctx, "Insured.Name");
  record.Address = text_of(ctx, "Insured.Addr1");
  record.Addr2 = text_of(ctx, "Insured.Addr2");
  record.City = text_of(ctx, "Insured.City");
  record.AddrState = record.State;
  record.Zip = text_of(ctx, "Insured.Zip");
  record.Phone = text_of(ctx, "Insured.Phone");
  record.PrimaryDOB = text_of(ctx, "Insured.DateOfBirth");
  record.PrimaryAge = integer_of(ctx, "Insured.Age");
  record.PrefDiscount = first_item(ctx, "LTC.PreHealthDiscount") == "Y";

  record.SpouseName = first_item(ctx, "Insured2.Name");
  if (ctx.plans.selection.shared_plan) {
    record.SpouseDOB = text_of(ctx, "Insured2.DateOfBirth");
    record.SpouseAge = integer_of(ctx, "Insured2.Age");
    record.SpPrefDisc = first_item(ctx, "LTC.PreHealthDiscount2") == "Y";
  } else {
    record.SpouseDOB = string(kEmptyMask);
    record.SpouseAge = 0;
    record.SpPrefDisc = false;
  }
}

void read_partner_demographics(CaseContext& ctx, model::Insured& record) {
  record.PrimaryName = first_item(ctx, "Insured2.Name");
  record.Address = text_of(ctx, "Insured2.Addr1");
  record.Addr2 = text_of(ctx, "Insured2.Addr2");
  record.City = text_of(ctx, "Insured2.City");
  record.AddrState = record.State;
  record.Zip = text_of(ctx, "Insured2.Zip");
  record.Phone = text_of(ctx, "Insured2.Phone");
  record.PrimaryDOB = text_of(ctx, "Insured2.DateOfBirth");
  record.PrimaryAge = integer_of(ctx, "Insured2.Age");
  record.PrefDiscount = first_item(ctx, "LTC.PreHealthDiscount2") == "Y";
  record.SpouseName = record.PrimaryName;
  record.SpouseDOB = string(kEmptyMask);
  record.SpouseAge = 0;
  record.SpPrefDisc = false;
}

string for_who(const InsuredKeys& keys) { return " for the " + string(keys.who) + "."; }

void read_benefit_amount(CaseContext& ctx, model::Insured& record, const InsuredKeys& keys) {
  const bool daily = is_daily_plan(ctx, record);
  const string_view key = daily ? keys.benefit_max_daily : keys.benefit_max_monthly;
  const BenefitMaxReading r = read_benefit_max(CleanSelection(text_of(ctx, key)), benefit_max_increment(daily));
  if (r.problem == AmountProblem::none) {
    record.DailyMax = r.amount;
    return;
  }
  const string kind = daily ? "daily" : "monthly";
  string text = "Please enter a valid " + kind + " benefit maximum amount for the " + string(keys.who) + ".";
  if (r.problem == AmountProblem::not_valid || !keys.short_missing_benefit_max) {
    text += daily ? " Valid amounts are in increments of $5." : " Valid amounts are in increments of $100.";
  }
  raise(ctx, kPolicyTabRoutine, text, Level::error, key);
}

void read_periods(CaseContext& ctx, model::Insured& record, const InsuredKeys& keys) {
  const string ending = keys.period_texts_name_insured ? for_who(keys) : string(".");
  const string multiplier = CleanSelection(text_of(ctx, keys.benefit_multiplier));
  if (!multiplier.empty()) {
    record.CoveredPeriod = covered_period_of(multiplier);
  } else {
    raise(ctx, kPolicyTabRoutine, "Please select a valid benefit period (multiplier)" + ending, Level::error,
          keys.benefit_multiplier);
  }
  const string elimination = CleanSelection(text_of(ctx, keys.elim_period));
  if (!elimination.empty()) {
    record.ElimPeriod = elimination_period_of(elimination, 30);
  } else {
    raise(ctx, kPolicyTabRoutine, "Please select a valid elimination period" + ending, Level::error, keys.elim_period);
  }
}

void read_inflation(CaseContext& ctx, model::Insured& record, const InsuredKeys& keys) {
  const string text = base::trim(CleanSelection(text_of(ctx, keys.inflation)));
  const auto code = inflation_code_of(text);
  const bool partnership_case =
      (record.State == "IN" || record.State == "CT" || record.State == "NY") && ctx.flags.partnership_product;
  if (partnership_case && (!code || *code == 1 || *code == 2)) {
    record.InfProtection = 3;
    string warning = "Inflation protection must be Compound for partnership plans in " + record.State + ".";
    if (!ctx.plans.selection.shared_plan) {
      warning += "  The illustration must be changed to compound inflation protection" + for_who(keys);
    }
    raise(ctx, kPolicyTabRoutine, warning, Level::warning, keys.inflation);
    return;
  }
  if (code) {
    record.InfProtection = *code;
  } else {
    raise(ctx, kPolicyTabRoutine, "Please select a valid inflation protection" + for_who(keys), Level::error,
          keys.inflation);
  }
}

void read_home_care(CaseContext& ctx, model::Insured& record, const InsuredKeys& keys) {
  const string value = CleanSelection(text_of(ctx, keys.home_care));
  const string invalid = "Invalid Home Care Percentage" + for_who(keys);
  if (fixed_home_care_plan(record.Product) || (keys.shared_plans_fix_home_care && ctx.plans.selection.shared_plan)) {
    record.HomeCare = "100";
    return;
  }
  const string choose = invalid + "  Please select a valid Home Care Percentage of 100 or 50" + for_who(keys);
  if (value.empty()) {
    raise(ctx, kPolicyTabRoutine, choose, Level::error, keys.home_care);
    return;
  }
  if (ctx.flags.ny_partnership) {
    const string plan = base::lower(record.Product);
    const string only = plan == "dollar for dollar 100" || plan == "total asset 100" ? "100" : "50";
    record.HomeCare = ini::find_number(value, only);
    if (record.HomeCare != only) {
      raise(ctx, kPolicyTabRoutine,
            invalid + "  Only " + only + "% is allowed as Home Care for the Primary Client for selected plan.",
            Level::error, keys.home_care_ny_field);
    }
    return;
  }
  record.HomeCare = ini::find_number(value, "100");
  if (record.HomeCare != "100" && record.HomeCare != "50") {
    raise(ctx, kPolicyTabRoutine, choose, Level::error, keys.home_care);
  }
}

void read_payment_mode(CaseContext& ctx, model::Insured& record, const InsuredKeys& keys) {
  const auto mode = payment_mode_of(text_of(ctx, keys.payment_mode));
  if (mode) {
    record.PaymentMode = *mode;
    return;
  }
  raise(ctx, kPolicyTabRoutine,
        "Invalid Payment Mode for the " + string(keys.who) + ".  Please select a valid payment mode" + for_who(keys),
        Level::error, keys.payment_mode);
}

void read_payment_option(CaseContext& ctx, model::Insured& record, const InsuredKeys& keys) {
  const string text = base::trim(CleanSelection(text_of(ctx, keys.payment_option)));
  const PaymentText kind = payment_text_of(text);
  if (ctx.plans.selection.shared_plan) {
    record.PaymentOption = 0;
    if (kind != PaymentText::lifetime) {
      raise(ctx, kPolicyTabRoutine,
            "Limited pay is not available for Shared plans.  The payment option must be changed to Pay Lifetime.",
            Level::error, keys.payment_option);
    }
    return;
  }
  if (ctx.flags.lifetime_pay_only_state) {
    if (kind != PaymentText::lifetime) {
      raise(ctx, kPolicyTabRoutine, "Limited pay is not available for the state of " + record.StateName + ".",
            Level::error, keys.payment_state_field);
    }
    return;
  }
  switch (kind) {
    case PaymentText::lifetime:
      record.PaymentOption = 0;
      return;
    case PaymentText::ten_pay:
      record.PaymentOption = 1;
      return;
    case PaymentText::pay_to_65:
      if (record.PrimaryAge <= 55) {
        record.PaymentOption = 2;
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
  const bool select_plan = base::icontains(record.Product, "Select") && !ctx.flags.ny_partnership;
  const SurvivorshipReading r = survivorship_of(text_of(ctx, keys.surv_option), select_plan, record.State);
  record.NewSurvivorship = r.option;
  if (r.please_select) {
    raise(ctx, kPolicyTabRoutine, "Please select a Survivorship Option.", Level::error, keys.surv_option);
  } else if (r.not_allowed_in_state) {
    raise(ctx, kPolicyTabRoutine, "Survivorship 10-Year is not allowed in " + record.StateName + ".", Level::error,
          keys.surv_option);
  }
}

void read_return_of_premium(CaseContext& ctx, model::Insured& record, const InsuredKeys& keys) {
  RopCase c;
  c.available = ctx.flags.rop_available;
  c.shared = ctx.plans.selection.shared_plan;
  c.age = record.PrimaryAge;
  c.state = record.State;
  c.state_name = record.StateName;
  c.who = keys.who;
  const RopReading r = return_of_premium_of(text_of(ctx, keys.rop), c);
  record.ROPBenefit = r.code;
  if (r.level != 0) {
    raise(ctx, kPolicyTabRoutine, r.message, r.level == 1 ? Level::informative : Level::error, keys.rop_field);
  }
}

void read_riders(CaseContext& ctx, model::Insured& record, const InsuredKeys& keys) {
  if (ctx.flags.ny_partnership) {
    const string plan = base::lower(record.Product);
    record.LLACare = false;
    record.BIOWaiver = false;
    record.WP = base::lower(text_of(ctx, keys.ny_waiver_of_prem)) == "included";
    const bool asset_50 = plan == "total asset 50";
    record.ihc = asset_50 && flag_of(ctx, keys.ny_daily_max);
    record.IndInfHC = asset_50 && flag_of(ctx, keys.ny_ind_inf_hc);
    const bool full_home_care = plan == "dollar for dollar 100" || plan == "total asset 100";
    record.IndInfHCSup = full_home_care && flag_of(ctx, keys.ny_ind_inf_hc_sup);
    record.MonthlyBenefits = full_home_care && flag_of(ctx, keys.ny_mon_hc_max);
    return;
  }
  record.LLACare = false;
  record.BIOWaiver = false;
  record.ihc = false;
  if (!ctx.flags.partnership_product) return;
  if (record.State == "CA") {
    record.LLACare = flag_of(ctx, keys.high_limit_res_care);
  } else if (record.State == "CT") {
    record.BIOWaiver = flag_of(ctx, keys.waiver_max);
    const bool shared = ctx.plans.selection.shared_plan;
    const bool under_65 = record.PrimaryAge < 65 || (shared && record.SpouseAge < 65);
    if (record.BIOWaiver && under_65) {
      record.BIOWaiver = false;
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

void read_plan_options(CaseContext& ctx, model::Insured& record, const InsuredKeys& keys) {
  read_benefit_amount(ctx, record, keys);
  read_periods(ctx, record, keys);
  read_inflation(ctx, record, keys);
  read_home_care(ctx, record, keys);
  read_payment_mode(ctx, record, keys);
  if (!keys.partner) {
    ctx.flags.lifetime_pay_only_state = plans::fbDetermineIfLifeTimePayState(record.State);
    ctx.plans.selection.flags.lifetime_pay_only_state = ctx.flags.lifetime_pay_only_state;
  }
  read_payment_option(ctx, record, keys);
  read_survivorship(ctx, record, keys);
  if (!keys.partner) {
    ctx.flags.rop_available =
        plans::validate_rop_state_availability(record.State, record.Product, ctx.plans.selection.flags);
    ctx.flags.four_year_rop_state = plans::fbDetermineIf4YrROPState(record.State);
    ctx.plans.selection.flags.four_year_rop_state = ctx.flags.four_year_rop_state;
  }
  read_return_of_premium(ctx, record, keys);

  record.RestBenefits = flag_of(ctx, keys.rest_benefits);
  record.NFOBenefit = flag_of(ctx, keys.nonforfeiture);
  if (keys.nj_nonforfeiture_rule && record.State == "NJ" && (record.PaymentOption == 1 || record.PaymentOption == 2)) {
    record.NFOBenefit = true;
  }
  record.WaiverOfHomeCareElim = flag_of(ctx, keys.waiver_hc);
  record.MonthlyBenefits = flag_of(ctx, keys.monthly_benefit);
  read_riders(ctx, record, keys);
}

void FillCommonFromVT(CaseContext& ctx, model::Insured& record) {
  constexpr string_view kRoutine = "Sub FillCommonFromVT";
  messages::ContextGuard context(ctx.reporter, kVantorModule, kRoutine);
  record.Init();
  string code;
  string name;
  if (plans::populate_client_state(ctx.relay, code, name)) {
    record.State = code;
    record.StateName = name;
  } else {
    raise(ctx, kRoutine, "Please select a state of issue.", Level::error, "LTC.ProductState");
  }
  record.SpousePlan = ctx.plans.selection.shared_plan;
  if (ctx.plans.selection.partner_coverage) {
    record.CouplesDiscount = true;
    read_couples_kind(ctx, record);
  } else if (ctx.plans.selection.shared_plan) {
    record.CouplesDiscount = false;
    record.CouplesDisc1Policy = false;
    record.CouplesDisc2Policies = false;
  } else {
    record.CouplesDiscount = flag_of(ctx, "LTC.CouplesDiscount");
    if (record.CouplesDiscount) {
      read_couples_kind(ctx, record);
    } else {
      record.CouplesDisc1Policy = false;
      record.CouplesDisc2Policies = false;
    }
  }
}

void read_client_pass(CaseContext& ctx, model::Insured& record, const InsuredKeys& keys) {
  FillCommonFromVT(ctx, record);
  read_plan_name(ctx, record, keys);
  read_client_demographics(ctx, record);
  read_plan_options(ctx, record, keys);
}

void read_partner_pass(CaseContext& ctx, model::Insured& record, const InsuredKeys& keys) {
  if (ctx.plans.selection.shared_plan) {
    record.Init();
    model::CopyInsured(ctx.client, record);
  } else {
    FillCommonFromVT(ctx, record);
  }
  read_partner_demographics(ctx, record);
  if (!ctx.plans.selection.shared_plan) {
    record.Product =
        ctx.flags.ny_partnership ? without_ny_prefix(ctx.flags.selected_product) : ctx.flags.selected_product;
  }
  set_multi_life(ctx, record);
  read_plan_options(ctx, record, keys);
}

void FillClientFromVTPolicyOptionsTab(CaseContext& ctx, int who, model::Insured& record) {
  messages::ContextGuard context(ctx.reporter, kVantorModule, kPolicyTabRoutine);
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
    if (!*reader) throw std::logic_error("No reader for this tab.");
    (*reader)(who, record);
  });
}

namespace {

constexpr string_view kMainModule = "mMain";

std::uint8_t byte_of(const CaseContext& ctx, string_view key) {
  const std::int16_t value = base::CInt(ctx.relay.read_number(key));
  if (value < 0 || value > 255) throw base::VbError(6, "FillClientFromStandalone", "Overflow");
  return static_cast<std::uint8_t>(value);
}

// Stand-alone keys of one insured: the client's own and the other person's.
struct StandaloneKeys {
  string_view self;   // "Insured" or "Insured2"
  string_view other;  // the other person
  string_view ltc;    // "LTC." or "LTC.Spouse."
};

void read_standalone(CaseContext& ctx, model::Insured& record, bool partner) {
  const StandaloneKeys k = partner ? StandaloneKeys{"Insured2.", "Insured.", "LTC.Spouse."}
                                   : StandaloneKeys{"Insured.", "Insured2.", "LTC."};
  const auto key = [](string_view head, string_view tail) { return string(head) + string(tail); };
  record.Init();
  record.PrimaryName = text_of(ctx, key(k.self, "Name"));
  record.PrimaryAge = integer_of(ctx, key(k.self, "Age"));
  record.PrimaryDOB = text_of(ctx, key(k.self, "DateOfBirth"));
  record.SpouseName = text_of(ctx, key(k.other, "Name"));
  record.SpouseAge = integer_of(ctx, key(k.other, "Age"));
  record.SpouseDOB = text_of(ctx, key(k.other, "DateOfBirth"));
  record.Address = text_of(ctx, key(k.self, "Addr1"));
  record.Addr2 = text_of(ctx, key(k.self, "Addr2"));
  record.City = text_of(ctx, key(k.self, "City"));
  record.AddrState = text_of(ctx, key(k.self, "AddrState"));
  record.Zip = text_of(ctx, key(k.self, "Zip"));
  record.Phone = text_of(ctx, key(k.self, "Phone"));
  record.PaymentMode = text_of(ctx, key(k.self, "PaymentMode"));
  record.State = text_of(ctx, "Insured.State");
  // The stand-alone keys carry the code only; the pages name the state.
  record.StateName = ini::state_code_to_name(record.State);
  record.County = text_of(ctx, "Insured.County");
  record.Product = text_of(ctx, "LTC.Product");
  record.GroupPlan = flag_of(ctx, partner ? "LTC.Spouse.Group" : "LTC.Group");
  record.NFOBenefit = flag_of(ctx, key(k.ltc, "NFO"));
  record.RestBenefits = flag_of(ctx, key(k.ltc, "BenRestore"));
  record.PrefDiscount = flag_of(ctx, key(k.ltc, "PrefDiscount"));
  record.SpPrefDisc = partner ? false : flag_of(ctx, "LTC.SpPrefDiscount");
  record.CouplesDiscount = flag_of(ctx, key(k.ltc, "CouplesDiscount"));
  record.CouplesDisc1Policy = flag_of(ctx, key(k.ltc, "CouplesDiscount1Policy"));
  record.CouplesDisc2Policies = flag_of(ctx, key(k.ltc, "CouplesDiscount2Policies"));
  record.SpousePlan = flag_of(ctx, "LTC.CoverageYN");
  record.LLACare = flag_of(ctx, key(k.ltc, "HighLimit"));
  record.ihc = flag_of(ctx, key(k.ltc, "IncrHomeCare"));
  record.BIOWaiver = flag_of(ctx, key(k.ltc, "BIOWaiver"));
  record.InfProtection = integer_of(ctx, key(k.ltc, "BIO"));
  record.DailyMax = integer_of(ctx, key(k.ltc, "BenMax"));
  record.CoveredPeriod = covered_period_of(text_of(ctx, key(k.ltc, "BP")));
  record.ElimPeriod = elimination_period_of(text_of(ctx, key(k.ltc, "EP")), 0);
  record.HomeCare = text_of(ctx, key(k.ltc, "HomeCare"), "100");
  record.PaymentOption = integer_of(ctx, key(k.ltc, "PaymentOption"));
  record.ExistingPolicyHolder = flag_of(ctx, key(k.ltc, "ExistingPolicyHolder"));
  record.MonthlyBenefits = flag_of(ctx, key(k.ltc, "MonthlyBenefits"));
  record.WaiverOfHomeCareElim = flag_of(ctx, key(k.ltc, "WaiverOfHomeCareEliminationPeriod"));
  record.NewSurvivorship = text_of(ctx, key(k.ltc, "NewSurvivorship"));
  record.ROPBenefit = byte_of(ctx, key(k.ltc, "ROP"));
  record.MultiLifeDiscount = byte_of(ctx, key(k.ltc, "MultiLifeDiscount"));
}

}  // namespace

void FillClientFromStandalone(CaseContext& ctx, int who, model::Insured& record) {
  constexpr string_view kRoutine = "Sub FillClientFromStandalone";
  messages::ContextGuard context(ctx.reporter, kMainModule, kRoutine);
  guarded(ctx.reporter, kMainModule, kRoutine, [&] { read_standalone(ctx, record, who == 2); });
}

void FillClient(CaseContext& ctx, int who, model::Insured& record, int scenario_tab) {
  messages::ContextGuard context(ctx.reporter, kMainModule, "Sub FillClient");
  messages::ReportFlags& flags = ctx.reporter.flags;
  if (flags.under_host) {
    FillClientFromVantor(ctx, who, record, scenario_tab);
  } else {
    FillClientFromStandalone(ctx, who, record);
  }
  const string name = base::upper(base::trim(ctx.client.PrimaryName));
  if (name != "DEBUG2" && name != "TRACEIT2") return;
  if (!flags.log_on && ctx.open_log) flags.log_on = ctx.open_log();
  if (name == "TRACEIT2" && flags.log_on) flags.trace_on = true;
}

void read_insureds(CaseContext& ctx, int scenario_tab) {
  ctx.pass_errors = 0;
  ctx.reporter.trace("Before call to FillClient for Client");
  FillClient(ctx, 1, ctx.client, scenario_tab);
  if (ctx.plans.selection.partner_coverage) {
    ctx.reporter.trace("Before call to FillClient for Partner");
    FillClient(ctx, 2, ctx.partner, scenario_tab);
    ctx.reporter.trace("After call to FillClient for Partner");
  } else if (ctx.client.SpousePlan) {
    model::CopyInsured(ctx.client, ctx.partner);
  }
  end_pass_on_errors(ctx);
}

}  // namespace ltc::hostmap
