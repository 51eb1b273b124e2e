/*
 * Runs the e-application step of a quote and the fallback after a failed quote, reporting through
 * the case's reporter. transfer_to_eapp writes the updates, clears the e-app error flag and marks
 * the step attempted before checking names. OutputEsubErrors relies on that mark to tell a failed
 * transfer from a quote that never reached the step.
 */
#include "eapp/esub_step.h"

#include "base/text.h"

namespace ltc::eapp {
namespace {

constexpr std::string_view kModule = "Main";
constexpr std::string_view kRoutine = "Sub Main";

void report(EsubCase& esub, std::string_view text, messages::Severity severity) {
  esub.reporter.report(kModule, kRoutine, text, severity);
}

}  // namespace

void transfer_to_eapp(EsubCase& esub) {
  // Runs even when a name check stops the step, and before transfer_quote reads relay.upd back.
  esub.write_updates();
  esub.reporter.flags.esub_error = false;
  esub.attempted = true;
  if (base::trim(esub.request.client_name).empty()) {
    report(esub,
           "Transfer to electronic app software failed.  Please supply a full primary client name (first, middle "
           "initial, last).",
           messages::kError);
    return;
  }
  if ((esub.shared_plan || esub.request.joint_case) && base::trim(esub.partner_name).empty()) {
    report(esub,
           "Transfer to electronic app software failed.  Please supply a full spouse/partner name (first, middle "
           "initial, last).",
           messages::kError);
    return;
  }
  if (!transfer_quote(esub.reporter, esub.store, esub.request).empty()) {
    report(esub, "XML file for transfer to eApp software was created successfully.", messages::kInformative);
  } else {
    report(esub, "Creation of valid XML file for transfer to eApp software failed.", messages::kError);
  }
}

void OutputEsubErrors(EsubCase& esub) {
  messages::ContextGuard context(esub.reporter, "ESub", "Sub OutputEsubErrors");
  if (esub.attempted) {
    // After an attempt, the outcome was already reported; this only adds why the transfer failed.
    if (esub.request.called_by_eapp && esub.reporter.flags.esub_error) {
      report(esub, "Quote invalid: Transfer to electronic app software and write of errors to XML file failed.",
             messages::kError);
    } else {
      report(esub, "Quote succeeded but transfer to electronic app software failed.", messages::kError);
    }
    return;
  }
  esub.reporter.flags.esub_error = true;
  report(esub, "Transfer to electronic app software failed due to a problem obtaining the quote.", messages::kError);
  // Only the e-app caller gets a file, and esub_error is already set when transfer_quote builds
  // its error text.
  if (esub.request.called_by_eapp) {
    esub.write_updates();
    transfer_quote(esub.reporter, esub.store, esub.request);
  }
}

}  // namespace ltc::eapp
