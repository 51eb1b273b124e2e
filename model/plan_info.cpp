#include "model/plan_info.h"

namespace ltc::model {

void cPlanInfo::Init(std::uint8_t company_code) {
  CompanyCode = company_code;
  CompanyName.clear();
  iNumPages = 0;
  byEngineStatus = 0;
  InitPlanOptions();
}

void cPlanInfo::InitPlanOptions() {
  plantype.clear();
  planfactor = 0;
  nfocolumn.clear();
  BIOtitle.clear();
  Partnership = false;
  ALC_Option = 0;
  strBIOText.clear();
  iBIO = 0;
  byNFO_ID = 0;
  strBIOTbl.clear();
  strbenopts.clear();
  strBPList.clear();
  strPerBenAcntAmt.clear();
  strEPList.clear();
  iBenMin = 0;
  iBenMax = 0;
  strCOW.clear();
  strPlanOpts.clear();
  strHomeCareList.clear();
}

void CopyPlanInfo(const cPlanInfo& s, cPlanInfo& t) {
  t.CompanyName = s.CompanyName;
  t.CompanyCode = s.CompanyCode;
  t.plantype = s.plantype;
  t.planfactor = s.planfactor;
  t.nfocolumn = s.nfocolumn;
  t.BIOtitle = s.BIOtitle;
  t.Partnership = s.Partnership;
  t.ALC_Option = s.ALC_Option;
  t.IHC_Option = s.IHC_Option;
  t.strBIOText = s.strBIOText;
  t.iBIO = s.iBIO;
  t.byNFO_ID = s.byNFO_ID;
  t.strBIOTbl = s.strBIOTbl;
  t.strbenopts = s.strbenopts;
  t.strBPList = s.strBPList;
  t.strPerBenAcntAmt = s.strPerBenAcntAmt;
  t.strEPList = s.strEPList;
  t.iBenMin = s.iBenMin;
  t.iBenMax = s.iBenMax;
  t.strCOW = s.strCOW;
  t.strPlanOpts = s.strPlanOpts;
  t.strPlanNone = s.strPlanNone;
  t.strPlanEqual = s.strPlanEqual;
  t.strPlanCompound = s.strPlanCompound;
  t.strPlan3PCompound = s.strPlan3PCompound;
  t.iPlanRows = s.iPlanRows;
  t.iNumPages = s.iNumPages;
  t.byEngineStatus = s.byEngineStatus;
}

}  // namespace ltc::model
