// The illustration sequence: one or more participants, each in one or two
// calculation passes, each pass followed by the display step.
#pragma once

#include <string>

#include "shell/run.h"

namespace ltc::shell {

void StartIllustration(Run& run, int client_count, const std::string& omit_matrix, int scenario_flag,
                       bool eapp_transfer);
void RunIllustration(Run& run, int scenario_flag, int participant_index);
void ProcessIllustration(Run& run, int pass_count, int scenario_flag, int participant_index);

}  // namespace ltc::shell
