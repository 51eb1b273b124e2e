// What an earlier run left in the case folder that this run writes anew: a
// reader of the folder must never take an earlier case's pages or premiums
// for this one's.
#pragma once

#include "shell/run.h"

namespace ltc::shell {

// Before the run writes anything: for a command that produces a document,
// the page files (page<n>.emf, page<n>.png), Illustration.pdf and
// PageCount.ini are deleted; for a command that calculates, the premium
// sections and the grid keys of LTC_CFG.ini and, for an employer case under
// the host, its section "Totals For Group"; the other sections stay. A
// symbolic link in the place of LTC_CFG.ini is removed, never followed.
void ClearEarlierOutputs(Run& run);

// An employer (multi-client) case: the host's product name
// ("pol_ProductName") contains "Multi-Client".
bool is_employer_case(const ini::IniFile& relay);

}  // namespace ltc::shell
