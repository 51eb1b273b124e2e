/*
 * Tests the product line-ups, the cost-of-care query and whole document runs. Free tests check
 * compared_products for each company code, and load_cost_of_care against an in-memory SQLite
 * table. The fixture gives every test its own temporary folder as the relay path and a text
 * renderer, so page files can be read back as the text of their pages. Runs are under the host
 * unless a test switches both the context and the reporter flags off.
 */
#include "report/representative_documents.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "base/files.h"
#include "plans/sqlite_database.h"
#include "report/fixed_measurer.h"
#include "report/report_test_support.h"

namespace ltc::report {
namespace {

// Page files that hold the text of their page.
// `count` states, inserted last index first, so only the ordering of the
// query puts them in order.
std::string cost_table_sql(int count) {
  std::string sql =
      "CREATE TABLE AvgNursingHomeCostofCare (\"Index\" INTEGER PRIMARY KEY, State TEXT, AverageDailyCost REAL, "
      "RoundedAnnualAverage REAL);";
  // Inserted from the highest index down, so the rows read back in order only through the query's
  // ORDER BY.
  for (int i = count; i >= 1; --i) {
    // The daily cost is 150 + i plus a quarter, and the annual figure is rounded down to hundreds
    // by integer division. For i = 1: 151 * 365 = 55115, which gives 55100.
    sql += "INSERT INTO AvgNursingHomeCostofCare VALUES (" + std::to_string(i) + ", 'State " + std::to_string(i) +
           "', " + std::to_string(150 + i) + ".25, " + std::to_string((150 + i) * 365 / 100 * 100) + ");";
  }
  return sql;
}

class RepresentativeDocumentTest : public ::testing::Test {
 protected:
  RepresentativeDocumentTest() {
    // The process id and test name keep the folders of parallel and successive tests apart. Any
    // leftover folder is removed first.
    dir = std::filesystem::temp_directory_path() / ("ostrel_representative_" + std::to_string(::getpid()) + "_" +
                                                    ::testing::UnitTest::GetInstance()->current_test_info()->name());
    std::filesystem::remove_all(dir);
    std::filesystem::create_directories(dir);
    // The tests expect the page files and the PDF in this folder and read them back with file().
    f.ctx.relay_path = dir.string() + "/";
    f.ctx.app_path = "/nonexistent/";  // no module may be loaded
    f.ctx.renderer = &renderer;
    f.ctx.under_host = true;
    f.reporter.flags.under_host = true;
  }
  ~RepresentativeDocumentTest() override { std::filesystem::remove_all(dir); }

  // A missing file reads as "<missing>", so a comparison fails with a readable value instead of
  // throwing.
  std::string file(const std::string& name) { return base::read_file((dir / name).string()).value_or("<missing>"); }

  void print_cost_of_care(int rows) {
    // The database is kept in the fixture so the request's raw pointer stays valid for the whole
    // print.
    db = plans::SqliteDatabase::in_memory(cost_table_sql(rows));
    RepresentativeRequest request;
    request.document = RepresentativeDocument::average_cost_of_care;
    request.db = db.get();
    PrintRepresentativeDocument(f.ctx, request);
  }

