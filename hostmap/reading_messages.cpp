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
  ++ctx.pass_errors;
  if (!reporter.flags.gbVantorFlag) {
    // Stand-alone the message box shows it now; the pass still ends the run.
    reporter.report(kVantorModule, routine, text, messages::kError, field);
    return;
  }
  // Recorded as the reporting procedure records a fatal message, without
  // ending the run before the pass is complete.
  constexpr std::int32_t kHostNumber = 9999;
  reporter.errors.Add(messages::kFatal, std::string(text), kHostNumber, {}, {}, std::string(field));
  reporter.log("***** ERROR " + std::to_string(kHostNumber) + ": \r\n***** " + std::string(text) +
               " *****\r\nLocation: Module " + std::string(kVantorModule) + " " + std::string(routine) + ".");
}

void end_pass_on_errors(CaseContext& ctx) {
  if (ctx.pass_errors == 0) return;
  ctx.reporter.trace("Reading the case found errors; the run ends.");
  throw messages::RunAborted{};
}

void report_mapping_failure(messages::Reporter& reporter, std::string_view module, std::string_view routine,
                            std::string text, std::optional<std::int32_t> number) {
  messages::Message m;
  m.module = std::string(module);
  m.routine = std::string(routine);
  m.text = std::move(text);
  m.severity = messages::kUnexpected;
  m.number = number;
  reporter.gpReportMessage(m);
}

}  // namespace ltc::hostmap
