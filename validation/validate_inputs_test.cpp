/*
 * Exercises the input checks on small hand-built plan tables and, where a shipped database is
 * found, on the real ones. Most tests start from ohio_client, change one field, pass the case
 * through `validate`, and compare the reporter's collected messages (in the form "severity||text")
 * with the expected list. A fatal finding throws RunAborted. The fixtures swallow it, so the
 * messages and the corrected fields can still be inspected afterwards. Each fixture or loop case
 * builds its own tables and reporter, so edits made in one test do not reach another.
 */
#include "validation/validate_inputs.h"

#include <gtest/gtest.h>

#include "plans/plan_options.h"
#include "plans/plan_tables.h"
#include "plans/sqlite_database.h"
#include "testsupport/messages_fixture.h"
#include "testsupport/plan_fixture.h"

namespace ltc::validation {
namespace {

using namespace std::chrono;

// The checks, their corrections applied to `client` as the pass applies them.
void validate(ValidationContext& ctx, model::Insured& client) {
  InputCorrections corrections;
  // The guard holds a reference to `corrections`, so it is declared after them and destroyed
  // first. Its destructor runs whether ValidateInputs returns or throws, which leaves `client`
  // corrected either way.
  const CorrectionsApplied applied(corrections, client);
  ValidateInputs(ctx, client, corrections);
}
using Messages = std::vector<std::string>;

// Ages taken from a date of birth are counted on this fixed day, so the age cases give the same
// answers on any day they run.
constexpr base::Date kToday = sys_days{2026y / March / 15};

// A few sets shaped like the shipped data: each set's id is the position of
// its first row.
plans::PlanState small_tables() {
  plans::PlanState s;
  // Plan-type rows are looked up by their first field. The state plan rows below refer to them by
  // that number, and a case's product must match the third field. For example, the Ohio rows use
  // types 1 and 2.
  s.tables.plan_type_table = {{0, "DUM", "Placeholder Plan"},     {1, "LTC", "Tamsin Select"},
                              {2, "SHR", "Tamsin Select Shared"}, {3, "PLTC", "Oriel Partnership"},
                              {4, "LTC", "Total Asset 50"},       {5, "PSHR", "Oriel Partnership Shared"}};
  // The first field is the set number. Set 0 offers codes 1 to 4. Set 5 offers only code 3, which
  // is what California partnership clients under 70 are held to. The California plan's own set 6
  // adds code 2.
  s.tables.bio_table = {{0, 1, "None"},        {0, 2, "5% Equal"},    {0, 3, "5% Compound"}, {0, 4, "3% Compound"},
                        {4, 3, "5% Compound"}, {5, 3, "5% Compound"}, {6, 2, "5% Equal"},    {6, 3, "5% Compound"},
                        {8, 1, "None"},        {8, 3, "5% Compound"}};
  // Fields are set, value, lowest age, highest age and label. Set 0 counts days and set 4 counts
  // months. Each Unlimited row (value 99999) stops at 79, which is where the "not available for
  // age(s) over 79" message comes from.
  s.tables.benefit_period_table = {{0, 730, 18, 84, "730 Days"},   {0, 1095, 18, 84, "1095 Days"},
                                   {0, 1460, 18, 84, "1460 Days"}, {0, 99999, 18, 79, "Unlimited"},
                                   {4, 24, 18, 84, "24 Months"},   {4, 36, 18, 84, "36 Months"},
                                   {4, 48, 18, 84, "48 Months"},   {4, 99999, 18, 79, "Unlimited"}};
  // The elimination message lists a set's values in this row order. That is why set 3 reads "0 30
  // 90 365".
  s.tables.elimination_period_table = {{0, 30, "30 Days"},  {0, 90, "90 Days"}, {0, 180, "180 Days"},
                                       {3, 0, "Zero Days"}, {3, 30, "30 Days"}, {3, 90, "90 Days"},
                                       {3, 365, "365 Days"}};
  // Age set 1 allows issue ages 18 to 84 inclusive, and the age cases test both ends.
  s.tables.plan_age_table = {{0, 18, 79}, {1, 18, 84}};
  // Fields are set, minimum, maximum, lowest age, highest age. Set 0 has two age bands: 18-69
  // allows 50 to 300 and 70-84 allows 50 to 200. Set 2 holds the larger amounts used by the
  // monthly partnership rows.
  s.tables.benefit_max_table = {
      {0, 50, 300, 18, 69, 0}, {0, 50, 200, 70, 84, 0}, {2, 1500, 9000, 18, 69, 0}, {2, 1500, 6000, 70, 84, 0}};
  // The discount row is found by position, and every state plan points at row 4. Tests overwrite
  // that row to refuse all discounts, or clear the whole table to force an unexpected failure.
  s.tables.discount_table = {{0, 10, 0, 0, 0},  {1, 0, 10, 10, 0}, {2, 0, 20, 0, 20},
                             {3, 0, 25, 0, 25}, {4, 10, 1, 0, 0},  {5, 0, 0, 0, 0}};
  // Every row shares age set 1 and discount row 4. The plan type and the inflation, period,
  // elimination and amount sets are given per row.
  auto row = [](const char* state, std::uint8_t type, std::uint8_t bio, std::uint8_t bp, std::uint8_t ep,
                std::uint8_t amt) {
    plans::StatePlanRow r;
    r.state_code = state;
    r.plan_type_tbl = type;
    r.bio_tbl = bio;
    r.bp_tbl = bp;
    r.ep_tbl = ep;
    r.age_range_tbl = 1;
    r.amt_range_tbl = amt;
    r.disc_tbl = 4;
    return r;
  };
  // Positions 0 to 4. Position 3 is the Ohio plan whose product the default case names, so a valid
  // default run selects 3. The California and Connecticut rows use the monthly sets 4, 3 and 2.
  s.tables.state_plan_table = {row("CA", 3, 6, 4, 3, 2), row("CT", 5, 4, 4, 3, 2), row("NY", 4, 8, 0, 0, 0),
                               row("OH", 1, 0, 0, 0, 0), row("OH", 2, 0, 0, 0, 0)};
  return s;
}

// A valid Ohio case on the daily plan, aged 60 on the fixed day.
model::Insured ohio_client() {
  // The date of birth agrees with age 60 on the fixed day, since the birthday falls one day later
  // in the year. The partner's date holds the blank mask, the same form a cleared date takes.
  model::Insured c;
  c.state = "OH";
  c.state_name = "Ohio";
  c.product = "Tamsin Select";
  c.primary_age = 60;
  c.primary_dob = "03/16/1965";
  c.spouse_dob = "  /  /    ";
  c.benefit_max = 150;
  c.benefit_period = 1095;
  c.elimination_period = 90;
  c.inflation = model::Inflation::compound_5;
  return c;
}

struct Validation : ::testing::Test {
  testsupport::TestReporter t;
  plans::PlanState plans = small_tables();
  model::PlanInfo plan;
  // `ctx` holds references to the three members above, so they must be declared before it.
  ValidationContext ctx{t.reporter, plans, plan, kToday};

