// The print canvas: the drawing operations the report pages use, in twips
// and points, laid out once into a display-list `Document`. Paging, the page
// footer, overlays on finished pages and the page-start and end-of-page hooks
// behave as the report expects of its print control.
#pragma once

#include <functional>
#include <optional>
#include <string>
#include <string_view>

#include "report/display_list.h"
#include "report/grid.h"
#include "report/table.h"
#include "report/text_measurer.h"

namespace ltc::report {

// Maps the alignment codes of the report pages onto our alignments:
// 0 and 1 left, 2 and 7 centre, 3 justified, 4 right (others left).
Align alignment_from_code(int code);

class Canvas {
 public:
  using PageHook = std::function<void(Canvas&)>;

  // The measurer is borrowed and must outlive the canvas.
  explicit Canvas(TextMeasurer& measurer);

  // --- device and page set-up ---
  void preview(bool on) { preview_ = on; }
  bool preview() const { return preview_; }
  void device(std::string name) { device_ = std::move(name); }
  const std::string& device() const { return device_; }
  // Portrait (0) letter (1) is the only page the engine prints; other values
  // are kept but do not change the page size.
  void orientation(int value) { orientation_ = value; }
  int orientation() const { return orientation_; }
  void paper_size(int value) { paper_size_ = value; }
  int paper_size() const { return paper_size_; }
  // Our pages have no unprintable border: both views give the sheet.
  void physical_page(bool on) { physical_page_ = on; }
  bool physical_page() const { return physical_page_; }
  int page_width() const { return doc_.page_width; }
  int page_height() const { return doc_.page_height; }
  void margin_left(int twips) { margin_left_ = twips; }
  int margin_left() const { return margin_left_; }
  void margin_right(int twips) { margin_right_ = twips; }
  int margin_right() const { return margin_right_; }
  void margin_top(int twips) { margin_top_ = twips; }
  int margin_top() const { return margin_top_; }
  void margin_bottom(int twips) { margin_bottom_ = twips; }
  int margin_bottom() const { return margin_bottom_; }

  // --- document and pages ---
  // Starts an empty document on page 1 (runs the page-start hook).
  void start_document();
  // Finishes the last page (footer, end-of-page hook).
  void end_document();
  bool in_document() const { return in_doc_; }
  // Ends the current page and starts the next one.
  void new_page();
  int page_count() const { return static_cast<int>(doc_.pages.size()); }
  int current_page() const { return static_cast<int>(current_) + 1; }

  // Reopens finished page `page` (1-based) for drawing; `clear` empties it
  // first. No automatic page breaks happen inside an overlay.
  void start_overlay(int page, bool clear);
  void end_overlay();

  const Document& document() const { return doc_; }
  Document& document() { return doc_; }
  void save_document(const std::string& path) const;
  // Replaces the document, or appends the file's pages to it.
  void load_document(const std::string& path, bool append);

  // The code of the last printer error, 0 when there was none.
  int error_code() const { return error_code_; }
  void set_error_code(int code) { error_code_ = code; }

  // --- font and paragraph format ---
  void font_name(std::string name) { font_.name = std::move(name); }
  const std::string& font_name() const { return font_.name; }
  void font_size(double points) { font_.size = points; }
  double font_size() const { return font_.size; }
  void font_bold(bool on) { font_.bold = on; }
  bool font_bold() const { return font_.bold; }
  void font_italic(bool on) { font_.italic = on; }
  bool font_italic() const { return font_.italic; }
  void underline(bool on) { font_.underline = on; }
  bool underline() const { return font_.underline; }
  void text_color(Color c) { font_.color = c; }
  const FontStyle& font() const { return font_; }
  void alignment(Align a) { align_ = a; }
  Align alignment() const { return align_; }
  // Percent of the normal line height; 100 is normal.
  void line_spacing(int percent) { line_spacing_ = percent; }
  int line_spacing() const { return line_spacing_; }

  // --- pen position ---
  void current_x(int twips) { x_ = twips; }
  int current_x() const { return x_; }
  void current_y(int twips) { y_ = twips; }
  int current_y() const { return y_; }

  // --- text ---
  // Prints at the pen and leaves the pen after the text, on the same line.
  // "\r", "\r\n" and "\n" break lines; long lines wrap at the right margin.
  void print_text(std::string_view text);
  // As print_text, then ends the line: the pen goes to the left margin of the
  // next line.
  void print_paragraph(std::string_view text);
  // Width in twips of `text` in the current font (the widest line when it
  // holds line breaks).
  int text_width(std::string_view text);
  // Height of one line in the current font and line spacing.
  int line_height();

  // --- tables ---
  void table_border(ltc::report::TableBorder border) { table_border_ = border; }
  ltc::report::TableBorder table_border() const { return table_border_; }
  // Draws a table from its format-and-data string at the pen, starting at
  // the left margin; the pen ends below it.
  void draw_table_text(std::string_view format_and_data);
  // Draws a table described in full.
  void draw_table(const TableLayout& table);
  // Builds a table cell by cell (borders from `table_border`); end_table()
  // draws it at the pen.
  CellTable start_table();
  void end_table();

