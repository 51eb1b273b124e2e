#include <gtest/gtest.h>

#include "base/errors.h"
#include "model/agent.h"
#include "model/client.h"
#include "model/group.h"
#include "model/plan_info.h"

namespace ltc::model {
namespace {

// A record with every field away from its reset value.
Insured filled_client() {
  Insured c;
  c.PrimaryName = "Ann";
  c.PrimaryDOB = "01/02/1950";
  c.PrimaryAge = 61;
  c.SpouseName = "Bob";
  c.SpouseDOB = "03/04/1952";
  c.SpouseAge = 59;
  c.SpousePlan = true;
  c.Address = "1 Elm";
  c.Addr2 = "Apt 2";
  c.City = "Omaha";
  c.AddrState = "NE";
  c.Zip = "68102";
  c.Phone = "555";
  c.State = "NE";
  c.StateName = "Nebraska";
  c.County = "Douglas";
  c.Product = "Oriel Plus";
  c.ShortProd = "PLTC";
  c.GroupPlan = true;
  c.ExistingPolicyHolder = true;
  c.DailyMax = 4500;
  c.CoveredPeriod = 36;
  c.ElimPeriod = 90;
  c.InfProtection = 3;
  c.HomeCare = "50";
  c.PaymentMode = "Monthly";
  c.PaymentOption = 2;
  c.NewSurvivorship = "Survivorship 10-Year";
  c.ROPBenefit = 2;
  c.RestBenefits = true;
  c.NFOBenefit = true;
  c.WaiverOfHomeCareElim = true;
  c.MonthlyBenefits = true;
  c.LLACare = true;
  c.BIOWaiver = true;
  c.ihc = true;
  c.IndInfHC = true;
  c.IndInfHCSup = true;
  c.WP = true;
  c.strBIOOpts = "'1','3'";
  c.ratecolumn = "rate";
  c.PrefDiscount = true;
  c.SpPrefDisc = true;
  c.CouplesDiscount = true;
  c.CouplesDisc1Policy = true;
  c.CouplesDisc2Policies = true;
  c.MultiLifeDiscount = 1;
  c.MultiLifeDiscAmt = 1.5f;
  c.ClientPrefHealthDiscMultiplier = 0.1f;
  c.SharedSpousePrefHealthDiscMultiplier = 0.2f;
  c.TotalClientPlusSpousePrefHealthDiscMultiplier = 0.3f;
  c.CouplesDisc1Multiplier = 0.4f;
  c.CouplesDisc2Multiplier = 0.5f;
  c.CouplesDiscTotalMultiplier = 0.6f;
  c.PrimaryTotalDiscount = 0.7f;
  c.SpouseTotalDiscount = 0.8f;
  c.CouplesDiscDisplay = "shown";
  c.AnnPremium = 1200;
  c.SApremium = 610;
  c.QTpremium = 310;
  c.MOpremium = 105;
  c.ModalTotalPremium = 105;
  c.TotalAnnualDiscountAmt = 12;
  c.ModalTotalDiscountAmt = 13;
  c.ModalCouplesDiscountAmt = 14;
  c.ModalHealthDiscountAmt = 15;
  c.ModalMultiLifeDiscountAmt = 16;
  return c;
}

TEST(Insured, NewRecordStartsEmpty) {
  const Insured c;
  EXPECT_EQ(c.PrimaryDOB, "00/00/0000");
  EXPECT_EQ(c.SpouseDOB, "00/00/0000");
  EXPECT_EQ(c.PrimaryAge, 0);
  EXPECT_EQ(c.CoveredPeriod, 0);
  EXPECT_FALSE(c.SpousePlan);
  EXPECT_FALSE(c.ExistingPolicyHolder);
  EXPECT_EQ(c.AnnPremium, 0.0f);
  EXPECT_EQ(c.HomeCare, "");
}

TEST(Insured, InitResetsAllButTheListedFields) {
  Insured c = filled_client();
  c.Init();
  // Reset.
  EXPECT_EQ(c.PrimaryName, "");
  EXPECT_EQ(c.PrimaryDOB, "00/00/0000");
  EXPECT_EQ(c.SpouseDOB, "00/00/0000");
  EXPECT_EQ(c.PrimaryAge, 0);
  EXPECT_EQ(c.SpouseAge, 0);
  EXPECT_FALSE(c.SpousePlan);
  EXPECT_EQ(c.State, "");
  EXPECT_EQ(c.Product, "");
  EXPECT_EQ(c.ShortProd, "");
  EXPECT_EQ(c.County, "");
  EXPECT_FALSE(c.ihc);
  EXPECT_FALSE(c.GroupPlan);
  EXPECT_EQ(c.MultiLifeDiscount, 0);
  EXPECT_EQ(c.ROPBenefit, 0);
  EXPECT_EQ(c.CoveredPeriod, 0);
  EXPECT_EQ(c.PaymentMode, "");
  EXPECT_EQ(c.CouplesDiscTotalMultiplier, 0.0f);
  EXPECT_EQ(c.CouplesDiscDisplay, "");
  EXPECT_EQ(c.ModalMultiLifeDiscountAmt, 0.0f);
  EXPECT_FALSE(c.WP);
  EXPECT_FALSE(c.IndInfHCSup);
  // Kept.
  EXPECT_EQ(c.StateName, "Nebraska");
  EXPECT_EQ(c.HomeCare, "50");
  EXPECT_EQ(c.PaymentOption, 2);
  EXPECT_TRUE(c.ExistingPolicyHolder);
  EXPECT_TRUE(c.MonthlyBenefits);
  EXPECT_TRUE(c.WaiverOfHomeCareElim);
  EXPECT_EQ(c.NewSurvivorship, "Survivorship 10-Year");
  EXPECT_EQ(c.MultiLifeDiscAmt, 1.5f);
  EXPECT_EQ(c.ModalTotalPremium, 105.0f);
  EXPECT_EQ(c.PrimaryTotalDiscount, 0.7f);
  EXPECT_EQ(c.SpouseTotalDiscount, 0.8f);
  EXPECT_EQ(c.strBIOOpts, "'1','3'");
  EXPECT_EQ(c.ratecolumn, "rate");
}

TEST(Insured, CopyInsuredCopiesEverythingButTheDisplayText) {
  const Insured source = filled_client();
  Insured target;
  target.CouplesDiscDisplay = "mine";
  CopyInsured(source, target);
  Insured expected = source;
  expected.CouplesDiscDisplay = "mine";
  // Field by field, without swapping the sides.
  EXPECT_EQ(target.PrimaryName, "Ann");
  EXPECT_EQ(target.SpouseName, "Bob");
#define SAME(f) EXPECT_EQ(target.f, expected.f) << #f
  SAME(PrimaryName);
  SAME(PrimaryDOB);
  SAME(PrimaryAge);
  SAME(SpousePlan);
  SAME(SpouseName);
  SAME(SpouseDOB);
  SAME(SpouseAge);
  SAME(Address);
  SAME(Addr2);
  SAME(City);
  SAME(AddrState);
  SAME(Zip);
  SAME(Phone);
  SAME(State);
  SAME(StateName);
  SAME(County);
  SAME(ShortProd);
  SAME(Product);
  SAME(GroupPlan);
  SAME(PaymentMode);
  SAME(NFOBenefit);
  SAME(RestBenefits);
  SAME(LLACare);
  SAME(ihc);
  SAME(ExistingPolicyHolder);
  SAME(HomeCare);
  SAME(PaymentOption);
  SAME(MonthlyBenefits);
  SAME(WaiverOfHomeCareElim);
  SAME(NewSurvivorship);
  SAME(BIOWaiver);
  SAME(InfProtection);
  SAME(DailyMax);
  SAME(CoveredPeriod);
  SAME(ElimPeriod);
  SAME(AnnPremium);
  SAME(SApremium);
  SAME(QTpremium);
  SAME(MOpremium);
  SAME(PrefDiscount);
  SAME(SpPrefDisc);
  SAME(CouplesDiscount);
  SAME(PrimaryTotalDiscount);
  SAME(SpouseTotalDiscount);
  SAME(TotalClientPlusSpousePrefHealthDiscMultiplier);
  SAME(TotalAnnualDiscountAmt);
  SAME(ModalTotalPremium);
  SAME(ModalTotalDiscountAmt);
  SAME(ModalHealthDiscountAmt);
  SAME(ModalCouplesDiscountAmt);
  SAME(ClientPrefHealthDiscMultiplier);
  SAME(CouplesDisc1Multiplier);
  SAME(CouplesDisc2Multiplier);
  SAME(CouplesDisc1Policy);
  SAME(CouplesDisc2Policies);
  SAME(CouplesDiscTotalMultiplier);
  SAME(SharedSpousePrefHealthDiscMultiplier);
  SAME(ROPBenefit);
  SAME(MultiLifeDiscount);
  SAME(MultiLifeDiscAmt);
  SAME(ModalMultiLifeDiscountAmt);
  SAME(IndInfHC);
  SAME(IndInfHCSup);
  SAME(WP);
  SAME(strBIOOpts);
  SAME(ratecolumn);
  SAME(CouplesDiscDisplay);
#undef SAME
}

TEST(Insured, InitTempInsuredZeroesOnlyTheCopysModalPremiums) {
  const Insured source = filled_client();
  Insured scratch;
  InitTempInsured(source, scratch);
  EXPECT_EQ(source.AnnPremium, 1200.0f);
  EXPECT_EQ(source.MOpremium, 105.0f);
  EXPECT_EQ(scratch.AnnPremium, 0.0f);
  EXPECT_EQ(scratch.SApremium, 0.0f);
  EXPECT_EQ(scratch.QTpremium, 0.0f);
  EXPECT_EQ(scratch.MOpremium, 0.0f);
  EXPECT_EQ(scratch.ModalTotalPremium, 105.0f);
  EXPECT_EQ(scratch.ModalTotalDiscountAmt, 13.0f);
  EXPECT_EQ(scratch.TotalAnnualDiscountAmt, 12.0f);
}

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

TEST(PlanInfo, CopyPlanInfoLeavesLevelLifetimeMaxAndHomeCareList) {
  const PlanInfo source = filled_plan();
  PlanInfo target;
  target.level_lifetime_max_option = 2;
  target.home_care_list = "100";
  CopyPlanInfo(source, target);
  EXPECT_EQ(target.level_lifetime_max_option, 2);
  EXPECT_EQ(target.home_care_list, "100");
  EXPECT_EQ(target.company_code, 5);
  EXPECT_EQ(target.ihc_option, 2);
  EXPECT_EQ(target.benefit_period_list, "24,36");
  EXPECT_EQ(target.plan_grid_3p_compound, "p3");
  EXPECT_EQ(target.plan_rows, 3);
  EXPECT_EQ(target.page_count, 7);
  EXPECT_EQ(target.engine_status, 4);
  EXPECT_EQ(target.plan_factor, 0.95f);
}

TEST(Agent, NewRecordIsEmpty) {
  const Agent a;
  EXPECT_EQ(a.ID, 0);
  EXPECT_EQ(a.Name, "");
}

// A group with `n` members whose client names are "1".."n"; cursor on n.
Group group_of(int n) {
  Group g;
  for (int i = 1; i <= n; ++i) {
    g.AddMember();
    g.Client()->PrimaryName = std::to_string(i);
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
    const char* current;  // PrimaryName of the current client
  };
  const Case cases[] = {
      {"MoveNext without add on the last", 3, 3, [](Group& g) { EXPECT_FALSE(g.MoveNext(false)); }, 3, 3, "3"},
      {"MoveNext with add on the last", 3, 3, [](Group& g) { EXPECT_TRUE(g.MoveNext(true)); }, 4, 4, ""},
      {"MoveNext inside", 3, 1, [](Group& g) { EXPECT_FALSE(g.MoveNext(true)); }, 2, 3, "2"},
      {"MovePrev on member 1", 3, 1, [](Group& g) { g.MovePrev(); }, 1, 3, "1"},
      {"MovePrev", 3, 3, [](Group& g) { g.MovePrev(); }, 2, 3, "2"},
      {"MoveFirst", 3, 3, [](Group& g) { g.MoveFirst(); }, 1, 3, "1"},
      {"MoveLast", 3, 1, [](Group& g) { g.MoveLast(); }, 3, 3, "3"},
      {"delete the sole member", 1, 1, [](Group& g) { g.DeleteMember(); }, 1, 1, "1"},
      {"delete 2 of 3", 3, 2, [](Group& g) { g.DeleteMember(); }, 2, 2, "3"},
      {"delete 3 of 3", 3, 3, [](Group& g) { g.DeleteMember(); }, 2, 2, "2"},
      {"delete 1 of 3", 3, 1, [](Group& g) { g.DeleteMember(); }, 1, 2, "2"},
      {"add on 2 of 5", 5, 2, [](Group& g) { g.AddMember(); }, 3, 3, ""},
  };
  for (const auto& c : cases) {
    Group g = group_of(c.members);
    g.set_Index(c.start);
    c.op(g);
    EXPECT_EQ(g.Index(), c.index) << c.what;
    EXPECT_EQ(g.Count(), c.count) << c.what;
    ASSERT_NE(g.Client(), nullptr) << c.what;
    EXPECT_EQ(g.Client()->PrimaryName, c.current) << c.what;
    EXPECT_EQ(g.Partner(), g.PartnerAt(g.Index())) << c.what;
  }
}

TEST(Group, DeleteMovesPartnersWithTheirClients) {
  Group g = group_of(3);
  g.MoveFirst();
  g.Partner()->PrimaryName = "p1";
  g.MoveNext(false);
  g.Partner()->PrimaryName = "p2";
  g.MoveNext(false);
  g.Partner()->PrimaryName = "p3";
  g.MoveFirst();
  g.DeleteMember();
  EXPECT_EQ(g.ClientAt(1)->PrimaryName, "2");
  EXPECT_EQ(g.PartnerAt(1)->PrimaryName, "p2");
  EXPECT_EQ(g.ClientAt(2)->PrimaryName, "3");
  EXPECT_EQ(g.PartnerAt(2)->PrimaryName, "p3");
}

TEST(Group, NewGroupIsEmptyAndHoldsAHundredMembers) {
  Group g;
  EXPECT_EQ(g.Index(), 0);
  EXPECT_EQ(g.Count(), 0);
  EXPECT_EQ(g.Client(), nullptr);
  EXPECT_FALSE(g.MoveNext(false));
  for (int i = 0; i < 100; ++i) g.AddMember();
  EXPECT_EQ(g.Count(), 100);
  EXPECT_THROW(g.AddMember(), base::VbError);
  EXPECT_EQ(g.Count(), 100);
}

}  // namespace
}  // namespace ltc::model
