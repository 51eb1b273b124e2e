// Conversion between the engine's Windows-1252 bytes and UTF-8 at the edges
// (rendering, XML, standard error).
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace ltc::base {

// Every byte maps; the five bytes undefined in code page 1252 (0x81, 0x8D,
// 0x8F, 0x90, 0x9D) map to the C1 control characters of the same value.
std::string cp1252_to_utf8(std::string_view bytes);

// The Unicode code point of one code page 1252 byte.
char16_t cp1252_code_unit(unsigned char byte);

// Appends one code point (below U+10000) as UTF-8.
void append_utf8(std::string& out, std::uint32_t code_point);

// UTF-8 back to code page 1252; a character outside it becomes "?" and an
// invalid UTF-8 sequence passes through byte by byte.
std::string utf8_to_cp1252(std::string_view text);
// The same into `out`, which keeps its room; `text` must not be a view of
// `out`.
void assign_cp1252_from_utf8(std::string& out, std::string_view text);

}  // namespace ltc::base
