/*
 * Turns table descriptions into a TableLayout, either from one format-and-data string or cell by
 * cell through CellTable. parse_table splits the string on ';' and '|', reads each column format
 * with parse_column and each cell's text with parse_cell_text, which hands braced text to
 * RichParser. RichParser walks the text once, keeps a stack of styles for brace groups, and merges
 * consecutive characters of equal style into one Span. CellTable edits a layout it references and
 * grows rows and columns on demand, so every row keeps one cell per column.
 */
#include "report/table.h"

#include <algorithm>
#include <charconv>

namespace ltc::report {
namespace {

// Always yields at least one part. Empty input gives one empty part, each separator splits, so
// "a||b" gives "a", "", "b", and a trailing separator adds an empty last part.
std::vector<std::string_view> split(std::string_view s, char sep) {
  std::vector<std::string_view> parts;
  std::size_t pos = 0;
  for (;;) {
    const auto next = s.find(sep, pos);
    if (next == std::string_view::npos) {
      parts.push_back(s.substr(pos));
      return parts;
    }
    parts.push_back(s.substr(pos, next - pos));
    pos = next + 1;
  }
}

// Leading blanks are skipped, then an optional '<', '^', '>' or '=' sets the alignment (Left when
// absent). from_chars reads the leading digits, so " >1200" gives Right, 1200; an unparsable, zero
// or negative width becomes 0.
TableColumn parse_column(std::string_view f) {
  TableColumn col;
  while (!f.empty() && f.front() == ' ') f.remove_prefix(1);
  if (!f.empty()) {
    switch (f.front()) {
      case '<':
        col.align = Align::Left;
        f.remove_prefix(1);
        break;
      case '^':
        col.align = Align::Centre;
        f.remove_prefix(1);
        break;
      case '>':
        col.align = Align::Right;
        f.remove_prefix(1);
        break;
      case '=':
        col.align = Align::Justify;
        f.remove_prefix(1);
        break;
      default:
        break;
    }
  }
  int width = 0;
  const auto res = std::from_chars(f.data(), f.data() + f.size(), width);
  col.width = res.ec == std::errc() && width > 0 ? width : 0;
  return col;
}

struct Style {
  bool superscript = false, bold = false, italic = false, underline = false;
};

class RichParser {
 public:
  explicit RichParser(std::string_view s) : s_(s) {}

  std::vector<Span> run() {
    // The bottom entry is the plain style. '{' pushes a copy of the current style so a group's
    // changes end at its '}', and a surplus '}' never pops the bottom entry.
    std::vector<Style> stack{Style{}};
    while (pos_ < s_.size()) {
      const char c = s_[pos_];
      if (c == '{') {
        stack.push_back(stack.back());
        ++pos_;
      } else if (c == '}') {
        if (stack.size() > 1) stack.pop_back();
        ++pos_;
      } else if (c == '\\') {
        control(stack.back());
      } else {
        append(stack.back(), c);
        ++pos_;
      }
    }
    return std::move(spans_);
  }

 private:
  // Handles one backslash sequence, entered with pos_ on the backslash. A lone trailing backslash
  // is dropped; otherwise a control word is the run of letters, followed by an optional '-' and
  // digits. Only a parameter of exactly "0" turns a style off, so "\b0 x" clears bold and emits
  // "x". Unknown words are skipped silently.
  void control(Style& style) {
    ++pos_;
    if (pos_ >= s_.size()) return;
    const char c = s_[pos_];
    if (c == '\\' || c == '{' || c == '}') {
      append(style, c);
      ++pos_;
      return;
    }
    std::size_t end = pos_;
    while (end < s_.size() && ((s_[end] >= 'a' && s_[end] <= 'z') || (s_[end] >= 'A' && s_[end] <= 'Z'))) ++end;
    const std::string_view word = s_.substr(pos_, end - pos_);
    std::size_t num_end = end;
    if (num_end < s_.size() && s_[num_end] == '-') ++num_end;
    while (num_end < s_.size() && s_[num_end] >= '0' && s_[num_end] <= '9') ++num_end;
    const bool off = s_.substr(end, num_end - end) == "0";
    pos_ = num_end;
    if (pos_ < s_.size() && s_[pos_] == ' ') ++pos_;  // the delimiter belongs to the word
    if (word == "super")
      style.superscript = !off;
    else if (word == "nosupersub")
      style.superscript = false;
    else if (word == "b")
      style.bold = !off;
    else if (word == "i")
      style.italic = !off;
    else if (word == "ul")
      style.underline = !off;
    else if (word == "ulnone")
      style.underline = false;
    else if (word == "plain")
      style = Style{};
    else if (word == "tab")
      append(style, ' ');
    else if (word == "line" || word == "par")
      append(style, '\n');
  }

