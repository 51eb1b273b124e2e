/*
 * Reads each insured's modal premiums and discounts from the configuration file and lays them out
 * as the premium grid of a joint plan. read_modal_premiums runs once per insured.
 * joint_premium_grid then rounds every amount to cents, totals the two insureds mode by mode and
 * formats one text row per figure.
 */
#include "projection/joint_premium_grid.h"

#include "base/rounding.h"
#include "base/vb_format.h"
#include "base/vb_runtime.h"

namespace ltc::projection {
namespace {

// Index m names the same mode in kModes, kPaymentsPerYear and every ModalValues array.
constexpr std::array<std::string_view, 4> kModes = {"Annual", "Semi-Annual", "Quarterly", "Monthly"};
constexpr std::array<double, 4> kPaymentsPerYear = {1, 2, 4, 12};
constexpr std::string_view kMoney = "$##,###,##0.00";
// Discounts are held as positive amounts and shown with a leading minus.
constexpr std::string_view kMinusMoney = "-$##,###,##0.00";

std::string grid_row(std::string_view label, const ModalValues& amounts, std::string_view format) {
  std::string row(label);
  for (const double amount : amounts) {
    row += '\t';
    row += base::Format(amount, format);
  }
  row += '\r';
  return row;
}

ModalValues rounded(const ModalValues& amounts) {
  ModalValues out{};
  // Amounts are rounded before any sum, so the totals add figures already in cents.
  for (std::size_t m = 0; m < out.size(); ++m) out[m] = base::Round(2, amounts[m]);
  return out;
}

}  // namespace

InsuredModalPremiums read_modal_premiums(ini::IniStore& store, std::string_view ltc_cfg_path, std::string_view who) {
  InsuredModalPremiums out;
  const std::string gross_section = std::string(who) + " Gross Premiums";
  const std::string discount_section = std::string(who) + " Discounts";
  for (std::size_t m = 0; m < kModes.size(); ++m) {
    // A missing key falls back to "0", which base::Val reads as 0.
    out.gross[m] = base::Val(store.read(ltc_cfg_path, gross_section, std::string(kModes[m]) + " Premium", "0"));
    out.discount[m] = base::Val(store.read(ltc_cfg_path, discount_section, std::string(kModes[m]) + " Discount", "0"));
  }
  return out;
}

std::string joint_premium_grid(const InsuredModalPremiums& principal, const InsuredModalPremiums& spouse,
                               bool shared_plan, std::int16_t& row_count) {
  // Not const, since a shared plan replaces its cells with the principal's share.
  ModalValues principal_gross = rounded(principal.gross);
  const ModalValues spouse_gross = rounded(spouse.gross);
  const ModalValues principal_discount = rounded(principal.discount);
  const ModalValues spouse_discount = rounded(spouse.discount);
  ModalValues total{}, discount{}, net{}, annualized{};
  for (std::size_t m = 0; m < kModes.size(); ++m) {
    if (shared_plan) {
      // The client's sections already hold the whole policy, the spouse's
      // share included.
      total[m] = principal_gross[m];
      discount[m] = principal_discount[m];
      // Example: a shared annual premium of 3000 with a spouse share of 1200 shows the principal
      // at 1800 and the total at 3000.
      principal_gross[m] = base::Round(2, principal_gross[m] - spouse_gross[m]);
    } else {
      total[m] = principal_gross[m] + spouse_gross[m];
      discount[m] = principal_discount[m] + spouse_discount[m];
    }
    net[m] = total[m] - discount[m];
    // The annualized figure is not rounded again: a monthly net of 100.25 gives 1203.
    annualized[m] = net[m] * kPaymentsPerYear[m];
  }
  row_count = static_cast<std::int16_t>(row_count + 2);
  return grid_row("Principal Insured", principal_gross, kMoney) + grid_row("Spouse", spouse_gross, kMoney) +
         grid_row("Total Premium", total, kMoney) + grid_row("Discounts", discount, kMinusMoney) +
         grid_row("Total Net Prem", net, kMoney) + grid_row("Annualized Prem", annualized, kMoney);
}

}  // namespace ltc::projection
