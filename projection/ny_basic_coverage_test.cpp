// New York's basic partnership coverage: each plan priced on its own
// state-plan row with the minimum benefits, and the case's row restored.
#include "projection/ny_basic_coverage.h"

#include <gtest/gtest.h>

#include "projection/shipped_case_test_support.h"

namespace ltc::projection {
namespace {

TEST(BasicCoverage, FourPlansByEliminationPeriod) {
  ShippedCase s;
  OPEN_SHIPPED_OR_SKIP(s, "NY", 11);
  s.c.product = "Total Asset 50";
  s.c.benefit_max = 200;
  s.c.home_care = "50";
  s.c.nonforfeiture = true;
  s.plan.benefit_min = 100;  // New York partnership band of ages 18-69
  s.plan.benefit_max = 350;
  s.price();
  const std::int16_t case_row = s.state.selection.current_state_plan;
  // $100 a day (10 units), 730 days, 5% compound, no riders, lifetime pay:
  // R(2, R(2, R(2, rate) x plan factor) x R(2, 0.942)) x 10; the
  // dollar-for-dollar plans have plan factor 0.90, the "50" plans home care
  // 50. E.g. Dollar for Dollar 50, 90 days: 210.28 x 0.9 = 189.25,
  // x 0.94 = 177.895 -> 177.90, x 10 = 1,779.00.
  const auto rows = basic_coverage_premiums(s.view());
  EXPECT_EQ(s.state.selection.current_state_plan, case_row);
  struct Want {
    const char* plan;
    double annual[3];
  };
  const Want want[] = {
      {"Dollar for Dollar 50", {1956.90, 1850.10, 1779.00}},
      {"Dollar for Dollar 100", {2302.20, 2176.70, 2092.90}},
      {"Total Asset 50", {2174.30, 2055.70, 1976.60}},
      {"Total Asset 100", {2558.00, 2418.50, 2325.50}},
  };
  ASSERT_EQ(rows.size(), std::size(want));
  for (std::size_t i = 0; i < rows.size(); ++i) {
    EXPECT_EQ(rows[i].plan, want[i].plan);
    for (std::size_t k = 0; k < 3; ++k) {
      ASSERT_TRUE(rows[i].annual[k]) << want[i].plan << " " << k;
      EXPECT_DOUBLE_EQ(*rows[i].annual[k], want[i].annual[k]) << want[i].plan << " " << k;
    }
  }
}

}  // namespace
}  // namespace ltc::projection
