// The report driver: builds a proposal on the print canvas in one or two
// passes, numbers it and delivers it as EMF pages and a PDF for the host, as
// a preview (PDF and page pictures) or to a printer stand-alone.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "model/client.h"
#include "report/canvas.h"
#include "report/grid.h"
#include "report/module_loader.h"
#include "report/proposal_content.h"
#include "report/report_context.h"

namespace ltc::report {

// The PDF of the whole document, beside the page files in the case folder
// (or the preview pictures in the engine's folder stand-alone).
constexpr std::string_view kIllustrationName = "Illustration";

constexpr std::string_view kNoPrinterText =
    "No default printer or printer found can't be used, please either assign a default printer or make another "
    "printer the default.";
constexpr std::string_view kDisplayRefusalText =
    "Illustration cannot be sent to a printer because the print device is set to DISPLAY.";

// The print form: the proposal canvas and what lives with it while a
// document is built. The renderer is the injected one or the rendering
// module, loaded here and nowhere earlier.
class PrintForm {
 public:
  explicit PrintForm(ReportContext& ctx);
  PrintForm(const PrintForm&) = delete;
  PrintForm& operator=(const PrintForm&) = delete;

  RenderBackend& renderer() { return *renderer_; }

 private:
  std::unique_ptr<RenderModule> module_;
  RenderBackend* renderer_ = nullptr;

 public:
  Canvas canvas;
  // The first printer error of the run, with a leading tab.
  std::string printer_error;
  // False at the start of a document; a page step is preceded by a new page
  // only once it is true.
  bool pages_printed = false;
  // Page width less the left and right margins, twips.
  int content_width = 0;
  // Pages kept blank for the overlays drawn once the document is numbered
  // (1-based; 0 when none was kept).
  std::vector<int> combined_summary_pages;
  int cover_page = 0;
  int point_of_sale_page = 0;
  // What the document's pages say, section by section as they are built.
  ProposalContent content;
};

// The insured of one pass, as the content of its pages is computed: the
// case and the pass, no canvas.
struct InsuredPass {
  ReportContext& ctx;
  const model::Insured& client;  // the insured of this pass
  int iPrintPass = 1;
  const model::PageSelection& flags() const { return ctx.page_flags[iPrintPass == 2 ? 1 : 0]; }
};

// One insured's pass through the page list, as its pages are drawn.
struct ProposalPass {
  ReportContext& ctx;
  PrintForm& form;
  const model::Insured& client;  // the insured of this pass
  int iPrintPass = 1;
  const model::PageSelection& flags() const { return ctx.page_flags[iPrintPass == 2 ? 1 : 0]; }
  operator InsuredPass() const { return InsuredPass{ctx, client, iPrintPass}; }  // NOLINT: the same pass
};

// One step of the page list: whether the agent selected it for this pass,
// the content of its page (with the reason it cannot be printed, for the
// pages that compare later purchase ages), and the routine that draws that
// content at the top of a fresh page.
struct PageStep {
  std::string_view name;
  std::function<bool(const InsuredPass&)> selected;
  std::function<PageContent(const InsuredPass&)> build;
  std::function<void(ProposalPass&, const PageContent&)> draw;
};

// The pages the agent selects for one insured, in the order they print
// (individual summary through the New York basic coverage page). The
// reserved pages, the fallback summary, the exclusions, the disclosure and
// the point-of-sale page are the frame's, in PrintProposal.
std::vector<PageStep> proposal_page_steps();

// Builds and delivers one proposal pass. The lead calls it from the display
// step for display modes -3 to 0, once per pass with the insured of that
// pass (client in pass 1, partner in pass 2). On the completing pass it
// sets ctx.page_count and ctx.files_written; under the host the case folder
// then holds page1.emf .. pageN.emf and Illustration.pdf. Reports through
// ctx.reporter; severity 3 and 4 end the run as usual.
void SetUpAndPrintProposal(ReportContext& ctx, const model::Insured& client, int iPrintPass);

// The frame around the page list; true when the document is complete.
// Needs ctx.print_form.
bool PrintProposal(ReportContext& ctx, const model::Insured& client, int iPrintPass);
// The same with the selectable pages taken from `steps`.
bool PrintProposal(ReportContext& ctx, const model::Insured& client, int iPrintPass,
                   const std::vector<PageStep>& steps);

// Shows (writes the preview files) or prints the finished document.
void ProcessDisplayOptions(ReportContext& ctx, bool complete, int iPrintPass);

// Display mode 3: stand-alone writes "Number of Rows" to LTC_CFG.ini and
// the grid to gridvals.dat (the grid file of grid_output.h, header row
// included); under the host the premium grid is drawn below the plan overview
// and written as EMF pages, and ctx.page_count takes their count.
void DisplayPremPreview(ReportContext& ctx, std::int16_t row_count, const GridModel& grid,
                        const std::string& plan_overview);

}  // namespace ltc::report
