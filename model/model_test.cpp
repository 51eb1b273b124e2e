/*
 * Tests the model records: which fields Insured::Init and the two PlanInfo resets clear or keep,
 * what product-family flags each plan-type code is expected to give, and how the Group cursor
 * moves, adds and deletes. Records are first filled away from their defaults, so a kept field can
 * be told from a cleared one. The Group cursor cases are table-driven: each builds a fresh group,
 * places the cursor with set_index, runs one operation, then checks index, count, the current
 * client's name and that current agrees with member_at.
 */
#include <gtest/gtest.h>

#include "base/errors.h"
#include "model/agent.h"
#include "model/client.h"
#include "model/group.h"
#include "model/plan_info.h"
#include "model/premium_results.h"
#include "model/product_family.h"

namespace ltc::model {
namespace {

// A record with every field away from its reset value.
Insured filled_client() {
  Insured c;
  c.primary_name = "Ann";
  c.primary_dob = "01/02/1950";
  c.primary_age = 61;
  c.spouse_name = "Bob";
  c.spouse_dob = "03/04/1952";
  c.spouse_age = 59;
  c.spouse_plan = true;
  c.address = "1 Elm";
  c.address2 = "Apt 2";
  c.city = "Omaha";
  c.address_state = "NE";
  c.zip = "68102";
  c.phone = "555";
  c.state = "NE";
  c.state_name = "Nebraska";
  c.county = "Douglas";
  c.product = "Oriel Plus";
  c.short_product = "PLTC";
  c.group_plan = true;
  c.existing_policy_holder = true;
  c.benefit_max = 4500;
  c.benefit_period = 36;
  c.elimination_period = 90;
  c.inflation = model::Inflation::compound_5;
  c.home_care = "50";
  c.payment_mode = "Monthly";
  c.payment_option = model::PaymentOption::pay_to_65;
  c.survivorship = "Survivorship 10-Year";
  c.return_of_premium = model::ReturnOfPremium::graded;
  c.restoration_benefit = true;
  c.nonforfeiture = true;
  c.waiver_home_care_elim = true;
  c.monthly_benefits = true;
  c.assisted_living = true;
  c.bio_waiver = true;
  c.informal_care = true;
  c.ind_inf_home_care = true;
  c.ind_inf_home_care_sup = true;
  c.waiver_of_premium = true;
  c.preferred_discount = true;
  c.spouse_preferred_discount = true;
  c.couples_discount = true;
  c.couples_one_policy = true;
  c.couples_two_policies = true;
  c.multi_life_discount = 1;
  return c;
}

// Dates start as the "00/00/0000" placeholder, not as empty text.
TEST(Insured, NewRecordStartsEmpty) {
  const Insured c;
  EXPECT_EQ(c.primary_dob, "00/00/0000");
  EXPECT_EQ(c.spouse_dob, "00/00/0000");
  EXPECT_EQ(c.primary_age, 0);
  EXPECT_EQ(c.benefit_period, 0);
  EXPECT_FALSE(c.spouse_plan);
  EXPECT_FALSE(c.existing_policy_holder);
  EXPECT_EQ(c.home_care, "");
}

// The kept fields are exactly the seven Init moves into its fresh record. Every other field
// returns to its member default, the dates included.
TEST(Insured, InitResetsAllButTheListedFields) {
  Insured c = filled_client();
  c.Init();
  // Reset.
  EXPECT_EQ(c.primary_name, "");
  EXPECT_EQ(c.primary_dob, "00/00/0000");
  EXPECT_EQ(c.spouse_dob, "00/00/0000");
  EXPECT_EQ(c.primary_age, 0);
  EXPECT_EQ(c.spouse_age, 0);
  EXPECT_FALSE(c.spouse_plan);
  EXPECT_EQ(c.state, "");
  EXPECT_EQ(c.product, "");
  EXPECT_EQ(c.short_product, "");
  EXPECT_EQ(c.county, "");
  EXPECT_FALSE(c.informal_care);
  EXPECT_FALSE(c.group_plan);
  EXPECT_EQ(c.multi_life_discount, 0);
  EXPECT_EQ(c.return_of_premium, model::ReturnOfPremium::none);
  EXPECT_EQ(c.benefit_period, 0);
  EXPECT_EQ(c.payment_mode, "");
  EXPECT_FALSE(c.waiver_of_premium);
  EXPECT_FALSE(c.ind_inf_home_care_sup);
  // Kept.
  EXPECT_EQ(c.state_name, "Nebraska");
  EXPECT_EQ(c.home_care, "50");
  EXPECT_EQ(c.payment_option, model::PaymentOption::pay_to_65);
  EXPECT_TRUE(c.existing_policy_holder);
  EXPECT_TRUE(c.monthly_benefits);
  EXPECT_TRUE(c.waiver_home_care_elim);
  EXPECT_EQ(c.survivorship, "Survivorship 10-Year");
}

// Like filled_client, every field is set, so the two reset tests can tell cleared fields from kept
// ones.
PlanInfo filled_plan() {
  PlanInfo p;
  p.company_code = 5;
  p.company_name = "Corwell";
  p.plan_type = "PLTC";
  p.plan_factor = 0.95f;
  p.nfo_column = "Compound_BIO";
  p.bio_title = "Benefit Increase";
  p.partnership = true;
  p.alc_option = 1;
  p.ihc_option = 2;
  p.level_lifetime_max_option = 1;
  p.bio_text = "5% Compound";
  p.bio = 3;
  p.nfo_id = 1;
  p.bio_table_text = "x";
  p.benefit_options_text = "b";
  p.benefit_period_list = "24,36";
  p.per_benefit_account_amount = "a";
  p.elimination_period_list = "0,30";
  p.benefit_min = 1500;
  p.benefit_max = 9000;
  p.cost_of_waiting_text = "c";
  p.plan_options_text = "o";
  p.page_count = 7;
  p.engine_status = 4;
  p.plan_rows = 3;
  p.plan_grid_none = "n";
  p.plan_grid_equal = "e";
  p.plan_grid_compound = "pc";
  p.plan_grid_3p_compound = "p3";
  p.home_care_list = "50,100";
  return p;
}

// Init(3) replaces company code 5 with 3. It clears the company and report fields itself and the
// option fields through InitPlanOptions. ihc_option, level_lifetime_max_option, plan_rows and the
// grid texts are touched by neither, so they survive.
TEST(PlanInfo, InitSetsTheCompanyCodeAndKeepsTheListedFields) {
  PlanInfo p = filled_plan();
  p.Init(3);
  EXPECT_EQ(p.company_code, 3);
  EXPECT_EQ(p.company_name, "");
  EXPECT_EQ(p.page_count, 0);
  EXPECT_EQ(p.engine_status, 0);
  EXPECT_EQ(p.plan_type, "");
  EXPECT_EQ(p.home_care_list, "");
  EXPECT_EQ(p.alc_option, 0);
  // Kept.
  EXPECT_EQ(p.ihc_option, 2);
  EXPECT_EQ(p.level_lifetime_max_option, 1);
  EXPECT_EQ(p.plan_rows, 3);
  EXPECT_EQ(p.plan_grid_none, "n");
  EXPECT_EQ(p.plan_grid_3p_compound, "p3");
}

// Only the option fields clear here, so the company still reads 5 and "Corwell" and the page count
// stays 7.
TEST(PlanInfo, InitPlanOptionsKeepsCompanyAndReportFields) {
  PlanInfo p = filled_plan();
  p.InitPlanOptions();
  EXPECT_EQ(p.company_code, 5);
  EXPECT_EQ(p.company_name, "Corwell");
  EXPECT_EQ(p.page_count, 7);
  EXPECT_EQ(p.engine_status, 4);
  EXPECT_EQ(p.ihc_option, 2);
  EXPECT_EQ(p.plan_type, "");
  EXPECT_EQ(p.plan_factor, 0.0f);
  EXPECT_FALSE(p.partnership);
  EXPECT_EQ(p.elimination_period_list, "");
  EXPECT_EQ(p.benefit_max, 0);
  EXPECT_EQ(p.home_care_list, "");
}

TEST(ProductFamily, SharedAndMonthPeriodsByPlanTypeCode) {
  struct Case {
    const char* code;
    bool shared, months;
  };
  // The cases expect exact, case-sensitive codes: "pshr" and "PSHR " with a trailing space get
  // neither flag, as do "LPB" and the empty code.
  const Case cases[] = {{"LTC", false, false},  {"SHR", true, false},    {"PLTC", false, true}, {"PSHR", true, true},
                        {"pshr", false, false}, {"PSHR ", false, false}, {"LPB", false, false}, {"", false, false}};
  for (const auto& c : cases) {
    const ProductFamily family = product_family(c.code);
    EXPECT_EQ(shared_benefit(family), c.shared) << '"' << c.code << '"';
    EXPECT_EQ(periods_in_months(family), c.months) << '"' << c.code << '"';
  }
}

TEST(Agent, NewRecordIsEmpty) {
  const Agent a;
  EXPECT_EQ(a.id, 0);
  EXPECT_EQ(a.name, "");
}

// A group with `n` members whose client names are "1".."n"; cursor on n.
Group group_of(int n) {
  // Each add_member appends at the end and makes the new member current, so member i gets the name
  // i.
  Group g;
  for (int i = 1; i <= n; ++i) {
    g.add_member();
    g.current()->client.primary_name = std::to_string(i);
  }
  return g;
}

TEST(Group, Cursor) {
  struct Case {
    const char* what;
    int members;
    std::int16_t start;
    void (*op)(Group&);
    std::int16_t index, count;
    const char* current;  // primary_name of the current client
  };
  // In "delete 2 of 3" member 3 slides into position 2, so the current client reads "3". In "add
  // on 2 of 5" members 3 to 5 drop out, leaving count 3 and a new member with an empty name.
  const Case cases[] = {
      {"MoveNext without add on the last", 3, 3, [](Group& g) { EXPECT_FALSE(g.move_next(false)); }, 3, 3, "3"},
      {"MoveNext with add on the last", 3, 3, [](Group& g) { EXPECT_TRUE(g.move_next(true)); }, 4, 4, ""},
      {"MoveNext inside", 3, 1, [](Group& g) { EXPECT_FALSE(g.move_next(true)); }, 2, 3, "2"},
      {"MovePrev on member 1", 3, 1, [](Group& g) { g.move_prev(); }, 1, 3, "1"},
      {"MovePrev", 3, 3, [](Group& g) { g.move_prev(); }, 2, 3, "2"},
      {"MoveFirst", 3, 3, [](Group& g) { g.move_first(); }, 1, 3, "1"},
      {"MoveLast", 3, 1, [](Group& g) { g.move_last(); }, 3, 3, "3"},
      {"delete the sole member", 1, 1, [](Group& g) { g.delete_member(); }, 1, 1, "1"},
      {"delete 2 of 3", 3, 2, [](Group& g) { g.delete_member(); }, 2, 2, "3"},
      {"delete 3 of 3", 3, 3, [](Group& g) { g.delete_member(); }, 2, 2, "2"},
      {"delete 1 of 3", 3, 1, [](Group& g) { g.delete_member(); }, 1, 2, "2"},
      {"add on 2 of 5", 5, 2, [](Group& g) { g.add_member(); }, 3, 3, ""},
  };
  for (const auto& c : cases) {
    Group g = group_of(c.members);
    // set_index moves only the cursor, so current is left stale until the operation calls
    // make_current; the check on the last line catches an operation that leaves the two apart.
    g.set_index(c.start);
    c.op(g);
    EXPECT_EQ(g.index(), c.index) << c.what;
    EXPECT_EQ(g.count(), c.count) << c.what;
    ASSERT_NE(g.current(), nullptr) << c.what;
    EXPECT_EQ(g.current()->client.primary_name, c.current) << c.what;
    EXPECT_EQ(g.current(), g.member_at(g.index())) << c.what;
  }
}

// Members are erased whole, so each partner moves with its client: deleting member 1 moves pair 2
// to position 1 and pair 3 to position 2.
TEST(Group, DeleteMovesPartnersWithTheirClients) {
  Group g = group_of(3);
  g.move_first();
  g.current()->partner.primary_name = "p1";
  g.move_next(false);
  g.current()->partner.primary_name = "p2";
  g.move_next(false);
  g.current()->partner.primary_name = "p3";
  g.move_first();
  g.delete_member();
  EXPECT_EQ(g.member_at(1)->client.primary_name, "2");
  EXPECT_EQ(g.member_at(1)->partner.primary_name, "p2");
  EXPECT_EQ(g.member_at(2)->client.primary_name, "3");
  EXPECT_EQ(g.member_at(2)->partner.primary_name, "p3");
}

// An employer case has no fixed number of participants: the 101st member
// is as good as the first.
TEST(Group, NewGroupIsEmptyAndGrowsPastAHundredMembers) {
  // An empty group has index 0, count 0 and no current member. move_next without adding does
  // nothing, because 0 is not below 0.
  Group g;
  EXPECT_EQ(g.index(), 0);
  EXPECT_EQ(g.count(), 0);
  EXPECT_EQ(g.current(), nullptr);
  EXPECT_FALSE(g.move_next(false));
  // A thousand adds from the end give positions 1 to 1000. member_at(1001) lies past the vector
  // and returns null.
  for (int i = 0; i < 1000; ++i) g.add_member();
  EXPECT_EQ(g.count(), 1000);
  // From position 101, move_prev lands on 100; the clamp to 1 only holds at 1 or below.
  g.set_index(101);
  g.move_prev();
  EXPECT_EQ(g.index(), 100);
  ASSERT_NE(g.member_at(1000), nullptr);
  EXPECT_EQ(g.member_at(1001), nullptr);
}

}  // namespace
}  // namespace ltc::model
