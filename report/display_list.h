// The device-independent document: pages of positioned text runs, lines,
// rectangles and pictures in twips. Layout writes it once; the PDF, EMF and
// PNG renderers play the same list back, and it is saved to and loaded from a
// file of our own for the multi-client member documents.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

namespace ltc::report {

// Letter portrait in twips.
constexpr int kLetterWidth = 12240;
constexpr int kLetterHeight = 15840;

struct Color {
  std::uint8_t r = 0, g = 0, b = 0;
  friend bool operator==(const Color&, const Color&) = default;
};

struct FontStyle {
  std::string name = "Arial";
  double size = 10.0;  // points
  bool bold = false;
  bool italic = false;
  bool underline = false;
  Color color;
  friend bool operator==(const FontStyle&, const FontStyle&) = default;
};

// The bytes of `text` that a page can show: a tab becomes a blank; other
// control characters (line breaks included) and the five bytes code page
// 1252 leaves undefined (0x81, 0x8D, 0x8F, 0x90, 0x9D) are dropped, since
// fonts draw them as code boxes far taller than the line.
std::string drawable_text(std::string_view text);

// One run of text in one font; `text` holds Windows-1252 bytes. `x` is the
// left end and `baseline` the baseline, both in twips from the page's top
// left corner; `width` is the measured advance of the whole run.
struct TextRun {
  int x = 0;
  int baseline = 0;
  int width = 0;
  FontStyle font;
  std::string text;
  friend bool operator==(const TextRun&, const TextRun&) = default;
};

struct Line {
  int x1 = 0, y1 = 0, x2 = 0, y2 = 0;
  int pen_width = 15;  // twips; drawn at least one device pixel wide
  Color color;
  friend bool operator==(const Line&, const Line&) = default;
};

// Outline drawn when `pen_width` > 0; interior filled when `filled`.
struct Rect {
  int x = 0, y = 0, width = 0, height = 0;
  int pen_width = 15;
  Color pen;
  bool filled = false;
  Color fill{255, 255, 255};
  friend bool operator==(const Rect&, const Rect&) = default;
};

// A picture stretched into its rectangle: either a BMP or PNG file named by
// `path`, or raw pixels (8-bit RGBA rows, top row first) when `path` is empty.
struct Image {
  int x = 0, y = 0, width = 0, height = 0;
  std::string path;
  int pixel_width = 0, pixel_height = 0;
  std::vector<std::uint8_t> rgba;
  friend bool operator==(const Image&, const Image&) = default;
};

using Item = std::variant<TextRun, Line, Rect, Image>;

struct Page {
  std::vector<Item> items;
  // Appends an item. Out of line on purpose: GCC 12 reports a false
  // "maybe uninitialized" for the variant's growth path when it is inlined
  // into the layout code.
  void add(Item item);
  friend bool operator==(const Page&, const Page&) = default;
};

struct Document {
  int page_width = kLetterWidth;
  int page_height = kLetterHeight;
  std::vector<Page> pages;
  friend bool operator==(const Document&, const Document&) = default;
};

// Our document file: a versioned text format, one item per line, so member
// documents can be inspected and diffed. Throws base::PlatformError on a
// file that is not one of ours or of a newer version.
std::string serialize_document(const Document& doc);
Document parse_document(std::string_view bytes);

// Writes `doc` to `path` atomically. Throws base::PlatformError.
void save_document(const Document& doc, const std::string& path);

// Reads the file at `path` into `doc`: replacing it, or appending its pages
// when `append` is true (the page size of `doc` is kept then). Throws
// base::PlatformError when the file cannot be read or parsed.
void load_document(Document& doc, const std::string& path, bool append);

// Every text run of a page, in drawing order, joined by "\n": what a test or
// a golden case compares.
std::string page_text(const Page& page);

}  // namespace ltc::report
