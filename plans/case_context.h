// The run-wide values the plan procedures read. The run owns them; the
// display mode is a reference because Initialize sets it stand-alone.
#pragma once

#include <cstdint>
#include <string>

#include "ini/ini_file.h"

namespace ltc::plans {

struct CaseContext {
  const ini::clsIniFile& relay;  // relay.ini, section "Identifiers"
  std::int16_t& giDisplayMode;
  bool gbVantorFlag = false;
  std::string gstrProductType;  // "LTCIndividual", "LTCGroup" or empty
  std::string gstrCommandCode;
};

}  // namespace ltc::plans
