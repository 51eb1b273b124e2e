// The premium, discount and total fields sent back to the host after a
// calculation. The figures are read back from the premium sections of
// relay.out, so the host shows exactly what the result file holds.
#pragma once

#include <string>
#include <string_view>

#include "ini/ini_store.h"
#include "messages/collections.h"
#include "messages/command.h"
#include "model/client.h"

namespace ltc::hostmap {

// Adds one text field update.
void FillInFields(messages::UpdateList& updates, std::string_view key, std::string text);

// What the premium fields of one illustration are made from.
struct PremiumFieldSource {
  ini::IniStore& store;
  std::string_view relay_out_path;
  const model::Insured& client;
  const model::Insured& partner;
  bool shared_plan = false;
  bool partner_coverage = false;
};

// `command` CALCLTC, TRANSFERTOESUB or Illustration fills the
// policy-options fields; CALCSCENARIO the fields of `scenario`, each key
// followed by its letter ("A" or "B"). Any other command sends nothing.
void FillInPremiumFieldsFromCalc(messages::UpdateList& updates, const PremiumFieldSource& source,
                                 messages::Command command, messages::Scenario scenario);

// The group totals of a multi-client run, from section "Totals For Group";
// the after-tax cost only for a group with a corporate tax bracket.
void FillInPremiumFieldsFromGroupCalc(messages::UpdateList& updates, ini::IniStore& store,
                                      std::string_view relay_out_path, bool corp_tax_bracket_type);

}  // namespace ltc::hostmap
