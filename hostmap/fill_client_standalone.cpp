// The stand-alone reader: a case written by the older stand-alone front end,
// in plain keys ("Insured.Name", "LTC.BenMax", ...), without the host's
// matrices and option texts.
#include <string>

#include "base/errors.h"
#include "base/vb_runtime.h"
#include "hostmap/fill_client.h"
#include "hostmap/option_rules.h"
#include "hostmap/reading_messages.h"
#include "ini/relay_text.h"

namespace ltc::hostmap {

namespace {

using std::string;
using std::string_view;

constexpr string_view kMainModule = "mMain";

// Reads one relay key as text and passes the fallback through to the relay reader; the stand-alone
// test expects an empty "LTC.HomeCare" to come back as "100" this way.
string text_of(const CaseContext& ctx, string_view key, string_view fallback = {}) {
  return ctx.relay.read_text(key, fallback);
}

bool flag_of(const CaseContext& ctx, string_view key) { return ctx.relay.read_bool(key); }

// Converts the relay number with CInt into a 16-bit integer, so a value beyond that range fails
// inside CInt, not here.
std::int16_t integer_of(const CaseContext& ctx, string_view key) { return base::CInt(ctx.relay.read_number(key)); }

// Narrows a relay number to a byte in two steps: CInt gives a 16-bit value, then anything outside
// 0..255 raises runtime error 6, "Overflow". A value of 300 throws, while 2 becomes 2.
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

// Fills one record from the plain keys. For the partner the key sets swap, so Insured2 becomes the
// primary and Insured the spouse. State, county, product and the coverage flag come from the same
// keys for both people.
void read_standalone(CaseContext& ctx, model::Insured& record, bool partner) {
  const StandaloneKeys k = partner ? StandaloneKeys{"Insured2.", "Insured.", "LTC.Spouse."}
                                   : StandaloneKeys{"Insured.", "Insured2.", "LTC."};
  // Joins a prefix and a name into a full key: "LTC.Spouse." and "BenMax" give
  // "LTC.Spouse.BenMax".
  const auto key = [](string_view head, string_view tail) { return string(head) + string(tail); };
  // Init runs first, so any field this reader does not set starts from what Init leaves.
  record.Init();
  record.primary_name = text_of(ctx, key(k.self, "Name"));
  record.primary_age = integer_of(ctx, key(k.self, "Age"));
  record.primary_dob = text_of(ctx, key(k.self, "DateOfBirth"));
  record.spouse_name = text_of(ctx, key(k.other, "Name"));
  record.spouse_age = integer_of(ctx, key(k.other, "Age"));
  record.spouse_dob = text_of(ctx, key(k.other, "DateOfBirth"));
  record.address = text_of(ctx, key(k.self, "Addr1"));
  record.address2 = text_of(ctx, key(k.self, "Addr2"));
  record.city = text_of(ctx, key(k.self, "City"));
  record.address_state = text_of(ctx, key(k.self, "AddrState"));
  record.zip = text_of(ctx, key(k.self, "Zip"));
  record.phone = text_of(ctx, key(k.self, "Phone"));
  record.payment_mode = text_of(ctx, key(k.self, "PaymentMode"));
  record.state = text_of(ctx, "Insured.State");
  // The stand-alone keys carry the code only; the pages name the state.
  record.state_name = ini::state_code_to_name(record.state);
  record.county = text_of(ctx, "Insured.County");
  record.product = text_of(ctx, "LTC.Product");
  // The group key is spelled out for each person, though in both cases it equals k.ltc followed by
  // "Group".
  record.group_plan = flag_of(ctx, partner ? "LTC.Spouse.Group" : "LTC.Group");
  record.nonforfeiture = flag_of(ctx, key(k.ltc, "NFO"));
  record.restoration_benefit = flag_of(ctx, key(k.ltc, "BenRestore"));
  record.preferred_discount = flag_of(ctx, key(k.ltc, "PrefDiscount"));
  // Only the client record carries the spouse's preferred discount; the partner's is always false.
  record.spouse_preferred_discount = partner ? false : flag_of(ctx, "LTC.SpPrefDiscount");
  record.couples_discount = flag_of(ctx, key(k.ltc, "CouplesDiscount"));
  record.couples_one_policy = flag_of(ctx, key(k.ltc, "CouplesDiscount1Policy"));
  record.couples_two_policies = flag_of(ctx, key(k.ltc, "CouplesDiscount2Policies"));
  record.spouse_plan = flag_of(ctx, "LTC.CoverageYN");
  record.assisted_living = flag_of(ctx, key(k.ltc, "HighLimit"));
  record.informal_care = flag_of(ctx, key(k.ltc, "IncrHomeCare"));
  record.bio_waiver = flag_of(ctx, key(k.ltc, "BIOWaiver"));
  // Inflation and payment option are read as 16-bit numbers and mapped through option_of. Return
  // of premium goes through byte_of, so a code above 255 ends in Overflow; the test maps "2" to
  // graded.
  record.inflation = model::option_of<model::Inflation>(integer_of(ctx, key(k.ltc, "BIO")));
  record.benefit_max = integer_of(ctx, key(k.ltc, "BenMax"));
  record.benefit_period = covered_period_of(text_of(ctx, key(k.ltc, "BP")));
  record.elimination_period = elimination_period_of(text_of(ctx, key(k.ltc, "EP")), 0);
  record.home_care = text_of(ctx, key(k.ltc, "HomeCare"), "100");
  record.payment_option = model::option_of<model::PaymentOption>(integer_of(ctx, key(k.ltc, "PaymentOption")));
  record.existing_policy_holder = flag_of(ctx, key(k.ltc, "ExistingPolicyHolder"));
  record.monthly_benefits = flag_of(ctx, key(k.ltc, "MonthlyBenefits"));
  record.waiver_home_care_elim = flag_of(ctx, key(k.ltc, "WaiverOfHomeCareEliminationPeriod"));
  record.survivorship = text_of(ctx, key(k.ltc, "NewSurvivorship"));
  record.return_of_premium = model::option_of<model::ReturnOfPremium>(byte_of(ctx, key(k.ltc, "ROP")));
  record.multi_life_discount = byte_of(ctx, key(k.ltc, "MultiLifeDiscount"));
}

}  // namespace

// A who of 2 reads the partner, and any other value reads the client.
void FillClientFromStandalone(CaseContext& ctx, int who, model::Insured& record) {
  constexpr string_view kRoutine = "Sub FillClientFromStandalone";
  messages::ContextGuard context(ctx.reporter, kMainModule, kRoutine);
  // guarded runs the read under the reporter with this module and routine, and the ContextGuard
  // keeps that context for the whole call.
  guarded(ctx.reporter, kMainModule, kRoutine, [&] { read_standalone(ctx, record, who == 2); });
}

}  // namespace ltc::hostmap
