// The calculation worksheet of one case: the premium code's own steps as it
// took them, kept in order for the JSON answer and the printed worksheet.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "calc/step_recorder.h"

namespace ltc::batch {

struct WorksheetStep {
  enum class Kind { note, figure, rounding };
  Kind kind = Kind::figure;
  std::string name;
  std::string text;   // a note's text
  double before = 0;  // a rounding's value before
  int places = 0;     // a rounding's places
  double value = 0;   // a figure, or a rounding's value after
};

struct WorksheetPart {
  std::string title;
  std::vector<WorksheetStep> steps;
};

class Worksheet final : public calc::StepRecorder {
 public:
  void part(std::string_view title) override;
  void note(std::string_view name, std::string_view text) override;
  void figure(std::string_view name, double value) override;
  void rounding(std::string_view name, double before, int places, double after) override;

  const std::vector<WorksheetPart>& parts() const { return parts_; }

 private:
  WorksheetStep& add(WorksheetStep::Kind kind, std::string_view name);
  std::vector<WorksheetPart> parts_;
};

// The worksheet as a JSON array of parts, each {"part", "steps": [...]};
// a step is {"note", "text"}, {"figure", "value"} or {"rounding", "before",
// "places", "value"}.
std::string worksheet_json(const Worksheet& worksheet);

// A figure as the worksheet prints it: up to six decimals, without
// trailing zeros.
std::string worksheet_number(double value);

}  // namespace ltc::batch
