// The premium grid of a joint (shared) plan: each insured's modal gross
// premiums, their sums, the discounts, the net premiums and what the net
// modal premiums come to over a year.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <string_view>

#include "ini/ini_store.h"

namespace ltc::projection {

// Annual, semi-annual, quarterly and monthly amounts, dollars.
using ModalValues = std::array<double, 4>;

struct InsuredModalPremiums {
  ModalValues gross{};
  ModalValues discount{};
};

// One insured's modal gross premiums and discounts as the premium step left
// them in LTC_CFG.ini, sections `who` & " Gross Premiums" and `who` &
// " Discounts" (`who` is "Client" or "Spouse"); a missing key reads as 0.
InsuredModalPremiums read_modal_premiums(ini::IniStore& store, std::string_view ltc_cfg_path, std::string_view who);

// The grid text: tab-separated cells, rows ended by "\r": "Principal
// Insured" and "Spouse" with their gross premiums, then "Total Premium",
// "Discounts", "Total Net Prem" and "Annualized Prem" (the net modal premium
// times the payments a year: 1, 2, 4, 12). Each amount read is rounded to
// cents first. Two policies add up; on a shared plan (`shared_plan`) the
// principal's sections hold the whole policy, which is the total, and the
// principal's row shows the whole less the spouse's share. Adds 2 to
// `row_count`, as its callers count the rows. (WriteGridPrems_Joint)
std::string joint_premium_grid(const InsuredModalPremiums& principal, const InsuredModalPremiums& spouse,
                               bool shared_plan, std::int16_t& row_count);

}  // namespace ltc::projection
