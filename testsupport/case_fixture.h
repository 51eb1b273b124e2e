// A case as a reading pass sees it: the test reporter, relay.ini in memory
// (folder "/case", section "Identifiers") and the plan state, flags and
// insured records the readers fill. Tests of the reading, validation and
// premium steps derive their fixtures from it.
#pragma once

#include <string>
#include <utility>
#include <vector>

#include "hostmap/case_context.h"
#include "ini/ini_store.h"
#include "model/client.h"
#include "plans/plan_state.h"
#include "testsupport/messages_fixture.h"

namespace ltc::testsupport {

using RelayKeys = std::vector<std::pair<std::string, std::string>>;

struct CaseFixture {
  TestReporter t;
  ini::MemoryIniStore store;
  ini::IniFile relay = ini::make_ini(store, "/case", "relay.ini");
  plans::PlanState plans;
  hostmap::CaseFlags flags;
  model::Insured client;
  model::Insured partner;
  hostmap::CaseContext ctx{t.reporter, relay, plans, flags, client, partner};

  // Writes `keys` into relay.ini; a later value of a key replaces the earlier.
  void set(const RelayKeys& keys) {
    for (const auto& [key, value] : keys) store.write("/case/relay.ini", "Identifiers", key, value);
  }
};

}  // namespace ltc::testsupport
