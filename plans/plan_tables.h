// Opening and closing the state-plan database, the company profile, the
// state look-up and the loading of the in-memory plan tables.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "messages/reporter.h"
#include "model/client.h"
#include "model/plan_info.h"
#include "plans/case_context.h"
#include "plans/plan_state.h"

namespace ltc::plans {

inline constexpr std::string_view kDBFunctionsModule = "DBFunctions";

// Company names printed in page headers. Codes 0, 7 and every code without a
// private label print the insurer's name (its New York company in "NY").
inline constexpr std::string_view kInsurerName = "Aldermoor Assurance Company";
inline constexpr std::string_view kInsurerNewYorkName = "Aldermoor Assurance Company of New York";

// The company code of an agent code: "WX"/"WXM"/"WXE"/"WXME" 7, "CW"/"CWM" 5,
// "KC"/"KCM" 1, "LA"/"LAM" 2, "NE"/"NEM" 3, "OK"/"OKM" 4, anything else 0
// (exact comparison).
std::uint8_t company_code_for_agent(std::string_view agent_code);

// The company code of the case: from "LTC.AgentCode" under the host, else
// the number under "LTC.company_code" (0 when it is not a whole number from
// 0 to 255). Pass it to PlanInfo::Init.
std::uint8_t company_code_of_case(const ini::IniFile& relay, bool under_host);

// The profile of a company code; `client_state` picks the New York name.
CompanyProfile company_profile(std::uint8_t company_code, std::string_view client_state);

// Opens the database without reporting: empty on success, else the failure
// text ("Database not found", "Database could not be opened"). For the
// callers that decide themselves whether a missing database ends the run.
std::string open_database(PlanTables& tables, std::string_view app_folder);

// Finds kDatabaseFileName in `app_folder` ignoring case and opens it
// read-only into state.db. Reports "Database not found" or "Database could
// not be opened" (fatal) on failure. `read_only` is accepted for the callers
// that ask for write access: the shipped file is never written.
bool OpenDB(messages::Reporter& reporter, PlanState& state, std::string_view app_folder, bool read_only = true);
// Closes the database, if open. (gDB_Close)
void close_database(PlanTables& tables);

// Builds the company profile, sets plan.company_name, reads the display mode
// stand-alone and looks up the client's state. Reports "Could not obtain
// state and plan information for initialization." (fatal) when the state is
// unknown or unavailable.
bool Initialize(messages::Reporter& reporter, PlanState& state, model::PlanInfo& plan, const model::Insured& client,
                CaseContext& context);

// Looks up a state; true when it exists and is available. A missing state
// leaves the number and flag as they were. (gpbGetStateInfo)
bool get_state_info(messages::Reporter& reporter, PlanState& state, std::string_view state_code);

// Loads the nine option tables in order, stopping at the first that finds no
// rows; that one is reported as "Fatal Error loading Plan information: "
// followed by its failure text (severity 2, so the caller can report its own
// fatal message). A database failure inside a loader is reported at
// severity 3.
bool bfLoadPlanInfoTables(messages::Reporter& reporter, PlanState& state, std::uint8_t company_code);

bool LoadPlanTypeTbl(messages::Reporter& reporter, PlanTables& tables, std::uint8_t company_code);
bool LoadBIOTbl(messages::Reporter& reporter, PlanTables& tables);
bool LoadOptTbl(messages::Reporter& reporter, PlanTables& tables, std::uint8_t company_code);
bool LoadBPTbl(messages::Reporter& reporter, PlanTables& tables);
bool LoadEPTbl(messages::Reporter& reporter, PlanTables& tables, std::uint8_t company_code);
bool LoadHCTbl(messages::Reporter& reporter, PlanTables& tables);
bool LoadPlanAgeTbl(messages::Reporter& reporter, PlanTables& tables);
bool LoadBenefitMaxTbl(messages::Reporter& reporter, PlanTables& tables);
// Also builds the couples' footnotes from couples1 at position 7 ("NY") or
// 1; a table too short for that position counts as not loaded.
bool LoadDiscountTbl(messages::Reporter& reporter, PlanState& state, std::uint8_t company_code);

// Loads the state-plan rows the company offers in every state, ordered by
// state and plan type. Reports "There are no available plans for the state
// or company selected." (fatal) when none qualifies. (gfbGetStatePlans)
bool get_state_plans(messages::Reporter& reporter, PlanState& state, std::uint8_t company_code, bool under_host);

// bfLoadPlanInfoTables, then the check that the company offers some plan
// (reported as get_state_plans reports none), or the tables an earlier run
// of the process loaded for the same company (state.tables.cache); what
// they load is kept there for later runs. Loads no state-plan row: see
// load_state_plans.
bool load_plan_rows(messages::Reporter& reporter, PlanState& state, std::uint8_t company_code, bool under_host);

// Adds the state-plan rows the company offers in `state_code` (ignoring
// case), ordered by plan type, to state.tables.state_plan_table unless they
// are there already; taken from state.tables.cache when an earlier run
// loaded them, and kept there. A state without rows adds none. A database
// failure is reported (severity 3) and adds no row.
void load_state_plans(messages::Reporter& reporter, PlanState& state, std::uint8_t company_code,
                      std::string_view state_code);

}  // namespace ltc::plans
