// The JSON Lines reader and writer against a plain JSON-document version of
// both (below, in this file only): the same results for every line and every
// answer, corner cases and random ones alike.
#include "batch/json_lines.h"

#include <gtest/gtest.h>
#include <simdjson.h>

#include <algorithm>
#include <array>
#include <charconv>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <nlohmann/json.hpp>
#include <random>

#include "base/cp1252.h"

namespace ltc::batch {
namespace {

// ---- The reference: one JSON document per line, in and out.

using Json = nlohmann::ordered_json;

// Maps one JSON member value to the relay text the parser must give: strings converted from UTF-8
// to Windows-1252, booleans to "True" or "False", null to empty, and anything else (numbers here)
// to the library's compact dump.
std::string reference_relay_text(const Json& value) {
  if (value.is_string()) return base::utf8_to_cp1252(value.get_ref<const std::string&>());
  if (value.is_boolean()) return value.get<bool>() ? "True" : "False";
  if (value.is_null()) return {};
  return value.dump();
}

// The first byte at which no UTF-8 character of one to four bytes starts,
// as simdjson validates them.
std::optional<std::size_t> reference_invalid_utf8(std::string_view line) {
  // At each offset, tries lengths 1 to 4 until simdjson accepts the slice as UTF-8, then jumps
  // past that character; a slice that would run past the line's end counts as a failure. For
  // "\xC3\xA9", length 1 fails and length 2 passes, so i advances by 2.
  for (std::size_t i = 0; i < line.size();) {
    std::size_t length = 1;
    while (length <= 4 && (i + length > line.size() || !simdjson::validate_utf8(line.data() + i, length))) ++length;
    // No length up to four formed a character, so i is the offset of the byte to report; "\xFF"
    // fails at every length.
    if (length > 4) return i;
    i += length;
  }
  return std::nullopt;
}

// The first number in an object that the JSON readers cannot hold, met
// before the line's first syntax error: beyond a double, or a whole number
// beyond the 64-bit integers. Found by a scan of the text, the key being
// the last key of the line's own object.
std::optional<LineError> reference_out_of_range(std::string_view line) {
  // The scan covers the whole line unless nlohmann reports a syntax error, in which case it stops
  // at that error's byte position. An out_of_range exception is caught too and leaves the scan on
  // the whole line.
  std::size_t stop = line.size();
  try {
    const Json parsed = Json::parse(line);
  } catch (const Json::parse_error& e) {
    stop = e.byte;
  } catch (const Json::out_of_range&) {
  }
  // depth counts the braces and brackets that are open; key remains the last key of the top-level
  // object, so an error names the member whose value holds the number.
  int depth = 0;
  std::string key;
  for (std::size_t i = 0; i < line.size() && i < stop; ++i) {
    const char c = line[i];
    if (c == '"') {
      // Steps over backslash escapes two bytes at a time, so \" inside a string does not end it.
      std::size_t end = i + 1;
      while (end < line.size() && line[end] != '"') end += line[end] == '\\' ? 2 : 1;
      const std::string_view token = line.substr(i, end + 1 - i);
      std::size_t after = end + 1;
      while (after < line.size() && (line[after] == ' ' || line[after] == '\t')) ++after;
      // Only a string at depth 1 that is followed, after blanks and tabs, by a colon is a key of
      // the line's own object; nested keys and string values leave key as it was.
      if (depth == 1 && after < line.size() && line[after] == ':') {
        key = Json::parse(token, nullptr, false).is_string() ? Json::parse(token).get<std::string>() : "";
      }
      // Resumes after the closing quote, so digits and brackets inside strings are never counted.
      i = end;
    } else if (c == '{' || c == '[') {
      ++depth;
    } else if (c == '}' || c == ']') {
      --depth;
    } else if (c == '-' || (c >= '0' && c <= '9')) {
      std::size_t end = i;
      while (end < line.size() && std::string_view("0123456789+-.eE").find(line[end]) != std::string_view::npos) ++end;
      const std::string number(line.substr(i, end - i));
      bool beyond = false;
      // With no fraction or exponent the number is whole, and it is beyond when it does not fit a
      // signed 64-bit integer, e.g. 9223372036854775808 or -9223372036854775809.
      if (number.find_first_of(".eE") == std::string::npos) {
        std::int64_t whole = 0;
        beyond =
            std::from_chars(number.data(), number.data() + number.size(), whole).ec == std::errc::result_out_of_range;
      } else {
        // Any other number is beyond only when strtod overflows to infinity, as 1e400 does; 1e-400
        // underflows to a finite value and passes.
        beyond = std::isinf(std::strtod(number.c_str(), nullptr));
      }
      // depth > 0 leaves out numbers outside any object, such as the whole line "12". The error
      // carries no id, as the id is not read before this point.
      if (beyond && depth > 0)
        return LineError{"The number of \"" + key + "\" is out of range: " + number + ".", std::nullopt};
      // Set to the last byte of the number, so the loop's ++i moves to the byte after it.
      i = end - 1;
    }
  }
  return std::nullopt;
}

// Checks a line in a fixed order, invalid UTF-8 first, then numbers out of range, then JSON
// syntax, then the shape of the object, its command and its values; the first check that fails
// decides the error text.
std::variant<CaseRequest, LineError> reference_parse(std::string_view line) {
  if (const auto at = reference_invalid_utf8(line)) {
    char hex[3];
    // Three bytes hold two uppercase hex digits and the terminator, e.g. "FF" for the byte 0xFF.
    std::snprintf(hex, sizeof hex, "%02X", static_cast<unsigned char>(line[*at]));
    return LineError{"The line is not valid UTF-8: the byte at offset " + std::to_string(*at) + " (0x" + hex +
                         ") is not part of a valid character.",
                     std::nullopt};
  }
  if (auto range = reference_out_of_range(line)) return *range;
  // The parse that does not throw: with no callback and exceptions off, bad syntax gives a
  // discarded value.
  Json j = Json::parse(line, nullptr, false);
  if (j.is_discarded()) return LineError{"The line is not JSON.", std::nullopt};
  if (!j.is_object()) return LineError{"The line is not a JSON object.", std::nullopt};
  CaseRequest request;
  // A string id is used as it stands; any other id is kept as its JSON dump, so 7 becomes "7".
  if (const auto it = j.find("id"); it != j.end()) request.id = it->is_string() ? it->get<std::string>() : it->dump();
  const auto command = j.find("command");
  // The id is read before the command is looked at, so a line without a usable command still gets
  // its id back on the error.
  if (command == j.end() || !command->is_string()) return LineError{"The case has no \"command\".", request.id};
  const auto parsed = parse_command(command->get_ref<const std::string&>());
  if (!parsed) {
    return LineError{"Unknown command \"" + command->get<std::string>() +
                         "\": a case is CALCLTC, CALCSCENARIO, GROUPCALC or SUGGESTPRODUCT.",
                     request.id};
  }
  request.c.command = *parsed;
  // Members come in the order the ordered_json keeps. explain is true only for the boolean true,
  // so the text "true" gives false.
  for (const auto& [key, value] : j.items()) {
    if (key == "command" || key == "id") continue;
    if (key == "explain") {
      request.explain = value.is_boolean() ? value.get<bool>() : false;
      continue;
    }
    // The first object or array value ends the case with an error that names its key.
    if (value.is_object() || value.is_array()) {
      return LineError{"The value of \"" + key + "\" is not a text, a number or a boolean.", request.id};
    }
    // Both key and value go to the relay as Windows-1252 bytes.
    request.c.keys.emplace_back(base::utf8_to_cp1252(key), reference_relay_text(value));
  }
  return request;
}

std::string utf8(std::string_view bytes) { return base::cp1252_to_utf8(bytes); }

// Compact output with no ASCII escaping; the replace handler writes U+FFFD for invalid UTF-8
// instead of throwing, which matters for ids and error texts that come from CSV lines.
std::string dump(const Json& j) { return j.dump(-1, ' ', false, Json::error_handler_t::replace); }

// ordered_json keeps the order of insertion, so the keys come out as line, id (when there is one),
// command, status, updates, premiums, messages and worksheet (when it is not empty).
std::string reference_answer(std::size_t line, const CaseRequest& request, const CaseAnswer& answer,
                             std::string_view worksheet) {
  Json j;
  j["line"] = line;
  if (request.id) j["id"] = *request.id;
  j["command"] = std::string(command_code(request.c.command));
  j["status"] = answer.status;
  Json updates = Json::object();
  // Assigning a repeated key again keeps the key's first place and takes the last value, which is
  // what the writer must match.
  for (const auto& [key, value] : answer.updates) updates[utf8(key)] = utf8(value);
  j["updates"] = std::move(updates);
  Json premiums = Json::object();
  for (const auto& section : answer.premiums) {
    Json keys = Json::object();
    for (const auto& [key, value] : section.keys) keys[utf8(key)] = utf8(value);
    premiums[utf8(section.name)] = std::move(keys);
  }
  j["premiums"] = std::move(premiums);
  Json messages = Json::array();
  for (const auto& m : answer.messages) {
    messages.push_back(Json{{"severity", m.severity}, {"key", utf8(m.key)}, {"text", utf8(m.text)}});
  }
  j["messages"] = std::move(messages);
  // The worksheet is parsed and dumped again, so the comparison holds only when answer_line copies
  // compact JSON as it stands.
  if (!worksheet.empty()) j["worksheet"] = Json::parse(worksheet);
  return dump(j);
}

// The error line has only line, the id when there is one, and error.
std::string reference_error(std::size_t line, const LineError& error) {
  Json j;
  j["line"] = line;
  if (error.id) j["id"] = *error.id;
  j["error"] = error.text;
  return dump(j);
}

// ---- Comparing.

void expect_same_reading(LineParser& parser, const std::string& line) {
  SCOPED_TRACE(testing::Message() << "line: " << testing::PrintToString(line));
  const auto got = parser.parse(line);
  const auto want = reference_parse(line);
  // Case and error must agree before their contents are compared; on a mismatch, ASSERT leaves the
  // function.
  ASSERT_EQ(got.index(), want.index());
  if (const auto* w = std::get_if<LineError>(&want)) {
    const auto& g = std::get<LineError>(got);
    EXPECT_EQ(g.text, w->text);
    EXPECT_EQ(g.id, w->id);
    return;
  }
  const auto& g = std::get<CaseRequest>(got);
  const auto& w = std::get<CaseRequest>(want);
  EXPECT_EQ(g.id, w.id);
  EXPECT_EQ(g.explain, w.explain);
  EXPECT_EQ(g.c.command, w.c.command);
  EXPECT_EQ(g.c.keys, w.c.keys);
}

TEST(JsonLinesReading, CornerCasesAsTheDocumentReaderReadsThem) {
  const std::vector<std::string> lines = {
      R"({"command":"CALCLTC","a":"b"})",
      " \t{\"command\" : \"calcltc\" , \"a\" : \"b\" }\r\n ",
      "\xEF\xBB\xBF{\"command\":\"CALCLTC\"}",
      "",
      "   ",
      R"({"command":"CALCLTC"} x)",
      R"({"command":"CALCLTC"}{})",
      R"({"command":"CALCLTC",})",
      R"({"command":"CALCLTC" "a":"b"})",
      R"({'command':'CALCLTC'})",
      R"([{"command":"CALCLTC"}])",
      R"("CALCLTC")",
      "12",
      "null",
      "{}",
      R"({"id":7})",
      R"({"id":"x","command":"NOPE"})",
      R"({"id":1.50,"command":5})",
      R"({"id":null,"command":"CALCLTC","id":true})",
      R"({"id":{"a":1},"command":"CALCLTC"})",
      R"({"command":"CALCLTC","command":"-groupcalc","command":"SUGGESTPRODUCT"})",
      R"({"command":"CALCLTC","explain":true,"explain":false})",
      R"({"command":"CALCLTC","explain":"true"})",
      R"({"command":"CALCLTC","explain":[1],"explain":true})",
      R"({"command":"CALCLTC","a":"1","b":"2","a":"3"})",
      R"({"command":"CALCLTC","a":[1,2],"a":"x"})",
      R"({"command":"CALCLTC","a":"x","b":{"c":1},"d":[]})",
      R"({"command":"CALCLTC","\u0069d":"escaped","i\u0064":"again"})",
      R"({"command":"CALCLTC","a":1.50,"b":1e2,"c":-0,"d":-0.0,"e":0.1,"f":1E+2,"g":2.5e-3})",
      R"({"command":"CALCLTC","a":12345678901234567890,"b":123456789012345678901234567890})",
      R"({"command":"CALCLTC","a":-9223372036854775808,"b":-9223372036854775809,"c":18446744073709551616})",
      R"({"command":"CALCLTC","a":1e400})",
      R"({"command":"CALCLTC","a":-1e400})",
      R"({"command":"CALCLTC","a":1e-400,"b":4.9e-324,"c":1.7976931348623157e308})",
      R"({"command":"CALCLTC","a":01})",
      R"({"command":"CALCLTC","a":1.})",
      R"({"command":"CALCLTC","a":.5})",
      R"({"command":"CALCLTC","a":+1})",
      R"({"command":"CALCLTC","a":1x})",
      R"({"command":"CALCLTC","a":true,"b":false,"c":null})",
      R"({"command":"CALCLTC","a":tru})",
      R"({"command":"CALCLTC","a":truex})",
      R"({"command":"CALCLTC","a":nul})",
      R"({"command":"CALCLTC","a":"\"\\\/\b\f\n\r\t"})",
      R"({"command":"CALCLTC","a":"\u0000b","\u0000":"c"})",
      R"({"command":"CALCLTC","a":"\u00e9\u20ac\u4e2d\ud83d\ude00"})",
      R"({"command":"CALCLTC","a":"\ud800"})",
      R"({"command":"CALCLTC","a":"\udc00"})",
      R"({"command":"CALCLTC","a":"\ud800\u0041"})",
      R"({"command":"CALCLTC","a":"\uZZZZ"})",
      R"({"command":"CALCLTC","a":"\x"})",
      "{\"command\":\"CALCLTC\",\"a\":\"tab\there\"}",
      std::string("{\"command\":\"CALCLTC\",\"a\":\"nul") + '\0' + "here\"}",
      "{\"command\":\"CALCLTC\",\"a\":\"del\x7Fhere\"}",
      "{\"command\":\"CALCLTC\",\"a\":\"caf\xC3\xA9 \xE2\x82\xAC \xF0\x9F\x98\x80\"}",
      "{\"command\":\"CALCLTC\",\"a\":\"bad \xFF\"}",
      "{\"command\":\"CALCLTC\",\"a\":\"overlong \xC0\xAF\"}",
      "{\"command\":\"CALCLTC\",\"a\":\"surrogate \xED\xA0\x80\"}",
      "{\"command\":\"CALCLTC\",\"a\":\"cut \xE2\x82\"}",
      "{\"command\":\"CALCLTC\",\"\xC3\xA9t\xC3\xA9\":\"key\"}",
      std::string("{\"command\":\"CALCLTC\",\"a\":\"b\"}") + '\0',
      "{\"command\":\"CALCLTC\",\"a\":\"b\"}\xC2\xA0",
      std::string(3000, '[') + std::string(3000, ']'),
      "{\"command\":\"CALCLTC\",\"a\":" + std::string(3000, '[') + std::string(3000, ']') + "}",
  };
  // One parser serves every line, so any buffer kept from an earlier line must not change how a
  // later line is read.
  LineParser parser;
  for (const auto& line : lines) expect_same_reading(parser, line);
}

