/*
 * Lays out and draws the canvas's text, footer, shapes and grids into the pages of `doc_`, and
 * runs the paging that goes with them. Text flows from emit_text through lay_out, which uses
 * tokenize to split spans into words, blank runs and breaks and then wraps them greedily into
 * LaidLines, and then through draw_line_pieces, which adds TextRuns to the current page and moves
 * the pen (`x_`, `y_`). Paging goes through new_page, finish_page and begin_page, which draw the
 * footer and run the hooks. An overlay points `current_` at an earlier page and turns off page
 * breaks. Any drawing call reaches page(), which starts a document if none exists.
 */
#include "report/canvas.h"

#include <algorithm>
#include <cmath>

#include "base/errors.h"
#include "report/canvas_metrics.h"

namespace ltc::report {
using canvas_metrics::kCellPadX;
using canvas_metrics::whole;
using canvas_metrics::whole_up;

namespace {

// A 12 pt base font gives 8 pt superscript pieces.
constexpr double kSuperscriptScale = 2.0 / 3.0;
constexpr double kSuperscriptRaise = 0.33;  // of the base font's ascent

// Both "\r\n" and a lone "\r" become "\n", so "a\r\nb\rc" turns into "a\nb\nc".
std::string normalize_breaks(std::string_view text) {
  std::string out;
  out.reserve(text.size());
  for (std::size_t i = 0; i < text.size(); ++i) {
    if (text[i] == '\r') {
      out += '\n';
      // Skipping the "\n" of a "\r\n" pair keeps it from adding a second, empty line.
      if (i + 1 < text.size() && text[i + 1] == '\n') ++i;
    } else {
      out += text[i];
    }
  }
  return out;
}

// Line breaks as "\n", every line holding drawable bytes only.
std::string drawable_lines(std::string_view text) {
  const std::string lines = normalize_breaks(text);
  std::string out;
  out.reserve(lines.size());
  std::size_t pos = 0;
  for (;;) {
    const auto nl = lines.find('\n', pos);
    // drawable_text sees one line at a time, so the "\n" separators added here never pass through
    // it.
    out += drawable_text(std::string_view(lines).substr(pos, nl == std::string::npos ? std::string::npos : nl - pos));
    if (nl == std::string::npos) break;
    out += '\n';
    pos = nl + 1;
  }
  return out;
}

// The result always has three parts, and each "|" moves to the next one: "a|b" gives {"a","b",""},
// and in "a|b|c|d" everything from the third "|" on is dropped.
std::vector<std::string> split_footer(std::string_view text) {
  std::vector<std::string> parts(3);
  std::size_t part = 0;
  for (const char c : text) {
    if (c == '|') {
      if (++part >= 3) break;
    } else {
      parts[part] += c;
    }
  }
  return parts;
}

}  // namespace

Align alignment_from_code(int code) {
  switch (code) {
    case 2:
    case 7:
      return Align::Centre;
    case 3:
      return Align::Justify;
    case 4:
      return Align::Right;
    default:
      return Align::Left;
  }
}

Canvas::Canvas(TextMeasurer& measurer) : measurer_(measurer) {}

// --- document and pages ---

Page& Canvas::page() {
  // Drawing before start_document therefore opens a one-page document first.
  ensure_document();
  return doc_.pages[current_];
}

void Canvas::ensure_document() {
  if (doc_.pages.empty()) start_document();
}

void Canvas::start_document() {
  // assign drops every existing page, so starting again discards the earlier document.
  doc_.pages.assign(1, Page{});
  current_ = 0;
  in_doc_ = true;
  overlay_ = false;
  begin_page();
}

void Canvas::end_document() {
  // After load_document `in_doc_` is false, so no footer or end hook is added to loaded pages.
  if (!in_doc_) return;
  // The footer and end hook go to the last page, even when `current_` pointed elsewhere, as it
  // does during an overlay.
  current_ = doc_.pages.size() - 1;
  finish_page();
  in_doc_ = false;
}

void Canvas::new_page() {
  if (doc_.pages.empty()) {
    start_document();
    return;
  }
  if (overlay_) return;  // an overlay draws on one finished page only
  // The footer is drawn on the page being left, before the next page is appended.
  finish_page();
  doc_.pages.emplace_back();
  current_ = doc_.pages.size() - 1;
  begin_page();
}

void Canvas::begin_page() {
  x_ = margin_left_;
  y_ = margin_top_;
  // `hook_depth_` is shared by both hooks. A hook whose drawing forces a page break starts or
  // finishes that page without running any hook, so hooks never recurse.
  if (page_start_ && hook_depth_ == 0) {
    ++hook_depth_;
    page_start_(*this);
    --hook_depth_;
  }
}

void Canvas::finish_page() {
  // The footer is added before the end hook runs, so the hook's items are drawn over it.
  draw_footer();
  if (page_end_ && hook_depth_ == 0) {
    ++hook_depth_;
    page_end_(*this);
    --hook_depth_;
  }
}

void Canvas::start_overlay(int page_number, bool clear) {
  // Page numbers are 1-based, so the valid range is 1..page_count().
  if (page_number < 1 || page_number > page_count())
    throw base::PlatformError("Page " + std::to_string(page_number) + " does not exist in the document.");
  // Only the first start_overlay saves the pen. Moving from one overlay page to another keeps the
  // position that end_overlay restores.
  if (!overlay_) {
    overlay_saved_page_ = current_;
    overlay_saved_x_ = x_;
    overlay_saved_y_ = y_;
  }
  overlay_ = true;
  current_ = static_cast<std::size_t>(page_number - 1);
  // Clearing also removes the footer that was drawn when the page was finished.
  if (clear) doc_.pages[current_].items.clear();
}

void Canvas::end_overlay() {
  if (!overlay_) return;
  overlay_ = false;
  current_ = overlay_saved_page_;
  x_ = overlay_saved_x_;
  y_ = overlay_saved_y_;
}

void Canvas::save_document(const std::string& path) const { ltc::report::save_document(doc_, path); }

void Canvas::load_document(const std::string& path, bool append) {
  ltc::report::load_document(doc_, path, append);
  // An empty loaded document leaves `current_` at 0, and the next page() call starts a new
  // document.
  current_ = doc_.pages.empty() ? 0 : doc_.pages.size() - 1;
  in_doc_ = false;
}

void Canvas::page_footer(std::string text) {
  footer_ = std::move(text);
  // The footer keeps the font in use when it is set; later font changes do not affect it.
  footer_font_ = font_;
  footer_font_.bold = false;
  footer_font_.italic = false;
  footer_font_.underline = false;
}

void Canvas::draw_footer() {
  // The page check matters because `doc_.pages[current_]` is indexed below.
  if (footer_.empty() || doc_.pages.empty()) return;
  const auto parts = split_footer(drawable_text(footer_));
  const int left = margin_left_;
  const int right = doc_.page_width - margin_right_;
  // One text line below the bottom margin, where the page number goes too.
  const double top = doc_.page_height - margin_bottom_ + footer_font_.size * 20;
  const int baseline = whole(top + measurer_.metrics(footer_font_).ascent);
  auto& footer_page = doc_.pages[current_];
  // With left 1440, right 10800 and a part 1000 twips wide, the centre part starts at 1440 + (9360
  // − 1000) / 2 = 5620 and the right part at 9800.
  for (int i = 0; i < 3; ++i) {
    if (parts[static_cast<std::size_t>(i)].empty()) continue;
    const double w = measurer_.text_width(footer_font_, parts[static_cast<std::size_t>(i)]);
    double x = left;
    if (i == 1) x = left + (right - left - w) / 2;
    if (i == 2) x = right - w;
    footer_page.add(TextRun{whole(x), baseline, whole_up(w), footer_font_, parts[static_cast<std::size_t>(i)]});
  }
}

// --- measurement ---

int Canvas::line_height_of(const FontStyle& font) const {
  const FontMetrics m = measurer_.metrics(font);
  // Ascent 180 and descent 60 at 150% give whole_up(360) = 360 twips.
  return whole_up((m.ascent + m.descent) * line_spacing_ / 100.0);
}

double Canvas::ascent_of(const FontStyle& font) { return measurer_.metrics(font).ascent; }

int Canvas::line_height() { return line_height_of(font_); }

int Canvas::text_width(std::string_view text) {
  double widest = 0;
  const std::string lines = drawable_lines(text);
  std::size_t pos = 0;
  for (;;) {
    const auto nl = lines.find('\n', pos);
    const auto piece = std::string_view(lines).substr(pos, nl == std::string::npos ? std::string::npos : nl - pos);
    // The result is the widest line, so "ab\ncdef" measures as "cdef".
    widest = std::max(widest, measurer_.text_width(font_, piece));
    if (nl == std::string::npos) break;
    pos = nl + 1;
  }
  return whole_up(widest);
}

bool Canvas::needs_break(int height) const {
  // `y_ > margin_top_` stops a breaking loop for an item taller than the printable area: on a
  // fresh page it is drawn anyway. With a bottom limit of 14400, y 14000 and height 500 break,
  // because 14500 > 14400.
  return !overlay_ && y_ + height > doc_.page_height - margin_bottom_ && y_ > margin_top_;
}

// --- line layout ---

FontStyle Canvas::span_font(const FontStyle& base, const Span& span) const {
  // Span flags only add styles; a bold base stays bold in any span.
  FontStyle f = base;
  if (span.bold) f.bold = true;
  if (span.italic) f.italic = true;
  if (span.underline) f.underline = true;
  if (span.superscript) f.size = base.size * kSuperscriptScale;
  return f;
}

std::vector<Canvas::Token> Canvas::tokenize(const std::vector<Span>& spans, const FontStyle& base) {
  std::vector<Token> tokens;
  for (const Span& span : spans) {
    const FontStyle font = span_font(base, span);
    const std::string text = drawable_lines(span.text);
    std::size_t pos = 0;
    while (pos < text.size()) {
      if (text[pos] == '\n') {
        tokens.push_back(Token{Token::kBreak, {}, 0});
        ++pos;
        continue;
      }
      const bool blanks = text[pos] == ' ';
      // A word ends at a blank or a newline. A blank run ends at the first non-blank, which may be
      // a newline.
      const auto end = blanks ? text.find_first_not_of(' ', pos) : text.find_first_of(" \n", pos);
      Piece piece{text.substr(pos, end == std::string::npos ? std::string::npos : end - pos), font, 0,
                  span.superscript};
      piece.width = measurer_.text_width(font, piece.text);
      // A word that runs on from the previous span (a name, then its
      // superscript mark) stays one word.
      const bool continues = !blanks && pos == 0 && !tokens.empty() && tokens.back().kind == Token::kWord;
      if (!continues) tokens.push_back(Token{blanks ? Token::kBlanks : Token::kWord, {}, 0});
      tokens.back().width += piece.width;
      tokens.back().pieces.push_back(std::move(piece));
      pos = end == std::string::npos ? text.size() : end;
    }
  }
  return tokens;
}

std::vector<Canvas::LaidLine> Canvas::lay_out(const std::vector<Span>& spans, const FontStyle& base, double first_width,
                                              double width) {
  // The slack absorbs floating-point error, so a word that exactly fills the remaining width is
  // not wrapped.
  constexpr double kSlack = 0.001;
  std::vector<LaidLine> lines(1);
  // Only the first line uses `first_width`; break_line switches every later line to `width`.
  double avail = first_width;
  auto has_word = [](const LaidLine& l) {
    return std::any_of(l.pieces.begin(), l.pieces.end(),
                       [](const Piece& p) { return p.text.find_first_not_of(' ') != std::string::npos; });
  };
  auto fits = [&](double w) { return lines.back().width + w <= avail + kSlack; };
  // Trailing blanks are removed and the trimmed piece is measured again, so a line's width never
  // counts them. Centring, right alignment and justification rely on that width.
  auto trim_trailing = [&](LaidLine& l) {
    while (!l.pieces.empty()) {
      Piece& p = l.pieces.back();
      const auto keep = p.text.find_last_not_of(' ');
      if (keep == std::string::npos) {
        l.width -= p.width;
        l.pieces.pop_back();
        continue;
      }
      if (keep + 1 < p.text.size()) {
        p.text.resize(keep + 1);
        const double w = measurer_.text_width(p.font, p.text);
        l.width += w - p.width;
        p.width = w;
      }
      break;
    }
  };
  auto append = [&](const Piece& piece) {
    LaidLine& l = lines.back();
    // Joining pieces of the same font and superscript state keeps each same-style stretch as one
    // TextRun.
    if (!l.pieces.empty() && l.pieces.back().font == piece.font && l.pieces.back().superscript == piece.superscript) {
      l.pieces.back().text += piece.text;
      l.pieces.back().width += piece.width;
    } else {
      l.pieces.push_back(piece);
    }
    l.width += piece.width;
  };
  auto break_line = [&](bool wrapped) {
    trim_trailing(lines.back());
    // `wrapped` stays false for lines ended by "\n" and for the last line, so those are never
    // justified.
    lines.back().wrapped = wrapped;
    lines.emplace_back();
    avail = width;
  };
  // Only a word wider than a whole line is cut, where it no longer fits.
  auto cut_into_lines = [&](Piece piece) {
    // Each pass measures prefixes 1..n−1 and keeps the longest that fits what is left of the line.
    // With 1000 twips free and 300 per letter, "ABCDEFGH" puts "ABC" (900) on this line and
    // carries "DEFGH" on. A single letter is appended even if it overflows.
    while (!fits(piece.width) && piece.text.size() > 1) {
      std::size_t fit = 0;
      double fit_w = 0;
      for (std::size_t n = 1; n < piece.text.size(); ++n) {
        const double wn = measurer_.text_width(piece.font, std::string_view(piece.text).substr(0, n));
        if (!fits(wn)) break;
        fit = n;
        fit_w = wn;
      }
      if (fit == 0) {
        // If no prefix fits on a partly filled line, the cut restarts on a new line. On an empty
        // line one character is forced so the loop always makes progress.
        if (lines.back().width > 0) {
          break_line(true);
          continue;
        }
        fit = 1;
        fit_w = measurer_.text_width(piece.font, std::string_view(piece.text).substr(0, 1));
      }
      append(Piece{piece.text.substr(0, fit), piece.font, fit_w, piece.superscript});
      piece.text.erase(0, fit);
      piece.width = measurer_.text_width(piece.font, piece.text);
      break_line(true);
    }
    append(piece);
  };

  for (const Token& token : tokenize(spans, base)) {
    switch (token.kind) {
      case Token::kBreak:
        break_line(false);
        break;
      case Token::kBlanks:
        // Blanks at the start of a later line are dropped; those the text
        // starts with are kept.
        if (lines.size() > 1 && !has_word(lines.back())) break;
        // Blanks never trigger a wrap; any that overflow are removed by trim_trailing at the next
        // break.
        for (const Piece& p : token.pieces) append(p);
        break;
      case Token::kWord: {
        // A word that does not fit goes to the next line, unless this line
        // already is a whole empty one.
        const bool fresh_line = lines.back().width <= 0 && avail >= width;
        if (!fits(token.width) && !fresh_line) break_line(true);
        // This is checked again after the break: only a word wider than a full line reaches
        // cut_into_lines.
        if (fits(token.width)) {
          for (const Piece& p : token.pieces) append(p);
        } else {
          for (const Piece& p : token.pieces) cut_into_lines(p);
        }
        break;
      }
    }
  }
  trim_trailing(lines.back());
  return lines;
}

void Canvas::draw_line_pieces(const LaidLine& line, double x, int baseline, const FontStyle& base,
                              double extra_per_space) {
  // An ascent of 240 raises superscript pieces whole(79.2) = 79 twips above the baseline.
  const int raise = whole(ascent_of(base) * kSuperscriptRaise);
  for (const Piece& p : line.pieces) {
    const int y = p.superscript ? baseline - raise : baseline;
    // An empty piece adds no run but still moves x by its width.
    if (extra_per_space <= 0 || p.text.find(' ') == std::string::npos) {
      if (!p.text.empty()) page().add(TextRun{whole(x), y, whole_up(p.width), p.font, p.text});
      x += p.width;
      continue;
    }
    // Justified: each word is its own run, the blanks between them widened.
    std::size_t pos = 0;
    while (pos < p.text.size()) {
      const bool blank = p.text[pos] == ' ';
      const auto end = blank ? p.text.find_first_not_of(' ', pos) : p.text.find(' ', pos);
      const std::string part = p.text.substr(pos, end == std::string::npos ? std::string::npos : end - pos);
      const double w = measurer_.text_width(p.font, part);
      if (blank) {
        // Blanks only move x, by their natural width plus the extra for each blank character.
        x += w + extra_per_space * static_cast<double>(part.size());
      } else {
        page().add(TextRun{whole(x), y, whole_up(w), p.font, part});
        x += w;
      }
      pos = end == std::string::npos ? p.text.size() : end;
    }
  }
}

void Canvas::emit_text(std::string_view text, bool paragraph) {
  ensure_document();
  const int left = margin_left_;
  const int right = doc_.page_width - margin_right_;
  // The max keeps the width at least 1 when the margins leave no room.
  const double full = std::max(right - left, 1);
  const bool from_pen = align_ == Align::Left || align_ == Align::Justify;
  // Centred and right-aligned text ignores the pen's x. A pen past the right margin gives a first
  // width of 0, so the first word starts on the second line.
  const double first = from_pen ? std::max(right - x_, 0) : full;
  const auto lines = lay_out({Span{std::string(text)}}, font_, first, full);
  const int lh = line_height_of(font_);
  const double ascent = ascent_of(font_);
  for (std::size_t i = 0; i < lines.size(); ++i) {
    if (i > 0) {
      x_ = left;
      y_ += lh;
    }
    // The break test runs before each line is drawn; new_page puts the pen back at the top-left
    // margins.
    if (needs_break(lh)) new_page();
    const LaidLine& line = lines[i];
    double x = x_;
    if (align_ == Align::Centre) x = left + (full - line.width) / 2;
    if (align_ == Align::Right) x = right - line.width;
    double extra = 0;
    std::size_t blanks = 0;
    if (align_ == Align::Justify && line.wrapped) {
      for (const Piece& p : line.pieces)
        blanks += static_cast<std::size_t>(std::count(p.text.begin(), p.text.end(), ' '));
      // For a full width of 9000, a line of 8400 with 6 blanks gets 100 extra twips per blank.
      const double room = (i == 0 ? right - x_ : full) - line.width;
      if (blanks > 0 && room > 0) extra = room / static_cast<double>(blanks);
    }
    // `y_` is the top of the line; the baseline is that plus the font's ascent.
    draw_line_pieces(line, x, whole(y_ + ascent), font_, extra);
    // The pen ends after the drawn line, including justification, so a later print_text continues
    // from there.
    x_ = whole_up(x + line.width + extra * static_cast<double>(blanks));
  }
  if (paragraph) {
    x_ = left;
    y_ += lh;
  }
}

void Canvas::print_text(std::string_view text) { emit_text(text, false); }

void Canvas::print_paragraph(std::string_view text) { emit_text(text, true); }

// --- shapes, pictures and grids ---

void Canvas::draw_line(int x1, int y1, int x2, int y2, int pen_width) {
  // Lines take the current text colour.
  page().add(Line{x1, y1, x2, y2, pen_width, font_.color});
}

void Canvas::draw_rectangle(int x, int y, int width, int height, int pen_width, std::optional<Color> fill) {
  // The rectangle is filled only when `fill` is given; its outline uses the default Color.
  page().add(Rect{x, y, width, height, pen_width, Color{}, fill.has_value(), fill.value_or(Color{255, 255, 255})});
}

void Canvas::draw_picture(const std::string& path, int x, int y, int width, int height) {
  Image image;
  image.x = x;
  image.y = y;
  image.width = width;
  image.height = height;
  image.path = path;
  page().add(std::move(image));
}

// The grid becomes a fully bordered table whose first `fixed_rows` rows are bold, centred header
// rows on a grey background.
void Canvas::draw_grid(const GridModel& grid) {
  TableLayout table;
  table.border = TableBorder::All;
  table.header_rows = grid.fixed_rows;
  table.header_back_color = Color{224, 224, 224};
  const int cols = grid.column_count();
  FontStyle font = font_;
  if (grid.font_size > 0) font.size = grid.font_size;
  for (int c = 0; c < cols; ++c) {
    const auto uc = static_cast<std::size_t>(c);
    TableColumn col;
    col.align = uc < grid.column_align.size() ? grid.column_align[uc] : Align::Left;
    col.width = uc < grid.column_width.size() ? grid.column_width[uc] : 0;
    // Unset widths come from the widest cell text, bold in fixed rows. Widest 1200.4 with padding
    // 30 gives 1201 + 60 + 120 = 1381.
    if (col.width <= 0) {
      double widest = 0;
      for (std::size_t r = 0; r < grid.cells.size(); ++r) {
        if (uc >= grid.cells[r].size()) continue;
        // Cells in merged rows are skipped here because their text may span several columns.
        if (r < grid.merge_row.size() && grid.merge_row[r]) continue;  // may span columns
        FontStyle f = font;
        f.bold = static_cast<int>(r) < grid.fixed_rows;
        widest = std::max(widest, measurer_.text_width(f, drawable_text(grid.cells[r][uc])));
      }
      col.width = whole_up(widest) + 2 * grid.cell_padding + 2 * kCellPadX;
    }
    table.columns.push_back(col);
  }
  for (std::size_t r = 0; r < grid.cells.size(); ++r) {
    std::vector<TableCell> row(static_cast<std::size_t>(cols));
    for (std::size_t c = 0; c < row.size() && c < grid.cells[r].size(); ++c) {
      // An empty cell gets no spans, so its layout has no lines.
      row[c].spans = grid.cells[r][c].empty() ? std::vector<Span>{} : std::vector<Span>{Span{grid.cells[r][c]}};
      if (grid.font_size > 0) row[c].font_size = grid.font_size;
      if (static_cast<int>(r) < grid.fixed_rows) row[c].align = Align::Centre;
    }
    // Equal, non-empty neighbours merge into one centred span: ["Q1","Q1","Q2"] gives a span of 2
    // at column 0 and a span of 1 at column 2. Empty cells never merge.
    if (r < grid.merge_row.size() && grid.merge_row[r]) {
      for (std::size_t c = 0; c < row.size();) {
        std::size_t end = c + 1;
        while (end < row.size() && c < grid.cells[r].size() && end < grid.cells[r].size() &&
               !grid.cells[r][c].empty() && grid.cells[r][end] == grid.cells[r][c])
          ++end;
        row[c].column_span = static_cast<int>(end - c);
        if (end - c > 1) row[c].align = Align::Centre;
        c = end;
      }
    }
    table.rows.push_back(std::move(row));
  }
  draw_table(table);
}

}  // namespace ltc::report
