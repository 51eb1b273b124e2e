/*
 * Builds the list of plan-design keys from a table of pointers to members of hostmap::InsuredKeys,
 * read through the client key set and then the partner key set, and maps each design to its key
 * suffix and letter. design_keys keeps each key once, so a key that both sets share keeps its
 * client position. copy_design combines the two: it reads every design key under the source
 * design's suffix through the caller's reader and adds an update under the target design's suffix.
 */
#include "multiclient/design_keys.h"

#include <algorithm>
#include <array>

#include "hostmap/fill_client.h"

namespace ltc::multiclient {
namespace {

using Member = std::string_view hostmap::InsuredKeys::*;

// The options of one design: what the plan-design table of the cover pages
// shows (benefit, periods, inflation, riders, payment period), without the
// plan name, the payment mode and the insured's own data.
constexpr std::array<Member, 20> kDesignOptions = {
    &hostmap::InsuredKeys::benefit_max_daily,
    &hostmap::InsuredKeys::benefit_max_monthly,
    &hostmap::InsuredKeys::benefit_multiplier,
    &hostmap::InsuredKeys::elim_period,
    &hostmap::InsuredKeys::inflation,
    &hostmap::InsuredKeys::home_care,
    &hostmap::InsuredKeys::payment_option,
    &hostmap::InsuredKeys::surv_option,
    &hostmap::InsuredKeys::rop,
    &hostmap::InsuredKeys::rest_benefits,
    &hostmap::InsuredKeys::nonforfeiture,
    &hostmap::InsuredKeys::waiver_hc,
    &hostmap::InsuredKeys::monthly_benefit,
    &hostmap::InsuredKeys::ny_waiver_of_prem,
    &hostmap::InsuredKeys::ny_daily_max,
    &hostmap::InsuredKeys::ny_ind_inf_hc,
    &hostmap::InsuredKeys::ny_ind_inf_hc_sup,
    &hostmap::InsuredKeys::ny_mon_hc_max,
    &hostmap::InsuredKeys::high_limit_res_care,
    &hostmap::InsuredKeys::waiver_max,
};

}  // namespace

std::vector<std::string_view> design_keys() {
  std::vector<std::string_view> keys;
  // The client set is walked first, so a partner key equal to a client key is found by std::find
  // and not added again.
  for (const hostmap::InsuredKeys* insured : {&hostmap::kPolicyTabClient, &hostmap::kPolicyTabPartner}) {
    for (const Member member : kDesignOptions) {
      const std::string_view key = insured->*member;
      if (std::find(keys.begin(), keys.end(), key) == keys.end()) keys.push_back(key);
    }
  }
  return keys;
}

// Design A falls through to the empty suffix, so its keys are the bare keys, while design B turns
// "LTC.ElimPeriod" into "LTC.ElimPeriod.2M".
std::string_view design_suffix(Design design) {
  switch (design) {
    case Design::b:
      return ".2M";
    case Design::c:
      return ".3M";
    case Design::a:
      break;
  }
  return "";
}

std::string_view design_letter(Design design) {
  switch (design) {
    case Design::b:
      return "B";
    case Design::c:
      return "C";
    case Design::a:
      break;
  }
  return "A";
}

// Updates follow the order of design_keys, and a copy only adds or overwrites the target design's
// fields, never clears them.
void copy_design(const KeyReader& read, Design from, Design to, messages::UpdateList& updates) {
  for (const std::string_view key : design_keys()) {
    const std::string source = std::string(key) + std::string(design_suffix(from));
    const auto value = read(source);
    // Only a key the host did not send is skipped; a key sent with an empty value is still copied
    // as empty.
    if (!value) continue;
    updates.FillInFields(std::string(key) + std::string(design_suffix(to)), *value);
  }
}

}  // namespace ltc::multiclient
