// Byte-string helpers for the engine's Windows-1252 texts. Case mapping
// covers ASCII and the accented letters of code page 1252, never the locale.
#pragma once

#include <array>
#include <string>
#include <string_view>

namespace ltc::base {
namespace detail {

// Code page 1252 upper/lower pairs: ASCII letters, 0xE0-0xFE (but 0xF7) against
// 0xC0-0xDE (but 0xD7), and the three pairs of the 0x80 block.
constexpr unsigned char to_upper_byte(unsigned char c) {
  if (c >= 'a' && c <= 'z') return static_cast<unsigned char>(c - 32);
  if (c >= 0xE0 && c <= 0xFE && c != 0xF7) return static_cast<unsigned char>(c - 32);
  if (c == 0x9A) return 0x8A;  // s caron
  if (c == 0x9C) return 0x8C;  // oe
  if (c == 0x9E) return 0x8E;  // z caron
  if (c == 0xFF) return 0x9F;  // y diaeresis
  return c;
}

// to_upper_byte of every byte, for the comparisons and hashes that run on
// every key look-up.
inline constexpr std::array<unsigned char, 256> kUpper = [] {
  std::array<unsigned char, 256> table{};
  for (int c = 0; c < 256; ++c) table[c] = to_upper_byte(static_cast<unsigned char>(c));
  return table;
}();

}  // namespace detail

// Removes leading and trailing blanks (only ' '), as the old runtime's Trim.
// Without the blanks (' ') at either end; trim() the same as a string.
std::string_view trimmed(std::string_view text);
std::string trim(std::string_view text);
std::string ltrim(std::string_view text);
std::string rtrim(std::string_view text);

std::string upper(std::string_view text);
std::string lower(std::string_view text);

// The upper-case form of one byte; iequals compares these.
inline unsigned char upper_byte(char c) { return detail::kUpper[static_cast<unsigned char>(c)]; }
bool iequals(std::string_view a, std::string_view b);
// A hash that agrees with iequals: equal ignoring case, equal hash.
std::size_t ihash(std::string_view text);
// Position of `needle` in `haystack` ignoring case, or npos.
std::size_t ifind(std::string_view haystack, std::string_view needle);
bool icontains(std::string_view haystack, std::string_view needle);
bool istarts_with(std::string_view text, std::string_view prefix);

std::string replace_all(std::string_view text, std::string_view from, std::string_view to);

}  // namespace ltc::base
