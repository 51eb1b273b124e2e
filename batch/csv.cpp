/*
 * Turns CSV rows into batch cases and case answers back into CSV cells. `case_from_row` pairs each
 * cell with its header name and converts it from UTF-8 to the Windows-1252 relay keys a case
 * holds. `answer_cell` picks one output column's value from a row's request, answer or error.
 * `csv_record` joins the cells into one quoted line.
 */
#include "batch/csv.h"

#include "base/cp1252.h"
#include "base/text.h"

namespace ltc::batch {

// A cell is quoted only when it holds a comma, quote or line break, and its quotes are doubled:
// the cell a"b becomes "a""b".
std::string csv_record(const std::vector<std::string>& cells) {
  // A row of one empty cell would be a blank line, which holds no row.
  if (cells.size() == 1 && cells[0].empty()) return "\"\"";
  std::string out;
  for (std::size_t i = 0; i < cells.size(); ++i) {
    if (i > 0) out += ',';
    const auto& cell = cells[i];
    if (cell.find_first_of(",\"\r\n") == std::string::npos) {
      out += cell;
      continue;
    }
    out += '"';
    for (char ch : cell) {
      if (ch == '"') out += '"';
      out += ch;
    }
    out += '"';
  }
  return out;
}

std::variant<CaseRequest, LineError> case_from_row(const std::vector<std::string>& header,
                                                   const std::vector<std::string>& row,
                                                   std::optional<BatchCommand> default_command) {
  CaseRequest request;
  std::optional<BatchCommand> command = default_command;
  std::string command_text;
  // The loop stops at the shorter of header and row, so a short row just leaves out its last keys.
  // An empty cell writes no key at all.
  for (std::size_t i = 0; i < header.size() && i < row.size(); ++i) {
    const std::string& key = header[i];
    const std::string& cell = row[i];
    if (key == "id") {
      if (!cell.empty()) request.id = cell;
    } else if (key == "command") {
      command_text = cell;
    } else if (key == "explain") {
      request.explain = base::iequals(cell, "true") || base::iequals(cell, "yes") || cell == "1";
    } else if (!cell.empty()) {
      request.c.keys.emplace_back(base::utf8_to_cp1252(key), base::utf8_to_cp1252(cell));
    }
  }
  // This is checked after the loop so that the error still carries the row's id.
  if (row.size() > header.size()) return LineError{"The row has more cells than the header.", request.id};
  // A non-empty command cell overrides the default command, and an empty one keeps it.
  if (!command_text.empty()) {
    command = parse_command(command_text);
    if (!command) {
      return LineError{
          "Unknown command \"" + command_text + "\": a case is CALCLTC, CALCSCENARIO, GROUPCALC or SUGGESTPRODUCT.",
          request.id};
    }
  }
  if (!command) return LineError{"The case has no \"command\".", request.id};
  request.c.command = *command;
  return request;
}

std::vector<std::string> default_csv_fields() {
  return {"line",         "id",           "command",          "status",  "error", "FCOL.LTCPolicy.Premium",
          "LTC.Discount", "LTC.Subtotal", "LTC.TotalPremium", "messages"};
}

// Fields are looked up in order: the fixed names first, then relay.upd's keys ignoring case, then
// "section/key" among the premium sections.
std::string answer_cell(std::string_view field, std::size_t line, const CaseRequest* request, const CaseAnswer* answer,
                        const LineError* error) {
  const auto utf8 = [](std::string_view bytes) { return base::cp1252_to_utf8(bytes); };
  if (field == "line") return std::to_string(line);
  if (field == "id") {
    const auto& id = request ? request->id : error->id;
    return id.value_or("");
  }
  // A failed row fills only its line, id and error cells; every other field stays empty when there
  // is no answer.
  if (field == "error") return error ? error->text : std::string();
  if (!answer) return {};
  if (field == "command") return std::string(command_code(request->c.command));
  if (field == "status") return std::to_string(answer->status);
  if (field == "messages") {
    std::string out;
    for (const auto& m : answer->messages) {
      if (!out.empty()) out += '\n';
      // Messages are joined one per line, each as severity|key|text.
      out += std::to_string(m.severity) + "|" + utf8(m.key) + "|" + utf8(m.text);
    }
    return out;
  }
  const std::string key = base::utf8_to_cp1252(field);
  for (const auto& [k, v] : answer->updates) {
    if (base::iequals(k, key)) return utf8(v);
  }
  // A field without a slash, such as "LTC.Subtotal", is looked up only among the updates.
  // "Premium/Total" reads the key Total of the section Premium.
  const auto slash = key.find('/');
  if (slash == std::string::npos) return {};
  const std::string_view section = std::string_view(key).substr(0, slash);
  const std::string_view name = std::string_view(key).substr(slash + 1);
  for (const auto& s : answer->premiums) {
    if (!base::iequals(s.name, section)) continue;
    for (const auto& [k, v] : s.keys) {
      if (base::iequals(k, name)) return utf8(v);
    }
  }
  return {};
}

}  // namespace ltc::batch
