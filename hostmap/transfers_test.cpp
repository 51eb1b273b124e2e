// The copy buttons: per transfer a table of relay keys and the field updates
// they give, in order, and each refusal.
#include "hostmap/transfers.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "testsupport/case_fixture.h"

namespace ltc::hostmap {
namespace {

using messages::Scenario;
using testsupport::RelayKeys;
using Lines = std::vector<std::string>;

// "key=value" of every update, in order.
Lines updates_of(const messages::UpdateList& u) {
  // Keeps the update list's own order, so EXPECT_EQ on these lines fails when a transfer sends the
  // right fields in another order, not only when a value differs.
  Lines out;
  // Joins the key and the value's text with '=', so an update with an empty value reads "key=", as
  // in the address test's "Insured2.Addr2=".
  for (const auto& item : u.items()) out.push_back(item.key + "=" + item.value.text());
  return out;
}

// One table row: the relay keys that differ from the test's base set and the exact update lines
// the transfer must produce. The name is streamed into each failure so the failing row can be
// found.
struct Case {
  const char* name;
  // Set after the base keys, so a row changes a base value by naming its key again. The row with
  // an empty map checks the base case unchanged.
  RelayKeys keys;  // on top of the test's base keys
  // The full expected update list, in order; a missing, extra or reordered update fails the row.
  Lines want;
};

// A joint individual case in Colorado on the daily "Select" plan, partner 50.
const RelayKeys kPolicyTab = {
    {"LTC.ProductState", "Colorado"},
    {"LTC.Product", "Tamsin Select"},
    {"Insured.Age", "60"},
    {"Insured2.Age", "50"},
    {"LTC.BenefitMax", "150"},
    {"LTC.BenefitMaxMonthly", "4500"},
    {"LTC.BenefitMultiplier", "3 Years"},
    {"LTC.ElimPeriod", "90 Days"},
    {"LTC.InflationProtection", "Compound 5%"},
    {"LTC.HomeCare", "100%"},
    {"Policy.PaymentMode", "M"},
    {"LTC.PaymentOpt", "Pay-to-65"},
    {"LTC.SurvOption", "None"},
    {"LTC.RestBenefits", "Y"},
    {"LTC.NonfortBenefit", "N"},
    {"LTC.MonthlyBenefit", "Y"},
    {"LTC.WaiverHC", "Y"},
    {"FCOL.LTCRider.ROP", "Graded"},
    {"FCOL.Insured.WaiverMax", "Y"},
    {"FCOL.Insured.HighLimitResCare", "N"},
    {"LTC.Rider.NYWaiverOfPrem", "Included"},
    {"LTC.Rider.NYFDailyMaxBenefit", "Y"},
    {"LTC.Rider.NYIndInfHC", "Y"},
    {"LTC.Rider.NYIndInfHCSup", "Y"},
    {"LTC.Rider.NYMonHCMax", "Y"},
};

// Fills one relay from a base key set and a row's keys. The reporter the transfer writes into and
// the relay it reads come from CaseFixture. Each row builds a fresh Fixture, so no updates or
// messages carry over between rows.
struct Fixture : testsupport::CaseFixture {
  // Base first, row second: for a key in both, the row's value is the one set last.
  Fixture(const RelayKeys& base, const RelayKeys& keys) {
    set(base);
    set(keys);
  }
  // The reporter's updates as "key=value" lines, for comparing with a row's want.
  Lines updates() const { return updates_of(t.reporter.updates); }
};

TEST(TransferToPartner, PolicyTabRules) {
  // Age rules from Insured2.Age: from 56 a payment option starting with Pay-to-65 is sent as Pay
  // Lifetime, while 10-Pay is kept; from 65 a graded return of premium, written Graded or G, is
  // not sent, but After 10 Years still is. Monthly plans send the monthly maximum and home care
  // 100%, but no monthly benefit or waiver. Home care other than 100% drops both, 365 days drops
  // only the waiver, an UNLIMITED period drops restoration, and Texas drops return of premium.
  // Rhode Island omits an unselected home care that other states copy.
  const Case cases[] = {
      {"select plan, partner 50",
       {},
       {"FCOL.LTCBenMax2=150", "FCOL.LTCBenMultiplier2=3 Years", "FCOL.LTCElimPeriod2=90 Days",
        "FCOL.InflationProt2=Compound 5%", "FCOL.HomeCare2=100%", "Policy.PaymentMode2=M",
        "FCOL.PaymentOption2=Pay-to-65", "FCOL.RestBenefits2=Y", "FCOL.LTCNonfortBenefit2=N",
        "FCOL.LTCMonthlyBenefit2=Y", "FCOL.LTCWaiverHC2=Y", "FCOL.LTCRider.ROP2=Graded"}},
      {"partner 56: pay to 65 becomes pay lifetime",
       {{"Insured2.Age", "56"}},
       {"FCOL.LTCBenMax2=150", "FCOL.LTCBenMultiplier2=3 Years", "FCOL.LTCElimPeriod2=90 Days",
        "FCOL.InflationProt2=Compound 5%", "FCOL.HomeCare2=100%", "Policy.PaymentMode2=M",
        "FCOL.PaymentOption2=Pay Lifetime", "FCOL.RestBenefits2=Y", "FCOL.LTCNonfortBenefit2=N",
        "FCOL.LTCMonthlyBenefit2=Y", "FCOL.LTCWaiverHC2=Y", "FCOL.LTCRider.ROP2=Graded"}},
      {"partner 56: the nonforfeiture pay-to-65 text too",
       {{"Insured2.Age", "56"}, {"LTC.PaymentOpt", "Pay-to-65 \x96 5 year NFO Included"}},
       {"FCOL.LTCBenMax2=150", "FCOL.LTCBenMultiplier2=3 Years", "FCOL.LTCElimPeriod2=90 Days",
        "FCOL.InflationProt2=Compound 5%", "FCOL.HomeCare2=100%", "Policy.PaymentMode2=M",
        "FCOL.PaymentOption2=Pay Lifetime", "FCOL.RestBenefits2=Y", "FCOL.LTCNonfortBenefit2=N",
        "FCOL.LTCMonthlyBenefit2=Y", "FCOL.LTCWaiverHC2=Y", "FCOL.LTCRider.ROP2=Graded"}},
      {"partner 65: graded return of premium not sent, ten-pay kept",
       {{"Insured2.Age", "65"}, {"LTC.PaymentOpt", "10-Pay"}},
       {"FCOL.LTCBenMax2=150", "FCOL.LTCBenMultiplier2=3 Years", "FCOL.LTCElimPeriod2=90 Days",
        "FCOL.InflationProt2=Compound 5%", "FCOL.HomeCare2=100%", "Policy.PaymentMode2=M", "FCOL.PaymentOption2=10-Pay",
        "FCOL.RestBenefits2=Y", "FCOL.LTCNonfortBenefit2=N", "FCOL.LTCMonthlyBenefit2=Y", "FCOL.LTCWaiverHC2=Y"}},
      {"partner 65: the graded code G not sent either",
       {{"Insured2.Age", "65"}, {"FCOL.LTCRider.ROP", "G"}},
       {"FCOL.LTCBenMax2=150", "FCOL.LTCBenMultiplier2=3 Years", "FCOL.LTCElimPeriod2=90 Days",
        "FCOL.InflationProt2=Compound 5%", "FCOL.HomeCare2=100%", "Policy.PaymentMode2=M",
        "FCOL.PaymentOption2=Pay Lifetime", "FCOL.RestBenefits2=Y", "FCOL.LTCNonfortBenefit2=N",
        "FCOL.LTCMonthlyBenefit2=Y", "FCOL.LTCWaiverHC2=Y"}},
      {"partner 65: after ten years sent",
       {{"Insured2.Age", "65"}, {"FCOL.LTCRider.ROP", "After 10 Years"}},
       {"FCOL.LTCBenMax2=150", "FCOL.LTCBenMultiplier2=3 Years", "FCOL.LTCElimPeriod2=90 Days",
        "FCOL.InflationProt2=Compound 5%", "FCOL.HomeCare2=100%", "Policy.PaymentMode2=M",
        "FCOL.PaymentOption2=Pay Lifetime", "FCOL.RestBenefits2=Y", "FCOL.LTCNonfortBenefit2=N",
        "FCOL.LTCMonthlyBenefit2=Y", "FCOL.LTCWaiverHC2=Y", "FCOL.LTCRider.ROP2=After 10 Years"}},
      {"monthly plan: monthly maximum, home care fixed at 100%, no home-care riders",
       {{"LTC.Product", "Oriel Plus"}, {"LTC.HomeCare", "50%"}},
       {"FCOL.LTCBenMax2Monthly=4500", "FCOL.LTCBenMultiplier2=3 Years", "FCOL.LTCElimPeriod2=90 Days",
        "FCOL.InflationProt2=Compound 5%", "FCOL.HomeCare2=100%", "Policy.PaymentMode2=M",
        "FCOL.PaymentOption2=Pay-to-65", "FCOL.RestBenefits2=Y", "FCOL.LTCNonfortBenefit2=N",
        "FCOL.LTCRider.ROP2=Graded"}},
      {"Varden II is a monthly plan",
       {{"LTC.Product", "Varden II"}},
       {"FCOL.LTCBenMax2Monthly=4500", "FCOL.LTCBenMultiplier2=3 Years", "FCOL.LTCElimPeriod2=90 Days",
        "FCOL.InflationProt2=Compound 5%", "FCOL.HomeCare2=100%", "Policy.PaymentMode2=M",
        "FCOL.PaymentOption2=Pay-to-65", "FCOL.RestBenefits2=Y", "FCOL.LTCNonfortBenefit2=N",
        "FCOL.LTCRider.ROP2=Graded"}},
      {"home care 50%: no monthly benefit, no waiver",
       {{"LTC.HomeCare", "50%"}},
       {"FCOL.LTCBenMax2=150", "FCOL.LTCBenMultiplier2=3 Years", "FCOL.LTCElimPeriod2=90 Days",
        "FCOL.InflationProt2=Compound 5%", "FCOL.HomeCare2=50%", "Policy.PaymentMode2=M",
        "FCOL.PaymentOption2=Pay-to-65", "FCOL.RestBenefits2=Y", "FCOL.LTCNonfortBenefit2=N",
        "FCOL.LTCRider.ROP2=Graded"}},
      {"365 days: monthly benefit but no waiver",
       {{"LTC.ElimPeriod", "365 Days"}},
       {"FCOL.LTCBenMax2=150", "FCOL.LTCBenMultiplier2=3 Years", "FCOL.LTCElimPeriod2=365 Days",
        "FCOL.InflationProt2=Compound 5%", "FCOL.HomeCare2=100%", "Policy.PaymentMode2=M",
        "FCOL.PaymentOption2=Pay-to-65", "FCOL.RestBenefits2=Y", "FCOL.LTCNonfortBenefit2=N",
        "FCOL.LTCMonthlyBenefit2=Y", "FCOL.LTCRider.ROP2=Graded"}},
      {"unlimited period: no restoration",
       {{"LTC.BenefitMultiplier", "UNLIMITED"}},
       {"FCOL.LTCBenMax2=150", "FCOL.LTCBenMultiplier2=UNLIMITED", "FCOL.LTCElimPeriod2=90 Days",
        "FCOL.InflationProt2=Compound 5%", "FCOL.HomeCare2=100%", "Policy.PaymentMode2=M",
        "FCOL.PaymentOption2=Pay-to-65", "FCOL.LTCNonfortBenefit2=N", "FCOL.LTCMonthlyBenefit2=Y",
        "FCOL.LTCWaiverHC2=Y", "FCOL.LTCRider.ROP2=Graded"}},
      {"Texas: no return of premium",
       {{"LTC.ProductState", "TX"}},
       {"FCOL.LTCBenMax2=150", "FCOL.LTCBenMultiplier2=3 Years", "FCOL.LTCElimPeriod2=90 Days",
        "FCOL.InflationProt2=Compound 5%", "FCOL.HomeCare2=100%", "Policy.PaymentMode2=M",
        "FCOL.PaymentOption2=Pay-to-65", "FCOL.RestBenefits2=Y", "FCOL.LTCNonfortBenefit2=N",
        "FCOL.LTCMonthlyBenefit2=Y", "FCOL.LTCWaiverHC2=Y"}},
      {"Rhode Island: an unselected home care is not sent",
       {{"LTC.ProductState", "RI"}, {"LTC.HomeCare", "Please select"}},
       {"FCOL.LTCBenMax2=150", "FCOL.LTCBenMultiplier2=3 Years", "FCOL.LTCElimPeriod2=90 Days",
        "FCOL.InflationProt2=Compound 5%", "Policy.PaymentMode2=M", "FCOL.PaymentOption2=Pay-to-65",
        "FCOL.RestBenefits2=Y", "FCOL.LTCNonfortBenefit2=N", "FCOL.LTCRider.ROP2=Graded"}},
      {"elsewhere an unselected home care is copied",
       {{"LTC.HomeCare", "Please select"}},
       {"FCOL.LTCBenMax2=150", "FCOL.LTCBenMultiplier2=3 Years", "FCOL.LTCElimPeriod2=90 Days",
        "FCOL.InflationProt2=Compound 5%", "FCOL.HomeCare2=Please select", "Policy.PaymentMode2=M",
        "FCOL.PaymentOption2=Pay-to-65", "FCOL.RestBenefits2=Y", "FCOL.LTCNonfortBenefit2=N",
        "FCOL.LTCRider.ROP2=Graded"}},
      {"Connecticut partnership, partner 65: waiver of increases first",
       {{"LTC.ProductState", "Connecticut"}, {"LTC.Product", "Oriel Partnership"}, {"Insured2.Age", "65"}},
       {"FCOL.Insured.WaiverMax2=Y", "FCOL.LTCBenMax2Monthly=4500", "FCOL.LTCBenMultiplier2=3 Years",
        "FCOL.LTCElimPeriod2=90 Days", "FCOL.InflationProt2=Compound 5%", "FCOL.HomeCare2=100%",
        "Policy.PaymentMode2=M", "FCOL.PaymentOption2=Pay Lifetime", "FCOL.RestBenefits2=Y",
        "FCOL.LTCNonfortBenefit2=N"}},
      {"Connecticut partnership, partner 64: no waiver of increases",
       {{"LTC.ProductState", "Connecticut"}, {"LTC.Product", "Oriel Partnership"}, {"Insured2.Age", "64"}},
       {"FCOL.LTCBenMax2Monthly=4500", "FCOL.LTCBenMultiplier2=3 Years", "FCOL.LTCElimPeriod2=90 Days",
        "FCOL.InflationProt2=Compound 5%", "FCOL.HomeCare2=100%", "Policy.PaymentMode2=M",
        "FCOL.PaymentOption2=Pay Lifetime", "FCOL.RestBenefits2=Y", "FCOL.LTCNonfortBenefit2=N",
        "FCOL.LTCRider.ROP2=Graded"}},
      {"Connecticut, a plan outside the partnership, partner 65: no waiver of increases",
       {{"LTC.ProductState", "Connecticut"}, {"LTC.Product", "Oriel Plus"}, {"Insured2.Age", "65"}},
       {"FCOL.LTCBenMax2Monthly=4500", "FCOL.LTCBenMultiplier2=3 Years", "FCOL.LTCElimPeriod2=90 Days",
        "FCOL.InflationProt2=Compound 5%", "FCOL.HomeCare2=100%", "Policy.PaymentMode2=M",
        "FCOL.PaymentOption2=Pay Lifetime", "FCOL.RestBenefits2=Y", "FCOL.LTCNonfortBenefit2=N"}},
      {"New York total asset 50: 50% and its riders",
       {{"LTC.ProductState", "New York"}, {"LTC.Product", "Partnership - Total Asset 50"}},
       {"FCOL.LTCBenMax2=150", "FCOL.LTCBenMultiplier2=3 Years", "FCOL.LTCElimPeriod2=90 Days",
        "FCOL.InflationProt2=Compound 5%", "FCOL.HomeCare2=50%", "Policy.PaymentMode2=M",
        "FCOL.PaymentOption2=Pay-to-65", "FCOL.LTCNonfortBenefit2=N", "LTC.Rider.NYWaiverOfPrem2=Included",
        "LTC.Rider.NYFDailyMaxBenefit2=Y", "LTC.Rider.NYIndInfHC2=Y", "FCOL.LTCRider.ROP2=Graded"}},
      {"New York dollar for dollar 100: 100% and its riders, no return of premium",
       {{"LTC.ProductState", "NY"}, {"LTC.Product", "partnership - dollar for dollar 100"}, {"LTC.HomeCare", "50%"}},
       {"FCOL.LTCBenMax2=150", "FCOL.LTCBenMultiplier2=3 Years", "FCOL.LTCElimPeriod2=90 Days",
        "FCOL.InflationProt2=Compound 5%", "FCOL.HomeCare2=100%", "Policy.PaymentMode2=M",
        "FCOL.PaymentOption2=Pay-to-65", "FCOL.LTCNonfortBenefit2=N", "LTC.Rider.NYWaiverOfPrem2=Included",
        "LTC.Rider.NYIndInfHCSup2=Y", "LTC.Rider.NYMonHCMax2=Y"}},
      {"New York dollar for dollar 50: the waiver of premium only",
       {{"LTC.ProductState", "NY"}, {"LTC.Product", "Partnership - Dollar for Dollar 50"}},
       {"FCOL.LTCBenMax2=150", "FCOL.LTCBenMultiplier2=3 Years", "FCOL.LTCElimPeriod2=90 Days",
        "FCOL.InflationProt2=Compound 5%", "FCOL.HomeCare2=50%", "Policy.PaymentMode2=M",
        "FCOL.PaymentOption2=Pay-to-65", "FCOL.LTCNonfortBenefit2=N", "LTC.Rider.NYWaiverOfPrem2=Included"}},
  };
  // A fresh Fixture per row, built from kPolicyTab plus the row's keys, so no update or message
  // from one row is seen by the next.
  for (const auto& c : cases) {
    Fixture f(kPolicyTab, c.keys);
    // Scenario::policy makes the transfer read the policy tab's keys (LTC.*, Policy.PaymentMode)
    // and write the partner's keys ending in 2 with no tab suffix.
    transfer_inputs_to_partner(f.t.reporter, f.relay, Scenario::policy);
    // Compares the whole ordered list; the row name in the failure output tells which rule broke.
    EXPECT_EQ(f.updates(), c.want) << c.name;
    // A transfer that goes through reports no message at all, not even a warning.
    EXPECT_TRUE(f.t.messages().empty()) << c.name;
  }
}

// The scenario tabs copy between their own keys; the policy tab is not read.
TEST(TransferToPartner, ScenarioTabsUseTheirOwnKeys) {
  // Scenario B's relay: every option key ends in B, and the partner key puts 2 before that B
  // (FCOL.LTCBenMaxB becomes FCOL.LTCBenMax2B, FCOL.LTCRider.ROP.OptionB becomes
  // FCOL.LTCRider.ROP.Option2B). The plan comes from LTC.ProductComparisonB, a daily plan, while
  // LTC.Product names a monthly one; the expected daily FCOL.LTCBenMax2B=200 shows that the tab's
  // own plan decides.
  const RelayKeys scenario_b = {
      {"LTC.ProductState", "Colorado"},
      {"LTC.Product", "Oriel Plus"},
      {"Insured2.Age", "58"},
      {"LTC.ProductComparisonB", "Tamsin Select"},
      {"FCOL.LTCBenMaxB", "200"},
      {"FCOL.LTCBenMaxBMonthly", "6000"},
      {"FCOL.LTCBenMultiplierB", "Unlimited"},
      {"FCOL.LTCElimPeriodB", "30 Days"},
      {"FCOL.InflationProtB", "None"},
      {"FCOL.HomeCareB", "100%"},
      {"FCOL.LTCPaymentModeB", "Q"},
      {"FCOL.PaymentOptionB", "Pay-to-65"},
      {"FCOL.RestBenefitsB", "Y"},
      {"FCOL.LTCNonfortBenefitB", "Y"},
      {"FCOL.LTCMonthlyBenefitB", "N"},
      {"FCOL.LTCWaiverHCB", "Y"},
      {"FCOL.LTCRider.ROP.OptionB", "After 10 Years"},
  };
  // No row keys: the relay holds only these, so no policy-tab option key exists for the transfer
  // to read in their place.
  Fixture f(scenario_b, {});
  transfer_inputs_to_partner(f.t.reporter, f.relay, Scenario::b);
  // Partner 58 turns Pay-to-65 into Pay Lifetime, and the mixed-case Unlimited still drops
  // restoration. FCOL.LTCBenMaxBMonthly is not sent for this daily plan.
  const Lines want = {"FCOL.LTCBenMax2B=200",
                      "FCOL.LTCBenMultiplier2B=Unlimited",
                      "FCOL.LTCElimPeriod2B=30 Days",
                      "FCOL.InflationProt2B=None",
                      "FCOL.HomeCare2B=100%",
                      "FCOL.LTCPaymentMode2B=Q",
                      "FCOL.PaymentOption2B=Pay Lifetime",
                      "FCOL.LTCNonfortBenefit2B=Y",
                      "FCOL.LTCMonthlyBenefit2B=N",
                      "FCOL.LTCWaiverHC2B=Y",
                      "FCOL.LTCRider.ROP.Option2B=After 10 Years"};
  // Payment mode comes from FCOL.LTCPaymentModeB and goes to FCOL.LTCPaymentMode2B, not to
  // Policy.PaymentMode2 as on the policy tab.
  EXPECT_EQ(f.updates(), want);
}

// One refusal row: keys that break the plan or the state, and the single message the reporter must
// hold afterwards.
struct Refusal {
  const char* name;
  RelayKeys keys;
  // Format of each message line as the fixture renders it; the refusals of plan and state leave
  // the field part empty.
  std::string message;  // "<severity>|<field>|<text>"
};

// Plan refusal: severity 4 with no field named, the same severity the Select refusal uses with the
// field LTC.Product.
const std::string kNoPlan = "4||" + std::string(kTransferNoPlan);
const std::string kNoState = "4||" + std::string(kTransferNoState);

// The empty plan, the "Please select a plan" text and a single space all count as no plan; an
// empty state or an unknown state name counts as no state. Each throws RunAborted after one
// message and before any update, so the host keeps its fields.
TEST(TransferToPartner, RefusedWithoutPlanOrState) {
  const Refusal cases[] = {
      {"no plan", {{"LTC.Product", ""}}, kNoPlan},
      {"plan not selected", {{"LTC.Product", "Please select a plan"}}, kNoPlan},
      {"blank plan", {{"LTC.Product", " "}}, kNoPlan},
      {"no state", {{"LTC.ProductState", ""}}, kNoState},
      {"unknown state name", {{"LTC.ProductState", "Atlantis"}}, kNoState},
  };
  for (const auto& c : cases) {
    Fixture f(kPolicyTab, c.keys);
    // EXPECT_THROW, not ASSERT, so the message and update checks below still run for the row.
    EXPECT_THROW(transfer_inputs_to_partner(f.t.reporter, f.relay, Scenario::policy), messages::RunAborted) << c.name;
    // Exactly one message: a refusal adds no warnings for the other fields.
    EXPECT_EQ(f.t.messages(), Lines{c.message}) << c.name;
    // No partial update survives a refusal.
    EXPECT_TRUE(f.updates().empty()) << c.name;
  }
}

// The base has LTC.Product set, and here a scenario A plan too, but no LTC.ProductComparisonB.
// Scenario B still refuses with the no-plan text, so neither of the other plans is read as a
// fallback.
TEST(TransferToPartner, ScenarioBReadsItsPlanOnlyFromItsTab) {
  Fixture f(kPolicyTab, {{"LTC.ProductComparisonA", "Tamsin Select"}});
  EXPECT_THROW(transfer_inputs_to_partner(f.t.reporter, f.relay, Scenario::b), messages::RunAborted);
  EXPECT_EQ(f.t.messages(), Lines{kNoPlan});
  EXPECT_TRUE(f.updates().empty());
}

// Address copy: each client key goes to the Insured2 key of the same name, and
// LTC.PreHealthDiscount goes to LTC.PreHealthDiscount2, in this order. The client's empty Addr2 is
// sent as an empty value and so replaces the partner's existing second line; a blank value is not
// skipped.
TEST(TransferAddress, CopiedAsTheyAre) {
  Fixture f({{"Insured.Addr1", "48 Oak Hollow Lane"},
             {"Insured.Addr2", ""},
             {"Insured.City", "Austin"},
             {"Insured.Zip", "78701"},
             {"Insured.Phone", "5125550142"},
             {"LTC.PreHealthDiscount", "Y"},
             {"Insured2.Addr2", "Apt 4"}},
            {});
  transfer_address_and_discount(f.t.reporter, f.relay);
  const Lines want = {
      "Insured2.Addr1=48 Oak Hollow Lane", "Insured2.Addr2=",         "Insured2.City=Austin", "Insured2.Zip=78701",
      "Insured2.Phone=5125550142",         "LTC.PreHealthDiscount2=Y"};
  EXPECT_EQ(f.updates(), want);
}

// The answer of a Suggest A Product search as the host keeps it.
const RelayKeys kSuggestion = {
    {"LTC.ProductState", "Colorado"},  {"FCOL.LTCBenPlan", "Tamsin Select"},
    {"FCOL.LTCBenMax", "$150"},        {"FCOL.LTCBenMultiplier", "3 Years"},
    {"FCOL.LTCElimPeriod", "90 Days"}, {"FCOL.InflationProt", "Compound 5%"},
    {"LTC.HHCPercent", "50%"},         {"LTC.AnnualPremium", "$2,345"},
    {"FCOL.LTCWaiverHC", "Yes"},
};

// Suggestion transfer, daily Select row: LTC.Product comes first, the dollar amount is stripped to
// 150, home care is taken from LTC.HHCPercent and the answer Yes is written as Y. The rest are
// fixed values: survivorship None, Pay Lifetime, and the three return-of-premium flags,
// restoration, nonforfeiture and monthly benefit all N. The partner's block repeats these under
// its 2 keys, and LTC.AnnualPremium is not sent.
TEST(TransferSuggestion, ToPolicyTab) {
  // A monthly plan sends the monthly maximum and Survivorship 10-Year (Included), but no home care
  // or waiver. Texas drops the return-of-premium flags and Unlimited drops restoration. A Shared
  // plan forces home care to 100% and sends no partner fields. An empty state does not refuse here
  // as it does in the partner transfer; it only drops the return-of-premium flags.
  const Case cases[] = {
      {"select plan: client and partner",
       {},
       {"LTC.Product=Tamsin Select",
        "LTC.BenefitMax=150",
        "LTC.BenefitMultiplier=3 Years",
        "LTC.ElimPeriod=90 Days",
        "LTC.InflationProtection=Compound 5%",
        "LTC.HomeCare=50%",
        "LTC.SurvOption=None",
        "LTC.WaiverHC=Y",
        "LTC.PaymentOpt=Pay Lifetime",
        "Rider.ROP.After10Years=N",
        "Rider.ROP.Graded=N",
        "Rider.ROP.YN=N",
        "LTC.RestBenefits=N",
        "LTC.NonfortBenefit=N",
        "LTC.MonthlyBenefit=N",
        "FCOL.LTCBenMax2=150",
        "FCOL.LTCBenMultiplier2=3 Years",
        "FCOL.LTCElimPeriod2=90 Days",
        "FCOL.InflationProt2=Compound 5%",
        "FCOL.HomeCare2=50%",
        "FCOL.LTCWaiverHC2=Y",
        "FCOL.PaymentOption2=Pay Lifetime",
        "Rider.ROP2.After10Years=N",
        "Rider.ROP2.Graded=N",
        "Rider.ROP2.YN=N",
        "FCOL.RestBenefits2=N",
        "FCOL.LTCNonfortBenefit2=N",
        "FCOL.LTCMonthlyBenefit2=N"}},
      {"monthly plan in Texas, unlimited: no return of premium, no restoration",
       {{"LTC.ProductState", "Texas"},
        {"FCOL.LTCBenPlan", "Oriel Plus"},
        {"FCOL.LTCBenMax", "$4,500"},
        {"FCOL.LTCBenMultiplier", "Unlimited"},
        {"FCOL.LTCWaiverHC", "No"}},
       {"LTC.Product=Oriel Plus", "LTC.BenefitMaxMonthly=4500", "LTC.BenefitMultiplier=Unlimited",
        "LTC.ElimPeriod=90 Days", "LTC.InflationProtection=Compound 5%",
        "LTC.SurvOption=Survivorship 10-Year (Included)", "LTC.PaymentOpt=Pay Lifetime", "LTC.NonfortBenefit=N",
        "FCOL.LTCBenMax2Monthly=4500", "FCOL.LTCBenMultiplier2=Unlimited", "FCOL.LTCElimPeriod2=90 Days",
        "FCOL.InflationProt2=Compound 5%", "FCOL.PaymentOption2=Pay Lifetime", "FCOL.LTCNonfortBenefit2=N"}},
      {"shared select plan: home care 100%, no partner fields",
       {{"FCOL.LTCBenPlan", "Tamsin Select Shared"}, {"FCOL.LTCWaiverHC", "No"}},
       {"LTC.Product=Tamsin Select Shared", "LTC.BenefitMax=150", "LTC.BenefitMultiplier=3 Years",
        "LTC.ElimPeriod=90 Days", "LTC.InflationProtection=Compound 5%", "LTC.HomeCare=100%", "LTC.SurvOption=None",
        "LTC.WaiverHC=N", "LTC.PaymentOpt=Pay Lifetime", "Rider.ROP.After10Years=N", "Rider.ROP.Graded=N",
        "Rider.ROP.YN=N", "LTC.RestBenefits=N", "LTC.NonfortBenefit=N", "LTC.MonthlyBenefit=N"}},
      {"unknown state: no return-of-premium fields",
       {{"LTC.ProductState", ""}, {"FCOL.LTCBenPlan", "Oriel Plus Shared"}, {"FCOL.LTCBenMax", "$12,000"}},
       {"LTC.Product=Oriel Plus Shared", "LTC.BenefitMaxMonthly=12000", "LTC.BenefitMultiplier=3 Years",
        "LTC.ElimPeriod=90 Days", "LTC.InflationProtection=Compound 5%",
        "LTC.SurvOption=Survivorship 10-Year (Included)", "LTC.PaymentOpt=Pay Lifetime", "LTC.RestBenefits=N",
        "LTC.NonfortBenefit=N"}},
  };
  // Each row runs with the agent code LTC, which the first row shows is not refused the Select
  // plan.
  for (const auto& c : cases) {
    Fixture f(kSuggestion, c.keys);
    transfer_suggestion_to_policy_tab(f.t.reporter, f.relay, "LTC");
    EXPECT_EQ(f.updates(), c.want) << c.name;
    EXPECT_TRUE(f.t.messages().empty()) << c.name;
  }
}

// An elimination period of 30 Days is kept, a bare 90 becomes 90 Days, and 0, 60 or 365 Days or an
// empty text all become 180 Days. The amount loses its dollar sign and thousands comma ($1,005
// gives 1005) and a trailing zero of cents ($150.50 gives 150.5). An empty or non-numeric amount
// is sent as an empty value rather than refused.
TEST(TransferSuggestion, EliminationPeriodAndAmountTexts) {
  struct Row {
    const char* elim;
    const char* amount;
    const char* want_elim;
    const char* want_amount;
  };
  const Row rows[] = {
      {"30 Days", "$150", "LTC.ElimPeriod=30 Days", "LTC.BenefitMax=150"},
      {"90", "$1,005", "LTC.ElimPeriod=90 Days", "LTC.BenefitMax=1005"},
      {"0 Days", "150", "LTC.ElimPeriod=180 Days", "LTC.BenefitMax=150"},
      {"60 Days", "$150.50", "LTC.ElimPeriod=180 Days", "LTC.BenefitMax=150.5"},
      {"365 Days", "", "LTC.ElimPeriod=180 Days", "LTC.BenefitMax="},
      {"", "n/a", "LTC.ElimPeriod=180 Days", "LTC.BenefitMax="},
  };
  for (const auto& r : rows) {
    Fixture f(kSuggestion, {{"FCOL.LTCElimPeriod", r.elim}, {"FCOL.LTCBenMax", r.amount}});
    transfer_suggestion_to_policy_tab(f.t.reporter, f.relay, "LTC");
    const Lines got = f.updates();
    // Guards the indexing below: positions 1 and 3 are the benefit amount and the elimination
    // period in the daily plan's update order (Product, BenefitMax, BenefitMultiplier,
    // ElimPeriod).
    ASSERT_GE(got.size(), 4u) << r.elim;
    EXPECT_EQ(got[1], r.want_amount) << r.amount;
    EXPECT_EQ(got[3], r.want_elim) << r.elim;
  }
}

// Suggestion refusals: an empty plan or the no-suggestion answer gives the no-plan text. A Select
// plan, shared or not, under either refused agency code gives the message naming LTC.Product. Each
// throws before any update.
TEST(TransferSuggestion, Refusals) {
  // This refusal names the field LTC.Product, unlike the plan and state refusals, which name no
  // field.
  const std::string select_refused = "4|LTC.Product|" + std::string(kPrivateLabelSelectRefused);
  struct Row {
    const char* name;
    RelayKeys keys;
    const char* company;
    std::string message;
  };
  const Row rows[] = {
      {"no suggestion", {{"FCOL.LTCBenPlan", ""}}, "LTC", kNoPlan},
      {"the no-suggestion answer", {{"FCOL.LTCBenPlan", "No suggested product for input given."}}, "LTC", kNoPlan},
      {"PALME and a Select plan", {}, "PALME", select_refused},
      {"TRIGE and a shared Select plan", {{"FCOL.LTCBenPlan", "Tamsin Select Shared"}}, "TRIGE", select_refused},
  };
  for (const auto& r : rows) {
    Fixture f(kSuggestion, r.keys);
    EXPECT_THROW(transfer_suggestion_to_policy_tab(f.t.reporter, f.relay, r.company), messages::RunAborted) << r.name;
    EXPECT_EQ(f.t.messages(), Lines{r.message}) << r.name;
    EXPECT_TRUE(f.updates().empty()) << r.name;
  }
}

// A refused agency is refused only Select plans: a monthly plan passes with no message, and its
// updates start with LTC.Product.
TEST(TransferSuggestion, PrivateLabelMayTakeOtherPlans) {
  Fixture f(kSuggestion, {{"FCOL.LTCBenPlan", "Oriel Plus"}, {"FCOL.LTCBenMax", "$4,500"}});
  transfer_suggestion_to_policy_tab(f.t.reporter, f.relay, "PALME");
  // ASSERT, so front() below is not reached on an empty list.
  ASSERT_FALSE(f.updates().empty());
  EXPECT_EQ(f.updates().front(), "LTC.Product=Oriel Plus");
  EXPECT_TRUE(f.t.messages().empty());
}

// Scenario A of a joint case: client 60, partner 50.
const RelayKeys kScenarioA = {
    {"LTC.ProductState", "Colorado"},
    {"LTC.Product", "Oriel Plus"},
    {"Insured.Age", "60"},
    {"Insured2.Age", "50"},
    {"LTC.ProductComparisonA", "Tamsin Select"},
    {"FCOL.LTCBenMaxA", "200"},
    {"FCOL.LTCBenMaxAMonthly", "6000"},
    {"FCOL.LTCBenMultiplierA", "5 Years"},
    {"FCOL.LTCElimPeriodA", "30 Days"},
    {"FCOL.InflationProtA", "5% Compound"},
    {"FCOL.HomeCareA", "100%"},
    {"FCOL.LTCPaymentModeA", "Q"},
    {"FCOL.PaymentOptionA", "Pay-to-65"},
    {"FCOL.LTCSurvOptionA", "Survivorship 10-Year"},
    {"FCOL.LTCRider.ROP.OptionA", "Graded"},
    {"FCOL.RestBenefitsA", "Y"},
    {"FCOL.LTCNonfortBenefitA", "N"},
    {"FCOL.LTCWaiverHCA", "Y"},
    {"FCOL.LTCMonthlyBenefitA", "Y"},
    {"FCOL.Insured.HighLimitResCareA", "N"},
    {"FCOL.LTCBenMax2A", "100"},
    {"FCOL.LTCBenMax2AMonthly", "3000"},
    {"FCOL.LTCBenMultiplier2A", "3 Years"},
    {"FCOL.LTCElimPeriod2A", "90 Days"},
    {"FCOL.InflationProt2A", "None"},
    {"FCOL.HomeCare2A", "50%"},
    {"FCOL.LTCPaymentMode2A", "A"},
    {"FCOL.PaymentOption2A", "Pay-to-65"},
    {"FCOL.LTCRider.ROP.Option2A", "Graded"},
    {"FCOL.RestBenefits2A", "N"},
    {"FCOL.LTCNonfortBenefit2A", "Y"},
    {"FCOL.LTCWaiverHC2A", "Y"},
    {"FCOL.LTCMonthlyBenefit2A", "Y"},
    {"FCOL.Insured.HighLimitResCare2A", "N"},
};

// Scenario A to the policy tab: scenario keys ending in A go to the client's policy keys and those
// ending in 2A to the partner's, each insured judged by its own age. In the first row client 60
// turns Pay-to-65 into Pay Lifetime while partner 50 keeps it, and the partner's home care of 50%
// drops the partner's waiver and monthly benefit.
TEST(TransferScenario, ToPolicyTab) {
  // In Connecticut the partnership plan sends each insured's FCOL.Insured.WaiverMax last in that
  // insured's block (the partner transfer puts it first). It also forces the partner's home care
  // to 100% and, as a monthly plan, sends monthly maximums; a plan outside the partnership sends
  // no waiver of increases. In the last row, client 65 drops the graded return of premium, and a
  // Shared plan forces home care to 100% and sends no partner fields.
  const Case cases[] = {
      {"scenario A, each insured under its own age",
       {},
       {"LTC.Product=Tamsin Select",
        "LTC.BenefitMax=200",
        "LTC.BenefitMultiplier=5 Years",
        "LTC.ElimPeriod=30 Days",
        "LTC.InflationProtection=5% Compound",
        "LTC.HomeCare=100%",
        "Policy.PaymentMode=Q",
        "LTC.PaymentOpt=Pay Lifetime",
        "LTC.SurvOption=Survivorship 10-Year",
        "FCOL.LTCRider.ROP=Graded",
        "LTC.RestBenefits=Y",
        "LTC.NonfortBenefit=N",
        "LTC.WaiverHC=Y",
        "LTC.MonthlyBenefit=Y",
        "FCOL.Insured.HighLimitResCare=N",
        "FCOL.LTCBenMax2=100",
        "FCOL.LTCBenMultiplier2=3 Years",
        "FCOL.LTCElimPeriod2=90 Days",
        "FCOL.InflationProt2=None",
        "FCOL.HomeCare2=50%",
        "Policy.PaymentMode2=A",
        "FCOL.PaymentOption2=Pay-to-65",
        "FCOL.LTCRider.ROP2=Graded",
        "FCOL.RestBenefits2=N",
        "FCOL.LTCNonfortBenefit2=Y",
        "FCOL.Insured.HighLimitResCare2=N"}},
      {"Connecticut partnership, client 66 and partner 65: each one's waiver of increases",
       {{"LTC.ProductState", "Connecticut"},
        {"LTC.ProductComparisonA", "Oriel Partnership"},
        {"Insured.Age", "66"},
        {"Insured2.Age", "65"},
        {"FCOL.Insured.WaiverMaxA", "Y"},
        {"FCOL.Insured.WaiverMax2A", "N"}},
       {"LTC.Product=Oriel Partnership",
        "LTC.BenefitMaxMonthly=6000",
        "LTC.BenefitMultiplier=5 Years",
        "LTC.ElimPeriod=30 Days",
        "LTC.InflationProtection=5% Compound",
        "LTC.HomeCare=100%",
        "Policy.PaymentMode=Q",
        "LTC.PaymentOpt=Pay Lifetime",
        "LTC.SurvOption=Survivorship 10-Year",
        "LTC.RestBenefits=Y",
        "LTC.NonfortBenefit=N",
        "FCOL.Insured.HighLimitResCare=N",
        "FCOL.Insured.WaiverMax=Y",
        "FCOL.LTCBenMax2Monthly=3000",
        "FCOL.LTCBenMultiplier2=3 Years",
        "FCOL.LTCElimPeriod2=90 Days",
        "FCOL.InflationProt2=None",
        "FCOL.HomeCare2=100%",
        "Policy.PaymentMode2=A",
        "FCOL.PaymentOption2=Pay Lifetime",
        "FCOL.RestBenefits2=N",
        "FCOL.LTCNonfortBenefit2=Y",
        "FCOL.Insured.HighLimitResCare2=N",
        "FCOL.Insured.WaiverMax2=N"}},
      {"Connecticut, a plan outside the partnership, both over 65: no waiver of increases",
       {{"LTC.ProductState", "Connecticut"},
        {"LTC.ProductComparisonA", "Oriel Plus"},
        {"Insured.Age", "66"},
        {"Insured2.Age", "65"},
        {"FCOL.Insured.WaiverMaxA", "Y"},
        {"FCOL.Insured.WaiverMax2A", "N"}},
       {"LTC.Product=Oriel Plus",
        "LTC.BenefitMaxMonthly=6000",
        "LTC.BenefitMultiplier=5 Years",
        "LTC.ElimPeriod=30 Days",
        "LTC.InflationProtection=5% Compound",
        "LTC.HomeCare=100%",
        "Policy.PaymentMode=Q",
        "LTC.PaymentOpt=Pay Lifetime",
        "LTC.SurvOption=Survivorship 10-Year",
        "LTC.RestBenefits=Y",
        "LTC.NonfortBenefit=N",
        "FCOL.Insured.HighLimitResCare=N",
        "FCOL.LTCBenMax2Monthly=3000",
        "FCOL.LTCBenMultiplier2=3 Years",
        "FCOL.LTCElimPeriod2=90 Days",
        "FCOL.InflationProt2=None",
        "FCOL.HomeCare2=100%",
        "Policy.PaymentMode2=A",
        "FCOL.PaymentOption2=Pay Lifetime",
        "FCOL.RestBenefits2=N",
        "FCOL.LTCNonfortBenefit2=Y",
        "FCOL.Insured.HighLimitResCare2=N"}},
      {"client 65: graded not sent; shared plan: no partner fields, home care 100%",
       {{"Insured.Age", "65"}, {"LTC.ProductComparisonA", "Tamsin Select Shared"}, {"FCOL.HomeCareA", "50%"}},
       {"LTC.Product=Tamsin Select Shared", "LTC.BenefitMax=200", "LTC.BenefitMultiplier=5 Years",
        "LTC.ElimPeriod=30 Days", "LTC.InflationProtection=5% Compound", "LTC.HomeCare=100%", "Policy.PaymentMode=Q",
        "LTC.PaymentOpt=Pay Lifetime", "LTC.SurvOption=Survivorship 10-Year", "LTC.RestBenefits=Y",
        "LTC.NonfortBenefit=N", "FCOL.Insured.HighLimitResCare=N"}},
  };
  for (const auto& c : cases) {
    Fixture f(kScenarioA, c.keys);
    // Agent code LTC, not refused for Select plans, so every row goes through.
    transfer_scenario_to_policy_tab(f.t.reporter, f.relay, Scenario::a, "LTC");
    EXPECT_EQ(f.updates(), c.want) << c.name;
    EXPECT_TRUE(f.t.messages().empty()) << c.name;
  }
}

// Scenario refusals: a "Please select" plan, a scenario B with no LTC.ProductComparisonB of its
// own, a state of a single space, and a Select plan under a refused agency code. Each leaves
// exactly one message and no update.
TEST(TransferScenario, Refusals) {
  const std::string select_refused = "4|LTC.Product|" + std::string(kPrivateLabelSelectRefused);
  struct Row {
    const char* name;
    RelayKeys keys;
    Scenario tab;
    const char* company;
    std::string message;
  };
  const Row rows[] = {
      {"scenario A without a plan", {{"LTC.ProductComparisonA", "Please select"}}, Scenario::a, "LTC", kNoPlan},
      {"scenario B reads only its own plan", {}, Scenario::b, "LTC", kNoPlan},
      {"no state", {{"LTC.ProductState", " "}}, Scenario::a, "LTC", kNoState},
      {"PALME and a Select plan", {}, Scenario::a, "PALME", select_refused},
  };
  for (const auto& r : rows) {
    Fixture f(kScenarioA, r.keys);
    // The thrown RunAborted ends the transfer; the checks after it still run because EXPECT_THROW
    // does not stop the test.
    EXPECT_THROW(transfer_scenario_to_policy_tab(f.t.reporter, f.relay, r.tab, r.company), messages::RunAborted)
        << r.name;
    EXPECT_EQ(f.t.messages(), Lines{r.message}) << r.name;
    EXPECT_TRUE(f.updates().empty()) << r.name;
  }
}

}  // namespace
}  // namespace ltc::hostmap
