// State rules: the state flags, the state-code checks, the availability
// tests that depend on the state, the company-code check and the
// partnership notice.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "ini/ini_file.h"
#include "messages/reporter.h"
#include "model/client.h"
#include "plans/case_context.h"
#include "plans/plan_state.h"

namespace ltc::plans {

// The 50 states and "DC", two letters each.
inline constexpr std::string_view kStateCodes =
    "ALAKAZARCACOCTDEDCFLGAHIIDILINIAKSKYLAMEMDMAMIMNMSMOMTNENVNHNJNMNYNCNDOHOKORPARISCSDTNTXUTVTVAWAWVWIWY";

// State flags. `option` is the host's home-care maximum option text.
bool fbDetermineIfNYPartnership(std::string_view state, std::string_view option);
bool fbDetermineIfVarden21Rate(std::string_view state);
// The page-template variant: the same states plus "NY".
bool fbDetermineIfVarden21Rate(std::string_view state, bool with_new_york);
bool fbDetermineIfNewMultiClientState(std::string_view state);
bool fbDetermineIfNatPtrshpState(std::string_view state);
bool fbDetermineIfLifeTimePayState(std::string_view state);
bool fbDetermineIf4YrROPState(std::string_view state);

// The start-up flags in their order: new multi-client, new rate, new
// template, national partnership; also the four-year ROP flag.
void SetStateFlags(PlanState& state, std::string_view state_code);

// True when the text occurs anywhere in kStateCodes, ignoring case (so two
// letters spanning two codes pass too). (gfbValidState)
bool valid_state(std::string_view state);
// The all-ages quote check: false after reporting (fatal) the first option
// the quote cannot show.
bool valid_state(messages::Reporter& reporter, const model::Insured& client);

// "LTC.ProductState" of section "Identifiers", filtered. (gfstrGetPlanState)
std::string plan_state_code(const ini::IniFile& relay);
// The state of the case as code and name: a text found in kStateCodes is a
// code (upper-cased), anything else a state name. True when a state was given. (gfbPopulateClientState)
bool populate_client_state(const ini::IniFile& relay, std::string& state_code, std::string& state_name);

// Benefit amounts go in steps of 5 for daily ("Select") and New York
// partnership plans, else 100.
bool fbValidateBenefitMaxIncrement(std::int32_t amount, std::string_view product, const StateFlags& flags);
// gfbValidateROPStateAvailability
bool validate_rop_state_availability(std::string_view state, std::string_view option, const StateFlags& flags);

// Reads "LTC.SmallBusDiscount" (or `key`): 1 for exactly "Y", else 0; sets
// both multi-life flags to the result. (gfbySetMultiLifeDiscountFlag)
std::uint8_t set_multi_life_discount_flag(const ini::IniFile& relay, PlanState& state,
                                          std::string_view key = "LTC.SmallBusDiscount");

// Agent codes accepted per product family (exact comparison); any family
// other than the individual and the group product accepts every code. Besides the
// carrier codes, "ALD" and "ALDM" are the insurer's own direct codes, "CW"
// and "NE" (group "CWM", "NEM") the newer private labels, "PALME" and
// "TRIGE" the partner agencies that may not sell "Select" plans, "KORA"
// (group "KORAM") the agency allowed to import client files. (gfValidateCompanyCode)
bool validate_company_code(std::string_view agent_code, ProductType product_type);

// Why an agency code is refused for a product family: no code at all, or
// an agency that may not quote the family's product.
std::string rejected_company_code_text(std::string_view code, ProductType product_type);

// Start-up check of "LTC.AgentCode" under the host: a code that is empty, a
// single blank or contains "Please select" counts as empty; a rejected code
// is reported fatal on field "LTC.AgentCode" with the reason. Returns the
// code as read.
std::string CheckCompanyCode(messages::Reporter& reporter, const ini::IniFile& relay, ProductType product_type);

struct PartnershipNotice {
  std::string image;  // "NatPartnership.bmp"
  std::string text;   // "\n" is the host's two-character line break
};
// The notice of a state that joined the partnership programme ("FL", "ID",
// "VA", "NE"); the bulleted form for "CALCSCENARIO" and "CALCLTC".
std::optional<PartnershipNotice> PartnershipNoticeFor(std::string_view state, std::string_view state_name,
                                                      messages::Command command);
// Reports the notice (informative) and keeps its image in the plan state.
void ReportPartnershipNotice(messages::Reporter& reporter, PlanState& state, std::string_view state_code,
                             std::string_view state_name, messages::Command command);

// The state step of start-up: the case's state from "LTC.ProductState", the
// start-up flags for it and, in a national-partnership state, the
// partnership notice. Returns the state code (empty when none was given).
std::string StartUpStateRules(messages::Reporter& reporter, PlanState& state, const ini::IniFile& relay,
                              messages::Command command);

// Removes , ; | { } and ' from a relay text before it is used in a key or a
// query.
std::string filter_special_characters(std::string_view text);

}  // namespace ltc::plans
