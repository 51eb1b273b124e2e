/*
 * Builds the proposal document and delivers it. SetUpAndPrintProposal keeps a PrintForm in the
 * context across print passes, holding the renderer, the canvas, the print device and the page
 * content. Each PrintProposal pass first adds one insured's section to the content and then draws
 * its pages. A single plan is complete after pass 1 and a joint plan after pass 2. At that point
 * the document is closed and numbered, and the combined summary, cover and point-of-sale overlays
 * are drawn. Under the host the EMF pages and the PDF are written; otherwise ProcessDisplayOptions
 * previews or prints. The form is discarded after completion or on failure. DisplayPremPreview
 * handles the premium grid separately.
 */
#include "report/proposal.h"

#include <exception>
#include <thread>
#include <variant>

#include "base/errors.h"
#include "base/files.h"
#include "base/text.h"
#include "report/delivery.h"
#include "report/grid_output.h"
#include "report/header.h"
#include "report/page_frame.h"
#include "report/print_device.h"
#include "report/printing.h"
#include "report/proposal_build.h"
#include "report/proposal_pages.h"

namespace ltc::report {
namespace {

// The module name carried by every message and context guard in this file.
constexpr std::string_view kModule = "frmPrint";
// What the printer error report names as the driver: every printer is
// reached through the printing system.
constexpr std::string_view kPrintDriver = "CUPS";

bool host(const ReportContext& ctx) { return ctx.under_host; }

void report(ReportContext& ctx, std::string_view routine, std::string_view text, messages::Severity severity) {
  report_form_message(ctx, kModule, routine, std::string(text), severity);
}

// The printer error of the run with the driver and device, severity 4.
void report_printer_error(ReportContext& ctx, const PrintForm& form, std::string_view routine) {
  // Under the host, the separator is the two characters backslash and n; otherwise it is CRLF.
  const std::string br = host(ctx) ? "\\n" : "\r\n";
  report(ctx, routine,
         form.printer_error + br + "Print Driver: " + std::string(kPrintDriver) + br +
             "Print Device: " + form.canvas.device(),
         messages::kFatal);
}

// Every face of the document measured here, before the page pictures are
// written beside the PDF: their writer then only reads the measurer's cache.
void measure_every_face(const Document& doc, TextMeasurer& measurer) {
  for (const Page& page : doc.pages) {
    for (const Item& item : page.items) {
      if (const auto* run = std::get_if<TextRun>(&item)) measurer.metrics(run->font);
    }
  }
}


// The EMF pages and the PDF, written side by side: the pages on a second
// thread, the PDF here.
void write_host_files(ReportContext& ctx, PrintForm& form) {
  // Every measurement happens on this thread before the page thread starts, so the two threads
  // only read the measurer's cache.
  const Document& doc = form.canvas.document();
  RenderBackend& renderer = form.renderer();
  measure_every_face(doc, renderer.measurer());
  ctx.reporter.trace("Before call to CreateEMF");
  std::vector<std::string> pages;
  std::exception_ptr pages_failed;
  // The thread captures locals by reference, so those locals must outlive it, and the join below
  // must come before any of them are used.
  std::thread page_writer([&] {
    try {
      pages = CreateEMF(doc, renderer, ctx.relay_path);
    } catch (...) {
      pages_failed = std::current_exception();
    }
  });
  std::string pdf_bytes;
  std::exception_ptr pdf_failed;
  try {
    pdf_bytes = renderer.pdf(doc);
  } catch (...) {
    pdf_failed = std::current_exception();
  }
  // The join comes before any rethrow. A std::thread destroyed while still joinable ends the
  // program.
  page_writer.join();
  // When both fail, the page writer's exception is raised and the PDF's is dropped.
  if (pages_failed) std::rethrow_exception(pages_failed);
  if (pdf_failed) std::rethrow_exception(pdf_failed);
  // files_written is replaced by the page files, and the PDF is appended last.
  ctx.files_written = std::move(pages);
  // Under the host the page count is taken from the document here, not from the numbering in
  // PrintProposal.
  ctx.plan_info.page_count = static_cast<std::int16_t>(doc.pages.size());
  const std::string pdf = in_case_folder(ctx, std::string(kIllustrationName) + ".pdf");
  base::write_file_atomic(pdf, pdf_bytes);
  ctx.files_written.push_back(pdf);
  // An empty document-copy path means no copy is saved.
  if (!ctx.document_copy.empty()) save_document(doc, ctx.document_copy);
}

// Display modes -3 through 0 build a proposal; other modes return before a form or renderer is
// created.
bool is_proposal_mode(std::int16_t mode) { return mode >= -3 && mode <= 0; }

}  // namespace

// Only references are stored, so every referenced object must outlive the context.
ReportContext::ReportContext(model::Insured& client_, model::Insured& partner_, model::PlanInfo& plan,
                             const model::Agent& agent_, messages::Reporter& reporter_, messages::MessageSink& sink_,
                             ini::IniStore& ini_)
    : client(client_), partner(partner_), plan_info(plan), agent(agent_), reporter(reporter_), sink(sink_), ini(ini_) {}

ReportContext::~ReportContext() = default;

std::string in_case_folder(const ReportContext& ctx, std::string_view name) {
  std::string path = ctx.relay_path;
  // Adds a missing slash. For example, "/case" and "a.pdf" give "/case/a.pdf", while an empty
  // relay path gives just the name.
  if (!path.empty() && path.back() != '/') path += '/';
  return path + std::string(name);
}

void report_form_message(ReportContext& ctx, std::string_view module, std::string_view routine, std::string text,
                         messages::Severity severity) {
  messages::Message m;
  m.module = std::string(module);
  m.routine = std::string(routine);
  m.text = std::move(text);
  m.severity = severity;
  // Marks the message as coming from a form.
  m.form = true;
  ctx.reporter.report_message(m);
}

projection::CaseView case_view(ReportContext& ctx, const model::Insured& insured, int pass) {
  // Dereferences plan_state, so it must be set before a case view is made.
  return projection::CaseView{ctx.reporter,    *ctx.plan_state, insured, ctx.plan_info, static_cast<std::int16_t>(pass),
                              ctx.display_mode};
}

// Loads the render module only when no renderer is injected. The initializers need module_
// declared before renderer_, and renderer_ before canvas.
PrintForm::PrintForm(ReportContext& ctx)
    : module_(ctx.renderer != nullptr ? nullptr : load_render_module(ctx.app_path)),
      renderer_(ctx.renderer != nullptr ? ctx.renderer : &module_->get()),
      canvas(renderer_->measurer()) {
  // Under the host with no device, the display device is used, because no printer is asked for.
  if (!ctx.print_device.empty() || ctx.under_host) {
    // Under the host the pages become files: no printer is asked for.
    canvas.device(ctx.print_device.empty() ? std::string(kDisplayDevice) : ctx.print_device);
  } else {
    // An empty configuration makes GetPrintDevice ask for the printer list through this callback.
    GetPrintDevice(canvas, "", [&ctx] {
      // An injected print system answers first; otherwise a print module is loaded just for this
      // query.
      if (ctx.printing != nullptr) return ctx.printing->printers();
      try {
        return load_print_module(ctx.app_path)->get().printers();
      } catch (const base::PlatformError&) {
        // A module that cannot be loaded gives an empty list, which ends in the display device.
        return PrinterList{};
      }
    });
  }
  InitializePrinterParameters(canvas, ctx.under_host);
  canvas.font_name("Arial");
  canvas.font_size(kFormFontSize);
  install_page_handlers(canvas, ctx);
}

std::vector<PageStep> proposal_page_steps() {
  using model::PageSelection;
  // Builds a selector from a pointer to a page-selection flag of the pass's insured.
  const auto flag = [](bool PageSelection::*member) {
    return [member](const InsuredPass& p) { return p.flags().*member; };
  };
  const auto template_flag = [](bool PageSelection::*member) {
    return [member](const InsuredPass& p) { return p.ctx.varden21_template && p.flags().*member; };
  };
  // The order of this table is the order of the section's pages. Each entry has a trace name, a
  // selector, a content builder and a drawing routine. Reasons to buy is used only without the
  // varden21 template, while cost of waiting, break-even and payment options need it.
  return {
      {"PrintIndivSummary", flag(&PageSelection::individual_summary), individual_summary_content,
       PrintIndivSummary},
      {"PrintBenOpts", flag(&PageSelection::benefit_options), benefit_options_content, PrintBenOpts},
      {"PrintBIO", flag(&PageSelection::inflation_protection), inflation_protection_content, PrintBIO},
      {"PrintPlnOpts", flag(&PageSelection::plan_options), plan_options_content, PrintPlnOpts},
      {"PrintCostOfWaiting", template_flag(&PageSelection::cost_of_waiting), cost_of_waiting_content,
       PrintCostOfWaiting},
      {"NewPrintCOW2", [](const InsuredPass& p) { return !p.ctx.varden21_template && p.flags().reasons_to_buy; },
       reasons_to_buy_content, NewPrintCOW2},
      {"PrintBreakEven", template_flag(&PageSelection::break_even), break_even_content, PrintBreakEven},
      {"PrintPaymentOptionsComparison", template_flag(&PageSelection::payment_options), payment_options_content,
       PrintPaymentOptionsComparison},
      {"PrintNYPBasicPolicyCovPage",
       [](const InsuredPass& p) { return p.ctx.ny_partnership_state && p.flags().ny_basic_policy; },
       ny_basic_coverage_content, PrintNYPBasicPolicyCovPage},
  };
}

namespace {

bool any_page(const model::PageSelection& s) {
  // All nine selection flags are checked, including reasons to buy, which only one template ever
  // prints.
  return s.individual_summary || s.benefit_options || s.inflation_protection || s.plan_options || s.reasons_to_buy ||
         s.cost_of_waiting || s.payment_options || s.break_even || s.ny_basic_policy;
}

// A cover page only goes with the varden21 template and never with a group case.
bool cover_selected(const ReportContext& ctx) { return ctx.cover_page && ctx.varden21_template && !ctx.group_case; }

// A fresh page for the next step, unless nothing has been printed yet.
void start_step_page(PrintForm& form) {
  // The page that is already open takes the first step, so a new page is started only after
  // something has been printed.
  if (form.pages_printed) form.canvas.new_page();
  form.pages_printed = true;
}

// Pass 1 keeps page 1 (and page 2 in Texas) blank for the combined summary;
// with nothing else selected page 1 is the summary's alone.
void reserve_combined_summary(ReportContext& ctx, PrintForm& form, const model::Insured& client) {
  // Both insureds' selections count, so the second insured's pages also move the summary off page
  // 1's exclusive use.
  const bool others = cover_selected(ctx) || any_page(ctx.page_flags[0]) || any_page(ctx.page_flags[1]);
  if (others)
    start_step_page(form);
  else
    form.pages_printed = true;
  // Remembers which pages are reserved, so draw_overlays can draw the summary onto them after
  // pricing.
  form.combined_summary_pages = {form.canvas.current_page()};
  // The state code is compared exactly. Texas reserves a second page right after the first.
  if (client.state == "TX") {
    form.canvas.new_page();
    form.combined_summary_pages.push_back(form.canvas.current_page());
  }
}

// The cover gets a page of its own; when the combined summary holds page 1
// the cover takes the next one rather than drawing over it.
void reserve_cover_page(PrintForm& form) {
  start_step_page(form);
  form.cover_page = form.canvas.current_page();
}

void print_step(ProposalPass& pass, std::string_view name, void (*routine)(ProposalPass&)) {
  start_step_page(pass.form);
  pass.ctx.reporter.trace("Before call to " + std::string(name));
  routine(pass);
}

// A page of the section: what it says and the step that draws it.
struct SectionPage {
  std::size_t content;  // index into the form's content
  const PageStep* step;
};

// What the selected pages of one insured's section say, added to the form's
// content in page order; a refused page is logged here and kept in the
// content with its reason, without a page to draw.
std::vector<SectionPage> build_section(const InsuredPass& pass, PrintForm& form, const std::vector<PageStep>& steps) {
  std::vector<SectionPage> drawn;
  for (const PageStep& step : steps) {
    if (!step.selected(pass)) continue;
    PageContent page = step.build(pass);
    if (page.refused()) report_page_refusal(pass, page.refusal_heading, page.refusal);
    form.content.pages.push_back(std::move(page));
    // The content index is taken after the push, so it stays right even when refused pages come
    // before it.
    if (!form.content.pages.back().refused()) drawn.push_back({form.content.pages.size() - 1, &step});
  }
  return drawn;
}

// The pages of one insured's section: first their content, then the pages.
void print_insured_section(ProposalPass& pass, const std::vector<PageStep>& steps) {
  ReportContext& ctx = pass.ctx;
  PrintForm& form = pass.form;
  // Reservation order sets page order: the summary first, then the cover, then the selected pages.
  // The content entries follow the same order.
  if (pass.iPrintPass == 1 && ctx.combined_summary) {
    reserve_combined_summary(ctx, form, pass.client);
    form.content.pages.push_back(
        titled_page(pass, PageKind::combined_summary, ctx.joint_plan ? "COMBINED SUMMARY" : "SUMMARY"));
  }
  if (pass.iPrintPass == 1 && cover_selected(ctx)) {
    reserve_cover_page(form);
    form.content.pages.push_back(titled_page(pass, PageKind::cover, "PLAN DESIGN"));
  }
  const std::vector<SectionPage> pages = build_section(pass, form, steps);
  // Whether a page the agent selected was printed; the fallback summary and
  // the exclusions do not count.
  const bool selected_printed = !pages.empty();
  // The fallback needs an empty form and no selected page printed, and never applies to a group
  // case.
  const bool fallback_summary = !form.pages_printed && !selected_printed && !ctx.group_case;
  // Records the index before the push, for drawing once all content is built.
  const std::size_t fallback_page = form.content.pages.size();
  if (fallback_summary) form.content.pages.push_back(individual_summary_content(pass));
  const bool exclusions = pass.client.state == "AZ";
  if (exclusions) form.content.pages.push_back(titled_page(pass, PageKind::exclusions, "Exclusions"));
  // In pass 1 the disclosure follows a combined summary or a printed selection. In pass 2 it
  // follows any flag of the second insured, even one whose page was refused.
  const bool disclosure = ctx.varden21_template && (pass.iPrintPass == 1 ? ctx.combined_summary || selected_printed
                                                                         : any_page(ctx.page_flags[1]));
  if (disclosure) form.content.pages.push_back(titled_page(pass, PageKind::disclosure, "Important Notes"));

  // Pages are drawn only after the whole section's content exists, so drawing never sees a partial
  // content list.
  for (const SectionPage& page : pages) {
    start_step_page(form);
    ctx.reporter.trace("Before call to " + std::string(page.step->name));
    page.step->draw(pass, form.content.pages[page.content]);
  }
  if (fallback_summary) {
    start_step_page(form);
    ctx.reporter.trace("Before call to PrintIndivSummary");
    PrintIndivSummary(pass, form.content.pages[fallback_page]);
  }
  if (exclusions) print_step(pass, "PrintExclusion", PrintExclusion);
  if (disclosure) print_step(pass, "PrintDisclosurePage", PrintDisclosurePage);
}

// The overlays of the finished, numbered document.
void draw_overlays(ReportContext& ctx, PrintForm& form, const model::Insured& pass_client, int iPrintPass) {
  Canvas& canvas = form.canvas;
  // The summary and cover overlays always use the primary client and pass 1.
  ProposalPass first{ctx, form, ctx.client, 1};
  if (!form.combined_summary_pages.empty()) {
    // Its figures are the whole case's: computed once every pass is priced,
    // in place of the page the first pass kept for it.
    PageContent summary = combined_summary_content(first);
    // If no placeholder is found, the summary is drawn from this local copy and the content is
    // left unchanged.
    PageContent* kept = &summary;
    for (PageContent& page : form.content.pages) {
      if (page.kind != PageKind::combined_summary) continue;
      // Only the first placeholder is replaced with the whole case's summary.
      page = std::move(summary);
      kept = &page;
      break;
    }
    ctx.reporter.trace("Before call to PrintCombSummary");
    PrintCombSummary(first, *kept);
  }
  // A value of 0 means no cover was reserved, since every new document resets it to 0.
  if (form.cover_page > 0) {
    ctx.reporter.trace("Before call to PrintPlanDesign");
    canvas.start_overlay(form.cover_page, false);
    PrintPlanDesign(first);
    canvas.end_overlay();
  }
  if (form.point_of_sale_page > 0) {
    // The point-of-sale page uses the client and pass that completed the document.
    ProposalPass last{ctx, form, pass_client, iPrintPass};
    ctx.reporter.trace("Before call to PrintNatPartnershipPOS");
    canvas.start_overlay(form.point_of_sale_page, false);
    PrintNatPartnershipPOS(last);
    canvas.end_overlay();
  }
}

}  // namespace

bool PrintProposal(ReportContext& ctx, const model::Insured& client, int iPrintPass) {
  return PrintProposal(ctx, client, iPrintPass, proposal_page_steps());
}

bool PrintProposal(ReportContext& ctx, const model::Insured& client, int iPrintPass,
                   const std::vector<PageStep>& steps) {
  messages::ContextGuard guard(ctx.reporter, kModule, "Sub PrintProposal");
  PrintForm& form = *ctx.print_form;
  Canvas& canvas = form.canvas;
  // A single plan is complete after its first pass, and a joint plan after pass 2.
  const bool complete = !ctx.joint_plan || iPrintPass == 2;

  canvas.margin_left(720);
  canvas.margin_right(720);
  canvas.margin_top(720);
  canvas.margin_bottom(720);
  // A new document starts on pass 1, or on pass 2 when none is open. The per-document state is
  // reset with it, so no reservation leaks into the next document.
  if (iPrintPass == 1 || !canvas.in_document()) {
    canvas.start_document();
    form.pages_printed = false;
    form.combined_summary_pages.clear();
    form.cover_page = 0;
    form.point_of_sale_page = 0;
    form.content = {};
  }
  // The drawable width, computed after the margins are set above.
  form.content_width = canvas.page_width() - canvas.margin_left() - canvas.margin_right();
  canvas.font_name("Arial");
  canvas.font_size(kFormFontSize);
  canvas.font_bold(false);
  // The footer is set per pass, so each insured's pages carry their own form numbers.
  canvas.page_footer(form_number_footer(ctx, client));

  ProposalPass pass{ctx, form, client, iPrintPass};
  print_insured_section(pass, steps);
  // One point-of-sale page closes the document: a page kept in an earlier
  // pass would stay blank, since the form is drawn once. A multi-client
  // document gets its page from the group step.
  if (ctx.nat_partnership_state && complete && !ctx.group_case) {
    start_step_page(form);
    form.point_of_sale_page = canvas.current_page();
    form.content.pages.push_back(
        titled_page(pass, PageKind::point_of_sale, "LONG TERM CARE PARTNERSHIP PROGRAM NOTICE"));
  }

  if (complete) {
    canvas.end_document();
    if (!ctx.group_case) {
      // Numbering returns the page count. Under the host the plan's count is set later, when the
      // files are written.
      ctx.page_count = OverlayPageNumbers(canvas, 1, 1);
      if (!host(ctx)) ctx.plan_info.page_count = ctx.page_count;
    }
    draw_overlays(ctx, form, client, iPrintPass);
  }
  // Reported on every pass that leaves a printer error, complete or not.
  if (!form.printer_error.empty()) report_printer_error(ctx, form, "Sub PrintProposal");
  return complete;
}

void ProcessDisplayOptions(ReportContext& ctx, bool complete, int /*iPrintPass*/) {
  messages::ContextGuard guard(ctx.reporter, kModule, "Sub ProcessDisplayOptions");
  PrintForm& form = *ctx.print_form;
  const Document& doc = form.canvas.document();
  // Relay mode 0 is the preview. It runs only on a complete document and never under the host.
  if (ctx.relay_display_mode == 0) {
    if (!complete || host(ctx)) return;
    ctx.reporter.trace("Before showing Print form for display of illustration");
    if (show_preview_window(ctx, form)) {
      if (!form.printer_error.empty()) report_printer_error(ctx, form, "Sub ProcessDisplayOptions");
      return;
    }
    // No display: the preview is the PDF and its page pictures.
    const PreviewFiles files = write_preview(doc, form.renderer(), ctx.relay_path, std::string(kIllustrationName));
    // The PDF is placed first among the written files, ahead of the page pictures.
    ctx.files_written = files.pages;
    ctx.files_written.insert(ctx.files_written.begin(), files.pdf);
    ctx.sink.show("Illustration", preview_saved_text(files), messages::kInformative);
    return;
  }
  // Besides the preview, only display modes -1 and -3 print; every other mode returns here.
  if (!complete || (ctx.display_mode != -1 && ctx.display_mode != -3)) return;
  if (is_display_device(form.canvas.device())) {
    if (host(ctx)) {
      // Under the host the refusal becomes an error report, because no dialog may be shown.
      report(ctx, "Sub ProcessDisplayOptions", kDisplayRefusalText, messages::kError);
    } else {
      ctx.sink.show(std::string(kPrintErrorTitle), std::string(kDisplayRefusalText), messages::kError);
    }
    return;
  }
  print_finished_document(ctx, form, ctx.relay_display_mode == -3);
  if (!form.printer_error.empty()) report_printer_error(ctx, form, "Sub ProcessDisplayOptions");
}

void SetUpAndPrintProposal(ReportContext& ctx, const model::Insured& client, int iPrintPass) {
  messages::ContextGuard guard(ctx.reporter, kModule, "Sub SetUpAndPrintProposal");
  try {
    // After a fatal error, or with no plan, the form is discarded and nothing is built.
    if (ctx.reporter.errors.GetSeverity() == "Fatal Error" || !ctx.plan_available) {
      ctx.print_form.reset();
      return;
    }
    // Only a run that builds a document loads the rendering module.
    if (!is_proposal_mode(ctx.display_mode)) return;
    // A later pass keeps the form that pass 1 built, unless none is left.
    if (iPrintPass == 1 || !ctx.print_form) ctx.print_form = std::make_unique<PrintForm>(ctx);
    // A device that is empty, or blank after trimming, means no print device was found.
    if (base::trim(ctx.print_form->canvas.device()).empty()) {
      ctx.print_form.reset();
      report(ctx, "Sub SetUpAndPrintProposal", kNoPrinterText, messages::kFatal);
    }
    const bool complete = PrintProposal(ctx, client, iPrintPass);
    // The text comes from the content, which also keeps refused pages and their reasons.
    if (complete && !ctx.group_case && !ctx.proposal_text.empty())
      base::write_file_atomic(ctx.proposal_text, proposal_text(ctx.print_form->content));
    if (complete && !ctx.group_case) {
      if (host(ctx)) {
        write_host_files(ctx, *ctx.print_form);
      } else {
        ProcessDisplayOptions(ctx, complete, iPrintPass);
      }
      // A finished form is dropped, so the next pass 1 builds a new one. A group case keeps its
      // form.
      ctx.print_form.reset();
    }
  } catch (const std::exception& e) {
    ctx.print_form.reset();
    report(ctx, "Sub SetUpAndPrintProposal", e.what(), messages::kUnexpected);
  }
}

void DisplayPremPreview(ReportContext& ctx, std::int16_t row_count, const GridModel& grid,
                        const std::string& plan_overview) {
  messages::ContextGuard guard(ctx.reporter, "frmPremPrev", "Sub DisplayPremPreview");
  try {
    // Outside the host, only the row count and the grid values are written, for another program to
    // display.
    if (!host(ctx)) {
      ctx.ini.write(in_case_folder(ctx, "LTC_CFG.ini"), "Grid Data", "Number of Rows", std::to_string(row_count));
      write_grid_values_file(in_case_folder(ctx, "gridvals.dat"), grid);
      return;
    }
    PrintForm form(ctx);
    // Sets the handler for each page start before the document begins, so it covers the first page
    // too.
    form.canvas.on_page_start([&ctx](Canvas& c) { vsPrintPrems_NewPage(c, ctx); });
    form.canvas.start_document();
    form.canvas.font_size(10);
    form.canvas.font_bold(false);
    form.canvas.table_border(TableBorder::None);
    form.canvas.draw_table_text(plan_overview);
    form.canvas.draw_grid(grid);
    form.canvas.end_document();
    // Replaces files_written with the EMF pages of the grid.
    ctx.files_written = CreateEMF(form.canvas.document(), form.renderer(), ctx.relay_path);
    ctx.page_count = static_cast<std::int16_t>(form.canvas.page_count());
    ctx.plan_info.page_count = ctx.page_count;
  } catch (const std::exception& e) {
    report(ctx, "Sub DisplayPremPreview", e.what(), messages::kUnexpected);
  }
}

}  // namespace ltc::report
