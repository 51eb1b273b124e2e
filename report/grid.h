// An in-memory grid (rows of cell texts with a header row) that the canvas
// renders onto the page, the way the report draws its benefit and premium
// grids.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "report/table.h"

namespace ltc::report {

struct GridModel {
  std::vector<std::vector<std::string>> cells;  // row-major, Windows-1252
  int fixed_rows = 1;                           // header rows, shaded and repeated
  std::vector<Align> column_align;              // Left when missing
  std::vector<int> column_width;                // twips; 0 or missing: measured
  std::vector<bool> merge_row;                  // joins equal neighbours in that row
  double font_size = 0;                         // points; 0: the canvas font
  int cell_padding = 40;                        // extra twips each side of a measured column

  // A grid whose header row and column alignments come from a format string
  // "<Age|^Year|>Premium" (alignment character, then the heading).
  static GridModel from_format(std::string_view format);

  int column_count() const;
  void set(int row, int column, std::string text);
};

}  // namespace ltc::report
