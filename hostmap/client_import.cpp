/*
 * Fills the host's client and spouse fields from a fixed-width record that another program keeps
 * on this machine. import_client_file finds the file through table ClientFile, reads the file's
 * first input item, cuts it into a ClientFileRecord and passes it to fill_client_fields. That
 * checks the state code and each date of birth or age against the state's age range in table
 * age_range, then writes reporter.updates. Every problem is reported under module "ClientFileRead"
 * and the title "Get client information error:". A missing file, an unreadable record or a bad
 * state code is reported as fatal, and a bad age as an error.
 */
#include "hostmap/client_import.h"

#include <optional>

#include "base/errors.h"
#include "base/files.h"
#include "base/text.h"
#include "base/vb_runtime.h"
#include "ini/relay_text.h"
#include "plans/state_rules.h"
#include "validation/dob.h"

namespace ltc::hostmap {
namespace {

constexpr std::string_view kModule = "ClientFileRead";
constexpr std::string_view kTitle = "Get client information error:";

// `routine` names the calling routine, so every message of the import carries the same module and
// title.
void report(ClientImport& import, std::string_view routine, std::string text, messages::Severity severity) {
  messages::Message m;
  m.module = std::string(kModule);
  m.routine = std::string(routine);
  m.text = std::move(text);
  m.severity = severity;
  m.title = std::string(kTitle);
  import.reporter.report_message(m);
}

// Characters `first` to `last` (from 1) of the record; what lies past its end
// reads as empty. A control byte (NUL among them) or the matrix separator
// reads as a blank: the values go to the host's fields as they are.
std::string positions(std::string_view record, std::size_t first, std::size_t last) {
  // `first` counts from 1, and substr shortens a range that runs past the end, so positions("ABC",
  // 2, 9) gives "BC". A `first` past the end gives an empty text.
  if (first > record.size()) return {};
  std::string text(record.substr(first - 1, last - first + 1));
  for (char& c : text) {
    const auto byte = static_cast<unsigned char>(c);
    // Each such byte is replaced in place, so the text keeps its length.
    if (byte < 0x20 || byte == 0x7F || c == ini::kMatrixSeparator) c = ' ';
  }
  return text;
}

// One of the two-letter codes of the states, ignoring case; a text that only
// occurs across two codes of the list ("KA" of "AKAZ") is none.
bool is_state_code(std::string_view code) {
  if (code.size() != 2) return false;
  const std::string wanted = base::upper(code);
  // The loop steps two characters at a time, so only aligned pairs are compared. "KA" is compared
  // with "AK" and then "AZ", but never with the "KA" that spans them. The upper-cased code matches
  // only if the list is in capitals.
  for (std::size_t at = 0; at + 2 <= plans::kStateCodes.size(); at += 2) {
    if (plans::kStateCodes.substr(at, 2) == wanted) return true;
  }
  return false;
}

// "mm/dd/" and a two-digit year: the year is always read as 19xx.
std::string date_of_birth(std::string_view record, std::size_t first) {
  // The date takes eight positions. With `first` 43, positions 43–48 hold "mm/dd/" and 49–50 hold
  // the year, so "03/16/65" becomes "03/16/1965".
  return positions(record, first, first + 5) + "19" + positions(record, first + 6, first + 7);
}

// The table's path as a file of this machine: the accepted path names the
// configured file, any other path is taken as it stands.
std::string local_path(const ClientImport& import, const std::string& table_path) {
  // A match maps the database's name to accepted_file_path, where that file lives on this machine.
  if (base::lower(base::trim(table_path)) == kAcceptedClientFile) return import.accepted_file_path;
  return table_path;
}

// (fbCheckForClientInfoFile)
std::optional<std::string> find_client_file(ClientImport& import) {
  messages::ContextGuard context(import.reporter, kModule, "Function fbCheckForClientInfoFile");
  // Without a database, nullopt comes back, and import_client_file then reports that no client
  // file exists.
  if (import.db == nullptr) return std::nullopt;
  std::optional<std::string> found;
  try {
    const auto rows = import.db->query("SELECT * FROM ClientFile");
    // Rows with a blank path are skipped, and the loop stops at the first path whose file exists.
    // The table's text is returned rather than the local path, so the caller can still compare it
    // with kAcceptedClientFile.
    for (std::size_t row = 0; row < rows.size() && !found; ++row) {
      const std::string table_path = plans::field_text(rows.at(row, "FilePath"));
      if (base::trim(table_path).empty()) continue;
      // (fbClientInfoFileExists)
      if (base::file_exists(local_path(import, table_path))) found = table_path;
    }
  } catch (const base::PlatformError& e) {
    import.reporter.log(e.what());
  }
  // A database error is only logged, and the result is whatever was found before it.
  return found;
}

// (fbIsAgeWithinValidRange)
bool age_in_state_range(ClientImport& import, int age, const std::string& state_code) {
  messages::ContextGuard context(import.reporter, kModule, "Function fbIsAgeWithinValidRange");
  std::optional<bool> in_range;
  try {
    if (import.db != nullptr) {
      const plans::Value state{state_code};
      // Only the first row's bounds are used, and both bounds are inclusive: age 84 passes when
      // max is 84.
      const auto rows = import.db->query(
          "SELECT min, max FROM age_range WHERE id IN (SELECT age_range_tbl FROM state_plan WHERE state_code = ?)",
          std::span<const plans::Value>(&state, 1));
      if (!rows.empty()) {
        in_range = age >= plans::field_number(rows.at(0, "min")) && age <= plans::field_number(rows.at(0, "max"));
      }
    }
  } catch (const base::PlatformError& e) {
    import.reporter.log(e.what());
  } catch (const base::VbError& e) {  // a Null bound
    import.reporter.log(e.what());
  }
  // No database, no row, or a failed query or Null bound all end here as an error and false. The
  // caller then adds its own out-of-range message.
  if (!in_range) {
    report(import, "Function fbIsAgeWithinValidRange", "Error obtaining valid age range for the state.",
           messages::kError);
    return false;
  }
  return *in_range;
}

// `age` is empty or a number as text; a valid date of birth sets it.
// (fbValidateDOBAndAgeFromClientFile)
bool valid_dob_and_age(ClientImport& import, const std::string& dob, std::string& age, const std::string& state_code) {
  constexpr std::string_view kRoutine = "Function fbValidateDOBAndAgeFromClientFile";
  messages::ContextGuard context(import.reporter, kModule, kRoutine);
  const std::string state_name = ini::state_code_to_name(state_code);
  if (base::trim(dob).empty() && base::trim(age).empty()) {
    report(import, kRoutine, "Both client date of birth and age read from the client information file are blank.",
           messages::kError);
    return false;
  }
  // An empty message marks a valid date of birth. A date that still fails to parse gives age -1
  // for the range check.
  if (validation::invalid_dob_message(dob, import.today).empty()) {
    const auto birth = base::ParseDate(validation::normalized_dob(dob));
    const int from_dob = birth ? validation::age_from_dob(*birth, import.today) : -1;
    if (!age_in_state_range(import, from_dob, state_code)) {
      report(import, kRoutine,
             "The client date of birth read from the client information file does not give an age in the valid age "
             "range for Long Term Care products in the state of " +
                 state_name + ".",
             messages::kError);
      return false;
    }
    // The age worked out from the date of birth replaces any age the record carried.
    age = std::to_string(from_dob);
    return true;
  }
  // The bad date of birth is reported even when the age text that follows is then accepted.
  report(import, kRoutine,
         "The client date of birth read from the client information file is not a valid date of birth.",
         messages::kError);
  if (!base::IsNumeric(age)) {
    report(import, kRoutine, "The client age read from the client information file is not a valid age.",
           messages::kError);
    return false;
  }
  // CDbl and the cast drop any fraction, so "60.9" is checked as 60.
  if (!age_in_state_range(import, static_cast<int>(base::CDbl(age)), state_code)) {
    report(import, kRoutine,
           "The client age read from the client information file is not in the valid age range for Long Term Care "
           "products in the state of " +
               state_name + ".",
           messages::kError);
    return false;
  }
  return true;
}

// (fbFillVTClientFields)
bool fill_client_fields(ClientImport& import, const ClientFileRecord& record, const std::string& path) {
  constexpr std::string_view kRoutine = "Function fbFillVTClientFields";
  messages::ContextGuard context(import.reporter, kModule, kRoutine);
  auto& updates = import.reporter.updates;
  // A bad state code is the only case that makes fill_client_fields return false, and nothing is
  // filled.
  if (!is_state_code(record.state_code)) {
    report(import, kRoutine,
           "Invalid state of " + record.state_code + " obtained from client information file " + path + ".",
           messages::kError);
    return false;
  }
  // The database holds the codes in capitals.
  const std::string state = base::upper(record.state_code);
  // (fbFillClientFieldsFromFileInfo)
  std::string client_age;
  // A failed client check is reported but does not stop the spouse's turn, and true is still
  // returned.
  if (valid_dob_and_age(import, record.client_dob, client_age, state)) {
    updates.FillInFields("Insured.Name", record.client_name);
    updates.FillInFields("Insured.Age", client_age);
    updates.FillInFields("Insured.DateOfBirth", record.client_dob);
    // The host receives the state's name, not its code.
    updates.FillInFields("LTC.ProductState", ini::state_code_to_name(state));
  } else {
    report(import, kRoutine,
           "The date of birth and age of the Primary Client returned from the client information file are not "
           "valid.\\nThis information could not be transferred to primary client information fields.",
           messages::kError);
  }
  std::string spouse_age;
  // spouse_age is declared empty just above, so spouse_dob alone decides. A record whose positions
  // 398–405 are blank returns here with no spouse updates.
  if (record.spouse_dob.empty() && spouse_age.empty()) return true;
  if (valid_dob_and_age(import, record.spouse_dob, spouse_age, state)) {
    updates.FillInFields("Insured2.Name", record.spouse_name);
    updates.FillInFields("Insured2.Age", spouse_age);
    updates.FillInFields("Insured2.DateOfBirth", record.spouse_dob);
    updates.FillInFields("LTC.PartnerCoverage", "Y");
  } else {
    // "\\n" writes a backslash and "n", the text's own line-break mark.
    report(import, kRoutine,
           "The date of birth and age of the Spouse/Partner returned from the client information file are not "
           "valid.\\nSpouse/Partner age and dob information could not be transferred to Spouse/Partner information "
           "fields.",
           messages::kError);
  }
  return true;
}

}  // namespace

// Leading blanks and tabs are skipped. For `  "Doe, Jane",x` the item is "Doe, Jane", and an
// unclosed quote runs to the end of the file. An empty or all-blank file gives nullopt, but a file
// that starts with a line break gives an empty item.
std::optional<std::string> first_input_item(std::string_view bytes) {
  std::size_t i = 0;
  while (i < bytes.size() && (bytes[i] == ' ' || bytes[i] == '\t')) ++i;
  if (i == bytes.size()) return std::nullopt;
  if (bytes[i] == '"') {
    const std::size_t close = bytes.find('"', i + 1);
    return std::string(bytes.substr(i + 1, close == std::string_view::npos ? std::string_view::npos : close - i - 1));
  }
  const std::size_t end = bytes.find_first_of(",\r\n", i);
  return base::rtrim(bytes.substr(i, end == std::string_view::npos ? std::string_view::npos : end - i));
}

ClientFileRecord split_client_record(std::string_view record) {
  ClientFileRecord out;
  // The name is the trimmed text at 79–98, the initial at 100 with a period, and the text at
  // 102–121. "Jane", "Q" and "Doe" give "Jane Q. Doe", while a missing initial leaves two blanks
  // between the other parts.
  const std::string initial = base::trim(positions(record, 100, 100));
  out.client_name = base::trim(positions(record, 79, 98)) + " " + (initial.empty() ? "" : initial + ".") + " " +
                    base::trim(positions(record, 102, 121));
  out.client_dob = date_of_birth(record, 43);
  // The code is left untrimmed. A blank or cut-off pair then fails is_state_code, because that
  // needs exactly two characters that match a code.
  out.state_code = positions(record, 123, 124);
  // Only the eight positions of the spouse's date of birth decide whether a spouse is present. The
  // spouse's name is read either way.
  if (!base::trim(positions(record, 398, 405)).empty()) out.spouse_dob = date_of_birth(record, 398);
  out.spouse_name = base::trim(positions(record, 436, 465));
  return out;
}

void import_client_file(ClientImport& import) {
  constexpr std::string_view kRoutine = "Sub ObtainAndTransferClientFileInfoToVantor";
  messages::ContextGuard context(import.reporter, kModule, kRoutine);
  const auto table_path = find_client_file(import);
  if (!table_path) {
    report(import, kRoutine, "A client information text file does not exist from which to obtain client information.",
           messages::kFatal);
  }
  const std::string path = local_path(import, *table_path);
  // (fbReadClientInfoFromFile) Only the accepted file carries a client.
  std::optional<std::string> record_text;
  // Only the accepted file is read. Any other path found in the table leaves record_text empty,
  // which ends in the "Could not obtain" report.
  if (base::lower(base::trim(*table_path)) == kAcceptedClientFile) {
    if (const auto bytes = base::read_file(path)) record_text = first_input_item(*bytes);
  }
  if (!record_text) {
    report(import, kRoutine, "Could not obtain client information from file " + path + ".", messages::kFatal);
  }
  const ClientFileRecord record = split_client_record(*record_text);
  // A false result here comes only from a bad state code. Bad ages have already been reported as
  // errors.
  if (!fill_client_fields(import, record, path)) {
    report(import, kRoutine,
           "Unable to populate client information with information obtained from client information file " + path + ".",
           messages::kFatal);
  }
}

}  // namespace ltc::hostmap
