// The plan overview: the table of the selected plan's benefits and options
// that the summary pages and the grid pages print.
#pragma once

#include <string>

#include "model/client.h"
#include "report/report_context.h"

namespace ltc::report {

// The overview as a table string of the canvas's table syntax, full content
// width. (GetPlanOvw)
std::string plan_overview_table(const ReportContext& ctx, const model::Insured& insured, int content_width);

}  // namespace ltc::report
