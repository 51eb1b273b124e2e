/*
 * Checks plan_overview_rows on one fixture twice. First comes a daily plan with no riders. Then,
 * after changing fields, a monthly plan with two riders, 10-pay, graded return of premium and no
 * inflation or home care. The table check reads only the first 40 characters: the column spec for
 * a 10800 width and the start of the first rows. Texts such as "1095 Days" and "5% Compound" come
 * from the plan description functions, so a change there fails here.
 */
#include "report/plan_overview.h"

#include <gtest/gtest.h>

#include "report/report_test_support.h"

namespace ltc::report {
namespace {

using Rows = std::vector<std::pair<std::string, std::string>>;

TEST(PlanOverview, ListsTheSelectedOptions) {
  testing::CaseFixture f;
  f.client.product = "Tamsin Select";
  f.client.short_product = "LTC";
  f.client.benefit_max = 150;
  f.client.benefit_period = 1095;
  f.client.elimination_period = 90;
  f.client.inflation = model::Inflation::compound_5;
  f.client.home_care = "100";
  const Rows daily = {{"Plan", "Tamsin Select"},
                      {"Daily Benefit Maximum", "$150 per day"},
                      {"Benefit Period", "1095 Days"},
                      {"Elimination Period", "90 Days"},
                      {"Inflation Protection", "5% Compound"},
                      {"Home Care", "100% of the Benefit Maximum"},
                      {"Optional Benefits", "None"},
                      {"Payment Option", "Lifetime"},
                      {"Return of Premium", "None"}};
  EXPECT_EQ(plan_overview_rows(f.ctx, f.client), daily);
  // 10800 minus the 2800 label column gives the 8000 in the spec.
  EXPECT_EQ(plan_overview_table(f.ctx, f.client, 10800).substr(0, 40), "<2800|<8000;Plan|Tamsin Select;Daily Ben");

  // The same fixture is changed in place. Product, benefit period and elimination period carry
  // over, which is why those rows repeat.
  f.client.monthly_benefits = true;
  f.client.benefit_max = 4500;
  f.client.waiver_of_premium = true;
  f.client.restoration_benefit = true;
  // Waiver is set before restoration, yet the expected list follows kRiders order.
  f.client.payment_option = model::PaymentOption::ten_pay;
  f.client.return_of_premium = model::ReturnOfPremium::graded;
  f.client.inflation = model::Inflation::none;
  // An empty home care entry must give "None" rather than "% of the Benefit Maximum".
  f.client.home_care = "";
  const Rows monthly = {{"Plan", "Tamsin Select"},
                        {"Monthly Benefit Maximum", "$4,500 per month"},
                        {"Benefit Period", "1095 Days"},
                        {"Elimination Period", "90 Days"},
                        {"Inflation Protection", "None"},
                        {"Home Care", "None"},
                        {"Optional Benefits", "Restoration of Benefits, Waiver of Premium"},
                        {"Payment Option", "10-Pay"},
                        {"Return of Premium", "Graded Return of Premium"}};
  EXPECT_EQ(plan_overview_rows(f.ctx, f.client), monthly);
}

}  // namespace
}  // namespace ltc::report