  // The footer drawn at the foot of every page finished from now on, as
  // "left|centre|right"; empty for none.
  void page_footer(std::string text);
  const std::string& page_footer() const { return footer_; }

  // --- shapes and pictures ---
  void draw_line(int x1, int y1, int x2, int y2, int pen_width = 15);
  void draw_rectangle(int x, int y, int width, int height, int pen_width = 15,
                      std::optional<Color> fill = std::nullopt);
  // A BMP or PNG file stretched into the rectangle; the file is read when the
  // page is rendered.
  void draw_picture(const std::string& path, int x, int y, int width, int height);

  // Draws a grid at the pen from the left margin; the pen ends below it.
  void draw_grid(const GridModel& grid);

  // --- preview magnification, kept for the preview window ---
  int zoom = 100, zoom_step = 10, zoom_min = 10, zoom_max = 400;

  // --- hooks ---
  void on_page_start(PageHook hook) { page_start_ = std::move(hook); }
  void on_page_end(PageHook hook) { page_end_ = std::move(hook); }

 private:
  struct Piece {
    std::string text;
    FontStyle font;
    double width = 0;
    bool superscript = false;
  };

  // Words, runs of blanks and line breaks of a text in its spans' fonts.
  struct Token {
    enum Kind { kWord, kBlanks, kBreak } kind;
    std::vector<Piece> pieces;
    double width = 0;
  };

  struct LaidLine {
    std::vector<Piece> pieces;
    double width = 0;
    bool wrapped = false;  // ended by wrapping, not by a line break
  };

  Page& page();
  void begin_page();
  void finish_page();
  void ensure_document();
  void emit_text(std::string_view text, bool paragraph);
  std::vector<Token> tokenize(const std::vector<Span>& spans, const FontStyle& base);
  std::vector<LaidLine> lay_out(const std::vector<Span>& spans, const FontStyle& base, double first_width,
                                double width);
  FontStyle span_font(const FontStyle& base, const Span& span) const;
  // `extra_per_space` widens every blank (justified lines).
  void draw_line_pieces(const LaidLine& line, double x, int baseline, const FontStyle& base,
                        double extra_per_space = 0);
  int line_height_of(const FontStyle& font) const;
  double ascent_of(const FontStyle& font);
  void draw_footer();
  bool needs_break(int height) const;

  struct RowLayout {
    std::vector<std::vector<LaidLine>> cells;
    int height = 0;
  };
  RowLayout lay_out_row(const TableLayout& table, const std::vector<TableCell>& row);
  void draw_row(const TableLayout& table, const std::vector<TableCell>& row, const RowLayout& layout, int top,
                bool first_row, bool last_row);

  TextMeasurer& measurer_;
  Document doc_;
  std::size_t current_ = 0;
  bool in_doc_ = false;
  bool overlay_ = false;
  std::size_t overlay_saved_page_ = 0;
  int overlay_saved_x_ = 0, overlay_saved_y_ = 0;

  bool preview_ = false;
  std::string device_;
  int orientation_ = 0, paper_size_ = 1;
  bool physical_page_ = false;
  int margin_left_ = 1440, margin_right_ = 1440, margin_top_ = 1440, margin_bottom_ = 1440;
  int error_code_ = 0;

  FontStyle font_;
  Align align_ = Align::Left;
  int line_spacing_ = 100;
  int x_ = 0, y_ = 0;
  ltc::report::TableBorder table_border_ = ltc::report::TableBorder::None;
  std::string footer_;
  FontStyle footer_font_;
  TableLayout pending_table_;

  PageHook page_start_, page_end_;
  int hook_depth_ = 0;
};

// Keeps the caller's font and paragraph format across a handler or header.
class CanvasFormatGuard {
 public:
  explicit CanvasFormatGuard(Canvas& canvas)
      : vp_(canvas),
        font_(canvas.font()),
        align_(canvas.alignment()),
        spacing_(canvas.line_spacing()),
        border_(canvas.table_border()) {}
  ~CanvasFormatGuard() {
    vp_.font_name(font_.name);
    vp_.font_size(font_.size);
    vp_.font_bold(font_.bold);
    vp_.font_italic(font_.italic);
    vp_.underline(font_.underline);
    vp_.text_color(font_.color);
    vp_.alignment(align_);
    vp_.line_spacing(spacing_);
    vp_.table_border(border_);
  }
  CanvasFormatGuard(const CanvasFormatGuard&) = delete;
  CanvasFormatGuard& operator=(const CanvasFormatGuard&) = delete;

 private:
  Canvas& vp_;
  FontStyle font_;
  Align align_;
  int spacing_;
  report::TableBorder border_;
};

}  // namespace ltc::report