TEST(JsonLinesReading, LongLinesWithRepeatedKeys) {
  std::string line = R"({"command":"CALCLTC")";
  // 200 members over keys k0 to k69: k0 to k59 appear three times, and k60 to k69 appear twice.
  for (int i = 0; i < 200; ++i) line += ",\"k" + std::to_string(i % 70) + "\":\"" + std::to_string(i) + "\"";
  line += '}';
  LineParser parser;
  expect_same_reading(parser, line);
}

// Random lines: mostly well-formed flat objects with every kind of value,
// repeated keys and escapes; one line in four is wild (nested values, bytes
// that are not UTF-8, lone surrogates, numbers out of range, damage).
class LineMaker {
 public:
  explicit LineMaker(unsigned seed) : rng_(seed) {}

  std::string line() {
    // One line in four is wild, which allows nested values, wild text pieces, the out-of-range
    // number and damage.
    wild_ = pick(4) == 0;
    std::string s = pick(4) == 0 ? " " : "";
    s += '{';
    const std::size_t fields = pick(12);
    // Up to 11 other members plus the command. One line in ten forces the command last; otherwise
    // it may stand anywhere. Random keys may also be "command", which makes repeats.
    const std::size_t command_at = pick(10) == 0 ? fields : pick(fields + 1);
    for (std::size_t i = 0; i <= fields; ++i) {
      if (i > 0) s += pick(8) == 0 ? " , " : ",";
      if (i == command_at) {
        s += R"("command":)";
        s += command();
      } else {
        s += key();
        s += pick(8) == 0 ? " : " : ":";
        s += value(0);
      }
    }
    s += '}';
    if (pick(4) == 0) s += "\t ";
    if (wild_) damage(s);
    return s;
  }

