// The single reporting procedure, the call-path context and the trace log.
// A message of severity 3 or 4 is recorded, then the run unwinds to its top
// by throwing RunAborted; the top writes the output files.
#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>

#include "messages/collections.h"
#include "messages/command.h"
#include "messages/log_writer.h"

namespace ltc::messages {

// Thrown after a fatal message is recorded. Deliberately not a
// std::exception: only the run's top catches it.
struct RunAborted {};

// Thrown instead of RunAborted while a participant of an employer case is
// calculated: its fatal findings end that participant, not the run.
struct ParticipantFailed {};

// Shows a message at once (standalone runs): a message box or standard error.
class MessageSink {
 public:
  virtual ~MessageSink() = default;
  virtual void show(const std::string& title, const std::string& text, Severity severity) = 0;
};

// The run-wide values that decide how a message is decorated and where it
// goes. Start-up sets them; the reporter only reads them.
struct ReportFlags {
  bool under_host = false;
  bool log_on = false;
  bool trace_on = false;
  bool report_command = false;
  bool output_in_progress = false;
  // Set by the e-application transfer when it fails: severity-2 messages
  // then decide status 1.
  bool esub_error = false;
  Command command = Command::illustration;
  // Set while a comparison scenario is priced; the last scenario stays set
  // after the scenario runs.
  Scenario scenario = Scenario::policy;
};

struct Message {
  std::string module;
  std::string routine;
  std::string text;
  Severity severity = Severity::informative;
  std::optional<std::int32_t> number;
  std::string field;
  bool form = false;
  std::string title;
  std::string detail;
};

class Reporter {
 public:
  // The context grows and shrinks with every routine entered: room for a
  // deep call chain is made once.
  Reporter(MessageSink& sink, LogWriter& log) : sink_(sink), log_(log) { context.reserve(512); }

  ReportFlags flags;
  ErrorList errors;
  UpdateList updates;
  // The call-path text; see ContextGuard.
  std::string context = "Module Main: Sub Main";
  // Set while one participant of an employer case is calculated: a
  // severity-4 message is recorded at severity 2 behind this text (which
  // names the participant) and ends that participant only.
  std::optional<std::string> participant;

  // Records (or shows) the message; throws RunAborted for severity 3 or 4. (gpReportMessage)
  void report_message(const Message& message);
  // Records (or shows) the message as report_message does, but never ends
  // the run: for a reading pass that collects all its errors first.
  void record(const Message& message);
  // Ends the run as a fatal message does; the message is already recorded.
  [[noreturn]] void end_run();
  // Shorthand for the common form: module, routine, text, severity, field.
  void report(std::string_view module, std::string_view routine, std::string_view text, Severity severity,
              std::string_view field = {});
  // A calculation notice, suppressed for the commands that do not want it.
  void ProcessCalcInfoMsg(std::string_view text, Severity severity);
  // A step trace ("Before call to ...") when tracing is on.
  void trace(std::string_view step);
  // Writes an entry to the log when logging is on.
  void log(std::string_view text, std::string_view detail = {});

  // True once a severity-3 or -4 message has been recorded.
  bool fatal() const { return fatal_; }
  LogWriter& log_writer() { return log_; }

 private:
  std::string decorate(std::string text, Severity severity) const;
  MessageSink& sink_;
  LogWriter& log_;
  bool fatal_ = false;
};

// Appends " --> " CR LF "Module <module>: <Sub|Function> <name>" to the
// context on entry; the context is restored when the guard goes away.
class ContextGuard {
 public:
  ContextGuard(Reporter& reporter, std::string_view module, std::string_view procedure);
  ~ContextGuard();
  ContextGuard(const ContextGuard&) = delete;
  ContextGuard& operator=(const ContextGuard&) = delete;

 private:
  Reporter& reporter_;
  std::size_t saved_size_;
};

}  // namespace ltc::messages
