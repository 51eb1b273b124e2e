// The run's side of the e-application transfer: what the transfer reads
// from the run, and the two places a TRANSFERTOESUB request calls it.
#pragma once

#include "shell/run.h"

namespace ltc::shell {

// After the quote's premium fields were written.
void TransferQuoteToEApp(Run& run);

// After a fatal message on TRANSFERTOESUB under the host, once the output
// files were written: the transfer's own messages, then relay.out's section
// "Engine" again so the host sees them.
void OutputEsubErrors(Run& run);

}  // namespace ltc::shell
