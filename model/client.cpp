#include "model/client.h"

namespace ltc::model {

void Insured::Init() {
  PrimaryName.clear();
  PrimaryDOB = "00/00/0000";
  PrimaryAge = 0;
  SpousePlan = false;
  SpouseName.clear();
  SpouseDOB = "00/00/0000";
  SpouseAge = 0;
  Address.clear();
  Addr2.clear();
  City.clear();
  AddrState.clear();
  Zip.clear();
  Phone.clear();
  State.clear();
  ihc = false;
  County.clear();
  ShortProd.clear();
  Product.clear();
  GroupPlan = false;
  NFOBenefit = false;
  RestBenefits = false;
  PrefDiscount = false;
  SpPrefDisc = false;
  CouplesDiscount = false;
  CouplesDisc1Policy = false;
  CouplesDisc2Policies = false;
  MultiLifeDiscount = 0;
  LLACare = false;
  BIOWaiver = false;
  InfProtection = 0;
  DailyMax = 0;
  CoveredPeriod = 0;
  ElimPeriod = 0;
  ROPBenefit = 0;
  AnnPremium = 0;
  SApremium = 0;
  QTpremium = 0;
  MOpremium = 0;
  PaymentMode.clear();
  ClientPrefHealthDiscMultiplier = 0;
  SharedSpousePrefHealthDiscMultiplier = 0;
  TotalClientPlusSpousePrefHealthDiscMultiplier = 0;
  CouplesDisc1Multiplier = 0;
  CouplesDisc2Multiplier = 0;
  CouplesDiscTotalMultiplier = 0;
  CouplesDiscDisplay.clear();
  TotalAnnualDiscountAmt = 0;
  ModalTotalDiscountAmt = 0;
  ModalCouplesDiscountAmt = 0;
  ModalHealthDiscountAmt = 0;
  ModalMultiLifeDiscountAmt = 0;
  WP = false;
  IndInfHC = false;
  IndInfHCSup = false;
}

void CopyInsured(const Insured& s, Insured& t) {
  t.PrimaryName = s.PrimaryName;
  t.PrimaryDOB = s.PrimaryDOB;
  t.PrimaryAge = s.PrimaryAge;
  t.SpousePlan = s.SpousePlan;
  t.SpouseName = s.SpouseName;
  t.SpouseDOB = s.SpouseDOB;
  t.SpouseAge = s.SpouseAge;
  t.Address = s.Address;
  t.Addr2 = s.Addr2;
  t.City = s.City;
  t.AddrState = s.AddrState;
  t.Zip = s.Zip;
  t.Phone = s.Phone;
  t.State = s.State;
  t.StateName = s.StateName;
  t.County = s.County;
  t.ShortProd = s.ShortProd;
  t.Product = s.Product;
  t.GroupPlan = s.GroupPlan;
  t.PaymentMode = s.PaymentMode;
  t.NFOBenefit = s.NFOBenefit;
  t.RestBenefits = s.RestBenefits;
  t.LLACare = s.LLACare;
  t.ihc = s.ihc;
  t.ExistingPolicyHolder = s.ExistingPolicyHolder;
  t.HomeCare = s.HomeCare;
  t.PaymentOption = s.PaymentOption;
  t.MonthlyBenefits = s.MonthlyBenefits;
  t.WaiverOfHomeCareElim = s.WaiverOfHomeCareElim;
  t.NewSurvivorship = s.NewSurvivorship;
  t.BIOWaiver = s.BIOWaiver;
  t.InfProtection = s.InfProtection;
  t.DailyMax = s.DailyMax;
  t.CoveredPeriod = s.CoveredPeriod;
  t.ElimPeriod = s.ElimPeriod;
  t.AnnPremium = s.AnnPremium;
  t.SApremium = s.SApremium;
  t.QTpremium = s.QTpremium;
  t.MOpremium = s.MOpremium;
  t.PrefDiscount = s.PrefDiscount;
  t.SpPrefDisc = s.SpPrefDisc;
  t.CouplesDiscount = s.CouplesDiscount;
  t.PrimaryTotalDiscount = s.PrimaryTotalDiscount;
  t.SpouseTotalDiscount = s.SpouseTotalDiscount;
  t.TotalClientPlusSpousePrefHealthDiscMultiplier = s.TotalClientPlusSpousePrefHealthDiscMultiplier;
  t.TotalAnnualDiscountAmt = s.TotalAnnualDiscountAmt;
  t.ModalTotalPremium = s.ModalTotalPremium;
  t.ModalTotalDiscountAmt = s.ModalTotalDiscountAmt;
  t.ModalHealthDiscountAmt = s.ModalHealthDiscountAmt;
  t.ModalCouplesDiscountAmt = s.ModalCouplesDiscountAmt;
  t.ClientPrefHealthDiscMultiplier = s.ClientPrefHealthDiscMultiplier;
  t.CouplesDisc1Multiplier = s.CouplesDisc1Multiplier;
  t.CouplesDisc2Multiplier = s.CouplesDisc2Multiplier;
  t.CouplesDisc1Policy = s.CouplesDisc1Policy;
  t.CouplesDisc2Policies = s.CouplesDisc2Policies;
  t.CouplesDiscTotalMultiplier = s.CouplesDiscTotalMultiplier;
  t.SharedSpousePrefHealthDiscMultiplier = s.SharedSpousePrefHealthDiscMultiplier;
  t.ROPBenefit = s.ROPBenefit;
  t.MultiLifeDiscount = s.MultiLifeDiscount;
  t.MultiLifeDiscAmt = s.MultiLifeDiscAmt;
  t.ModalMultiLifeDiscountAmt = s.ModalMultiLifeDiscountAmt;
  t.IndInfHC = s.IndInfHC;
  t.IndInfHCSup = s.IndInfHCSup;
  t.WP = s.WP;
  t.strBIOOpts = s.strBIOOpts;
  t.ratecolumn = s.ratecolumn;
}

void InitTempInsured(const Insured& source, Insured& target) {
  CopyInsured(source, target);
  target.AnnPremium = 0;
  target.SApremium = 0;
  target.QTpremium = 0;
  target.MOpremium = 0;
}

}  // namespace ltc::model
