#include "report/grid_output.h"

namespace ltc::report {

void WriteGrid(ReportContext& /*ctx*/, const GridModel& /*grid*/, std::int16_t /*row_count*/, int /*pass*/,
               const model::Insured& /*insured*/) {}

std::string grid_values_bytes(const GridModel& /*grid*/) { return {}; }

GridModel read_grid_values(std::string_view /*bytes*/) { return {}; }

void RateGuide(ReportContext& /*ctx*/, const model::Insured& /*insured*/, int /*pass*/) {}

void BIOGrowth(ReportContext& /*ctx*/, const model::Insured& /*insured*/, int /*pass*/) {}

}  // namespace ltc::report
