// JSON Lines: one case object per input line, one answer object per output
// line. JSON text is UTF-8; the engine's values are Windows-1252 bytes and
// are converted here, at the edge.
#pragma once

#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <variant>

#include "batch/case_runner.h"

namespace ltc::batch {

// A case as read from one line, with what the batch itself wants of it.
struct CaseRequest {
  BatchCase c;
  // Echoed on the answer line when the input carried one.
  std::optional<std::string> id;
  bool explain = false;
};

// Why a line holds no case, for its error line.
struct LineError {
  std::string text;
  std::optional<std::string> id;
};

// An object with "command" and relay keys; "id" and "explain" are the
// batch's own and never reach the relay. Strings go in as given; numbers
// as their JSON text; true and false as "True" and "False"; null as "".
// A key given twice keeps its first place and takes its last value.
//
// The parser keeps its buffers from line to line: one per thread, owned by
// whoever reads the lines.
class LineParser {
 public:
  LineParser();
  ~LineParser();
  LineParser(LineParser&&) noexcept;
  LineParser& operator=(LineParser&&) noexcept;

  std::variant<CaseRequest, LineError> parse(std::string_view line);

 private:
  struct State;
  std::unique_ptr<State> state_;
};

// Drops a UTF-8 byte-order mark from the input's first line, as editors and
// spreadsheet programs write one.
void skip_byte_order_mark(std::string& first_line);
// A line of blanks and tabs (or nothing), which holds no case.
bool is_blank_line(std::string_view line);

// One line with a parser of its own, for a single case.
std::variant<CaseRequest, LineError> parse_case_line(std::string_view line);

// The answer line (no final newline); `line` is the input line's number
// from 1. `worksheet` is a JSON value already serialized compactly (as
// worksheet_json writes it), or empty; it is copied as it stands.
std::string answer_line(std::size_t line, const CaseRequest& request, const CaseAnswer& answer,
                        std::string_view worksheet = {});
// The same appended to `out`, which keeps its room from line to line.
void append_answer_line(std::string& out, std::size_t line, const CaseRequest& request, const CaseAnswer& answer,
                        std::string_view worksheet = {});
std::string error_line(std::size_t line, const LineError& error);

// Engine bytes (Windows-1252) as a quoted JSON string, escaped as the
// answer lines escape their texts.
void append_cp1252(std::string& out, std::string_view bytes);

}  // namespace ltc::batch
