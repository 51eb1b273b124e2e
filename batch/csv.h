// Comma-separated cases for spreadsheet users: a header row of relay keys,
// one case per row, and answer rows of chosen columns. Cells are UTF-8 in
// the file and Windows-1252 inside, as in JSON Lines.
#pragma once

#include <optional>
#include <string>
#include <variant>
#include <vector>

#include "batch/json_lines.h"

namespace ltc::batch {

// Rows are read by CsvRowReader (batch/csv_rows.h).

// Quotes a cell only when it needs it (and a row of one empty cell, which
// would read as a blank line).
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
