// Rows of comma-separated text, read with libcsv in its strict mode: RFC
// 4180 quoting (a cell holding a comma, a quote or a line break is quoted
// whole, each quote in it doubled), blanks kept as part of their cell. Each
// row comes with the number of the line it starts on, and a row that breaks
// the quoting is given back as an error of its own: reading goes on at the
// line after the one it started on, so no row is lost behind a stray quote.
#pragma once

#include <cstddef>
#include <deque>
#include <istream>
#include <memory>
#include <string>
#include <vector>

namespace ltc::batch {

struct CsvRow {
  std::size_t line = 0;  // the line the row starts on, from 1
  std::vector<std::string> fields;
  // Why the row could not be read, naming the line; its fields are then
  // empty.
  std::string error;
};

class CsvRowReader {
 public:
  explicit CsvRowReader(std::istream& in);
  ~CsvRowReader();
  CsvRowReader(const CsvRowReader&) = delete;
  CsvRowReader& operator=(const CsvRowReader&) = delete;

  // The next row into `row`; false at the end of the input. Lines that hold
  // only blanks and tabs between rows are skipped, and so is a UTF-8
  // byte-order mark at the start. A line's final CR is dropped, so a line
  // break inside a cell reads as LF.
  bool next(CsvRow& row);

  // A quoted cell may hold line breaks; a row still open this far (in bytes)
  // past its first line is taken for one whose quote is never closed.
  static constexpr std::size_t kMaxRowSpan = std::size_t{1} << 20;

 private:
  struct Line {
    std::size_t number = 0;
    std::string text;
  };
  struct Parser;
  bool take(Line& line);
  // The lines of a row that could not be read, after its first, are read
  // again as rows of their own.
  void give_back(std::vector<Line>& lines);

  std::istream& in_;
  std::unique_ptr<Parser> parser_;
  std::deque<Line> again_;  // lines given back, read before the input's next
  std::size_t lines_read_ = 0;
};

}  // namespace ltc::batch