 private:
  // Uniform over 0 to n - 1, so n must be at least 1.
  std::size_t pick(std::size_t n) { return std::uniform_int_distribution<std::size_t>(0, n - 1)(rng_); }

  std::string command() {
    static constexpr std::array<std::string_view, 8> kCommands = {
        R"("CALCLTC")",      R"("-calcscenario")", R"("GroupCalc")", R"("SUGGESTPRODUCT")",
        R"("ILLUSTRATION")", R"("CALC\u004CTC")",  R"("caf\u00e9")", "1"};
    // Three picks in four give "CALCLTC"; otherwise any of the eight, including unknown names, an
    // escaped spelling and the number 1.
    return std::string(kCommands[pick(4) == 0 ? pick(kCommands.size()) : 0]);
  }

  std::string key() {
    static constexpr std::array<std::string_view, 10> kKeys = {
        R"("command")",     R"("id")",     R"("explain")", R"("a")",        R"("b")",
        R"("LTC.Product")", R"("\u0061")", R"("")",        R"("k\u00e9y")", R"("k\u00E9y")"};
    // One key in three is random text; the list holds the batch's own keys, escaped spellings and
    // the empty key.
    if (pick(3) == 0) return text();
    return std::string(kKeys[pick(kKeys.size())]);
  }

