// The canvas's tables: a table described in full, from its format-and-data
// string or cell by cell, laid out row by row with page breaks between rows.
#include <algorithm>

#include "report/canvas.h"
#include "report/canvas_metrics.h"

namespace ltc::report {

using canvas_metrics::kCellPadX;
using canvas_metrics::kCellPadY;
using canvas_metrics::whole;

void Canvas::draw_table_text(std::string_view format_and_data) {
  TableLayout layout = parse_table(format_and_data);
  // The canvas's current border setting replaces any border in the parsed layout.
  layout.border = table_border_;
  draw_table(layout);
}

// Each cell is wrapped to the width of the columns it spans, less the horizontal padding. The row
// is as tall as its tallest cell plus vertical padding: cells of 1 and 3 lines at 240 twips give
// 720 + 40 = 760.
Canvas::RowLayout Canvas::lay_out_row(const TableLayout& table, const std::vector<TableCell>& row) {
  RowLayout out;
  out.cells.resize(row.size());
  int height = 0;
  for (std::size_t c = 0; c < row.size() && c < table.columns.size(); ++c) {
    const TableCell& cell = row[c];
    FontStyle font = font_;
    if (cell.bold) font.bold = *cell.bold;
    if (cell.font_size) font.size = *cell.font_size;
    int w = 0;
    for (std::size_t k = c; k < c + static_cast<std::size_t>(std::max(cell.column_span, 1)) && k < table.columns.size();
         ++k)
      w += table.columns[k].width;
    const double inner = std::max(w - 2 * kCellPadX, 1);
    out.cells[c] = lay_out(cell.spans, font, inner, inner);
    const int lh = line_height_of(font);
    height = std::max(height, static_cast<int>(out.cells[c].size()) * lh);
    // Columns covered by a span are skipped and keep empty layouts, which draw_row also skips.
    c += static_cast<std::size_t>(std::max(cell.column_span, 1)) - 1;
  }
  // A row with no text still takes one line of the current font.
  if (height == 0) height = line_height_of(font_);
  out.height = height + 2 * kCellPadY;
  return out;
}

void Canvas::draw_row(const TableLayout& table, const std::vector<TableCell>& row, const RowLayout& layout, int top,
                      bool first_row, bool last_row) {
  const int left = margin_left_;
  const int bottom = top + layout.height;
  int table_width = 0;
  for (const auto& col : table.columns) table_width += col.width;
  const auto b = table.border;

  int x = left;
  for (std::size_t c = 0; c < row.size() && c < table.columns.size(); ++c) {
    const TableCell& cell = row[c];
    const auto span = static_cast<std::size_t>(std::max(cell.column_span, 1));
    int w = 0;
    for (std::size_t k = c; k < c + span && k < table.columns.size(); ++k) w += table.columns[k].width;
    // The background is added before the text, so the text is drawn over it.
    if (cell.back_color) page().add(Rect{x, top, w, layout.height, 0, Color{}, true, *cell.back_color});
    FontStyle font = font_;
    if (cell.bold) font.bold = *cell.bold;
    if (cell.font_size) font.size = *cell.font_size;
    const Align align = cell.align.value_or(table.columns[c].align);
    const int lh = line_height_of(font);
    const double ascent = ascent_of(font);
    const auto& lines = layout.cells[c];
    for (std::size_t i = 0; i < lines.size(); ++i) {
      const double inner = w - 2.0 * kCellPadX;
      double tx = x + kCellPadX;
      if (align == Align::Centre) tx += (inner - lines[i].width) / 2;
      if (align == Align::Right) tx += inner - lines[i].width;
      // The baseline of line i is the top, plus the padding, the ascent and i line heights.
      draw_line_pieces(lines[i], tx, whole(top + kCellPadY + ascent + static_cast<double>(i) * lh), font);
    }
    // With All, each cell gets its own box, so shared edges are drawn twice.
    if (b == TableBorder::All) page().add(Rect{x, top, w, layout.height, 15, Color{}, false, {}});
    // Column rules go at the left edge of each cell except the first; the outer edges are added
    // below.
    if ((b == TableBorder::Columns || b == TableBorder::ColumnsTopBottom) && c > 0)
      page().add(Line{x, top, x, bottom, 15, {}});
    x += w;
    c += span - 1;
  }
  const int right = left + table_width;
  auto hline = [&](int y) { page().add(Line{left, y, right, y, 15, {}}); };
  const bool top_rule = b == TableBorder::Top || b == TableBorder::TopBottom || b == TableBorder::Box ||
                        b == TableBorder::Columns || b == TableBorder::ColumnsTopBottom;
  const bool bottom_rule = b == TableBorder::Bottom || b == TableBorder::TopBottom || b == TableBorder::Box ||
                           b == TableBorder::Columns || b == TableBorder::ColumnsTopBottom;
  // Top and bottom rules are drawn only at the start of each page's part of the table and after
  // the table's last row.
  if (first_row && top_rule) hline(top);
  if (last_row && bottom_rule) hline(bottom);
  if (b == TableBorder::Box || b == TableBorder::Columns || b == TableBorder::ColumnsTopBottom) {
    page().add(Line{left, top, left, bottom, 15, {}});
    page().add(Line{right, top, right, bottom, 15, {}});
  }
}

void Canvas::draw_table(const TableLayout& table) {
  ensure_document();
  x_ = margin_left_;
  // The header count is clamped to 0..rows.
  const std::size_t header = std::min(static_cast<std::size_t>(std::max(table.header_rows, 0)), table.rows.size());
  // decorate works on a copy: header cells become bold and take the header colour unless they
  // already set their own.
  auto decorate = [&](std::size_t r) {
    std::vector<TableCell> row = table.rows[r];
    if (r < header) {
      for (auto& cell : row) {
        if (!cell.bold) cell.bold = true;
        if (!cell.back_color && table.header_back_color) cell.back_color = table.header_back_color;
      }
    }
    return row;
  };
  bool segment_start = true;
  for (std::size_t r = 0; r < table.rows.size(); ++r) {
    const auto row = decorate(r);
    const RowLayout layout = lay_out_row(table, row);
    const bool last = r + 1 == table.rows.size();
    // Rows are never split. A row that does not fit closes the part of the table on this page with
    // a bottom rule, then moves to a new page where the header rows are drawn again. For the first
    // row there is nothing to close.
    if (needs_break(layout.height)) {
      // Close the part of the table on this page, then repeat the header.
      if (r > 0) {
        const int y = y_;
        const auto b = table.border;
        if (b == TableBorder::Bottom || b == TableBorder::TopBottom || b == TableBorder::Box ||
            b == TableBorder::Columns || b == TableBorder::ColumnsTopBottom) {
          int w = 0;
          for (const auto& col : table.columns) w += col.width;
          page().add(Line{margin_left_, y, margin_left_ + w, y, 15, {}});
        }
      }
      new_page();
      segment_start = true;
      // A header row that itself breaks is drawn once on the new page, not repeated.
      if (r >= header) {
        for (std::size_t h = 0; h < header; ++h) {
          const auto hrow = decorate(h);
          const RowLayout hl = lay_out_row(table, hrow);
          draw_row(table, hrow, hl, y_, segment_start, false);
          segment_start = false;
          y_ += hl.height;
        }
      }
    }
    draw_row(table, row, layout, y_, segment_start, last);
    segment_start = false;
    y_ += layout.height;
  }
  // The pen ends at the left margin, directly below the last row.
  x_ = margin_left_;
}

CellTable Canvas::start_table() {
  pending_table_ = TableLayout{};
  // The border is taken from `table_border_` when the table is started, not when it is drawn.
  pending_table_.border = table_border_;
  return CellTable(pending_table_);
}

void Canvas::end_table() {
  const TableLayout table = std::move(pending_table_);
  // `pending_table_` is reset, so a second end_table draws a table with no rows and only moves the
  // pen to the left margin.
  pending_table_ = TableLayout{};
  draw_table(table);
}

}  // namespace ltc::report
