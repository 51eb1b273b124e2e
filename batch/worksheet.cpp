#include "batch/worksheet.h"

#include <cstdio>
#include <nlohmann/json.hpp>

#include "base/cp1252.h"

namespace ltc::batch {

WorksheetStep& Worksheet::add(WorksheetStep::Kind kind, std::string_view name) {
  if (parts_.empty()) parts_.push_back({"Case", {}});
  auto& step = parts_.back().steps.emplace_back();
  step.kind = kind;
  step.name = std::string(name);
  return step;
}

void Worksheet::part(std::string_view title) { parts_.push_back({std::string(title), {}}); }

void Worksheet::note(std::string_view name, std::string_view text) {
  add(WorksheetStep::Kind::note, name).text = std::string(text);
}

void Worksheet::figure(std::string_view name, double value) { add(WorksheetStep::Kind::figure, name).value = value; }

void Worksheet::rounding(std::string_view name, double before, int places, double after) {
  auto& step = add(WorksheetStep::Kind::rounding, name);
  step.before = before;
  step.places = places;
  step.value = after;
}

std::string worksheet_number(double value) {
  char buffer[64];
  std::snprintf(buffer, sizeof buffer, "%.6f", value);
  std::string text(buffer);
  while (!text.empty() && text.back() == '0') text.pop_back();
  if (!text.empty() && text.back() == '.') text.pop_back();
  if (text == "-0") text = "0";
  return text;
}

std::string worksheet_json(const Worksheet& worksheet) {
  using Json = nlohmann::ordered_json;
  Json parts = Json::array();
  for (const auto& part : worksheet.parts()) {
    Json steps = Json::array();
    for (const auto& s : part.steps) {
      Json j;
      const std::string name = base::cp1252_to_utf8(s.name);
      switch (s.kind) {
        case WorksheetStep::Kind::note:
          j["note"] = name;
          j["text"] = base::cp1252_to_utf8(s.text);
          break;
        case WorksheetStep::Kind::figure:
          j["figure"] = name;
          j["value"] = s.value;
          break;
        case WorksheetStep::Kind::rounding:
          j["rounding"] = name;
          j["before"] = s.before;
          j["places"] = s.places;
          j["value"] = s.value;
          break;
      }
      steps.push_back(std::move(j));
    }
    parts.push_back(Json{{"part", base::cp1252_to_utf8(part.title)}, {"steps", std::move(steps)}});
  }
  return parts.dump();
}

}  // namespace ltc::batch