  std::string value(int depth) {
    // Cases 8 and 9 can be reached only on wild lines below depth 2, so nesting is at most two
    // deep; cases 4 to 7 fall to the default, so half of the values on tame lines are text.
    switch (pick(wild_ && depth < 2 ? 10 : 8)) {
      case 0:
        return command();
      case 1:
        return number();
      case 2:
        return random_number();
      case 3:
        return pick(3) == 0 ? "true" : pick(2) == 0 ? "false" : "null";
      case 8:
        return "[" + value(depth + 1) + (pick(2) == 0 ? "," + value(depth + 1) : "") + "]";
      case 9:
        return "{" + key() + ":" + value(depth + 1) + "}";
      default:
        return text();
    }
  }

  // Every shape of number; the last is out of range.
  std::string number() {
    static constexpr std::string_view kNumbers =
        "0 -0 1 -1 1.5 1.50 -0.0 1e2 1E-2 1e+2 0.1 3.14159265358979323846 9223372036854775807 "
        "9223372036854775808 -9223372036854775809 18446744073709551615 18446744073709551616 1e308 5e-324 "
        "1e-400 123456789012345678901234567890 100 2.5e10 1e309";
    std::vector<std::string_view> numbers;
    // Splits on spaces; the missing final space is handled by clamping npos to the size.
    for (std::size_t from = 0; from < kNumbers.size();) {
      const std::size_t to = std::min(kNumbers.find(' ', from), kNumbers.size());
      numbers.push_back(kNumbers.substr(from, to - from));
      from = to + 1;
    }
    // Tame lines leave out the last entry, so 1e309 appears only on wild lines.
    return std::string(numbers[pick(wild_ ? numbers.size() : numbers.size() - 1)]);
  }

