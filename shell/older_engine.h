// Older-series cases are answered by a separate older engine program.
#pragma once

#include <string>

#include "shell/run.h"

namespace ltc::shell {

// True when the case belongs to the older engine; reports the fatal state
// and product messages. (bfIsVarden1)
bool is_varden1(Run& run);
// Starts the older engine with the engine's own arguments and waits for it.
// A program that is missing, cannot start or dies by a signal is reported
// at severity 3.
void RunVarden1Illustration(Run& run);

// The older-series products sold in Louisiana and Oklahoma.
bool is_older_series_product(std::string_view state, std::string_view product);

}  // namespace ltc::shell
