/*
 * Tests the plan-table layer against a small SQLite plan database made fresh for each test,
 * optionally changed first by the SQL a test passes, and against the shipped database when the
 * build provides it. The cases cover company codes and profiles, state look-up, the nine-table
 * load and the order in which it stops, the state-plan query per company, and the database
 * wrapper's binding, statement handling and refusal to write. Each test builds its own PlanState
 * and TestReporter, so no case sees another's tables or messages. The last test checks that
 * PlanRowsCache fronts share loaded rows until one of them edits a table.
 */
#include "plans/plan_tables.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>

#include "base/errors.h"
#include "base/files.h"
#include "ini/ini_store.h"
#include "plans/sqlite_database.h"
#include "testsupport/messages_fixture.h"
#include "testsupport/plan_fixture.h"

namespace ltc::plans {
namespace {

using testsupport::make_plan_fixture;
using testsupport::TestReporter;

// Runs `changes` on a fresh plan database before the state takes it, so a test can empty or alter
// one table; with no changes the database is used as made.
PlanState fixture_state(std::string_view changes = {}) {
  PlanState state;
  state.tables.db = make_plan_fixture(changes);
  return state;
}

// Writes each state-plan row as its state code and plan-type number followed by a space, so NE
// with type 1 gives "NE1 "; comparing the whole string checks the rows and their order at once.
std::string state_plan_keys(const PlanState& state) {
  std::string keys;
  for (const auto& row : state.tables.state_plan_table) {
    keys += row.state_code + std::to_string(row.plan_type_tbl) + " ";
  }
  return keys;
}

TEST(CompanyCode, FromAgentCodeExactly) {
  const std::pair<const char*, int> cases[] = {{"WX", 7}, {"WXM", 7}, {"WXE", 7}, {"WXME", 7}, {"CW", 5}, {"CWM", 5},
                                               {"KC", 1}, {"KCM", 1}, {"LA", 2},  {"LAM", 2},  {"NE", 3}, {"NEM", 3},
                                               {"OK", 4}, {"OKM", 4}, {"wx", 0},  {"LTC", 0},  {"", 0},   {"NE ", 0}};
  // The match is exact: lower-case "wx", the trailing space in "NE " and an empty code all give 0.
  for (const auto& [agent, code] : cases) EXPECT_EQ(company_code_for_agent(agent), code) << agent;
}

TEST(CompanyCode, OfTheCaseByRunKind) {
  ini::MemoryIniStore store;
  const auto relay = ini::make_ini(store, "/case/", "relay.ini");
  store.write("/case/relay.ini", "Identifiers", "LTC.AgentCode", "KCM");
  store.write("/case/relay.ini", "Identifiers", "LTC.CompanyCode", "99");
  // Under the host the agent code "KCM" wins (1) even though a company code is also written.
  EXPECT_EQ(company_code_of_case(relay, true), 1);
  // Stand-alone the written number 99 is used as it stands; a value that is not a number gives 0
  // below.
  EXPECT_EQ(company_code_of_case(relay, false), 99);
  store.write("/case/relay.ini", "Identifiers", "LTC.CompanyCode", "abc");
  EXPECT_EQ(company_code_of_case(relay, false), 0);
}

// Codes 1, 5 and 7 get their own table names and state filters (two states, one state, none); 0,
// 6, 8 and 99 all fall back to the plain table names and the insurer's name.
TEST(CompanyProfile, TablesFilterAndNames) {
  const CompanyProfile one = company_profile(1, "MO");
  EXPECT_EQ(one.state_plan_table_name, "state_plan_KC_Tarns");
  EXPECT_EQ(one.plan_type_table_name, "plan_type_MO");
  EXPECT_EQ(one.state_filter, (std::vector<std::string>{"MO", "KS"}));
  EXPECT_EQ(one.report_title, "A SUGGESTED LONG TERM CARE COVERAGE PLAN OFFERED BY");
  const CompanyProfile five = company_profile(5, "PA");
  EXPECT_EQ(five.state_plan_table_name, "state_plan_Corwell");
  EXPECT_EQ(five.plan_type_table_name, "plan_type_PA");
  EXPECT_EQ(five.state_filter, (std::vector<std::string>{"PA"}));
  const CompanyProfile seven = company_profile(7, "NY");
  EXPECT_EQ(seven.state_plan_table_name, "state_plan_Wexcombe");
  EXPECT_EQ(seven.plan_type_table_name, "plan_type_WX");
  EXPECT_TRUE(seven.state_filter.empty());
  EXPECT_EQ(seven.company_name, kInsurerNewYorkName);
  EXPECT_EQ(seven.report_title, "A SUGGESTED LONG TERM CARE INSURANCE PLAN OFFERED BY");
  for (int code : {0, 6, 8, 99}) {
    const CompanyProfile p = company_profile(static_cast<std::uint8_t>(code), "TX");
    EXPECT_EQ(p.state_plan_table_name, "state_plan") << code;
    EXPECT_EQ(p.plan_type_table_name, "plan_type") << code;
    EXPECT_EQ(p.company_name, kInsurerName) << code;
  }
}

TEST(StateInfo, AvailableMissingAndUnavailable) {
  TestReporter t;
  PlanState state = fixture_state();
  // The look-up ignores case, so "ny" finds state 32.
  EXPECT_TRUE(get_state_info(t.reporter, state, "ny"));
  EXPECT_EQ(state.selection.current_state_number, 32);
  EXPECT_TRUE(state.selection.current_state_available);
  // A missing state keeps the earlier number and flag.
  EXPECT_FALSE(get_state_info(t.reporter, state, "ZZ"));
  EXPECT_EQ(state.selection.current_state_code, "ZZ");
  EXPECT_EQ(state.selection.current_state_number, 32);
  EXPECT_TRUE(state.selection.current_state_available);
  // "HI" exists but is unavailable: the number changes to 11, the flag turns false and the call
  // returns false. None of the three reports a message.
  EXPECT_FALSE(get_state_info(t.reporter, state, "HI"));
  EXPECT_EQ(state.selection.current_state_number, 11);
  EXPECT_FALSE(state.selection.current_state_available);
  EXPECT_TRUE(t.messages().empty());
}

TEST(Initialize, UnavailableStateIsFatal) {
  // An unavailable state and an unknown one end the same way: the run aborts with the single fatal
  // message at severity 4.
  for (const char* st : {"HI", "ZZ"}) {
    TestReporter t;
    PlanState state = fixture_state();
    model::PlanInfo plan;
    model::Insured client;
    client.state = st;
    ini::MemoryIniStore store;
    const auto relay = ini::make_ini(store, "/case/", "relay.ini");
    std::int16_t mode = 0;
    CaseContext context{relay, mode, true, ProductType::individual};
    EXPECT_THROW(Initialize(t.reporter, state, plan, client, context), messages::RunAborted);
    EXPECT_EQ(t.messages(),
              std::vector<std::string>{"4||Could not obtain state and plan information for initialization."})
        << st;
  }
}

TEST(Initialize, SetsCompanyNameAndStandaloneDisplayMode) {
  TestReporter t;
  PlanState state = fixture_state();
  model::PlanInfo plan;
  plan.Init(0);
  model::Insured client;
  client.state = "NY";
  ini::MemoryIniStore store;
  const auto relay = ini::make_ini(store, "/app/", "relay.ini");
  // Stand-alone (the context's third field is false), the display mode 5 is read from the relay
  // into context.display_mode.
  store.write("/app/relay.ini", "Identifiers", "LTC.DisplayMode", "5");
  std::int16_t mode = 0;
  CaseContext context{relay, mode, false, ProductType::none};
  EXPECT_TRUE(Initialize(t.reporter, state, plan, client, context));
  // Company 0 with a New York client prints the New York company's name.
  EXPECT_EQ(plan.company_name, kInsurerNewYorkName);
  EXPECT_EQ(context.display_mode, 5);
}

// The code is a four-character field, cut first and trimmed once at load;
// the calculation reads the tables as loaded and never writes them back.
TEST(LoadPlanInfoTables, PlanTypeCodesAreCutThenTrimmed) {
  TestReporter t;
  // ' SHRX' is first cut to four characters (' SHR') and then trimmed to 'SHR'; trimming before
  // cutting would keep 'SHRX'.
  PlanState state = fixture_state("UPDATE plan_type SET code = ' SHRX' WHERE id = 3;");
  state.selection.current_state_code = "NE";
  ASSERT_TRUE(bfLoadPlanInfoTables(t.reporter, state, 0));
  EXPECT_EQ(state.tables.plan_type_table[3].code, "SHR");
}

TEST(LoadPlanInfoTables, LoadsInQueryOrderTrimmedAndBuildsFootnotes) {
  TestReporter t;
  PlanState state = fixture_state();
  state.selection.current_state_code = "NE";
  ASSERT_TRUE(bfLoadPlanInfoTables(t.reporter, state, 0));
  // The rows keep the query's order, so index 1 is the second plan type the query returns.
  ASSERT_EQ(state.tables.plan_type_table.size(), 4u);
  EXPECT_EQ(state.tables.plan_type_table[1].code, "LTC");
  EXPECT_EQ(state.tables.plan_type_table[1].txt, "Tamsin Select");
  ASSERT_EQ(state.tables.benefit_period_table.size(), 6u);
  EXPECT_EQ(state.tables.benefit_period_table[0].bp, 730);
  EXPECT_EQ(state.tables.benefit_period_table[2].bp, 99999);
  EXPECT_EQ(state.tables.benefit_period_table[2].max, 79);
  EXPECT_EQ(state.tables.benefit_period_table[5].min, 70);
  ASSERT_EQ(state.tables.elimination_period_table.size(), 6u);
  EXPECT_EQ(state.tables.elimination_period_table[0].ep, 30);
  EXPECT_EQ(state.tables.elimination_period_table[5].ep, 365);
  EXPECT_EQ(state.tables.home_care_table[0].homecare, 50);
  ASSERT_EQ(state.tables.benefit_max_table.size(), 3u);
  EXPECT_EQ(state.tables.benefit_max_table[0].max_amount, 300);
  EXPECT_EQ(state.tables.benefit_max_table[0].max_age, 79);
  EXPECT_EQ(state.tables.benefit_max_table[1].max_amount, 200);
  EXPECT_EQ(state.tables.benefit_max_table[1].min_age, 70);
  // NE is not NY, so both couples' footnotes come from position 1 of the discount table and read
  // 10%.
  EXPECT_EQ(state.tables.discount_table.size(), 8u);
  EXPECT_EQ(state.tables.couples_one_insured_note, "***10% if only one becomes insured.");
  EXPECT_EQ(state.tables.couples_one_covered_note, "***10% if only one becomes covered.");
  EXPECT_TRUE(t.messages().empty());
}

TEST(LoadPlanInfoTables, NewYorkFootnoteReadsPositionSeven) {
  TestReporter t;
  PlanState state = fixture_state();
  state.selection.current_state_code = "NY";
  ASSERT_TRUE(bfLoadPlanInfoTables(t.reporter, state, 0));
  // In NY the footnote is taken from position 7 instead, which holds 12%.
  EXPECT_EQ(state.tables.couples_one_insured_note, "***12% if only one becomes insured.");
}

TEST(LoadPlanInfoTables, FirstEmptyTableStopsTheLoad) {
  struct Case {
    const char* change;
    const char* message;
  };
  // Each change leaves one table without rows, or drops its rows out of a join; the first loader
  // that finds nothing is the one reported, at severity 2, and the call returns false instead of
  // aborting.
  const Case cases[] = {
      {"DELETE FROM plan_type;", "Failed to load plan type."},
      {"DELETE FROM bio;", "Failed to load Inflation Protection option."},
      {"DELETE FROM opt;", "Failed to load information on available riders."},
      {"DELETE FROM bp;", "Failed to load Benefit Period."},
      // A benefit period whose age range is missing drops out of the join.
      {"UPDATE bp SET Age_Range = 9;", "Failed to load Benefit Period."},
      {"DELETE FROM ep;", "Failed to load Elimination Period."},
      {"DELETE FROM home_care;", "Failed to load Home Care percentage."},
      // The benefit periods join the age ranges, so they fail first.
      {"DELETE FROM age_range;", "Failed to load Benefit Period."},
      {"DELETE FROM benefit_max;", "Failed to load allowable Benefit Maximum range for plan."},
      {"DELETE FROM discount;", "Failed to load Discount information."},
      // Too short for the footnote's position 7 in New York.
      {"DELETE FROM discount WHERE id > 5;", "Failed to load Discount information."},
  };
  for (const auto& c : cases) {
    TestReporter t;
    PlanState state = fixture_state(c.change);
    // NY is set so that a discount table with only five rows is too short for position 7.
    state.selection.current_state_code = "NY";
    EXPECT_FALSE(bfLoadPlanInfoTables(t.reporter, state, 0)) << c.change;
    EXPECT_EQ(t.messages(),
              std::vector<std::string>{std::string("2||Fatal Error loading Plan information: ") + c.message})
        << c.change;
  }
}

TEST(LoadPlanInfoTables, EmptyHomeCareLeavesTheLaterTablesUnloaded) {
  TestReporter t;
  // Home care is the sixth loader: the elimination periods before it are loaded, and plan ages,
  // benefit maximums and discounts after it stay empty.
  PlanState state = fixture_state("DELETE FROM home_care;");
  EXPECT_FALSE(bfLoadPlanInfoTables(t.reporter, state, 0));
  EXPECT_FALSE(state.tables.elimination_period_table.empty());
  EXPECT_TRUE(state.tables.plan_age_table.empty());
  EXPECT_TRUE(state.tables.benefit_max_table.empty());
  EXPECT_TRUE(state.tables.discount_table.empty());
}

TEST(LoadPlanInfoTables, ShortDiscountTableIsEnoughOutsideNewYork) {
  TestReporter t;
  // Five discount rows reach position 1, which is all NE needs, so the load succeeds.
  PlanState state = fixture_state("DELETE FROM discount WHERE id > 5;");
  state.selection.current_state_code = "NE";
  EXPECT_TRUE(bfLoadPlanInfoTables(t.reporter, state, 0));
}

TEST(LoadPlanInfoTables, DatabaseFailureIsReportedUnderTheLoader) {
  TestReporter t;
  // A dropped table is a database failure, not an empty result: it is reported at severity
  // kUnexpected under the DBFunctions module and the failing loader's routine, and the run aborts.
  PlanState state = fixture_state("DROP TABLE bio;");
  EXPECT_THROW(bfLoadPlanInfoTables(t.reporter, state, 0), messages::RunAborted);
  const auto& e = t.reporter.errors.Item(1);
  EXPECT_EQ(e.severity, messages::kUnexpected);
  EXPECT_EQ(e.module, "DBFunctions");
  EXPECT_EQ(e.routine, "Function LoadBIOTbl");
  EXPECT_EQ(e.description,
            "The query could not be prepared: no such table: bio.  Please give this message to technical "
            "support help.");
}

TEST(LoadPlanInfoTables, ValueOutOfRangeIsAnOverflow) {
  TestReporter t;
  // 300 does not fit the field, so the load aborts with error number 6 under LoadBIOTbl instead of
  // storing a cut-down value.
  PlanState state = fixture_state("UPDATE bio SET bio = 300 WHERE rowid = 2;");
  EXPECT_THROW(bfLoadPlanInfoTables(t.reporter, state, 0), messages::RunAborted);
  EXPECT_EQ(t.reporter.errors.Item(1).number, 6);
  EXPECT_EQ(t.reporter.errors.Item(1).routine, "Function LoadBIOTbl");
}

// Company 99 reads alternate option, elimination-period and discount tables (one option row, a
// second period of 60, an 11% note) but the same benefit periods as company 0.
TEST(LoadPlanInfoTables, CompanyNinetyNineReadsTheAltTablesButBenefitPeriods) {
  TestReporter t;
  PlanState plain = fixture_state();
  PlanState alt = fixture_state();
  plain.selection.current_state_code = alt.selection.current_state_code = "NE";
  ASSERT_TRUE(bfLoadPlanInfoTables(t.reporter, plain, 0));
  ASSERT_TRUE(bfLoadPlanInfoTables(t.reporter, alt, 99));
  EXPECT_EQ(plain.tables.option_table.size(), 2u);
  EXPECT_EQ(alt.tables.option_table.size(), 1u);
  EXPECT_EQ(plain.tables.elimination_period_table[1].ep, 90);
  EXPECT_EQ(alt.tables.elimination_period_table[1].ep, 60);
  EXPECT_EQ(alt.tables.couples_one_insured_note, "***11% if only one becomes insured.");
  ASSERT_EQ(alt.tables.benefit_period_table.size(), plain.tables.benefit_period_table.size());
  for (std::size_t i = 0; i < alt.tables.benefit_period_table.size(); ++i)
    EXPECT_EQ(alt.tables.benefit_period_table[i].bp, plain.tables.benefit_period_table[i].bp);
}

// Companies 0, 8 and 10 give the same filtered list; "NE1 ne2" shows that states sort together
// ignoring case before the plan type decides. Company 3 keeps its own DUM plan type 0, and 99 adds
// the unavailable HI and TX.
TEST(StatePlans, ByCompanyCode) {
  struct Case {
    int company;
    const char* keys;
  };
  const Case cases[] = {
      // Available rows of available states, without "DUM" plans, ordered by
      // state ignoring case, then plan type.
      {0, "CA2 NE1 ne2 NY3 "},
      {8, "CA2 NE1 ne2 NY3 "},
      {10, "CA2 NE1 ne2 NY3 "},
      // The company's own table and states, "DUM" plans included.
      {3, "NE0 NE1 "},
      // Everything in state_plan, unfiltered.
      {99, "CA2 HI1 NE0 NE1 ne2 NY3 TX1 "},
  };
  for (const auto& c : cases) {
    TestReporter t;
    PlanState state = fixture_state();
    // Catching the abort turns it into a test failure that shows the reported message, and the
    // loop goes on to the next company.
    try {
      EXPECT_TRUE(get_state_plans(t.reporter, state, static_cast<std::uint8_t>(c.company), true)) << c.company;
    } catch (const messages::RunAborted&) {
      ADD_FAILURE() << c.company << " " << t.messages().at(0);
    }
    EXPECT_EQ(state_plan_keys(state), c.keys) << c.company;
  }
}

TEST(StatePlans, RowValues) {
  TestReporter t;
  PlanState state = fixture_state();
  ASSERT_TRUE(get_state_plans(t.reporter, state, 0, true));
  // Index 1 is NE1 and index 3 is NY3 in the order checked above.
  const StatePlanRow& ne = state.tables.state_plan_table[1];
  EXPECT_EQ(ne.plan_factor, 0.95f);
  EXPECT_EQ(ne.age_range_tbl, 1);
  EXPECT_EQ(ne.disc_tbl, 4);
  EXPECT_EQ(state.tables.state_plan_table[3].nfo_tbl, 1);
  EXPECT_EQ(state.tables.state_plan_table[3].ep_tbl, 2);
}

TEST(StatePlans, NoneQualifyingIsFatal) {
  TestReporter t;
  // Company 3 offers only NE, so deleting NE from its table leaves no qualifying row and the run
  // aborts with the fatal message.
  PlanState state = fixture_state("DELETE FROM state_plan_NE_Tarns WHERE state_code = 'NE';");
  EXPECT_THROW(get_state_plans(t.reporter, state, 3, true), messages::RunAborted);
  EXPECT_EQ(t.messages(),
            std::vector<std::string>{"4||There are no available plans for the state or company selected."});
}

TEST(StatePlans, StandaloneShowsTheLoadError) {
  TestReporter t;
  // With the reporter stand-alone, the load error is also shown through the sink under its own
  // title before the run aborts.
  t.reporter.flags.under_host = false;
  PlanState state = fixture_state("DELETE FROM state_plan;");
  EXPECT_THROW(get_state_plans(t.reporter, state, 0, false), messages::RunAborted);
  ASSERT_EQ(t.sink.shown.size(), 1u);
  EXPECT_EQ(t.sink.shown[0].title, "Load plan options error:");
}

TEST(Database, ParametersAreBoundNeverSpliced) {
  const auto db = make_plan_fixture();
  // The quoted text is bound as one value and compared literally, so it matches no state rather
  // than widening the condition.
  const Value name[] = {std::string("NE' OR '1'='1")};
  EXPECT_TRUE(db->query("SELECT state_number FROM state WHERE state_code = ?", name).empty());
  const Value ne[] = {std::string("ne")};
  // Lower-case "ne" still finds the row, and the result column is read back under its upper-case
  // name.
  const ResultSet rows = db->query("SELECT state_number FROM state WHERE state_code = ?", ne);
  ASSERT_EQ(rows.size(), 1u);
  EXPECT_EQ(std::get<std::int64_t>(rows.at(0, "STATE_NUMBER")), 27);
}

// A fixed text and a shorter one starting at the same address are two
// queries, each run as written however often they alternate.
TEST(Database, FixedQueriesKeepTheirOwnStatements) {
  const auto db = make_plan_fixture();
  constexpr std::string_view kBoth = "SELECT 1 UNION ALL SELECT 2";
  constexpr FixedQuery both(kBoth);
  // "SELECT 1" begins at the same address as kBoth; alternating the two over two rounds checks
  // that each still runs as its own text, with 2 rows and then 1.
  constexpr FixedQuery first(kBoth.substr(0, 8));
  const auto count = [&](FixedQuery sql) {
    int rows = 0;
    db->query_each(sql, {}, [&](const RowView&) { ++rows; });
    return rows;
  };
  for (int round = 0; round < 2; ++round) {
    EXPECT_EQ(count(both), 2) << round;
    EXPECT_EQ(count(first), 1) << round;
  }
  // The plain string form of query runs the full text too.
  EXPECT_EQ(db->query(kBoth).size(), 2u);
}

TEST(Database, RefusesToWrite) {
  const auto db = make_plan_fixture();
  // A statement that would change the data throws PlatformError, just as a query naming an unknown
  // column does.
  EXPECT_THROW(db->query("DELETE FROM state"), base::PlatformError);
  EXPECT_THROW(db->query("SELECT nope FROM state"), base::PlatformError);
}

TEST(OpenDB, MissingFileIsFatal) {
  TestReporter t;
  PlanState state;
  // A folder that does not exist ends the run with "Database not found" at severity 4.
  EXPECT_THROW(OpenDB(t.reporter, state, "/nonexistent-folder/"), messages::RunAborted);
  EXPECT_EQ(t.messages(), std::vector<std::string>{"4||Database not found"});
}

TEST(OpenDB, ForeignFileCannotBeOpened) {
  const std::string folder = ::testing::TempDir() + "opendb_foreign/";
  std::filesystem::create_directories(folder);
  // The file is found under this name, since the message is not "Database not found", but its
  // contents are not a database, so opening fails.
  base::write_file_atomic(folder + "db.SQLITE", "not a database, just text that is long enough to look like one");
  TestReporter t;
  PlanState state;
  EXPECT_THROW(OpenDB(t.reporter, state, folder), messages::RunAborted);
  EXPECT_EQ(t.messages(), std::vector<std::string>{"4||Database could not be opened"});
  std::filesystem::remove_all(folder);
}

TEST(OpenDB, ShippedFileOpensReadOnlyAndLoads) {
  const std::string path = testsupport::shipped_database_path();
  // Needs the shipped database from the build; without it the test is skipped.
  if (path.empty()) GTEST_SKIP() << "the shipped database is not built";
  TestReporter t;
  PlanState state;
  // OpenDB is given the folder with a trailing slash, not the file path.
  const std::string folder = std::filesystem::path(path).parent_path().string() + "/";
  ASSERT_TRUE(OpenDB(t.reporter, state, folder));
  state.selection.current_state_code = "NY";
  ASSERT_TRUE(bfLoadPlanInfoTables(t.reporter, state, 0));
  ASSERT_TRUE(get_state_plans(t.reporter, state, 0, true));
  EXPECT_EQ(state.tables.couples_one_insured_note, "***10% if only one becomes insured.");
  for (const auto& row : state.tables.state_plan_table)
    EXPECT_NE(state.tables.plan_type_table.at(row.plan_type_tbl).code, "DUM");
  close_database(state.tables);
  // Closing leaves the pointer null, so the database is seen as closed afterwards.
  EXPECT_EQ(state.tables.db, nullptr);
}

TEST(ShippedDatabase, StateInfoIgnoresCase) {
  const std::string path = testsupport::shipped_database_path();
  if (path.empty()) GTEST_SKIP() << "the shipped database is not built";
  struct Case {
    const char* code;
    bool available;
    std::int16_t number;
  };
  // The shipped numbers differ from the small test database; "hi" returns false but still sets its
  // number, 15.
  const Case cases[] = {{"NY", true, 36}, {"ny", true, 36}, {"tX", true, 48}, {"hi", false, 15}};
  TestReporter t;
  PlanState state;
  state.tables.db = SqliteDatabase::open_read_only(path);
  for (const auto& c : cases) {
    EXPECT_EQ(get_state_info(t.reporter, state, c.code), c.available) << c.code;
    EXPECT_EQ(state.selection.current_state_number, c.number) << c.code;
    EXPECT_EQ(state.selection.current_state_code, c.code);
  }
  state.selection.current_state_number = 0;
  // Codes too short, too long or carrying a trailing space are not found, so the number reset to 0
  // just before stays 0.
  for (const char* missing : {"N", "NYX", "Ny "}) {
    EXPECT_FALSE(get_state_info(t.reporter, state, missing)) << missing;
    EXPECT_EQ(state.selection.current_state_number, 0) << missing;
  }
  EXPECT_TRUE(t.messages().empty());
}

TEST(ShippedDatabase, StatePlansByCompanyCode) {
  const std::string path = testsupport::shipped_database_path();
  if (path.empty()) GTEST_SKIP() << "the shipped database is not built";
  struct Case {
    int company;
    // Filled with the states a company may offer; empty for the companies not limited to
    // particular states.
    std::vector<std::string> states;  // the only states offered; empty: any
    bool dummy;                       // "DUM" plan types offered
    bool unavailable_state;           // a state whose state row is unavailable
  };
  const Case cases[] = {
      {0, {}, false, false},    {1, {"KS", "MO"}, true, false}, {2, {"LA"}, true, false}, {3, {"NE"}, true, false},
      {4, {"OK"}, true, false}, {5, {"PA"}, true, false},       {7, {}, false, false},    {99, {}, true, true},
  };
  for (const auto& c : cases) {
    TestReporter t;
    PlanState state;
    state.tables.db = SqliteDatabase::open_read_only(path);
    // The plan types load first because the loop below looks up each row's plan-type code in
    // plan_type_table.
    ASSERT_TRUE(LoadPlanTypeTbl(t.reporter, state.tables, static_cast<std::uint8_t>(c.company)));
    ASSERT_TRUE(get_state_plans(t.reporter, state, static_cast<std::uint8_t>(c.company), true)) << c.company;
    bool dummy = false;
    bool hawaii = false;
    for (const auto& row : state.tables.state_plan_table) {
      if (!c.states.empty()) {
        EXPECT_NE(std::find(c.states.begin(), c.states.end(), row.state_code), c.states.end())
            << c.company << " " << row.state_code;
      }
      dummy = dummy || state.tables.plan_type_table.at(row.plan_type_tbl).code == "DUM";
      // HI is the unavailable state, so it may appear only for company 99, whose rows are not
      // filtered.
      hawaii = hawaii || row.state_code == "HI";
    }
    EXPECT_EQ(dummy, c.dummy) << c.company;
    EXPECT_EQ(hawaii, c.unavailable_state) << c.company;
  }
}

// A batch's jobs read the loaded tables through fronts of their own: every
// front sees the rows one kept, and a run that changes a table it borrowed
// changes its own copy only.
TEST(PlanRowsCache, FrontsBorrowTheSharedRowsAndChangesCopyThem) {
  PlanRowsCache shared;
  // Two fronts built on the same shared cache, as two jobs of a batch would hold.
  PlanRowsCache first(shared);
  PlanRowsCache second(shared);
  PlanRows rows;
  rows.bio_table = {BIORow{1, 2, "Compound"}};
  // Rows are kept by company code and flag; a different flag or company finds nothing.
  first.keep(3, false, rows);
  EXPECT_FALSE(second.find(3, true));
  EXPECT_FALSE(second.find(4, false));

  auto mine = first.find(3, false);
  auto theirs = second.find(3, false);
  ASSERT_TRUE(mine && theirs);
  // Both fronts see the same storage: the rows are borrowed, not copied.
  EXPECT_EQ(mine->bio_table.data(), theirs->bio_table.data());
  // edit() gives this front its own copy first, so the other front and the shared cache still read
  // "Compound".
  mine->bio_table.edit()[0].txt = "Changed";
  EXPECT_EQ(mine->bio_table[0].txt, "Changed");
  EXPECT_EQ(theirs->bio_table[0].txt, "Compound");
  EXPECT_EQ(shared.find(3, false)->bio_table[0].txt, "Compound");

  // The state-plan rows, kept per company and state.
  first.keep_state_plans(3, "NE", SharedTable<StatePlanRow>{StatePlanRow{"NE", 2}});
  EXPECT_FALSE(second.find_state_plans(3, "KS"));
  EXPECT_FALSE(second.find_state_plans(4, "NE"));
  auto my_state = first.find_state_plans(3, "NE");
  auto their_state = second.find_state_plans(3, "NE");
  ASSERT_TRUE(my_state && their_state);
  EXPECT_EQ(my_state->data(), their_state->data());
  my_state->edit()[0].plan_type_tbl = 5;
  // Editing through one front leaves the shared state-plan rows with plan type 2.
  EXPECT_EQ((*shared.find_state_plans(3, "NE"))[0].plan_type_tbl, 2);
}

}  // namespace
}  // namespace ltc::plans
