/*
 * Tests the employer-case run: design selection, parsing of the omit matrix, yearly cost for each
 * payment mode, a participant's view of the matrix values, and whole runs through
 * StartMulticlientIllustration. TableCalculator prices from a fixed table, records its calls,
 * fails one design fatally and clears a matrix field. FlatCalculator prices every design at 100,
 * so only the age checks decide whether a row appears. Each run uses a MemoryIniStore holding
 * relay.ini, LTC_CFG.ini and relay.out under /case, with a reporter that discards what it shows.
 */
#include "multiclient/multi_client.h"

#include <gtest/gtest.h>

#include <map>

#include "multiclient/participant_relay.h"

namespace ltc::multiclient {
namespace {

const std::string kSep(1, '\xFB');
std::string matrix(std::initializer_list<const char*> items) {
  std::string out;
  for (const char* item : items) out += (out.empty() ? "" : kSep) + item;
  return out;
}

// Each case sets the two print flags, the two defined flags and the all-plans flag, then compares
// the designs returned for the given display mode.
TEST(MultiClient, DesignSelection) {
  struct Case {
    bool all_plans, print_b, print_c, defined_b, defined_c;
    std::int16_t mode;
    std::vector<Design> designs;
  };
  using enum Design;
  const Case cases[] = {
      {false, false, false, true, true, 0, {a}},       // defined, not printed
      {false, true, false, true, true, 0, {a, b}},     // B printed
      {false, true, true, false, true, 0, {a, c}},     // B printed but not defined
      {true, false, false, true, true, 0, {a, b, c}},  // all plans
      {false, false, false, true, false, 1, {a, b}},   // calculation: every defined design
      {true, true, true, false, false, 1, {a}},        // nothing defined
  };
  for (const auto& c : cases) {
    hostmap::PrintSelection s;
    s.all_plans = c.all_plans;
    s.design_b = c.print_b;
    s.design_c = c.print_c;
    s.design_plan_2m = c.defined_b;
    s.design_plan_3m = c.defined_c;
    EXPECT_EQ(selected_designs(s, c.mode), c.designs) << c.all_plans << c.print_b << c.print_c << c.mode;
  }
}

TEST(MultiClient, ParticipantsAreTheItemsMarkedN) {
  struct Case {
    std::string omit;
    std::vector<int> positions;
  };
  // kSep + kSep holds three empty items, none of them "N", so nobody is illustrated.
  const Case cases[] = {
      {matrix({"N", "Y", "N"}), {1, 3}},
      {"N", {1}},
      {matrix({"Y", "y", " N", "n", "N"}), {5}},  // only "N" exactly
      {kSep + kSep, {}},
      {matrix({"Q", "", " ", "\x01", "N"}), {5}},  // any mark but "N" omits
  };
  for (const auto& c : cases) EXPECT_EQ(participants_to_illustrate(c.omit), c.positions) << c.omit;
}

// The yearly cost of each payment mode: the mode's net premium times the
// payments a year. The premiums are those of two priced golden cases: $4,329.66
// less a $432.97 discount (nets 3,896.69, 1,987.31, 1,013.14, 350.70) and
// $2,596.05 without one (1,323.99, 674.97, 233.64).
TEST(MultiClient, YearlyCostOfEachPaymentMode) {
  struct Case {
    const char* mode;
    bool discounted;
    double cost;
  };
  // Worked numbers: semi-annual 1987.31 × 2 = 3974.62, quarterly 1013.14 × 4 = 4052.56, and
  // undiscounted monthly 233.64 × 12 = 2803.68.
  const Case cases[] = {
      {"Annual", true, 3896.69},     {"Semi-Annual", true, 3974.62}, {"Quarterly", true, 4052.56},
      {"Monthly", true, 4208.40},    {"Annual", false, 2596.05},     {"Semi-Annual", false, 2647.98},
      {"Quarterly", false, 2699.88}, {"Monthly", false, 2803.68},
  };
  for (const auto& c : cases) {
    model::Insured insured;
    insured.payment_mode = c.mode;
    insured.preferred_discount = c.discounted;
    model::PremiumResults results;
    results.annual_premium = c.discounted ? 4329.66f : 2596.05f;
    results.total_annual_discount = c.discounted ? 432.97f : 0.0f;
    EXPECT_DOUBLE_EQ(yearly_cost(insured, results), c.cost) << c.mode << (c.discounted ? " discounted" : "");
  }
}

TEST(MultiClient, ParticipantSeesItsItemsAndItsDesign) {
  // Insured.Name has three items and LTC.BenefitMaxMonthly has two. LTC.ElimPeriod is a plain
  // value for design A; design B has a matrix and design C a plain value.
  const ParticipantValues values({{"Insured.Name", matrix({"Ada", "Ben", "Cy"})},
                                  {"LTC.ElimPeriod", "90 Days"},
                                  {"LTC.ElimPeriod.2M", matrix({"30 Days", "180 Days", "365 Days"})},
                                  {"LTC.BenefitMaxMonthly", matrix({"4500", "3000"})},
                                  {"LTC.BenefitMaxMonthly.3M", "2000"}});
  struct Case {
    int n;
    Design design;
    const char* key;
    const char* value;  // nullptr: the relay file answers
  };
  // values_of returns upper-cased keys, and each design's value sits under the bare key. nullptr
  // marks a plain value that the participant's values leave to the store.
  const Case cases[] = {
      {2, Design::a, "INSURED.NAME", "Ben"},
      {2, Design::a, "LTC.ELIMPERIOD", nullptr},
      {2, Design::b, "LTC.ELIMPERIOD", "180 Days"},
      {3, Design::a, "LTC.BENEFITMAXMONTHLY", ""},  // beyond the matrix's items
      {3, Design::c, "LTC.BENEFITMAXMONTHLY", "2000"},
      {1, Design::c, "LTC.ELIMPERIOD", ""},  // a design not filled in never reads design A
  };
  // value_of matches the key in any letter case.
  EXPECT_EQ(values.value_of("insured.name", 3), "Cy");
  EXPECT_EQ(values.value_of("LTC.ElimPeriod", 3), "90 Days");  // shared by all
  EXPECT_EQ(values.value_of("LTC.Product", 1), "");
  for (const auto& c : cases) {
    const RelayValues seen = values.values_of(c.n, c.design);
    const auto it = seen.find(c.key);
    if (c.value == nullptr) {
      EXPECT_EQ(it, seen.end()) << c.key << " " << c.n;
    } else {
      ASSERT_NE(it, seen.end()) << c.key << " " << c.n;
      EXPECT_EQ(it->second, c.value) << c.key << " " << c.n;
    }
  }
}

struct NullSink final : messages::MessageSink {
  // Discards every shown message, so the tests read the reporter's lists instead.
  void show(const std::string&, const std::string&, messages::Severity) override {}
};

// Prices participants from a table of yearly costs; participant 4's design B
// fails its checks.
class TableCalculator final : public ParticipantCalculator {
 public:
  explicit TableCalculator(messages::Reporter& reporter) : reporter_(reporter) {}
  DesignResult calculate(ini::IniStore& view, int participant, Design design, bool print) override {
    calls.push_back({participant, design});
    printed = printed || print;
    // A fatal report while the participant is set makes the run throw ParticipantFailed; the run
    // then keeps it as an error under the participant's prefix.
    if (participant == 4 && design == Design::b) {
      reporter_.report("Validation", "Sub ValidateInputs", "Please select a valid elimination period.",
                       messages::kFatal, "LTC.ElimPeriod.2M");
    }
    if (participant == 1 && design == Design::a) {
      // A check clearing the participant's field: under the matrix's key
      // it would blank every participant.
      reporter_.updates.FillInFields("insured.name", "");
      reporter_.updates.FillInFields("LTC.Note", "kept");
    }
    DesignResult r;
    // Reads through the view, so each participant sees its own name item.
    r.client.primary_name = view.read("/case/relay.ini", "Identifiers", "Insured.Name", "");
    r.client.primary_age = static_cast<std::int16_t>(60 + participant);
    // at() throws for a pair not in the table; participant 2 is omitted and never priced.
    r.yearly_total = costs.at({participant, design});
    return r;
  }
  void end_participant(bool kept) override { kept_flags.push_back(kept); }

