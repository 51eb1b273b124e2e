/*
 * Implements the relay text helpers. Free-text fields are cleaned one character at a time.
 * Separator-joined matrix strings can be read item by item or counted, digits are pulled from
 * option texts, and state names and postal codes are looked up both ways in one fixed table. The
 * matrix functions report problems through the supplied callback and still return a value.
 */
#include "ini/relay_text.h"

#include <algorithm>
#include <array>
#include <utility>

#include "base/text.h"
#include "base/vb_runtime.h"

namespace ltc::ini {
namespace {

struct State {
  std::string_view name;
  std::string_view code;
};

// Fifty states plus the District of Columbia. Both lookups scan the table in order and return the
// first match.
constexpr std::array<State, 51> kStates = {{
    {"Alabama", "AL"},        {"Alaska", "AK"},         {"Arizona", "AZ"},
    {"Arkansas", "AR"},       {"California", "CA"},     {"Colorado", "CO"},
    {"Connecticut", "CT"},    {"Delaware", "DE"},       {"District of Columbia", "DC"},
    {"Florida", "FL"},        {"Georgia", "GA"},        {"Hawaii", "HI"},
    {"Idaho", "ID"},          {"Illinois", "IL"},       {"Indiana", "IN"},
    {"Iowa", "IA"},           {"Kansas", "KS"},         {"Kentucky", "KY"},
    {"Louisiana", "LA"},      {"Maine", "ME"},          {"Maryland", "MD"},
    {"Massachusetts", "MA"},  {"Michigan", "MI"},       {"Minnesota", "MN"},
    {"Mississippi", "MS"},    {"Missouri", "MO"},       {"Montana", "MT"},
    {"Nebraska", "NE"},       {"Nevada", "NV"},         {"New Hampshire", "NH"},
    {"New Jersey", "NJ"},     {"New Mexico", "NM"},     {"New York", "NY"},
    {"North Carolina", "NC"}, {"North Dakota", "ND"},   {"Ohio", "OH"},
    {"Oklahoma", "OK"},       {"Oregon", "OR"},         {"Pennsylvania", "PA"},
    {"Rhode Island", "RI"},   {"South Carolina", "SC"}, {"South Dakota", "SD"},
    {"Tennessee", "TN"},      {"Texas", "TX"},          {"Utah", "UT"},
    {"Vermont", "VT"},        {"Virginia", "VA"},       {"Washington", "WA"},
    {"West Virginia", "WV"},  {"Wisconsin", "WI"},      {"Wyoming", "WY"},
}};

// A matrix that is empty, a single blank or the separator alone holds no items, and matrix_item
// then returns empty text without reporting.
bool has_no_items(std::string_view matrix) {
  return matrix.empty() || matrix == " " || matrix == std::string_view(&kMatrixSeparator, 1);
}

}  // namespace

// Each byte is replaced in place, so the result is as long as the input.
std::string clean_text_field(std::string_view text) {
  std::string out(text);
  for (char& c : out) {
    if (c == ';')
      c = ',';
    else if (c == '|' || c == '{' || c == '}')
      c = ' ';
    else if (c == '"')
      c = '\'';
  }
  return out;
}

std::string matrix_item(std::string_view matrix, int n, const MatrixProblem& report) {
  if (has_no_items(matrix)) return {};
  if (n < 1) {
    report("Error obtaining value for first client - no client information found.  Enter in clients to process.");
    return {};
  }
  std::string_view rest = matrix;
  std::string_view item;
  // Each pass takes the text before the next separator as the item and moves past it. With N, Y, N
  // and n = 2, the second pass yields Y.
  for (int position = 1; position <= n; ++position) {
    const auto sep = rest.find(kMatrixSeparator);
    // The matrix has fewer than n items: the last one is returned, and a problem is reported only
    // if positions remain. For n = 5 the third pass returns N and reports.
    if (sep == std::string_view::npos) {
      item = rest;
      if (position < n) {
        report("Error obtaining value '" + std::string(matrix) + "' for client " + std::to_string(n) +
               ".  Please check inputs and if a problem does not exist with inputs, call technical support.");
      }
      break;
    }
    item = rest.substr(0, sep);
    rest = rest.substr(sep + 1);
  }
  return std::string(item);
}

std::int16_t matrix_item_count(std::string_view matrix, std::string_view excluded_value, int excluded_position,
                               bool log_on, const MatrixProblem& report) {
  if (matrix.empty()) {
    if (log_on) report("Error obtaining the number of substrings in the input string.  Input string is empty.");
    return -1;
  }
  // Positions count from 1, so an excluded_position below 1 excludes nothing.
  std::int16_t count = 0;
  int position = 1;
  std::size_t start = 0;
  while (true) {
    const auto sep = matrix.find(kMatrixSeparator, start);
    // An item runs to the next separator or to the end, so a trailing separator yields one empty
    // final item.
    const auto item = matrix.substr(start, sep == std::string_view::npos ? std::string_view::npos : sep - start);
    if (item != excluded_value && position != excluded_position) ++count;
    if (sep == std::string_view::npos) break;
    start = sep + 1;
    ++position;
  }
  return count;
}

std::string find_number(std::string_view text, std::string_view fallback) {
  // Only the text before the first blank is scanned, and npos takes the whole text. Every
  // non-digit is skipped, so "5-years" gives "5".
  const auto blank = text.find(' ');
  const auto head = text.substr(0, blank);
  std::string digits;
  for (char c : head) {
    if (c >= '0' && c <= '9') digits += c;
  }
  // Text with no digits leaves digits empty, which is not numeric, so the fallback is returned.
  return base::IsNumeric(digits) ? digits : std::string(fallback);
}

std::string state_name_to_code(std::string_view name) {
  const std::string wanted = base::lower(base::trim(name));
  // The table's names are plain ASCII: lowered a letter at a time.
  const auto lowered_equal = [&](std::string_view table_name) {
    return table_name.size() == wanted.size() &&
           std::equal(table_name.begin(), table_name.end(), wanted.begin(), [](char t, char w) {
             return (t >= 'A' && t <= 'Z' ? static_cast<char>(t - 'A' + 'a') : t) == w;
           });
  };
  for (const auto& s : kStates) {
    if (lowered_equal(s.name)) return std::string(s.code);
  }
  return {};
}

std::string state_code_to_name(std::string_view code) {
  // Codes compare exactly after trimming and upper-casing, so "ny" finds New York.
  const std::string wanted = base::upper(base::trim(code));
  for (const auto& s : kStates) {
    if (s.code == wanted) return std::string(s.name);
  }
  return {};
}

std::string short_path_name(std::string_view path) { return std::string(path); }

}  // namespace ltc::ini
