/*
 * Turns reported problems into recorded messages. record formats each message, then stores it in
 * errors under a host or shows it through the sink otherwise, and writes the log entry.
 * report_message adds the unwinding through end_run for severities 3 and 4. decorate adds host
 * wording by command, ProcessCalcInfoMsg filters calculation notices, and ContextGuard grows the
 * shared context text for one scope.
 */
#include "messages/reporter.h"

#include <algorithm>
#include <array>

#include "base/text.h"

namespace ltc::messages {
namespace {

constexpr std::string_view kCrLf = "\r\n";

std::string_view default_title(Severity severity) {
  switch (severity) {
    case kInformative:
      return "Information:";
    case kWarning:
      return "Warning:";
    case kError:
      return "Error:";
    case kFatal:
      return "Fatal Error:";
    default:
      // Severity 3 and any code outside 0..4 get this title.
      return "Fatal VB Error:";
  }
}

// Commands whose handlers move inputs around: calculation notices would only
// confuse the host there.
bool is_quiet(Command command, bool include_suggest) {
  switch (command) {
    case Command::transfer_to_partner:
    case Command::use_suggest:
    case Command::use_a:
    case Command::use_b:
    case Command::plan_b:
    case Command::plan_c:
    case Command::transfer_address:
    case Command::transfer_scenario_a:
    case Command::transfer_scenario_b:
      return true;
    case Command::suggest_product:
      // A product suggestion drops only its informative notices; its warnings and errors pass.
      return include_suggest;
    default:
      return false;
  }
}

}  // namespace

std::string Reporter::decorate(std::string text, Severity severity) const {
  const Command command = flags.command;
  // A comparison scenario's pass decorates as a request of its own, not as
  // the calculation the host asked for.
  const bool scenario_pass = flags.scenario != Scenario::policy;
  // The host's backslash-n marker joins text and notice when the command is reported; otherwise
  // two spaces join them.
  const std::string_view sep = flags.report_command ? "\\n" : "  ";
  if (severity == kInformative) {
    if (command == Command::illustration) {
      return text + "\\n" + "(This is an informative MESSAGE and NOT an error. " +
             "Select Source Ledger to see the illustration." + ")";
    }
    // calc_scenario gets the calculation wording only on its policy pass; an A or B pass falls
    // through to the generic notice.
    if ((command == Command::calc_scenario && !scenario_pass) || command == Command::calc_ltc ||
        command == Command::suggest_product) {
      return base::replace_all(text, "\\n", " ") + "  " + "(This is an informative MESSAGE and NOT an error.) " +
             "The premium calculation is valid.";
    }
    if (command == Command::transfer_to_esub) {
      if (base::trim(text) == "Transfer to electronic app software succeeded.") return text;
      return text + "\\n" + "(This is an informative MESSAGE and NOT an error.) ";
    }
    return text + std::string(sep) + "(This is an informative MESSAGE and NOT an error.) ";
  }
  // Only informative and warning text reaches this method, so from here on the text is a warning.
  if (command == Command::illustration) {
    return text + "\\n" + "(This is a WARNING and NOT an error.  " + "Select Source Ledger to see the illustration." +
           ")";
  }
  if (command == Command::calc_ltc) {
    return text + "  " + "This is a WARNING and NOT an error.  " +
           "The premium calculation was done with valid option values for the state and plan; "
           "check to make sure that your inputs match what is reported on the illustration report pages.";
  }
  return text + std::string(sep) + "This is a WARNING and NOT an error.  ";
}

void Reporter::report_message(const Message& m) {
  record(m);
  if (m.severity == kUnexpected || m.severity == kFatal) end_run();
}

void Reporter::end_run() {
  // A participant's fatal message was stored as an error and left fatal_ unset, so it throws
  // ParticipantFailed here. Severity 3, or a fatal message outside a participant, throws
  // RunAborted.
  if (participant && !fatal_) throw ParticipantFailed{};
  throw RunAborted{};
}

void Reporter::record(const Message& given) {
  Message m = given;
  // Inside a participant a fatal message is stored as an error, prefixed with the participant
  // text. report_message still ends the run, because it checks the severity as given.
  if (participant && m.severity == kFatal) {
    m.severity = kError;
    m.text = *participant + m.text;
  }
  const bool host = flags.under_host;
  std::int32_t number = 0;
  // A given number wins. Otherwise, under a host, severities 2 and up, out-of-range codes
  // included, get 9999 and everything else gets 0.
  if (m.number) {
    number = *m.number;
  } else if (host && m.severity != kInformative && m.severity != kWarning) {
    number = 9999;
  }
  const std::string location = m.form ? "Form " : "Module ";
  const std::string where = "Location: " + location + m.module + " " + m.routine + ".";

  std::string text;
  if (host) {
    text = m.text;
  } else {
    text = "Error " + std::to_string(number) + ": " + std::string(kCrLf) + std::string(kCrLf) + m.text +
           std::string(kCrLf) + std::string(kCrLf) + where;
  }
  if (m.severity == kUnexpected) {
    text += host ? "  Please give this message to technical support help."
                 : "\r\n\r\nPlease give this message to technical support help.";
  }

  const int number_of_severity = severity_number(m.severity);
  // Codes outside 0..4 are stored and shown as 3. The checks on m.severity still see the raw code,
  // so such a message neither gets the support sentence nor stops the run.
  const Severity stored = (number_of_severity < 0 || number_of_severity > 4) ? kUnexpected : m.severity;
  if (host) {
    if ((m.severity == kInformative || m.severity == kWarning) && !flags.log_on) {
      text = decorate(std::move(text), m.severity);
    }
    // Module and routine are kept only for stored severity 3; Log then appends them after " | ".
    const bool keep_location = stored == kUnexpected;
    errors.Add(stored, text, number, keep_location ? m.module : std::string(),
               keep_location ? m.routine : std::string(), m.field);
  } else {
    sink_.show(m.title.empty() ? std::string(default_title(stored)) : m.title, text, stored);
  }

  if (flags.log_on) {
    log_.LogIt("***** ERROR " + std::to_string(number) + ": " + std::string(kCrLf) + "***** " + m.text + " *****" +
                   std::string(kCrLf) + where,
               context, m.detail, flags.trace_on);
  }

  if (m.severity == kUnexpected || m.severity == kFatal) fatal_ = true;
}

void Reporter::report(std::string_view module, std::string_view routine, std::string_view text, Severity severity,
                      std::string_view field) {
  Message m;
  m.module = std::string(module);
  m.routine = std::string(routine);
  m.text = std::string(text);
  m.severity = severity;
  m.field = std::string(field);
  report_message(m);
}

void Reporter::ProcessCalcInfoMsg(std::string_view text, Severity severity) {
  const Command command = flags.command;
  if (severity == kUnexpected) return;
  if (severity == kInformative && is_quiet(command, true)) return;
  if ((severity == kWarning || severity == kError || severity == kFatal) && is_quiet(command, false)) return;
  report("mVantor", "Sub ProcessCalcInfoMsg", text, severity);
}

void Reporter::trace(std::string_view step) {
  if (flags.trace_on) log_.LogIt("", context, step, true);
}

void Reporter::log(std::string_view text, std::string_view detail) {
  if (flags.log_on) log_.LogIt(text, context, detail, flags.trace_on);
}

ContextGuard::ContextGuard(Reporter& reporter, std::string_view module, std::string_view procedure)
    : reporter_(reporter), saved_size_(reporter.context.size()) {
  constexpr std::string_view kStep = " --> \r\nModule ";
  constexpr std::string_view kColon = ": ";
  // One growth of the text, then the parts copied in place.
  std::string& context = reporter_.context;
  // Grows the text once by the exact length, then copies " --> \r\nModule <module>: <procedure>"
  // in after the saved text.
  context.resize(saved_size_ + kStep.size() + module.size() + kColon.size() + procedure.size());
  char* out = context.data() + saved_size_;
  out = std::copy(kStep.begin(), kStep.end(), out);
  out = std::copy(module.begin(), module.end(), out);
  out = std::copy(kColon.begin(), kColon.end(), out);
  std::copy(procedure.begin(), procedure.end(), out);
}

// Cutting back to the saved size restores the earlier text only when guards end in reverse order
// of creation, as nested scopes do.
ContextGuard::~ContextGuard() { reporter_.context.resize(saved_size_); }

}  // namespace ltc::messages
