/*
 * Tests the reading of one case's insureds from a relay file held in memory. Each test builds an
 * Env, which starts from a valid Ohio daily-plan case, overrides keys with set, calls
 * read_insureds, and compares the reporter's messages with the filled client and partner records.
 * Messages take the form severity|field|text. A severity of 4 ends the run with RunAborted, which
 * Env::read catches and records, while severities 0 and 1 leave the run going. Tables of
 * MessageCase go through check, and the last tests cover the comparison-tab readers and the
 * stand-alone reader used when not under the host.
 */
#include "hostmap/fill_client.h"

#include <gtest/gtest.h>

#include <initializer_list>
#include <utility>

#include "ini/ini_store.h"
#include "ini/relay_text.h"
#include "testsupport/case_fixture.h"

namespace ltc::hostmap {
namespace {

using Messages = std::vector<std::string>;
using Keys = testsupport::RelayKeys;

// Suffix that follows the text of each severity-1 message; expected texts are built as message +
// kWarning.
const std::string kWarning =
    "  This is a WARNING and NOT an error.  The premium calculation was done with valid option values for the "
    "state and plan; check to make sure that your inputs match what is reported on the illustration report pages.";
// Suffix that follows the text of each severity-0 message, such as the Return of Premium notice.
const std::string kInformative =
    "  (This is an informative MESSAGE and NOT an error.) The premium calculation is valid.";
// One-character string holding the matrix separator, used to build multi-row values. The host
// reader keeps only the first row, so "Jane Doe" + kSep + "Second Row" reads as "Jane Doe".
const std::string kSep(1, ini::kMatrixSeparator);

// One CALCLTC request's reading, over a relay file in memory.
struct Env : testsupport::CaseFixture {
  // Set by read when read_insureds throws RunAborted. check compares it with whether any expected
  // message has severity 4.
  bool aborted = false;

