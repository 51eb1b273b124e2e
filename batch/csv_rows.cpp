#include "batch/csv_rows.h"

#include <csv.h>

#include <algorithm>
#include <new>
#include <string_view>

namespace ltc::batch {
namespace {

constexpr std::string_view kByteOrderMark = "\xEF\xBB\xBF";

bool blank(std::string_view text) { return text.find_first_not_of(" \t") == std::string_view::npos; }

// Blanks belong to their cell, as RFC 4180 has it, and only a line feed ends
// a row: a CR within a line is a byte of its cell.
int no_space(unsigned char) { return 0; }
int line_feed(unsigned char c) { return c == '\n' ? 1 : 0; }

std::string stray_quote(std::size_t line) {
  return "A quote on line " + std::to_string(line) +
         " breaks the CSV quoting: a cell that holds a quote is quoted whole, each quote in it doubled.";
}

std::string unclosed_quote(std::size_t line) {
  return "The row on line " + std::to_string(line) +
         " opens a quoted cell that is never closed: a cell that holds a quote is quoted whole, each quote in it "
         "doubled.";
}

}  // namespace

// libcsv's parser and the row it is filling.
struct CsvRowReader::Parser {
  Parser() {
    if (csv_init(&p, CSV_STRICT) != 0) throw std::bad_alloc();
    csv_set_space_func(&p, no_space);
    csv_set_term_func(&p, line_feed);
  }
  ~Parser() { csv_free(&p); }
  Parser(const Parser&) = delete;
  Parser& operator=(const Parser&) = delete;

  static void on_field(void* bytes, std::size_t size, void* data) {
    auto& self = *static_cast<Parser*>(data);
    self.fields->emplace_back(static_cast<const char*>(bytes), size);
  }
  static void on_row_end(int, void* data) { static_cast<Parser*>(data)->ended = true; }

  // False when the text breaks the quoting.
  bool feed(std::string_view text) {
    while (!text.empty()) {
      // libcsv widens its cell buffer by a fixed block: a block as large as
      // the buffer, set between pieces of the text, doubles it instead, so a
      // long cell costs no more than its length.
      csv_set_blk_size(&p, std::max(kLeastBlock, csv_get_buffer_size(&p)));
      const std::string_view piece = text.substr(0, kPiece);
      if (csv_parse(&p, piece.data(), piece.size(), on_field, on_row_end, this) != piece.size()) return false;
      text.remove_prefix(piece.size());
    }
    return true;
  }
  // Whether the parser stands in a quoted cell.
  bool in_quoted_cell() const { return p.quoted != 0; }
  // Ready for a new row, whatever the last one left.
  void reset() {
    csv_fini(&p, nullptr, nullptr, nullptr);
    ended = false;
  }

  static constexpr std::size_t kLeastBlock = 1024;
  static constexpr std::size_t kPiece = 1 << 16;

  csv_parser p{};
  std::vector<std::string>* fields = nullptr;
  bool ended = false;
};

CsvRowReader::CsvRowReader(std::istream& in) : in_(in), parser_(std::make_unique<Parser>()) {}

CsvRowReader::~CsvRowReader() = default;

bool CsvRowReader::take(Line& line) {
  if (!again_.empty()) {
    line = std::move(again_.front());
    again_.pop_front();
    return true;
  }
  if (!std::getline(in_, line.text)) return false;
  line.number = ++lines_read_;
  if (line.number == 1 && line.text.starts_with(kByteOrderMark)) line.text.erase(0, kByteOrderMark.size());
  if (!line.text.empty() && line.text.back() == '\r') line.text.pop_back();
  return true;
}

void CsvRowReader::give_back(std::vector<Line>& lines) {
  for (auto it = lines.rbegin(); it != lines.rend(); ++it) again_.push_front(std::move(*it));
  lines.clear();
}

bool CsvRowReader::next(CsvRow& row) {
  row.fields.clear();
  row.error.clear();
  Line line;
  do {
    if (!take(line)) return false;
  } while (blank(line.text));
  row.line = line.number;
  Parser& parser = *parser_;
  parser.reset();
  parser.fields = &row.fields;
  std::vector<Line> later;  // the row's lines after its first
  std::size_t span = 0;
  const auto fail = [&](std::string error) {
    parser.reset();
    row.fields.clear();
    row.error = std::move(error);
    give_back(later);
    return true;
  };
  for (;;) {
    const Line& current = later.empty() ? line : later.back();
    if (!parser.feed(current.text) || !parser.feed("\n")) {
      // Past its first line a row is open only through a quoted cell; a
      // quote there that does not close it as CSV closes one leaves it open.
      if (current.number != row.line && parser.in_quoted_cell()) return fail(unclosed_quote(row.line));
      return fail(stray_quote(current.number));
    }
    if (parser.ended) return true;
    Line more;
    if (span > kMaxRowSpan || !take(more)) return fail(unclosed_quote(row.line));
    span += more.text.size() + 1;
    later.push_back(std::move(more));
  }
}

}  // namespace ltc::batch
