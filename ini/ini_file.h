// IniFile: one section of one private-profile file, read and written by
// key with a kind. Relay texts come back cleaned for the free-text fields.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "base/datetime.h"
#include "ini/ini_store.h"
#include "ini/variant.h"

namespace ltc::ini {

// What a value read or written is; decides its default and its text form.
enum class ValueKind : std::int16_t { text = 1, number = 2, boolean = 3, date = 4 };

// The short forms the call sites use.
constexpr ValueKind kText = ValueKind::text;
constexpr ValueKind kNumber = ValueKind::number;
constexpr ValueKind kBoolean = ValueKind::boolean;
constexpr ValueKind kDate = ValueKind::date;

// Values longer than the old read buffers are cut to these lengths.
constexpr std::size_t kClassValueLimit = 19999;
constexpr std::size_t kModuleValueLimit = 254;

class IniFile {
 public:
  explicit IniFile(IniStore& store) : store_(&store) {}

  std::string_view filename() const { return std::string_view(full_path_).substr(folder_size_); }
  void set_filename(std::string_view name) { full_path_.replace(folder_size_, std::string::npos, name); }
  base::Date bad_date() const { return bad_date_; }
  void set_bad_date(base::Date day) { bad_date_ = day; }
  std::string_view pathname() const { return std::string_view(full_path_).substr(0, folder_size_); }
  // A folder that is not blank gets a final "/" when it has none.
  void set_pathname(std::string_view folder);
  const std::string& section() const { return section_; }
  void set_section(std::string_view section);
  const std::string& true_text() const { return true_text_; }
  void set_true_text(const Variant& value) { true_text_ = value.text(); }
  const std::string& false_text() const { return false_text_; }
  void set_false_text(const Variant& value) { false_text_ = value.text(); }

  const std::string& full_path() const { return full_path_; }

  // Throws VbError 5 when the section or file name is not set. A missing
  // key gives the default of its kind (empty text, 0, false, badDate).
  Variant read(std::string_view key, ValueKind kind, const std::optional<Variant>& fallback = std::nullopt) const;
  // Throws VbError 5 when the section, file name or a boolean text is not
  // set; PlatformError when the store cannot write.
  void write(std::string_view key, const Variant& value, ValueKind kind);

  // Typed reads for the common kinds.
  std::string read_text(std::string_view key, std::string_view fallback = "") const;
  double read_number(std::string_view key, double fallback = 0) const;
  bool read_bool(std::string_view key, bool fallback = false) const;
  // A Boolean key's value when it holds a Boolean word ("Y", "no", "1",
  // "TRUE", ...); nullopt when it is missing or holds anything else.
  std::optional<bool> read_flag(std::string_view key) const;

  IniStore& store() const { return *store_; }

 private:
  // The stored value of a key, before its kind applies.
  std::string stored(std::string_view key, const char* routine) const;

  friend IniFile make_ini(IniStore& store, std::string_view folder, std::string_view file, std::string_view section);

  IniStore* store_;
  // The folder's path, then the file name.
  std::string full_path_;
  std::size_t folder_size_ = 0;
  base::Date bad_date_ = base::Date{std::chrono::year{1800} / 1 / 1};
  std::string section_;
  std::string true_text_;
  std::string false_text_;
};

// A reader or writer of `file` in `folder`, section `section`, with the
// boolean texts "True" and "False", as the engine creates them.
IniFile make_ini(IniStore& store, std::string_view folder, std::string_view file,
                 std::string_view section = "Identifiers");

// Module-level reader: kind "numeric" or "alpha" (see the body for their
// rules); any other kind text returns the value read. A missing key reads as
// a single blank before the kind rule applies.
std::string read_ini_value(IniStore& store, std::string_view section, std::string_view key, std::string_view path,
                           std::string_view kind, std::optional<std::string_view> fallback = std::nullopt);

}  // namespace ltc::ini
