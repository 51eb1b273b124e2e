// The agent, the page selection and the employer group of a case.
#pragma once

#include <string>

#include "hostmap/case_context.h"
#include "hostmap/print_selection.h"
#include "model/agent.h"
#include "model/group.h"

namespace ltc::hostmap {

// Under the host. "Agent.Addr2" holding a logging switch ("MAKE_LOG",
// "LOGTRACE", "CSV OUT") is not an address line and reads as empty.
void FillAgentFromVantor(CaseContext& ctx, model::Agent& agent, PrintSelection& pages);
// Stand-alone, from the older keys; a failure is reported as "Error filling
// agent record: " and its description.
void FillAgent(CaseContext& ctx, model::Agent& agent, PrintSelection& pages);

// The page flags from both key families: the older "LTC.print_..." keys
// first, then every newer "FCOL." key present overrides them.
// "FCOL.LTCPrintAll" selects the insured pages of the client (and of the
// partner when the partner is covered), the combined summary and the cover.
void read_page_selection(CaseContext& ctx, PrintSelection& pages);

// Group values the multi-client pages read beside the group record.
struct GroupGlobals {
  bool corp_tax_bracket_type = false;
  float corp_tax_bracket = 0;  // percent
  std::string group_company;
};

// "Group.TaxBracketCCorp" is read only for a C corporation; its text ends at
// a "%" sign.
GroupGlobals FillGroupInfo(messages::Reporter& reporter, const ini::IniFile& relay, model::Group& group);

}  // namespace ltc::hostmap
