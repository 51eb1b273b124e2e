#include "batch/json_lines.h"

#include <simdjson.h>

#include <array>
#include <charconv>
#include <cstdint>
#include <cstring>
#include <limits>
#include <nlohmann/json.hpp>
#include <unordered_map>
#include <vector>

#include "base/cp1252.h"
#include "batch/key_index.h"

namespace ltc::batch {
namespace {

using Json = nlohmann::ordered_json;
using Parsed = std::variant<CaseRequest, LineError>;

constexpr std::string_view kNotJson = "The line is not JSON.";
constexpr std::string_view kNotObject = "The line is not a JSON object.";
constexpr std::string_view kNoCommand = "The case has no \"command\".";

LineError unknown_command(std::string_view command, std::optional<std::string> id) {
  std::string text = "Unknown command \"";
  text += command;
  text += "\": a case is CALCLTC, CALCSCENARIO, GROUPCALC or SUGGESTPRODUCT.";
  return LineError{std::move(text), std::move(id)};
}

LineError not_a_scalar(std::string_view key, std::optional<std::string> id) {
  std::string text = "The value of \"";
  text += key;
  text += "\" is not a text, a number or a boolean.";
  return LineError{std::move(text), std::move(id)};
}

// ---- Reading through a JSON document: the whole of any line the quick
// reader below leaves alone (invalid lines, nested values, odd numbers).

std::string relay_text(const Json& value) {
  if (value.is_string()) return base::utf8_to_cp1252(value.get_ref<const std::string&>());
  if (value.is_boolean()) return value.get<bool>() ? "True" : "False";
  if (value.is_null()) return {};
  return value.dump();
}

// What a UTF-8 lead byte promises: how many continuation bytes follow (0 for
// a byte that starts no character) and the range the first of them must lie
// in (the rest lie in 0x80-0xBF); the narrower ranges rule out overlong
// forms, surrogates and code points past U+10FFFF.
struct Utf8Lead {
  std::size_t continuation = 0;
  unsigned char low = 0x80;
  unsigned char high = 0xBF;
};

constexpr Utf8Lead utf8_lead(unsigned char b) {
  if (b >= 0xC2 && b <= 0xDF) return {1, 0x80, 0xBF};
  if (b == 0xE0) return {2, 0xA0, 0xBF};
  if (b == 0xED) return {2, 0x80, 0x9F};
  if (b >= 0xE1 && b <= 0xEF) return {2, 0x80, 0xBF};
  if (b == 0xF0) return {3, 0x90, 0xBF};
  if (b >= 0xF1 && b <= 0xF3) return {3, 0x80, 0xBF};
  if (b == 0xF4) return {3, 0x80, 0x8F};
  return {};
}

// The offset of the first byte that starts no valid UTF-8 character (of a
// character cut short, its first byte); nullopt for valid text.
std::optional<std::size_t> invalid_utf8_at(std::string_view text) {
  std::size_t i = 0;
  while (i < text.size()) {
    const auto b = static_cast<unsigned char>(text[i]);
    if (b < 0x80) {
      ++i;
      continue;
    }
    const Utf8Lead lead = utf8_lead(b);
    if (lead.continuation == 0) return i;
    for (std::size_t k = 1; k <= lead.continuation; ++k) {
      if (i + k >= text.size()) return i;
      const auto c = static_cast<unsigned char>(text[i + k]);
      if (c < (k == 1 ? lead.low : 0x80) || c > (k == 1 ? lead.high : 0xBF)) return i;
    }
    i += lead.continuation + 1;
  }
  return std::nullopt;
}

LineError not_utf8(std::string_view line, std::size_t at) {
  constexpr std::string_view kHex = "0123456789ABCDEF";
  const auto b = static_cast<unsigned char>(line[at]);
  std::string text = "The line is not valid UTF-8: the byte at offset ";
  text += std::to_string(at);
  text += " (0x";
  text += kHex[b >> 4];
  text += kHex[b & 0xF];
  text += ") is not part of a valid character.";
  return LineError{std::move(text), std::nullopt};
}

// Reads a line through to its first number that the JSON readers cannot
// hold: past a double's range (1e400), or a whole number past the 64-bit
// integers, whose last digits would be lost. Such a number is valid JSON,
// so it is named with the key whose value holds it.
class NumberRange {
 public:
  // The error for the line's first such number; nullopt when there is none
  // (or the line is no JSON text at all).
  static std::optional<LineError> check(std::string_view line) {
    NumberRange range;
    Json::sax_parse(line, &range);
    return std::move(range.error_);
  }

