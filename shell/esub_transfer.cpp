/*
 * Builds the e-app transfer case from the run's current values each time one of the two entry
 * points is called, then hands it to the eapp step. The case carries the reporter, the store, the
 * request, the shared-plan flag, the spouse name, a callback that writes the relay updates, and
 * `run.esub_attempted`. The callback holds `run` by reference, so the case must not outlive the
 * run. `OutputEsubErrors` then writes relay.out again.
 */
#include "shell/esub_transfer.h"

#include "eapp/esub_step.h"
#include "ini/relay_text.h"
#include "shell/host_folders.h"
#include "shell/run_end.h"

namespace ltc::shell {
namespace {

eapp::EsubCase esub_case(Run& run) {
  eapp::TransferRequest request;
  request.relay_path = run.relay_path;
  request.cases_folder = host_cases_folder_path(run);
  // Set from whether the case folder was given in quotes on the command line.
  request.called_by_eapp = run.esub_path_quoted;
  request.joint_case = run.plan_state.selection.partner_coverage;
  request.client_name = run.client.primary_name;
  // A quote that failed early never filled the record: the case's own values.
  request.state_name = !run.client.state_name.empty() ? run.client.state_name : ini::state_code_to_name(run.state_code);
  request.product_name = !run.client.product.empty() ? run.client.product : run.product;
  request.now = run.platform.now();
  return eapp::EsubCase{run.reporter,           run.store(),
                        std::move(request),     run.plan_state.selection.shared_plan,
                        run.client.spouse_name, [&run] { LogUpdatesToRelayUpd(run); },
                        run.esub_attempted};
}

}  // namespace

void TransferQuoteToEApp(Run& run) {
  auto esub = esub_case(run);
  eapp::transfer_to_eapp(esub);
}

void OutputEsubErrors(Run& run) {
  auto esub = esub_case(run);
  eapp::OutputEsubErrors(esub);
  CreateRelayOutFiles(run);
}

}  // namespace ltc::shell