  Env() {
    // Marks the run as a CALCLTC request before any key is read.
    t.reporter.flags.command = messages::Command::calc_ltc;
    // A valid Ohio case on the daily plan.
    set({{"LTC.ProductState", "Ohio"},
         {"LTC.Product", "Tamsin Select"},
         {"Insured.Name", "Jane Doe" + kSep + "Second Row"},
         {"Insured.Addr1", "1 Main St"},
         {"Insured.City", "Dayton"},
         {"Insured.Zip", "45402"},
         {"Insured.Phone", "9375550100"},
         {"Insured.DateOfBirth", "03/16/1965"},
         {"Insured.Age", "60"},
         {"Insured2.Name", "John Doe"},
         {"LTC.PreHealthDiscount", "Y" + kSep + "N"},
         {"LTC.BenefitMax", "150"},
         {"LTC.BenefitMultiplier", "1095 Days"},
         {"LTC.ElimPeriod", "90 Days"},
         {"LTC.InflationProtection", "5% Compound"},
         {"LTC.HomeCare", "100%"},
         {"Policy.PaymentMode", "A"},
         {"LTC.PaymentOpt", "Pay Lifetime"},
         {"FCOL.LTCRider.ROP", "None"}});
  }
  // The partner with own coverage, on the same plan.
  void partner_covered() {
    // Turns on partner coverage in the plan selection and supplies the partner's own values:
    // Insured2 address, birth date and age, plus the "2"-suffixed FCOL and Policy keys, all valid
    // for the Ohio daily plan.
    plans.selection.partner_coverage = true;
    set({{"LTC.PartnerCoverage", "Y"},
         {"Insured2.Addr1", "2 Oak St"},
         {"Insured2.DateOfBirth", "01/02/1964"},
         {"Insured2.Age", "62"},
         {"LTC.PreHealthDiscount2", "Y"},
         {"FCOL.LTCBenMax2", "200"},
         {"FCOL.LTCBenMultiplier2", "730 Days"},
         {"FCOL.LTCElimPeriod2", "30 Days"},
         {"FCOL.InflationProt2", "Compound 3%"},
         {"FCOL.HomeCare2", "50%"},
         {"Policy.PaymentMode2", "M"},
         {"FCOL.PaymentOption2", "10-Pay"},
         {"FCOL.LTCRider.ROP2", "None"}});
  }
  // Switches to the shared variant of the plan. The client record is then copied to the partner,
  // so only the spouse's birth date, age and discount are added here.
  void shared() {
    plans.selection.shared_plan = true;
    set({{"LTC.Product", "Tamsin Select Shared"},
         {"LTC.PartnerCoverage", "Y"},
         {"Insured2.DateOfBirth", "01/02/1968"},
         {"Insured2.Age", "58"},
         {"LTC.PreHealthDiscount2", "Y"}});
  }
  // Passes 0 as the tab, so the main readers run rather than a comparison tab's reader. RunAborted
  // is caught so that the messages recorded before it can still be compared.
  Messages read() {
    try {
      read_insureds(ctx, 0);
    } catch (const messages::RunAborted&) {
      aborted = true;
    }
    return t.messages();
  }
};

TEST(ReadClient, ValidCaseFillsTheRecord) {
  Env e;
  EXPECT_EQ(e.read(), Messages{});
  EXPECT_FALSE(e.aborted);
  const model::Insured& c = e.client;
  EXPECT_EQ(c.state, "OH");
  EXPECT_EQ(c.state_name, "Ohio");
  EXPECT_EQ(c.address_state, "OH");
  EXPECT_EQ(c.product, "Tamsin Select");
  EXPECT_EQ(e.flags.selected_product, "Tamsin Select");
  EXPECT_EQ(c.primary_name, "Jane Doe");
  EXPECT_EQ(c.address, "1 Main St");
  EXPECT_EQ(c.city, "Dayton");
  EXPECT_EQ(c.zip, "45402");
  EXPECT_EQ(c.phone, "9375550100");
  EXPECT_EQ(c.primary_dob, "03/16/1965");
  EXPECT_EQ(c.primary_age, 60);
  EXPECT_TRUE(c.preferred_discount);
  EXPECT_EQ(c.spouse_name, "John Doe");
  // No spouse birth date or age is given, so the date reads back as the blank mask and the age as
  // 0.
  EXPECT_EQ(c.spouse_dob, "  /  /    ");
  EXPECT_EQ(c.spouse_age, 0);
  EXPECT_FALSE(c.spouse_plan);
  EXPECT_EQ(c.benefit_max, 150);
  EXPECT_EQ(c.benefit_period, 1095);
  EXPECT_EQ(c.elimination_period, 90);
  EXPECT_EQ(c.inflation, model::Inflation::compound_5);
  EXPECT_EQ(c.home_care, "100");
  // Payment mode "A" is stored under its full name "Annual".
  EXPECT_EQ(c.payment_mode, "Annual");
  EXPECT_EQ(c.payment_option, model::PaymentOption::lifetime);
  // The fixture sets no LTC.SurvOption, and the expected value is "None".
  EXPECT_EQ(c.survivorship, "None");
  EXPECT_EQ(c.return_of_premium, model::ReturnOfPremium::none);
  EXPECT_EQ(c.multi_life_discount, 0);
  EXPECT_FALSE(c.couples_discount);
  EXPECT_TRUE(e.flags.rop_available);
  EXPECT_FALSE(e.flags.partnership_product);
  // No partner is read and none is copied.
  EXPECT_EQ(e.partner.primary_name, "");
}

// A trailing asterisk is dropped from both the record and the selected-product flag: "Tamsin
// Select*" reads as "Tamsin Select".
TEST(ReadClient, PlanNameWithAnAsteriskLosesItsLastCharacter) {
  Env e;
  e.set({{"LTC.Product", "Tamsin Select*"}});
  EXPECT_EQ(e.read(), Messages{});
  EXPECT_EQ(e.client.product, "Tamsin Select");
  EXPECT_EQ(e.flags.selected_product, "Tamsin Select");
}

// One row of a message table: the keys to override, the exact messages expected in order, and
// whether the shared or partner setup runs first.
struct MessageCase {
  const char* name;
  Keys keys;
  Messages want;
  bool shared = false;
  bool partner = false;
};

// Builds a fresh Env per case so that no keys carry over. shared runs before partner_covered, and
// the case's keys are set last so they override both.
void check(const MessageCase& c) {
  Env e;
  if (c.shared) e.shared();
  if (c.partner) e.partner_covered();
  e.set(c.keys);
  EXPECT_EQ(e.read(), c.want) << c.name;
  bool error = false;
  // Any expected message with severity 4 means the run must end aborted; messages of severity 0 or
  // 1 alone must not abort it.
  for (const auto& m : c.want) error = error || m.front() == '4';
  EXPECT_EQ(e.aborted, error) << c.name;
}

// Every message of the client pass, with its field and severity.
TEST(ReadClient, Messages) {
  // Keys for a monthly plan: Oriel Plus with a monthly maximum of 4500, a multiple of $100, and a
  // period given in months.
  const Keys oriel = {
      {"LTC.Product", "Oriel Plus"}, {"LTC.BenefitMaxMonthly", "4500"}, {"LTC.BenefitMultiplier", "36 Months"}};
  // A Connecticut partnership plan with valid monthly keys, used as the base for cases about rules
  // that apply only to partnership plans.
  const Keys ct_partnership = {{"LTC.ProductState", "CT"},
                               {"LTC.Product", "Oriel Partnership"},
                               {"LTC.BenefitMaxMonthly", "3000"},
                               {"LTC.BenefitMultiplier", "36 Months"}};
  // Appends more after base. The cases rely on a key repeated in more replacing the earlier value,
  // as with "LTC.BenefitMaxMonthly" 4550 over 4500.
  auto with = [](Keys base, const Keys& more) {
    base.insert(base.end(), more.begin(), more.end());
    return base;
  };
  // The three daily-maximum rows share one message: 152 is not a multiple of 5, 40000 is too large
  // for the field, and an empty value is rejected the same way. Rows that end with true apply the
  // shared setup first.
  const MessageCase cases[] = {
      {"no state", {{"LTC.ProductState", ""}}, {"4|LTC.ProductState|Please select a state of issue."}},
      {"unknown state", {{"LTC.ProductState", "Atlantis"}}, {}},  // a name, though not one in the table
      {"no plan",
       {{"LTC.Product", "--Please select--"}},
       {"4|LTC.Product|Please select a plan to illustrate.",
        "4|LTC.BenefitMaxMonthly|Please enter a valid monthly benefit maximum amount for the Primary Client. Valid "
        "amounts are in increments of $100."}},
      {"daily step",
       {{"LTC.BenefitMax", "152"}},
       {"4|LTC.BenefitMax|Please enter a valid daily benefit maximum amount for the Primary Client. Valid amounts "
        "are in increments of $5."}},
      {"daily missing",
       {{"LTC.BenefitMax", ""}},
       {"4|LTC.BenefitMax|Please enter a valid daily benefit maximum amount for the Primary Client. Valid amounts "
        "are in increments of $5."}},
      {"daily beyond the field",
       {{"LTC.BenefitMax", "40000"}},
       {"4|LTC.BenefitMax|Please enter a valid daily benefit maximum amount for the Primary Client. Valid amounts "
        "are in increments of $5."}},
      {"monthly step",
       with(oriel, {{"LTC.BenefitMaxMonthly", "4550"}}),
       {"4|LTC.BenefitMaxMonthly|Please enter a valid monthly benefit maximum amount for the Primary Client. Valid "
        "amounts are in increments of $100."}},
      {"monthly accepted", oriel, {}},
      {"no benefit period",
       {{"LTC.BenefitMultiplier", " "}},
       {"4|LTC.BenefitMultiplier|Please select a valid benefit period (multiplier) for the Primary Client."}},
      {"no elimination period",
       {{"LTC.ElimPeriod", "--Please select--"}},
       {"4|LTC.ElimPeriod|Please select a valid elimination period for the Primary Client."}},
      {"inflation text",
       {{"LTC.InflationProtection", "Compound"}},
       {"4|LTC.InflationProtection|Please select a valid inflation protection for the Primary Client."}},
      {"partnership inflation",
       with(ct_partnership, {{"LTC.InflationProtection", "None"}}),
       {"1|LTC.InflationProtection|Inflation protection must be Compound for partnership plans in CT.  The "
        "illustration must be changed to compound inflation protection for the Primary Client." +
        kWarning}},
      {"partnership inflation unrecognised",
       with(ct_partnership, {{"LTC.InflationProtection", "Compound"}}),
       {"1|LTC.InflationProtection|Inflation protection must be Compound for partnership plans in CT.  The "
        "illustration must be changed to compound inflation protection for the Primary Client." +
        kWarning}},
      {"home care missing",
       {{"LTC.HomeCare", ""}},
       {"4|LTC.HomeCare|Invalid Home Care Percentage for the Primary Client.  Please select a valid Home Care "
        "Percentage of 100 or 50 for the Primary Client."}},
      {"home care value",
       {{"LTC.HomeCare", "75%"}},
       {"4|LTC.HomeCare|Invalid Home Care Percentage for the Primary Client.  Please select a valid Home Care "
        "Percentage of 100 or 50 for the Primary Client."}},
      {"home care fixed", with(oriel, {{"LTC.HomeCare", ""}}), {}},
      {"New York 100 plan",
       {{"LTC.ProductState", "NY"}, {"LTC.Product", "Partnership - Total Asset 100"}, {"LTC.HomeCare", "50%"}},
       {"4|LTC.HomeCare|Invalid Home Care Percentage for the Primary Client.  Only 100% is allowed as Home Care "
        "for the Primary Client for selected plan."}},
      {"New York 50 plan",
       {{"LTC.ProductState", "NY"}, {"LTC.Product", "Partnership - Dollar for Dollar 50"}, {"LTC.HomeCare", "100%"}},
       {"4|LTC.HomeCare|Invalid Home Care Percentage for the Primary Client.  Only 50% is allowed as Home Care "
        "for the Primary Client for selected plan."}},
      {"payment mode",
       {{"Policy.PaymentMode", "Annual"}},
       {"4|Policy.PaymentMode|Invalid Payment Mode for the Primary Client.  Please select a valid payment mode for "
        "the Primary Client."}},
      {"lifetime pay state",
       {{"LTC.ProductState", "TX"}, {"LTC.PaymentOpt", "10-Pay"}},
       {"4|LTC.PaymentOpt|Limited pay is not available for the state of Texas."}},
      {"pay to 65 at 56",
       {{"Insured.Age", "56"}, {"LTC.PaymentOpt", "Pay-to-65"}},
       {"4|LTC.PaymentOpt|Pay to age 65 is not available for clients aged 56 or over.  Please select another "
        "payment option for the Primary Client."}},
      {"payment option",
       {{"LTC.PaymentOpt", "20-Pay"}},
       {"4|LTC.PaymentOpt|Invalid Payment Option for the Primary Client.  Please select a valid payment Option of "
        "Pay Lifetime, 10-Pay, or Pay-to-65 for the Primary Client."}},
      {"survivorship not selected",
       {{"LTC.SurvOption", "--Please select--"}},
       {"4|LTC.SurvOption|Please select a Survivorship Option."}},
      {"survivorship in Florida",
       {{"LTC.ProductState", "FL"}, {"LTC.SurvOption", "Survivorship 10-Year"}},
       {"4|LTC.SurvOption|Survivorship 10-Year is not allowed in Florida."}},
      {"return of premium after 4 years where not sold",
       {{"LTC.ProductState", "PA"}, {"FCOL.LTCRider.ROP", "After 4 Years"}},
       {"0|FCOL.LTCRider.ROP|The Return of Premium benefit is not available in the state of Pennsylvania. The "
        "illustration has been run with no Return of Premium benefit." +
        kInformative}},
      {"return of premium in Texas",
       {{"LTC.ProductState", "TX"}, {"FCOL.LTCRider.ROP", "After 10 Years"}},
       {"4|FCOL.LTCRider.ROP|The Refund of Premium rider is not available in the state of Texas. You must select "
        "None for the Refund of Premium rider for the Primary Client."}},
      {"graded at 65",
       {{"Insured.Age", "65"}, {"FCOL.LTCRider.ROP", "Graded"}},
       {"4|FCOL.LTCRider.ROP|The Graded option for Return of Premium is not allowed for ages greater than 64. You "
        "must select None for the Return of Premium benefit for the Primary Client."}},
      {"waiver under 65",
       with(ct_partnership, {{"FCOL.Insured.WaiverMax", "Y"}}),
       {"4|FCOL.Insured.WaiverMax|The Waiver of Inflation Protection on Lifetime Payment Maximum is not allowed for "
        "ages less than 65. Please uncheck Waiver of Inflation Protection on Lifetime Payment Maximum for the "
        "Primary Client."}},
      {"shared plan limited pay",
       {{"LTC.PaymentOpt", "10-Pay"}},
       {"4|LTC.PaymentOpt|Limited pay is not available for Shared plans.  The payment option must be changed to "
        "Pay Lifetime."},
       true},
      {"shared plan return of premium",
       {{"FCOL.LTCRider.ROP", "After 10 Years"}},
       {"4|FCOL.LTCRider.ROP|The Return of Premium benefit is not allowed for Shared Plans. You must select None "
        "for the Return of Premium benefit."},
       true},
      {"shared partnership inflation",
       with(ct_partnership, {{"LTC.Product", "Oriel Partnership Shared"}, {"LTC.InflationProtection", "5% Equal"}}),
       {"1|LTC.InflationProtection|Inflation protection must be Compound for partnership plans in CT." + kWarning},
       true},
  };
  for (const auto& c : cases) check(c);
}

// Five bad keys at once. Every fatal message is recorded before the run ends, in reading order
// rather than the order set here, and the Return of Premium notice comes last.
TEST(ReadClient, SeveralErrorsAreAllRecordedBeforeTheRunEnds) {
  Env e;
  e.set({{"LTC.BenefitMax", "152"},
         {"FCOL.LTCRider.ROP", "After 4 Years"},
         {"LTC.ProductState", "MA"},
         {"LTC.ElimPeriod", ""},
         {"LTC.PaymentOpt", "Pay-to-66"}});
  const Messages got = e.read();
  EXPECT_TRUE(e.aborted);
  EXPECT_EQ(got,
            (Messages{"4|LTC.BenefitMax|Please enter a valid daily benefit maximum amount for the Primary Client. "
                      "Valid amounts are in increments of $5.",
                      "4|LTC.ElimPeriod|Please select a valid elimination period for the Primary Client.",
                      "4|LTC.PaymentOpt|Invalid Payment Option for the Primary Client.  Please select a valid payment "
                      "Option of Pay Lifetime, 10-Pay, or Pay-to-65 for the Primary Client.",
                      "0|FCOL.LTCRider.ROP|The Return of Premium benefit is not available in the state of "
                      "Massachusetts. The illustration has been run with no Return of Premium benefit." +
                          kInformative}));
  // Recorded as a fatal message is, with the host's error number.
  EXPECT_EQ(e.t.reporter.errors.Item(1).number, 9999);
  // The error list as a whole reports its severity as "Fatal Error".
  EXPECT_EQ(e.t.reporter.errors.GetSeverity(), "Fatal Error");
  // Fields read after a failing one are still filled.
  EXPECT_EQ(e.client.payment_mode, "Annual");
}

// At 55 Pay-to-65 is kept, and at 56 the option falls back to lifetime. The messages are not
// checked here; the "pay to 65 at 56" row covers the fatal one. The option text carries a suffix
// after a separator byte and must still be recognised as Pay-to-65.
TEST(ReadClient, PayToSixtyFiveUpToAge55) {
  for (const auto& [age, option] :
       {std::pair{"55", model::PaymentOption::pay_to_65}, std::pair{"56", model::PaymentOption::lifetime}}) {
    Env e;
    e.set({{"Insured.Age", age}, {"LTC.PaymentOpt", "Pay-to-65 \x96 5 year NFO Included"}});
    e.read();
    EXPECT_EQ(e.client.payment_option, option) << age;
  }
}

// In New Jersey a limited-pay option sets nonforfeiture even though LTC.NonfortBenefit is "N",
// while lifetime pay leaves it false. The two limited-pay texts use different byte sequences for
// their separator, and both must be recognised.
TEST(ReadClient, NewJerseyLimitedPayForcesNonforfeiture) {
  struct Case {
    const char* option;
    model::PaymentOption payment;
    bool nonforfeiture;
  };
  const Case cases[] = {
      {"10-Pay \xE2\x80\x93 5 year NFO Included", model::PaymentOption::ten_pay, true},
      {"Pay-to-65 \x96 5 year NFO Included", model::PaymentOption::pay_to_65, true},
      {"Pay Lifetime", model::PaymentOption::lifetime, false},
  };
  for (const auto& c : cases) {
    Env e;
    e.set(
        {{"LTC.ProductState", "NJ"}, {"Insured.Age", "50"}, {"LTC.PaymentOpt", c.option}, {"LTC.NonfortBenefit", "N"}});
    EXPECT_EQ(e.read(), Messages{}) << c.option;
    EXPECT_EQ(e.client.payment_option, c.payment) << c.option;
    EXPECT_EQ(e.client.nonforfeiture, c.nonforfeiture) << c.option;
  }
}

// Flags accept "yes", "1", "TRUE" and "Y". " 1 " in LTC.CouplesDiscount1 selects one policy and
// not two, so the spaces around the digit do not matter.
TEST(ReadClient, BooleansAndCouplesDiscount) {
  Env e;
  e.set({{"LTC.RestBenefits", "yes"},
         {"LTC.WaiverHC", "1"},
         {"LTC.MonthlyBenefit", "TRUE"},
         {"LTC.CouplesDiscount", "Y"},
         {"LTC.CouplesDiscount1", " 1 "},
         {"LTC.SmallBusDiscount", "Y"}});
  EXPECT_EQ(e.read(), Messages{});
  EXPECT_TRUE(e.client.restoration_benefit);
  EXPECT_TRUE(e.client.waiver_home_care_elim);
  EXPECT_TRUE(e.client.monthly_benefits);
  EXPECT_TRUE(e.client.couples_discount);
  EXPECT_TRUE(e.client.couples_one_policy);
  EXPECT_FALSE(e.client.couples_two_policies);
  EXPECT_EQ(e.client.multi_life_discount, 1);
  EXPECT_FALSE(e.client.assisted_living);  // riders belong to partnership plans
}

// The "Partnership - " prefix is stripped from the stored product but kept in selected_product.
// The daily maximum of 155 passes the $5 step, and survivorship reads as "None" although a
// survivorship option is set.
TEST(ReadClient, NewYorkPartnershipPlan) {
  Env e;
  e.set({{"LTC.ProductState", "NY"},
         {"LTC.Product", "Partnership - Total Asset 50"},
         {"LTC.BenefitMax", "155"},
         {"LTC.HomeCare", "50%"},
         {"LTC.InflationProtection", "5% Compound"},
         {"LTC.SurvOption", "Survivorship 10-Year"},
         {"FCOL.LTCRider.ROP", "After 10 Years"},
         {"LTC.MonthlyBenefit", "Y"},
         {"LTC.Rider.NYWaiverOfPrem", "Included"},
         {"LTC.Rider.NYFDailyMaxBenefit", "Y"},
         {"LTC.Rider.NYIndInfHC", "Y"},
         {"LTC.Rider.NYIndInfHCSup", "Y"}});
  EXPECT_EQ(e.read(), Messages{});
  const model::Insured& c = e.client;
  EXPECT_TRUE(e.flags.ny_partnership);
  EXPECT_TRUE(e.plans.selection.flags.ny_partnership_state);
  EXPECT_TRUE(e.flags.partnership_product);
  EXPECT_EQ(e.flags.selected_product, "Partnership - Total Asset 50");
  EXPECT_EQ(c.product, "Total Asset 50");
  EXPECT_EQ(c.benefit_max, 155);  // a daily amount in steps of $5
  EXPECT_EQ(c.home_care, "50");
  EXPECT_EQ(c.survivorship, "None");
  EXPECT_EQ(c.return_of_premium, model::ReturnOfPremium::after_10_years);
  EXPECT_TRUE(c.waiver_of_premium);
  EXPECT_TRUE(c.informal_care);
  EXPECT_TRUE(c.ind_inf_home_care);
  EXPECT_FALSE(c.ind_inf_home_care_sup);  // not on this plan
  EXPECT_FALSE(c.monthly_benefits);       // the monthly home-care maximum rider replaces the option
}

// The spouse is read into the client's spouse fields, and then the client record is copied to the
// partner. Home care is forced to "100" and the couples discount is turned off, although the keys
// ask for 50% and Y.
TEST(ReadClient, SharedPlanReadsTheSpouseAndCopiesTheClient) {
  Env e;
  e.shared();
  e.set({{"LTC.HomeCare", "50%"}, {"LTC.CouplesDiscount", "Y"}});
  EXPECT_EQ(e.read(), Messages{});
  const model::Insured& c = e.client;
  EXPECT_TRUE(c.spouse_plan);
  EXPECT_EQ(c.spouse_name, "John Doe");
  EXPECT_EQ(c.spouse_dob, "01/02/1968");
  EXPECT_EQ(c.spouse_age, 58);
  EXPECT_TRUE(c.spouse_preferred_discount);
  EXPECT_EQ(c.home_care, "100");  // Shared plans always
  EXPECT_FALSE(c.couples_discount);
  EXPECT_EQ(e.partner.primary_name, "Jane Doe");  // a field-by-field copy
  EXPECT_EQ(e.partner.spouse_age, 58);
}

// On a shared plan the waiver is checked against both people. With the client at 66 and the spouse
// at 60 it is rejected and bio_waiver stays false, and the message drops the "for the Primary
// Client" ending of the single-plan case.
TEST(ReadClient, ConnecticutSharedPartnershipAged66WithASpouseOf60) {
  Env e;
  e.shared();
  e.set({{"LTC.ProductState", "CT"},
         {"LTC.Product", "Oriel Partnership Shared"},
         {"Insured.Age", "66"},
         {"Insured.DateOfBirth", "01/01/1960"},
         {"Insured2.Age", "60"},
         {"LTC.BenefitMaxMonthly", "3000"},
         {"LTC.BenefitMultiplier", "36 Months"},
         {"FCOL.Insured.WaiverMax", "Y"}});
  EXPECT_EQ(e.read(), Messages{"4|FCOL.Insured.WaiverMax|The Waiver of Inflation Protection on Lifetime Payment "
                               "Maximum is not allowed for ages less than 65. Please uncheck Waiver of Inflation "
                               "Protection on Lifetime Payment Maximum."});
  EXPECT_FALSE(e.client.bio_waiver);

  Env older;  // both 65 or more: the waiver stays
  older.shared();
  older.set({{"LTC.ProductState", "CT"},
             {"LTC.Product", "Oriel Partnership Shared"},
             {"Insured.Age", "66"},
             {"Insured2.Age", "65"},
             {"LTC.BenefitMaxMonthly", "3000"},
             {"LTC.BenefitMultiplier", "36 Months"},
             {"FCOL.Insured.WaiverMax", "Y"}});
  EXPECT_EQ(older.read(), Messages{});
  EXPECT_TRUE(older.client.bio_waiver);
}

// The partner record is filled from the "2" keys: "M" reads as "Monthly" and "30 Days" as 30. A
// "2" in LTC.CouplesDiscount1 selects two policies on both records.
TEST(ReadPartner, OwnCoverageOnTheClientsPlan) {
  Env e;
  e.partner_covered();
  e.set({{"LTC.CouplesDiscount1", "2"}});
  EXPECT_EQ(e.read(), Messages{});
  const model::Insured& p = e.partner;
  EXPECT_EQ(p.primary_name, "John Doe");
  // The partner's spouse name is expected to equal its own primary name, and its spouse birth date
  // to be the blank mask.
  EXPECT_EQ(p.spouse_name, "John Doe");
  EXPECT_EQ(p.spouse_dob, "  /  /    ");
  EXPECT_EQ(p.address, "2 Oak St");
  EXPECT_EQ(p.primary_age, 62);
  EXPECT_EQ(p.primary_dob, "01/02/1964");
  EXPECT_TRUE(p.preferred_discount);
  EXPECT_EQ(p.state, "OH");
  EXPECT_EQ(p.product, "Tamsin Select");
  EXPECT_EQ(p.benefit_max, 200);
  EXPECT_EQ(p.benefit_period, 730);
  EXPECT_EQ(p.elimination_period, 30);
  EXPECT_EQ(p.inflation, model::Inflation::compound_3);
  EXPECT_EQ(p.home_care, "50");
  EXPECT_EQ(p.payment_mode, "Monthly");
  EXPECT_EQ(p.payment_option, model::PaymentOption::ten_pay);
  EXPECT_TRUE(p.couples_discount);
  EXPECT_TRUE(p.couples_two_policies);
  EXPECT_TRUE(e.client.couples_two_policies);
}

// The "Partnership - " prefix is also stripped from the partner's product.
TEST(ReadPartner, NewYorkPlanLosesItsPrefix) {
  Env e;
  e.partner_covered();
  e.set({{"LTC.ProductState", "NY"}, {"LTC.Product", "Partnership - Total Asset 100"}, {"FCOL.HomeCare2", "100%"}});
  EXPECT_EQ(e.read(), Messages{});
  EXPECT_EQ(e.partner.product, "Total Asset 100");
}

// The partner pass's own texts and fields.
TEST(ReadPartner, Messages) {
  // Rows for the partner's own messages. Some expect the client's key as the field, such as
  // "LTC.HomeCare" and "LTC.PaymentOpt". The "pay to 65" row fails because partner_covered sets
  // the partner's age to 62.
  const MessageCase cases[] = {
      {"daily missing",
       {{"FCOL.LTCBenMax2", ""}},
       {"4|FCOL.LTCBenMax2|Please enter a valid daily benefit maximum amount for the Spouse/Partner."}},
      {"daily step",
       {{"FCOL.LTCBenMax2", "152"}},
       {"4|FCOL.LTCBenMax2|Please enter a valid daily benefit maximum amount for the Spouse/Partner. Valid amounts "
        "are in increments of $5."}},
      {"monthly not a number",
       {{"LTC.Product", "Oriel Plus"},
        {"LTC.BenefitMaxMonthly", "4500"},
        {"LTC.BenefitMultiplier", "24 Months"},
        {"FCOL.LTCBenMax2Monthly", "abc"}},
       {"4|FCOL.LTCBenMax2Monthly|Please enter a valid monthly benefit maximum amount for the Spouse/Partner."}},
      {"monthly step",
       {{"LTC.Product", "Oriel Plus"},
        {"LTC.BenefitMaxMonthly", "4500"},
        {"LTC.BenefitMultiplier", "24 Months"},
        {"FCOL.LTCBenMax2Monthly", "4550"}},
       {"4|FCOL.LTCBenMax2Monthly|Please enter a valid monthly benefit maximum amount for the Spouse/Partner. "
        "Valid amounts are in increments of $100."}},
      {"benefit period",
       {{"FCOL.LTCBenMultiplier2", ""}},
       {"4|FCOL.LTCBenMultiplier2|Please select a valid benefit period (multiplier) for the Spouse/Partner."}},
      {"elimination period",
       {{"FCOL.LTCElimPeriod2", "Please select"}},
       {"4|FCOL.LTCElimPeriod2|Please select a valid elimination period for the Spouse/Partner."}},
      {"inflation",
       {{"FCOL.InflationProt2", "7% Compound"}},
       {"4|FCOL.InflationProt2|Please select a valid inflation protection for the Spouse/Partner."}},
      {"partnership inflation",
       {{"LTC.ProductState", "IN"},
        {"LTC.Product", "Oriel Partnership"},
        {"LTC.BenefitMaxMonthly", "3000"},
        {"LTC.BenefitMultiplier", "36 Months"},
        {"FCOL.LTCBenMax2Monthly", "3000"},
        {"FCOL.LTCBenMultiplier2", "36 Months"},
        {"FCOL.InflationProt2", "None"}},
       {"1|FCOL.InflationProt2|Inflation protection must be Compound for partnership plans in IN.  The "
        "illustration must be changed to compound inflation protection for the Spouse/Partner." +
        kWarning}},
      {"home care",
       {{"FCOL.HomeCare2", "25%"}},
       {"4|FCOL.HomeCare2|Invalid Home Care Percentage for the Spouse/Partner.  Please select a valid Home Care "
        "Percentage of 100 or 50 for the Spouse/Partner."}},
      {"New York home care",
       {{"LTC.ProductState", "NY"}, {"LTC.Product", "Partnership - Dollar for Dollar 100"}, {"FCOL.HomeCare2", "50%"}},
       {"4|LTC.HomeCare|Invalid Home Care Percentage for the Spouse/Partner.  Only 100% is allowed as Home Care "
        "for the Primary Client for selected plan."}},
      {"New York 50 home care",
       {{"LTC.ProductState", "NY"},
        {"LTC.Product", "Partnership - Total Asset 50"},
        {"LTC.HomeCare", "50%"},
        {"FCOL.HomeCare2", "100%"}},
       {"4|LTC.HomeCare|Invalid Home Care Percentage for the Spouse/Partner.  Only 50% is allowed as Home Care for "
        "the Primary Client for selected plan."}},
      {"payment mode",
       {{"Policy.PaymentMode2", ""}},
       {"4|Policy.PaymentMode2|Invalid Payment Mode for the Spouse/Partner.  Please select a valid payment mode for "
        "the Spouse/Partner."}},
      {"payment option",
       {{"FCOL.PaymentOption2", "Single Pay"}},
       {"4|FCOL.PaymentOption2|Invalid Payment Option for the Spouse/Partner.  Please select a valid payment Option "
        "of Pay Lifetime, 10-Pay, or Pay-to-65 for the Spouse/Partner."}},
      {"pay to 65",
       {{"FCOL.PaymentOption2", "Pay-to-65"}},
       {"4|FCOL.PaymentOption2|Pay to age 65 is not available for clients aged 56 or over.  Please select another "
        "payment option for the Spouse/Partner."}},
      {"lifetime pay state",
       {{"LTC.ProductState", "TN"}, {"FCOL.PaymentOption2", "10-Pay"}},
       {"4|LTC.PaymentOpt|Limited pay is not available for the state of Tennessee."}},
      {"return of premium",
       {{"LTC.ProductState", "WA"}, {"FCOL.LTCRider.ROP2", "After 10 Years"}},
       {"4|FCOL.LTCRider.ROP2|The Return of Premium benefit is not available in the state of Washington. You must "
        "select None for the Return of Premium benefit for the Spouse/Partner."}},
      {"graded",
       {{"Insured2.Age", "70"}, {"FCOL.PaymentOption2", "Pay Lifetime"}, {"FCOL.LTCRider.ROP2", "Graded"}},
       {"4|FCOL.LTCRider.ROP2|The Graded option for Return of Premium is not allowed for ages greater than 64. You "
        "must select None for the Return of Premium benefit for the Spouse/Partner."}},
      {"waiver",
       {{"LTC.ProductState", "CT"},
        {"LTC.Product", "Oriel Partnership"},
        {"Insured.Age", "66"},
        {"LTC.BenefitMaxMonthly", "3000"},
        {"LTC.BenefitMultiplier", "36 Months"},
        {"FCOL.LTCBenMax2Monthly", "3000"},
        {"FCOL.LTCBenMultiplier2", "36 Months"},
        {"FCOL.Insured.WaiverMax", "Y"},
        {"FCOL.Insured.WaiverMax2", "Y"}},
       {"4|FCOL.Insured.WaiverMax2|The Waiver of Inflation Protection on Lifetime Payment Maximum is not allowed for "
        "ages less than 65. Please uncheck Waiver of Inflation Protection on Lifetime Payment Maximum for the "
        "Spouse/Partner."}},
  };
  // Each row is copied so that partner can be set on the const table; check then applies
  // partner_covered before the row's keys.
  for (auto c : cases) {
    c.partner = true;
    check(c);
  }
}

// " traceit2 " and "DEBUG2" as the client name each open the log once and turn logging on; only "
// traceit2 " also turns tracing on.
TEST(ReadClient, DebugNamesSwitchLoggingOn) {
  for (const char* name : {" traceit2 ", "DEBUG2"}) {
    Env e;
    int opened = 0;
    e.ctx.open_log = [&opened] {
      ++opened;
      return true;
    };
    e.set({{"Insured.Name", name}});
    e.read();
    EXPECT_EQ(opened, 1) << name;
    EXPECT_TRUE(e.t.reporter.flags.log_on) << name;
    EXPECT_EQ(e.t.reporter.flags.trace_on, std::string(name) == " traceit2 ") << name;
  }
  Env e;
  int opened = 0;
  // Counts every call and reports success, so opened stays 0 only if "TRACEIT", without the 2,
  // never opens the log.
  e.ctx.open_log = [&opened] { return ++opened > 0; };
  e.set({{"Insured.Name", "TRACEIT"}});
  e.read();
  EXPECT_EQ(opened, 0);
}

// An age of 70000 is beyond the 16-bit limit of 32767, so the conversion fails with Overflow. That
// failure becomes a severity-3 message with an empty field, ends the run, and is filed under the
// host routine and module.
TEST(ReadClient, UnexpectedFailureIsReportedUnderTheRoutine) {
  Env e;
  e.set({{"Insured.Age", "70000"}});
  EXPECT_EQ(e.read(), Messages{"3||Overflow  Please give this message to technical support help."});
  EXPECT_TRUE(e.aborted);
  EXPECT_EQ(e.t.reporter.errors.Item(1).routine, "Sub FillClientFromVTPolicyOptionsTab");
  EXPECT_EQ(e.t.reporter.errors.Item(1).module, "mVantor");
}

// Tab 2 sends the reading to comparison_tab_b, which is called once, with who 1 for the client,
// because no partner coverage is set. Tab 1 has no reader installed, so that run aborts.
TEST(ReadClient, ComparisonTabsUseTheirReaders) {
  Env e;
  int calls = 0;
  e.ctx.comparison_tab_b = [&calls](int who, model::Insured& record) {
    ++calls;
    record.product = who == 1 ? "from tab B" : "?";
  };
  read_insureds(e.ctx, 2);
  EXPECT_EQ(calls, 1);
  EXPECT_EQ(e.client.product, "from tab B");
  EXPECT_THROW(read_insureds(e.ctx, 1), messages::RunAborted);  // no reader for tab A
}

// With under_host false, the stand-alone keys are read without checks. The name keeps its
// separator, LTC.BIO 3 maps to compound 5%, "Unlimited" to 99999, "Zero Day" to 0 and ROP 2 to
// graded. A benefit of 152 passes with no $5 step.
TEST(ReadStandalone, OlderKeysWithoutChecks) {
  Env e;
  e.t.reporter.flags.under_host = false;
  e.set({{"Insured.State", "OH"},
         {"Insured.AddrState", "KY"},
         {"Insured.PaymentMode", "Monthly"},
         {"Insured2.Age", "58"},
         {"LTC.CoverageYN", "Y"},
         {"LTC.BIO", "3"},
         {"LTC.BenMax", "152"},
         {"LTC.BP", "Unlimited"},
         {"LTC.EP", "Zero Day"},
         {"LTC.ROP", "2"},
         {"LTC.SpPrefDiscount", "Y"},
         {"LTC.Spouse.BenMax", "100"},
         {"LTC.Spouse.BP", "5 Years"},
         {"LTC.Spouse.EP", "90"},
         {"LTC.HomeCare", ""},
         {"LTC.Spouse.HomeCare", "50"}});
  // Partner coverage is set after the keys and before read, so the partner record is read from the
  // Insured2 and LTC.Spouse keys.
  e.plans.selection.partner_coverage = true;
  EXPECT_EQ(e.read(), Messages{});
  const model::Insured& c = e.client;
  EXPECT_EQ(c.primary_name, "Jane Doe" + kSep + "Second Row");  // no matrix stand-alone
  EXPECT_EQ(c.spouse_age, 58);
  EXPECT_EQ(c.state, "OH");
  EXPECT_EQ(c.address_state, "KY");
  EXPECT_EQ(c.payment_mode, "Monthly");
  EXPECT_TRUE(c.spouse_plan);
  EXPECT_EQ(c.inflation, model::Inflation::compound_5);
  EXPECT_EQ(c.benefit_max, 152);  // no step check
  EXPECT_EQ(c.benefit_period, 99999);
  EXPECT_EQ(c.elimination_period, 0);
  // The empty LTC.HomeCare reads as "100", while the spouse's "50" is kept as given.
  EXPECT_EQ(c.home_care, "100");
  EXPECT_EQ(c.return_of_premium, model::ReturnOfPremium::graded);
  EXPECT_TRUE(c.spouse_preferred_discount);
  const model::Insured& p = e.partner;
  EXPECT_EQ(p.primary_age, 58);
  EXPECT_EQ(p.spouse_name, "Jane Doe" + kSep + "Second Row");
  EXPECT_EQ(p.state, "OH");
  EXPECT_EQ(p.benefit_max, 100);
  EXPECT_EQ(p.benefit_period, 5);
  EXPECT_EQ(p.elimination_period, 90);
  EXPECT_EQ(p.home_care, "50");
  // The partner never carries the spouse preferred discount, even with LTC.SpPrefDiscount set.
  EXPECT_FALSE(p.spouse_preferred_discount);
}

}  // namespace
}  // namespace ltc::hostmap