  // Catching RunAborted here lets a test check the messages and the corrected client after a fatal
  // finding. The reporter `t` keeps messages across calls, so tests that run twice either reset
  // `t.reporter.errors` or compare only the last message.
  Messages run(model::Insured& client) {
    try {
      validate(ctx, client);
    } catch (const messages::RunAborted&) {
    }
    return t.messages();
  }
  // Takes the case by value, so the run's corrections change only the copy and the caller can
  // change one field and run again.
  Messages run_copy(model::Insured client) { return run(client); }
  // The one-message list a severity-4 finding leaves, with an empty middle field.
  static Messages fatal(const std::string& text) { return {"4||" + text}; }
};

// A passing case still has results: it selects Ohio row 3, fills the short product from plan type
// 1, keeps the agreeing date, and takes the 50 to 300 bounds of age band 18-69.
TEST_F(Validation, ValidCaseSelectsItsStatePlan) {
  model::Insured c = ohio_client();
  EXPECT_EQ(run(c), Messages{});
  EXPECT_EQ(plans.selection.current_state_plan, 3);
  EXPECT_EQ(c.short_product, "LTC");
  EXPECT_EQ(c.primary_dob, "03/16/1965");
  EXPECT_EQ(plan.benefit_min, 50);
  EXPECT_EQ(plan.benefit_max, 300);
}

// Both state and product match without regard to case. A product that exists only in another
// state's row is rejected as a combination, not as an unknown product.
TEST_F(Validation, ProductAndStateCompareIgnoringCase) {
  model::Insured c = ohio_client();
  c.state = "oh";
  c.product = "TAMSIN SELECT";
  EXPECT_EQ(run(c), Messages{});
  c.product = "Oriel Partnership";  // sold in California only
  EXPECT_EQ(run(c), fatal("Product/state combination invalid, please check both."));
}

// Only the whole two-letter code matches. A prefix, an extra character, an empty string or one
// wrong letter each fail.
TEST_F(Validation, StateMatchesWholeCodes) {
  const std::pair<const char*, bool> cases[] = {{"OH", true},   {"Oh", true}, {"oH", true},  {"O", false},
                                                {"OHX", false}, {"", false},  {"XH", false}, {"OY", false}};
  for (const auto& [state, valid] : cases) {
    testsupport::TestReporter local;
    ValidationContext vctx{local.reporter, plans, plan, kToday};
    model::Insured client = ohio_client();
    client.state = state;
    // -2 is never a row, so it shows the call threw before returning.
    std::int16_t row = -2;
    try {
      row = verify_product(vctx, client);
    } catch (const messages::RunAborted&) {
    }
    const Messages want = valid ? Messages{} : fatal("Product/state combination invalid, please check both.");
    EXPECT_EQ(local.messages(), want) << '"' << state << '"';
    if (valid) {
      EXPECT_EQ(row, 3) << '"' << state << '"';
    }
  }
}

TEST_F(Validation, AgeAndDateOfBirth) {
  struct Case {
    const char* dob;
    std::int16_t age;
    std::int32_t period;
    const char* message;  // empty: the check passes
    std::int16_t age_after;
    const char* dob_after;
  };
  const char* const kMask = "  /  /    ";
  // The rows work as follows. An age of 0 is taken from the date. A birthday on the fixed day
  // already counts the year (61), and dashes are accepted as separators. A date that disagrees
  // with a given age, or cannot be used, is replaced with the mask. Age -3 keeps its date. When
  // the age limit and the Unlimited limit fail together, the two texts are joined by "\r\rAlso,"
  // with both field labels.
  const Case cases[] = {
      {"03/16/1965", 60, 1095, "", 60, "03/16/1965"},
      {"03/16/1965", 0, 1095, "", 60, "03/16/1965"},  // the age comes from the date
      {"03-15-1965", 0, 1095, "", 61, "03-15-1965"},  // birthday today
      {"03/16/1965", 61, 1095, "", 61, kMask},        // disagreeing date is cleared
      {"", 60, 1095, "", 60, kMask},
      {"02/30/1965", 60, 1095, "", 60, kMask},  // an unusable date with an age
      {"", 0, 1095,
       "  No Age entered or Date of Birth is invalid for the Primary client.No date of birth given for the client. "
       "Verify client age or date of birth, or select another Primary Client Age and Date of Birth.",
       0, ""},
      {"02/30/1965", -3, 1095,
       "Primary Client Age entered is not a valid age. Verify client age or date of birth, or select another "
       "Primary Client Age.",
       -3, "02/30/1965"},
      {"", 85, 1095,
       "The given primary client age of 85 is greater than the maximum issue age of 84. Verify client age or "
       "date of birth, or select another Primary Client Age.",
       85, kMask},
      {"", 17, 1095,
       "The given primary client age of 17 is less than the minimum issue age of 18. Verify client age or date of "
       "birth, or select another Primary Client Age.",
       17, kMask},
      {"", 84, 1095, "", 84, kMask},
      {"", 18, 1095, "", 18, kMask},
      {"", 80, 99999,
       "Unlimited is not available for age(s) over 79. Verify client age or date of birth, or select another "
       "Covered Period option.",
       80, kMask},
      {"", 85, 99999,
       "The given primary client age of 85 is greater than the maximum issue age of 84.\r\rAlso, Unlimited is not "
       "available for age(s) over 79. Verify client age or date of birth, or select another Primary Client Age & "
       "Covered Period option.",
       85, kMask},
  };
  for (const auto& c : cases) {
    testsupport::TestReporter local;
    ValidationContext vctx{local.reporter, plans, plan, kToday};
    // verify_age runs here without verify_product, so the Ohio row is selected by hand. Each new
    // ValidationContext shares the fixture's `plans`.
    plans.selection.current_state_plan = 3;
    model::Insured client = ohio_client();
    client.primary_dob = c.dob;
    client.primary_age = c.age;
    client.benefit_period = c.period;
    try {
      verify_age(vctx, client, 1);
    } catch (const messages::RunAborted&) {
    }
    // An empty message in the table means the case must leave no messages at all.
    const Messages want = *c.message ? fatal(c.message) : Messages{};
    EXPECT_EQ(local.messages(), want) << '"' << c.dob << "\" " << c.age;
    EXPECT_EQ(client.primary_age, c.age_after) << c.dob << " " << c.age;
    // An empty expected date leaves the date unchecked. That applies to the case where neither age
    // nor date is usable.
    if (*c.dob_after) {
      EXPECT_EQ(client.primary_dob, c.dob_after) << c.dob << " " << c.age;
    }
  }
}

// Age 59 disagrees with the date, which gives 60. The run passes, but the cleared date also goes
// to the host as one update of the insured's date field with an empty value.
TEST_F(Validation, ClearedDateOfBirthClearsTheHostField) {
  model::Insured c = ohio_client();
  c.primary_age = 59;
  EXPECT_EQ(run(c), Messages{});
  ASSERT_EQ(t.reporter.updates.Count(), 1u);
  EXPECT_EQ(t.reporter.updates.Item(1).key, "Insured.DateOfBirth");
  EXPECT_EQ(t.reporter.updates.Item(1).value.text(), "");
}

TEST_F(Validation, SharedPlanPartnerAges) {
  const auto shared = [] {
    model::Insured c = ohio_client();
    c.product = "Tamsin Select Shared";
    c.spouse_plan = true;
    c.spouse_age = 58;
    c.spouse_dob = "01/02/1968";
    return c;
  };
  model::Insured c = shared();
  EXPECT_EQ(run(c), Messages{});

  c = shared();
  c.spouse_age = 57;  // disagrees with the date: the partner's field is cleared
  // The partner's date gives 58, so age 57 clears it. Only the partner's host field is updated,
  // not the primary's.
  EXPECT_EQ(run(c), Messages{});
  EXPECT_EQ(c.spouse_dob, "  /  /    ");
  ASSERT_EQ(t.reporter.updates.Count(), 1u);
  EXPECT_EQ(t.reporter.updates.Item(1).key, "Insured2.DateOfBirth");

  c = shared();
  c.spouse_age = 0;
  c.spouse_dob = "  /  /    ";
  // Messages from earlier runs stay in `t`, so only the newest one is compared.
  EXPECT_EQ(run_copy(c).back(),
            "4||  No Age or Date of Birth has been entered for the Partner.No date of birth given for the client. "
            "Verify client age or date of birth, or select another Partner Age and Date of Birth.");
  c.spouse_age = -1;
  EXPECT_EQ(run_copy(c).back(),
            "4||Partner Age entered is not a valid age. Verify client age or date of birth, or select another "
            "Partner Age.");
  c.spouse_age = 90;
  EXPECT_EQ(run_copy(c).back(),
            "4||The given Partner age of 90 is greater than the maximum issue age of 84. Verify client age or date "
            "of birth, or select another Partner Age.");
}

// Outside the host the fatal message is shown directly, and its title is the label of the field at
// fault.
TEST_F(Validation, StandaloneAgeMessageCarriesItsLabelAsTitle) {
  t.reporter.flags.under_host = false;
  plans.selection.current_state_plan = 3;
  model::Insured c = ohio_client();
  c.primary_age = 85;
  EXPECT_THROW(verify_age(ctx, c, 1), messages::RunAborted);
  ASSERT_EQ(t.sink.shown.size(), 1u);
  EXPECT_EQ(t.sink.shown[0].title, "Primary Client Age");
}

// Outside the host the age check does not run. An empty date is neither masked nor reported, and
// the run passes.
TEST_F(Validation, StandaloneSkipsTheAgeCheck) {
  t.reporter.flags.under_host = false;
  model::Insured c = ohio_client();
  c.primary_age = 60;
  c.primary_dob = "";
  EXPECT_NO_THROW(validate(ctx, c));
  EXPECT_EQ(c.primary_dob, "");
}

// Naming the shared product without setting spouse_plan is fatal on its own, before any partner
// ages are looked at.
TEST_F(Validation, SharedPlanNeedsItsPartner) {
  model::Insured c = ohio_client();
  c.product = "Tamsin Select Shared";
  EXPECT_EQ(run(c), fatal("Spouse required on Shared Benefit Plan."));
}

TEST_F(Validation, InflationOptions) {
  struct Case {
    const char* state;
    const char* product;
    bool ny_flag;
    std::int16_t age;
    std::int16_t spouse_age;  // 0: no Shared plan
    std::int16_t option;
    const char* list;  // empty: valid
  };
  // Each row gives state, product, New York flag, ages, option and the list the refusal message
  // must name. An empty list means the option is accepted. The age rows sit on each side of 70 in
  // California and of 80 in New York.
  const Case cases[] = {
      {"CA", "Oriel Partnership", false, 69, 0, 3, ""},
      {"CA", "Oriel Partnership", false, 69, 0, 2, " Compound"},  // set 5 below 70
      {"CA", "Oriel Partnership", false, 70, 0, 2, ""},           // the plan's set from 70
      {"CA", "Oriel Partnership", false, 70, 0, 1, " Equal Compound"},
      {"NY", "Total Asset 50", true, 79, 0, 1, " Compound"},
      {"NY", "Total Asset 50", true, 80, 0, 1, ""},
      {"OH", "Tamsin Select", false, 60, 0, 4, ""},
      {"OH", "Tamsin Select", false, 60, 0, 0, " None Equal Compound Compound2"},
  };
  for (const auto& c : cases) {
    testsupport::TestReporter local;
    plans::PlanState tables = small_tables();
    // The New York rule is only applied when this selection flag is set, so it is switched on for
    // the New York rows alone.
    tables.selection.flags.ny_partnership_state = c.ny_flag;
    ValidationContext vctx{local.reporter, tables, plan, kToday};
    model::Insured client = ohio_client();
    client.state = c.state;
    client.product = c.product;
    client.primary_age = c.age;
    client.primary_dob = "";
    // California's row points at the monthly sets (period set 4, amount set 2). Its case needs a
    // month count and a larger amount to pass the other checks.
    client.benefit_period = c.state == std::string("CA") ? 36 : 1095;
    client.elimination_period = 90;
    client.benefit_max = c.state == std::string("CA") ? 3000 : 150;
    client.inflation = static_cast<model::Inflation>(c.option);
    try {
      validate(vctx, client);
    } catch (const messages::RunAborted&) {
    }
    const Messages want =
        *c.list
            ? fatal(std::string("Inflation Protection option not valid for selected plan/state! Valid option(s): ") +
                    c.list)
            : Messages{};
    EXPECT_EQ(local.messages(), want) << c.state << " " << c.age << " option " << c.option;
  }
}

// The primary is 72 but the spouse is 65. Because both must have reached 70, the case falls back
// to set 5, and simple inflation is refused with only Compound listed.
TEST_F(Validation, CaliforniaPartnershipWithAYoungerSharedSpouse) {
  // Both insureds must have reached 70 for the plan's own set.
  plans.tables.state_plan_table.edit()[0].plan_type_tbl = 5;
  plans.tables.plan_type_table.edit()[5].txt = "Oriel Partnership Shared";
  model::Insured c = ohio_client();
  c.state = "CA";
  c.product = "Oriel Partnership Shared";
  c.primary_age = 72;
  c.primary_dob = "";
  c.spouse_plan = true;
  c.spouse_age = 65;
  c.benefit_period = 36;
  c.benefit_max = 3000;
  c.inflation = model::Inflation::simple_5;
  EXPECT_EQ(run(c), fatal("Inflation Protection option not valid for selected plan/state! Valid option(s):  Compound"));
}

// The option list offers an inflation option exactly when the input check
// accepts it: both follow the one partnership rule, on each side of every age
// limit, for the client and a shared-plan spouse (a spouse age of 0 counts as
// no spouse).
TEST(PartnershipInflation, OptionListAndInputCheckAgree) {
  struct Plan {
    const char* state;
    const char* product;
    std::uint8_t plan_type;
    bool shared;
    bool ny_flag;
  };
  // Connecticut and Indiana sell partnership plans too, but their rows use inflation set 4, which
  // holds only code 3. They are not subject to the age rule, so they serve as a comparison with
  // the two states that are.
  const Plan plans_offered[] = {
      {"CA", "Oriel Partnership", 3, false, false}, {"CA", "Oriel Partnership Shared", 5, true, false},
      {"NY", "Total Asset 50", 4, false, true},     {"NY", "Total Asset 50 Shared", 6, true, true},
      {"CT", "Oriel Partnership", 3, false, false}, {"CT", "Oriel Partnership Shared", 5, true, false},
      {"IN", "Oriel Partnership", 3, false, false}, {"IN", "Oriel Partnership Shared", 5, true, false},
  };
  const std::int16_t ages[] = {69, 70, 79, 80};
  const std::int16_t spouse_ages[] = {0, 69, 70, 79, 80};
  int accepted = 0;
  int refused = 0;
  for (const Plan& p : plans_offered) {
    plans::PlanState tables = small_tables();
    // The New York shared product has no plan type in the small tables, so it is added as type 6.
    tables.tables.plan_type_table.edit().push_back({6, "SHR", "Total Asset 50 Shared"});
    auto& rows = tables.tables.state_plan_table.edit();
    // One row per plan, so row 0 is the only state plan the checks can select.
    rows.clear();
    plans::StatePlanRow row;
    row.state_code = p.state;
    row.plan_type_tbl = p.plan_type;
    row.age_range_tbl = 1;
    row.disc_tbl = 4;
    const bool daily = std::string_view(p.state) == "NY";
    row.bio_tbl = std::string_view(p.state) == "CA" ? 6 : daily ? 8 : 4;
    row.bp_tbl = daily ? 0 : 4;
    row.ep_tbl = daily ? 0 : 3;
    row.amt_range_tbl = daily ? 0 : 2;
    rows.push_back(row);
    tables.selection.flags.ny_partnership_state = p.ny_flag;
    for (const std::int16_t age : ages) {
      for (const std::int16_t spouse_age : spouse_ages) {
        if (!p.shared && spouse_age != 0) continue;
        for (std::int16_t option = 1; option <= 4; ++option) {
          model::Insured client = ohio_client();
          client.state = p.state;
          client.product = p.product;
          client.primary_age = age;
          client.primary_dob = "";
          client.spouse_plan = p.shared;
          client.spouse_age = spouse_age;
          client.benefit_period = daily ? 1095 : 36;
          client.benefit_max = daily ? 150 : 3000;
          client.inflation = static_cast<model::Inflation>(option);
          // BIOopts reads the selected state plan, so the only row is selected before each
          // listing.
          tables.selection.current_state_plan = 0;
          const std::string list = plans::BIOopts(tables, client, 1);
          // An option counts as offered when its code appears in single quotes in the list BIOopts
          // builds.
          const bool listed = list.find("'" + std::to_string(option) + "'") != std::string::npos;

          testsupport::TestReporter local;
          local.reporter.flags.under_host = false;  // no age check: a spouse age of 0 reaches the rule
          model::PlanInfo plan;
          ValidationContext vctx{local.reporter, tables, plan, kToday};
          bool passed = true;
          try {
            validate(vctx, client);
          } catch (const messages::RunAborted&) {
            passed = false;
          }
          (passed ? accepted : refused) += 1;
          EXPECT_EQ(passed, listed) << p.state << " " << p.product << " " << age << "/" << spouse_age << " option "
                                    << option << ": list " << list;
        }
      }
    }
  }
  // Both answers occur, so the table tells the two apart.
  EXPECT_GT(accepted, 0);
  EXPECT_GT(refused, 0);
}

TEST_F(Validation, DiscountsTheRowDoesNotAllow) {
  // Discount row 4 now allows nothing. All three requested discounts are switched off and named
  // together in one fatal message.
  plans.tables.discount_table.edit()[4] = {4, 0, 0, 0, 0};
  model::Insured c = ohio_client();
  c.preferred_discount = true;
  c.spouse_preferred_discount = true;
  c.couples_discount = true;
  EXPECT_EQ(run(c), fatal("Invalid option(s):  preferred discount check Couple's Discount"));
  EXPECT_FALSE(c.preferred_discount);
  EXPECT_FALSE(c.spouse_preferred_discount);
  EXPECT_FALSE(c.couples_discount);
}

TEST_F(Validation, BenefitMaximumByAgeBand) {
  struct Case {
    std::int16_t age;
    std::int16_t amount;
    const char* message;
  };
  // Each band's bounds are inclusive, so 50 and 300 pass at 60 while 49 and 301 fail. At 70 the
  // lower band's ceiling of 200 applies.
  const Case cases[] = {
      {60, 50, ""},
      {60, 300, ""},
      {60, 49, "Benefit Maximum must be between 50 and 300"},
      {60, 301, "Benefit Maximum must be between 50 and 300"},
      {70, 200, ""},
      {70, 250, "Benefit Maximum must be between 50 and 200"},
  };
  for (const auto& c : cases) {
    testsupport::TestReporter local;
    ValidationContext vctx{local.reporter, plans, plan, kToday};
    model::Insured client = ohio_client();
    client.primary_age = c.age;
    client.primary_dob = "";
    client.benefit_max = c.amount;
    try {
      verify_benefit_max(vctx, client, 0);
    } catch (const messages::RunAborted&) {
    }
    EXPECT_EQ(local.messages(), *c.message ? fatal(c.message) : Messages{}) << c.age << " " << c.amount;
  }
}

// The primary is 60, but the spouse at 72 is older, so the 70-84 band applies. plan.benefit_max is
// set to 200 even though the check then fails.
TEST_F(Validation, BenefitMaximumUsesTheOlderInsured) {
  model::Insured c = ohio_client();
  c.product = "Tamsin Select Shared";
  c.spouse_plan = true;
  c.spouse_age = 72;
  c.spouse_dob = "";
  c.benefit_max = 250;
  EXPECT_EQ(run(c), fatal("Benefit Maximum must be between 50 and 200"));
  EXPECT_EQ(plan.benefit_max, 200);
}

TEST_F(Validation, BenefitPeriod) {
  model::Insured c = ohio_client();
  c.benefit_period = 2000;
  // 2000 is not a value in period set 0. The message lists that set's labels in row order.
  EXPECT_EQ(run_copy(c), fatal("Invalid coverage period selected.  Allowable answers are:  730 1095 1460 Unlimited"));
  c.benefit_period = 99999;
  c.restoration_benefit = true;
  // Clears the first run's message so that only the restoration refusal is compared.
  t.reporter.errors = {};
  EXPECT_EQ(run(c), fatal("Restoration of Benefits is not available with Unlimited."));
  // The refused restoration is switched off on the case as well as reported.
  EXPECT_FALSE(c.restoration_benefit);
}

TEST_F(Validation, EliminationPeriodListsTheSetInTableOrder) {
  model::Insured c = ohio_client();
  c.elimination_period = 60;
  // 60 is not in elimination set 0.
  EXPECT_EQ(run(c), fatal("Invalid elimination period selected.  Allowable options are:  30 90 180."));
  testsupport::TestReporter local;
  ValidationContext vctx{local.reporter, plans, plan, kToday};
  // 180 belongs to set 0 but not to set 3, so the direct call with set 3 fails and lists set 3's
  // values.
  EXPECT_THROW(verify_elimination_period(vctx, 180, 3), messages::RunAborted);
  EXPECT_EQ(local.messages(), fatal("Invalid elimination period selected.  Allowable options are:  0 30 90 365."));
}

// The California partnership case with assisted living passes and sets all three partnership
// options to 2. Adding restoration is then refused for this plan and switched off.
TEST_F(Validation, PartnershipPlan) {
  model::Insured c = ohio_client();
  c.state = "CA";
  c.product = "Oriel Partnership";
  c.benefit_period = 36;
  c.benefit_max = 3000;
  c.assisted_living = true;
  plan.partnership = true;
  EXPECT_EQ(run(c), Messages{});
  EXPECT_EQ(plan.alc_option, 2);
  EXPECT_EQ(plan.ihc_option, 2);
  EXPECT_EQ(plan.level_lifetime_max_option, 2);

  c.restoration_benefit = true;
  EXPECT_EQ(run(c), fatal("Restoration of Benefits is not available for this plan."));
  EXPECT_FALSE(c.restoration_benefit);
}

// The options are recomputed from plan.partnership on each call. With these inputs all three are 1
// while the flag is set and 0 once it is cleared.
TEST_F(Validation, PartnershipOptionsFollowThePlanFlag) {
  model::Insured c = ohio_client();
  c.informal_care = true;
  c.bio_waiver = true;
  plan.partnership = true;
  verify_partnership(ctx, c);
  EXPECT_EQ(plan.alc_option, 1);
  EXPECT_EQ(plan.ihc_option, 1);
  EXPECT_EQ(plan.level_lifetime_max_option, 1);
  plan.partnership = false;
  verify_partnership(ctx, c);
  EXPECT_EQ(plan.alc_option, 0);
  EXPECT_EQ(plan.ihc_option, 0);
  EXPECT_EQ(plan.level_lifetime_max_option, 0);
}

// In an all-ages quote an age of 0 is not reported. Pay-to-65, graded return of premium, and the
// inflation waiver on the Connecticut shared partnership are each refused in turn, with the
// messages reset between runs.
TEST_F(Validation, AllAgesQuoteChecksItsRestrictionsInstead) {
  ctx.all_ages_quote = true;
  model::Insured c = ohio_client();
  c.primary_age = 0;  // ages are not checked
  c.payment_option = model::PaymentOption::pay_to_65;
  EXPECT_EQ(run_copy(c), fatal("'Pay-to-65' Payment Option is not available for All Ages quote"));
  c.payment_option = model::PaymentOption::lifetime;
  c.return_of_premium = model::ReturnOfPremium::graded;
  t.reporter.errors = {};
  EXPECT_EQ(run_copy(c), fatal("'Graded' ROP is not available for All Ages quote"));
  c.return_of_premium = model::ReturnOfPremium::none;
  c.state = "CT";
  c.product = "Oriel Partnership Shared";
  c.bio_waiver = true;
  t.reporter.errors = {};
  EXPECT_EQ(run_copy(c),
            fatal("'Waiver of Inflation Protection on LifeTime Payment Maximum' is not available for All Ages quote"));
}

// ValidateInputs is called here without the guard. The given insured stays as it was, while
// `corrections` holds the filled age, the matching date, the short product and the refused
// discount, ready for apply_to.
TEST_F(Validation, CorrectionsComeBackAndTheInsuredCheckedStaysAsGiven) {
  // A missing age taken from the date of birth, then a fatal finding: the
  // later check saw the corrected case, and the corrections are filled.
  plans.tables.discount_table.edit()[4] = {4, 0, 0, 0, 0};
  model::Insured c = ohio_client();
  c.primary_age = 0;
  c.preferred_discount = true;
  const model::Insured given = c;
  InputCorrections corrections;
  EXPECT_THROW(ValidateInputs(ctx, c, corrections), messages::RunAborted);
  EXPECT_EQ(c.primary_age, given.primary_age);
  EXPECT_TRUE(c.preferred_discount);
  EXPECT_EQ(c.short_product, given.short_product);
  ASSERT_TRUE(corrections.filled);
  EXPECT_EQ(corrections.primary_age, 60);
  EXPECT_EQ(corrections.primary_dob, "03/16/1965");
  EXPECT_EQ(corrections.short_product, "LTC");
  EXPECT_FALSE(corrections.preferred_discount);
  corrections.apply_to(c);
  EXPECT_EQ(c.primary_age, 60);
  EXPECT_FALSE(c.preferred_discount);
}

TEST_F(Validation, UnexpectedFailureIsReportedUnderValidateInputs) {
  // An empty discount table makes the discount lookup fail outside the ordinary checks, which is
  // the unexpected-failure path.
  plans.tables.discount_table.clear();
  model::Insured c = ohio_client();
  // The failure comes back at severity 3 with a request to pass it on, not at the fatal severity
  // 4.
  EXPECT_EQ(run(c), Messages{"3||Subscript out of range  Please give this message to technical support help."});
  EXPECT_EQ(t.reporter.errors.Item(1).module, "Validation");
  EXPECT_EQ(t.reporter.errors.Item(1).routine, "Sub ValidateInputs");
}

// The shipped plan tables, loaded as a run loads them.
struct ShippedTables : ::testing::Test {
  testsupport::TestReporter t;
  plans::PlanState plans;
  model::PlanInfo plan;
  void SetUp() override {
    const std::string path = testsupport::shipped_database_path();
    if (path.empty()) GTEST_SKIP() << "no shipped database";
    plans.tables.db = plans::SqliteDatabase::open_read_only(path);
    ASSERT_TRUE(plans::bfLoadPlanInfoTables(t.reporter, plans, 0));
    ASSERT_TRUE(plans::get_state_plans(t.reporter, plans, 0, true));
  }
  Messages run(model::Insured client, bool ny_flag = false) {
    plans.selection.flags.ny_partnership_state = ny_flag;
    testsupport::TestReporter local;
    ValidationContext ctx{local.reporter, plans, plan, kToday};
    try {
      validate(ctx, client);
    } catch (const messages::RunAborted&) {
    }
    return local.messages();
  }
};

// Sample cases against the real data: the Ohio case passes. A Connecticut shared case with ages 66
// and 60 takes compound inflation only. The New York daily plan offers no Unlimited period.
// Vermont has no state plan at all.
TEST_F(ShippedTables, CasesOfTheSampleData) {
  model::Insured ohio = ohio_client();
  EXPECT_EQ(run(ohio), Messages{});

  model::Insured ct = ohio_client();  // Connecticut partnership, Shared, 66 with a spouse of 60
  ct.state = "CT";
  ct.product = "Oriel Partnership Shared";
  ct.primary_age = 66;
  ct.primary_dob = "";
  ct.spouse_plan = true;
  ct.spouse_age = 60;
  ct.benefit_period = 36;
  ct.elimination_period = 90;
  ct.benefit_max = 3000;
  EXPECT_EQ(run(ct), Messages{});
  ct.inflation = model::Inflation::simple_5;
  EXPECT_EQ(run(ct), Messages{"4||Inflation Protection option not valid for selected plan/state! Valid option(s):  "
                              "Compound"});

  model::Insured ny = ohio_client();  // New York partnership, daily amounts
  ny.state = "NY";
  ny.product = "Total Asset 50";
  ny.elimination_period = 30;
  EXPECT_EQ(run(ny, true), Messages{});
  ny.benefit_period = 99999;
  EXPECT_EQ(run(ny, true), Messages{"4||Invalid coverage period selected.  Allowable answers are:  730 1095 1460"});

  model::Insured vermont = ohio_client();  // nothing is sold there
  vermont.state = "VT";
  EXPECT_EQ(run(vermont), Messages{"4||Product/state combination invalid, please check both."});
}

}  // namespace
}  // namespace ltc::validation
