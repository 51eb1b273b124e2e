// What a projection borrows from the run: the reporter, the loaded plan
// tables, the insured of the pass, the other insured on the case and the
// plan record the pass's calculation set up.
#pragma once

#include <cstdint>

#include "messages/reporter.h"
#include "model/client.h"
#include "model/plan_info.h"
#include "plans/plan_state.h"

namespace ltc::projection {

struct CaseView {
  messages::Reporter& reporter;
  plans::PlanState& plans;
  // The insured of this pass (the client in pass 1, the partner in pass 2).
  const model::Insured& insured;
  // The plan record as the pass's own calculation left it.
  const model::PlanInfo& plan;
  // 1 the primary client's pass, 2 the spouse/partner pass.
  std::int16_t pass = 1;
  std::int16_t display_mode = 0;
};

}  // namespace ltc::projection
