// The ending step of every run: the files the host reads.
#pragma once

#include "shell/run.h"

namespace ltc::shell {

// relay.out for the report commands, relay.upd (section "Engine") for the
// others. Never throws RunAborted to its caller.
void CreateRelayOutFiles(Run& run);
// Under the host, when the case folder is known and updates exist.
void LogUpdatesToRelayUpd(Run& run);
// After a fatal message under the host: the result fields become invalid.
void DoVantorFieldErrorUpdates(Run& run);

}  // namespace ltc::shell
