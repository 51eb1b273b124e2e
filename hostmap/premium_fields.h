// The premium, discount and total fields sent back to the host after a
// calculation. The figures are read back from the premium sections of
// relay.out, so the host shows exactly what the result file holds.
#pragma once

#include <string_view>

#include "model/client.h"
#include "ini/ini_store.h"
#include "messages/collections.h"

namespace ltc::hostmap {

// Adds one text field update.
void FillInFields(messages::clsUpdates& updates, std::string_view key, std::string_view text);

// What the premium fields of one illustration are made from.
struct PremiumFieldSource {
  ini::IniStore& store;
  std::string_view relay_out_path;
  const model::cClient& guClient;
  const model::cClient& guPartner;
  bool gbSharedPlan = false;
  bool gbPartnerCoverage = false;
};

// `command` "CALCLTC", "TRANSFERTOESUB" or "Illustration" fills the
// policy-options fields; "CALCSCENARIO" the scenario fields, each key
// followed by `suffix` ("A" or "B"). Any other command sends nothing.
void FillInPremiumFieldsFromCalc(messages::clsUpdates& updates, const PremiumFieldSource& source,
                                 std::string_view command, std::string_view suffix);

// The group totals of a multi-client run, from section "Totals For Group";
// the after-tax cost only for a group with a corporate tax bracket.
void FillInPremiumFieldsFromGroupCalc(messages::clsUpdates& updates, ini::IniStore& store,
                                      std::string_view relay_out_path, bool gbCorpTaxBracketType);

}  // namespace ltc::hostmap
