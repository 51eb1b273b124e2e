#include <gtest/gtest.h>

#include "base/errors.h"
#include "model/agent.h"
#include "model/client.h"
#include "model/group.h"
#include "model/plan_info.h"

namespace ltc::model {
namespace {

// A record with every field away from its reset value.
cClient filled_client() {
  cClient c;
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

TEST(cClient, NewRecordStartsEmpty) {
  const cClient c;
  EXPECT_EQ(c.PrimaryDOB, "00/00/0000");
  EXPECT_EQ(c.SpouseDOB, "00/00/0000");
  EXPECT_EQ(c.PrimaryAge, 0);
  EXPECT_EQ(c.CoveredPeriod, 0);
  EXPECT_FALSE(c.SpousePlan);
  EXPECT_FALSE(c.ExistingPolicyHolder);
  EXPECT_EQ(c.AnnPremium, 0.0f);
  EXPECT_EQ(c.HomeCare, "");
}

TEST(cClient, InitResetsAllButTheListedFields) {
  cClient c = filled_client();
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

TEST(cClient, CopyInsuredCopiesEverythingButTheDisplayText) {
  const cClient source = filled_client();
  cClient target;
  target.CouplesDiscDisplay = "mine";
  CopyInsured(source, target);
  cClient expected = source;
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

TEST(cClient, InitTempInsuredZeroesOnlyTheCopysModalPremiums) {
  const cClient source = filled_client();
  cClient scratch;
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

cPlanInfo filled_plan() {
  cPlanInfo p;
  p.CompanyCode = 5;
  p.CompanyName = "Corwell";
  p.plantype = "PLTC";
  p.planfactor = 0.95f;
  p.nfocolumn = "Compound_BIO";
  p.BIOtitle = "Benefit Increase";
  p.Partnership = true;
  p.ALC_Option = 1;
  p.IHC_Option = 2;
  p.LevelLifetimeMaxOption = 1;
  p.strBIOText = "5% Compound";
  p.iBIO = 3;
  p.byNFO_ID = 1;
  p.strBIOTbl = "x";
  p.strbenopts = "b";
  p.strBPList = "24,36";
  p.strPerBenAcntAmt = "a";
  p.strEPList = "0,30";
  p.iBenMin = 1500;
  p.iBenMax = 9000;
  p.strCOW = "c";
  p.strPlanOpts = "o";
  p.iNumPages = 7;
  p.byEngineStatus = 4;
  p.iPlanRows = 3;
  p.strPlanNone = "n";
  p.strPlanEqual = "e";
  p.strPlanCompound = "pc";
  p.strPlan3PCompound = "p3";
  p.strHomeCareList = "50,100";
  return p;
}

TEST(cPlanInfo, InitSetsTheCompanyCodeAndKeepsTheListedFields) {
  cPlanInfo p = filled_plan();
  p.Init(3);
  EXPECT_EQ(p.CompanyCode, 3);
  EXPECT_EQ(p.CompanyName, "");
  EXPECT_EQ(p.iNumPages, 0);
  EXPECT_EQ(p.byEngineStatus, 0);
  EXPECT_EQ(p.plantype, "");
  EXPECT_EQ(p.strHomeCareList, "");
  EXPECT_EQ(p.ALC_Option, 0);
  // Kept.
  EXPECT_EQ(p.IHC_Option, 2);
  EXPECT_EQ(p.LevelLifetimeMaxOption, 1);
  EXPECT_EQ(p.iPlanRows, 3);
  EXPECT_EQ(p.strPlanNone, "n");
  EXPECT_EQ(p.strPlan3PCompound, "p3");
}

TEST(cPlanInfo, InitPlanOptionsKeepsCompanyAndReportFields) {
  cPlanInfo p = filled_plan();
  p.InitPlanOptions();
  EXPECT_EQ(p.CompanyCode, 5);
  EXPECT_EQ(p.CompanyName, "Corwell");
  EXPECT_EQ(p.iNumPages, 7);
  EXPECT_EQ(p.byEngineStatus, 4);
  EXPECT_EQ(p.IHC_Option, 2);
  EXPECT_EQ(p.plantype, "");
  EXPECT_EQ(p.planfactor, 0.0f);
  EXPECT_FALSE(p.Partnership);
  EXPECT_EQ(p.strEPList, "");
  EXPECT_EQ(p.iBenMax, 0);
  EXPECT_EQ(p.strHomeCareList, "");
}

TEST(cPlanInfo, CopyPlanInfoLeavesLevelLifetimeMaxAndHomeCareList) {
  const cPlanInfo source = filled_plan();
  cPlanInfo target;
  target.LevelLifetimeMaxOption = 2;
  target.strHomeCareList = "100";
  CopyPlanInfo(source, target);
  EXPECT_EQ(target.LevelLifetimeMaxOption, 2);
  EXPECT_EQ(target.strHomeCareList, "100");
  EXPECT_EQ(target.CompanyCode, 5);
  EXPECT_EQ(target.IHC_Option, 2);
  EXPECT_EQ(target.strBPList, "24,36");
  EXPECT_EQ(target.strPlan3PCompound, "p3");
  EXPECT_EQ(target.iPlanRows, 3);
  EXPECT_EQ(target.iNumPages, 7);
  EXPECT_EQ(target.byEngineStatus, 4);
  EXPECT_EQ(target.planfactor, 0.95f);
}

TEST(cAgent, NewRecordIsEmpty) {
  const cAgent a;
  EXPECT_EQ(a.ID, 0);
  EXPECT_EQ(a.Name, "");
}

// A group with `n` members whose client names are "1".."n"; cursor on n.
cGroup group_of(int n) {
  cGroup g;
  for (int i = 1; i <= n; ++i) {
    g.AddMember();
    g.Client()->PrimaryName = std::to_string(i);
  }
  return g;
}

TEST(cGroup, Cursor) {
  struct Case {
    const char* what;
    int members;
    std::int16_t start;
    void (*op)(cGroup&);
    std::int16_t index, count;
    const char* current;  // PrimaryName of the current client
  };
  const Case cases[] = {
      {"MoveNext without add on the last", 3, 3, [](cGroup& g) { EXPECT_FALSE(g.MoveNext(false)); }, 3, 3, "3"},
      {"MoveNext with add on the last", 3, 3, [](cGroup& g) { EXPECT_TRUE(g.MoveNext(true)); }, 4, 4, ""},
      {"MoveNext inside", 3, 1, [](cGroup& g) { EXPECT_FALSE(g.MoveNext(true)); }, 2, 3, "2"},
      {"MovePrev on member 1", 3, 1, [](cGroup& g) { g.MovePrev(); }, 1, 3, "1"},
      {"MovePrev", 3, 3, [](cGroup& g) { g.MovePrev(); }, 2, 3, "2"},
      {"MoveFirst", 3, 3, [](cGroup& g) { g.MoveFirst(); }, 1, 3, "1"},
      {"MoveLast", 3, 1, [](cGroup& g) { g.MoveLast(); }, 3, 3, "3"},
      {"delete the sole member", 1, 1, [](cGroup& g) { g.DeleteMember(); }, 1, 1, "1"},
      {"delete 2 of 3", 3, 2, [](cGroup& g) { g.DeleteMember(); }, 2, 2, "3"},
      {"delete 3 of 3", 3, 3, [](cGroup& g) { g.DeleteMember(); }, 2, 2, "2"},
      {"delete 1 of 3", 3, 1, [](cGroup& g) { g.DeleteMember(); }, 1, 2, "2"},
      {"add on 2 of 5", 5, 2, [](cGroup& g) { g.AddMember(); }, 3, 3, ""},
  };
  for (const auto& c : cases) {
    cGroup g = group_of(c.members);
    g.set_Index(c.start);
    c.op(g);
    EXPECT_EQ(g.Index(), c.index) << c.what;
    EXPECT_EQ(g.Count(), c.count) << c.what;
    ASSERT_NE(g.Client(), nullptr) << c.what;
    EXPECT_EQ(g.Client()->PrimaryName, c.current) << c.what;
    EXPECT_EQ(g.Partner(), g.PartnerAt(g.Index())) << c.what;
  }
}

TEST(cGroup, DeleteMovesPartnersWithTheirClients) {
  cGroup g = group_of(3);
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

TEST(cGroup, NewGroupIsEmptyAndHoldsAHundredMembers) {
  cGroup g;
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
