// The quote handed to the electronic-application program: one XML file in
// the host's cases folder with every input of the case and either the
// premiums or the reasons the quote failed.
#pragma once

#include <string>
#include <string_view>

#include "base/datetime.h"
#include "ini/ini_store.h"
#include "messages/reporter.h"

namespace ltc::eapp {

// What the transfer reads from the run. Texts are Windows-1252 bytes.
struct TransferRequest {
  // The case folder holding relay.ini, relay.upd and relay.out, ending in "/".
  std::string relay_path;
  // The host's cases folder, where the file goes; empty when unknown.
  std::string cases_folder;
  // The electronic-application program started the engine (the case folder
  // came in quotes): a failed quote then sends its messages instead of
  // premiums.
  bool called_by_eapp = false;
  // A joint individual plan: the partner's annual premium is sent too.
  bool joint_case = false;
  std::string client_name;
  std::string state_name;
  std::string product_name;
  base::DateTime now;
};

// Builds the document and saves it; the full path of the saved file, or an
// empty text after a severity-2 message. (gfstrTransferQuoteToESub)
std::string transfer_quote(messages::Reporter& reporter, ini::IniStore& store, const TransferRequest& request);

// The file name for a moment, before any folder:
// "@NM<name>@ST<state>@PRD<product>@TS<mmddyyyyhhmmss>.xml" with every "."
// removed and the characters a file name cannot hold replaced by "_"; UTF-8.
std::string xml_file_name(const TransferRequest& request, base::DateTime moment);

// The text of the element "ESub_LTC_Error_Messages": every message that
// relay.out's section "Engine" would carry as other than "Message", joined
// with "|", each line break ("\n" in the text) turned into "|".
std::string error_messages_text(const messages::ErrorList& errors, bool eapp_error);

}  // namespace ltc::eapp
