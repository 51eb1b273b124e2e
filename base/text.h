// Byte-string helpers for the engine's Windows-1252 texts. Case mapping
// covers ASCII and the accented letters of code page 1252, never the locale.
#pragma once

#include <string>
#include <string_view>

namespace ltc::base {

// Removes leading and trailing blanks (only ' '), as the old runtime's Trim.
std::string trim(std::string_view text);
std::string ltrim(std::string_view text);
std::string rtrim(std::string_view text);

std::string upper(std::string_view text);
std::string lower(std::string_view text);

// The upper-case form of one byte; iequals compares these.
unsigned char upper_byte(char c);
bool iequals(std::string_view a, std::string_view b);
// A hash that agrees with iequals: equal ignoring case, equal hash.
std::size_t ihash(std::string_view text);
// Position of `needle` in `haystack` ignoring case, or npos.
std::size_t ifind(std::string_view haystack, std::string_view needle);
bool icontains(std::string_view haystack, std::string_view needle);
bool istarts_with(std::string_view text, std::string_view prefix);

std::string replace_all(std::string_view text, std::string_view from, std::string_view to);

}  // namespace ltc::base
