/*
 * Implements the byte-string helpers with code page 1252 case rules: trimming of spaces only, case
 * mapping, case-insensitive comparison, hashing, search and prefix tests, and literal replacement.
 * Upper-casing and every case-insensitive comparison fold through detail::kUpper, so iequals,
 * ihash and ifind always agree. Lower-casing uses its own function, which mirrors to_upper_byte
 * range by range.
 */
#include "base/text.h"

#include <algorithm>
#include <array>

namespace ltc::base {
namespace {

// Maps each upper-case byte that to_upper_byte produces back to its lower-case form, so
// lower(upper(x)) returns x for lower-case letters. 0xD7 has no pair and stays as it is.
unsigned char to_lower_byte(unsigned char c) {
  if (c >= 'A' && c <= 'Z') return static_cast<unsigned char>(c + 32);
  if (c >= 0xC0 && c <= 0xDE && c != 0xD7) return static_cast<unsigned char>(c + 32);
  if (c == 0x8A) return 0x9A;
  if (c == 0x8C) return 0x9C;
  if (c == 0x8E) return 0x9E;
  if (c == 0x9F) return 0xFF;
  return c;
}

template <typename F>
std::string map_bytes(std::string_view text, F f) {
  std::string out(text);
  for (char& c : out) c = static_cast<char>(f(static_cast<unsigned char>(c)));
  return out;
}

}  // namespace

// Only ' ' is removed: tabs stay, and an all-blank text gives an empty string.
std::string ltrim(std::string_view text) {
  const auto start = text.find_first_not_of(' ');
  return start == std::string_view::npos ? std::string() : std::string(text.substr(start));
}

std::string rtrim(std::string_view text) {
  const auto end = text.find_last_not_of(' ');
  return end == std::string_view::npos ? std::string() : std::string(text.substr(0, end + 1));
}

// The result views the caller's text, which must outlive it.
std::string_view trimmed(std::string_view text) {
  while (!text.empty() && text.front() == ' ') text.remove_prefix(1);
  while (!text.empty() && text.back() == ' ') text.remove_suffix(1);
  return text;
}

std::string trim(std::string_view text) { return std::string(trimmed(text)); }

std::string upper(std::string_view text) {
  return map_bytes(text, [](unsigned char c) { return detail::kUpper[c]; });
}
std::string lower(std::string_view text) { return map_bytes(text, to_lower_byte); }

bool iequals(std::string_view a, std::string_view b) {
  if (a.size() != b.size()) return false;
  // Names are mostly spelt the same way: one block compare settles those.
  if (a == b) return true;
  // Bytes are compared directly first; the table is consulted only when they differ.
  return std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) {
    return x == y || detail::kUpper[static_cast<unsigned char>(x)] == detail::kUpper[static_cast<unsigned char>(y)];
  });
}

std::size_t ihash(std::string_view text) {
  // FNV-1a over the upper-case bytes.
  std::size_t hash = 14695981039346656037ull;
  for (const char c : text) {
    hash ^= detail::kUpper[static_cast<unsigned char>(c)];
    hash *= 1099511628211ull;
  }
  return hash;
}

// A naive scan, costing the haystack size times the needle size. An empty needle is found at 0.
// For "abcABC" and "CA", i = 2 matches 'c' as 'C' and then 'A', so the result is 2.
std::size_t ifind(std::string_view haystack, std::string_view needle) {
  if (needle.empty()) return 0;
  if (needle.size() > haystack.size()) return std::string_view::npos;
  const auto first = upper_byte(needle.front());
  for (std::size_t i = 0; i + needle.size() <= haystack.size(); ++i) {
    if (upper_byte(haystack[i]) != first) continue;
    if (std::equal(needle.begin() + 1, needle.end(), haystack.begin() + static_cast<std::ptrdiff_t>(i) + 1,
                   [](char a, char b) { return upper_byte(a) == upper_byte(b); })) {
      return i;
    }
  }
  return std::string_view::npos;
}

bool icontains(std::string_view haystack, std::string_view needle) {
  return ifind(haystack, needle) != std::string_view::npos;
}

bool istarts_with(std::string_view text, std::string_view prefix) {
  return text.size() >= prefix.size() && iequals(text.substr(0, prefix.size()), prefix);
}

// Case-sensitive and non-overlapping, scanning left to right. An empty from returns the text
// unchanged.
std::string replace_all(std::string_view text, std::string_view from, std::string_view to) {
  if (from.empty()) return std::string(text);
  std::string out;
  std::size_t pos = 0;
  while (true) {
    const auto hit = text.find(from, pos);
    if (hit == std::string_view::npos) break;
    out.append(text.substr(pos, hit - pos));
    out.append(to);
    pos = hit + from.size();
  }
  out.append(text.substr(pos));
  return out;
}

}  // namespace ltc::base
