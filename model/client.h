// Insured: one insured's case: identity, plan selections, discounts and the
// computed premiums. The Primary... fields describe the insured the record
// belongs to, the Spouse... fields the other person of a couple.
#pragma once

#include <cstdint>
#include <string>

namespace ltc::model {

struct Insured {
  // Identity and demographics
  std::string PrimaryName;
  std::string PrimaryDOB = "00/00/0000";  // mm/dd/yyyy as received
  std::int16_t PrimaryAge = 0;
  std::string SpouseName;
  std::string SpouseDOB = "00/00/0000";
  std::int16_t SpouseAge = 0;
  bool SpousePlan = false;
  std::string Address;
  std::string Addr2;
  std::string City;
  std::string AddrState;
  std::string Zip;
  std::string Phone;
  std::string State;
  std::string StateName;
  std::string County;

  // Plan selections
  std::string Product;
  std::string ShortProd;
  bool GroupPlan = false;
  bool ExistingPolicyHolder = false;
  std::int16_t DailyMax = 0;       // whole dollars, daily or monthly by plan
  std::int32_t CoveredPeriod = 0;  // years; 99999 = unlimited
  std::int16_t ElimPeriod = 0;     // days
  std::int16_t InfProtection = 0;  // 1 none, 2 5% equal, 3 5% compound, 4 3% compound
  std::string HomeCare;            // "100" or "50"
  std::string PaymentMode;         // "Annual", "Semi-Annual", "Quarterly", "Monthly"
  std::int16_t PaymentOption = 0;  // 0 lifetime, 1 ten-pay, 2 pay to 65
  std::string NewSurvivorship;
  std::uint8_t ROPBenefit = 0;  // 0 none, 1 after 10 years, 2 graded, 3 after 4 years
  bool RestBenefits = false;
  bool NFOBenefit = false;
  bool WaiverOfHomeCareElim = false;
  bool MonthlyBenefits = false;
  bool LLACare = false;
  bool BIOWaiver = false;
  bool ihc = false;
  bool IndInfHC = false;
  bool IndInfHCSup = false;
  bool WP = false;
  std::string strBIOOpts;
  std::string ratecolumn;

  // Discounts
  bool PrefDiscount = false;
  bool SpPrefDisc = false;
  bool CouplesDiscount = false;
  bool CouplesDisc1Policy = false;
  bool CouplesDisc2Policies = false;
  std::uint8_t MultiLifeDiscount = 0;
  float MultiLifeDiscAmt = 0;
  float ClientPrefHealthDiscMultiplier = 0;
  float SharedSpousePrefHealthDiscMultiplier = 0;
  float TotalClientPlusSpousePrefHealthDiscMultiplier = 0;
  float CouplesDisc1Multiplier = 0;
  float CouplesDisc2Multiplier = 0;
  float CouplesDiscTotalMultiplier = 0;
  float PrimaryTotalDiscount = 0;
  float SpouseTotalDiscount = 0;
  std::string CouplesDiscDisplay;  // nothing assigns it; pages read it empty

  // Premium results, dollars
  float AnnPremium = 0;
  float SApremium = 0;
  float QTpremium = 0;
  float MOpremium = 0;
  float ModalTotalPremium = 0;
  float TotalAnnualDiscountAmt = 0;
  float ModalTotalDiscountAmt = 0;
  float ModalCouplesDiscountAmt = 0;
  float ModalHealthDiscountAmt = 0;
  float ModalMultiLifeDiscountAmt = 0;

  // Resets the record before a mapping fills it. StateName, HomeCare,
  // PaymentOption, ExistingPolicyHolder, MonthlyBenefits,
  // WaiverOfHomeCareElim, NewSurvivorship, MultiLifeDiscAmt,
  // ModalTotalPremium, PrimaryTotalDiscount, SpouseTotalDiscount, strBIOOpts
  // and ratecolumn keep their values.
  void Init();
};

// Copies every field but CouplesDiscDisplay, field by field: the Primary and
// Spouse sides are not swapped.
void CopyInsured(const Insured& source, Insured& target);

// A scratch copy for a recalculation: CopyInsured, then the four modal
// premiums of the copy set to 0.
void InitTempInsured(const Insured& source, Insured& target);

}  // namespace ltc::model