  bool null() { return true; }
  bool boolean(bool) { return true; }
  bool number_integer(Json::number_integer_t) { return true; }
  bool number_unsigned(Json::number_unsigned_t value) {
    return value <= static_cast<Json::number_unsigned_t>(std::numeric_limits<std::int64_t>::max()) ||
           out_of_range(std::to_string(value));
  }
  // A whole number read as a double is one too large for the integers.
  bool number_float(Json::number_float_t, const std::string& text) {
    return text.find_first_of(".eE") != std::string::npos || out_of_range(text);
  }
  bool string(std::string&) { return true; }
  bool binary(Json::binary_t&) { return true; }
  bool start_object(std::size_t) { return enter(); }
  bool end_object() { return leave(); }
  bool start_array(std::size_t) { return enter(); }
  bool end_array() { return leave(); }
  bool key(std::string& key) {
    if (depth_ == 1) key_ = key;
    return true;
  }
  bool parse_error(std::size_t, const std::string& token, const nlohmann::detail::exception& e) {
    // 406: a number past a double's range.
    if (e.id == 406) out_of_range(token);
    return false;
  }

 private:
  bool enter() {
    ++depth_;
    return true;
  }
  bool leave() {
    --depth_;
    return true;
  }
  bool out_of_range(const std::string& number) {
    // A number standing alone is no object: that is said of the line.
    if (depth_ == 0) return false;
    error_ = LineError{"The number of \"" + key_ + "\" is out of range: " + number + ".", std::nullopt};
    return false;
  }

  int depth_ = 0;
  std::string key_;
  std::optional<LineError> error_;
};

Parsed parse_with_document(std::string_view line) {
  if (const auto at = invalid_utf8_at(line)) return not_utf8(line, *at);
  if (auto range = NumberRange::check(line)) return std::move(*range);
  Json j = Json::parse(line, nullptr, false);
  if (j.is_discarded()) return LineError{std::string(kNotJson), std::nullopt};
  if (!j.is_object()) return LineError{std::string(kNotObject), std::nullopt};
  CaseRequest request;
  if (const auto it = j.find("id"); it != j.end()) request.id = it->is_string() ? it->get<std::string>() : it->dump();
  const auto command = j.find("command");
  if (command == j.end() || !command->is_string()) return LineError{std::string(kNoCommand), request.id};
  const auto parsed = parse_command(command->get_ref<const std::string&>());
  if (!parsed) return unknown_command(command->get_ref<const std::string&>(), request.id);
  request.c.command = *parsed;
  for (const auto& [key, value] : j.items()) {
    if (key == "command" || key == "id") continue;
    if (key == "explain") {
      request.explain = value.is_boolean() ? value.get<bool>() : false;
      continue;
    }
    if (value.is_object() || value.is_array()) return not_a_scalar(key, request.id);
    request.c.keys.emplace_back(base::utf8_to_cp1252(key), relay_text(value));
  }
  return request;
}

// ---- The quick reader: a flat object of texts, numbers, booleans and nulls.

// The next number token of a valid JSON text from `pos` on, skipping strings.
std::string_view next_number(std::string_view text, std::size_t& pos) {
  while (pos < text.size()) {
    const char c = text[pos];
    if (c == '"') {
      for (++pos; pos < text.size() && text[pos] != '"'; ++pos) {
        if (text[pos] == '\\') ++pos;
      }
      ++pos;
    } else if (c == '-' || (c >= '0' && c <= '9')) {
      const std::size_t start = pos;
      while (pos < text.size() && std::string_view("0123456789+-.eE").find(text[pos]) != std::string_view::npos) ++pos;
      return text.substr(start, pos - start);
    } else {
      ++pos;
    }
  }
  return {};
}

// A number as the document reader would write it back, e.g. 1.50 as "1.5"
// and 1e2 as "100.0"; nullopt when that reader would not take it.
std::optional<std::string> number_text(std::string_view token) {
  const Json number = Json::parse(token, nullptr, false);
  if (number.is_discarded() || !number.is_number()) return std::nullopt;
  return number.dump();
}

// One value of the line, kept as the JSON reader gave it.
struct Value {
  simdjson::dom::element element;
  std::size_t number = 0;  // where a number's text stands in State::numbers
};

struct Field {
  std::string_view key;
  Value value;
};

}  // namespace

struct LineParser::State {
  simdjson::dom::parser parser;
  std::vector<Field> fields;
  std::vector<std::string> numbers;
  std::array<std::uint64_t, 4> key_marks{};  // one bit per key seen, by a hash of a few of its bytes
  KeyIndex places;                           // the fields by key, for long lines