  std::string random_number() {
    std::string s = pick(3) == 0 ? "-" : "";
    s += std::to_string(pick(1000000));
    // An optional fraction with zero to two leading zeros, e.g. "12" + "." + "00" + "45" gives
    // 12.0045.
    if (pick(2) == 0) s += "." + std::string(pick(3), '0') + std::to_string(pick(1000));
    if (pick(3) == 0) s += std::string(pick(2) == 0 ? "e" : "E") + (pick(2) == 0 ? "-" : "") + std::to_string(pick(30));
    return s;
  }

  std::string text() {
    static constexpr std::array<std::string_view, 15> kEscapes = {
        "\\\"",   "\\\\",    "\\/",     "\\b",     "\\f",     "\\n",     "\\r",
        "\\t",    "\\u0000", "\\u001f", "\\u00e9", "\\u20AC", "\\u4e2d", "\\ud83d\\ude00",
        "\\uFFFD"};
    static constexpr std::array<std::string_view, 5> kRaw = {"\xC3\xA9", "\xE2\x82\xAC", "\xF0\x9F\x98\x80",
                                                             "\xE4\xB8\xAD", "\x7F"};
    static constexpr std::array<std::string_view, 8> kWild = {"\\ud800", "\\udc00",  "\\uZZ00",      "\\x",
                                                              "\xFF",    "\xC0\xAF", "\xED\xA0\x80", "\x01"};
    std::string s = "\"";
    const std::size_t n = pick(10);
    for (std::size_t i = 0; i < n; ++i) {
      // Case 8 only on wild lines; cases 2 to 7 give a letter A to Z, so six pieces in eight are
      // letters.
      switch (pick(wild_ ? 9 : 8)) {
        case 0:
          s += kEscapes[pick(kEscapes.size())];
          break;
        case 1:
          s += kRaw[pick(kRaw.size())];
          break;
        case 8:
          s += kWild[pick(kWild.size())];
          break;
        default:
          s += static_cast<char>('A' + pick(26));
          break;
      }
    }
    return s + "\"";
  }

