// The host's copy buttons: the client's plan options to the partner's
// column, the client's address to the partner, a comparison scenario or the
// plan found by Suggest A Product to the policy-options tab. A transfer reads
// relay keys and only adds field updates; the host applies them and the user
// calculates as usual. A transfer that cannot tell the plan or the state
// refuses (fatal) before it adds any update, so the host keeps its fields.
#pragma once

#include <string_view>

#include "ini/ini_file.h"
#include "messages/command.h"
#include "messages/reporter.h"

namespace ltc::hostmap {

// Texts of the refusals.
inline constexpr std::string_view kTransferNoPlan = "Please select a plan to populate client fields with valid values.";
inline constexpr std::string_view kTransferNoState =
    "Please select a state of issue to populate client fields with valid values.";
inline constexpr std::string_view kPrivateLabelSelectRefused = "Tamsin Select Plans invalid for PALME and TRIGE.";

// The agencies that may not sell "Select" plans.
bool refuses_select_plans(std::string_view company_code);

// The client's options of one tab (policy options, scenario A or B) to the
// partner's options of the same tab. Ages are the partner's ("Insured2.Age"):
// "Pay-to-65" becomes "Pay Lifetime" from 56, a graded return of premium is
// not sent from 65. (TransferClientInputsToPartner,
// TransferCompareScenarioAClientInputsToPartner,
// TransferCompareScenarioBClientInputsToPartner)
void transfer_inputs_to_partner(messages::Reporter& reporter, const ini::IniFile& relay, messages::Scenario tab);

// Address lines, city, zip, phone and the preferred-health answer, copied as
// they are (an empty line stays empty). (TransferClientAddressAndDiscountToPartner)
void transfer_address_and_discount(messages::Reporter& reporter, const ini::IniFile& relay);

// The suggestion fields ("FCOL.LTCBenPlan" and the rest) to the policy
// options, and to the partner's unless the plan is Shared. `company_code` is
// the case's agent code: "Select" plans are refused for the agencies of
// refuses_select_plans. (TransferSuggestAProductToPolicyOptionsTab)
void transfer_suggestion_to_policy_tab(messages::Reporter& reporter, const ini::IniFile& relay,
                                       std::string_view company_code);

// Scenario A or B to the policy options: the plan, the client's options and,
// unless the plan is Shared, the partner's, each under the rules of the
// partner transfer with that insured's own age. (TransferComparisonTabToPolicyOptionsTab)
void transfer_scenario_to_policy_tab(messages::Reporter& reporter, const ini::IniFile& relay, messages::Scenario tab,
                                     std::string_view company_code);

}  // namespace ltc::hostmap
