/*
 * Names the relay keys for the client and the partner on comparison tabs A and B, and provides the
 * readers that fill a model::Insured from them through read_client_pass and read_partner_pass.
 * Each reader picks the client or partner table by `who` and runs the pass inside a message
 * context under its routine name. install_comparison_tab_readers stores both readers in the
 * context's comparison_tab_a and comparison_tab_b slots; the stored lambdas hold ctx by reference,
 * so the context must outlive any call through them. Of the flags, only shared_plans_fix_home_care
 * differs among the four tables: true for the clients, false for the partners.
 */
#include "hostmap/comparison_tabs.h"

#include <string_view>

#include "hostmap/reading_messages.h"

namespace ltc::hostmap {

// The scenario tabs differ from the policy-options tab in these settings:
// the period messages do not name the insured, an empty benefit maximum
// gets the short text, and the New Jersey nonforfeiture rule does not apply.
const InsuredKeys kScenarioAClient{
    .partner = false,
    .who = "Primary Client",
    .product = "LTC.ProductComparisonA",
    .benefit_max_daily = "FCOL.LTCBenMaxA",
    .benefit_max_monthly = "FCOL.LTCBenMaxAMonthly",
    .benefit_multiplier = "FCOL.LTCBenMultiplierA",
    .elim_period = "FCOL.LTCElimPeriodA",
    .inflation = "FCOL.InflationProtA",
    .home_care = "FCOL.HomeCareA",
    .payment_mode = "FCOL.LTCPaymentModeA",
    .payment_option = "FCOL.PaymentOptionA",
    .surv_option = "FCOL.LTCSurvOptionA",
    .rop = "FCOL.LTCRider.ROP.OptionA",
    .rest_benefits = "FCOL.RestBenefitsA",
    .nonforfeiture = "FCOL.LTCNonfortBenefitA",
    .waiver_hc = "FCOL.LTCWaiverHCA",
    .monthly_benefit = "FCOL.LTCMonthlyBenefitA",
    .ny_waiver_of_prem = "LTC.Rider.NYWaiverOfPremA",
    .ny_daily_max = "LTC.Rider.NYFDailyMaxBenefitA",
    .ny_ind_inf_hc = "LTC.Rider.NYIndInfHCA",
    .ny_ind_inf_hc_sup = "LTC.Rider.NYIndInfHCSupA",
    .ny_mon_hc_max = "LTC.Rider.NYMonHCMaxA",
    .high_limit_res_care = "FCOL.Insured.HighLimitResCareA",
    .waiver_max = "FCOL.Insured.WaiverMaxA",
    .home_care_ny_field = "FCOL.HomeCareA",
    .payment_state_field = "FCOL.PaymentOptionA",
    .rop_field = "FCOL.LTCRider.ROP.OptionA",
    .short_missing_benefit_max = true,
    .period_texts_name_insured = false,
    .shared_plans_fix_home_care = true,
    .nj_nonforfeiture_rule = false,
};

// The partner table has an empty product key, and it reads the survivor option from the same key
// as tab A's client; comparison_tabs_test expects a partner read after the client to carry the
// client's plan.
const InsuredKeys kScenarioAPartner{
    .partner = true,
    .who = "Spouse/Partner",
    .product = "",
    .benefit_max_daily = "FCOL.LTCBenMax2A",
    .benefit_max_monthly = "FCOL.LTCBenMax2AMonthly",
    .benefit_multiplier = "FCOL.LTCBenMultiplier2A",
    .elim_period = "FCOL.LTCElimPeriod2A",
    .inflation = "FCOL.InflationProt2A",
    .home_care = "FCOL.HomeCare2A",
    .payment_mode = "FCOL.LTCPaymentMode2A",
    .payment_option = "FCOL.PaymentOption2A",
    .surv_option = "FCOL.LTCSurvOptionA",
    .rop = "FCOL.LTCRider.ROP.Option2A",
    .rest_benefits = "FCOL.RestBenefits2A",
    .nonforfeiture = "FCOL.LTCNonfortBenefit2A",
    .waiver_hc = "FCOL.LTCWaiverHC2A",
    .monthly_benefit = "FCOL.LTCMonthlyBenefit2A",
    .ny_waiver_of_prem = "LTC.Rider.NYWaiverOfPrem2A",
    .ny_daily_max = "LTC.Rider.NYFDailyMaxBenefit2A",
    .ny_ind_inf_hc = "LTC.Rider.NYIndInfHC2A",
    .ny_ind_inf_hc_sup = "LTC.Rider.NYIndInfHCSup2A",
    .ny_mon_hc_max = "LTC.Rider.NYMonHCMax2A",
    .high_limit_res_care = "FCOL.Insured.HighLimitResCare2A",
    .waiver_max = "FCOL.Insured.WaiverMax2A",
    .home_care_ny_field = "FCOL.HomeCare2A",
    .payment_state_field = "FCOL.PaymentOption2A",
    .rop_field = "FCOL.LTCRider.ROP.Option2",
    .short_missing_benefit_max = true,
    .period_texts_name_insured = false,
    .shared_plans_fix_home_care = false,
    .nj_nonforfeiture_rule = false,
};

// Tab B's client uses the same keys as tab A's client with B in place of A, and the same flags.
const InsuredKeys kScenarioBClient{
    .partner = false,
    .who = "Primary Client",
    .product = "LTC.ProductComparisonB",
    .benefit_max_daily = "FCOL.LTCBenMaxB",
    .benefit_max_monthly = "FCOL.LTCBenMaxBMonthly",
    .benefit_multiplier = "FCOL.LTCBenMultiplierB",
    .elim_period = "FCOL.LTCElimPeriodB",
    .inflation = "FCOL.InflationProtB",
    .home_care = "FCOL.HomeCareB",
    .payment_mode = "FCOL.LTCPaymentModeB",
    .payment_option = "FCOL.PaymentOptionB",
    .surv_option = "FCOL.LTCSurvOptionB",
    .rop = "FCOL.LTCRider.ROP.OptionB",
    .rest_benefits = "FCOL.RestBenefitsB",
    .nonforfeiture = "FCOL.LTCNonfortBenefitB",
    .waiver_hc = "FCOL.LTCWaiverHCB",
    .monthly_benefit = "FCOL.LTCMonthlyBenefitB",
    .ny_waiver_of_prem = "LTC.Rider.NYWaiverOfPremB",
    .ny_daily_max = "LTC.Rider.NYFDailyMaxBenefitB",
    .ny_ind_inf_hc = "LTC.Rider.NYIndInfHCB",
    .ny_ind_inf_hc_sup = "LTC.Rider.NYIndInfHCSupB",
    .ny_mon_hc_max = "LTC.Rider.NYMonHCMaxB",
    .high_limit_res_care = "FCOL.Insured.HighLimitResCareB",
    .waiver_max = "FCOL.Insured.WaiverMaxB",
    .home_care_ny_field = "FCOL.HomeCareB",
    .payment_state_field = "FCOL.PaymentOptionB",
    .rop_field = "FCOL.LTCRider.ROP.OptionB",
    .short_missing_benefit_max = true,
    .period_texts_name_insured = false,
    .shared_plans_fix_home_care = true,
    .nj_nonforfeiture_rule = false,
};

// As on tab A, the partner's product key is empty and the survivor option comes from the client's
// key, here FCOL.LTCSurvOptionB.
const InsuredKeys kScenarioBPartner{
    .partner = true,
    .who = "Spouse/Partner",
    .product = "",
    .benefit_max_daily = "FCOL.LTCBenMax2B",
    .benefit_max_monthly = "FCOL.LTCBenMax2BMonthly",
    .benefit_multiplier = "FCOL.LTCBenMultiplier2B",
    .elim_period = "FCOL.LTCElimPeriod2B",
    .inflation = "FCOL.InflationProt2B",
    .home_care = "FCOL.HomeCare2B",
    .payment_mode = "FCOL.LTCPaymentMode2B",
    .payment_option = "FCOL.PaymentOption2B",
    .surv_option = "FCOL.LTCSurvOptionB",
    .rop = "FCOL.LTCRider.ROP.Option2B",
    .rest_benefits = "FCOL.RestBenefits2B",
    .nonforfeiture = "FCOL.LTCNonfortBenefit2B",
    .waiver_hc = "FCOL.LTCWaiverHC2B",
    .monthly_benefit = "FCOL.LTCMonthlyBenefit2B",
    .ny_waiver_of_prem = "LTC.Rider.NYWaiverOfPrem2B",
    .ny_daily_max = "LTC.Rider.NYFDailyMaxBenefit2B",
    .ny_ind_inf_hc = "LTC.Rider.NYIndInfHC2B",
    .ny_ind_inf_hc_sup = "LTC.Rider.NYIndInfHCSup2B",
    .ny_mon_hc_max = "LTC.Rider.NYMonHCMax2B",
    .high_limit_res_care = "FCOL.Insured.HighLimitResCare2B",
    .waiver_max = "FCOL.Insured.WaiverMax2B",
    .home_care_ny_field = "FCOL.HomeCare2B",
    .payment_state_field = "FCOL.PaymentOption2B",
    .rop_field = "FCOL.LTCRider.ROP.OptionB2",
    .short_missing_benefit_max = true,
    .period_texts_name_insured = false,
    .shared_plans_fix_home_care = false,
    .nj_nonforfeiture_rule = false,
};

namespace {

// Shared body of both tab readers: `routine` names the routine for the message context and for
// guarded, and `client` and `partner` are one tab's key tables. Any `who` other than 2, not only
// 1, reads the client.
void read_tab(CaseContext& ctx, int who, model::Insured& record, std::string_view routine, const InsuredKeys& client,
              const InsuredKeys& partner) {
  // The guard lives until read_tab returns, so it spans the whole guarded pass.
  messages::ContextGuard context(ctx.reporter, kVantorModule, routine);
  guarded(ctx.reporter, kVantorModule, routine, [&] {
    if (who == 2) {
      read_partner_pass(ctx, record, partner);
    } else {
      read_client_pass(ctx, record, client);
    }
  });
}

}  // namespace

// Reads tab A under its own routine text, with tab A's two key tables.
void FillClientFromVTCompTabA(CaseContext& ctx, int who, model::Insured& record) {
  read_tab(ctx, who, record, "Sub FillClientFromVTCompTabA", kScenarioAClient, kScenarioAPartner);
}

// Same as tab A, with tab B's routine text and key tables.
void FillClientFromVTCompTabB(CaseContext& ctx, int who, model::Insured& record) {
  read_tab(ctx, who, record, "Sub FillClientFromVTCompTabB", kScenarioBClient, kScenarioBPartner);
}

// Both lambdas capture ctx by reference, so a call through ctx.comparison_tab_a(who, record) reads
// tab A against this same context and its relay.
void install_comparison_tab_readers(CaseContext& ctx) {
  ctx.comparison_tab_a = [&ctx](int who, model::Insured& record) { FillClientFromVTCompTabA(ctx, who, record); };
  ctx.comparison_tab_b = [&ctx](int who, model::Insured& record) { FillClientFromVTCompTabB(ctx, who, record); };
}

}  // namespace ltc::hostmap
