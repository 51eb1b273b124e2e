// The plan overview: the table of the selected plan's benefits and options
// that the summary pages and the grid pages print.
#pragma once

#include <string>
#include <utility>
#include <vector>

#include "model/client.h"
#include "report/report_context.h"

namespace ltc::report {

// True when the benefit maximum counts per month: the plan's set-up says so,
// else the insured's own choice.
bool monthly_benefit_plan(const ReportContext& ctx, const model::Insured& insured);

// Position of the inflation option among the overview's rows.
constexpr std::size_t kInflationRow = 4;

// The overview's rows in order, label then value: plan, benefit maximum,
// benefit period, elimination period, inflation option, home care, optional
// benefits (or "None"), payment option and return of premium.
std::vector<std::pair<std::string, std::string>> plan_overview_rows(const ReportContext& ctx,
                                                                    const model::Insured& insured);

// The overview as a table string of the canvas's table syntax, full content
// width: a label column and a value column. (GetPlanOvw)
std::string plan_overview_table(const ReportContext& ctx, const model::Insured& insured, int content_width);
// The same table of rows already made.
std::string plan_overview_table(const std::vector<std::pair<std::string, std::string>>& rows, int content_width);

}  // namespace ltc::report
