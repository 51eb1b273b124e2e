// Table descriptions shared by the `Table` format-and-data string, the
// cell-by-cell tables and the rich-text cells.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "report/display_list.h"

namespace ltc::report {

enum class Align { Left, Centre, Right, Justify };

// Border styles of a table, by the codes the report pages use.
enum class TableBorder {
  None = 0,
  Bottom = 1,
  Top = 2,
  TopBottom = 3,
  Box = 4,
  Columns = 5,
  ColumnsTopBottom = 6,
  All = 7,
};

// A piece of cell text in one style. Superscript pieces are set smaller and
// raised.
struct Span {
  std::string text;
  bool superscript = false;
  bool bold = false;
  bool italic = false;
  bool underline = false;
  friend bool operator==(const Span&, const Span&) = default;
};

struct TableCell {
  std::vector<Span> spans;
  std::optional<Align> align;       // the column's alignment when unset
  std::optional<bool> bold;         // the table font's weight when unset
  std::optional<double> font_size;  // points
  std::optional<Color> back_color;
  int column_span = 1;
};

struct TableColumn {
  Align align = Align::Left;
  int width = 0;  // twips
};

struct TableLayout {
  std::vector<TableColumn> columns;
  std::vector<std::vector<TableCell>> rows;
  TableBorder border = TableBorder::None;
  int header_rows = 0;  // repeated at the top of a continuation page
  std::optional<Color> header_back_color;
};

// A table built cell by cell: set its size, then columns and cells, in any
// order; cells outside the size grow it.
class CellTable {
 public:
  explicit CellTable(TableLayout& layout) : layout_(layout) {}
  CellTable& size(int rows, int columns);
  CellTable& column(int column, int width, Align align = Align::Left);
  CellTable& text(int row, int column, std::string_view text);  // rich text when in braces
  CellTable& align(int row, int column, Align align);
  CellTable& bold(int row, int column, bool on = true);
  CellTable& font_size(int row, int column, double points);
  CellTable& back_color(int row, int column, Color color);
  CellTable& span(int row, int column, int columns);
  CellTable& border(TableBorder border);
  CellTable& header_rows(int rows, std::optional<Color> back_color = std::nullopt);

 private:
  TableCell& cell(int row, int column);
  TableLayout& layout_;
};

// Parses "<1440|^2000|>1200;a|b|c;d|e|f;": column formats ("<" left, "^"
// centre, ">" right, then a width in twips), then rows separated by ";" with
// cells separated by "|". A trailing ";" ends the last row; a cell enclosed
// in braces is rich text. Malformed widths count as 0.
TableLayout parse_table(std::string_view format_and_data);

// The spans of one cell: plain text is one span; "{...}" is rich text where
// "{\super TM}" is a superscript group ("\super" ends at its one delimiting
// blank, so "{\super  ®}" holds " ®"), "\b", "\i", "\ul" (and "\b0", "\i0",
// "\ul0", "\ulnone", "\plain") switch styles, and "\\", "\{", "\}" are the
// literal characters.
std::vector<Span> parse_cell_text(std::string_view text);

}  // namespace ltc::report
