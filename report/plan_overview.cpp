#include "report/plan_overview.h"

#include "report/header.h"

namespace ltc::report {

std::string plan_overview_table(const ReportContext& /*ctx*/, const model::Insured& insured, int content_width) {
  return "^" + std::to_string(content_width) + ";" + rich_escape(insured.product) + ";";
}

}  // namespace ltc::report
