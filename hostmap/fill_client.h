// Reading the insureds of a case from the relay keys into the client
// records: under the host from the policy-options tab (the comparison tabs
// and multi-client members through the readers the context supplies),
// stand-alone from the older plain keys.
#pragma once

#include <string_view>

#include "hostmap/case_context.h"
#include "model/client.h"

namespace ltc::hostmap {

// The option keys of one insured on one tab, and how its messages name it.
// The comparison tabs read the same rules with their own keys.
struct InsuredKeys {
  bool partner = false;
  std::string_view who;      // "Primary Client" or "Spouse/Partner"
  std::string_view product;  // the plan-name key (client pass only)
  std::string_view benefit_max_daily;
  std::string_view benefit_max_monthly;
  std::string_view benefit_multiplier;
  std::string_view elim_period;
  std::string_view inflation;
  std::string_view home_care;
  std::string_view payment_mode;
  std::string_view payment_option;
  std::string_view surv_option;
  std::string_view rop;
  std::string_view rest_benefits;
  std::string_view nonforfeiture;
  std::string_view waiver_hc;
  std::string_view monthly_benefit;
  std::string_view ny_waiver_of_prem;
  std::string_view ny_daily_max;
  std::string_view ny_ind_inf_hc;
  std::string_view ny_ind_inf_hc_sup;
  std::string_view ny_mon_hc_max;
  std::string_view high_limit_res_care;
  std::string_view waiver_max;
  // Fields named by messages where they are not the key read.
  std::string_view home_care_ny_field;   // the New York partnership home-care messages
  std::string_view payment_state_field;  // "Limited pay is not available for the state of ..."
  std::string_view rop_field;            // return-of-premium messages
  // An empty or non-numeric benefit maximum gets the text without the step.
  bool short_missing_benefit_max = false;
  // Benefit and elimination period messages end "for the <who>.".
  bool period_texts_name_insured = true;
  // The benefit maximum messages say "for the <who>." (an employer's
  // participant is named by number instead).
  bool benefit_max_texts_name_insured = true;
  // Shared plans take home care 100 whatever was sent.
  bool shared_plans_fix_home_care = true;
  // In "NJ" limited pay forces the nonforfeiture benefit.
  bool nj_nonforfeiture_rule = true;
};

inline constexpr InsuredKeys kPolicyTabClient{
    .partner = false,
    .who = "Primary Client",
    .product = "LTC.Product",
    .benefit_max_daily = "LTC.BenefitMax",
    .benefit_max_monthly = "LTC.BenefitMaxMonthly",
    .benefit_multiplier = "LTC.BenefitMultiplier",
    .elim_period = "LTC.ElimPeriod",
    .inflation = "LTC.InflationProtection",
    .home_care = "LTC.HomeCare",
    .payment_mode = "Policy.PaymentMode",
    .payment_option = "LTC.PaymentOpt",
    .surv_option = "LTC.SurvOption",
    .rop = "FCOL.LTCRider.ROP",
    .rest_benefits = "LTC.RestBenefits",
    .nonforfeiture = "LTC.NonfortBenefit",
    .waiver_hc = "LTC.WaiverHC",
    .monthly_benefit = "LTC.MonthlyBenefit",
    .ny_waiver_of_prem = "LTC.Rider.NYWaiverOfPrem",
    .ny_daily_max = "LTC.Rider.NYFDailyMaxBenefit",
    .ny_ind_inf_hc = "LTC.Rider.NYIndInfHC",
    .ny_ind_inf_hc_sup = "LTC.Rider.NYIndInfHCSup",
    .ny_mon_hc_max = "LTC.Rider.NYMonHCMax",
    .high_limit_res_care = "FCOL.Insured.HighLimitResCare",
    .waiver_max = "FCOL.Insured.WaiverMax",
    .home_care_ny_field = "LTC.HomeCare",
    .payment_state_field = "LTC.PaymentOpt",
    .rop_field = "FCOL.LTCRider.ROP",
};

inline constexpr InsuredKeys kPolicyTabPartner{
    .partner = true,
    .who = "Spouse/Partner",
    .product = "",
    .benefit_max_daily = "FCOL.LTCBenMax2",
    .benefit_max_monthly = "FCOL.LTCBenMax2Monthly",
    .benefit_multiplier = "FCOL.LTCBenMultiplier2",
    .elim_period = "FCOL.LTCElimPeriod2",
    .inflation = "FCOL.InflationProt2",
    .home_care = "FCOL.HomeCare2",
    .payment_mode = "Policy.PaymentMode2",
    .payment_option = "FCOL.PaymentOption2",
    .surv_option = "LTC.SurvOption",
    .rop = "FCOL.LTCRider.ROP2",
    .rest_benefits = "FCOL.RestBenefits2",
    .nonforfeiture = "FCOL.LTCNonfortBenefit2",
    .waiver_hc = "FCOL.LTCWaiverHC2",
    .monthly_benefit = "FCOL.LTCMonthlyBenefit2",
    .ny_waiver_of_prem = "LTC.Rider.NYWaiverOfPrem2",
    .ny_daily_max = "LTC.Rider.NYFDailyMaxBenefit2",
    .ny_ind_inf_hc = "LTC.Rider.NYIndInfHC2",
    .ny_ind_inf_hc_sup = "LTC.Rider.NYIndInfHCSup2",
    .ny_mon_hc_max = "LTC.Rider.NYMonHCMax2",
    .high_limit_res_care = "FCOL.Insured.HighLimitResCare2",
    .waiver_max = "FCOL.Insured.WaiverMax2",
    .home_care_ny_field = "LTC.HomeCare",
    .payment_state_field = "LTC.PaymentOpt",
    .rop_field = "FCOL.LTCRider.ROP2",
    .short_missing_benefit_max = true,
    .shared_plans_fix_home_care = false,
};

// Pass 1 of an illustration: the client into client; then, when the
// partner has own coverage, the partner into partner, or on a Shared plan a
// copy of the client. `scenario_tab` is 0 for the policy options, 1 and 2 for
// the comparison tabs. Ends the run when the pass raised an error.
void read_insureds(CaseContext& ctx, int scenario_tab);

// `who` 1 fills the client, 2 the partner. Afterwards a client name of
// "DEBUG2" or "TRACEIT2" (any case, blanks around) opens the log; "TRACEIT2"
// also switches tracing on.
void FillClient(CaseContext& ctx, int who, model::Insured& record, int scenario_tab);
void FillClientFromVantor(CaseContext& ctx, int who, model::Insured& record, int scenario_tab);
// State of issue and couples discount, shared by both insureds.
void FillCommonFromVT(CaseContext& ctx, model::Insured& record);

// The couples discount a case with these joint-plan settings takes: always
// with partner coverage (of the kind "LTC.CouplesDiscount1" names: "1" one
// policy, "2" two), never on a Shared plan (one policy), else as
// "LTC.CouplesDiscount" asks.
struct CouplesDiscount {
  bool discount = false;
  bool one_policy = false;
  bool two_policies = false;
};
CouplesDiscount couples_discount_of(const ini::IniFile& relay, bool shared_plan, bool partner_coverage);
void FillClientFromVTPolicyOptionsTab(CaseContext& ctx, int who, model::Insured& record);
void FillClientFromStandalone(CaseContext& ctx, int who, model::Insured& record);

// The two passes with the keys of `keys`; the comparison-tab readers use them
// with their own keys.
void read_client_pass(CaseContext& ctx, model::Insured& record, const InsuredKeys& keys);
void read_partner_pass(CaseContext& ctx, model::Insured& record, const InsuredKeys& keys);
// Benefit maximum to riders for one insured.
void read_plan_options(CaseContext& ctx, model::Insured& record, const InsuredKeys& keys);

}  // namespace ltc::hostmap
