#include "ini/ini_file.h"

#include <algorithm>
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
constexpr std::size_t kShortestCleanedKey = 10;
constexpr std::size_t kLongestCleanedKey = 14;

bool is_cleaned_key(std::string_view key) {
  if (key.size() < kShortestCleanedKey || key.size() > kLongestCleanedKey) return false;
  // Every such key starts with A, G or I.
  const char first = static_cast<char>(key.front() & ~0x20);
  if (first != 'A' && first != 'G' && first != 'I') return false;
  std::array<char, kLongestCleanedKey> upper{};
  for (std::size_t i = 0; i < key.size(); ++i) upper[i] = static_cast<char>(base::upper_byte(key[i]));
  const std::string_view upper_key(upper.data(), key.size());
  return std::find(kCleanedKeys.begin(), kCleanedKeys.end(), upper_key) != kCleanedKeys.end();
}

void trim_blanks(std::string& text) {
  const auto end = text.find_last_not_of(' ');
  if (end == std::string::npos) {
    text.clear();
    return;
  }
  text.erase(end + 1);
  text.erase(0, text.find_first_not_of(' '));
}

bool is_true_word(std::string_view upper_text) {
  return upper_text == "Y" || upper_text == "YES" || upper_text == "1" || upper_text == "TRUE";
}

bool is_false_word(std::string_view upper_text) {
  return upper_text == "N" || upper_text == "NO" || upper_text == "0" || upper_text == "FALSE";
}

}  // namespace

void IniFile::set_pathname(std::string_view folder) {
  pathname_ = std::string(folder);
  const std::string trimmed = base::trim(folder);
  if (!trimmed.empty() && trimmed.back() != '/') pathname_ = trimmed + "/";
  full_path_ = pathname_ + filename_;
}

std::string IniFile::stored(std::string_view key, const char* routine) const {
  if (section_.empty()) throw base::VbError(5, routine, "Section name not set");
  if (filename_.empty()) throw base::VbError(5, routine, "Filename not set");
  std::string value = store_->read(full_path_, section_, key, " ");
  if (value.size() > kClassValueLimit) value.resize(kClassValueLimit);
  return value;
}

void IniFile::set_section(std::string_view section) { section_ = base::trim(section); }

Variant IniFile::read(std::string_view key, ValueKind kind, const std::optional<Variant>& fallback) const {
  std::string value = stored(key, "ReadIni");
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
      const std::string u = base::upper(value);
      if (is_true_word(u)) {
        result = Variant(true_text_);
      } else if (is_false_word(u)) {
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
  if (is_cleaned_key(key)) result = Variant(clean_text_field(result.text()));
  return result;
}

void IniFile::write(std::string_view key, const Variant& value, ValueKind kind) {
  if (section_.empty()) throw base::VbError(5, "WriteIni", "Section name not set");
  if (filename_.empty()) throw base::VbError(5, "WriteIni", "Filename not set");
  if (true_text_.empty()) throw base::VbError(5, "WriteIni", "Default value for Boolean True not set");
  if (false_text_.empty()) throw base::VbError(5, "WriteIni", "Default value for Boolean False not set");
  std::string text = value.text();
  if (kind == kBoolean) text = is_true_word(base::upper(text)) ? true_text_ : false_text_;
  store_->write(full_path_, section_, key, text);
}

std::string IniFile::read_text(std::string_view key, std::string_view fallback) const {
  // read(key, kText, fallback).text(), without the variants.
  std::string value = stored(key, "ReadIni");
  trim_blanks(value);
  if (value.empty()) value = fallback;
  if (is_cleaned_key(key)) value = clean_text_field(value);
  return value;
}

double IniFile::read_number(std::string_view key, double fallback) const {
  return read(key, kNumber, Variant(fallback)).number();
}

bool IniFile::read_bool(std::string_view key, bool fallback) const {
  return read(key, kBoolean, Variant(fallback)).boolean();
}

IniFile make_ini(IniStore& store, std::string_view folder, std::string_view file, std::string_view section) {
  IniFile ini(store);
  ini.set_filename(std::string(file));
  ini.set_pathname(folder);
  ini.set_section(section);
  ini.set_true_text(true);
  ini.set_false_text(false);
  return ini;
}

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
