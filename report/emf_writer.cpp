#include "report/emf_writer.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstring>
#include <map>
#include <optional>

#include "base/cp1252.h"

namespace ltc::report {
namespace {

// Record types of the enhanced metafile format.
enum : std::uint32_t {
  EMR_HEADER = 1,
  EMR_SETWINDOWEXTEX = 9,
  EMR_SETWINDOWORGEX = 10,
  EMR_SETVIEWPORTEXTEX = 11,
  EMR_SETVIEWPORTORGEX = 12,
  EMR_EOF = 14,
  EMR_SETMAPMODE = 17,
  EMR_SETBKMODE = 18,
  EMR_SETTEXTALIGN = 22,
  EMR_SETTEXTCOLOR = 24,
  EMR_MOVETOEX = 27,
  EMR_SELECTOBJECT = 37,
  EMR_CREATEPEN = 38,
  EMR_CREATEBRUSHINDIRECT = 39,
  EMR_DELETEOBJECT = 40,
  EMR_RECTANGLE = 43,
  EMR_LINETO = 54,
  EMR_STRETCHDIBITS = 81,
  EMR_EXTCREATEFONTINDIRECTW = 82,
  EMR_EXTTEXTOUTW = 84,
};

constexpr std::uint32_t kMapAnisotropic = 8;
constexpr std::uint32_t kTransparent = 1;
constexpr std::uint32_t kTextAlignBaseline = 24;
constexpr std::uint32_t kNullBrush = 0x80000005;
constexpr std::uint32_t kNullPen = 0x80000008;
constexpr std::uint32_t kSrcCopy = 0x00CC0020;

// Device coordinates, not money: the nearest whole twip.
std::int32_t nearest_twip(double twips) { return static_cast<std::int32_t>(std::floor(twips + 0.5)); }

std::uint32_t colorref(const Color& c) {
  return std::uint32_t{c.r} | (std::uint32_t{c.g} << 8) | (std::uint32_t{c.b} << 16);
}

constexpr char16_t kDescription[] = u"Ostrel\0Proposal page\0";
constexpr std::uint32_t kDescriptionChars = sizeof kDescription / sizeof kDescription[0];
// The header record with its description; a multiple of 4 bytes.
constexpr std::uint32_t kHeaderFixedSize = 108;
constexpr std::uint32_t kHeaderSize = kHeaderFixedSize + kDescriptionChars * 2;

// The metafile in one growing buffer: the header's place kept at the front
// and filled in last, each record's fields written in place and its size
// set when it ends.
class EmfBuilder {
 public:
  static constexpr std::size_t kRoomAfterPicture = 16384;

  EmfBuilder() {
    bytes_.reserve(32768);
    bytes_.resize(kHeaderSize);
  }

  void begin(std::uint32_t type) {
    record_start_ = bytes_.size();
    u32(type);
    u32(0);  // the size, set by end()
  }
  void end() {
    put_u32(record_start_ + 4, static_cast<std::uint32_t>(bytes_.size() - record_start_));
    ++count_;
  }
  void simple(std::uint32_t type, std::initializer_list<std::int32_t> values) {
    begin(type);
    for (const auto v : values) i32(v);
    end();
  }

  void u8(std::uint8_t v) { bytes_.push_back(static_cast<char>(v)); }
  void u16(std::uint16_t v) {
    const char b[2] = {static_cast<char>(v & 0xFF), static_cast<char>(v >> 8)};
    bytes_.append(b, 2);
  }
  void u32(std::uint32_t v) {
    const char b[4] = {static_cast<char>(v & 0xFF), static_cast<char>((v >> 8) & 0xFF),
                       static_cast<char>((v >> 16) & 0xFF), static_cast<char>(v >> 24)};
    bytes_.append(b, 4);
  }
  void i32(std::int32_t v) { u32(static_cast<std::uint32_t>(v)); }
  void f32(float v) {
    std::uint32_t bits;
    std::memcpy(&bits, &v, 4);
    u32(bits);
  }
  void rect(std::int32_t l, std::int32_t t, std::int32_t r, std::int32_t b) {
    i32(l);
    i32(t);
    i32(r);
    i32(b);
  }
  // Zero bytes up to the next multiple of 4 from the record's start.
  void pad4() {
    while ((bytes_.size() - record_start_) % 4 != 0) u8(0);
  }
  // `n` bytes appended to the record for the caller to fill.
  // A picture's bits are most of a page: the buffer grows to fit them, not
  // to twice its size.
  char* grow(std::size_t n) {
    const std::size_t at = bytes_.size();
    if (at + n > bytes_.capacity()) bytes_.reserve(at + n + kRoomAfterPicture);
    bytes_.resize(at + n);
    return bytes_.data() + at;
  }

