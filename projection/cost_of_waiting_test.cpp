/*
 * Checks the cost-of-waiting builders with small pricers whose premiums depend only on the primary
 * age, so each expected figure can be worked by hand. One case also runs against the shipped rate
 * data through scratch_pricer. The checks cover the stop at the highest insurable age, counting
 * from a couple's older age, rows left out for missing rates, limited-pay totals, benefit growth
 * and its int16 limit, and the year-by-year preview with its summary.
 */
#include "projection/cost_of_waiting.h"

#include <gtest/gtest.h>

#include <map>

#include "plans/plan_options.h"
#include "projection/shipped_case_test_support.h"

namespace ltc::projection {
namespace {

// No spouse age is set, so the builders treat this as one person.
model::Insured insured(int age, int benefit) {
  model::Insured i;
  i.primary_name = "Ann";
  i.primary_age = static_cast<std::int16_t>(age);
  i.benefit_max = static_cast<std::int16_t>(benefit);
  return i;
}

model::Insured couple(int age, int spouse_age, int benefit) {
  model::Insured i = insured(age, benefit);
  i.spouse_name = "Bob";
  i.spouse_age = static_cast<std::int16_t>(spouse_age);
  i.spouse_plan = true;
  return i;
}

// Prices from a table by the primary age; other ages have no rate row.
PremiumPricer table_pricer(std::map<int, double> by_age) {
  // The map is captured by value, so the pricer outlives its argument; an unlisted age gives
  // nullopt, which the builders treat as no rate row.
  return [by_age](const model::Insured& i) -> std::optional<double> {
    const auto it = by_age.find(i.primary_age);
    if (it == by_age.end()) return std::nullopt;
    return it->second;
  };
}

TEST(CostOfWaiting, StopsAtTheHighestInsurableAge) {
  // 76 with a highest insurable age of 79: 81 and 86 are not insurable.
  const auto rows = cost_of_waiting_rows(insured(76, 150), 79, table_pricer({{76, 1000}, {77, 1100}, {81, 9}}));
  // Ages 81 and 86 pass 79, leaving today and one year later: 9 years at 1000, then 8 at 1100 with
  // the benefit 150 grown to 158.
  ASSERT_EQ(rows.size(), 2u);
  EXPECT_EQ(cost_of_waiting_table_text(rows),
            "Today|76|$150|$1,000|$9,000|$0|;In 1 Year|77|$158|$1,100|$8,800|($200)|;");
}

TEST(CostOfWaiting, CoupleCountsFromTheOlderAge) {
  // 60 and 64: 21 years of premium today, 20 when bought a year later.
  std::vector<std::pair<int, int>> asked;
  const auto pricer = [&asked](const model::Insured& i) -> std::optional<double> {
    asked.emplace_back(i.primary_age, i.spouse_age);
    const std::map<int, double> by_age{{60, 1000}, {61, 1100}, {65, 1600}, {70, 2500}};
    // at() throws for an unlisted age, so passing also shows that only these four ages are asked.
    return by_age.at(i.primary_age);
  };
  const auto rows = cost_of_waiting_rows(couple(60, 64, 100), 79, pricer);
  // Traced: from 64, 85 - 64 = 21 years at 1000 is 21000; bought at 69, 16 years at 1600 is 25600,
  // or 4600 more; the benefits are 100, 105, 128 and 163.
  EXPECT_EQ(cost_of_waiting_table_text(rows),
            "Today|64|$100|$1,000|$21,000|$0|;"
            "In 1 Year|65|$105|$1,100|$22,000|$1,000|;"
            "In 5 Years|69|$128|$1,600|$25,600|$4,600|;"
            "In 10 Years|74|$163|$2,500|$27,500|$6,500|;");
  const std::vector<std::pair<int, int>> both_older{{60, 64}, {61, 65}, {65, 69}, {70, 74}};
  // Both ages move together in every copy the pricer sees.
  EXPECT_EQ(asked, both_older);
}

TEST(CostOfWaiting, RowWithoutARateIsLeftOut) {
  // Age 65 has no rate, so the five-year row is skipped and the ten-year row still follows; an
  // empty table removes even today's row.
  const auto rows = cost_of_waiting_rows(insured(60, 100), 79, table_pricer({{60, 1000}, {61, 1100}, {70, 2500}}));
  ASSERT_EQ(rows.size(), 3u);
  EXPECT_EQ(rows[2].label, "In 10 Years");
  EXPECT_TRUE(cost_of_waiting_rows(insured(60, 100), 79, table_pricer({})).empty());
}

TEST(CostOfWaiting, LimitedPayCountsOnlyThePremiumsPaid) {
  model::Insured ten_pay = insured(60, 100);
  ten_pay.payment_option = model::PaymentOption::ten_pay;
  const auto rows = cost_of_waiting_rows(ten_pay, 79, table_pricer({{60, 3000}, {61, 3100}}));
  ASSERT_EQ(rows.size(), 2u);
  // Ten-pay at 60 pays min(25, 10) = 10 years, so 10 × 3000; at 61 it is 10 × 3100, a cost of
  // 1000.
  EXPECT_DOUBLE_EQ(rows[0].total_premium, 30000);
  EXPECT_DOUBLE_EQ(rows[1].cost, 1000);
}

TEST(CostOfWaiting, PremiumYears) {
  struct Case {
    model::PaymentOption option;
    int age, horizon, want;
  };
  const Case cases[] = {
      {model::PaymentOption::lifetime, 60, 85, 25}, {model::PaymentOption::lifetime, 86, 85, 0},
      {model::PaymentOption::ten_pay, 60, 85, 10},  {model::PaymentOption::ten_pay, 80, 85, 5},
      {model::PaymentOption::pay_to_65, 50, 85, 15}, {model::PaymentOption::pay_to_65, 70, 85, 0},
      {model::PaymentOption::pay_to_65, 50, 65, 15},
  };
  for (const auto& c : cases)
    EXPECT_EQ(premium_years(c.option, c.age, c.horizon), c.want)
        << static_cast<int>(c.option) << " at " << c.age << " to " << c.horizon;
}

TEST(CostOfWaiting, GrownBenefitMustFitTheRecord) {
  const auto fits = bought_later(insured(50, 20000), 10);
  ASSERT_TRUE(fits);
  // 20000 × 1.05^10 rounds to 32578, which fits the field; 25000 grows past 32767.
  EXPECT_EQ(fits->benefit_max, 32578);
  EXPECT_EQ(fits->primary_age, 60);
  EXPECT_FALSE(bought_later(insured(50, 25000), 10));
}

TEST(CostOfWaiting, PurchaseAgesForTheReasonsPage) {
  std::vector<int> benefits;
  const auto pricer = [&benefits](const model::Insured& i) -> std::optional<double> {
    benefits.push_back(i.benefit_max);
    return 20.0 * i.primary_age;
  };
  const auto rows = purchase_age_premiums(insured(70, 200), 79, pricer);
  ASSERT_EQ(rows.size(), 3u);
  EXPECT_EQ(rows[0].age, 70);
  // The premium is 20 per year of age, so 70 gives 1400 and 75 gives 1500.
  EXPECT_EQ(rows[0].annual_premium, 1400);
  EXPECT_EQ(rows[1].age, 75);
  EXPECT_EQ(rows[1].annual_premium, 1500);
  EXPECT_EQ(rows[2].age, 80);
  EXPECT_FALSE(rows[2].annual_premium);  // past 79
  // The pricer sees 200 today and 255 five years later; at 80 it is never called.
  EXPECT_EQ(benefits, (std::vector<int>{200, 255}));
}

TEST(CostOfWaiting, YearByYearPreviewAndItsSummary) {
  // A couple 80 and 78 on a plan insurable to 84: five years, a row per
  // insured and year, each priced alone.
  const auto pricer = [](const model::Insured& i) -> std::optional<double> {
    EXPECT_FALSE(i.spouse_plan);
    return 100.0 * i.primary_age;
  };
  // The older age 80 and a last age of min(84, 84) give delays 0 to 4, with two rows each.
  const auto rows = waiting_years(couple(80, 78, 100), 85, 84, pricer);
  ASSERT_EQ(rows.size(), 10u);
  // The client at 80 pays 5 years at 8000 and the spouse at 78 pays 7 years at 7800. In year 5 the
  // spouse, at 82, pays 3 years at 8200 with the benefit grown to 122, which is 30000 less than
  // the first total.
  EXPECT_EQ(waiting_years_text({rows[0], rows[1], rows[9]}),
            "1\tAnn\t80\t$100\t$8,000.00\t$40,000.00\t$0.00\r"
            "1\tBob\t78\t$100\t$7,800.00\t$54,600.00\t$0.00\r"
            "5\tBob\t82\t$122\t$8,200.00\t$24,600.00\t($30,000.00)\r");
  const auto summary = summarize_waiting_years(rows);
  ASSERT_EQ(summary.size(), 2u);  // 5 and 10 years later are past 84
  EXPECT_EQ(summary[1].label, "In 1 Year");
  EXPECT_EQ(summary[1].age, 81);
  EXPECT_DOUBLE_EQ(summary[1].annual_premium, 8100 + 7900);
  // Year 2 sums age 81 paying 4 years and age 79 paying 6, each change taken against that person's
  // own year 1.
  EXPECT_DOUBLE_EQ(summary[1].paid_to_horizon, 8100 * 4 + 7900 * 6);
  EXPECT_DOUBLE_EQ(summary[1].change, (32400 - 40000) + (47400 - 54600));
}

TEST(CostOfWaiting, CoupleYearsLeftOutUnlessBothArePriced) {
  // Priced alone the client has a premium every year, her husband none at
  // 83: that year is left out for both, never shown for one of them.
  const auto pricer = [](const model::Insured& i) -> std::optional<double> {
    if (i.primary_age == 83) return std::nullopt;
    return 100.0 * i.primary_age;
  };
  // The older age 82 allows delays 0 to 2; delay 1 puts the spouse at 83, which has no price, so
  // that whole year goes.
  const auto rows = waiting_years(couple(60, 82, 100), 85, 84, pricer);
  std::vector<std::pair<int, int>> years_and_ages;
  for (const auto& r : rows) years_and_ages.emplace_back(r.year, r.age);
  EXPECT_EQ(years_and_ages, (std::vector<std::pair<int, int>>{{1, 60}, {1, 82}, {3, 62}, {3, 84}}));
  const auto summary = summarize_waiting_years(rows);
  ASSERT_EQ(summary.size(), 1u);  // year 2 ("In 1 Year") is gone, 6 and 11 are past 84
  EXPECT_EQ(summary[0].age, 82);
}

TEST(CostOfWaiting, SharedPlanBeyondTheRateTableOnTheShippedData) {
  // Colorado, "Oriel Plus Shared", $4,500 a month, insureds 60 and 82: the
  // rates stop before 83, so a purchase a year later cannot be priced for
  // the couple. The page and the preview leave that year out rather than
  // price the 61-year-old alone against today's premium of both.
  ShippedCase s;
  OPEN_SHIPPED_OR_SKIP(s, "CO", 5);
  plans::SetStateFlags(s.state, "CO");
  s.state.selection.shared_plan = true;
  s.c.product = "Oriel Plus Shared";
  s.c.primary_name = "Ann";
  s.c.spouse_name = "Bob";
  s.c.primary_age = 60;
  s.c.spouse_age = 82;
  s.c.spouse_plan = true;
  s.c.benefit_max = 4500;
  s.c.benefit_period = 36;
  s.price();
  const CaseView view = s.view();
  const int max_age = plans::max_issue_age(s.state, s.c);
  // The highest insurable age reaches 83, so a missing later row comes from pricing, not from the
  // age check.
  ASSERT_GE(max_age, 83);
  const auto rows = cost_of_waiting_rows(s.c, max_age, scratch_pricer(view));
  ASSERT_EQ(rows.size(), 1u);
  EXPECT_EQ(rows[0].label, "Today");
  EXPECT_EQ(rows[0].age, 82);
  const auto purchase = purchase_age_premiums(s.c, max_age, scratch_pricer(view));
  // The purchase table keeps three rows whatever the pricing; only today's price is checked.
  ASSERT_EQ(purchase.size(), 3u);
  EXPECT_TRUE(purchase[0].annual_premium.has_value());
  const auto years = waiting_years(s.c, kWaitingHorizon, max_age, scratch_pricer(view));
  std::map<int, int> insureds_by_year;
  for (const auto& y : years) ++insureds_by_year[y.year];
  EXPECT_FALSE(insureds_by_year.contains(2));
  // Every year shown has exactly both insureds.
  for (const auto& [year, count] : insureds_by_year) EXPECT_EQ(count, 2) << "year " << year;
  const auto summary = summarize_waiting_years(years);
  ASSERT_EQ(summary.size(), 1u);
  EXPECT_EQ(summary[0].label, "Today");
  EXPECT_EQ(summary[0].age, 82);
}

TEST(CostOfWaiting, PreviewHorizon) {
  EXPECT_EQ(preview_horizon("LPB"), 65);
  EXPECT_EQ(preview_horizon("PLTC"), 85);
  // The LPB horizon makes the last age 64, so ages 60 to 64 are tried and only 60 and 64 have
  // rates; the single insured's unpriced years are skipped.
  const auto rows = waiting_years(insured(60, 100), preview_horizon("LPB"), 79, table_pricer({{60, 1}, {64, 2}}));
  ASSERT_EQ(rows.size(), 2u);
  EXPECT_EQ(rows[1].age, 64);
}

}  // namespace
}  // namespace ltc::projection
