// One calculation of a case, written once for the illustration, the
// comparison scenarios and the tests: the insureds are read from their tab,
// then each pass (the client, then a joint plan's partner) gets its plan
// set-up, the validation of its inputs and its premiums. The display step
// that follows each pass belongs to the caller.
#pragma once

#include <cstdint>
#include <functional>
#include <string>

#include "calc/premium.h"
#include "calc/step_recorder.h"
#include "hostmap/case_context.h"
#include "ini/ini_store.h"
#include "model/client.h"
#include "model/plan_info.h"
#include "model/premium_results.h"
#include "plans/case_context.h"
#include "validation/validate_inputs.h"

namespace ltc::pass {

// What a calculation works on; the run owns everything referred to.
struct CaseCalculation {
  hostmap::CaseContext& reading;  // the reporter, relay, plan state and the two insured records
  plans::CaseContext plan_context;
  validation::ValidationContext checks;
  model::PlanInfo& plan;
  ini::IniStore& store;
  // Where the premium step writes its sections.
  std::string relay_out_path;
  std::string ltc_cfg_path;
  // Receives each premium step for the worksheet; null for none.
  calc::StepRecorder* recorder = nullptr;
};

// What a pass leaves for the display step after it.
struct PricedPass {
  int number = 1;  // 1 the client, 2 the partner
  const model::Insured& insured;
  const model::PremiumResults& premiums;
  // The calculation of this pass, whose premium preview
  // (calc::premium_preview_text) the display that shows it builds.
  const calc::CaseOutcome& outcome;
  // The display mode in effect: stand-alone, the plan set-up takes the
  // case's own.
  std::int16_t display_mode = 0;
};

struct CaseResults {
  model::PremiumResults client;
  model::PremiumResults partner;
  std::int16_t display_mode = 0;
};

// Reads the insureds of comparison tab `tab` (0 the policy options), then
// prices `pass_count` passes; a partner who shares the client's plan takes
// the client's inputs. `after_pass` runs after each pass's premiums. Fatal
// messages end the run as usual.
CaseResults calculate_case(CaseCalculation& calculation, std::int16_t tab, int pass_count,
                           const std::function<void(const PricedPass&)>& after_pass = {});

}  // namespace ltc::pass