  std::uint32_t new_handle() { return next_handle_++; }

  std::string finish(int page_width, int page_height) {
    begin(EMR_EOF);
    u32(0);   // no palette entries
    u32(16);  // offset of the (empty) palette
    u32(20);  // size of this record, repeated last
    end();

    std::string file = std::move(bytes_);
    bytes_.clear();
    bytes_.reserve(kHeaderSize);
    u32(EMR_HEADER);
    u32(kHeaderSize);
    rect(0, 0, page_width - 1, page_height - 1);  // bounds, device units
    // Frame in hundredths of a millimetre: twips * 2540 / 1440.
    rect(0, 0, page_width * 127 / 72, page_height * 127 / 72);
    u32(0x464D4520);  // " EMF"
    u32(0x00010000);
    u32(static_cast<std::uint32_t>(file.size()));
    u32(count_ + 1);
    u16(static_cast<std::uint16_t>(next_handle_));
    u16(0);
    u32(kDescriptionChars);
    u32(kHeaderFixedSize);
    u32(0);           // palette entries
    i32(page_width);  // reference device in pixels: the sheet at 1440 dpi
    i32(page_height);
    i32((page_width * 127 + 3600) / 7200);  // and in whole millimetres
    i32((page_height * 127 + 3600) / 7200);
    u32(0);  // no pixel format
    u32(0);
    u32(0);                         // not OpenGL
    i32(page_width * 12700 / 720);  // micrometres, exact for twips
    i32(page_height * 12700 / 720);
    for (const char16_t c : kDescription) u16(c);
    std::memcpy(file.data(), bytes_.data(), kHeaderSize);
    return file;
  }

 private:
  void put_u32(std::size_t at, std::uint32_t v) {
    for (int i = 0; i < 4; ++i) bytes_[at + static_cast<std::size_t>(i)] = static_cast<char>((v >> (8 * i)) & 0xFF);
  }

  std::string bytes_;
  std::size_t record_start_ = 0;
  std::uint32_t count_ = 0;
  std::uint32_t next_handle_ = 1;  // handle 0 is the metafile itself
};

// 8-bit RGBA rows, top row first, owned elsewhere.
struct PixelView {
  int width = 0, height = 0;
  const std::uint8_t* rgba = nullptr;
};

class PageWriter {
 public:
  PageWriter(EmfBuilder& emf, TextMeasurer& measurer, const PictureFiles& picture_files)
      : emf_(emf), measurer_(measurer), picture_files_(picture_files) {}

  void operator()(const TextRun& t) {
    const std::string drawn = drawable_text(t.text);
    if (drawn.empty()) return;
    select_font(t.font);
    if (!text_color_ || *text_color_ != colorref(t.font.color)) {
      text_color_ = colorref(t.font.color);
      emf_.simple(EMR_SETTEXTCOLOR, {static_cast<std::int32_t>(*text_color_)});
    }
    // Per-character advances from the layout's metrics, rounded on the
    // running total so the run's width matches the layout's.
    std::vector<std::int32_t>& dx = dx_;
    dx.clear();
    double total = 0;
    std::int32_t placed = 0;
    for (const char c : drawn) {
      total += advance(t.font, c);
      const std::int32_t upto = nearest_twip(total);
      dx.push_back(upto - placed);
      placed = upto;
    }
    // Blanks at either end draw nothing; some viewers collapse them and
    // shift the text, so the record starts at the first visible character.
    const auto first = drawn.find_first_not_of(' ');
    if (first == std::string::npos) return;
    const auto last = drawn.find_last_not_of(' ');
    std::int32_t x = t.x;
    for (std::size_t i = 0; i < first; ++i) x += dx[i];
    std::int32_t width = 0;
    for (std::size_t i = first; i <= last; ++i) width += dx[i];
    const std::string_view text = std::string_view(drawn).substr(first, last + 1 - first);

    const auto n = static_cast<std::uint32_t>(text.size());
    const std::uint32_t fixed = 76;
    const std::uint32_t string_bytes = (n * 2 + 3) / 4 * 4;
    const FontMetrics m = measurer_.metrics(t.font);
    emf_.begin(EMR_EXTTEXTOUTW);
    emf_.rect(x, t.baseline - static_cast<std::int32_t>(m.ascent), x + width,
           t.baseline + static_cast<std::int32_t>(m.descent));
    emf_.u32(1);  // compatible graphics mode
    emf_.f32(0);
    emf_.f32(0);
    emf_.i32(x);
    emf_.i32(t.baseline);
    emf_.u32(n);
    emf_.u32(fixed);  // string offset
    emf_.u32(0);      // no options
    emf_.rect(0, 0, -1, -1);
    emf_.u32(fixed + string_bytes);  // dx offset
    for (const char c : text) emf_.u16(base::cp1252_code_unit(static_cast<unsigned char>(c)));
    emf_.pad4();
    for (std::size_t i = first; i <= last; ++i) emf_.i32(dx[i]);
    emf_.end();
  }

