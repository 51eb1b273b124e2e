// The engine's answer to one run, read back from relay.out and relay.upd,
// and its JSON form for the page.
#pragma once

#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace ltc::workbench {

struct EngineMessage {
  std::string type;  // "Error", "Warning" or "Message"
  std::string key;   // the host field, empty when the message names none
  std::string text;
};

struct AnswerSection {
  std::string file;  // "relay.out" or "relay.upd"
  std::string name;
  std::vector<std::pair<std::string, std::string>> values;
};

// Texts are UTF-8 here: converted from the engine's Windows-1252 files.
struct Answer {
  std::string status;  // "Status" of section "Engine"; empty when not written
  std::vector<EngineMessage> messages;
  std::vector<std::pair<std::string, std::string>> updates;  // relay.upd "Identifiers"
  std::vector<AnswerSection> sections;                       // premiums and the rest, file order
};

// Reads the two files' bytes (either may be empty when it was not written).
Answer parse_answer(std::string_view relay_out, std::string_view relay_upd);

// JSON text with the characters JSON requires escaped.
std::string json_string(std::string_view utf8);
std::string answer_json(const Answer& answer);

// One row of a field-by-field comparison of two answers: every field of
// either, in the order first met ("Engine/Status", "Identifiers/<key>",
// "<section>/<key>", "Message <n>").
struct ComparedField {
  std::string field;
  std::string first;
  std::string second;
  bool differs = false;
};
std::vector<ComparedField> compare_answers(const Answer& first, const Answer& second);
std::string comparison_json(const std::vector<ComparedField>& rows);

}  // namespace ltc::workbench
