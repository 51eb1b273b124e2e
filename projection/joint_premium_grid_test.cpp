/*
 * Checks that modal premiums written to an in-memory INI store are read back per insured and
 * turned into a joint grid text, with tab-separated columns and lines ending in a carriage return.
 * The `write` helper stores each insured's amounts under its section prefix. Each test then reads
 * both insureds with read_modal_premiums, passes them to joint_premium_grid and compares the whole
 * grid text. Two of the tests also check that the row count passed by reference ends at 6.
 */
#include "projection/joint_premium_grid.h"

#include <gtest/gtest.h>

#include "base/vb_runtime.h"
#include "calc/modal.h"

namespace ltc::projection {
namespace {

constexpr std::string_view kCfg = "/case/LTC_CFG.ini";

// The premium sections as the pass writes them: one key per payment mode.
void write(ini::IniStore& store, const std::string& prefix, const calc::ModalAmounts& amounts) {
  // The index m ties each amount to the m-th name in calc::kPaymentModes, so gross[m], net[m] and
  // discount[m] land under keys of the same mode.
  for (std::size_t m = 0; m < calc::kPaymentModes.size(); ++m) {
    const std::string mode(calc::kPaymentModes[m]);
    store.write(kCfg, prefix + "Gross Premiums", mode + " Premium", base::CStr(amounts.gross[m]));
    store.write(kCfg, prefix + "Net Premiums", "Net " + mode + " Premium", base::CStr(amounts.net[m]));
    store.write(kCfg, prefix + "Discounts", mode + " Discount", base::CStr(amounts.discount[m]));
  }
}

TEST(JointPremiumGrid, HandWorkedTotalsFromThePremiumSections) {
  ini::MemoryIniStore store;
  write(store, "Client ", {{1200.004, 624.5, 315.25, 106.3333}, {120, 62.45, 31.525, 10.63}, {}});
  write(store, "Spouse ", {{1000, 520, 262.5, 88.75}, {100, 52, 26.25, 8.88}, {}});
  const InsuredModalPremiums client = read_modal_premiums(store, kCfg, "Client");
  const InsuredModalPremiums spouse = read_modal_premiums(store, kCfg, "Spouse");
  EXPECT_DOUBLE_EQ(client.gross[3], 106.3333);
  EXPECT_DOUBLE_EQ(spouse.discount[2], 26.25);

  std::int16_t rows = 4;
  // The last column is monthly: the net 195.08 - 19.51 = 175.57, and its annualized figure is
  // 175.57 x 12 = 2,106.84; the third column gives 519.97 x 4 = 2,079.88.
  const std::string grid = joint_premium_grid(client, spouse, false, rows);
  // Amounts are rounded to cents before they are added: 31.525 -> 31.53.
  EXPECT_EQ(grid,
            "Principal Insured\t$1,200.00\t$624.50\t$315.25\t$106.33\r"
            "Spouse\t$1,000.00\t$520.00\t$262.50\t$88.75\r"
            "Total Premium\t$2,200.00\t$1,144.50\t$577.75\t$195.08\r"
            "Discounts\t-$220.00\t-$114.45\t-$57.78\t-$19.51\r"
            "Total Net Prem\t$1,980.00\t$1,030.05\t$519.97\t$175.57\r"
            "Annualized Prem\t$1,980.00\t$2,060.10\t$2,079.88\t$2,106.84\r");
  // The count goes in as 4 and comes back as 6, one for each line of the grid.
  EXPECT_EQ(rows, 6);
}

// On a shared plan the Principal Insured line is the whole policy less the spouse's share: 2,200 -
// 1,000 = 1,200.00 and 1,122 - 510 = 612.00. The totals and discounts are the client's figures
// unchanged, so monthly net is 198 - 19.80 = 178.20 and annualized 178.20 x 12 = 2,138.40.
TEST(JointPremiumGrid, SharedPlanTotalIsTheWholePolicy) {
  // The client's sections of a shared plan hold the one policy of both
  // insureds (2,200.00 a year, 220.00 off); the spouse's hold her share.
  ini::MemoryIniStore store;
  write(store, "Client ", {{2200, 1122, 572, 198}, {220, 112.2, 57.2, 19.8}, {}});
  write(store, "Spouse ", {{1000, 510, 260, 90}, {100, 51, 26, 9}, {}});
  std::int16_t rows = 4;
  const std::string grid = joint_premium_grid(read_modal_premiums(store, kCfg, "Client"),
                                              read_modal_premiums(store, kCfg, "Spouse"), true, rows);
  EXPECT_EQ(grid,
            "Principal Insured\t$1,200.00\t$612.00\t$312.00\t$108.00\r"
            "Spouse\t$1,000.00\t$510.00\t$260.00\t$90.00\r"
            "Total Premium\t$2,200.00\t$1,122.00\t$572.00\t$198.00\r"
            "Discounts\t-$220.00\t-$112.20\t-$57.20\t-$19.80\r"
            "Total Net Prem\t$1,980.00\t$1,009.80\t$514.80\t$178.20\r"
            "Annualized Prem\t$1,980.00\t$2,019.60\t$2,059.20\t$2,138.40\r");
  EXPECT_EQ(rows, 6);
}

// An empty store yields zero amounts for every mode, and the discount line still puts its minus
// sign before $0.00.
TEST(JointPremiumGrid, MissingSectionsReadAsZero) {
  ini::MemoryIniStore store;
  const InsuredModalPremiums none = read_modal_premiums(store, kCfg, "Spouse");
  std::int16_t rows = 0;
  const std::string grid = joint_premium_grid(none, none, false, rows);
  EXPECT_NE(grid.find("Discounts\t-$0.00\t-$0.00\t-$0.00\t-$0.00\r"), std::string::npos) << grid;
}

}  // namespace
}  // namespace ltc::projection
