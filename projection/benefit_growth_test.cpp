/*
 * Tests the growth predicates, the growth grid, the inflation-protection table and the duration
 * reader against hand-worked figures. Helpers supply durations numbered from 1, 5% compound
 * factors and an insured with a fixed benefit of 150 over 1,095 days. That gives a lifetime
 * account of 164,250. The duration reader runs against an in-memory plan fixture holding both
 * growth tables. Each table test renders with inflation_table_text and searches for exact row
 * substrings, so rounding of the money format is part of what is checked.
 */
#include "projection/benefit_growth.h"

#include <gtest/gtest.h>

#include <numeric>

#include "testsupport/plan_fixture.h"

namespace ltc::projection {
namespace {

constexpr std::string_view kMoney = "$##,###,##0";
const plans::StateFlags kNoFlags{};

// Position k − 1 holds duration k, so each shown year reads its own number as d.
std::vector<std::int32_t> durations_to(int last) {
  std::vector<std::int32_t> d(static_cast<std::size_t>(last));
  std::iota(d.begin(), d.end(), 1);
  return d;
}

// The factor is multiplied before each push, so duration 1 holds 1.05 and duration 2 holds 1.1025.
std::vector<GrowthDuration> growth_to(int last) {
  std::vector<GrowthDuration> rows;
  double factor = 1;
  for (int d = 1; d <= last; ++d) rows.push_back({d, factor *= 1.05});
  return rows;
}

// A spouse_age left at 0 means no spouse for waiver_display.
model::Insured insured(std::string state, std::string product, int age, int spouse_age = 0) {
  model::Insured i;
  i.state = std::move(state);
  i.product = std::move(product);
  i.primary_age = static_cast<std::int16_t>(age);
  i.spouse_age = static_cast<std::int16_t>(spouse_age);
  i.benefit_max = 150;
  i.benefit_period = 1095;
  return i;
}

TEST(BenefitGrowthFlags, PartnershipAndWaiverRules) {
  struct Case {
    const char* state;
    const char* product;
    int age, spouse_age;
    bool limited, waiver;
    bool shared = false;       // the spouse is on the one policy
    bool ny_partnership = false;  // a New York partnership case, its plan name read without the prefix
  };
  // The rows pin ages on either side of each state's cut-off: CA 69/70, NY 79/80 and a shared CA
  // couple that needs both at 70. IN at 85 and every CT partnership case stay limited. The CT rows
  // also vary age and spouse to drive waiver_display.
  const Case cases[] = {
      {"CA", "Oriel Partnership", 69, 0, true, false},
      {"CA", "Oriel Partnership", 70, 0, false, false},
      {"CA", "Oriel Partnership Shared", 72, 65, true, false, true},  // both insureds must be 70
      {"CA", "Oriel Partnership Shared", 72, 70, false, false, true},
      {"NY", "partnership - total asset 50", 79, 0, true, false},
      {"NY", "partnership - total asset 50", 80, 0, false, false},
      {"NY", "total asset 50", 79, 0, true, false, false, true},
      {"NY", "total asset 50", 80, 0, false, false, false, true},
      {"IN", "Oriel Partnership", 85, 0, true, false},
      {"CT", "Oriel Partnership", 64, 0, true, false},
      {"CT", "Oriel Partnership", 65, 0, true, true},
      {"CT", "Oriel Partnership", 66, 60, true, false},  // a spouse under 65 clears it
      {"CT", "Oriel Partnership", 66, 65, true, true},
      {"CT", "Tamsin Select", 70, 0, false, false},
      {"TX", "Oriel Partnership", 50, 0, false, false},
  };
  for (const Case& c : cases) {
    model::Insured i = insured(c.state, c.product, c.age, c.spouse_age);
    i.spouse_plan = c.shared;
    plans::StateFlags flags;
    // The New York flag is what makes a NY product without "partnership" in its name count as
    // limited.
    flags.ny_partnership_state = c.ny_partnership;
    EXPECT_EQ(partnership_limited(i, flags), c.limited) << c.state << " " << c.product << " " << c.age;
    EXPECT_EQ(waiver_display(i), c.waiver) << c.state << " " << c.age << "/" << c.spouse_age;
  }
}

TEST(BenefitGrowth, LifetimePoolDoesNotOverflow) {
  model::Insured i = insured("TX", "Tamsin Select", 60);
  i.benefit_max = 30000;
  i.benefit_period = kUnlimitedPeriod;
  // The result is above 2,147,483,647, so a 32-bit product would wrap.
  EXPECT_EQ(lifetime_pool(i), 2'999'970'000LL);
}

TEST(BenefitGrowthGrid, ThreeColumnsWithNotOfferedOptions) {
  // Thirty durations, of which the grid keeps 25.
  const auto rows = growth_to(30);
  const GrowthGrid all = benefit_growth_grid(insured("TX", "Tamsin Select", 60), kNoFlags, "'1','2','3'", rows, kMoney);
  EXPECT_EQ(all.header_format, "^Year|>No BIO|>Equal BIO|>Compound BIO");
  ASSERT_EQ(all.rows.size(), 25u);
  // 150 × 1.05 = 157.5 shows as $158 in both the equal and compound columns. At year 10 equal
  // gives 225 and compound gives 244.33.
  EXPECT_EQ(all.rows[0], (std::vector<std::string>{"1", "$150", "$158", "$158"}));
  EXPECT_EQ(all.rows[9], (std::vector<std::string>{"10", "$150", "$225", "$244"}));
  EXPECT_EQ(all.rows[24][0], "25");

  const GrowthGrid compound_only = benefit_growth_grid(insured("TX", "Tamsin Select", 60), kNoFlags, "'3'", rows, kMoney);
  // Only code 3 is offered, so year 2 gives 150 × 1.1025 = 165.375 → $165 and N/A elsewhere.
  EXPECT_EQ(compound_only.rows[1], (std::vector<std::string>{"2", "N/A", "N/A", "$165"}));

  // Partnership-limited: the level options are never shown.
  const GrowthGrid limited = benefit_growth_grid(insured("CA", "Oriel Partnership", 69), kNoFlags, "'1','2','3'", rows, kMoney);
  // The CA insured at 69 is limited, yet the compound column still shows.
  EXPECT_EQ(limited.rows[0], (std::vector<std::string>{"1", "N/A", "N/A", "$158"}));
}

TEST(BenefitGrowthGrid, WaiverColumns) {
  const auto rows = growth_to(3);
  model::Insured i = insured("CT", "Oriel Partnership", 66);
  const GrowthGrid limited_period = benefit_growth_grid(i, kNoFlags, "'3'", rows, kMoney);
  EXPECT_EQ(limited_period.header_format,
            "^Year|>Compound BIO Without Waiver of Increases|>Waiver of Increases on Lifetime Payment Maximum");
  ASSERT_EQ(limited_period.rows.size(), 3u);
  // 150 × 1.157625 ≈ 173.64 → $174 in both waiver columns while the period is limited.
  EXPECT_EQ(limited_period.rows[2], (std::vector<std::string>{"3", "$174", "$174"}));

  i.benefit_period = kUnlimitedPeriod;
  const GrowthGrid unlimited = benefit_growth_grid(i, kNoFlags, "'3'", rows, kMoney);
  // Only the third cell turns to text; the second still carries the figure.
  for (const auto& row : unlimited.rows) EXPECT_EQ(row[2], "Not available with Unlimited Benefit Multiplier");

  // With a spouse under 65 the case gets the ordinary three columns.
  const GrowthGrid couple = benefit_growth_grid(insured("CT", "Oriel Partnership", 66, 60), kNoFlags, "'3'", rows, kMoney);
  EXPECT_EQ(couple.header_format, "^Year|>No BIO|>Equal BIO|>Compound BIO");
}

// The default list offers all four ordinary pairs.
InflationInputs ltc_inputs(std::string options = "'1','2','3','4'") {
  InflationInputs in;
  in.benefit_max = 150;
  in.benefit_period = 1095;  // account 164,250
  in.bio_options = std::move(options);
  in.plan_type = "LTC";
  return in;
}

TEST(InflationTable, HandWorkedFiguresWithTheYearNineClaim) {
  const auto durations = durations_to(34);
  const InflationTable table = inflation_table(ltc_inputs(), durations);
  // Thirty-four durations cover every shown year, up to 25.
  ASSERT_EQ(table.rows.size(), 13u);
  std::vector<std::int32_t> years;
  for (const auto& row : table.rows) years.push_back(row.year);
  EXPECT_EQ(years, (std::vector<std::int32_t>{1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 15, 20, 25}));

  const std::string text = inflation_table_text(table, kMoney);
  // Year 1: no growth; 5% of the first year added; 5% and 3% compound.
  EXPECT_NE(text.find("1|$150|$164,250|$158|$172,463|$158|$172,463|$155|$169,178;"), std::string::npos) << text;
  // Year 8 then year 9: the level account falls by the 20,000 claim, the
  // equal account is L + L x 0.05 x 9 - 20,000 and the compound accounts grow
  // on from the year-8 account less the claim.
  EXPECT_NE(text.find(";8|$150|$164,250|$210|$229,950|$222|$242,672|$190|$208,067;"), std::string::npos) << text;
  // The 3% account at year 9: 164,250 × 1.03⁸ ≈ 208,067, less 20,000 is 188,067, and × 1.03 ≈
  // 193,709.
  EXPECT_NE(text.find(";9|$150|$144,250|$218|$218,163|$233|$233,806|$196|$193,709;"), std::string::npos) << text;
  // By year 25 the compound account is still growing from the reduced year-8 base.
  EXPECT_NE(text.find(";25|$150|$144,250|$338|$349,563|$508|$510,368|"), std::string::npos) << text;
  EXPECT_EQ(text.back(), ';');
}

TEST(InflationTable, LargeUnlimitedAccountDoesNotWrap) {
  InflationInputs in = ltc_inputs("'1'");
  in.benefit_max = 30000;
  in.benefit_period = kUnlimitedPeriod;  // 30,000 x 99,999 is past 2^31
  const std::string text = inflation_table_text(inflation_table(in, durations_to(1)), kMoney);
  // With one duration there is only the year-1 row. With only code 1 offered, the other six cells
  // read N/A.
  EXPECT_EQ(text, "1|$30,000|$2,999,970,000|N/A|N/A|N/A|N/A|N/A|N/A;");
}

TEST(InflationTable, OtherPlanTypesAssumeNoClaim) {
  InflationInputs in = ltc_inputs("'1'");
  in.plan_type = "PLTC";
  const InflationTable table = inflation_table(in, durations_to(34));
  const std::string text = inflation_table_text(table, kMoney);
  // A plan type outside LTC and SHR keeps the year-9 account at 164,250.
  EXPECT_NE(text.find(";9|$150|$164,250|N/A|N/A|N/A|N/A|N/A|N/A;"), std::string::npos) << text;
  EXPECT_FALSE(table.pairs[1].offered);
}

TEST(InflationTable, ShowsNoMoreYearsThanTheTableHolds) {
  // Twelve durations stop the loop before year 15, leaving 10 rows. Twenty-four stop it before
  // year 25, leaving 12.
  EXPECT_EQ(inflation_table(ltc_inputs(), durations_to(12)).rows.size(), 10u);
  EXPECT_EQ(inflation_table(ltc_inputs(), durations_to(24)).rows.size(), 12u);
  EXPECT_TRUE(inflation_table(ltc_inputs(), {}).rows.empty());
}

TEST(InflationTable, WaiverPairsAndTheUnlimitedText) {
  InflationInputs in = ltc_inputs("'3'");
  in.waiver_display = true;
  const auto durations = durations_to(34);
  const InflationTable limited = inflation_table(in, durations);
  ASSERT_EQ(limited.pairs.size(), 2u);
  EXPECT_EQ(limited.pairs[1].option, GrowthOption::with_waiver);
  const std::string text = inflation_table_text(limited, kMoney);
  // The waiver account holds at 164,250, then drops to 144,250 in year 9, while the benefit
  // compounds from 222 to 233.
  EXPECT_NE(text.find(";8|$222|$242,672|$222|$164,250;9|$233|$233,806|$233|$144,250;"), std::string::npos) << text;

  in.benefit_period = kUnlimitedPeriod;
  const InflationTable unlimited = inflation_table(in, durations);
  ASSERT_EQ(unlimited.rows.size(), 13u);
  for (const auto& row : unlimited.rows) {
    ASSERT_EQ(row.values.size(), 4u);
    // No amount is set, so the rendered cell is the text.
    EXPECT_FALSE(row.values[3].amount);
    EXPECT_EQ(row.values[3].text, "Not available with Unlimited Benefit Multiplier");
  }
}

TEST(InflationTable, NewYorkPartnershipShowsCompoundOnly) {
  InflationInputs in = ltc_inputs("'1','3'");
  in.ny_partnership = true;
  in.plan_type = "PLTC";
  // A single compound pair gives two values per row. The PLTC type assumes no claim.
  EXPECT_EQ(inflation_table_text(inflation_table(in, durations_to(1)), kMoney), "1|$158|$172,463;");
  in.bio_options = "'1'";
  // Without code 3 the only pair is not offered, so both cells read N/A.
  EXPECT_EQ(inflation_table_text(inflation_table(in, durations_to(1)), kMoney), "1|N/A|N/A;");
}

TEST(GrowthDurations, ReadInDurationOrderBelowTheLimit) {
  // Rows are inserted out of order, and one row at 26 sits on the limit.
  auto db = testsupport::make_plan_fixture(
      "CREATE TABLE bio_comp (duration INTEGER, factor REAL);"
      "INSERT INTO bio_comp VALUES (3, 1.157625), (1, 1.05), (26, 3.5557), (2, 1.1025);"
      "CREATE TABLE bio_comp_alt (duration INTEGER, factor REAL);"
      "INSERT INTO bio_comp_alt VALUES (1, 1.04);");
  // The limit is strict, so duration 26 is left out, and the rest come back as 1, 2, 3.
  const auto rows = read_growth_durations(*db, GrowthTable::standard, 26);
  ASSERT_EQ(rows.size(), 3u);
  EXPECT_EQ(rows[0].duration, 1);
  EXPECT_EQ(rows[2].duration, 3);
  EXPECT_DOUBLE_EQ(rows[1].factor, 1.1025);
  // The alternate table is read on its own and holds the single 1.04 row.
  const auto alt = read_growth_durations(*db, GrowthTable::alternate, 35);
  ASSERT_EQ(alt.size(), 1u);
  EXPECT_DOUBLE_EQ(alt[0].factor, 1.04);
}

}  // namespace
}  // namespace ltc::projection
