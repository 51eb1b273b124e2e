#include "batch/case_runner.h"

#include <array>
#include <charconv>

#include "base/text.h"

namespace ltc::batch {
namespace {

// The folder the case's files seem to lie in; only the in-memory store
// ever sees it. Short, so that the run's paths of its files fit in their
// strings without an allocation.
constexpr std::string_view kCaseFolder = "/case/";

struct CommandName {
  BatchCommand command;
  std::string_view code;
};

constexpr std::array<CommandName, 4> kCommands = {{
    {BatchCommand::calc_ltc, "CALCLTC"},
    {BatchCommand::calc_scenario, "CALCSCENARIO"},
    {BatchCommand::group_calc, "GROUPCALC"},
    {BatchCommand::suggest_product, "SUGGESTPRODUCT"},
}};

// Messages are collected from the run, never shown.
class SilentSink final : public messages::MessageSink {
 public:
  void show(const std::string&, const std::string&, messages::Severity) override {}
};

// The host's log switches would open a log file beside the engine; a batch
// writes nothing but its answer.
bool asks_for_log(std::string_view key, std::string_view value) {
  if (!base::iequals(key, "Agent.Addr2")) return false;
  const std::string mode = base::upper(value);
  return mode == "MAKE_LOG" || mode == "LOGTRACE";
}

int status_of(CaseStore& store, const std::string& file) {
  const std::string text = store.read(file, "Engine", "Status", "");
  int status = -1;
  std::from_chars(text.data(), text.data() + text.size(), status);
  return status;
}

}  // namespace

std::optional<BatchCommand> parse_command(std::string_view text) {
  if (!text.empty() && text.front() == '-') text.remove_prefix(1);
  for (const auto& c : kCommands) {
    if (base::iequals(text, c.code)) return c.command;
  }
  return std::nullopt;
}

std::string_view command_code(BatchCommand command) {
  for (const auto& c : kCommands) {
    if (c.command == command) return c.code;
  }
  return {};
}

CaseAnswer run_case(const BatchCase& c, const BatchSettings& settings, calc::StepRecorder* recorder,
                    const plans::SharedPlans& shared, CaseStore* store) {
  CaseStore own;
  CaseAnswer answer;
  run_case_into(answer, c, settings, recorder, shared, store != nullptr ? *store : own);
  return answer;
}

void run_case_into(CaseAnswer& answer, const BatchCase& c, const BatchSettings& settings, calc::StepRecorder* recorder,
                   const plans::SharedPlans& shared, CaseStore& store) {
  store.clear();
  const std::string folder(kCaseFolder);
  const std::string relay_ini = folder + "relay.ini";
  // The relay file exists even when the case holds no key, as the host's
  // always does.
  store.create(relay_ini);
  for (const auto& [key, value] : c.keys) {
    if (!asks_for_log(key, value)) store.write(relay_ini, "Identifiers", key, value);
  }

  SilentSink sink;
  shell::Platform platform{store, sink, settings.settings, settings.today, [] { return base::LocalNow(); }, shared};
  shell::Run run(platform, {"-" + std::string(command_code(c.command)), folder.substr(0, folder.size() - 1)});
  run.step_recorder = recorder;
  shell::run_request(run);

  const std::string upd = folder + "relay.upd";
  const std::string out = folder + "relay.out";
  store.section_into(upd, "Identifiers", answer.updates);
  store.sections_into(out, answer.premiums, "Engine");
  int status = status_of(store, out);
  if (status < 0) status = status_of(store, upd);
  answer.status = status < 0 ? 0 : status;
  answer.messages.clear();
  for (const auto& e : run.reporter.errors.items()) {
    answer.messages.push_back({messages::severity_number(e.severity), e.field, e.description});
  }
}

}  // namespace ltc::batch