  // Extends the last span while its four flags match the style, otherwise starts a new span, so
  // "a{\b b}c" yields three spans.
  void append(const Style& style, char c) {
    if (spans_.empty() || spans_.back().superscript != style.superscript || spans_.back().bold != style.bold ||
        spans_.back().italic != style.italic || spans_.back().underline != style.underline) {
      spans_.push_back(Span{{}, style.superscript, style.bold, style.italic, style.underline});
    }
    spans_.back().text += c;
  }

  std::string_view s_;
  std::size_t pos_ = 0;
  std::vector<Span> spans_;
};

}  // namespace

std::vector<Span> parse_cell_text(std::string_view text) {
  // Text only counts as rich when it both starts with '{' and ends with '}'; "{}" yields no spans,
  // like empty text.
  if (text.size() >= 2 && text.front() == '{' && text.back() == '}') return RichParser(text).run();
  if (text.empty()) return {};
  return {Span{std::string(text)}};
}

// Negative sizes clamp to 0. Shrinking drops cells, and every row is resized to the column count
// so rows stay rectangular.
CellTable& CellTable::size(int rows, int columns) {
  layout_.columns.resize(static_cast<std::size_t>(std::max(columns, 0)));
  layout_.rows.resize(static_cast<std::size_t>(std::max(rows, 0)));
  for (auto& row : layout_.rows) row.resize(layout_.columns.size());
  return *this;
}

// Negative indices clamp to 0. An index past the current size grows the table first, so cell(4, 2)
// on a 2x2 table makes it 5x3 before returning the reference.
TableCell& CellTable::cell(int row, int column) {
  const auto r = static_cast<std::size_t>(std::max(row, 0));
  const auto c = static_cast<std::size_t>(std::max(column, 0));
  if (layout_.columns.size() <= c) size(static_cast<int>(layout_.rows.size()), column + 1);
  if (layout_.rows.size() <= r) size(row + 1, static_cast<int>(layout_.columns.size()));
  return layout_.rows[r][c];
}

CellTable& CellTable::column(int column, int width, Align align) {
  if (layout_.columns.size() <= static_cast<std::size_t>(std::max(column, 0)))
    size(static_cast<int>(layout_.rows.size()), column + 1);
  // Replaces the whole column format, so any earlier width or alignment is lost.
  layout_.columns[static_cast<std::size_t>(std::max(column, 0))] = TableColumn{align, width};
  return *this;
}

CellTable& CellTable::text(int row, int column, std::string_view text) {
  cell(row, column).spans = parse_cell_text(text);
  return *this;
}

CellTable& CellTable::align(int row, int column, Align a) {
  cell(row, column).align = a;
  return *this;
}

CellTable& CellTable::bold(int row, int column, bool on) {
  cell(row, column).bold = on;
  return *this;
}

CellTable& CellTable::font_size(int row, int column, double points) {
  cell(row, column).font_size = points;
  return *this;
}

CellTable& CellTable::back_color(int row, int column, Color color) {
  cell(row, column).back_color = color;
  return *this;
}

CellTable& CellTable::span(int row, int column, int columns) {
  // A span below 1 is stored as 1.
  cell(row, column).column_span = std::max(columns, 1);
  return *this;
}

CellTable& CellTable::border(TableBorder b) {
  layout_.border = b;
  return *this;
}

CellTable& CellTable::header_rows(int rows, std::optional<Color> back_color) {
  layout_.header_rows = rows;
  layout_.header_back_color = back_color;
  return *this;
}

TableLayout parse_table(std::string_view format_and_data) {
  TableLayout layout;
  // Everything before the first ';' is the format. Its '|'-split always gives at least one column,
  // and without a ';' the table has no rows.
  const auto semi = format_and_data.find(';');
  const std::string_view format = format_and_data.substr(0, semi);
  for (const auto f : split(format, '|')) layout.columns.push_back(parse_column(f));
  if (semi == std::string_view::npos) return layout;
  std::string_view data = format_and_data.substr(semi + 1);
  if (!data.empty() && data.back() == ';') data.remove_suffix(1);
  // One trailing ';' is removed. When nothing followed the format's ';' the table has no rows,
  // while "x;;" still gives one row of empty cells.
  if (data.empty() && format_and_data.back() == ';' && semi + 1 == format_and_data.size()) return layout;
  for (const auto row_text : split(data, ';')) {
    std::vector<TableCell> row;
    for (const auto cell_text : split(row_text, '|')) {
      TableCell cell;
      cell.spans = parse_cell_text(cell_text);
      row.push_back(std::move(cell));
    }
    // Each row is padded with default cells or cut to the column count, so "<1|<1;a|b|c" keeps
    // only "a" and "b".
    row.resize(layout.columns.size());
    layout.rows.push_back(std::move(row));
  }
  return layout;
}

}  // namespace ltc::report
