// The illustration sequence: one or more participants, each in one or two
// calculation passes, each pass followed by the display step.
#pragma once

#include <string>

#include "shell/run.h"

namespace ltc::shell {

// The premium fields of the calculation just run, as host field updates.
void FillInPremiumFieldsFromCalc(Run& run, std::string_view command, std::string_view letter);

void StartIllustration(Run& run, int client_count, const std::string& omit_matrix, int scenario_flag,
                       bool eapp_transfer);
void RunIllustration(Run& run, int scenario_flag, int participant_index);
void ProcessIllustration(Run& run, int pass_count, int scenario_flag, int participant_index);

}  // namespace ltc::shell
