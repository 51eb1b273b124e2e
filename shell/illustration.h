// The illustration sequence: one or more participants, each in one or two
// calculation passes, each pass followed by the display step.
#pragma once

#include <string>

#include "shell/run.h"

namespace ltc::shell {

// The premium fields of the calculation just run, as host field updates.
void FillInPremiumFieldsFromCalc(Run& run, messages::Command command, messages::Scenario scenario);

// `scenario` names the tab the calculation reads (the policy options, or
// comparison tab A or B).
void StartIllustration(Run& run, int client_count, const std::string& omit_matrix, messages::Scenario scenario,
                       bool eapp_transfer);
void RunIllustration(Run& run, messages::Scenario scenario, int participant_index);
void ProcessIllustration(Run& run, int pass_count, messages::Scenario scenario, int participant_index);

}  // namespace ltc::shell
