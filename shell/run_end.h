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

// Writes the host's answer, relay.upd and relay.out, to disk. Throws
// PlatformError when it cannot be written.
void SaveAnswerFiles(Run& run);
// Writes every other changed file, each on its own. One that cannot be
// written is reported at severity 2 (so the answer can name it), except the
// print-device default ALDR.ini, which is only logged. True when a message
// was added.
bool SaveOtherFiles(Run& run);

}  // namespace ltc::shell
