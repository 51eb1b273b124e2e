/*
 * Runs one case calculation pass by pass: pass 1 reads the insureds from the given tab and prices
 * the client, and pass 2 prices the partner. Each pass sets up the plan options for its insured,
 * validates its inputs inside a corrections scope, then calls premium_step, which writes to the
 * store at the relay-out and config paths. Its results go into the pass's slot of CaseResults, and
 * the optional callback sees them before the next pass begins.
 */
#include "pass/case_pass.h"

#include "hostmap/fill_client.h"
#include "pass/premium_writer.h"
#include "plans/plan_options.h"
#include "projection/case_premium.h"

namespace ltc::pass {

CaseResults calculate_case(CaseCalculation& calculation, std::int16_t tab, int pass_count,
                           const std::function<void(const PricedPass&)>& after_pass) {
  auto& reading = calculation.reading;
  auto& reporter = reading.reporter;
  auto& plans = reading.plans;
  CaseResults results;
  // Cleared before the loop so every calculation, including a second one on the same context,
  // starts its plan set-up afresh.
  plans.selection.plan_options_initialised = false;
  for (int pass = 1; pass <= pass_count; ++pass) {
    if (pass == 1) {
      hostmap::read_insureds(reading, tab);
    } else if (reading.client.spouse_plan) {
      // The whole client record replaces the partner's, discarding what was read for the partner.
      reading.partner = reading.client;
    }
    model::Insured& insured = pass == 1 ? reading.client : reading.partner;
    plans::set_up_plan_options(reporter, plans, calculation.plan, insured, calculation.plan_context);
    reporter.trace("Before call to ValidateInputs");
    {
      validation::InputCorrections corrections;
      const validation::CorrectionsApplied applied(corrections, insured);
      validation::ValidateInputs(calculation.checks, insured, corrections);
    }

    reporter.trace("Before call to CalcPremiumVT");
    projection::PremiumContext calc_context{reporter, plans, calculation.plan_context.display_mode,
                                            calculation.recorder};
    model::PremiumResults& premiums = pass == 1 ? results.client : results.partner;
    const calc::PremiumResult priced =
        premium_step(calc_context, calculation.store, calculation.relay_out_path, calculation.ltc_cfg_path,
                           insured, calculation.plan, static_cast<std::int16_t>(pass));
    premiums = priced.outcome.results;
    if (after_pass) {
      // PricedPass holds references to this pass's locals, so they are only valid during the
      // callback.
      after_pass(PricedPass{pass, insured, premiums, priced.outcome, calculation.plan_context.display_mode});
    }
  }
  results.display_mode = calculation.plan_context.display_mode;
  return results;
}

}  // namespace ltc::pass
