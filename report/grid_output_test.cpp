/*
 * Tests the grid file layout, reading it back and rejecting damaged files, the Ohio rate-guide
 * heading, and WriteGrid under the host. The host case writes into a temporary folder named after
 * the process id and removes it afterwards.
 */
#include "report/grid_output.h"

#include <gtest/gtest.h>

#include <filesystem>

#include "base/files.h"
#include "report/fixed_measurer.h"
#include "report/report_test_support.h"

namespace ltc::report {
namespace {

GridModel sample_grid() {
  GridModel grid = GridModel::from_format("^Year|>No BIO|>Compound BIO");
  grid.cells.push_back({"1", "$150", "$158"});
  // The row is padded to the header's three columns when it is written.
  grid.cells.push_back({"2", "N/A"});  // a short row reads back with an empty cell
  grid.cells.push_back({"3", "Caf\xE9", ""});
  return grid;
}

TEST(GridValues, LayoutIsLittleEndianCountsThenLengthPrefixedCells) {
  GridModel grid = GridModel::from_format("<A|>B");
  grid.cells.push_back({"x", "\xE9t\xE9"});
  const std::string bytes = grid_values_bytes(grid);
  const auto cell = [](std::string_view text) {
    // Only the low byte of the length is set, which is enough for texts shorter than 256 bytes.
    return std::string{static_cast<char>(text.size()), 0, 0, 0} + std::string(text);
  };
  // Two rows, because the header row counts, and two columns. The counts are followed by the four
  // cells in row order.
  const std::string want =
      std::string("\x02\x00\x00\x00\x02\x00\x00\x00", 8) + cell("A") + cell("B") + cell("x") + cell("\xE9t\xE9");
  EXPECT_EQ(bytes, want);
}

TEST(GridValues, RoundTripKeepsEveryCellAndTheHeader) {
  const GridModel grid = sample_grid();
  const GridModel back = read_grid_values(grid_values_bytes(grid));
  ASSERT_EQ(back.cells.size(), 4u);
  EXPECT_EQ(back.cells[0], (std::vector<std::string>{"Year", "No BIO", "Compound BIO"}));
  EXPECT_EQ(back.cells[2], (std::vector<std::string>{"2", "N/A", ""}));
  EXPECT_EQ(back.cells[3][1], "Caf\xE9");
  // An empty grid writes zero rows and zero columns and reads back with no rows.
  EXPECT_EQ(read_grid_values(grid_values_bytes(GridModel{})).cells.size(), 0u);
}

TEST(GridValues, DamagedFilesAreRejected) {
  const std::string good = grid_values_bytes(sample_grid());
  struct Case {
    const char* what;
    std::string bytes;
    const char* reason;
  };
  // The last cell of the sample is empty, so dropping one byte cuts its length. Dropping five
  // removes that length and the final byte of "Caf\xE9".
  const Case cases[] = {
      {"empty", "", "it ends inside the row count"},
      {"cut in a length", good.substr(0, good.size() - 1), "it ends inside a cell length"},
      {"cut in a cell", good.substr(0, good.size() - 5), "it ends inside a cell"},
      {"trailing byte", good + "x", "bytes follow the last cell"},
      {"negative rows", std::string("\xFF\xFF\xFF\xFF\x01\x00\x00\x00", 8), "a negative row or column count"},
      {"huge counts", std::string("\xFF\xFF\xFF\x7F\xFF\xFF\xFF\x7F", 8),
       "it holds fewer cells than its row and column counts say"},
      {"negative length", std::string("\x01\x00\x00\x00\x01\x00\x00\x00\xFE\xFF\xFF\xFF", 12),
       "a negative cell length"},
  };
  for (const Case& c : cases) {
    try {
      read_grid_values(c.bytes);
      ADD_FAILURE() << c.what << " was accepted";
    } catch (const std::runtime_error& e) {
      EXPECT_EQ(std::string(e.what()), std::string("The grid values file is damaged: ") + c.reason + ".") << c.what;
    }
  }
}

TEST(RateGuideHeader, OhioNamesInflationProtection) {
  EXPECT_EQ(rate_guide_header("OH"), "^Age|^Inflation Protection|^Elimination-Period|>Rate");
  EXPECT_EQ(rate_guide_header("TX"), "^Age|^Benefit Increase|^Elimination-Period|>Rate");
}

TEST(WriteGrid, UnderTheHostTheGridIsDrawnBelowTheOverviewAsPages) {
  const auto dir = std::filesystem::temp_directory_path() / ("ostrel_grid_" + std::to_string(::getpid()));
  std::filesystem::remove_all(dir);
  std::filesystem::create_directories(dir);
  testing::CaseFixture f;
  testing::TextRenderer renderer;
  f.ctx.renderer = &renderer;
  f.ctx.app_path = "/nonexistent/";
  f.ctx.relay_path = dir.string() + "/";
  f.ctx.under_host = true;
  // Display mode 2 selects the "Rate Guide" title block.
  f.ctx.display_mode = 2;
  WriteGrid(f.ctx, sample_grid(), 4, 1, f.client);

  EXPECT_EQ(f.ctx.page_count, 1);
  const std::string page = base::read_file((dir / "page1.emf").string()).value_or("<missing>");
  const std::size_t title = page.find("Rate Guide");
  // Each search starts where the previous match was found, so the test checks the order on the
  // page as well as the presence of each part.
  const std::size_t overview = page.find("Oriel Plus", title);
  const std::size_t heading = page.find("Year\nNo BIO\nCompound BIO\n1\n$150\n$158\n2\nN/A", overview);
  EXPECT_NE(title, std::string::npos) << page;
  EXPECT_NE(overview, std::string::npos) << page;
  EXPECT_NE(heading, std::string::npos) << page;
  EXPECT_TRUE(std::filesystem::exists(dir / "Illustration.pdf"));
  // Under the host, no stand-alone grid file is written.
  EXPECT_FALSE(std::filesystem::exists(dir / "gridvals.dat"));
  EXPECT_EQ(f.reporter.errors.Count(), 0u);
  std::filesystem::remove_all(dir);
}

}  // namespace
}  // namespace ltc::report
