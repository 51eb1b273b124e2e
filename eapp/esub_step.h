// The e-application step of a TRANSFERTOESUB request: the checks before the
// transfer, its outcome as one message, and what a failed quote still sends.
#pragma once

#include <functional>

#include "eapp/xml_transfer.h"

namespace ltc::eapp {

// The run as the step sees it.
struct EsubCase {
  messages::Reporter& reporter;
  ini::IniStore& store;
  TransferRequest request;
  // A shared-benefit plan (both insureds on one policy).
  bool shared_plan = false;
  // The spouse/partner's name as the host sent it.
  std::string partner_name;
  // Writes the field updates to relay.upd (LogUpdatesToRelayUpd).
  std::function<void()> write_updates;
  // Set once the step ran in this run; OutputEsubErrors reads it.
  bool& attempted;
};

// After the premium fields of a quote were written: checks the names and
// transfers the quote, reporting the outcome (module "Main", routine
// "Sub Main"). Never ends the run.
void transfer_to_eapp(EsubCase& esub);

// After a fatal message on TRANSFERTOESUB: says why the transfer failed and,
// for the electronic-application program, still sends it the messages.
void OutputEsubErrors(EsubCase& esub);

}  // namespace ltc::eapp
