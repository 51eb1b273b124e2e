// The job a request asks for, parsed once where the command line is read,
// and the comparison scenario a calculation pass prices. The message
// decorations depend on both, so they live this low.
#pragma once

#include <string_view>

namespace ltc::messages {

enum class Command {
  illustration,
  product_features,
  average_cost_of_care,  // "Average Nursing Home Cost of Care"
  calc_ltc,              // "CALCLTC", also received as "GROUPCALC"
  suggest_product,
  use_suggest,
  calc_scenario,
  use_a,
  use_b,
  client_import,
  transfer_to_partner,
  transfer_scenario_a,
  transfer_scenario_b,
  transfer_address,
  transfer_to_esub,
  plan_b,
  plan_c,
};

// The tab a calculation reads: the policy options, or comparison tab A or B.
enum class Scenario { policy, a, b };

// The command as the log and the older engine know it ("CALCLTC",
// "Product Features").
std::string_view command_name(Command command);

// "A" or "B" for a comparison scenario, empty for the policy options: the
// suffix of the scenario's host keys.
std::string_view scenario_letter(Scenario scenario);

}  // namespace ltc::messages
