/*
 * Table-driven gtest cases for the state rules. Relay values are written into a MemoryIniStore
 * under "/case/relay.ini", which the INI object made for "/case/" and "relay.ini" reads back. A
 * TestReporter captures reports, so each test can assert both the message strings and, for fatal
 * reports, the RunAborted exception that stops the call. Most tests loop over a table of cases,
 * streaming the input into the failure message so a failing row can be identified.
 */
#include "plans/state_rules.h"

#include <gtest/gtest.h>

#include "ini/ini_store.h"
#include "testsupport/messages_fixture.h"

namespace ltc::plans {
namespace {

using testsupport::TestReporter;

// This path is the directory and file name given to make_ini joined, so store writes land in the
// file the relay reads.
constexpr const char* kRelay = "/case/relay.ini";

TEST(StateFlags, ByState) {
  struct Case {
    const char* state;
    bool new_rate, new_template, multi_client, national, lifetime, four_year;
  };
  // The rows pin down the case rules. "ok" and "wv" are new-rate states through upper-casing,
  // while "tx" is not a lifetime-pay state because that test compares exactly. "AKS" and "A" fail
  // the exact binary search, and "" passes only the multi-client test. The lifetime column is
  // checked only on the function, since SetStateFlags writes no such flag.
  const Case cases[] = {
      {"AK", true, true, true, false, false, false},    {"WY", true, true, true, false, false, false},
      {"NY", false, true, true, false, false, false},   {"ny", false, true, true, false, false, false},
      {"CA", false, false, false, false, false, false}, {"ca", false, false, false, false, false, false},
      {"ND", true, true, true, true, false, true},      {"FL", false, false, true, true, false, false},
      {"KS", false, false, true, true, false, false},   {"OH", true, true, true, true, false, false},
      {"TX", false, false, true, false, true, false},   {"TN", false, false, true, false, true, false},
      {"tx", false, false, true, false, false, false},  {"ok", true, true, true, false, false, false},
      {"", false, false, true, false, false, false},    {"AJ", false, false, true, false, false, false},
      {"ZZ", false, false, true, false, false, false},  {"NC", false, false, true, false, false, false},
      {"A", false, false, true, false, false, false},   {"AKS", false, false, true, false, false, false},
      {"wv", true, true, true, false, false, false},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(fbDetermineIfVarden21Rate(c.state), c.new_rate) << c.state;
    EXPECT_EQ(fbDetermineIfVarden21Rate(c.state, true), c.new_template) << c.state;
    EXPECT_EQ(fbDetermineIfNewMultiClientState(c.state), c.multi_client) << c.state;
    EXPECT_EQ(fbDetermineIfNatPtrshpState(c.state), c.national) << c.state;
    EXPECT_EQ(fbDetermineIfLifeTimePayState(c.state), c.lifetime) << c.state;
    EXPECT_EQ(fbDetermineIf4YrROPState(c.state), c.four_year) << c.state;
    PlanState state;
    SetStateFlags(state, c.state);
    EXPECT_EQ(state.selection.flags.new_rate_state, c.new_rate) << c.state;
    EXPECT_EQ(state.selection.flags.new_template_state, c.new_template) << c.state;
    EXPECT_EQ(state.selection.flags.new_multi_client_state, c.multi_client) << c.state;
    EXPECT_EQ(state.selection.flags.nat_partnership_state, c.national) << c.state;
    EXPECT_EQ(state.selection.flags.four_year_rop_state, c.four_year) << c.state;
  }
}

TEST(StateFlags, NewYorkPartnership) {
  struct Case {
    const char* state;
    const char* option;
    bool flag;
  };
  // The option ignores case, but a trailing blank fails. The state does not ignore case, so "ny"
  // fails.
  const Case cases[] = {
      {"NY", "Partnership - Dollar for Dollar 50", true},
      {"NY", "PARTNERSHIP - DOLLAR FOR DOLLAR 100", true},
      {"NY", "Partnership - Total Asset 50", true},
      {"NY", "partnership - total asset 100", true},
      {"NY", "Total Asset 100", false},
      {"NY", "Partnership - Total Asset 100 ", false},
      {"ny", "Partnership - Total Asset 100", false},
      {"NJ", "Partnership - Total Asset 100", false},
  };
  for (const auto& c : cases) EXPECT_EQ(fbDetermineIfNYPartnership(c.state, c.option), c.flag) << c.option;
}

TEST(ValidState, CodesAndBoundaries) {
  const std::string list(kStateCodes);
  // Each two-letter slice of the list passes. The 102 characters hold 51 codes.
  for (std::size_t i = 0; i + 1 < list.size(); i += 2) EXPECT_TRUE(valid_state(list.substr(i, 2)));
  EXPECT_EQ(list.size(), 102u);
  // These rows rely on substring matching. "AKAZ" and "azar" occur in the list, "KA" spans two
  // codes, "Y" is a single letter that occurs, and the empty text matches at the start.
  const std::pair<const char*, bool> cases[] = {{"ny", true},        {"KA", true},   {"XX", false}, {"ZZ", false},
                                                {"New York", false}, {"AKAZ", true}, {"", true},    {"wy", true},
                                                {"a\xE1", false},    {"azar", true}, {"Y", true},   {"Q", false}};
  for (const auto& [text, valid] : cases) EXPECT_EQ(valid_state(text), valid) << text;
}

TEST(ValidState, AllAgesQuote) {
  struct Case {
    std::int16_t payment;
    std::uint8_t rop;
    const char* state;
    const char* product;
    bool waiver;
    const char* message;  // null when the quote is allowed
  };
  // The second row also carries the third row's ROP value and the waiver, yet only the Pay-to-65
  // message is expected. This shows that the first failing check wins.
  const Case cases[] = {
      {0, 0, "CT", "Oriel Partnership", false, nullptr},
      {2, 2, "CT", "Oriel Partnership", true, "'Pay-to-65' Payment Option is not available for All Ages quote"},
      {1, 2, "CT", "Oriel Partnership", true, "'Graded' ROP is not available for All Ages quote"},
      {0, 1, "CT", "oriel PARTNERSHIP", true,
       "'Waiver of Inflation Protection on LifeTime Payment Maximum' is not available for All Ages quote"},
      {0, 1, "NY", "Oriel Partnership", true, nullptr},
      {0, 1, "CT", "Oriel Plus", true, nullptr},
  };
  for (const auto& c : cases) {
    TestReporter t;
    model::Insured client;
    client.payment_option = static_cast<model::PaymentOption>(c.payment);
    client.return_of_premium = static_cast<model::ReturnOfPremium>(c.rop);
    client.state = c.state;
    client.product = c.product;
    client.bio_waiver = c.waiver;
    if (c.message == nullptr) {
      EXPECT_TRUE(valid_state(t.reporter, client));
      EXPECT_TRUE(t.messages().empty());
      continue;
    }
    // With TestReporter, a fatal report throws RunAborted, so the false return is not observed
    // here.
    EXPECT_THROW(valid_state(t.reporter, client), messages::RunAborted);
    EXPECT_EQ(t.messages(), std::vector<std::string>{std::string("4||") + c.message});
  }
}

TEST(PlanState, ReadFilteredAndPopulated) {
  struct Case {
    const char* given;
    bool result;
    const char* code;
    const char* name;
  };
  // "N'Y" and "Ohio;" are filtered before the lookup. "new york" is not found in kStateCodes, so
  // it stays as the name, and its code comes from the name lookup.
  const Case cases[] = {
      {"NY", true, "NY", "New York"},  {"ny", true, "NY", "New York"}, {"new york", true, "NY", "new york"},
      {"N'Y", true, "NY", "New York"}, {"Ohio;", true, "OH", "Ohio"},  {"", false, "", ""},
  };
  for (const auto& c : cases) {
    ini::MemoryIniStore store;
    auto relay = ini::make_ini(store, "/case/", "relay.ini", "Identifiers");
    store.write(kRelay, "Identifiers", "LTC.ProductState", c.given);
    std::string code, name;
    EXPECT_EQ(populate_client_state(relay, code, name), c.result) << c.given;
    EXPECT_EQ(code, c.code) << c.given;
    EXPECT_EQ(name, c.name) << c.given;
  }
}

TEST(PlanState, FilterDropsSpecialCharacters) {
  EXPECT_EQ(filter_special_characters("a,b;c|d{e}f'g h"), "abcdefg h");
  ini::MemoryIniStore store;
  // A relay positioned on "Other" exercises the path that copies the relay and switches it to
  // "Identifiers".
  auto relay = ini::make_ini(store, "/case/", "relay.ini", "Other");
  store.write(kRelay, "Identifiers", "LTC.ProductState", "{TX}");
  EXPECT_EQ(plan_state_code(relay), "TX");
}

TEST(BenefitMaxIncrement, ByProduct) {
  struct Case {
    std::int32_t amount;
    const char* product;
    bool ny_partnership;
    bool valid;
  };
  // 155 passes only with the step of 5, which the product chooses ignoring case or the NY
  // partnership flag chooses. 4550 fails the step of 100 with a remainder of 50, and 0 passes
  // every step.
  const Case cases[] = {
      {155, "Tamsin Select", false, true}, {155, "tamsin SELECT shared", false, true},
      {155, "Oriel Plus", false, false},   {155, "Total Asset 50", true, true},
      {4500, "Oriel Plus", false, true},   {4500, "Tamsin Select", false, true},
      {4550, "Oriel Plus", false, false},  {0, "Oriel Plus", false, true},
  };
  for (const auto& c : cases) {
    StateFlags flags;
    flags.ny_partnership_state = c.ny_partnership;
    EXPECT_EQ(fbValidateBenefitMaxIncrement(c.amount, c.product, flags), c.valid) << c.amount << c.product;
  }
}

TEST(ROPAvailability, ByStateAndOption) {
  struct Case {
    const char* state;
    const char* option;
    bool ny_partnership;
    bool available;
  };
  // Under the NY partnership flag, the lower-cased option must be in the ROP list. Without the
  // flag, "Dollar for Dollar 100" falls through to available.
  const Case cases[] = {
      {"TX", "Total Asset 50", false, false},
      {"TX", "", false, false},
      {"MA", "", false, false},
      {"NC", "", false, false},
      {"NJ", "", false, false},
      {"PA", "", false, false},
      {"TN", "", false, false},
      {"WA", "", false, false},
      {"NY", "Partnership - Dollar for Dollar 50", true, false},
      {"NY", "Partnership - Total Asset 50", true, true},
      {"NY", "TOTAL ASSET 100", true, true},
      {"NY", "Dollar for Dollar 100", true, false},
      {"NY", "Dollar for Dollar 100", false, true},
      {"FL", "", false, true},
  };
  for (const auto& c : cases) {
    StateFlags flags;
    flags.ny_partnership_state = c.ny_partnership;
    EXPECT_EQ(validate_rop_state_availability(c.state, c.option, flags), c.available) << c.state << c.option;
  }
}

TEST(MultiLifeDiscount, OnlyAnUpperCaseY) {
  const std::pair<const char*, int> cases[] = {{"Y", 1}, {"y", 0}, {"YES", 0}, {"N", 0}, {"", 0}};
  for (const auto& [value, flag] : cases) {
    ini::MemoryIniStore store;
    auto relay = ini::make_ini(store, "/case/", "relay.ini");
    store.write(kRelay, "Identifiers", "LTC.SmallBusDiscount", value);
    PlanState state;
    // The spouse flag starts at the opposite value, so the test proves it is overwritten.
    state.selection.spouse_multi_life_flag = flag == 1 ? 0 : 1;
    EXPECT_EQ(set_multi_life_discount_flag(relay, state), flag) << value;
    EXPECT_EQ(state.selection.multi_life_flag, flag) << value;
    EXPECT_EQ(state.selection.spouse_multi_life_flag, flag) << value;
  }
}

TEST(CompanyCodeCheck, ByProductFamily) {
  struct Case {
    const char* code;
    ProductType family;
    bool accepted;
  };
  // The comparison is exact and per family: "ltc", an individual "KORAM" and an empty individual
  // code are refused. The none family accepts anything.
  const Case cases[] = {
      {"LTC", ProductType::individual, true},
      {"WXE", ProductType::individual, true},
      {"PALME", ProductType::individual, true},
      {"TRIGE", ProductType::individual, true},
      {"KORA", ProductType::individual, true},
      {"CW", ProductType::individual, true},
      {"NE", ProductType::individual, true},
      {"LTCM", ProductType::individual, false},
      {"ltc", ProductType::individual, false},
      {"KORAM", ProductType::individual, false},
      {"", ProductType::individual, false},
      {"CSVTEST", ProductType::group, true},
      {"KORAM", ProductType::group, true},
      {"CWM", ProductType::group, true},
      {"NEM", ProductType::group, true},
      {"WXME", ProductType::group, true},
      {"LTC", ProductType::group, false},
      {"ANYTHING", ProductType::none, true},
      {"", ProductType::none, true},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(validate_company_code(c.code, c.family), c.accepted) << c.code << " " << static_cast<int>(c.family);
  }
}

TEST(CompanyCodeCheck, StartUpReportsTheReasonOnTheAgentCode) {
  struct Case {
    const char* code;
    ProductType family;
    const char* message;  // null: accepted
  };
  // "Please select" and a single blank count as no code, so they get the no-code reason. The field
  // name appears between the separators of the expected string.
  const Case cases[] = {
      {"LTC", ProductType::individual, nullptr},
      {"LTCM", ProductType::group, nullptr},
      {"Please select", ProductType::individual,
       "No agency code was given, so the individual LTC product cannot be "
       "quoted."},
      {" ", ProductType::group, "No agency code was given, so the Multi-client LTC product cannot be quoted."},
      {"XYZ", ProductType::individual, "This agency cannot quote the individual LTC product."},
      {"LTC", ProductType::group, "This agency cannot quote the Multi-client LTC product."},
      {"XYZ", ProductType::group, "This agency cannot quote the Multi-client LTC product."},
  };
  for (const auto& c : cases) {
    TestReporter t;
    ini::MemoryIniStore store;
    auto relay = ini::make_ini(store, "/case/", "relay.ini");
    store.write(kRelay, "Identifiers", "LTC.AgentCode", c.code);
    if (c.message == nullptr) {
      // An accepted code is returned unchanged.
      EXPECT_EQ(CheckCompanyCode(t.reporter, relay, c.family), c.code);
      continue;
    }
    EXPECT_THROW(CheckCompanyCode(t.reporter, relay, c.family), messages::RunAborted) << c.code;
    EXPECT_EQ(t.messages(), std::vector<std::string>{std::string("4|LTC.AgentCode|") + c.message}) << c.code;
  }
}

TEST(PartnershipNotice, OnlyForTheNoticeStates) {
  for (const char* st : {"FL", "ID", "VA", "NE"})
    EXPECT_TRUE(PartnershipNoticeFor(st, "X", messages::Command::calc_ltc)) << st;
  // "ND", "SD", "KS" and "OH" are national-partnership states without a notice. "fl" shows the
  // exact comparison.
  for (const char* st : {"ND", "SD", "KS", "OH", "fl", "NY"})
    EXPECT_FALSE(PartnershipNoticeFor(st, "X", messages::Command::calc_ltc)) << st;
}

TEST(PartnershipNotice, TextsByCommand) {
  const auto calc = PartnershipNoticeFor("FL", "Florida", messages::Command::calc_scenario);
  ASSERT_TRUE(calc);
  EXPECT_EQ(calc->image, "NatPartnership.bmp");
  // The expected text repeats "\\n", so the comparison checks the two-character break, not a
  // newline.
  EXPECT_EQ(calc->text,
            "o   The state of Florida has elected to participate in a Long Term Care Partnership Program.\\no  To "
            "qualify for Partnership your coverage must meet certain inflation protection requirements based on "
            "your age.\\n\\no  Click on Source Ledger to the left to see the illustration.\\no  Click on "
            "Partnership Note to your left to see Important information regarding Long Term Care Partnership, "
            "including age based inflation requirements.  This form prints automatically with your "
            "illustration.\\n");
  // Any command other than calc_scenario and calc_ltc gets the plain paragraph.
  const auto page = PartnershipNoticeFor("VA", "Virginia", messages::Command::illustration);
  ASSERT_TRUE(page);
  EXPECT_EQ(page->text,
            "The state of Virginia has elected to participate in a Long Term Care Partnership Program.  To "
            "qualify for Partnership your coverage must meet certain inflation protection requirements based on "
            "your age.  Please see the Important Information Regarding Long Term Care Insurance Partnership "
            "explanation included with this illustration.");
}

TEST(PartnershipNotice, ReportedAsInformation) {
  TestReporter t;
  t.reporter.flags.command = messages::Command::product_features;
  PlanState state;
  ReportPartnershipNotice(t.reporter, state, "ID", "Idaho", messages::Command::product_features);
  EXPECT_EQ(state.selection.partnership_image, "NatPartnership.bmp");
  ASSERT_EQ(t.reporter.errors.Count(), 1u);
  EXPECT_EQ(t.reporter.errors.Item(1).severity, messages::kInformative);
  PlanState quiet;
  // "OH" has no notice, so the image stays empty and the report count stays at the one from "ID".
  ReportPartnershipNotice(t.reporter, quiet, "OH", "Ohio", messages::Command::product_features);
  EXPECT_EQ(quiet.selection.partnership_image, "");
  EXPECT_EQ(t.reporter.errors.Count(), 1u);
}

TEST(StartUp, FlagsAndNoticeFromTheRelayState) {
  struct Case {
    const char* given;
    const char* code;
    bool national;
    std::size_t notices;
  };
  // "Nebraska" is not a code, so it resolves through the name lookup to "NE" and gets a notice.
  // "nd" upper-cases to "ND", which is national but has no notice, and "" yields an empty code.
  const Case cases[] = {{"Nebraska", "NE", true, 1}, {"nd", "ND", true, 0}, {"TX", "TX", false, 0}, {"", "", false, 0}};
  for (const auto& c : cases) {
    TestReporter t;
    t.reporter.flags.command = messages::Command::calc_ltc;
    ini::MemoryIniStore store;
    auto relay = ini::make_ini(store, "/case/", "relay.ini");
    store.write(kRelay, "Identifiers", "LTC.ProductState", c.given);
    PlanState state;
    EXPECT_EQ(StartUpStateRules(t.reporter, state, relay, messages::Command::calc_ltc), c.code) << c.given;
    EXPECT_EQ(state.selection.flags.nat_partnership_state, c.national) << c.given;
    EXPECT_EQ(t.reporter.errors.Count(), c.notices) << c.given;
  }
}

}  // namespace
}  // namespace ltc::plans
