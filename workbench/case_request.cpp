#include "workbench/case_request.h"

#include "base/cp1252.h"
#include "base/text.h"
#include "ini/ini_store.h"

namespace ltc::workbench {
namespace {

bool name_character(char c) {
  return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == ' ' || c == '_' ||
         c == '.' || c == '-';
}

std::string_view trim_view(std::string_view s) {
  while (!s.empty() && (s.front() == ' ' || s.front() == '\t')) s.remove_prefix(1);
  while (!s.empty() && (s.back() == ' ' || s.back() == '\t' || s.back() == '\r')) s.remove_suffix(1);
  return s;
}

}  // namespace

std::optional<CommandInfo> command_named(std::string_view name) {
  for (const auto& info : kCommands) {
    if (info.name == name) return info;
  }
  return std::nullopt;
}

bool valid_case_name(std::string_view name) {
  if (name.empty() || name.size() > 64 || name == "." || name == "..") return false;
  for (const char c : name) {
    if (!name_character(c)) return false;
  }
  return true;
}

std::vector<RelayEntry> parse_case_text(std::string_view utf8_text) {
  std::vector<RelayEntry> entries;
  std::string section = "Identifiers";
  // A byte-order mark from an uploaded file is not part of the first key.
  if (utf8_text.starts_with("\xEF\xBB\xBF")) utf8_text.remove_prefix(3);
  while (!utf8_text.empty()) {
    const auto end = utf8_text.find('\n');
    std::string_view line = trim_view(utf8_text.substr(0, end));
    utf8_text = end == std::string_view::npos ? std::string_view{} : utf8_text.substr(end + 1);
    if (line.empty() || line.front() == ';') continue;
    if (line.front() == '[' && line.back() == ']') {
      section = std::string(trim_view(line.substr(1, line.size() - 2)));
      continue;
    }
    const auto eq = line.find('=');
    if (eq == std::string_view::npos || eq == 0) continue;
    const std::string_view key = trim_view(line.substr(0, eq));
    if (key.empty()) continue;
    entries.push_back({section, base::utf8_to_cp1252(key), base::utf8_to_cp1252(trim_view(line.substr(eq + 1)))});
  }
  return entries;
}

std::string relay_ini_bytes(const std::vector<RelayEntry>& entries) {
  ini::IniDocument doc;
  for (const auto& e : entries) doc.set(e.section, e.key, e.value);
  return doc.serialize();
}

}  // namespace ltc::workbench
