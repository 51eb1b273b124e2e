// The case-wide values the plan procedures read, copied from the run.
#pragma once

#include <cstdint>
#include <string>

#include "ini/ini_file.h"

namespace ltc::plans {

// The host's product of the case (gstrProductType: "LTCIndividual",
// "LTCGroup"); a stand-alone run has none.
enum class ProductType { none, individual, group };

struct CaseContext {
  const ini::IniFile& relay;  // relay.ini, section "Identifiers"
  // What the run asks for; stand-alone, the plan set-up replaces it by the
  // case's own display mode, and the pass hands that back to the run.
  std::int16_t display_mode = 0;
  bool under_host = false;
  ProductType product_type = ProductType::none;
};

}  // namespace ltc::plans