  std::filesystem::path dir;
  testing::TextRenderer renderer;
  testing::CaseFixture f;
  std::unique_ptr<plans::Database> db;
};

TEST(ComparedProducts, ColumnsFollowTheAgentsCompany) {
  struct Case {
    std::uint8_t company_code;
    std::vector<std::string_view> want;
  };
  const std::vector<std::string_view> insurer = {"Tamsin Select", "Oriel Plus", "Oriel Plus Limited Pay",
                                                 "Oriel Partnership", "Varden II"};
  // Codes 0, 7 and 99 are unlisted and fall back to the insurer's full line-up.
  const std::vector<Case> cases = {
      {0, insurer},
      {7, insurer},
      {99, insurer},
      {1, {"Tamsin Select", "Oriel Plus", "Oriel Partnership", "Varden II"}},
      {2, {"Tarns Select Individual", "Tamsin Select", "Oriel Plus"}},
      {3, {"Tamsin Select", "Oriel Plus", "Oriel Partnership"}},
      {4, {"Tarns Select Individual", "Tamsin Select", "Oriel Plus"}},
      {5, {"Tamsin Select", "Oriel Plus", "Oriel Plus Limited Pay", "Varden II"}},
  };
  for (const auto& c : cases) {
    std::vector<std::string_view> got;
    for (const ProductFeatures* p : compared_products(c.company_code)) {
      got.push_back(p->name);
      // Every feature of every compared product must have text, or the table would show an empty
      // cell.
      for (std::size_t feature = 0; feature < kFeatureCount; ++feature) {
        EXPECT_FALSE(p->values[feature].empty()) << p->name << " lacks " << feature_heading(Feature(feature));
      }
    }
    EXPECT_EQ(got, c.want) << "company code " << int{c.company_code};
  }
}

TEST(LoadCostOfCare, RowsInIndexOrderWithTheirFigures) {
  const auto db = plans::SqliteDatabase::in_memory(cost_table_sql(3));
  const auto rows = load_cost_of_care(*db);
  ASSERT_EQ(rows.size(), 3u);
  EXPECT_EQ(rows[0].state, "State 1");
  EXPECT_EQ(rows[2].state, "State 3");
  EXPECT_DOUBLE_EQ(rows[0].daily_cost, 151.25);
  EXPECT_DOUBLE_EQ(rows[0].annual_average, 55100);
}

TEST_F(RepresentativeDocumentTest, ProductFeaturesIsOnePageWithBothNotices) {
  // A stale page file is placed in the folder first; the run must still report a single page.
  std::ofstream(dir / "page2.emf") << "an older page";
  RepresentativeRequest request;
  request.company_code = 7;
  request.company_name = "Aldermoor Assurance Company";
  PrintRepresentativeDocument(f.ctx, request);

  EXPECT_EQ(f.ctx.page_count, 1);
  EXPECT_EQ(f.plan.page_count, 1);
  const std::string page = file("page1.emf");
  EXPECT_TRUE(
      page.starts_with("Compare Product Features\nFor Represenative Use Only\nNot For Public Distribution\nALDERMOOR "
                       "ASSURANCE COMPANY\n"))
      << page;
  EXPECT_NE(page.find("\nVarden II\n"), std::string::npos) << page;
  // The footer's two lines and the page number close the page text.
  EXPECT_TRUE(page.ends_with("\nFor Represenative Use Only\nNot For Public Distribution\nPage 1 of 1")) << page;
  EXPECT_EQ(file("Illustration.pdf"), "%PDF pages=1");
  EXPECT_EQ(f.reporter.errors.Count(), 0u);
}

TEST_F(RepresentativeDocumentTest, CostOfCarePagesEachCarryTheSurveyHeaderAndNumber) {
  struct Case {
    int rows;
    int pages;
  };
  // The 52 rows of the shipped table (states, DC, national average) fit one
  // page; longer tables go on below the header repeated on every page.
  const Case cases[] = {{3, 1}, {52, 1}, {90, 2}, {150, 3}};
  for (const auto& c : cases) {
    print_cost_of_care(c.rows);
    ASSERT_EQ(f.ctx.page_count, c.pages) << c.rows << " rows";
    std::string all;
    for (int p = 1; p <= c.pages; ++p) {
      const std::string page = file("page" + std::to_string(p) + ".emf");
      EXPECT_TRUE(page.starts_with("Average Nursing Home Cost of Care\n")) << c.rows << " rows, page " << p;
      EXPECT_NE(page.find("State\nAverage Daily Cost\nRounded Annual Average\n"), std::string::npos) << page;
      EXPECT_TRUE(page.ends_with("Page " + std::to_string(p) + " of " + std::to_string(c.pages))) << page;
      all += page;
    }
    // Every row once, in index order.
    std::size_t at = 0;
    for (int i = 1; i <= c.rows; ++i) {
      // The row text includes the newline and the dollar figure after the state, so "State 1"
      // cannot match inside "State 10".
      const std::string row = "\nState " + std::to_string(i) + "\n$" + std::to_string(150 + i) + ".25\n";
      // Searching from the previous hit checks the order, and the second find checks that the row
      // appears only once.
      const auto found = all.find(row, at);
      ASSERT_NE(found, std::string::npos) << row;
      EXPECT_EQ(all.find(row, found + 1), std::string::npos) << row;
      at = found;
    }
    EXPECT_NE(all.find("About these figures"), std::string::npos);
    EXPECT_FALSE(std::filesystem::exists(dir / ("page" + std::to_string(c.pages + 1) + ".emf")));
  }
  EXPECT_EQ(f.ctx.display_mode, 0);  // the survey header's mode ends with the document
}

TEST_F(RepresentativeDocumentTest, StandAloneWritesThePreviewAndSaysWhere) {
  // Both the context flag and the reporter flag are switched off for a stand-alone run.
  f.ctx.under_host = false;
  f.reporter.flags.under_host = false;
  RepresentativeRequest request;
  PrintRepresentativeDocument(f.ctx, request);

  EXPECT_EQ(f.ctx.page_count, 1);
  EXPECT_EQ(file("Illustration.pdf"), "%PDF pages=1");
  EXPECT_EQ(file("page1.png"), "png1");
  // Stand-alone delivery writes pictures instead of EMF pages, and shows one message titled with
  // the document name.
  EXPECT_FALSE(std::filesystem::exists(dir / "page1.emf"));
  ASSERT_EQ(f.sink.shown.size(), 1u);
  EXPECT_EQ(f.sink.shown[0].title, "Product Features");
}

TEST_F(RepresentativeDocumentTest, MissingCostTableIsAnUnexpectedFailureWithNoPages) {
  db = plans::SqliteDatabase::in_memory("CREATE TABLE state (state_code TEXT);");
  RepresentativeRequest request;
  request.document = RepresentativeDocument::average_cost_of_care;
  request.db = db.get();
  // The missing table makes the query fail. The test expects the failure report to end in
  // RunAborted, with one error counted and no page written.
  EXPECT_THROW(PrintRepresentativeDocument(f.ctx, request), messages::RunAborted);
  EXPECT_EQ(f.ctx.page_count, 0);
  ASSERT_EQ(f.reporter.errors.Count(), 1u);
  EXPECT_FALSE(std::filesystem::exists(dir / "page1.emf"));
}

}  // namespace
}  // namespace ltc::report
