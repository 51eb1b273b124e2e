// The run-wide values the plan procedures read. The run owns them; the
// display mode is a reference because Initialize sets it stand-alone.
#pragma once

#include <cstdint>
#include <string>

#include "ini/ini_file.h"

namespace ltc::plans {

struct CaseContext {
  const ini::IniFile& relay;  // relay.ini, section "Identifiers"
  std::int16_t& display_mode;
  bool under_host = false;
  std::string product_type;  // "LTCIndividual", "LTCGroup" or empty
};

}  // namespace ltc::plans
