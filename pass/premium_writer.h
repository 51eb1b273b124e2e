// The premium sections of the result files.
#pragma once

#include <string_view>

#include "calc/calc_premium.h"
#include "calc/premium.h"
#include "ini/ini_store.h"
#include "projection/case_premium.h"

namespace ltc::pass {

// Sections prefix & "Gross Premiums", "Net Premiums" and "Discounts" of
// `path`, one key per payment mode, values as plain numbers.
void write_premium_sections(ini::IniStore& store, std::string_view path, const calc::PremiumSections& sections);

// The figures of a main calculation (row count 1 or 2): to `ltc_cfg_path`
// and to `relay_out_path`, where the host fields are read back from (an
// illustration's too); a shared plan adds its spouse sections. Scratch
// outcomes (row count 0) write nothing.
void SavePremiumSections(ini::IniStore& store, std::string_view relay_out_path, std::string_view ltc_cfg_path,
                         const calc::CaseOutcome& outcome);

// The premium step of one illustration pass: the premium of `insured` (1
// the client, 2 a partner with own coverage) with the 35% message let
// through, then its figures saved as SavePremiumSections does.
calc::PremiumResult premium_step(projection::PremiumContext& ctx, ini::IniStore& store, std::string_view relay_out_path,
                           std::string_view ltc_cfg_path, const model::Insured& client, model::PlanInfo& plan,
                           std::int16_t insured);

}  // namespace ltc::pass
