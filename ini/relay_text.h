// Relay conventions: matrix strings, the cleaning of free-text fields, the
// state tables and the numeric extraction from option texts.
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>

namespace ltc::ini {

// Single bytes of code page 1252: the host splits on these exact bytes.
constexpr char kMatrixSeparator = '\xFB';
constexpr char kValueSeparator = '\xFD';

// Cleaning of the free-text relay fields: ";" becomes ",", "|", "{" and "}"
// become blanks, double quotes become "'".
std::string clean_text_field(std::string_view text);

// Reports a matrix problem at severity 2 and carries on.
using MatrixProblem = std::function<void(const std::string& text)>;

// Item n (from 1) of a matrix string; see the body for the messages. (gfstrExtractInfoFromVTMatrix)
std::string matrix_item(std::string_view matrix, int n, const MatrixProblem& report);
// Items that differ from `excluded_value` and stand elsewhere than
// `excluded_position`; -1 for an empty matrix (reported only when `log_on`). (gfGetNumItemsInVTMatrix)
std::int16_t matrix_item_count(std::string_view matrix, std::string_view excluded_value, int excluded_position,
                               bool log_on, const MatrixProblem& report);

// The digits of the text up to its first blank, or `fallback` when there are
// none: "90 days" gives "90", "Lifetime" the fallback. (gfstrFindNumber)
std::string find_number(std::string_view text, std::string_view fallback);

// Postal code of a state name ("new york " gives "NY"), and back ("ny" gives
// "New York"); an empty text for anything not in the tables. (gfstrStateNameToCode)
std::string state_name_to_code(std::string_view name);
// gfstrStateCodeToStateName
std::string state_code_to_name(std::string_view code);

// There are no short path names here: the path is returned unchanged. (gfstrGetShortPathName)
std::string short_path_name(std::string_view path);

}  // namespace ltc::ini
