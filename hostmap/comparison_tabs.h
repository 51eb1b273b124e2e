// Readers of the two comparison tabs (scenario A and B) for CALCSCENARIO.
// They read like the policy-options tab, from the scenario keys, with the
// scenario tabs' own message texts and fields.
#pragma once

#include "hostmap/case_context.h"
#include "hostmap/fill_client.h"
#include "model/client.h"

namespace ltc::hostmap {

// Keys of the client and the partner on each comparison tab.
extern const InsuredKeys kScenarioAClient;
extern const InsuredKeys kScenarioAPartner;
extern const InsuredKeys kScenarioBClient;
extern const InsuredKeys kScenarioBPartner;

// `who` 1 fills the client, 2 the partner.
void FillClientFromVTCompTabA(CaseContext& ctx, int who, model::Insured& record);
void FillClientFromVTCompTabB(CaseContext& ctx, int who, model::Insured& record);

// Installs both readers into the context, where FillClientFromVantor
// finds them for scenario tabs 1 and 2.
void install_comparison_tab_readers(CaseContext& ctx);

}  // namespace ltc::hostmap
