// The plan-options blocks: grouping of the run's premiums by inflation
// option, ascending periods whatever the run's order, and gaps where a
// combination had no rate; then the run itself on the shipped database.
#include "projection/plan_options_table.h"

#include <gtest/gtest.h>

#include "projection/shipped_case_test_support.h"

namespace ltc::projection {
namespace {

TEST(PlanOptionsBlocks, GroupsByInflationOptionWithSortedPeriods) {
  const std::vector<calc::OptionPremium> options = {
      {"3", 90, 1460, 3909.90}, {"3", 30, 1095, 3644.70}, {"3", 90, 1095, 3313.35},
      {"1", 90, 99999, 2776.35}, {"1", 30, 1095, 1970.10},
  };
  const auto blocks = plan_options_blocks(options, "Benefit Increase");
  ASSERT_EQ(blocks.size(), 2u);
  EXPECT_EQ(blocks[0].heading, "5% Compound Benefit Increase");
  EXPECT_EQ(blocks[1].heading, "No Benefit Increase");
  EXPECT_EQ(blocks[0].elim_periods, (std::vector<std::int16_t>{30, 90}));
  EXPECT_EQ(blocks[0].benefit_periods, (std::vector<std::int32_t>{1095, 1460}));
  ASSERT_EQ(blocks[0].annual.size(), 2u);
  EXPECT_EQ(blocks[0].annual[0][0], 3644.70);
  EXPECT_FALSE(blocks[0].annual[0][1]);  // 30 days with 1460 days was not priced
  EXPECT_EQ(blocks[0].annual[1][0], 3313.35);
  EXPECT_EQ(blocks[0].annual[1][1], 3909.90);
  // The unlimited period sorts last.
  EXPECT_EQ(blocks[1].benefit_periods, (std::vector<std::int32_t>{1095, 99999}));
  EXPECT_EQ(blocks[1].annual[0][0], 1970.10);
  EXPECT_FALSE(blocks[1].annual[0][1]);
  EXPECT_FALSE(blocks[1].annual[1][0]);
  EXPECT_EQ(blocks[1].annual[1][1], 2776.35);
}

TEST(PlanOptionsBlocks, HeadingsOfEveryOption) {
  const std::vector<calc::OptionPremium> options = {
      {"1", 90, 1095, 1}, {"2", 90, 1095, 1}, {"3", 90, 1095, 1}, {"4", 90, 1095, 1}};
  const auto blocks = plan_options_blocks(options, "Inflation Protection");
  const char* want[] = {"No Inflation Protection", "5% Equal Inflation Protection",
                        "5% Compound Inflation Protection", "3% Compound Inflation Protection"};
  ASSERT_EQ(blocks.size(), std::size(want));
  for (std::size_t i = 0; i < blocks.size(); ++i) EXPECT_EQ(blocks[i].heading, want[i]);
}

TEST(PlanOptionsRun, PricesEveryCombinationAndClearsTheRunFlag) {
  ShippedCase s;
  OPEN_SHIPPED_OR_SKIP(s);
  s.price();
  const PlanOptionsRun run = plan_option_premiums(s.view());
  EXPECT_FALSE(s.state.selection.plan_options_run);
  // Four inflation options x three elimination periods x four periods.
  EXPECT_EQ(run.options.size(), 48u);
  const auto blocks = plan_options_blocks(run.options, s.plan.bio_title);
  ASSERT_EQ(blocks.size(), 4u);
  const PlanOptionsBlock& compound = blocks[2];
  EXPECT_EQ(compound.heading, "5% Compound Benefit Increase");
  // The case's own combination (90 days, 1095 days): 15 units x 220.89.
  EXPECT_EQ(compound.annual[1][1], 3313.35);
  EXPECT_NE(run.text.find("\t$3,313.35\t$0.00"), std::string::npos) << run.text;
}

}  // namespace
}  // namespace ltc::projection