  void operator()(const Line& l) {
    select_pen(l.pen_width, l.color);
    emf_.simple(EMR_MOVETOEX, {l.x1, l.y1});
    emf_.simple(EMR_LINETO, {l.x2, l.y2});
  }

  void operator()(const Rect& r) {
    if (r.pen_width > 0)
      select_pen(r.pen_width, r.pen);
    else
      select_stock_pen();
    if (r.filled)
      select_brush(r.fill);
    else
      select_null_brush();
    // The rectangle record leaves out its right and bottom edge; one more
    // twip keeps fills flush with the neighbouring lines.
    emf_.simple(EMR_RECTANGLE, {r.x, r.y, r.x + r.width + 1, r.y + r.height + 1});
  }

  void operator()(const Image& i) {
    // The item's own pixels, or its file's.
    const Pixels* file = i.path.empty() ? nullptr : &picture_files_(i);
    const PixelView px = file != nullptr ? PixelView{file->width, file->height, file->rgba.data()}
                                         : PixelView{i.pixel_width, i.pixel_height, i.rgba.data()};
    if (px.width <= 0 || px.height <= 0) return;
    const std::uint32_t row_bytes = (static_cast<std::uint32_t>(px.width) * 3 + 3) / 4 * 4;
    const std::uint32_t bits_size = row_bytes * static_cast<std::uint32_t>(px.height);
    const std::uint32_t fixed = 80;
    const std::uint32_t bmi_size = 40;
    emf_.begin(EMR_STRETCHDIBITS);
    emf_.rect(i.x, i.y, i.x + i.width - 1, i.y + i.height - 1);
    emf_.i32(i.x);
    emf_.i32(i.y);
    emf_.i32(0);
    emf_.i32(0);
    emf_.i32(px.width);
    emf_.i32(px.height);
    emf_.u32(fixed);  // bitmap header offset
    emf_.u32(bmi_size);
    emf_.u32(fixed + bmi_size);  // bits offset
    emf_.u32(bits_size);
    emf_.u32(0);  // colours are RGB values
    emf_.u32(kSrcCopy);
    emf_.i32(i.width);
    emf_.i32(i.height);
    emf_.u32(bmi_size);
    emf_.i32(px.width);
    emf_.i32(px.height);  // positive: bottom row first
    emf_.u16(1);
    emf_.u16(24);
    emf_.u32(0);  // uncompressed
    emf_.u32(bits_size);
    emf_.i32(56693);  // 1440 dpi in pixels per metre
    emf_.i32(56693);
    emf_.u32(0);
    emf_.u32(0);
    char* bits = emf_.grow(bits_size);
    for (int y = px.height - 1; y >= 0; --y) {
      const std::uint8_t* row = px.rgba + static_cast<std::size_t>(y) * static_cast<std::size_t>(px.width) * 4;
      char* out = bits;
      for (int x = 0; x < px.width; ++x) {
        const std::uint8_t* p = row + static_cast<std::size_t>(x) * 4;
        // Transparent parts are laid over white paper.
        const unsigned a = p[3];
        for (int k = 2; k >= 0; --k) *out++ = static_cast<char>((p[k] * a + 255 * (255 - a) + 127) / 255);
      }
      std::fill(out, bits + row_bytes, '\0');
      bits += row_bytes;
    }
    emf_.end();
  }

 private:
  // The measurer's advance of one character, kept for the run's font: runs
  // in one font follow each other, and the measurer looks its face up by
  // name for every call.
  double advance(const FontStyle& f, char c) {
    if (!advances_font_ || !(*advances_font_ == f)) {
      advances_font_ = f;
      advances_.fill(-1);
    }
    double& a = advances_[static_cast<unsigned char>(c)];
    if (a < 0) a = measurer_.text_width(f, std::string_view(&c, 1));
    return a;
  }

  void select_font(const FontStyle& f) {
    if (font_ && *font_ == f) return;
    font_ = f;
    const std::uint32_t handle = emf_.new_handle();
    emf_.begin(EMR_EXTCREATEFONTINDIRECTW);
    emf_.u32(handle);
    emf_.i32(-nearest_twip(f.size * 20));  // em height in twips
    emf_.i32(0);
    emf_.i32(0);
    emf_.i32(0);
    emf_.i32(f.bold ? 700 : 400);
    emf_.u8(f.italic ? 1 : 0);
    emf_.u8(f.underline ? 1 : 0);
    emf_.u8(0);  // no strike-out
    emf_.u8(0);  // ANSI character set
    emf_.u8(0);
    emf_.u8(0);
    emf_.u8(0);
    emf_.u8(0);
    std::u16string face;
    for (const char c : f.name) face += base::cp1252_code_unit(static_cast<unsigned char>(c));
    face.resize(32, u'\0');
    face[31] = u'\0';
    for (const char16_t c : face) emf_.u16(c);
    emf_.end();
    emf_.simple(EMR_SELECTOBJECT, {static_cast<std::int32_t>(handle)});
    if (font_handle_) emf_.simple(EMR_DELETEOBJECT, {static_cast<std::int32_t>(*font_handle_)});
    font_handle_ = handle;
  }

