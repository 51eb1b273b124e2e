// Messages of a reading pass. A reader raises its messages with a level and
// the key of the offending field and goes on reading, so that the host gets
// every message of one run together; a pass that raised an error then ends
// the run as a fatal message does.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "base/errors.h"
#include "hostmap/case_context.h"

namespace ltc::hostmap {

inline constexpr std::string_view kVantorModule = "mVantor";

// 1 informative (reported at severity 0), 2 warning (severity 1), 4 error:
// recorded at severity 4 without ending the run yet.
enum class Level { informative = 1, warning = 2, error = 4 };

void raise(CaseContext& ctx, std::string_view routine, std::string_view text, Level level, std::string_view field);

// Ends the run (RunAborted) when the pass recorded an error; every message
// of the pass is then in the collection for the output files.
void end_pass_on_errors(CaseContext& ctx);

// Severity 3 under the routine's name: a half-read record must never be
// priced.
void report_mapping_failure(messages::Reporter& reporter, std::string_view module, std::string_view routine,
                            std::string text, std::optional<std::int32_t> number);

// Runs a mapping routine's body; a failure inside it becomes a severity-3
// message with the routine's name, prefixed with `prefix`.
template <typename Body>
void guarded(messages::Reporter& reporter, std::string_view module, std::string_view routine, Body&& body,
             std::string_view prefix = {}) {
  try {
    body();
  } catch (const base::VbError& e) {
    report_mapping_failure(reporter, module, routine, std::string(prefix) + e.what(), e.number());
  } catch (const std::exception& e) {
    report_mapping_failure(reporter, module, routine, std::string(prefix) + e.what(), std::nullopt);
  }
}

}  // namespace ltc::hostmap
