// The calculation worksheet's side of the premium code: each step of a
// premium is handed to a recorder as it is taken, so the worksheet shows
// what the premium code did, never a second account of it. The premium code
// holds a pointer and skips every call when it is null.
#pragma once

#include <string_view>

#include "base/rounding.h"

namespace ltc::calc {

class StepRecorder {
 public:
  virtual ~StepRecorder() = default;
  // Opens a part of the worksheet ("Client", "Spouse/Partner", "Modal premiums").
  virtual void part(std::string_view title) = 0;
  // A choice or a key, as text: the state plan, the rate table, a row key.
  virtual void note(std::string_view name, std::string_view text) = 0;
  // A figure as it was read or computed, without rounding.
  virtual void figure(std::string_view name, double value) = 0;
  // A figure rounded to `places`: the value before and after.
  virtual void rounding(std::string_view name, double before, int places, double after) = 0;
};

// Round(places, value), handed to the recorder when there is one.
inline double round_step(StepRecorder* recorder, std::string_view name, int places, double value) {
  const double after = base::Round(places, value);
  if (recorder) recorder->rounding(name, value, places, after);
  return after;
}

inline void note_step(StepRecorder* recorder, std::string_view name, std::string_view text) {
  if (recorder) recorder->note(name, text);
}

inline void figure_step(StepRecorder* recorder, std::string_view name, double value) {
  if (recorder) recorder->figure(name, value);
}

}  // namespace ltc::calc
