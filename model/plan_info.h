// cPlanInfo: the parameters and option lists of the plan being illustrated,
// the company profile key and report bookkeeping.
#pragma once

#include <cstdint>
#include <string>

namespace ltc::model {

struct cPlanInfo {
  std::uint8_t CompanyCode = 0;
  std::string CompanyName;
  std::string plantype;
  float planfactor = 0;
  std::string nfocolumn;
  std::string BIOtitle;
  bool Partnership = false;
  std::uint8_t ALC_Option = 0;
  std::uint8_t IHC_Option = 0;
  std::uint8_t LevelLifetimeMaxOption = 0;
  std::string strBIOText;
  std::int16_t iBIO = 0;
  std::int16_t byNFO_ID = 0;
  std::string strBIOTbl;
  std::string strbenopts;
  std::string strBPList;
  std::string strPerBenAcntAmt;
  std::string strEPList;
  std::int16_t iBenMin = 0;
  std::int16_t iBenMax = 0;
  std::string strCOW;
  std::string strPlanOpts;
  std::int16_t iNumPages = 0;
  std::uint8_t byEngineStatus = 0;
  std::int16_t iPlanRows = 0;
  std::string strPlanNone;
  std::string strPlanEqual;
  std::string strPlanCompound;
  std::string strPlan3PCompound;
  std::string strHomeCareList;

  // Resets the record and takes the company code the caller derived from the
  // case (the agent code under the host). IHC_Option,
  // LevelLifetimeMaxOption, iPlanRows and the four strPlan... grid texts keep
  // their values.
  void Init(std::uint8_t company_code);
  // Clears the plan-option fields; the company and report fields
  // (CompanyCode, CompanyName, iNumPages, byEngineStatus) stay.
  void InitPlanOptions();
};

// Copies every field but LevelLifetimeMaxOption and strHomeCareList, which
// the target keeps.
void CopyPlanInfo(const cPlanInfo& source, cPlanInfo& target);

}  // namespace ltc::model
