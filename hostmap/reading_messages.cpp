/*
 * Routes the messages of a reading pass by level. Informative and warning messages are reported at
 * once. An error is counted in the context's pass_errors; stand-alone it is reported as an error,
 * and under the host it is recorded as a fatal message. end_pass_on_errors must run after the
 * pass: it ends the run if any error was counted. Mapping failures go out separately at the
 * unexpected severity, with an optional error number.
 */
#include "hostmap/reading_messages.h"

namespace ltc::hostmap {

void raise(CaseContext& ctx, std::string_view routine, std::string_view text, Level level, std::string_view field) {
  messages::Reporter& reporter = ctx.reporter;
  switch (level) {
    case Level::informative:
      reporter.report(kVantorModule, routine, text, messages::kInformative, field);
      return;
    case Level::warning:
      reporter.report(kVantorModule, routine, text, messages::kWarning, field);
      return;
    case Level::error:
      break;
  }
  // The count rises before the branch, so errors in both modes make end_pass_on_errors end the
  // run.
  ++ctx.pass_errors;
  if (!reporter.flags.under_host) {
    // Stand-alone the message box shows it now; the pass still ends the run.
    reporter.report(kVantorModule, routine, text, messages::kError, field);
    return;
  }
  // Recorded as a fatal message; the run ends once the pass is complete.
  messages::Message m;
  m.module = std::string(kVantorModule);
  m.routine = std::string(routine);
  m.text = std::string(text);
  m.severity = messages::kFatal;
  m.field = std::string(field);
  reporter.record(m);
}

void end_pass_on_errors(CaseContext& ctx) {
  // A pass with no errors returns without a trace line and leaves the run going.
  if (ctx.pass_errors == 0) return;
  ctx.reporter.trace("Reading the case found errors; the run ends.");
  ctx.reporter.end_run();
}

void report_mapping_failure(messages::Reporter& reporter, std::string_view module, std::string_view routine,
                            std::string text, std::optional<std::int32_t> number) {
  messages::Message m;
  m.module = std::string(module);
  m.routine = std::string(routine);
  m.text = std::move(text);
  m.severity = messages::kUnexpected;
  // Empty when the failure was not a base::VbError, as in guarded's second catch.
  m.number = number;
  reporter.report_message(m);
}

}  // namespace ltc::hostmap
