// The run's message and field-update collections and how they are written
// into the host's files.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "ini/ini_file.h"
#include "ini/ini_store.h"
#include "ini/variant.h"

namespace ltc::messages {

// How serious a message is. The numbers are the ones relay.upd and the log
// carry; 3 and 4 end the run.
enum class Severity : std::int16_t {
  informative = 0,
  warning = 1,
  error = 2,
  unexpected = 3,  // a failure the program did not foresee
  fatal = 4,
};

// The short forms the call sites use.
constexpr Severity kInformative = Severity::informative;
constexpr Severity kWarning = Severity::warning;
constexpr Severity kError = Severity::error;
constexpr Severity kUnexpected = Severity::unexpected;
constexpr Severity kFatal = Severity::fatal;

// The number written to files.
constexpr int severity_number(Severity s) { return static_cast<int>(s); }

struct ErrorEntry {
  std::string routine;
  std::string field;
  std::string module;
  std::string description;
  std::int32_t number = 0;
  Severity severity = Severity::informative;
};

// Messages in the order they were reported; the same text may occur twice.
class ErrorList {
 public:
  ErrorEntry& Add(Severity severity, std::string description, std::int32_t number, std::string module_name,
                  std::string routine_name, std::string field_name);
  // Items count from 1.
  const ErrorEntry& Item(std::size_t index) const { return items_.at(index - 1); }
  std::size_t Count() const { return items_.size(); }
  void Remove(std::size_t index);
  const std::vector<ErrorEntry>& items() const { return items_; }

  // "Fatal Error", "Error", "Warning", "Message", or "" when empty.
  std::string GetSeverity() const;
  // Section "Engine" of folder/file: "Status" and "Message_<n>" keys. A
  // severity-2 message decides status 1 only when `eapp_error` is set.
  void Log(ini::IniStore& store, std::string_view folder, std::string_view file, bool eapp_error) const;
  // Descriptions with " (number:module:routine)", separated by empty lines.
  std::string GetList() const;

 private:
  std::vector<ErrorEntry> items_;
};

struct FieldUpdate {
  std::string key;
  ini::Variant value;
  ini::ValueKind kind = ini::ValueKind::text;
};

// Field updates in insertion order; a key added twice keeps the later value
// in the file.
class UpdateList {
 public:
  FieldUpdate& Add(std::string key, ini::Variant value, ini::ValueKind data_type);
  const FieldUpdate& Item(std::size_t index) const { return items_.at(index - 1); }
  std::size_t Count() const { return items_.size(); }
  void Remove(std::size_t index);
  const std::vector<FieldUpdate>& items() const { return items_; }
  // Section "Identifiers" of folder/file; booleans written as "Y"/"N".
  void Log(ini::IniStore& store, std::string_view folder, std::string_view file) const;
  std::string GetList() const;
  // A text update, as the premium fields are added.
  void FillInFields(std::string key, std::string text);

 private:
  FieldUpdate& added();  // a new, empty update at the end
  std::vector<FieldUpdate> items_;
};

}  // namespace ltc::messages
