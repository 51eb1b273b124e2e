#include "batch/json_lines.h"

#include <nlohmann/json.hpp>

#include "base/cp1252.h"

namespace ltc::batch {
namespace {

using Json = nlohmann::ordered_json;

std::string relay_text(const Json& value) {
  if (value.is_string()) return base::utf8_to_cp1252(value.get_ref<const std::string&>());
  if (value.is_boolean()) return value.get<bool>() ? "True" : "False";
  if (value.is_null()) return {};
  return value.dump();
}

std::string utf8(std::string_view bytes) { return base::cp1252_to_utf8(bytes); }

std::string dump(const Json& j) { return j.dump(-1, ' ', false, Json::error_handler_t::replace); }

}  // namespace

std::variant<CaseRequest, LineError> parse_case_line(std::string_view line) {
  Json j = Json::parse(line, nullptr, false);
  if (j.is_discarded()) return LineError{"The line is not JSON.", std::nullopt};
  if (!j.is_object()) return LineError{"The line is not a JSON object.", std::nullopt};
  CaseRequest request;
  if (const auto it = j.find("id"); it != j.end()) request.id = it->is_string() ? it->get<std::string>() : it->dump();
  const auto command = j.find("command");
  if (command == j.end() || !command->is_string()) return LineError{"The case has no \"command\".", request.id};
  const auto parsed = parse_command(command->get_ref<const std::string&>());
  if (!parsed) {
    return LineError{"Unknown command \"" + command->get<std::string>() +
                         "\": a case is CALCLTC, CALCSCENARIO, GROUPCALC or SUGGESTPRODUCT.",
                     request.id};
  }
  request.c.command = *parsed;
  for (const auto& [key, value] : j.items()) {
    if (key == "command" || key == "id") continue;
    if (key == "explain") {
      request.explain = value.is_boolean() ? value.get<bool>() : false;
      continue;
    }
    if (value.is_object() || value.is_array()) {
      return LineError{"The value of \"" + key + "\" is not a text, a number or a boolean.", request.id};
    }
    request.c.keys.emplace_back(base::utf8_to_cp1252(key), relay_text(value));
  }
  return request;
}

std::string answer_line(std::size_t line, const CaseRequest& request, const CaseAnswer& answer,
                        std::string_view worksheet) {
  Json j;
  j["line"] = line;
  if (request.id) j["id"] = *request.id;
  j["command"] = std::string(command_code(request.c.command));
  j["status"] = answer.status;
  Json updates = Json::object();
  for (const auto& [key, value] : answer.updates) updates[utf8(key)] = utf8(value);
  j["updates"] = std::move(updates);
  Json premiums = Json::object();
  for (const auto& section : answer.premiums) {
    Json keys = Json::object();
    for (const auto& [key, value] : section.keys) keys[utf8(key)] = utf8(value);
    premiums[utf8(section.name)] = std::move(keys);
  }
  j["premiums"] = std::move(premiums);
  Json messages = Json::array();
  for (const auto& m : answer.messages) {
    messages.push_back(Json{{"severity", m.severity}, {"key", utf8(m.key)}, {"text", utf8(m.text)}});
  }
  j["messages"] = std::move(messages);
  if (!worksheet.empty()) j["worksheet"] = Json::parse(worksheet);
  return dump(j);
}

std::string error_line(std::size_t line, const LineError& error) {
  Json j;
  j["line"] = line;
  if (error.id) j["id"] = *error.id;
  j["error"] = error.text;
  return dump(j);
}

}  // namespace ltc::batch
