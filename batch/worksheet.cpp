/*
 * Collects the premium code's steps as it reports them, grouped into titled parts, and writes them
 * out as JSON or as printable numbers. Worksheet receives part, note, figure and rounding calls
 * and appends each one as a step to the latest part. worksheet_json then walks the parts in order
 * and writes each step by its kind.
 */
#include "batch/worksheet.h"

#include <cstdio>
#include <nlohmann/json.hpp>

#include "batch/json_lines.h"

namespace ltc::batch {

WorksheetStep& Worksheet::add(WorksheetStep::Kind kind, std::string_view name) {
  // A step recorded before any part() call goes into a default "Case" part, so back() is never
  // taken on an empty vector.
  if (parts_.empty()) parts_.push_back({"Case", {}});
  // The returned reference is valid only until the next add, because a later push may reallocate
  // the vectors.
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
  // A tiny negative value such as -0.0000001 prints as "-0.000000", which is cut to "-0" here.
  if (text == "-0") text = "0";
  return text;
}

namespace {

// A number as the JSON library writes it (shortest form, "1.0" for a whole
// double), so that worksheets read the same whatever writes them.
void append_number(std::string& out, double value) { out += nlohmann::json(value).dump(); }

// Names and texts are written through append_cp1252, and a rounding's places are written as a
// plain integer.
void append_step(std::string& out, const WorksheetStep& s) {
  switch (s.kind) {
    case WorksheetStep::Kind::note:
      out += "{\"note\":";
      append_cp1252(out, s.name);
      out += ",\"text\":";
      append_cp1252(out, s.text);
      break;
    case WorksheetStep::Kind::figure:
      out += "{\"figure\":";
      append_cp1252(out, s.name);
      out += ",\"value\":";
      append_number(out, s.value);
      break;
    case WorksheetStep::Kind::rounding:
      out += "{\"rounding\":";
      append_cp1252(out, s.name);
      out += ",\"before\":";
      append_number(out, s.before);
      out += ",\"places\":";
      out += std::to_string(s.places);
      out += ",\"value\":";
      append_number(out, s.value);
      break;
  }
  out += '}';
}

}  // namespace

std::string worksheet_json(const Worksheet& worksheet) {
  std::string out = "[";
  for (const auto& part : worksheet.parts()) {
    // A size above 1 means at least one part follows the opening "[", so a comma is needed.
    if (out.size() > 1) out += ',';
    out += "{\"part\":";
    append_cp1252(out, part.title);
    out += ",\"steps\":[";
    for (std::size_t i = 0; i < part.steps.size(); ++i) {
      if (i > 0) out += ',';
      append_step(out, part.steps[i]);
    }
    out += "]}";
  }
  out += ']';
  return out;
}

}  // namespace ltc::batch
