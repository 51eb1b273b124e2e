// The grids of display modes 2 and 4 to 7 and how they reach the host:
// stand-alone as grid files in the case folder, under the host drawn below
// the plan overview as EMF pages.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "model/client.h"
#include "report/grid.h"
#include "report/report_context.h"

namespace ltc::report {

// Hands a finished grid to the host. Stand-alone: LTC_CFG.ini "Grid Data" /
// "Number of Rows" = `row_count` (the grid's rows, its heading row
// included, as the grid file counts them) and "Premiums" / "Initial Annual
// Premium" (the annual premium of `insured`, priced again), and the grid's
// cells in gridvals.dat (pass 1) or gridvals2.dat (pass 2), the old file
// deleted first. Under the host: the plan overview and the grid on a canvas
// of their own, written as EMF pages and a PDF; ctx.page_count takes their
// count. Failures are reported as unexpected (severity 3). (WriteGrid)
void WriteGrid(ReportContext& ctx, const GridModel& grid, std::int16_t row_count, int pass,
               const model::Insured& insured);

// The grid file's bytes: int32 rows, int32 columns, then every cell row by
// row as int32 length and its Windows-1252 bytes, all little-endian.
std::string grid_values_bytes(const GridModel& grid);
// Reads grid_values_bytes back (header row included, every column
// left-aligned); throws std::runtime_error naming what is wrong when the
// file is cut short, has trailing bytes or impossible counts.
GridModel read_grid_values(std::string_view bytes);
// Replaces the grid file at `path`: the old file is deleted first (a
// PlatformError when it cannot be), the new one written atomically.
void write_grid_values_file(const std::string& path, const GridModel& grid);

// The rate guide's header format; Ohio calls the option "Inflation
// Protection".
std::string rate_guide_header(std::string_view state);

// The grid of each display mode for the insured of the pass. The rate guide
// shows, per issue age, inflation option and elimination period the plan
// offers, the annual premium of the case priced with that age and those
// options (benefit maximum, benefit period and riders as chosen), rounded to
// cents; the benefit-growth grid the growth of the benefit maximum over the
// first 25 policy years.
void RateGuide(ReportContext& ctx, const model::Insured& insured, int pass);     // display mode 2
void SummarizeCOW(ReportContext& ctx, const model::Insured& insured, int pass);  // display mode 4
void BenOpts(ReportContext& ctx, const model::Insured& insured, int pass);       // display mode 5
void BIOGrowth(ReportContext& ctx, const model::Insured& insured, int pass);     // display mode 6
void PlnOpts(ReportContext& ctx, const model::Insured& insured, int pass);       // display mode 7

}  // namespace ltc::report
