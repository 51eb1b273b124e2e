#include "report/grid_output.h"

#include <gtest/gtest.h>

namespace ltc::report {
namespace {

GridModel sample_grid() {
  GridModel grid = GridModel::from_format("^Year|>No BIO|>Compound BIO");
  grid.cells.push_back({"1", "$150", "$158"});
  grid.cells.push_back({"2", "N/A"});  // a short row reads back with an empty cell
  grid.cells.push_back({"3", "Caf\xE9", ""});
  return grid;
}

TEST(GridValues, LayoutIsLittleEndianCountsThenLengthPrefixedCells) {
  GridModel grid = GridModel::from_format("<A|>B");
  grid.cells.push_back({"x", "\xE9t\xE9"});
  const std::string bytes = grid_values_bytes(grid);
  const auto cell = [](std::string_view text) {
    return std::string{static_cast<char>(text.size()), 0, 0, 0} + std::string(text);
  };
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
  EXPECT_EQ(read_grid_values(grid_values_bytes(GridModel{})).cells.size(), 0u);
}

TEST(GridValues, DamagedFilesAreRejected) {
  const std::string good = grid_values_bytes(sample_grid());
  struct Case {
    const char* what;
    std::string bytes;
    const char* reason;
  };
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

}  // namespace
}  // namespace ltc::report
