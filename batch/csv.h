// Comma-separated cases for spreadsheet users: a header row of relay keys,
// one case per row, and answer rows of chosen columns. Cells are UTF-8 in
// the file and Windows-1252 inside, as in JSON Lines.
#pragma once

#include <istream>
#include <optional>
#include <string>
#include <variant>
#include <vector>

#include "batch/json_lines.h"

namespace ltc::batch {

// Reads one record: quoted cells may hold commas, doubled quotes and line
// breaks (the record then spans several lines). Each line's final CR is
// dropped, so a line break inside a cell reads as LF.
// nullopt at the end of the input.
std::optional<std::vector<std::string>> read_csv_record(std::istream& in);
// Quotes a cell only when it needs it.
std::string csv_record(const std::vector<std::string>& cells);

// A row under its header. Columns "command", "id" and "explain" are the
// batch's own; a row without a command cell takes `default_command`. An
// empty cell leaves its key out of the case, as a spreadsheet's blank means
// "not given".
std::variant<CaseRequest, LineError> case_from_row(const std::vector<std::string>& header,
                                                   const std::vector<std::string>& row,
                                                   std::optional<BatchCommand> default_command);

// The answer columns when --fields is not given.
std::vector<std::string> default_csv_fields();
// One answer cell: "line", "id", "command", "status", "error", "messages"
// (each as "severity|key|text", joined by a line break), a relay.upd key,
// or "<section>/<key>" of a premium section; empty when the case has none.
std::string answer_cell(std::string_view field, std::size_t line, const CaseRequest* request, const CaseAnswer* answer,
                        const LineError* error);

}  // namespace ltc::batch
