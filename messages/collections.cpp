/*
 * Keeps the run's messages and field updates in report order and writes them to INI sections.
 * ErrorList writes a Status key and numbered Message_<n> keys to section "Engine", and can name
 * the worst severity. UpdateList writes each key and value to section "Identifiers", with booleans
 * as Y/N. Both lists count items from 1 and render as plain text through GetList.
 */
#include "messages/collections.h"

#include <algorithm>

#include "ini/ini_file.h"
#include "ini/relay_text.h"

namespace ltc::messages {
namespace {

// Builds one Message_<n> value: kind, field and description joined by the INI value separator.
// Severity-3 entries also get " | module | routine"; for example, kind Error, an empty field and
// text VB from mMod, Sub R give Error<sep><sep>VB | mMod | Sub R.
std::string joined(std::string_view kind, const ErrorEntry& e) {
  const char sep = ini::kValueSeparator;
  std::string value = std::string(kind) + sep + e.field + sep + e.description;
  if (e.severity == kUnexpected) value += " | " + e.module + " | " + e.routine;
  return value;
}

}  // namespace

ErrorEntry& ErrorList::Add(Severity severity, std::string description, std::int32_t number, std::string module_name,
                           std::string routine_name, std::string field_name) {
  ErrorEntry e;
  e.severity = severity;
  e.description = std::move(description);
  e.number = number;
  e.module = std::move(module_name);
  e.routine = std::move(routine_name);
  e.field = std::move(field_name);
  items_.push_back(std::move(e));
  // The reference points into the vector, so it stays valid only until the list grows again.
  return items_.back();
}

void ErrorList::Remove(std::size_t index) { items_.erase(items_.begin() + static_cast<std::ptrdiff_t>(index - 1)); }

std::string ErrorList::GetSeverity() const {
  if (items_.empty()) return {};
  int worst = 0;
  for (const auto& e : items_) {
    const int s = severity_number(e.severity);
    // Codes outside 0..4 rank as 3, so a stray code still counts as a fatal error.
    worst = std::max(worst, (s < 0 || s > 4) ? 3 : s);
  }
  // Severities 3 and 4 both fall to the default; for example, entries of severity 0, 2, 4 and 3
  // give worst 4 and "Fatal Error".
  switch (worst) {
    case severity_number(kInformative):
      return "Message";
    case severity_number(kWarning):
      return "Warning";
    case severity_number(kError):
      return "Error";
    default:
      return "Fatal Error";
  }
}

void ErrorList::Log(ini::IniStore& store, std::string_view folder, std::string_view file, bool eapp_error) const {
  auto out = ini::make_ini(store, folder, file, "Engine");
  if (items_.empty()) {
    out.write("Status", 0, ini::kNumber);
    return;
  }
  // The first entry of severity 3 or 4, or of severity 2 when eapp_error is set, decides the
  // status and ends the scan. If no entry does, the status stays 0.
  int status = 0;
  for (const auto& e : items_) {
    if (e.severity == kUnexpected || e.severity == kFatal) {
      status = 4;
      break;
    }
    if (e.severity == kError && eapp_error) {
      status = 1;
      break;
    }
  }
  out.write("Status", status, ini::kNumber);
  std::size_t n = 0;
  for (const auto& e : items_) {
    // n follows each entry's position even when nothing is written for it, so under status 4 a
    // skipped message leaves a gap in the keys.
    ++n;
    const std::string key = "Message_" + std::to_string(n);
    switch (e.severity) {
      case kInformative:
        if (status != 4) out.write(key, joined("Message", e), ini::kText);
        break;
      case kWarning:
        if (status != 4) out.write(key, joined("Warning", e), ini::kText);
        break;
      // Severities 2, 3, 4 and any other code are all written with kind "Error", whatever the
      // status.
      default:
        out.write(key, joined("Error", e), ini::kText);
        break;
    }
  }
}

std::string ErrorList::GetList() const {
  std::string out;
  for (const auto& e : items_) {
    if (!out.empty()) out += "\r\n\r\n";
    out += e.description;
    // The suffix appears once any of number, module or routine is set, for example "Err (9999::)".
    if (e.number != 0 || !e.module.empty() || !e.routine.empty()) {
      out += " (" + std::to_string(e.number) + ":" + e.module + ":" + e.routine + ")";
    }
  }
  return out;
}

FieldUpdate& UpdateList::added() {
  // A run sends a few dozen fields at most: one allocation holds them.
  if (items_.empty()) items_.reserve(32);
  return items_.emplace_back();
}

FieldUpdate& UpdateList::Add(std::string key, ini::Variant value, ini::ValueKind data_type) {
  return added() = FieldUpdate{std::move(key), std::move(value), data_type};
}

void UpdateList::FillInFields(std::string key, std::string text) {
  // Built in its place: a run adds most of its updates this way.
  FieldUpdate& u = added();
  u.key = std::move(key);
  // The kind keeps its default, text.
  u.value = ini::Variant(std::move(text));
}

void UpdateList::Remove(std::size_t index) { items_.erase(items_.begin() + static_cast<std::ptrdiff_t>(index - 1)); }

void UpdateList::Log(ini::IniStore& store, std::string_view folder, std::string_view file) const {
  auto out = ini::make_ini(store, folder, file, "Identifiers");
  out.set_true_text(std::string("Y"));
  out.set_false_text(std::string("N"));
  for (const auto& u : items_) out.write(u.key, u.value, u.kind);
}

std::string UpdateList::GetList() const {
  std::string out;
  for (const auto& u : items_) {
    if (!out.empty()) out += "\r\n";
    out += u.key + " = " + u.value.text();
  }
  return out;
}

}  // namespace ltc::messages
