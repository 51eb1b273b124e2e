// The proposal page header, the form-number footer and the page-start
// handlers of the report canvases.
#pragma once

#include <string>
#include <string_view>

#include "model/client.h"
#include "report/canvas.h"
#include "report/report_context.h"

namespace ltc::report {

// Prints the header at the pen of the first page of a proposal section,
// centred on `content_width` (twips). The title lines use the canvas's
// current font size; the plan title row is set in `title_size` points and
// the canvas size is restored for the rows after it. `client` is the insured
// of this pass. Leaves the pen at the left margin below the header, bold off.
void PrintHeader(Canvas& canvas, const ReportContext& ctx, const model::Insured& client, double title_size,
                 int content_width);

// The rich-text plan title row: "{Long Term Care " & plan name & mark & " PLAN}".
std::string plan_title_text(const ReportContext& ctx, const model::Insured& client);

// The page footer ("left|centre|right") chosen by company, state, plan type
// and form set; bare form codes carry "Prepared " and the date in the centre.
std::string form_number_footer(const ReportContext& ctx, const model::Insured& client);

// Text for a rich-text cell: backslashes and braces of `text` escaped.
std::string rich_escape(std::string_view text);

// The page-start handler of the proposal canvas: the cost-of-waiting preview
// header in display mode 4, the average-cost-of-care header in mode 99,
// nothing otherwise (proposal pages print their own header).
void vp_NewPage(Canvas& canvas, const ReportContext& ctx);

// The title block of the grid canvases: rate guide (`grid_kind` 2) or modal
// rates (1), and the premium preview.
void vsPrintPlan_NewPage(Canvas& canvas, const ReportContext& ctx, int grid_kind);
void vsPrintPrems_NewPage(Canvas& canvas, const ReportContext& ctx);

// Installs vp_NewPage as the canvas's page-start hook. It reads the display
// mode of `ctx` at each page start, so `ctx` must outlive the canvas.
void install_page_handlers(Canvas& canvas, const ReportContext& ctx);

}  // namespace ltc::report
