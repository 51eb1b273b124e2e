/*
 * Serializes the display list to a line-based text file and reads it back, and filters text down
 * to the bytes a page can draw. Each item is one line: a one-letter tag followed by
 * blank-separated fields, written by ItemWriter and read by parse_item in the same order, so the
 * two must change together. Strings are %XX-escaped and byte arrays hex-encoded so no field holds
 * a blank. A malformed file throws base::PlatformError through bad_file. The file has a header
 * line, a size line, then "page" lines each followed by that page's items, and a closing "end".
 */
#include "report/display_list.h"

#include <charconv>
#include <fstream>
#include <sstream>

#include "base/errors.h"
#include "base/files.h"

namespace ltc::report {

void Page::add(Item item) { items.push_back(std::move(item)); }
namespace {

constexpr std::string_view kMagic = "OSTREL-DOCUMENT";
constexpr int kVersion = 1;

// Fields are separated by blanks, so every byte that could split or confuse a
// field is written as %XX; an empty field is "~".
std::string escape(std::string_view s) {
  if (s.empty()) return "~";
  static constexpr char kHex[] = "0123456789ABCDEF";
  std::string out;
  out.reserve(s.size());
  for (const char ch : s) {
    const auto c = static_cast<unsigned char>(ch);
    // '~' is escaped too, so a literal '~' is never read back as the empty marker; for example "a
    // b~" becomes "a%20b%7E".
    if (c <= 0x20 || c == '%' || c == '~' || c == 0x7F) {
      out += '%';
      out += kHex[c >> 4];
      out += kHex[c & 15];
    } else {
      out += ch;
    }
  }
  return out;
}

// Returns -1 for any non-hex character so the callers can reject it; lower case is accepted
// although escape writes only upper case.
int hex_value(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  return -1;
}

[[noreturn]] void bad_file(const std::string& why) {
  throw base::PlatformError("The document file is damaged: " + why + ".");
}

std::string unescape(std::string_view s) {
  if (s == "~") return {};
  std::string out;
  out.reserve(s.size());
  for (std::size_t i = 0; i < s.size(); ++i) {
    if (s[i] != '%') {
      out += s[i];
      continue;
    }
    // A '%' needs two more characters after it, so "ab%4" is rejected rather than read past the
    // end.
    if (i + 2 >= s.size()) bad_file("bad escape");
    const int hi = hex_value(s[i + 1]);
    const int lo = hex_value(s[i + 2]);
    if (hi < 0 || lo < 0) bad_file("bad escape");
    // hi * 16 + lo undoes escape: "%20" gives 32, a blank.
    out += static_cast<char>(hi * 16 + lo);
    i += 2;
  }
  return out;
}

std::string hex_bytes(const std::vector<std::uint8_t>& bytes) {
  // An empty array is written as "~", like an empty string, so the field is never empty.
  if (bytes.empty()) return "~";
  static constexpr char kHex[] = "0123456789ABCDEF";
  std::string out;
  out.reserve(bytes.size() * 2);
  for (const auto b : bytes) {
    out += kHex[b >> 4];
    out += kHex[b & 15];
  }
  return out;
}

std::vector<std::uint8_t> parse_hex(std::string_view s) {
  std::vector<std::uint8_t> out;
  if (s == "~") return out;
  // Each byte takes two digits, so an odd length cannot be whole bytes.
  if (s.size() % 2 != 0) bad_file("odd pixel data");
  out.reserve(s.size() / 2);
  for (std::size_t i = 0; i < s.size(); i += 2) {
    const int hi = hex_value(s[i]);
    const int lo = hex_value(s[i + 1]);
    if (hi < 0 || lo < 0) bad_file("bad pixel data");
    out.push_back(static_cast<std::uint8_t>(hi * 16 + lo));
  }
  return out;
}

std::string number(double v) {
  char buf[32];
  // std::to_chars with no format writes the shortest text that reads back as the same double, so
  // font sizes such as 6.667 survive the round trip.
  const auto res = std::to_chars(buf, buf + sizeof buf, v);
  return std::string(buf, res.ptr);
}

void write_color(std::ostringstream& out, const Color& c) {
  // int{} prints the channels as numbers; streamed as uint8_t they would come out as characters.
  out << ' ' << int{c.r} << ' ' << int{c.g} << ' ' << int{c.b};
}

struct ItemWriter {
  std::ostringstream& out;
  // Field order must match parse_item. The font name and the text end the line, and they are the
  // only free-form fields.
  void operator()(const TextRun& t) const {
    out << "T " << t.x << ' ' << t.baseline << ' ' << t.width << ' ' << number(t.font.size) << ' '
        << (t.font.bold ? 1 : 0) << ' ' << (t.font.italic ? 1 : 0) << ' ' << (t.font.underline ? 1 : 0);
    write_color(out, t.font.color);
    out << ' ' << escape(t.font.name) << ' ' << escape(t.text) << '\n';
  }
  void operator()(const Line& l) const {
    out << "L " << l.x1 << ' ' << l.y1 << ' ' << l.x2 << ' ' << l.y2 << ' ' << l.pen_width;
    write_color(out, l.color);
    out << '\n';
  }
  void operator()(const Rect& r) const {
    out << "R " << r.x << ' ' << r.y << ' ' << r.width << ' ' << r.height << ' ' << r.pen_width;
    write_color(out, r.pen);
    out << ' ' << (r.filled ? 1 : 0);
    write_color(out, r.fill);
    out << '\n';
  }
  void operator()(const Image& i) const {
    out << "I " << i.x << ' ' << i.y << ' ' << i.width << ' ' << i.height << ' ' << i.pixel_width << ' '
        << i.pixel_height << ' ' << escape(i.path) << ' ' << hex_bytes(i.rgba) << '\n';
  }
};

// Every blank ends a field, so two blanks in a row give an empty field, and an empty line gives a
// single empty field.
std::vector<std::string_view> split_fields(std::string_view line) {
  std::vector<std::string_view> fields;
  std::size_t pos = 0;
  while (pos <= line.size()) {
    const auto next = line.find(' ', pos);
    const auto end = next == std::string_view::npos ? line.size() : next;
    fields.push_back(line.substr(pos, end - pos));
    if (next == std::string_view::npos) break;
    pos = next + 1;
  }
  return fields;
}

class FieldReader {
 public:
  explicit FieldReader(std::vector<std::string_view> fields) : fields_(std::move(fields)) {}
  int integer() {
    const auto f = next();
    int v = 0;
    const auto res = std::from_chars(f.data(), f.data() + f.size(), v);
    // The whole field must be the number, so "12x" or an empty field is refused.
    if (res.ec != std::errc() || res.ptr != f.data() + f.size()) bad_file("bad number");
    return v;
  }
  double real() {
    const auto f = next();
    double v = 0;
    const auto res = std::from_chars(f.data(), f.data() + f.size(), v);
    if (res.ec != std::errc() || res.ptr != f.data() + f.size()) bad_file("bad number");
    return v;
  }
  std::uint8_t byte() {
    const int v = integer();
    // Colour channels must fit in 0 to 255.
    if (v < 0 || v > 255) bad_file("bad colour");
    return static_cast<std::uint8_t>(v);
  }
  // Any non-zero integer is true; the writer uses only 0 and 1.
  bool flag() { return integer() != 0; }
  Color color() {
    Color c;
    c.r = byte();
    c.g = byte();
    c.b = byte();
    return c;
  }
  std::string_view next() {
    if (index_ >= fields_.size()) bad_file("missing field");
    return fields_[index_++];
  }
  // Called after the last expected field, so a line with trailing fields is rejected.
  void finish() const {
    if (index_ != fields_.size()) bad_file("extra field");
  }