  // Truncates the line, inserts any byte, erases a byte or appends trailing text; cases 4 and 5
  // leave the line as it is, so two wild lines in three are damaged.
  void damage(std::string& s) {
    switch (pick(6)) {
      case 0:
        s.resize(pick(s.size() + 1));
        break;
      case 1:
        s.insert(s.begin() + static_cast<std::ptrdiff_t>(pick(s.size() + 1)), static_cast<char>(pick(256)));
        break;
      case 2:
        if (!s.empty()) s.erase(s.begin() + static_cast<std::ptrdiff_t>(pick(s.size())));
        break;
      case 3:
        s += pick(2) == 0 ? "x" : "{}";
        break;
      default:
        break;
    }
  }

  std::mt19937 rng_;
  bool wild_ = false;
};

TEST(JsonLinesReading, RandomLinesAsTheDocumentReaderReadsThem) {
  LineMaker maker(20260615);
  LineParser parser;
  for (int i = 0; i < 5000; ++i) {
    expect_same_reading(parser, maker.line());
    // Stops at the first failure so that one difference does not flood the output.
    if (HasFailure()) break;
  }
}

// ---- Writing.

class AnswerMaker {
 public:
  explicit AnswerMaker(unsigned seed) : rng_(seed) {}

  std::string bytes() {
    // A few short texts recur so that keys repeat; the rest are any bytes.
    if (pick(3) == 0) return std::string(1, static_cast<char>('a' + pick(3)));
    std::string s;
    const std::size_t n = pick(12);
    // Up to 11 bytes; one in four is any byte, and the rest are printable ASCII from 32 to 126.
    for (std::size_t i = 0; i < n; ++i) s += static_cast<char>(pick(4) == 0 ? pick(256) : ' ' + pick(95));
    return s;
  }

  std::vector<std::pair<std::string, std::string>> keys() {
    // Usually 0 to 7 pairs, and one time in eight 0 to 59; short texts that recur make keys
    // repeat.
    std::vector<std::pair<std::string, std::string>> k(pick(pick(8) == 0 ? 60 : 8));
    for (auto& [key, value] : k) key = bytes(), value = bytes();
    return k;
  }

  CaseAnswer answer() {
    CaseAnswer a;
    a.status = static_cast<int>(pick(2000)) - 1000;
    a.updates = keys();
    a.premiums.resize(pick(5));
    for (auto& section : a.premiums) section.name = bytes(), section.keys = keys();
    a.messages.resize(pick(3));
    for (auto& m : a.messages) m.severity = static_cast<int>(pick(6)) - 1, m.key = bytes(), m.text = bytes();
    return a;
  }

  CaseRequest request() {
    CaseRequest r;
    // One of the first four BatchCommand values.
    r.c.command = static_cast<BatchCommand>(pick(4));
    if (pick(2) == 0) r.id = bytes();
    return r;
  }