  void select_pen(int width, const Color& c) {
    const auto key = std::pair<int, std::uint32_t>(width, colorref(c));
    if (pen_ && *pen_ == key) return;
    pen_ = key;
    const std::uint32_t handle = emf_.new_handle();
    emf_.begin(EMR_CREATEPEN);
    emf_.u32(handle);
    emf_.u32(0);  // solid
    emf_.i32(width);
    emf_.i32(0);
    emf_.u32(colorref(c));
    emf_.end();
    emf_.simple(EMR_SELECTOBJECT, {static_cast<std::int32_t>(handle)});
    if (pen_handle_) emf_.simple(EMR_DELETEOBJECT, {static_cast<std::int32_t>(*pen_handle_)});
    pen_handle_ = handle;
  }

  void select_stock_pen() {
    if (pen_ && pen_->first < 0) return;
    pen_ = std::pair<int, std::uint32_t>(-1, 0);
    emf_.simple(EMR_SELECTOBJECT, {static_cast<std::int32_t>(kNullPen)});
    if (pen_handle_) emf_.simple(EMR_DELETEOBJECT, {static_cast<std::int32_t>(*pen_handle_)});
    pen_handle_.reset();
  }

  void select_brush(const Color& c) {
    if (brush_ && *brush_ == colorref(c)) return;
    brush_ = colorref(c);
    null_brush_ = false;
    const std::uint32_t handle = emf_.new_handle();
    emf_.begin(EMR_CREATEBRUSHINDIRECT);
    emf_.u32(handle);
    emf_.u32(0);  // solid
    emf_.u32(colorref(c));
    emf_.u32(0);
    emf_.end();
    emf_.simple(EMR_SELECTOBJECT, {static_cast<std::int32_t>(handle)});
    if (brush_handle_) emf_.simple(EMR_DELETEOBJECT, {static_cast<std::int32_t>(*brush_handle_)});
    brush_handle_ = handle;
  }

  void select_null_brush() {
    if (null_brush_) return;
    brush_.reset();
    null_brush_ = true;
    emf_.simple(EMR_SELECTOBJECT, {static_cast<std::int32_t>(kNullBrush)});
    if (brush_handle_) emf_.simple(EMR_DELETEOBJECT, {static_cast<std::int32_t>(*brush_handle_)});
    brush_handle_.reset();
  }

  EmfBuilder& emf_;
  TextMeasurer& measurer_;
  const PictureFiles& picture_files_;
  std::optional<FontStyle> font_;
  std::optional<std::uint32_t> font_handle_;
  std::optional<std::uint32_t> text_color_;
  std::optional<std::pair<int, std::uint32_t>> pen_;
  std::optional<std::uint32_t> pen_handle_;
  std::optional<std::uint32_t> brush_;
  std::optional<std::uint32_t> brush_handle_;
  bool null_brush_ = false;
  std::optional<FontStyle> advances_font_;
  std::array<double, 256> advances_{};
  std::vector<std::int32_t> dx_;
};

}  // namespace

std::string write_emf_page(const Page& page, int page_width, int page_height, TextMeasurer& measurer,
                           const PictureFiles& picture_files) {
  EmfBuilder emf;
  // Logical units are twips, one-to-one with the reference device.
  emf.simple(EMR_SETMAPMODE, {static_cast<std::int32_t>(kMapAnisotropic)});
  emf.simple(EMR_SETWINDOWORGEX, {0, 0});
  emf.simple(EMR_SETWINDOWEXTEX, {page_width, page_height});
  emf.simple(EMR_SETVIEWPORTORGEX, {0, 0});
  emf.simple(EMR_SETVIEWPORTEXTEX, {page_width, page_height});
  emf.simple(EMR_SETBKMODE, {static_cast<std::int32_t>(kTransparent)});
  emf.simple(EMR_SETTEXTALIGN, {static_cast<std::int32_t>(kTextAlignBaseline)});
  PageWriter writer(emf, measurer, picture_files);
  for (const Item& item : page.items) std::visit(writer, item);
  return emf.finish(page_width, page_height);
}

}  // namespace ltc::report