 private:
  std::vector<std::string_view> fields_;
  std::size_t index_ = 1;  // field 0 is the item tag
};

Item parse_item(std::string_view line) {
  auto fields = split_fields(line);
  // front() exists even for an empty line, which then fails as an unknown item.
  const std::string_view tag = fields.front();
  FieldReader in(std::move(fields));
  Item item;
  if (tag == "T") {
    TextRun t;
    t.x = in.integer();
    t.baseline = in.integer();
    t.width = in.integer();
    t.font.size = in.real();
    t.font.bold = in.flag();
    t.font.italic = in.flag();
    t.font.underline = in.flag();
    t.font.color = in.color();
    t.font.name = unescape(in.next());
    t.text = unescape(in.next());
    item = std::move(t);
  } else if (tag == "L") {
    Line l;
    l.x1 = in.integer();
    l.y1 = in.integer();
    l.x2 = in.integer();
    l.y2 = in.integer();
    l.pen_width = in.integer();
    l.color = in.color();
    item = l;
  } else if (tag == "R") {
    Rect r;
    r.x = in.integer();
    r.y = in.integer();
    r.width = in.integer();
    r.height = in.integer();
    r.pen_width = in.integer();
    r.pen = in.color();
    r.filled = in.flag();
    r.fill = in.color();
    item = r;
  } else if (tag == "I") {
    Image i;
    i.x = in.integer();
    i.y = in.integer();
    i.width = in.integer();
    i.height = in.integer();
    i.pixel_width = in.integer();
    i.pixel_height = in.integer();
    i.path = unescape(in.next());
    i.rgba = parse_hex(in.next());
    // Raw pixels must be exactly width × height × 4 bytes; when a file path is given, the pixel
    // data is not checked.
    if (i.path.empty() &&
        i.rgba.size() != static_cast<std::size_t>(i.pixel_width) * static_cast<std::size_t>(i.pixel_height) * 4)
      bad_file("pixel data of the wrong size");
    item = std::move(i);
  } else {
    bad_file("unknown item");
  }
  in.finish();
  return item;
}

bool drawable(unsigned char c) {
  // Bytes below 0x20, 0x7F and the five undefined bytes are dropped, and every other byte from
  // 0x80 up is kept.
  if (c < 0x20 || c == 0x7F) return false;
  return c != 0x81 && c != 0x8D && c != 0x8F && c != 0x90 && c != 0x9D;
}

}  // namespace

std::string drawable_text(std::string_view text) {
  std::string out;
  out.reserve(text.size());
  for (const char c : text) {
    // The tab is tested first because drawable would drop it as a control byte.
    if (c == '\t') {
      out += ' ';
    } else if (drawable(static_cast<unsigned char>(c))) {
      out += c;
    }
  }
  return out;
}

std::string serialize_document(const Document& doc) {
  std::ostringstream out;
  out << kMagic << ' ' << kVersion << '\n';
  out << "size " << doc.page_width << ' ' << doc.page_height << '\n';
  for (const Page& page : doc.pages) {
    out << "page\n";
    for (const Item& item : page.items) std::visit(ItemWriter{out}, item);
  }
  out << "end\n";
  return out.str();
}

Document parse_document(std::string_view bytes) {
  Document doc;
  std::vector<std::string_view> lines;
  std::size_t pos = 0;
  // Splits on '\n' only. A final newline adds no line, but an empty line becomes an unknown item,
  // or data after the end.
  while (pos < bytes.size()) {
    const auto nl = bytes.find('\n', pos);
    const auto end = nl == std::string_view::npos ? bytes.size() : nl;
    lines.push_back(bytes.substr(pos, end - pos));
    pos = end + 1;
  }
  if (lines.empty()) bad_file("empty file");
  {
    auto head = split_fields(lines[0]);
    if (head.size() != 2 || head[0] != kMagic) throw base::PlatformError("The file is not an Ostrel document.");
    int version = 0;
    // A version that does not parse leaves 0 and is refused by the range check.
    std::from_chars(head[1].data(), head[1].data() + head[1].size(), version);
    if (version < 1 || version > kVersion)
      throw base::PlatformError("The document file was written by a newer version of the engine.");
  }
  bool ended = false;
  for (std::size_t i = 1; i < lines.size(); ++i) {
    const std::string_view line = lines[i];
    // Anything after "end", even an empty line, is an error.
    if (ended) bad_file("data after the end");
    if (line == "end") {
      ended = true;
    } else if (line == "page") {
      doc.pages.emplace_back();
    } else if (line.starts_with("size ")) {
      FieldReader in(split_fields(line));
      doc.page_width = in.integer();
      doc.page_height = in.integer();
      in.finish();
    } else {
      // Items need a "page" line before them.
      if (doc.pages.empty()) bad_file("item before the first page");
      doc.pages.back().items.push_back(parse_item(line));
    }
  }
  // Without "end" the file is taken to be cut short.
  if (!ended) bad_file("the file is cut short");
  return doc;
}

void save_document(const Document& doc, const std::string& path) {
  base::write_file_atomic(path, serialize_document(doc));
}

void load_document(Document& doc, const std::string& path, bool append) {
  std::ifstream in(path, std::ios::binary);
  if (!in) throw base::PlatformError("Cannot open the document file " + path + ".");
  std::ostringstream bytes;
  bytes << in.rdbuf();
  // Parsing into a separate Document first means a damaged file throws before doc is touched.
  Document loaded = parse_document(bytes.str());
  if (!append) {
    doc = std::move(loaded);
    return;
  }
  // Only the pages move over; the loaded page size is dropped.
  for (Page& page : loaded.pages) doc.pages.push_back(std::move(page));
}

std::string page_text(const Page& page) {
  std::string out;
  for (const Item& item : page.items) {
    if (const auto* t = std::get_if<TextRun>(&item)) {
      // A newline goes between runs, with none before the first or after the last.
      if (!out.empty()) out += '\n';
      out += t->text;
    }
  }
  return out;
}

}  // namespace ltc::report
