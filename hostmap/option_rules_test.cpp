/*
 * Exercises the option rules with table-driven gtest cases; each row names its input and expected
 * reading and streams the input when it fails. The tables pin down edge cases: which blanks count
 * as nothing selected, the step and 16-bit limits of benefit amounts, exact text matching for
 * inflation, payment mode and payment options, and the branch order of survivorship. They also fix
 * the return of premium wording per state, plan sharing, age and insured. Availability for return
 * of premium comes from plans::validate_rop_state_availability rather than being set by hand, so
 * those rows also depend on the state rules.
 */
#include "hostmap/option_rules.h"

#include <gtest/gtest.h>

#include "plans/state_rules.h"

namespace ltc::hostmap {
namespace {

TEST(CleanSelection, NothingSelected) {
  EXPECT_EQ(CleanSelection(""), "");
  EXPECT_EQ(CleanSelection(" "), "");
  // A value that merely contains the marker is emptied too, not only the exact marker.
  EXPECT_EQ(CleanSelection("--Please select--"), "");
  EXPECT_EQ(CleanSelection("  "), "  ");  // only a single blank means nothing
  EXPECT_EQ(CleanSelection("90 Days"), "90 Days");
}

TEST(BenefitMax, IncrementsAndRange) {
  struct Case {
    const char* text;
    bool daily;
    AmountProblem problem;
    std::int16_t amount;
  };
  // The step comes from benefit_max_increment: 5 daily, 100 monthly. 4500 is a multiple of both,
  // so it passes either way. " 300 " passes despite its blanks. "150.5" is numeric but a fraction.
  // "2e126" and "-1e300" are numeric but out of range. "$150" and "abc" are rejected as not
  // numbers.
  const Case cases[] = {
      {"150", true, AmountProblem::none, 150},        {"152", true, AmountProblem::not_valid, 0},
      {"155", true, AmountProblem::none, 155},        {"155", false, AmountProblem::not_valid, 0},
      {"4500", false, AmountProblem::none, 4500},     {"4550", false, AmountProblem::not_valid, 0},
      {"4500", true, AmountProblem::none, 4500},      {" 300 ", true, AmountProblem::none, 300},
      {"150.5", true, AmountProblem::not_valid, 0},   {"32765", true, AmountProblem::none, 32765},
      {"32770", true, AmountProblem::not_valid, 0},  // a step of 5, but beyond the 16-bit field
      {"100000", false, AmountProblem::not_valid, 0}, {"", true, AmountProblem::not_a_number, 0},
      {"2e126", true, AmountProblem::not_valid, 0},   {"-1e300", false, AmountProblem::not_valid, 0},
      {"$150", true, AmountProblem::not_a_number, 0}, {"abc", false, AmountProblem::not_a_number, 0},
  };
  // Both problem and amount are checked, so every failed reading must leave amount at 0.
  for (const auto& c : cases) {
    const BenefitMaxReading r = read_benefit_max(c.text, benefit_max_increment(c.daily));
    EXPECT_EQ(r.problem, c.problem) << c.text << (c.daily ? " daily" : " monthly");
    EXPECT_EQ(r.amount, c.amount) << c.text;
  }
}

TEST(Periods, FirstNumberOfTheText) {
  // "Unlimited" holds no number, so the 99999 default text is what gets converted.
  EXPECT_EQ(covered_period_of("Unlimited"), 99999);
  EXPECT_EQ(covered_period_of("5 Years"), 5);
  EXPECT_EQ(covered_period_of("1095 Days"), 1095);
  EXPECT_EQ(covered_period_of("36 Months"), 36);
  EXPECT_EQ(elimination_period_of("90 Days", 30), 90);
  // "Zero Day" has no digits, so the caller's fallback comes back unchanged, whether 30 or 0.
  EXPECT_EQ(elimination_period_of("Zero Day", 30), 30);  // the host reading: no number found
  EXPECT_EQ(elimination_period_of("Zero Day", 0), 0);    // stand-alone default
  EXPECT_EQ(elimination_period_of("365", 30), 365);
  // Only the leading number is taken, so "30-Day" gives 30.
  EXPECT_EQ(elimination_period_of("30-Day", 0), 30);
}

TEST(Inflation, TextsComparedExactly) {
  struct Case {
    const char* text;
    std::optional<std::int16_t> code;
  };
  // Both word orders map to the same code. A change of case, a missing percentage or an empty text
  // gives nullopt.
  const Case cases[] = {
      {"None", 1},
      {"Equal 5%", 2},
      {"5% Equal", 2},
      {"Compound 5%", 3},
      {"5% Compound", 3},
      {"Compound 3%", 4},
      {"3% Compound", 4},
      {"none", std::nullopt},
      {"5% compound", std::nullopt},
      {"Compound", std::nullopt},
      {"", std::nullopt},
  };
  for (const auto& c : cases) EXPECT_EQ(inflation_code_of(c.text), c.code) << c.text;
}

TEST(PaymentMode, OneLetterCodes) {
  EXPECT_EQ(payment_mode_of("A"), "Annual");
  EXPECT_EQ(payment_mode_of("S"), "Semi-Annual");
  EXPECT_EQ(payment_mode_of("Q"), "Quarterly");
  EXPECT_EQ(payment_mode_of("M"), "Monthly");
  // Codes are case-sensitive, and full mode names are not accepted as codes.
  EXPECT_EQ(payment_mode_of("a"), std::nullopt);
  EXPECT_EQ(payment_mode_of("Annual"), std::nullopt);
}

TEST(PaymentOption, TextsIncludingBothEnDashForms) {
  struct Case {
    const char* text;
    PaymentText kind;
  };
  // Matching texts are head, blank, dash, blank, tail. A hyphen or another dash byte gives other,
  // and matching is case-sensitive, so "Pay-To-65" fails.
  const Case cases[] = {
      {"Pay Lifetime", PaymentText::lifetime},
      {"10-Pay", PaymentText::ten_pay},
      {"10-Pay \x96 5 year NFO Included", PaymentText::ten_pay},
      {"10-Pay \xE2\x80\x93 5 year NFO Included", PaymentText::ten_pay},
      {"Pay-to-65", PaymentText::pay_to_65},
      {"Pay-to-65 \x96 5 year NFO Included", PaymentText::pay_to_65},
      {"Pay-to-65 \xE2\x80\x93 5 year NFO Included", PaymentText::pay_to_65},
      {"10-Pay - 5 year NFO Included", PaymentText::other},     // a hyphen is not the host's text
      {"10-Pay \x97 5 year NFO Included", PaymentText::other},  // nor an em dash
      {"pay lifetime", PaymentText::other},
      {"Pay-To-65", PaymentText::other},
      {"", PaymentText::other},
  };
  for (const auto& c : cases) EXPECT_EQ(payment_text_of(c.text), c.kind) << c.text;
}

TEST(Survivorship, Texts) {
  struct Case {
    const char* raw;
    bool select_plan;
    const char* state;
    const char* option;
    bool please_select;
    bool not_allowed;
  };
  // Empty and single-blank values clean to empty, which holds neither "10" nor '7', so they read
  // as None with no flags. The marker row sets please_select but keeps None. A 10-year text on a
  // non-select plan is None without the Florida flag, because select_plan is tested before the
  // state.
  const Case cases[] = {
      {"", true, "OH", "None", false, false},
      {" ", true, "OH", "None", false, false},
      {"--Please select--", true, "OH", "None", true, false},
      {"Enhanced Survivorship 7-Year", false, "OH", "Enhanced Survivorship 7-Year", false, false},
      {"Survivorship 10-Year", true, "OH", "Survivorship 10-Year", false, false},
      {"Survivorship 10-Year", false, "OH", "None", false, false},  // not a Select plan
      {"Survivorship 10-Year", true, "FL", "None", false, true},
      {"Survivorship 10-Year", false, "FL", "None", false, false},  // only Select plans are refused in Florida
      {"None", true, "OH", "None", false, false},
      {"Survivorship 17-Year", true, "OH", "Enhanced Survivorship 7-Year", false, false},  // a "7" and no "10"
  };
  for (const auto& c : cases) {
    const SurvivorshipReading r = survivorship_of(c.raw, c.select_plan, c.state);
    EXPECT_EQ(r.option, c.option) << c.raw << " " << c.state;
    EXPECT_EQ(r.please_select, c.please_select) << c.raw;
    EXPECT_EQ(r.not_allowed_in_state, c.not_allowed) << c.raw << " " << c.state;
  }
}

// Availability comes from the state rule, so each row below is a real state
// and plan.
TEST(ReturnOfPremium, PerStateAndAge) {
  // Default flags serve most rows; the New York partnership flag is set only for rows marked ny.
  plans::StateFlags plain;
  plans::StateFlags ny_partnership;
  ny_partnership.ny_partnership_state = true;
  struct Case {
    const char* text;
    const char* state;
    const char* state_name;
    const char* product;
    bool ny;
    bool shared;
    int age;
    int code;
    int level;
    const char* message;
  };
  // Rows follow the order in return_of_premium_of. An unmatched text returns code 0 before
  // availability is looked at. Unavailable states block before the shared test, and shared plans
  // block before the age test. Age applies only to Graded, so After 10 Years at 70 still gets code
  // 1. A blocked After 4 Years is level 1; the other options block at 4. Shared rows drop the
  // insured's name from the ending.
  const Case cases[] = {
      {"None", "OH", "Ohio", "Tamsin Select", false, false, 50, 0, 0, ""},
      {"After 10 Years", "OH", "Ohio", "Tamsin Select", false, false, 50, 1, 0, ""},
      {"Graded", "OH", "Ohio", "Tamsin Select", false, false, 64, 2, 0, ""},
      {"Graded", "OH", "Ohio", "Tamsin Select", false, false, 65, 0, 4,
       "The Graded option for Return of Premium is not allowed for ages greater than 64. You must select None for "
       "the Return of Premium benefit for the Primary Client."},
      {"After 4 Years", "ND", "North Dakota", "Oriel Plus", false, false, 50, 3, 0, ""},
      {"After 10 Years", "OH", "Ohio", "Tamsin Select Shared", false, true, 50, 0, 4,
       "The Return of Premium benefit is not allowed for Shared Plans. You must select None for the Return of "
       "Premium benefit."},
      {"After 4 Years", "OH", "Ohio", "Tamsin Select Shared", false, true, 50, 0, 1,
       "The Return of Premium benefit is not allowed for Shared Plans. The illustration has been run with no "
       "Return of Premium benefit."},
      {"After 10 Years", "PA", "Pennsylvania", "Tamsin Select", false, false, 50, 0, 4,
       "The Return of Premium benefit is not available in the state of Pennsylvania. You must select None for "
       "the Return of Premium benefit for the Primary Client."},
      {"Graded", "WA", "Washington", "Tamsin Select Shared", false, true, 50, 0, 4,
       "The Return of Premium benefit is not available in the state of Washington. You must select None for the "
       "Return of Premium benefit."},
      {"After 4 Years", "MA", "Massachusetts", "Tamsin Select", false, false, 50, 0, 1,
       "The Return of Premium benefit is not available in the state of Massachusetts. The illustration has been "
       "run with no Return of Premium benefit."},
      {"After 10 Years", "TX", "Texas", "Tamsin Select", false, false, 50, 0, 4,
       "The Refund of Premium rider is not available in the state of Texas. You must select None for the Refund "
       "of Premium rider for the Primary Client."},
      {"After 10 Years", "TX", "Texas", "Tamsin Select Shared", false, true, 50, 0, 4,
       "The Refund of Premium rider is not available in the state of Texas. You must select None for the Refund "
       "of Premium rider."},
      {"After 4 Years", "TX", "Texas", "Tamsin Select", false, false, 50, 0, 1,
       "The Refund of Premium rider is not available in the state of Texas. The illustration has been run with "
       "no Refund of Premium rider."},
      {"After 10 Years", "NY", "New York", "Total Asset 50", true, false, 50, 1, 0, ""},
      {"After 10 Years", "NY", "New York", "Dollar for Dollar 50", true, false, 50, 0, 4,
       "The Return of Premium benefit is not available in the state of New York. You must select None for the "
       "Return of Premium benefit for the Primary Client."},
      {"After 10 Years", "NY", "New York", "Tamsin Select", false, false, 70, 1, 0, ""},
      {"after 10 years", "OH", "Ohio", "Tamsin Select", false, false, 50, 0, 0, ""},  // exact texts only
  };
  for (const auto& c : cases) {
    RopCase rc;
    rc.available = plans::validate_rop_state_availability(c.state, c.product, c.ny ? ny_partnership : plain);
    rc.shared = c.shared;
    rc.age = c.age;
    rc.state = c.state;
    rc.state_name = c.state_name;
    // who is fixed here, so every message in the table that ends with a name names the Primary
    // Client.
    rc.who = "Primary Client";
    const RopReading r = return_of_premium_of(c.text, rc);
    EXPECT_EQ(r.code, c.code) << c.text << " " << c.state << " " << c.age;
    EXPECT_EQ(r.level, c.level) << c.text << " " << c.state;
    EXPECT_EQ(r.message, c.message) << c.text << " " << c.state;
  }
}

TEST(ReturnOfPremium, TexasGradedTextForTheClient) {
  // With availability forced on, Graded at 65 reaches the age test and gets the Texas graded
  // wording at level 4.
  RopCase c;
  c.available = true;  // the wording follows the state alone
  c.age = 65;
  c.state = "TX";
  c.state_name = "Texas";
  c.who = "Primary Client";
  const RopReading r = return_of_premium_of("Graded", c);
  EXPECT_EQ(r.level, 4);
  EXPECT_EQ(r.message,
            "The Graded option for Refund of Premium is not allowed for ages greater than 64. You must select None "
            "for the Refund of Premium rider for the Primary Client.");
}

TEST(ReturnOfPremium, PartnerTexts) {
  // Other fields keep their defaults: not available, not shared, age 0. So the first Graded is
  // refused for availability, not age, and the message names the partner.
  RopCase c;
  c.who = "Spouse/Partner";
  c.state = "TX";
  c.state_name = "Texas";
  EXPECT_EQ(return_of_premium_of("Graded", c).message,
            "The Refund of Premium rider is not available in the state of Texas. You must select None for the "
            "Refund of Premium rider for the Spouse/Partner.");
  c.state = "NJ";
  c.state_name = "New Jersey";
  EXPECT_EQ(return_of_premium_of("After 10 Years", c).message,
            "The Return of Premium benefit is not available in the state of New Jersey. You must select None for "
            "the Return of Premium benefit for the Spouse/Partner.");
  // Now available and aged 70, Graded passes the availability test and is refused by the age test.
  c.available = true;
  c.age = 70;
  EXPECT_EQ(return_of_premium_of("Graded", c).message,
            "The Graded option for Return of Premium is not allowed for ages greater than 64. You must select None "
            "for the Return of Premium benefit for the Spouse/Partner.");
  c.state = "TX";  // the Texas wording follows the state, even where the rider would be sold
  EXPECT_EQ(return_of_premium_of("Graded", c).message,
            "The Graded option for Refund of Premium is not allowed for ages greater than 64. You must select None "
            "for the Refund of Premium rider for the Spouse/Partner.");
  // Availability is already true, so the shared test decides next; its wording names no insured.
  c.shared = true;
  EXPECT_EQ(return_of_premium_of("After 10 Years", c).message,
            "The Refund of Premium rider is not allowed for Shared Plans. You must select None for the Refund of "
            "Premium rider.");
  // After 4 Years takes the informative wording; only the message is checked here, not the level.
  EXPECT_EQ(return_of_premium_of("After 4 Years", c).message,
            "The Refund of Premium rider is not allowed for Shared Plans. The illustration has been run with no "
            "Refund of Premium rider.");
}

}  // namespace
}  // namespace ltc::hostmap
