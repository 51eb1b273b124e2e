/*
 * Builds the in-memory grid that the report fills and the canvas or grid file consumes.
 * from_format makes the header row and one alignment per column from a '|'-separated format. set
 * grows the rows and cells on demand, so rows may differ in length, and column_count reports the
 * widest of them.
 */
#include "report/grid.h"

#include <algorithm>

namespace ltc::report {

GridModel GridModel::from_format(std::string_view format) {
  GridModel grid;
  std::vector<std::string> header;
  std::size_t pos = 0;
  for (;;) {
    const auto bar = format.find('|', pos);
    // The last part runs to the end of the format. An empty format still yields one column with an
    // empty heading.
    std::string_view part = format.substr(pos, bar == std::string_view::npos ? std::string_view::npos : bar - pos);
    Align align = Align::Left;
    // Only a leading '<', '^' or '>' is taken as the alignment. "Year" stays Left with its heading
    // unchanged, and "^Year" becomes Centre "Year".
    if (!part.empty() && (part.front() == '<' || part.front() == '^' || part.front() == '>')) {
      align = part.front() == '^' ? Align::Centre : part.front() == '>' ? Align::Right : Align::Left;
      part.remove_prefix(1);
    }
    grid.column_align.push_back(align);
    header.emplace_back(part);
    if (bar == std::string_view::npos) break;
    pos = bar + 1;
  }
  grid.cells.push_back(std::move(header));
  return grid;
}

int GridModel::column_count() const {
  std::size_t n = column_align.size();
  // The alignment count is only a floor; a data row longer than the header widens the grid.
  for (const auto& row : cells) n = std::max(n, row.size());
  return static_cast<int>(n);
}

void GridModel::set(int row, int column, std::string text) {
  const auto r = static_cast<std::size_t>(row);
  const auto c = static_cast<std::size_t>(column);
  // For example, set(3, 2, "x") on a one-row grid adds rows 1 to 3. Only row 3 grows, to three
  // cells. The other new rows stay empty.
  if (cells.size() <= r) cells.resize(r + 1);
  if (cells[r].size() <= c) cells[r].resize(c + 1);
  cells[r][c] = std::move(text);
}

}  // namespace ltc::report
