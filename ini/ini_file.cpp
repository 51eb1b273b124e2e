/*
 * Reads and writes one section of one settings file through an IniStore, turning each stored text
 * into a value of the kind asked for. Every read goes through stored(), which checks that a
 * section and file name are set and cuts the text to kClassValueLimit. read() then applies the
 * kind's parse and default, and the values of a fixed set of name and address keys go through
 * clean_text_field last. The typed readers take shorter paths for other keys. Booleans are stored
 * and returned as true_text_ and false_text_, which make_ini sets.
 */
#include "ini/ini_file.h"

#include <array>

#include "base/errors.h"
#include "base/text.h"
#include "base/vb_runtime.h"
#include "ini/relay_text.h"

namespace ltc::ini {
namespace {

// Upper case, so that a key matches one ignoring case when its upper-case
// bytes equal it.
constexpr std::array<std::string_view, 18> kCleanedKeys = {
    "INSURED.NAME",   "INSURED2.NAME",  "INSURED.ADDR1", "INSURED.ADDR2", "INSURED.CITY",  "INSURED2.CITY",
    "INSURED2.ADDR1", "INSURED2.ADDR2", "AGENT.ADDR1",   "AGENT.ADDR2",   "AGENT.CITY",    "AGENT.COMPANY",
    "AGENT.NAME",     "GROUP.ADDR1",    "GROUP.ADDR2",   "GROUP.CITY",    "GROUP.COMPANY", "GROUP.CONTACT"};
// Lengths of the shortest ("AGENT.CITY") and longest ("INSURED2.ADDR1") names above; a key outside
// this window cannot match.
constexpr std::size_t kShortestCleanedKey = 10;
constexpr std::size_t kLongestCleanedKey = 14;

// Tests whether a key equals one of kCleanedKeys, ignoring ASCII case. The length window and the
// first-letter test reject most keys before the list is walked; e.g. "agent.name" (10 bytes, 'A')
// is compared only with the 10-byte entries starting with A.
bool is_cleaned_key(std::string_view key) {
  if (key.size() < kShortestCleanedKey || key.size() > kLongestCleanedKey) return false;
  // Every such key starts with A, G or I.
  const unsigned char first = base::upper_byte(key.front());
  if (first != 'A' && first != 'G' && first != 'I') return false;
  for (const std::string_view cleaned : kCleanedKeys) {
    if (cleaned.size() != key.size() || static_cast<unsigned char>(cleaned.front()) != first) continue;
    // From the end: keys of one length and first letter differ in the field.
    std::size_t i = key.size() - 1;
    while (i > 0 && base::upper_byte(key[i]) == static_cast<unsigned char>(cleaned[i])) --i;
    // Index 0 was already matched by the first-letter test, so reaching it means every byte
    // matched.
    if (i == 0) return true;
  }
  return false;
}

// Strips blanks, not tabs, from both ends in place; a value of blanks only, such as the single
// blank a missing key reads as, becomes empty.
void trim_blanks(std::string& text) {
  // The store has trimmed most values already.
  if (text.empty() || (text.front() != ' ' && text.back() != ' ')) return;
  const auto end = text.find_last_not_of(' ');
  if (end == std::string::npos) {
    text.clear();
    return;
  }
  text.erase(end + 1);
  text.erase(0, text.find_first_not_of(' '));
}

// The Boolean words, ignoring case: "Y", "YES", "1", "TRUE" and "N", "NO",
// "0", "FALSE". Most values read are a single byte.
bool is_true_word(std::string_view text) {
  switch (text.size()) {
    case 1:
      return text[0] == '1' || base::upper_byte(text[0]) == 'Y';
    case 3:
      return base::iequals(text, "YES");
    case 4:
      return base::iequals(text, "TRUE");
    default:
      return false;
  }
}

bool is_false_word(std::string_view text) {
  switch (text.size()) {
    case 1:
      return text[0] == '0' || base::upper_byte(text[0]) == 'N';
    case 2:
      return base::iequals(text, "NO");
    case 5:
      return base::iequals(text, "FALSE");
    default:
      return false;
  }
}

}  // namespace

// Replaces the folder prefix of full_path_ and keeps the file name after it. E.g. full_path_
// "a.ini" with folder_size_ 0 and folder "data" gives "data/a.ini" with folder_size_ 5. A blank
// folder, or one whose trimmed form already ends in "/", is stored as given.
void IniFile::set_pathname(std::string_view folder) {
  const auto trimmed = base::trimmed(folder);
  if (!trimmed.empty() && trimmed.back() != '/') {
    full_path_.replace(0, folder_size_, trimmed);
    full_path_.insert(trimmed.size(), 1, '/');
    folder_size_ = trimmed.size() + 1;
  } else {
    full_path_.replace(0, folder_size_, folder);
    folder_size_ = folder.size();
  }
}

// A missing key comes back as a single blank, the fallback passed to the store, so the kind rules
// must treat blank text as missing.
std::string IniFile::stored(std::string_view key, const char* routine) const {
  if (section_.empty()) throw base::VbError(5, routine, "Section name not set");
  if (filename().empty()) throw base::VbError(5, routine, "Filename not set");
  std::string value = store_->read(full_path_, section_, key, " ");
  if (value.size() > kClassValueLimit) value.resize(kClassValueLimit);
  return value;
}

void IniFile::set_section(std::string_view section) { section_.assign(base::trimmed(section)); }

Variant IniFile::read(std::string_view key, ValueKind kind, const std::optional<Variant>& fallback) const {
  std::string value = stored(key, "ReadIni");
  // A given fallback wins over the kind's default; kDate defaults to bad_date_, which set_bad_date
  // can change.
  const auto deflt = [&]() -> Variant {
    if (fallback) return *fallback;
    switch (kind) {
      case kText:
        return std::string();
      case kNumber:
        return 0;
      case kBoolean:
        return false;
      case kDate:
        return bad_date_;
    }
    return {};
  };

  Variant result;
  switch (kind) {
    case kText:
      trim_blanks(value);
      result = value.empty() ? deflt() : Variant(std::move(value));
      break;
    case kNumber:
      result = base::IsNumeric(value) ? Variant(base::Val(value)) : deflt();
      break;
    case kBoolean: {
      // A Boolean comes back as the configured text, not as a bool; e.g. "yes" gives
      // Variant("True") after make_ini.
      if (is_true_word(value)) {
        result = Variant(true_text_);
      } else if (is_false_word(value)) {
        result = Variant(false_text_);
      } else {
        result = deflt();
      }
      break;
    }
    case kDate: {
      auto day = base::ParseDate(value);
      result = day ? Variant(*day) : deflt();
      break;
    }
    default:
      break;
  }
  // Cleaning runs after the kind rule, on the text form of whatever was chosen, the default
  // included.
  if (is_cleaned_key(key)) result = Variant(clean_text_field(result.text()));
  return result;
}

// All checks run before any store call, so a failed check leaves the file unchanged. A kBoolean
// value is written as true_text_ when its text is a true word and as false_text_ otherwise, so
// "maybe" is stored as the false text.
void IniFile::write(std::string_view key, const Variant& value, ValueKind kind) {
  if (section_.empty()) throw base::VbError(5, "WriteIni", "Section name not set");
  if (filename().empty()) throw base::VbError(5, "WriteIni", "Filename not set");
  if (true_text_.empty()) throw base::VbError(5, "WriteIni", "Default value for Boolean True not set");
  if (false_text_.empty()) throw base::VbError(5, "WriteIni", "Default value for Boolean False not set");
  if (kind == kBoolean) {
    store_->write(full_path_, section_, key, is_true_word(value.text()) ? true_text_ : false_text_);
  } else if (const std::string* text = value.text_if()) {
    store_->write(full_path_, section_, key, *text);
  } else {
    store_->write(full_path_, section_, key, value.text());
  }
}

std::string IniFile::read_text(std::string_view key, std::string_view fallback) const {
  // read(key, kText, fallback).text(), without the variants.
  std::string value = stored(key, "ReadIni");
  trim_blanks(value);
  if (value.empty()) value = fallback;
  if (is_cleaned_key(key)) value = clean_text_field(value);
  return value;
}

// The typed reads go without the variants where no cleaning applies.

double IniFile::read_number(std::string_view key, double fallback) const {
  // Cleaned keys go through read() so that clean_text_field applies before the number is taken.
  if (is_cleaned_key(key)) return read(key, kNumber, Variant(fallback)).number();
  const std::string value = stored(key, "ReadIni");
  return base::IsNumeric(value) ? base::Val(value) : fallback;
}

bool IniFile::read_bool(std::string_view key, bool fallback) const {
  if (is_cleaned_key(key)) return read(key, kBoolean, Variant(fallback)).boolean();
  return read_flag(key).value_or(fallback);
}

// For other keys a true or false word maps to the Boolean of true_text_ or false_text_, not
// straight to true or false.
std::optional<bool> IniFile::read_flag(std::string_view key) const {
  if (is_cleaned_key(key)) {
    const Variant value = read(key, kBoolean, Variant());
    if (value.empty()) return std::nullopt;
    return value.boolean();
  }
  const std::string value = stored(key, "ReadIni");
  if (is_true_word(value)) return Variant(true_text_).boolean();
  if (is_false_word(value)) return Variant(false_text_).boolean();
  return std::nullopt;
}

// The name is set while folder_size_ is still 0, so set_pathname then puts the folder in front of
// it; the reserve covers folder, a possible "/" and the name.
IniFile make_ini(IniStore& store, std::string_view folder, std::string_view file, std::string_view section) {
  IniFile ini(store);
  ini.full_path_.reserve(folder.size() + 1 + file.size());
  ini.set_filename(file);
  ini.set_pathname(folder);
  ini.set_section(section);
  // Variant(true).text() and Variant(false).text().
  ini.true_text_ = "True";
  ini.false_text_ = "False";
  return ini;
}

// Kind "numeric" returns the text only when it is numeric, and the default ("0" unless a fallback
// is given) when it is not. Kind "alpha" returns the default only for empty text, so a missing
// key, read as " ", returns " ".
std::string read_ini_value(IniStore& store, std::string_view section, std::string_view key, std::string_view path,
                           std::string_view kind, std::optional<std::string_view> fallback) {
  std::string deflt;
  if (fallback) {
    deflt = std::string(*fallback);
  } else if (kind == "numeric") {
    deflt = "0";
  } else if (kind != "alpha") {
    deflt = "Error";
  }
  std::string value = store.read(path, section, key, " ");
  if (value.size() > kModuleValueLimit) value.resize(kModuleValueLimit);
  if (kind == "numeric") return base::IsNumeric(value) ? value : deflt;
  if (kind == "alpha") return value.empty() ? deflt : value;
  return value;
}

}  // namespace ltc::ini