  // nullopt when the line needs the document reader.
  std::optional<Parsed> parse(std::string_view line);
  // Where `key` already stands among the fields, or fields.size().
  std::size_t place_of(std::string_view key);
};

std::size_t LineParser::State::place_of(std::string_view key) {
  constexpr std::size_t kScanned = 32;
  if (fields.size() < kScanned) {
    const auto byte = [&](std::size_t i) -> std::size_t { return static_cast<unsigned char>(key[i]); };
    const std::size_t hash = key.empty() ? 0 : key.size() * 31 + byte(key.size() - 1) * 7 + byte(key.size() / 2);
    const std::uint64_t mark = std::uint64_t{1} << (hash & 63);
    std::uint64_t& marks = key_marks[(hash >> 6) & 3];
    const bool maybe_seen = (marks & mark) != 0;
    marks |= mark;
    if (!maybe_seen) return fields.size();
    for (std::size_t i = 0; i < fields.size(); ++i) {
      if (fields[i].key == key) return i;
    }
    return fields.size();
  }
  const auto hash_of = [](std::string_view text) {
    return static_cast<std::uint32_t>(std::hash<std::string_view>{}(text));
  };
  if (places.size() == 0) {
    for (std::size_t i = 0; i < fields.size(); ++i) places.add(i, hash_of(fields[i].key));
  }
  const std::uint32_t hash = hash_of(key);
  const std::size_t at = places.find(hash, [&](std::size_t i) { return fields[i].key == key; });
  if (at != KeyIndex::npos) return at;
  places.add(fields.size(), hash);
  return fields.size();
}

std::optional<Parsed> LineParser::State::parse(std::string_view line) {
  using simdjson::dom::element_type;
  simdjson::dom::element root;
  simdjson::dom::object object;
  if (parser.parse(line.data(), line.size()).get(root) != simdjson::SUCCESS ||
      root.get_object().get(object) != simdjson::SUCCESS) {
    return std::nullopt;
  }
  fields.clear();
  places.clear();
  numbers.clear();
  key_marks = {};
  std::optional<Value> id, command, explain;
  std::size_t number_pos = 0;
  for (const auto field : object) {
    Value value{field.value};
    switch (field.value.type()) {
      case element_type::ARRAY:
      case element_type::OBJECT:
        return std::nullopt;
      case element_type::UINT64:  // past the 64-bit integers: the document reader names it
        return std::nullopt;
      case element_type::INT64:
      case element_type::DOUBLE: {
        const std::string_view token = next_number(line, number_pos);
        // A whole number read as a double is one past the 64-bit integers.
        if (field.value.type() == element_type::DOUBLE && token.find_first_of(".eE") == std::string_view::npos) {
          return std::nullopt;
        }
        auto text = number_text(token);
        if (!text) return std::nullopt;
        value.number = numbers.size();
        numbers.push_back(std::move(*text));
        break;
      }
      default:
        break;
    }
    if (field.key == "id") {
      id = value;
    } else if (field.key == "command") {
      command = value;
    } else if (field.key == "explain") {
      explain = value;
    } else if (const std::size_t at = place_of(field.key); at < fields.size()) {
      fields[at].value = value;
    } else {
      fields.push_back(Field{field.key, value});
    }
  }

  CaseRequest request;
  if (id) {
    switch (id->element.type()) {
      case element_type::STRING:
        request.id = std::string(id->element.get_string().value_unsafe());
        break;
      case element_type::BOOL:
        request.id = id->element.get_bool().value_unsafe() ? "true" : "false";
        break;
      case element_type::NULL_VALUE:
        request.id = "null";
        break;
      default:
        request.id = numbers[id->number];
        break;
    }
  }
  std::string_view command_text;
  if (!command || command->element.get_string().get(command_text) != simdjson::SUCCESS) {
    return LineError{std::string(kNoCommand), std::move(request.id)};
  }
  const auto parsed = parse_command(command_text);
  if (!parsed) return unknown_command(command_text, std::move(request.id));
  request.c.command = *parsed;
  if (explain) {
    bool on = false;
    request.explain = explain->element.get_bool().get(on) == simdjson::SUCCESS && on;
  }
  request.c.keys.reserve(fields.size());
  for (auto& f : fields) {
    auto& [key, text] = request.c.keys.emplace_back();
    base::assign_cp1252_from_utf8(key, f.key);
    switch (f.value.element.type()) {
      case element_type::STRING:
        base::assign_cp1252_from_utf8(text, f.value.element.get_string().value_unsafe());
        break;
      case element_type::BOOL:
        text.assign(f.value.element.get_bool().value_unsafe() ? "True" : "False");
        break;
      case element_type::NULL_VALUE:
        break;
      default:
        text = std::move(numbers[f.value.number]);
        break;
    }
  }
  return request;
}

LineParser::LineParser() : state_(std::make_unique<State>()) {}
LineParser::~LineParser() = default;
LineParser::LineParser(LineParser&&) noexcept = default;
LineParser& LineParser::operator=(LineParser&&) noexcept = default;

Parsed LineParser::parse(std::string_view line) {
  if (auto quick = state_->parse(line)) return std::move(*quick);
  return parse_with_document(line);
}

Parsed parse_case_line(std::string_view line) { return LineParser().parse(line); }

void skip_byte_order_mark(std::string& first_line) {
  constexpr std::string_view kMark = "\xEF\xBB\xBF";
  if (first_line.starts_with(kMark)) first_line.erase(0, kMark.size());
}

bool is_blank_line(std::string_view line) { return line.find_first_not_of(" \t") == std::string_view::npos; }

// ---- Writing: the line is built in one string, escaped as JSON text with
// non-ASCII characters written as UTF-8.

namespace {

// An ASCII byte, escaped where JSON text needs it (control characters as
// \u00xx in lower case).
void append_ascii(std::string& out, char c) {
  switch (c) {
    case '"':
      out += "\\\"";
      return;
    case '\\':
      out += "\\\\";
      return;
    case '\b':
      out += "\\b";
      return;
    case '\f':
      out += "\\f";
      return;
    case '\n':
      out += "\\n";
      return;
    case '\r':
      out += "\\r";
      return;
    case '\t':
      out += "\\t";
      return;
    default:
      break;
  }
  if (static_cast<unsigned char>(c) < 0x20) {
    constexpr std::string_view kHex = "0123456789abcdef";
    out += "\\u00";
    out += kHex[static_cast<unsigned char>(c) >> 4];
    out += kHex[static_cast<unsigned char>(c) & 0xF];
    return;
  }
  out += c;
}

// The bytes a JSON text holds as they are: ASCII from the blank on, quote
// and backslash apart.
constexpr std::array<bool, 256> kPlain = [] {
  std::array<bool, 256> plain{};
  for (int b = 0x20; b < 0x80; ++b) plain[static_cast<std::size_t>(b)] = b != '"' && b != '\\';
  return plain;
}();

bool plain(unsigned char b) { return kPlain[b]; }

// Whether all eight bytes of `w` are plain, tested together.
bool plain_word(std::uint64_t w) {
  constexpr std::uint64_t kOnes = 0x0101010101010101u;
  constexpr std::uint64_t kHighs = 0x8080808080808080u;
  const auto has_zero = [](std::uint64_t v) { return (v - kOnes) & ~v & kHighs; };
  const std::uint64_t below_space = (w - kOnes * 0x20) & ~w & kHighs;
  return ((w & kHighs) | below_space | has_zero(w ^ (kOnes * '"')) | has_zero(w ^ (kOnes * '\\'))) == 0;
}

// The end of the plain bytes from `i` on. Most texts are plain throughout:
// their last bytes are tested as one word too, the text's last eight.
std::size_t plain_run(std::string_view bytes, std::size_t i) {
  const auto word_at = [&](std::size_t at) {
    std::uint64_t word = 0;
    std::memcpy(&word, bytes.data() + at, 8);
    return word;
  };
  const std::size_t n = bytes.size();
  for (; i + 8 <= n; i += 8) {
    if (!plain_word(word_at(i))) break;
  }
  if (i + 8 > n && n >= 8 && plain_word(word_at(n - 8))) return n;
  while (i < n && plain(static_cast<unsigned char>(bytes[i]))) ++i;
  return i;
}

bool is_plain(std::string_view bytes) { return plain_run(bytes, 0) == bytes.size(); }

}  // namespace

void append_cp1252(std::string& out, std::string_view bytes) {
  out += '"';
  std::size_t i = 0;
  while (i < bytes.size()) {
    const std::size_t run = plain_run(bytes, i);
    out.append(bytes.data() + i, run - i);
    if (run == bytes.size()) break;
    const auto b = static_cast<unsigned char>(bytes[run]);
    if (b < 0x80) {
      append_ascii(out, bytes[run]);
    } else {
      base::append_utf8(out, base::cp1252_code_unit(b));
    }
    i = run + 1;
  }
  out += '"';
}

namespace {

constexpr std::string_view kReplacement = "\xEF\xBF\xBD";

// UTF-8 text as a quoted JSON string. An invalid sequence becomes U+FFFD:
// the bytes of an unfinished character are dropped, and the byte that broke
// it is read again as the start of the next one.
void append_utf8_text(std::string& out, std::string_view text) {
  out += '"';
  if (is_plain(text)) {  // most ids and every command
    out += text;
    out += '"';
    return;
  }
  std::size_t accepted = out.size();  // the output after the last whole character
  std::size_t pending = 0;            // bytes of an unfinished character
  int needed = 0;                     // continuation bytes still to come
  unsigned char low = 0x80;
  unsigned char high = 0xBF;
  for (std::size_t i = 0; i < text.size(); ++i) {
    const auto b = static_cast<unsigned char>(text[i]);
    bool valid = true;
    if (needed == 0) {
      if (b < 0x80) {
        append_ascii(out, text[i]);
        accepted = out.size();
        continue;
      }
      const Utf8Lead lead = utf8_lead(b);
      needed = static_cast<int>(lead.continuation);
      low = lead.low, high = lead.high;
      valid = needed != 0;
    } else if (b >= low && b <= high) {
      low = 0x80, high = 0xBF;
      --needed;
    } else {
      valid = false;
    }
    if (valid) {
      out += static_cast<char>(b);
      ++pending;
      if (needed == 0) accepted = out.size(), pending = 0;
      continue;
    }
    if (pending > 0) --i;
    out.resize(accepted);
    out += kReplacement;
    accepted = out.size();
    pending = 0;
    needed = 0;
  }
  if (needed != 0) {
    out.resize(accepted);
    out += kReplacement;
  }
  out += '"';
}

template <typename Integer>
void append_integer(std::string& out, Integer value) {
  char digits[24];
  const auto end = std::to_chars(std::begin(digits), std::end(digits), value).ptr;
  out.append(digits, end);
}

// Calls emit(first, last) for each distinct key of `items` in the order of
// first appearance: a key given twice keeps its first place and takes its
// last value, as a JSON object filled key by key does.
template <typename Item, typename Emit>
void for_each_kept(const std::vector<Item>& items, auto key_of, Emit emit) {
  constexpr std::size_t kScanned = 32;
  const std::size_t n = items.size();
  if (n <= kScanned) {
    std::uint32_t repeats = 0;  // bit j: item j's key came before
    for (std::size_t i = 0; i < n; ++i) {
      if ((repeats >> i & 1) != 0) continue;
      const auto& key = key_of(items[i]);
      std::size_t last = i;
      for (std::size_t j = i + 1; j < n; ++j) {
        // A repeat of another key cannot be one of this key.
        if ((repeats >> j & 1) == 0 && key_of(items[j]) == key) {
          last = j;
          repeats |= std::uint32_t{1} << j;
        }
      }
      emit(items[i], items[last]);
    }
    return;
  }
  std::unordered_map<std::string_view, std::size_t> last;
  for (std::size_t i = 0; i < n; ++i) last[key_of(items[i])] = i;
  for (std::size_t i = 0; i < n; ++i) {
    const auto it = last.find(key_of(items[i]));
    if (it == last.end()) continue;
    emit(items[i], items[it->second]);
    last.erase(it);
  }
}

using KeyValue = std::pair<std::string, std::string>;

// Copies `text` to `to` and tells whether all its bytes are plain, eight at
// a time: a text of a word or more ends with its last eight bytes,
// overlapping the word before.
bool copy_plain(std::string_view text, char* to) {
  const std::size_t n = text.size();
  if (n < 8) {
    bool all_plain = true;
    for (std::size_t i = 0; i < n; ++i) {
      to[i] = text[i];
      all_plain &= plain(static_cast<unsigned char>(text[i]));
    }
    return all_plain;
  }
  const auto copy_word = [&](std::size_t at) {
    std::uint64_t word = 0;
    std::memcpy(&word, text.data() + at, 8);
    std::memcpy(to + at, &word, 8);
    return plain_word(word);
  };
  bool all_plain = true;
  for (std::size_t i = 0; i + 8 <= n; i += 8) all_plain &= copy_word(i);
  return copy_word(n - 8) && all_plain;
}

// "key":"value". Plain texts, nearly all of them, go in one piece: the
// member's room is filled with quotes and the texts copied between them.
void append_member(std::string& out, std::string_view key, std::string_view value) {
  const std::size_t at = out.size();
  out.append(key.size() + value.size() + 5, '"');
  char* const key_at = out.data() + at + 1;
  const bool plain_key = copy_plain(key, key_at);
  if (plain_key && copy_plain(value, key_at + key.size() + 3)) {
    key_at[key.size() + 1] = ':';
    return;
  }
  out.resize(at);
  append_cp1252(out, key);
  out += ':';
  append_cp1252(out, value);
}

void append_keys(std::string& out, const std::vector<KeyValue>& keys) {
  out += '{';
  bool first = true;
  for_each_kept(
      keys, [](const KeyValue& kv) -> const std::string& { return kv.first; },
      [&](const KeyValue& at, const KeyValue& value) {
        if (!first) out += ',';
        first = false;
        append_member(out, at.first, value.second);
      });
  out += '}';
}

void append_head(std::string& out, std::size_t line, const std::optional<std::string>& id) {
  out += "{\"line\":";
  append_integer(out, line);
  if (id) {
    out += ",\"id\":";
    append_utf8_text(out, *id);
  }
}

// Room for the answer's line as written, escapes apart.
std::size_t answer_size(const CaseRequest& request, const CaseAnswer& answer) {
  const auto keys_size = [](const std::vector<KeyValue>& keys) {
    std::size_t n = 2;
    for (const auto& [key, value] : keys) n += key.size() + value.size() + 6;
    return n;
  };
  std::size_t n = 160 + (request.id ? request.id->size() : 0) + keys_size(answer.updates);
  for (const auto& section : answer.premiums) n += section.name.size() + 4 + keys_size(section.keys);
  for (const auto& m : answer.messages) n += m.key.size() + m.text.size() + 40;
  return n;
}

}  // namespace

std::string answer_line(std::size_t line, const CaseRequest& request, const CaseAnswer& answer,
                        std::string_view worksheet) {
  std::string out;
  append_answer_line(out, line, request, answer, worksheet);
  return out;
}

void append_answer_line(std::string& out, std::size_t line, const CaseRequest& request, const CaseAnswer& answer,
                        std::string_view worksheet) {
  out.reserve(out.size() + answer_size(request, answer) + worksheet.size());
  append_head(out, line, request.id);
  out += ",\"command\":";
  append_utf8_text(out, command_code(request.c.command));
  out += ",\"status\":";
  append_integer(out, answer.status);
  out += ",\"updates\":";
  append_keys(out, answer.updates);
  out += ",\"premiums\":{";
  bool first = true;
  for_each_kept(
      answer.premiums, [](const Section& s) -> const std::string& { return s.name; },
      [&](const Section& at, const Section& section) {
        if (!first) out += ',';
        first = false;
        append_cp1252(out, at.name);
        out += ':';
        append_keys(out, section.keys);
      });
  out += "},\"messages\":[";
  first = true;
  for (const auto& m : answer.messages) {
    out += first ? "{\"severity\":" : ",{\"severity\":";
    first = false;
    append_integer(out, m.severity);
    out += ",\"key\":";
    append_cp1252(out, m.key);
    out += ",\"text\":";
    append_cp1252(out, m.text);
    out += '}';
  }
  out += ']';
  if (!worksheet.empty()) {
    out += ",\"worksheet\":";
    out += worksheet;
  }
  out += '}';
}

std::string error_line(std::size_t line, const LineError& error) {
  std::string out;
  out.reserve(64 + error.text.size());
  append_head(out, line, error.id);
  out += ",\"error\":";
  append_utf8_text(out, error.text);
  out += '}';
  return out;
}

}  // namespace ltc::batch
