/*
 * Carries out stand-alone delivery on a desktop. It checks the license rule, builds the job title,
 * shows the preview window and sends the document to a printer. The window module is either taken
 * from the context or loaded here, and the caller's unique_ptr keeps a loaded module alive while
 * its interface is used. ProposalPreview answers the window's "Print" button with a refusal
 * notice, or it prints through print_finished_document. Print failures go into the form's printer
 * error, and the callers report them.
 */
#include "report/printing.h"

#include <memory>

#include "base/cp1252.h"
#include "base/errors.h"
#include "base/text.h"
#include "report/delivery.h"
#include "report/page_frame.h"
#include "report/print_device.h"

namespace ltc::report {
namespace {

// The injected window module, or the one loaded now; null when the run has
// no display or the module cannot be loaded.
DesktopUi* desktop(ReportContext& ctx, std::unique_ptr<PreviewModule>& loaded) {
  // An injected window module is used as it is, without checking for a display.
  if (ctx.desktop != nullptr) return ctx.desktop;
  if (!desktop_display_present()) return nullptr;
  try {
    // The returned pointer refers into `loaded`, so it is valid only while the caller's unique_ptr
    // is in scope.
    loaded = load_preview_module(ctx.app_path);
  } catch (const base::PlatformError& e) {
    ctx.reporter.trace(e.what());
    return nullptr;
  }
  return &loaded->get();
}

// The job and window title, in the print system's UTF-8.
std::string job_title(const ReportContext& ctx) {
  return base::cp1252_to_utf8(print_job_title(ctx.client.primary_name));
}

void send_to_printer(ReportContext& ctx, PrintForm& form, const std::string& printer) {
  // Holds a loaded print module until print_document returns, and only when the context supplies
  // no print system.
  std::unique_ptr<PrintModule> module;
  PrintSystem* printing = ctx.printing;
  if (printing == nullptr) {
    module = load_print_module(ctx.app_path);
    printing = &module->get();
  }
  const int code = print_document(form.canvas.document(), form.renderer(), *printing, printer, ctx.relay_path,
                                  std::string(kIllustrationName), job_title(ctx));
  // The print system's result code becomes the form's printer error text, which callers report
  // when it is not empty.
  record_printer_error(form.printer_error, code);
}

// "Print" in the preview window: the license rule, then the printer.
class ProposalPreview final : public PreviewHandler {
 public:
  ProposalPreview(ReportContext& ctx, PrintForm& form) : ctx_(ctx), form_(form) {}

  std::optional<Notice> print_pressed() override {
    // The license check comes first: in Minnesota with no license the license notice is returned
    // even when the device is DISPLAY.
    if (auto refusal = licence_refusal(ctx_.client.state, ctx_.agent.license_number)) return refusal;
    if (is_display_device(form_.canvas.device()))
      return Notice{std::string(kPrintErrorTitle), std::string(kDisplayRefusalText)};
    // A relay display mode of -3 asks for the printer dialog before printing.
    print_finished_document(ctx_, form_, ctx_.relay_display_mode == -3);
    return std::nullopt;
  }

 private:
  ReportContext& ctx_;
  PrintForm& form_;
};

}  // namespace

std::optional<Notice> licence_refusal(std::string_view state, std::string_view license_number) {
  // The state code is matched exactly and case-sensitively, so "mn" needs no license.
  if (state != "MN" && state != "CA") return std::nullopt;
  // Only an empty number or a single blank counts as missing; two blanks pass the check.
  if (!license_number.empty() && license_number != " ") return std::nullopt;
  return Notice{std::string(kLicenceRefusalTitle), std::string(kLicenceRefusalText)};
}

std::string print_job_title(std::string_view client_name) {
  // The name is trimmed, so padded input gives the same title, and a blank name leaves the bare
  // illustration name.
  const std::string name = base::trim(std::string(client_name));
  return name.empty() ? std::string(kIllustrationName) : std::string(kIllustrationName) + " for " + name;
}

bool show_preview_window(ReportContext& ctx, PrintForm& form) {
  std::unique_ptr<PreviewModule> loaded;
  DesktopUi* ui = desktop(ctx, loaded);
  if (ui == nullptr) return false;
  ProposalPreview handler(ctx, form);
  // False here means the window module could not show a window, and the caller then writes the
  // preview files.
  return ui->show_preview(form.canvas.document(), job_title(ctx), handler);
}

void print_finished_document(ReportContext& ctx, PrintForm& form, bool show_dialog) {
  // The form's device is the printer when no dialog runs or when no window module is available.
  std::string printer = form.canvas.device();
  // Under the host nothing may wait for a user.
  if (show_dialog && !ctx.under_host) {
    std::unique_ptr<PreviewModule> loaded;
    if (DesktopUi* ui = desktop(ctx, loaded)) {
      ctx.reporter.trace("Before showing the printer dialog");
      std::optional<std::string> chosen = ui->choose_printer(job_title(ctx), printer);
      // Cancelling the dialog returns before anything is sent, so the printer error stays
      // unchanged.
      if (!chosen) return;
      printer = *chosen;
    }
  }
  send_to_printer(ctx, form, printer);
}

}  // namespace ltc::report
