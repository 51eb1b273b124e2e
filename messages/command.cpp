/*
 * Maps Command and Scenario values to the fixed text that the log, the older engine and the host
 * keys use. Both are plain switches with no state.
 */
#include "messages/command.h"

namespace ltc::messages {

std::string_view command_name(Command command) {
  switch (command) {
    case Command::illustration:
      return "Illustration";
    case Command::product_features:
      return "Product Features";
    case Command::average_cost_of_care:
      return "Average Nursing Home Cost of Care";
    case Command::calc_ltc:
      return "CALCLTC";
    case Command::suggest_product:
      return "SUGGESTPRODUCT";
    case Command::use_suggest:
      return "USESUGGEST";
    case Command::calc_scenario:
      return "CALCSCENARIO";
    case Command::use_a:
      return "USEA";
    case Command::use_b:
      return "USEB";
    case Command::client_import:
      return "CLIENTIMPORT";
    case Command::transfer_to_partner:
      return "TRANSFERTOPARTNER";
    case Command::transfer_scenario_a:
      return "TRANSFERSCENARIOA";
    case Command::transfer_scenario_b:
      return "TRANSFERSCENARIOB";
    case Command::transfer_address:
      return "TRANSFERADDRESS";
    case Command::transfer_to_esub:
      return "TRANSFERTOESUB";
    case Command::plan_b:
      return "PLANB";
    case Command::plan_c:
      return "PLANC";
  }
  // Reached only for a value outside the enumerators, such as one cast from a stray integer; it
  // falls back to the illustration name.
  return "Illustration";
}

std::string_view scenario_letter(Scenario scenario) {
  switch (scenario) {
    case Scenario::a:
      return "A";
    case Scenario::b:
      return "B";
    case Scenario::policy:
      // The policy options have no host-key suffix, so the empty string below is their letter.
      break;
  }
  return "";
}

}  // namespace ltc::messages