  std::map<std::pair<int, Design>, double> costs = {{{1, Design::a}, 1000.10}, {{1, Design::b}, 500.05},
                                                    {{3, Design::a}, 2543.04}, {{3, Design::b}, 733.08},
                                                    {{4, Design::a}, 999.99},  {{4, Design::b}, 1.0}};
  std::vector<std::pair<int, Design>> calls;
  std::vector<bool> kept_flags;
  bool printed = false;

 private:
  messages::Reporter& reporter_;
};

TEST(MultiClient, ParticipantsInOrderFailuresLeftOutTotalsAndFields) {
  ini::MemoryIniStore store;
  store.write("/case/relay.ini", "Identifiers", "Insured.Name", matrix({"Ada", "Ben", "Cy", "Dee"}));
  store.write("/case/relay.ini", "Identifiers", "Insured.Age", matrix({"61", "62", "63", "64"}));
  // Written before the run to show that LTC_CFG.ini is removed and the relay.out premium sections
  // are cleared.
  store.write("/case/LTC_CFG.ini", "Grid Data", "Number of Rows", "3");
  store.write("/case/relay.out", "Spouse Net Premiums", "Net Annual Premium", "764.16");
  NullSink sink;
  messages::LogWriter log([] { return base::DateTime{}; });
  messages::Reporter reporter(sink, log);
  reporter.flags.under_host = true;
  reporter.flags.command = messages::Command::calc_ltc;
  // Display mode 1 selects every defined design but prints nothing, and the omit marks leave
  // participants 1, 3 and 4.
  GroupRequest request{reporter, store, "/case/relay.ini", "/case/LTC_CFG.ini", 1, {}, matrix({"N", "Y", "N", "N"})};
  // Only design B is defined, so designs A and B run.
  request.selection.design_plan_2m = true;
  request.corp_tax_bracket_type = true;
  request.corp_tax_bracket = 30;
  TableCalculator calculator(reporter);

  const GroupOutcome outcome = StartMulticlientIllustration(request, calculator);

  using enum Design;
  // Participant 4's design A succeeds before its design B fails, yet its row is dropped.
  const std::vector<std::pair<int, Design>> calls = {{1, a}, {1, b}, {3, a}, {3, b}, {4, a}, {4, b}};
  EXPECT_EQ(calculator.calls, calls);
  EXPECT_FALSE(calculator.printed);  // display mode 1 builds no document
  EXPECT_EQ(calculator.kept_flags, (std::vector<bool>{true, true, false}));
  ASSERT_EQ(outcome.rows.size(), 2u);
  EXPECT_EQ(outcome.rows[0].name, "Ada");
  EXPECT_EQ(outcome.rows[1].name, "Cy");
  // The fatal finding ended only participant 4 and did not leave the reporter fatal.
  EXPECT_FALSE(reporter.fatal());
  ASSERT_EQ(reporter.updates.Count(), 1u);
  EXPECT_EQ(reporter.updates.Item(1).key, "LTC.Note");
  ASSERT_EQ(reporter.errors.Count(), 2u);  // the primary-state notice, then participant 4
  EXPECT_EQ(reporter.errors.Item(2).severity, messages::kError);
  EXPECT_EQ(reporter.errors.Item(2).description, "Client number 4: Please select a valid elimination period.");
  EXPECT_EQ(reporter.errors.Item(2).field, "LTC.ElimPeriod.2M");

  // 1000.10 + 2543.04 and 500.05 + 733.08; after tax at 30%.
  EXPECT_DOUBLE_EQ(outcome.totals[0].total, 3543.14);
  // 3543.14 × 0.7 = 2480.198 rounds to 2480.20, and 1233.13 × 0.7 = 863.191 rounds to 863.19.
  EXPECT_DOUBLE_EQ(*outcome.totals[0].after_tax, 2480.2);
  EXPECT_DOUBLE_EQ(outcome.totals[1].total, 1233.13);
  EXPECT_DOUBLE_EQ(*outcome.totals[1].after_tax, 863.19);
  EXPECT_FALSE(outcome.totals[2].illustrated);
  // "Fixed" writes two decimals without a currency sign.
  EXPECT_EQ(store.read("/case/LTC_CFG.ini", "Totals For Group", "Total Premium", ""), "3543.14");
  EXPECT_EQ(store.read("/case/LTC_CFG.ini", "Totals For Group", "Total After Tax Cost.2M", ""), "863.19");
  EXPECT_EQ(store.read("/case/LTC_CFG.ini", "Grid Data", "Number of Rows", "gone"), "gone");
  EXPECT_EQ(store.read("/case/relay.out", "Spouse Net Premiums", "Net Annual Premium", "gone"), "gone");

  messages::UpdateList updates;
  FillInNewMulticlientPremiumFields(updates, outcome);
  // Design C was not illustrated, so both of its fields are empty; "Currency" adds the dollar sign
  // and thousands separator.
  const std::vector<std::pair<std::string, std::string>> fields = {
      {"Policy.PremiumLTC", "$3,543.14"}, {"LTC.SubtotalMC", "$2,480.20"}, {"Policy.PremiumLTC.2M", "$1,233.13"},
      {"LTC.SubtotalMC.2M", "$863.19"},   {"Policy.PremiumLTC.3M", ""},    {"LTC.SubtotalMC.3M", ""}};
  ASSERT_EQ(updates.Count(), fields.size());
  for (std::size_t i = 0; i < fields.size(); ++i) {
    EXPECT_EQ(updates.items()[i].key, fields[i].first);
    EXPECT_EQ(updates.items()[i].value.text(), fields[i].second);
  }

  // Without a C-corporation bracket the subtotals stay empty.
  request.corp_tax_bracket_type = false;
  // Clearing the errors lets the second run on the same store and request start clean.
  reporter.errors = {};
  TableCalculator again(reporter);
  messages::UpdateList plain;
  FillInNewMulticlientPremiumFields(plain, StartMulticlientIllustration(request, again));
  // Item 1 is design A's subtotal, and item 0 is its premium, which is unchanged.
  EXPECT_EQ(plain.items()[1].value.text(), "");
  EXPECT_EQ(plain.items()[0].value.text(), "$3,543.14");
}

// Prices every design at 100 a year.
class FlatCalculator final : public ParticipantCalculator {
 public:
  DesignResult calculate(ini::IniStore&, int, Design, bool) override {
    DesignResult r;
    r.yearly_total = 100;
    return r;
  }
  void end_participant(bool) override {}
};

TEST(MultiClient, AgeChecksNameTheParticipant) {
  struct Case {
    const char* age;
    const char* dob;
    const char* joint;
    const char* partner_age;
    const char* partner_dob;
    const char* message;  // empty: the participant is illustrated
  };
  // Ages on 15 June 2026, the day the checks work on.
  const Case cases[] = {
      {"75", "", "N", "", "", ""},
      {"76", "", "N", "", "", "The age of the Primary Client of client number 2 is over 75.\\n"},
      {"0", "", "N", "", "", "Invalid age and date of birth for primary client 2"},
      {"0", "04/12/1961", "N", "", "", ""},  // the date gives the age later
      // No age: priced at the age the date gives.
      {"0", "01/10/1949", "N", "", "", "The age of the Primary Client of client number 2 is over 75.\\n"},
      {"", "06/16/1950", "N", "", "", ""},  // 75, 76 tomorrow
      {"", "06/15/1950", "N", "", "", "The age of the Primary Client of client number 2 is over 75.\\n"},
      {"75", "01/10/1949", "N", "", "", ""},  // the age sent wins over the date
      {"60", "", "Y", "80", "", "The age of the Spouse/Partner of client number 2 is over 75.\\n"},
      {"60", "", "Y", "", "", "Invalid age and date of birth for Spouse/Partner 2"},
      {"60", "", "Y", "0", "01/10/1949", "The age of the Spouse/Partner of client number 2 is over 75.\\n"},
      {"60", "", "Y", "0", "06/16/1950", ""},
      {"60", "", "N", "80", "", ""},  // no partner of its own: not read
  };
  // Each case uses a fresh store and reporter. Participant 1 is omitted, and participant 2 is
  // checked against the fixed day set below.
  for (const auto& c : cases) {
    ini::MemoryIniStore store;
    store.write("/case/relay.ini", "Identifiers", "Insured.Age", matrix({"50", c.age}));
    store.write("/case/relay.ini", "Identifiers", "Insured.DateOfBirth", matrix({"", c.dob}));
    store.write("/case/relay.ini", "Identifiers", "LTC.JointPlan", matrix({"N", c.joint}));
    store.write("/case/relay.ini", "Identifiers", "Insured2.Age", matrix({"", c.partner_age}));
    store.write("/case/relay.ini", "Identifiers", "Insured2.DateOfBirth", matrix({"", c.partner_dob}));
    NullSink sink;
    messages::LogWriter log([] { return base::DateTime{}; });
    messages::Reporter reporter(sink, log);
    reporter.flags.under_host = true;
    // Only the second position is marked "N", so every message names client number 2.
    GroupRequest request{reporter, store, "/case/relay.ini", "/case/LTC_CFG.ini", 1, {}, matrix({"Y", "N"})};
    request.selection.all_ages_quote = false;
    request.today = std::chrono::year{2026} / 6 / 15;
    FlatCalculator calculator;
    const GroupOutcome outcome = StartMulticlientIllustration(request, calculator);
    const std::string message = c.message;
    const std::string label = std::string(c.age) + "/" + c.dob + " " + c.partner_age + "/" + c.partner_dob;
    EXPECT_EQ(outcome.rows.size(), message.empty() ? 1u : 0u) << label;
    // The primary-state notice is always message 1; a rejected participant adds its age message as
    // message 2.
    ASSERT_EQ(reporter.errors.Count(), message.empty() ? 1u : 2u) << label;
    if (!message.empty()) {
      EXPECT_EQ(reporter.errors.Item(2).description, message) << label;
    }
  }
}

}  // namespace
}  // namespace ltc::multiclient