  // A serialized value such as the worksheet's.
  std::string worksheet() {
    // Half of the answers have no worksheet, which tests the case where the writer has nothing to
    // copy.
    if (pick(2) == 0) return {};
    Json parts = Json::array();
    for (std::size_t i = pick(3); i > 0; --i) {
      Json step;
      step["figure"] = utf8(bytes());
      step["value"] = static_cast<double>(pick(1000000)) / static_cast<double>(1 + pick(1000)) - 300.0;
      step["places"] = static_cast<int>(pick(5)) - 1;
      step["note"] = nullptr;
      parts.push_back(Json{{"part", utf8(bytes())}, {"steps", Json::array({step})}});
    }
    // Compact, as answer_line expects; the texts pass through utf8, so the worksheet is valid
    // UTF-8.
    return parts.dump();
  }

  std::size_t pick(std::size_t n) { return std::uniform_int_distribution<std::size_t>(0, n - 1)(rng_); }

 private:
  std::mt19937 rng_;
};

TEST(JsonLinesWriting, RandomAnswersAsTheDocumentWriterWritesThem) {
  AnswerMaker maker(20260615);
  for (int i = 0; i < 3000; ++i) {
    const std::size_t line = maker.pick(100000);
    const CaseRequest request = maker.request();
    const CaseAnswer answer = maker.answer();
    const std::string worksheet = maker.worksheet();
    ASSERT_EQ(answer_line(line, request, answer, worksheet), reference_answer(line, request, answer, worksheet));
    // Two random byte strings make text that may not be UTF-8; the error carries the request's id.
    const LineError error{maker.bytes() + maker.bytes(), request.id};
    ASSERT_EQ(error_line(line, error), reference_error(line, error));
  }
}

// Text that is not UTF-8 (an id or an error from a CSV line) is written with
// U+FFFD for each broken sequence, the byte that broke it read again.
TEST(JsonLinesWriting, BrokenUtf8InAnIdOrError) {
  // Lone continuation and lead bytes, sequences cut short or broken by '(', overlong, surrogate
  // and above-U+10FFFF forms, and bytes that need JSON escapes; each is used both as error text
  // and as id.
  const std::vector<std::string> texts = {
      "\xFF",         "\x80",           "\xC3",
      "\xC3(",        "\xE2\x82",       "\xE2\x82(",
      "\xE2(\xA1",    "\xF0\x9F\x98",   "\xF0\x9F\x98(",
      "\xED\xA0\x80", "\xC0\xAF",       "\xF4\x90\x80\x80",
      "\xF5\x80",     "a\xE0\x9F\x80z", "\xC3\xA9\xFF\xC3\xA9",
      "\xC3\xC3\xA9", "\"\\\x1F\x7F/",
  };
  for (const auto& text : texts) {
    SCOPED_TRACE(testing::PrintToString(text));
    const LineError error{text, text};
    EXPECT_EQ(error_line(3, error), reference_error(3, error));
  }
}

// Texts are tested for escapes a word at a time: one byte to escape or to
// convert, before, in and after each word of a long key or value.
TEST(JsonLinesWriting, OneByteToEscapeAnywhereInLongTexts) {
  const std::string plain = "Semi-Annual Premium Net";  // 23 bytes
  // The quote and backslash need escapes, the newline needs a control escape, 0x7F passes
  // unescaped, and 0xE9 and 0x80 become multibyte UTF-8.
  for (const char odd : {'"', '\\', '\n', '\x7F', '\xE9', '\x80'}) {
    for (std::size_t at = 0; at < plain.size(); ++at) {
      std::string text = plain;
      text[at] = odd;
      CaseAnswer answer;
      // Places the odd byte in a key, in a value, and split across a pair: the key ends with the
      // odd byte and the value starts with it. substr(0, 9) is "Semi-Annu".
      answer.updates = {{text, plain}, {plain.substr(0, 9), text}, {text.substr(0, at + 1), text.substr(at)}};
      const CaseRequest request;
      SCOPED_TRACE(testing::PrintToString(text));
      // A default request has no id, so the line holds no "id" key.
      EXPECT_EQ(answer_line(1, request, answer), reference_answer(1, request, answer, {}));
    }
  }
}

}  // namespace
}  // namespace ltc::batch
