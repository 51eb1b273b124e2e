// CLIENTIMPORT: the client's name, date of birth and state, and the spouse's,
// read from the fixed-width record another program keeps on this machine
// and returned to the host as field updates. Nothing is calculated.
#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "base/datetime.h"
#include "messages/reporter.h"
#include "plans/database.h"

namespace ltc::hostmap {

// The one client file the import accepts, as the database names it; compared
// trimmed and lower-cased.
inline constexpr std::string_view kAcceptedClientFile = "c:\\program files\\pellow\\pellow.dat";

// The values of one record, Windows-1252 texts as read.
struct ClientFileRecord {
  std::string client_name;
  std::string client_dob;  // "mm/dd/19yy"
  std::string state_code;
  std::string spouse_name;
  std::string spouse_dob;  // empty when the record has no spouse
};

// The record: the file's first comma-delimited item, read as the classic
// sequential input reads one (leading blanks skipped, a quoted item may hold
// commas, an unquoted one ends at a comma or the line end); nullopt when the
// file holds no item at all.
std::optional<std::string> first_input_item(std::string_view file_bytes);

// The values at their positions; a position past the end reads as empty.
ClientFileRecord split_client_record(std::string_view record);

struct ClientImport {
  messages::Reporter& reporter;
  // The state-plan database; null when it is not open.
  plans::Database* db = nullptr;
  // Where the accepted client file is on this machine.
  std::string accepted_file_path;
  base::Date today;
};

// Finds the file through table ClientFile, reads it and sends the field
// updates; every failure is a message under "Get client information error:".
// (ObtainAndTransferClientFileInfoToVantor)
void import_client_file(ClientImport& import);

}  // namespace ltc::hostmap
