// The premium from resolved values: literal plan parameters and rate rows
// (the shipped database's rows of the golden cases in
// tests/cases/premium_worksheets), priced without a database. The expected
// figures are those cases' relay.out sections.
#include "calc/calc_premium.h"

#include <gtest/gtest.h>

#include <vector>

namespace ltc::calc {
namespace {

// The shipped discount table, by position.
const std::vector<model::DiscountPercents> kDiscountTable = {
    {10, 0, 0, 0}, {0, 10, 10, 0}, {0, 20, 0, 20}, {0, 25, 0, 25}, {10, 1, 0, 0},  {0, 0, 0, 0},
    {15, 0, 0, 0}, {0, 10, 10, 0}, {0, 20, 0, 20}, {0, 30, 0, 30}, {15, 1, 0, 0}, {0, 1, 0, 0}};

model::PlanParameters plan_of(double plan_factor, bool monthly_maximum, bool shared_plan) {
  model::PlanParameters p;
  p.plan_factor = plan_factor;
  p.monthly_maximum = monthly_maximum;
  p.discount_table = kDiscountTable;
  p.disc_tbl = 4;
  p.shared_plan = shared_plan;
  return p;
}

model::Insured insured_of(std::string_view state, std::int16_t benefit_max, std::string_view mode) {
  model::Insured c;
  c.state = std::string(state);
  c.primary_age = 60;
  c.benefit_max = benefit_max;
  c.benefit_period = 36;
  c.elimination_period = 90;
  c.inflation = model::Inflation::compound_5;
  c.home_care = "100";
  c.payment_mode = std::string(mode);
  return c;
}

struct Sections {
  std::array<double, 4> gross, net, discount;
};

struct Case {
  const char* name;
  model::Insured insured;
  model::PlanParameters plan;
  model::PremiumRates rates;
  Sections client;
  std::optional<Sections> spouse;
};

std::vector<Case> golden_cases() {
  std::vector<Case> cases;
  {
    // s1_calcltc: Oriel Plus TX, 60, $4,500 a month, nonforfeiture,
    // restoration, preferred health, Monthly. `rate` PLTC3 age 60.
    Case c{"s1_calcltc", insured_of("TX", 4500, "Monthly"), plan_of(1.0f, true, false), {}, {}, {}};
    c.insured.nonforfeiture = c.insured.restoration_benefit = c.insured.preferred_discount = true;
    c.rates.rows[0] = model::RateRow{72.892, 1.0, 0.942, 24.2, 1.08};
    c.client = {{4329.66, 2208.13, 1125.71, 389.67}, {3896.69, 1987.31, 1013.14, 350.7},
                {432.97, 220.82, 112.57, 38.97}};
    cases.push_back(c);
  }
  {
    // s2_nj_ten_pay: Tamsin Select NJ, 50, $150 a day, 1095 days, 10-pay,
    // Quarterly. `RateNJ` LTC3 age 50: no limited-pay join.
    Case c{"s2_nj_ten_pay", insured_of("NJ", 150, "Quarterly"), plan_of(1.0f, false, false), {}, {}, {}};
    c.insured.primary_age = 50;
    c.insured.benefit_period = 1095;
    c.insured.payment_option = model::PaymentOption::ten_pay;
    c.insured.nonforfeiture = c.insured.restoration_benefit = true;
    c.rates.rows[0] = model::RateRow{398.679, 0, 0.932, 23.2, 1.08};
    c.client = {{6458.62, 3293.9, 1679.24, 581.28}, {6458.62, 3293.9, 1679.24, 581.28}, {0, 0, 0, 0}};
    cases.push_back(c);
  }
  {
    // s4_shared_both_preferred: Oriel Plus Shared TX, client 60 and spouse
    // 58 on one plan, both preferred, Quarterly. `rate` PSHR3.
    Case c{"s4_shared_both_preferred", insured_of("TX", 4500, "Quarterly"), plan_of(0.95f, true, true), {}, {}, {}};
    c.insured.spouse_plan = true;
    c.insured.spouse_age = 58;
    c.insured.preferred_discount = c.insured.spouse_preferred_discount = true;
    c.rates.rows[0] = model::RateRow{66.266, 1.0, 0.942, 24.2, 1.08};
    c.rates.rows[1] = model::RateRow{60.105, 1.0, 0.94, 24.0, 1.08};
    c.client = {{5402.7, 2755.38, 1404.7, 486.24}, {4862.43, 2479.84, 1264.23, 437.62},
                {540.27, 275.54, 140.47, 48.62}};
    c.spouse = Sections{{2569.5, 1310.45, 668.07, 231.26}, {2312.55, 1179.4, 601.26, 208.13},
                        {256.95, 131.05, 66.81, 23.13}};
    cases.push_back(c);
  }
  return cases;
}

void expect_sections(const ModalAmounts& got, const Sections& want, const std::string& what) {
  for (std::size_t m = 0; m < 4; ++m) {
    EXPECT_DOUBLE_EQ(got.gross[m], want.gross[m]) << what << " gross " << m;
    EXPECT_DOUBLE_EQ(got.net[m], want.net[m]) << what << " net " << m;
    EXPECT_DOUBLE_EQ(got.discount[m], want.discount[m]) << what << " discount " << m;
  }
}

TEST(Price, GoldenCasesFromLiteralRows) {
  for (const Case& c : golden_cases()) {
    const PremiumResult r = price(c.insured, c.plan, c.rates, 1);
    EXPECT_EQ(r.stopped, PremiumStop::none) << c.name;
    EXPECT_TRUE(r.missing_rate_rows.empty()) << c.name;
    EXPECT_EQ(r.outcome.sections.prefix, "Client ") << c.name;
    expect_sections(r.outcome.sections.amounts, c.client, c.name);
    ASSERT_EQ(r.outcome.spouse_sections.has_value(), c.spouse.has_value()) << c.name;
    if (c.spouse) expect_sections(r.outcome.spouse_sections->amounts, *c.spouse, std::string(c.name) + " spouse");
  }
}

TEST(Price, MissingRowsAndAFailedChargeAreFindings) {
  Case c = golden_cases()[2];  // the shared plan: two rate rows
  c.rates.rows[0].reset();
  // The calculation whose figures go to the host stops at the first.
  const PremiumResult main = price(c.insured, c.plan, c.rates, 1);
  EXPECT_EQ(main.stopped, PremiumStop::missing_rate_row);
  EXPECT_EQ(main.missing_rate_rows, std::vector<std::int16_t>{1});
  EXPECT_FALSE(main.outcome.insured[1]);
  // A scratch recalculation names every insured without a row and prices the rest.
  c.rates.rows[1].reset();
  const PremiumResult scratch = price(c.insured, c.plan, c.rates, 0);
  EXPECT_EQ(scratch.stopped, PremiumStop::none);
  EXPECT_EQ(scratch.missing_rate_rows, (std::vector<std::int16_t>{1, 2}));
  EXPECT_FLOAT_EQ(scratch.outcome.results.annual_premium, 0.0f);

  Case s1 = golden_cases()[0];
  s1.insured.return_of_premium = model::ReturnOfPremium::graded;
  s1.rates.rop_factor.reset();
  EXPECT_EQ(price(s1.insured, s1.plan, s1.rates, 1).stopped, PremiumStop::rop_charge_failed);
}

TEST(Price, NewYorkCombinedDiscountMessageIsReturned) {
  // s7_ny_combined_discount_limit: preferred, two policies and the case's
  // multi-life flag in New York.
  Case c = golden_cases()[0];
  c.insured.state = "NY";
  c.insured.nonforfeiture = c.insured.restoration_benefit = false;
  c.insured.couples_discount = c.insured.couples_two_policies = true;
  c.insured.multi_life_discount = 1;
  c.plan.multi_life_flag = 1;
  c.plan.disc_tbl = 10;
  const PremiumResult r = price(c.insured, c.plan, c.rates, 1);
  ASSERT_TRUE(r.ny_message);
  EXPECT_EQ(*r.ny_message, ny_combined_discount_message("Primary Client"));
  EXPECT_EQ(r.outcome.results.discounts.multi_life, 0);
}

}  // namespace
}  // namespace ltc::calc
