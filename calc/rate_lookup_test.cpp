// Rate table and column selection and the option-grid codes.
#include "calc/rate_lookup.h"

#include <gtest/gtest.h>

#include "plans/plan_options.h"

namespace ltc::calc {
namespace {

// Each row gives a state, a payment option code and the two state flags, then the expected rate
// table, pay-factor table and limited-pay join. The rows show the New York partnership flag
// picking the Ptshp pair whatever the option or new-rate flag. They also show New Jersey with a
// nonzero option taking RateNJ without the join, and the new-rate flag giving NewRate only where
// no New York or New Jersey limited-pay rule applies.
TEST(RateLookup, RateTableByStateOptionAndFlags) {
  struct Case {
    const char* state;
    std::int16_t option;
    bool ny_partnership, new_rate;
    const char* rate;
    const char* pay;
    bool join;
  };
  const Case cases[] = {
      {"NY", 0, true, false, "rateNYPtshp", "Pay_FactorNYPtshp", true},
      {"NY", 1, true, true, "rateNYPtshp", "Pay_FactorNYPtshp", true},
      {"NY", 2, false, true, "rateNY", "pay_factor", true},
      {"NJ", 1, false, true, "RateNJ", "pay_factor", false},
      {"NJ", 2, false, false, "RateNJ", "pay_factor", false},
      {"NJ", 0, false, true, "NewRate", "pay_factor", true},
      {"NJ", 0, false, false, "rate", "pay_factor", true},
      {"OH", 1, false, true, "NewRate", "pay_factor", true},
      {"TX", 0, false, false, "rate", "pay_factor", true},
  };
  for (const auto& c : cases) {
    model::Insured client;
    client.state = c.state;
    // The integer is cast straight to the enum, so every option in the table must be a valid
    // enumerator value.
    client.payment_option = static_cast<model::PaymentOption>(c.option);
    plans::StateFlags flags;
    flags.ny_partnership_state = c.ny_partnership;
    flags.new_rate_state = c.new_rate;
    const RateTables t = select_rate_tables(client, flags);
    EXPECT_EQ(t.rate, c.rate) << c.state << " " << c.option;
    EXPECT_EQ(t.pay, c.pay) << c.state << " " << c.option;
    EXPECT_EQ(t.limited_pay_join, c.join) << c.state << " " << c.option;
  }
}

// A non-tax-qualified product name wins over state and option, even in New York with option 1.
// Ohio option 1 and New Jersey option 0 fall back to the plain `rate` column. The brackets are
// part of the expected column text.
TEST(RateLookup, RateColumnOfTheCase) {
  struct Case {
    const char* product;
    const char* state;
    std::int16_t option;
    const char* column;
  };
  const Case cases[] = {
      {"Varden II Non-Tax Qualified", "NY", 1, "non_qualified_rate"},
      {"Varden II", "NJ", 1, "[10Pay_Rate]"},
      {"Varden II", "NY", 2, "[ToAge65_Rate]"},
      {"Varden II", "OH", 1, "rate"},
      {"Varden II", "NJ", 0, "rate"},
  };
  for (const auto& c : cases) {
    model::Insured client;
    client.product = c.product;
    client.state = c.state;
    client.payment_option = static_cast<model::PaymentOption>(c.option);
    EXPECT_EQ(plans::rate_column_for(client), c.column) << c.product << " " << c.state;
  }
}

// Entry 0 holds a placeholder code, so a lookup that ignored the row's plan_type_tbl index and
// read entry 0 would return the wrong code.
plans::PlanState state_with_code(std::string code) {
  plans::PlanState state;
  state.tables.plan_type_table = {{0, "DUM", "Placeholder"}, {1, std::move(code), "Plan"}};
  plans::StatePlanRow row;
  row.plan_type_tbl = 1;
  state.tables.state_plan_table = {row};
  return state;
}

// The trailing space of "ABC " is dropped and the inflation digit is appended: with compound_5 the
// code becomes "ABC3".
TEST(RateLookup, RateTableCodes) {
  plans::PlanState state = state_with_code("ABC ");
  model::Insured client;
  client.inflation = model::Inflation::compound_5;
  EXPECT_EQ(RateTableVT(state, client), "ABC3");
  // The trimming works on a copy, so the stored entry keeps its trailing space.
  EXPECT_EQ(state.tables.plan_type_table[1].code, "ABC ");  // the loaded tables stay as they are

  // Each quoted item of the list is prefixed with the code. An empty list falls back to the
  // insured's own inflation digit.
  EXPECT_EQ(New_RateTableVT(state, client, "'1','3'"), "'ABC1','ABC3'");
  EXPECT_EQ(New_RateTableVT(state, client, ""), "'ABC3'");
}

// Quotes are stripped and items are split on commas. Empty input gives no items, not one empty
// item.
TEST(RateLookup, SplitList) {
  EXPECT_EQ(split_list("'1','3'"), (std::vector<std::string>{"1", "3"}));
  EXPECT_EQ(split_list("0,30,90"), (std::vector<std::string>{"0", "30", "90"}));
  EXPECT_TRUE(split_list("").empty());
}

}  // namespace
}  // namespace ltc::calc
