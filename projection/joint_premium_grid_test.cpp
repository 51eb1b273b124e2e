#include "projection/joint_premium_grid.h"

#include <gtest/gtest.h>

#include "calc/premium_writer.h"

namespace ltc::projection {
namespace {

constexpr std::string_view kCfg = "/case/LTC_CFG.ini";

void write(ini::IniStore& store, std::string prefix, calc::ModalAmounts amounts) {
  calc::write_premium_sections(store, kCfg, calc::PremiumSections{std::move(prefix), amounts});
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
  const std::string grid = joint_premium_grid(client, spouse, rows);
  // Amounts are rounded to cents before they are added: 31.525 -> 31.53.
  EXPECT_EQ(grid,
            "Principal Insured\t$1,200.00\t$624.50\t$315.25\t$106.33\r"
            "Spouse\t$1,000.00\t$520.00\t$262.50\t$88.75\r"
            "Total Premium\t$2,200.00\t$1,144.50\t$577.75\t$195.08\r"
            "Discounts\t-$220.00\t-$114.45\t-$57.78\t-$19.51\r"
            "Total Net Prem\t$1,980.00\t$1,030.05\t$519.97\t$175.57\r"
            "Annualized Prem\t$1,980.00\t$2,060.10\t$2,079.88\t$2,106.84\r");
  EXPECT_EQ(rows, 6);
}

TEST(JointPremiumGrid, MissingSectionsReadAsZero) {
  ini::MemoryIniStore store;
  const InsuredModalPremiums none = read_modal_premiums(store, kCfg, "Spouse");
  std::int16_t rows = 0;
  const std::string grid = joint_premium_grid(none, none, rows);
  EXPECT_NE(grid.find("Discounts\t-$0.00\t-$0.00\t-$0.00\t-$0.00\r"), std::string::npos) << grid;
}

}  // namespace
}  // namespace ltc::projection
