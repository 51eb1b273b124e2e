// Stand-alone delivery on a desktop: the preview window with its "Print"
// button, and printing a finished proposal to the print device or to the
// printer chosen in the printer dialog.
#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "report/preview/preview_window.h"
#include "report/proposal.h"

namespace ltc::report {

constexpr std::string_view kLicenceRefusalTitle = "Illustration print error:";
constexpr std::string_view kLicenceRefusalText =
    "Representative's license number must be supplied in order to print an illustration.  Please use Agent Setup "
    "in the File menu to supply a license number.";
constexpr std::string_view kPrintErrorTitle = "Print Error:";

// The refusal of "Print" in a state that requires the representative's
// license ("MN", "CA") when the license number is missing (empty or a
// single blank); nullopt when printing may go ahead.
std::optional<Notice> licence_refusal(std::string_view state, std::string_view license_number);

// The job title of a printed proposal: it names the client.
std::string print_job_title(std::string_view client_name);

// Shows the finished document in the preview window (display mode 0 on a
// desktop). False, with nothing shown, when there is no display or the
// window module cannot be loaded: the caller then writes the preview files.
// A printer failure of "Print" is left in the form's printer error.
bool show_preview_window(ReportContext& ctx, PrintForm& form);

// Sends the finished document to the form's device, or with `show_dialog`
// to the printer chosen in the printer dialog (nothing is printed when it
// is cancelled). A printer failure is recorded in the form's printer error.
void print_finished_document(ReportContext& ctx, PrintForm& form, bool show_dialog);

}  // namespace ltc::report
