// The case-wide values the plan procedures read, copied from the run.
#pragma once

#include <cstdint>
#include <string>

#include "ini/ini_file.h"

namespace ltc::plans {

struct CaseContext {
  const ini::IniFile& relay;  // relay.ini, section "Identifiers"
  // What the run asks for; stand-alone, the plan set-up replaces it by the
  // case's own display mode, and the pass hands that back to the run.
  std::int16_t display_mode = 0;
  bool under_host = false;
  std::string product_type;  // "LTCIndividual", "LTCGroup" or empty
};

}  // namespace ltc::plans
