/*
 * Reads the engine's two answer files into an Answer, writes an Answer as JSON, and compares two
 * answers field by field. parse_answer sends both files through one reader, relay.out first. The
 * reader splits each file into section, key and value lines and converts text from Windows-1252 to
 * UTF-8. Entries of the "Engine" section become the status and messages. The "Identifiers" entries
 * of relay.upd become updates, and every other entry goes into a section found by file and section
 * name. The JSON writers build their text by hand and escape every string through json_string.
 */
#include "workbench/answer.h"

#include <cstdio>
#include <map>

#include "base/cp1252.h"

namespace ltc::workbench {
namespace {

constexpr char kMessagePartSeparator = '\xFD';

// Strips blanks and tabs from the front, and blanks, tabs and carriage returns from the back, so a
// CRLF line loses its "\r": "\t a=b \r" becomes "a=b".
std::string_view trim_view(std::string_view s) {
  while (!s.empty() && (s.front() == ' ' || s.front() == '\t')) s.remove_prefix(1);
  while (!s.empty() && (s.back() == ' ' || s.back() == '\t' || s.back() == '\r')) s.remove_suffix(1);
  return s;
}

struct Line {
  std::string section;
  std::string key;
  std::string value;  // still Windows-1252
};

// The last line counts even without a newline, because find gives npos and substr then takes the
// rest. Entries before any section line get an empty section. The key is trimmed, but the value
// keeps blanks that follow "=": the line "Rate = 5 " gives key "Rate" and value " 5".
std::vector<Line> ini_lines(std::string_view bytes) {
  std::vector<Line> lines;
  std::string section;
  while (!bytes.empty()) {
    const auto end = bytes.find('\n');
    const std::string_view line = trim_view(bytes.substr(0, end));
    bytes = end == std::string_view::npos ? std::string_view{} : bytes.substr(end + 1);
    if (line.empty() || line.front() == ';') continue;
    if (line.front() == '[' && line.back() == ']') {
      section = std::string(line.substr(1, line.size() - 2));
      continue;
    }
    const auto eq = line.find('=');
    if (eq == std::string_view::npos) continue;
    lines.push_back({section, std::string(trim_view(line.substr(0, eq))), std::string(line.substr(eq + 1))});
  }
  return lines;
}

// Case-insensitive for ASCII letters only; bytes from 0x80 up must match exactly.
bool same_name(std::string_view a, std::string_view b) {
  if (a.size() != b.size()) return false;
  for (std::size_t i = 0; i < a.size(); ++i) {
    const auto lower = [](char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; };
    if (lower(a[i]) != lower(b[i])) return false;
  }
  return true;
}

// "Engine" entries are read from either file. Since relay.upd is read second, its Status replaces
// one from relay.out. Engine keys other than Status and "Message_" plus at least one more
// character are dropped.
void read_file_into(Answer& answer, std::string_view file, std::string_view bytes) {
  for (const auto& line : ini_lines(bytes)) {
    if (same_name(line.section, "Engine")) {
      if (same_name(line.key, "Status")) {
        answer.status = base::cp1252_to_utf8(line.value);
      } else if (line.key.size() > 8 && same_name(line.key.substr(0, 8), "Message_")) {
        // Keep the raw bytes until split: the separator is not a UTF-8 character.
        EngineMessage m;
        const std::string& v = line.value;
        // A value with two separators splits as type, separator, key, separator, text; with fewer,
        // all of it is the text and type and key stay empty.
        const auto first = v.find(kMessagePartSeparator);
        // The second search starts just past the first separator; when there is no first one, npos
        // carries through.
        const auto second = first == std::string::npos ? first : v.find(kMessagePartSeparator, first + 1);
        if (second == std::string::npos) {
          m.text = base::cp1252_to_utf8(v);
        } else {
          m.type = base::cp1252_to_utf8(v.substr(0, first));
          m.key = base::cp1252_to_utf8(v.substr(first + 1, second - first - 1));
          // Any further separators stay inside the text.
          m.text = base::cp1252_to_utf8(v.substr(second + 1));
        }
        answer.messages.push_back(std::move(m));
      }
      continue;
    }
    const std::string value = base::cp1252_to_utf8(line.value);
    // Only relay.upd's Identifiers become updates; an Identifiers section in relay.out is stored
    // as an ordinary section.
    if (file == "relay.upd" && same_name(line.section, "Identifiers")) {
      answer.updates.emplace_back(base::cp1252_to_utf8(line.key), value);
      continue;
    }
    AnswerSection* section = nullptr;
    for (auto& s : answer.sections) {
      // Sections match by exact file and name, with no case folding, unlike the Engine test.
      if (s.file == file && s.name == line.section) section = &s;
    }
    if (!section) {
      answer.sections.push_back({std::string(file), base::cp1252_to_utf8(line.section), {}});
      // The pointer is taken after push_back and is used only for this one line, so a later
      // reallocation cannot leave it stale.
      section = &answer.sections.back();
    }
    section->values.emplace_back(base::cp1252_to_utf8(line.key), value);
  }
}

// Writes an array of two-element arrays: {("Age","65")} gives [["Age","65"]]. An output longer
// than "[" means a pair was already written and needs a comma first.
std::string json_pairs(const std::vector<std::pair<std::string, std::string>>& pairs) {
  std::string out = "[";
  for (const auto& [k, v] : pairs) {
    if (out.size() > 1) out += ',';
    out += '[' + json_string(k) + ',' + json_string(v) + ']';
  }
  return out + ']';
}

}  // namespace

Answer parse_answer(std::string_view relay_out, std::string_view relay_upd) {
  Answer answer;
  read_file_into(answer, "relay.out", relay_out);
  read_file_into(answer, "relay.upd", relay_upd);
  return answer;
}

std::string json_string(std::string_view utf8) {
  std::string out = "\"";
  for (const char c : utf8) {
    switch (c) {
      case '"': out += "\\\""; break;
      case '\\': out += "\\\\"; break;
      case '\n': out += "\\n"; break;
      case '\r': out += "\\r"; break;
      case '\t': out += "\\t"; break;
      default:
        if (static_cast<unsigned char>(c) < 0x20) {
          char buffer[16];
          std::snprintf(buffer, sizeof buffer, "\\u%04x", static_cast<unsigned>(c));
          out += buffer;
        } else {
          out += c;
        }
    }
  }
  return out + '"';
}

std::string answer_json(const Answer& answer) {
  std::string out = "{\"status\":" + json_string(answer.status) + ",\"messages\":[";
  bool first = true;
  for (const auto& m : answer.messages) {
    if (!first) out += ',';
    first = false;
    out += "{\"type\":" + json_string(m.type) + ",\"key\":" + json_string(m.key) + ",\"text\":" + json_string(m.text) +
           '}';
  }
  out += "],\"updates\":" + json_pairs(answer.updates) + ",\"sections\":[";
  first = true;
  for (const auto& s : answer.sections) {
    if (!first) out += ',';
    first = false;
    out += "{\"file\":" + json_string(s.file) + ",\"name\":" + json_string(s.name) +
           ",\"values\":" + json_pairs(s.values) + '}';
  }
  return out + "]}";
}

// Field names map to row positions, so rows keep the order in which fields are first met. A field
// that only one answer has keeps an empty string on the other side, so an empty value and a
// missing one compare equal. Messages pair up by position: if the first answer has 3 and the
// second 2, "Message 3" has an empty second and differs.
std::vector<ComparedField> compare_answers(const Answer& first, const Answer& second) {
  std::vector<ComparedField> rows;
  std::map<std::string, std::size_t> index;
  const auto add = [&](const std::string& field, const std::string& value, bool is_second) {
    // try_emplace keeps the first row of a field. When the same path comes again, for example one
    // section name and key in both files, the later value overwrites the earlier one in that
    // column.
    auto [it, inserted] = index.try_emplace(field, rows.size());
    if (inserted) rows.push_back({field, {}, {}, false});
    (is_second ? rows[it->second].second : rows[it->second].first) = value;
  };
  const auto add_all = [&](const Answer& a, bool is_second) {
    add("Engine/Status", a.status, is_second);
    for (const auto& [k, v] : a.updates) add("Identifiers/" + k, v, is_second);
    for (const auto& s : a.sections) {
      for (const auto& [k, v] : s.values) add(s.name + "/" + k, v, is_second);
    }
    for (std::size_t i = 0; i < a.messages.size(); ++i) {
      const auto& m = a.messages[i];
      add("Message " + std::to_string(i + 1), m.type + " | " + m.key + " | " + m.text, is_second);
    }
  };
  add_all(first, false);
  add_all(second, true);
  // Computed only after both answers have been added, when each row holds both sides.
  for (auto& row : rows) row.differs = row.first != row.second;
  return rows;
}

std::string comparison_json(const std::vector<ComparedField>& rows) {
  std::string out = "[";
  for (const auto& r : rows) {
    if (out.size() > 1) out += ',';
    out += "{\"field\":" + json_string(r.field) + ",\"first\":" + json_string(r.first) +
           ",\"second\":" + json_string(r.second) + ",\"differs\":" + (r.differs ? "true" : "false") + '}';
  }
  return out + ']';
}

}  // namespace ltc::workbench
