// The command table: which handler runs a request once start-up is done.
#pragma once

#include "shell/run.h"

namespace ltc::shell {

// Runs the handler of the run's command. A multi-client case of a state with
// the newer employer flow goes to that flow whatever the command, except for
// the two representative documents.
void dispatch(Run& run);

}  // namespace ltc::shell
