// The price of a suggested design as the policy tab will compute it once
// "USESUGGEST" has copied the suggestion there: the case's insureds with the
// plan and options the copy sends, priced by the premium code itself, so
// that the premium a suggestion promises is the one the policy then costs.
#pragma once

#include <cstdint>
#include <optional>
#include <vector>

#include "hostmap/fill_client.h"
#include "messages/reporter.h"
#include "model/client.h"
#include "model/plan_info.h"
#include "plans/plan_state.h"
#include "suggest/design_pricing.h"

namespace ltc::suggest {

// What the policy tab holds of the case apart from what the copy sends.
struct PolicyCase {
  // The case's common fields as read (state and its name, payment mode).
  model::Insured common;
  std::int16_t client_age = 0;
  std::int16_t partner_age = 0;  // when counted
  bool client_preferred = false;
  bool partner_preferred = false;
  // The partner is on the case (partner coverage or a Shared plan): priced
  // on a Shared plan's one policy, else on a policy of the partner's own.
  bool partner_counted = false;
  // The couples discount of the case on a plan that is not Shared.
  hostmap::CouplesDiscount couples;
  // What the copy leaves as the case has it on plans without "Select":
  // the home-care waiver and monthly benefits of the client and the partner.
  struct KeptOptions {
    bool waiver_home_care = false;
    bool monthly_benefits = false;
  };
  KeptOptions client_kept;
  KeptOptions partner_kept;
};

// The insureds the policy tab prices for one design of `plan`: the client
// (with the partner on a Shared plan's one policy), then a partner with a
// policy of its own. The small-business discount is not part of a
// suggestion.
std::vector<model::Insured> policy_insureds(const PolicyCase& policy, const SuggestedPlan& plan,
                                            const DesignRow& design);

// Prices designs of one suggested plan with the premium code, on copies of
// the case's plan side with the plan's state-plan row selected.
class PolicyPricer {
 public:
  // Borrows the reporter (a missing rate row is logged there) and the case;
  // copies the plan side, whose tables are shared, not copied.
  PolicyPricer(messages::Reporter& reporter, const plans::PlanState& plans, const model::PlanInfo& plan_info,
               const PolicyCase& policy, SuggestedPlan plan);

  // What the policy tab's total premium shows for the design, annually: the
  // net premium of the one policy, or of the two policies added. Empty when
  // the state does not sell the plan or a rate row of an insured is missing.
  std::optional<double> operator()(const DesignRow& design);

 private:
  messages::Reporter& reporter_;
  plans::PlanState plans_;
  model::PlanInfo plan_info_;
  const PolicyCase& policy_;
  SuggestedPlan plan_;
  bool sold_ = false;
};

}  // namespace ltc::suggest
