/*
 * Decides the state-dependent rules of a plan from fixed tables of state codes, option texts and
 * agent codes. It also normalizes the case's state read from the relay file and builds the
 * partnership notice. Some tests upper- or lower-case their input first, while others compare
 * exactly, so "ny" and "NY" can give different answers. StartUpStateRules ties the start-up path
 * together: populate_client_state finds the code, SetStateFlags writes the flags into PlanState,
 * and only a national-partnership state goes on to PartnershipNoticeFor and the informative
 * report.
 */
#include "plans/state_rules.h"

#include <algorithm>
#include <array>

#include "base/text.h"
#include "ini/relay_text.h"

namespace ltc::plans {
namespace {

// This is a linear search with exact, case-sensitive comparison, so the order of the lists does
// not matter.
template <std::size_t N>
bool one_of(std::string_view value, const std::array<std::string_view, N>& list) {
  return std::find(list.begin(), list.end(), value) != list.end();
}

// In alphabetical order, for a binary search.
constexpr std::array<std::string_view, 35> kNewRateStates = {
    "AK", "AL", "CO", "DC", "DE", "GA", "IA", "ID", "IL", "IN", "KY", "LA", "MD", "ME", "MI", "MN", "MO", "MS",
    "MT", "ND", "NE", "NH", "NJ", "NM", "NV", "OH", "OK", "OR", "RI", "SC", "SD", "VA", "WI", "WV", "WY"};
// binary_search needs the list sorted. Adding a code out of order stops the build.
static_assert(std::is_sorted(kNewRateStates.begin(), kNewRateStates.end()));

// The option is lower-cased before it is compared with this list, so every entry must stay
// lower-case.
constexpr std::array<std::string_view, 4> kNYPartnershipOptions = {
    "partnership - dollar for dollar 50", "partnership - dollar for dollar 100", "partnership - total asset 50",
    "partnership - total asset 100"};

// This list is also compared with a lower-cased option. Two of its entries also appear in the
// partnership list above.
constexpr std::array<std::string_view, 4> kNYROPOptions = {
    "total asset 50", "total asset 100", "partnership - total asset 50", "partnership - total asset 100"};

constexpr std::array<std::string_view, 7> kNoROPStates = {"MA", "NC", "NJ", "PA", "TN", "TX", "WA"};

// These are compared exactly, so "fl" does not match.
constexpr std::array<std::string_view, 8> kNatPartnershipStates = {"ID", "FL", "VA", "ND", "SD", "KS", "NE", "OH"};

// Every notice state is also a national-partnership state. Because StartUpStateRules asks for a
// notice only when the national flag is set, "ND", "SD", "KS", "OH" and the other listed states
// get the flag but no notice.
constexpr std::array<std::string_view, 4> kNoticeStates = {"FL", "ID", "VA", "NE"};

// Agent codes are compared exactly, so "ltc" is refused.
constexpr std::array<std::string_view, 12> kIndividualCodes = {"LTC", "LTCE", "KC", "LA", "OK",    "WX",
                                                               "WXE", "ALD",  "CW", "NE", "PALME", "TRIGE"};
constexpr std::array<std::string_view, 1> kIndividualImportCodes = {"KORA"};
constexpr std::array<std::string_view, 11> kGroupCodes = {"LTCM", "LTCME",   "KCM",  "LAM", "OKM", "WXM",
                                                          "WXME", "CSVTEST", "ALDM", "CWM", "NEM"};
constexpr std::array<std::string_view, 1> kGroupImportCodes = {"KORAM"};

bool not_given(std::string_view text) {
  // A placeholder such as "Please select a code" counts as no value, as do an empty text and a
  // single blank.
  return text.empty() || text == " " || text.find("Please select") != std::string_view::npos;
}

}  // namespace

bool fbDetermineIfNYPartnership(std::string_view state, std::string_view option) {
  // The state is compared exactly while the option ignores case. So "ny" fails, and an option with
  // a trailing blank fails too.
  return state == "NY" && one_of(base::lower(option), kNYPartnershipOptions);
}

bool fbDetermineIfVarden21Rate(std::string_view state) {
  // The state is upper-cased before the search, so "ok" is found as "OK". A three-letter text such
  // as "AKS" never matches.
  return std::binary_search(kNewRateStates.begin(), kNewRateStates.end(), base::upper(state));
}

bool fbDetermineIfVarden21Rate(std::string_view state, bool with_new_york) {
  return fbDetermineIfVarden21Rate(state) || (with_new_york && base::upper(state) == "NY");
}

// Every text other than "CA" in any case passes, including an empty one.
bool fbDetermineIfNewMultiClientState(std::string_view state) { return base::upper(state) != "CA"; }

bool fbDetermineIfNatPtrshpState(std::string_view state) { return one_of(state, kNatPartnershipStates); }

// This compares exactly, so "tx" is false.
bool fbDetermineIfLifeTimePayState(std::string_view state) { return state == "TN" || state == "TX"; }

bool fbDetermineIf4YrROPState(std::string_view state) { return state == "ND"; }

void SetStateFlags(PlanState& state, std::string_view code) {
  state.selection.flags.new_multi_client_state = fbDetermineIfNewMultiClientState(code);
  const bool new_rate_state = fbDetermineIfVarden21Rate(code);
  state.selection.flags.new_rate_state = new_rate_state;
  // The template flag equals fbDetermineIfVarden21Rate(code, true). SetStateFlags never sets
  // ny_partnership_state.
  state.selection.flags.new_template_state = new_rate_state || base::upper(code) == "NY";
  state.selection.flags.nat_partnership_state = fbDetermineIfNatPtrshpState(code);
  state.selection.flags.four_year_rop_state = fbDetermineIf4YrROPState(code);
}

bool valid_state(std::string_view state) {
  // The list is all capitals: a text occurs in it ignoring case when its
  // upper-case form occurs in it as it is.
  return state.size() <= kStateCodes.size() && kStateCodes.find(base::upper(state)) != std::string_view::npos;
}

bool valid_state(messages::Reporter& reporter, const model::Insured& client) {
  messages::ContextGuard context(reporter, "Validation", "Function gfbValidState");
  std::string_view problem;
  // The checks run in order and only the first problem found is reported. A quote with both
  // Pay-to-65 and Graded ROP reports only Pay-to-65.
  if (client.payment_option == model::PaymentOption::pay_to_65) {
    problem = "'Pay-to-65' Payment Option is not available for All Ages quote";
  } else if (client.return_of_premium == model::ReturnOfPremium::graded) {
    problem = "'Graded' ROP is not available for All Ages quote";
  } else if (client.state == "CT" && base::icontains(client.product, "Partnership") && client.bio_waiver) {
    problem = "'Waiver of Inflation Protection on LifeTime Payment Maximum' is not available for All Ages quote";
  } else {
    return true;
  }
  // The false return is reached only when the reporter's fatal report returns instead of ending
  // the run.
  reporter.report("Validation", "Function gfbValidState", problem, messages::kFatal);
  return false;
}

std::string filter_special_characters(std::string_view text) {
  std::string out;
  out.reserve(text.size());
  for (const char ch : text) {
    // For example, "N'Y" becomes "NY" and "Ohio;" becomes "Ohio".
    if (ch != ',' && ch != ';' && ch != '|' && ch != '{' && ch != '}' && ch != '\'') out += ch;
  }
  return out;
}

std::string plan_state_code(const ini::IniFile& relay) {
  constexpr std::string_view kSection = "Identifiers";
  constexpr std::string_view kKey = "LTC.ProductState";
  if (relay.section() == kSection) return filter_special_characters(relay.read_text(kKey));
  // A copy switched to "Identifiers" reads the key without moving the caller's relay off its
  // current section.
  ini::IniFile identifiers = relay;
  identifiers.set_section(kSection);
  return filter_special_characters(identifiers.read_text(kKey));
}

bool populate_client_state(const ini::IniFile& relay, std::string& state_code, std::string& state_name) {
  const std::string given = plan_state_code(relay);
  // When the filtered text is empty, both outputs are left as they were.
  if (given.empty()) return false;
  // A text found in kStateCodes is taken as a code. For example, "ny" gives code "NY" and its name
  // from the lookup. Any other text, such as "new york", is kept as the name, and the code comes
  // from the name lookup.
  if (valid_state(given)) {
    state_code = base::upper(given);
    state_name = ini::state_code_to_name(state_code);
  } else {
    state_name = given;
    state_code = ini::state_name_to_code(given);
  }
  return true;
}

bool fbValidateBenefitMaxIncrement(std::int32_t amount, std::string_view product, const StateFlags& flags) {
  // The || binds tighter than ?:, so the step is 5 when either holds. For example, 155 % 5 is 0
  // and passes, while 155 % 100 is 55 and fails. An amount of 0 always passes.
  const std::int32_t step = base::icontains(product, "Select") || flags.ny_partnership_state ? 5 : 100;
  return amount % step == 0;
}

bool validate_rop_state_availability(std::string_view state, std::string_view option, const StateFlags& flags) {
  // A no-ROP state refuses whatever the option. A New York partnership plan needs its lower-cased
  // option in kNYROPOptions, so "Partnership - Dollar for Dollar 50" is refused.
  if (one_of(state, kNoROPStates)) return false;
  if (state == "NY" && flags.ny_partnership_state) return one_of(base::lower(option), kNYROPOptions);
  return true;
}

std::uint8_t set_multi_life_discount_flag(const ini::IniFile& relay, PlanState& state, std::string_view key) {
  // Only an exact "Y" sets the flag; "y" and "YES" both give 0.
  const std::uint8_t flag = relay.read_text(key) == "Y" ? 1 : 0;
  state.selection.multi_life_flag = flag;
  state.selection.spouse_multi_life_flag = flag;
  return flag;
}

bool validate_company_code(std::string_view code, ProductType product_type) {
  // The individual family accepts its own codes and "KORA", and the group family its own codes and
  // "KORAM". Any other family accepts every code, including an empty one.
  if (product_type == ProductType::individual)
    return one_of(code, kIndividualCodes) || one_of(code, kIndividualImportCodes);
  if (product_type == ProductType::group) return one_of(code, kGroupCodes) || one_of(code, kGroupImportCodes);
  return true;
}

std::string rejected_company_code_text(std::string_view code, ProductType product_type) {
  const std::string product =
      product_type == ProductType::group ? "the Multi-client LTC product" : "the individual LTC product";
  if (code.empty()) return "No agency code was given, so " + product + " cannot be quoted.";
  return "This agency cannot quote " + product + ".";
}

std::string CheckCompanyCode(messages::Reporter& reporter, const ini::IniFile& relay, ProductType product_type) {
  std::string code = relay.read_text("LTC.AgentCode");
  // A placeholder is cleared here, so an empty code is what both gets checked and gets returned.
  if (not_given(code)) code.clear();
  if (!validate_company_code(code, product_type)) {
    reporter.report("Main", "Sub Main", rejected_company_code_text(code, product_type), messages::kFatal,
                    "LTC.AgentCode");
  }
  return code;
}

std::optional<PartnershipNotice> PartnershipNoticeFor(std::string_view state, std::string_view name,
                                                      messages::Command command) {
  if (!one_of(state, kNoticeStates)) return std::nullopt;
  PartnershipNotice notice;
  notice.image = std::string("NatPartnership") + ".bmp";
  const std::string who(name);
  if (command == messages::Command::calc_scenario || command == messages::Command::calc_ltc) {
    // Each "\\n" puts a backslash and an 'n' into the text, not a newline.
    notice.text = "o   The state of " + who +
                  " has elected to participate in a Long Term Care Partnership Program.\\n"
                  "o  To qualify for Partnership your coverage must meet certain inflation protection "
                  "requirements based on your age.\\n\\n"
                  "o  Click on Source Ledger to the left to see the illustration.\\n"
                  "o  Click on Partnership Note to your left to see Important information regarding Long Term "
                  "Care Partnership, including age based inflation requirements.  This form prints "
                  "automatically with your illustration.\\n";
  } else {
    notice.text = "The state of " + who +
                  " has elected to participate in a Long Term Care Partnership Program.  To qualify for "
                  "Partnership your coverage must meet certain inflation protection requirements based on "
                  "your age.  Please see the Important Information Regarding Long Term Care Insurance "
                  "Partnership explanation included with this illustration.";
  }
  return notice;
}

void ReportPartnershipNotice(messages::Reporter& reporter, PlanState& state, std::string_view code,
                             std::string_view name, messages::Command command) {
  const auto notice = PartnershipNoticeFor(code, name, command);
  // A state without a notice leaves the image unchanged and reports nothing.
  if (!notice) return;
  state.selection.partnership_image = notice->image;
  reporter.ProcessCalcInfoMsg(notice->text, messages::kInformative);
}

std::string StartUpStateRules(messages::Reporter& reporter, PlanState& state, const ini::IniFile& relay,
                              messages::Command command) {
  std::string code;
  std::string name;
  // The result is not checked. With no state, the code stays empty, so the flags are set for "":
  // multi-client true and the rest false, and "" is returned.
  populate_client_state(relay, code, name);
  SetStateFlags(state, code);
  if (state.selection.flags.nat_partnership_state) ReportPartnershipNotice(reporter, state, code, name, command);
  return code;
}

}  // namespace ltc::plans
