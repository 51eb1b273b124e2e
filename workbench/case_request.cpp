/*
 * Turns what the page sends into the relay.ini the engine reads. A small JSON reader takes the
 * "case" string out of the request body. parse_case_text then splits that UTF-8 INI text into
 * entries whose keys and values are converted to Windows-1252. relay_ini_bytes writes the entries
 * through the engine's INI document and drops a log switch. The file also finds page commands by
 * name and checks the names of saved cases.
 */
#include "workbench/case_request.h"

#include "base/cp1252.h"
#include "base/text.h"
#include "ini/ini_store.h"
#include "ini/relay_text.h"

namespace ltc::workbench {
namespace {

// No slash or backslash is allowed, so a valid name is always a single path component.
bool name_character(char c) {
  return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == ' ' || c == '_' ||
         c == '.' || c == '-';
}

std::string_view trim_view(std::string_view s) {
  while (!s.empty() && (s.front() == ' ' || s.front() == '\t')) s.remove_prefix(1);
  while (!s.empty() && (s.back() == ' ' || s.back() == '\t' || s.back() == '\r')) s.remove_suffix(1);
  return s;
}

// Just enough JSON for the request body: an object whose members are strings.
class JsonReader {
 public:
  explicit JsonReader(std::string_view text) : text_(text) {}

  // The next character after blanks is `c`: taken.
  bool take(char c) {
    skip_blanks();
    // Blanks are skipped before the test, so take also moves past leading whitespace.
    if (at_ == text_.size() || text_[at_] != c) return false;
    ++at_;
    return true;
  }
  bool at_end() {
    skip_blanks();
    return at_ == text_.size();
  }

  // A string after blanks, its escapes resolved to UTF-8.
  std::optional<std::string> string() {
    // A string that reaches the end of the text without its closing quote falls through to
    // nullopt.
    if (!take('"')) return std::nullopt;
    std::string out;
    while (at_ < text_.size()) {
      const char c = text_[at_++];
      if (c == '"') return out;
      // Raw control characters are refused, as JSON requires; bytes from 0x80 up are copied
      // through without being checked as UTF-8.
      if (static_cast<unsigned char>(c) < 0x20) return std::nullopt;
      if (c != '\\') {
        out += c;
        continue;
      }
      if (at_ == text_.size()) return std::nullopt;
      switch (text_[at_++]) {
        case '"':
          out += '"';
          break;
        case '\\':
          out += '\\';
          break;
        case '/':
          out += '/';
          break;
        case 'b':
          out += '\b';
          break;
        case 'f':
          out += '\f';
          break;
        case 'n':
          out += '\n';
          break;
        case 'r':
          out += '\r';
          break;
        case 't':
          out += '\t';
          break;
        case 'u': {
          const auto code = hex4();
          // A low surrogate on its own is refused.
          if (!code || (*code >= 0xDC00 && *code <= 0xDFFF)) return std::nullopt;
          if (*code < 0xD800 || *code > 0xDBFF) {
            base::append_utf8(out, *code);
            break;
          }
          // A surrogate pair, its second half at once. Beyond U+FFFF there is
          // no code page 1252 character: "?", as the case text would read it.
          if (!text_.substr(at_).starts_with("\\u")) return std::nullopt;
          at_ += 2;
          const auto low = hex4();
          if (!low || *low < 0xDC00 || *low > 0xDFFF) return std::nullopt;
          out += '?';
          break;
        }
        default:
          // Escapes other than those listed above make the string invalid.
          return std::nullopt;
      }
    }
    return std::nullopt;
  }

 private:
  void skip_blanks() {
    while (at_ < text_.size() && (text_[at_] == ' ' || text_[at_] == '\t' || text_[at_] == '\n' || text_[at_] == '\r'))
      ++at_;
  }

  std::optional<unsigned> hex4() {
    // This also covers the case where fewer than four characters remain; at_ never passes the text
    // size, so the subtraction cannot wrap.
    if (text_.size() - at_ < 4) return std::nullopt;
    unsigned code = 0;
    for (int i = 0; i < 4; ++i) {
      const char c = text_[at_++];
      const int digit = c >= '0' && c <= '9'   ? c - '0'
                        : c >= 'a' && c <= 'f' ? c - 'a' + 10
                        : c >= 'A' && c <= 'F' ? c - 'A' + 10
                                               : -1;
      if (digit < 0) return std::nullopt;
      // Builds the value a digit at a time: "00e9" gives 0, 0, 14, 9, or 0xE9 (233).
      code = code * 16 + static_cast<unsigned>(digit);
    }
    return code;
  }

  // A view only: the body the caller passed must outlive the reader.
  std::string_view text_;
  std::size_t at_ = 0;
};

// Agent.Addr2 as the engine reads it (unquoted, trimmed, cleaned) holds one
// of the host's log switches.
bool asks_for_log(std::string_view written) {
  const std::string mode =
      base::upper(base::trimmed(ini::clean_text_field(base::trimmed(ini::value_as_read(written)))));
  // Because of the upper-casing, a value like " logtrace " matches too.
  return mode == "MAKE_LOG" || mode == "LOGTRACE";
}

}  // namespace

// Members other than "case" must still have string values and are otherwise ignored. An empty
// object, or one without "case", also returns nullopt. A trailing comma fails, because the next
// string read finds "}" instead.
std::optional<std::string> case_text_of_json(std::string_view body) {
  JsonReader json(body);
  if (!json.take('{')) return std::nullopt;
  std::optional<std::string> text;
  // An empty object skips the member loop.
  if (!json.take('}')) {
    do {
      const auto name = json.string();
      if (!name || !json.take(':')) return std::nullopt;
      auto value = json.string();
      if (!value) return std::nullopt;
      if (*name == "case") {
        if (text) return std::nullopt;  // which of two would be meant
        text = std::move(value);
      }
    } while (json.take(','));
    if (!json.take('}')) return std::nullopt;
  }
  // Any non-blank text after the closing brace rejects the body.
  if (!json.at_end()) return std::nullopt;
  return text;
}

// Matches the page name exactly and case-sensitively, never the command code: "Illustration" is
// found, "I" is not.
std::optional<CommandInfo> command_named(std::string_view name) {
  for (const auto& info : kCommands) {
    if (info.name == name) return info;
  }
  return std::nullopt;
}

bool valid_case_name(std::string_view name) {
  // The limit counts bytes, and the character test below allows only one-byte characters.
  if (name.empty() || name.size() > 64 || name == "." || name == "..") return false;
  for (const char c : name) {
    if (!name_character(c)) return false;
  }
  return true;
}

// Section names are trimmed inside their brackets, so "[ Premiums ]" gives "Premiums"; they stay
// UTF-8, unlike keys and values. A line "Age = 65" gives key "Age" and value "65".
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
    // A line that starts with "=", or whose key is only blanks (566), has no key and is skipped.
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
  // The check runs after every entry is set, so it sees the value that won among repeated
  // Agent.Addr2 lines.
  if (const auto address = doc.get("Identifiers", "Agent.Addr2"); address && asks_for_log(*address))
    doc.erase_key("Identifiers", "Agent.Addr2");
  return doc.serialize();
}

}  // namespace ltc::workbench
