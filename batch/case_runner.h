// Runs one batch case through the engine's own run, in this process: the
// same start-up, case reading, validation and premium code as a host
// request, over an in-memory store so that no file is written.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "base/datetime.h"
#include "batch/case_store.h"
#include "calc/step_recorder.h"
#include "shell/run.h"

namespace ltc::batch {

// The host commands a batch may carry, as the host spells them.
enum class BatchCommand { calc_ltc, calc_scenario, group_calc, suggest_product };

// "CALCLTC", "CALCSCENARIO", "GROUPCALC" or "SUGGESTPRODUCT", with or
// without the host's leading hyphen, in any case; nullopt for anything else.
std::optional<BatchCommand> parse_command(std::string_view text);
std::string_view command_code(BatchCommand command);

// One case: the command and the relay keys (section "Identifiers") in
// Windows-1252 bytes, as the host writes them.
struct BatchCase {
  BatchCommand command = BatchCommand::calc_ltc;
  std::vector<std::pair<std::string, std::string>> keys;
};

struct BatchMessage {
  int severity = 0;
  std::string key;
  std::string text;
};

// What the host would find after the run.
struct CaseAnswer {
  // relay.out's "Engine" status, else relay.upd's; 0 when neither has one.
  int status = 0;
  // Section "Identifiers" of relay.upd in the order the run added them.
  std::vector<std::pair<std::string, std::string>> updates;
  // The premium sections of relay.out.
  std::vector<Section> premiums;
  std::vector<BatchMessage> messages;
};

// What every case of a batch shares: the engine's folders (the plan
// database is found in settings.app_path) and today's date.
struct BatchSettings {
  shell::Settings settings;
  base::Date today;
};

// Runs the case; never throws for anything the case holds. The premium
// steps go to `recorder` when there is one. `shared` holds the connection
// and tables earlier cases left; empty, the case opens and loads its own.
// `store`, when given, is emptied and holds the case's files, with the room
// an earlier case left in it.
CaseAnswer run_case(const BatchCase& c, const BatchSettings& settings, calc::StepRecorder* recorder = nullptr,
                    const plans::SharedPlans& shared = {}, CaseStore* store = nullptr);
// The same into `answer`, whose strings keep the room an earlier case left.
void run_case_into(CaseAnswer& answer, const BatchCase& c, const BatchSettings& settings, calc::StepRecorder* recorder,
                   const plans::SharedPlans& shared, CaseStore& store);

}  // namespace ltc::batch
