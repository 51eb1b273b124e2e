#include "report/emf_writer.h"

#include <algorithm>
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

class Buffer {
 public:
  void u8(std::uint8_t v) { bytes_.push_back(static_cast<char>(v)); }
  void u16(std::uint16_t v) {
    u8(static_cast<std::uint8_t>(v & 0xFF));
    u8(static_cast<std::uint8_t>(v >> 8));
  }
  void u32(std::uint32_t v) {
    for (int i = 0; i < 4; ++i) u8(static_cast<std::uint8_t>((v >> (8 * i)) & 0xFF));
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
  void pad4() {
    while (bytes_.size() % 4 != 0) u8(0);
  }
  void raw(const std::string& s) { bytes_ += s; }
  std::size_t size() const { return bytes_.size(); }
  std::string& bytes() { return bytes_; }

 private:
  std::string bytes_;
};

// Device coordinates, not money: the nearest whole twip.
std::int32_t nearest_twip(double twips) { return static_cast<std::int32_t>(std::floor(twips + 0.5)); }

std::uint32_t colorref(const Color& c) {
  return std::uint32_t{c.r} | (std::uint32_t{c.g} << 8) | (std::uint32_t{c.b} << 16);
}

class EmfBuilder {
 public:
  void record(std::uint32_t type, const Buffer& body) {
    Buffer head;
    head.u32(type);
    head.u32(static_cast<std::uint32_t>(8 + body.size()));
    records_.raw(head.bytes());
    records_.raw(const_cast<Buffer&>(body).bytes());
    ++count_;
  }
  void simple(std::uint32_t type, std::initializer_list<std::int32_t> values) {
    Buffer b;
    for (const auto v : values) b.i32(v);
    record(type, b);
  }
  std::uint32_t new_handle() { return next_handle_++; }
  std::uint32_t handles() const { return next_handle_; }

  std::string finish(int page_width, int page_height) {
    Buffer eof;
    eof.u32(0);   // no palette entries
    eof.u32(16);  // offset of the (empty) palette
    eof.u32(20);  // size of this record, repeated last
    record(EMR_EOF, eof);

    constexpr char16_t kDescription[] = u"Ostrel\0Proposal page\0";
    constexpr std::uint32_t kDescriptionChars = sizeof kDescription / sizeof kDescription[0];
    constexpr std::uint32_t kHeaderSize = 108;
    const std::uint32_t desc_bytes = kDescriptionChars * 2;
    const std::uint32_t header_size = kHeaderSize + desc_bytes;  // already a multiple of 4
    Buffer h;
    h.u32(EMR_HEADER);
    h.u32(header_size);
    h.rect(0, 0, page_width - 1, page_height - 1);  // bounds, device units
    // Frame in hundredths of a millimetre: twips * 2540 / 1440.
    h.rect(0, 0, page_width * 127 / 72, page_height * 127 / 72);
    h.u32(0x464D4520);  // " EMF"
    h.u32(0x00010000);
    h.u32(static_cast<std::uint32_t>(header_size + records_.size()));
    h.u32(count_ + 1);
    h.u16(static_cast<std::uint16_t>(handles()));
    h.u16(0);
    h.u32(kDescriptionChars);
    h.u32(kHeaderSize);
    h.u32(0);           // palette entries
    h.i32(page_width);  // reference device in pixels: the sheet at 1440 dpi
    h.i32(page_height);
    h.i32((page_width * 127 + 3600) / 7200);  // and in whole millimetres
    h.i32((page_height * 127 + 3600) / 7200);
    h.u32(0);  // no pixel format
    h.u32(0);
    h.u32(0);                         // not OpenGL
    h.i32(page_width * 12700 / 720);  // micrometres, exact for twips
    h.i32(page_height * 12700 / 720);
    for (const char16_t c : kDescription) h.u16(c);
    h.raw(records_.bytes());
    return std::move(h.bytes());
  }

 private:
  Buffer records_;
  std::uint32_t count_ = 0;
  std::uint32_t next_handle_ = 1;  // handle 0 is the metafile itself
};

class PageWriter {
 public:
  PageWriter(EmfBuilder& emf, TextMeasurer& measurer, const ImageDecoder& decode)
      : emf_(emf), measurer_(measurer), decode_(decode) {}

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
    std::vector<std::int32_t> dx;
    dx.reserve(drawn.size());
    double total = 0;
    std::int32_t placed = 0;
    for (const char c : drawn) {
      total += measurer_.text_width(t.font, std::string_view(&c, 1));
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
    Buffer b;
    b.rect(x, t.baseline - static_cast<std::int32_t>(m.ascent), x + width,
           t.baseline + static_cast<std::int32_t>(m.descent));
    b.u32(1);  // compatible graphics mode
    b.f32(0);
    b.f32(0);
    b.i32(x);
    b.i32(t.baseline);
    b.u32(n);
    b.u32(fixed);  // string offset
    b.u32(0);      // no options
    b.rect(0, 0, -1, -1);
    b.u32(fixed + string_bytes);  // dx offset
    for (const char c : text) b.u16(base::cp1252_code_unit(static_cast<unsigned char>(c)));
    b.pad4();
    for (std::size_t i = first; i <= last; ++i) b.i32(dx[i]);
    emf_.record(EMR_EXTTEXTOUTW, b);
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
    const Pixels px = decode_(i);
    if (px.width <= 0 || px.height <= 0) return;
    const std::uint32_t row_bytes = (static_cast<std::uint32_t>(px.width) * 3 + 3) / 4 * 4;
    const std::uint32_t bits_size = row_bytes * static_cast<std::uint32_t>(px.height);
    const std::uint32_t fixed = 80;
    const std::uint32_t bmi_size = 40;
    Buffer b;
    b.rect(i.x, i.y, i.x + i.width - 1, i.y + i.height - 1);
    b.i32(i.x);
    b.i32(i.y);
    b.i32(0);
    b.i32(0);
    b.i32(px.width);
    b.i32(px.height);
    b.u32(fixed);  // bitmap header offset
    b.u32(bmi_size);
    b.u32(fixed + bmi_size);  // bits offset
    b.u32(bits_size);
    b.u32(0);  // colours are RGB values
    b.u32(kSrcCopy);
    b.i32(i.width);
    b.i32(i.height);
    b.u32(bmi_size);
    b.i32(px.width);
    b.i32(px.height);  // positive: bottom row first
    b.u16(1);
    b.u16(24);
    b.u32(0);  // uncompressed
    b.u32(bits_size);
    b.i32(56693);  // 1440 dpi in pixels per metre
    b.i32(56693);
    b.u32(0);
    b.u32(0);
    for (int y = px.height - 1; y >= 0; --y) {
      const std::uint8_t* row = px.rgba.data() + static_cast<std::size_t>(y) * static_cast<std::size_t>(px.width) * 4;
      for (int x = 0; x < px.width; ++x) {
        const std::uint8_t* p = row + static_cast<std::size_t>(x) * 4;
        // Transparent parts are laid over white paper.
        const unsigned a = p[3];
        for (int k = 2; k >= 0; --k) b.u8(static_cast<std::uint8_t>((p[k] * a + 255 * (255 - a) + 127) / 255));
      }
      for (std::uint32_t k = static_cast<std::uint32_t>(px.width) * 3; k < row_bytes; ++k) b.u8(0);
    }
    emf_.record(EMR_STRETCHDIBITS, b);
  }

 private:
  void select_font(const FontStyle& f) {
    if (font_ && *font_ == f) return;
    font_ = f;
    const std::uint32_t handle = emf_.new_handle();
    Buffer b;
    b.u32(handle);
    b.i32(-nearest_twip(f.size * 20));  // em height in twips
    b.i32(0);
    b.i32(0);
    b.i32(0);
    b.i32(f.bold ? 700 : 400);
    b.u8(f.italic ? 1 : 0);
    b.u8(f.underline ? 1 : 0);
    b.u8(0);  // no strike-out
    b.u8(0);  // ANSI character set
    b.u8(0);
    b.u8(0);
    b.u8(0);
    b.u8(0);
    std::u16string face;
    for (const char c : f.name) face += base::cp1252_code_unit(static_cast<unsigned char>(c));
    face.resize(32, u'\0');
    face[31] = u'\0';
    for (const char16_t c : face) b.u16(c);
    emf_.record(EMR_EXTCREATEFONTINDIRECTW, b);
    emf_.simple(EMR_SELECTOBJECT, {static_cast<std::int32_t>(handle)});
    if (font_handle_) emf_.simple(EMR_DELETEOBJECT, {static_cast<std::int32_t>(*font_handle_)});
    font_handle_ = handle;
  }

  void select_pen(int width, const Color& c) {
    const auto key = std::pair<int, std::uint32_t>(width, colorref(c));
    if (pen_ && *pen_ == key) return;
    pen_ = key;
    const std::uint32_t handle = emf_.new_handle();
    Buffer b;
    b.u32(handle);
    b.u32(0);  // solid
    b.i32(width);
    b.i32(0);
    b.u32(colorref(c));
    emf_.record(EMR_CREATEPEN, b);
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
    Buffer b;
    b.u32(handle);
    b.u32(0);  // solid
    b.u32(colorref(c));
    b.u32(0);
    emf_.record(EMR_CREATEBRUSHINDIRECT, b);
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
  const ImageDecoder& decode_;
  std::optional<FontStyle> font_;
  std::optional<std::uint32_t> font_handle_;
  std::optional<std::uint32_t> text_color_;
  std::optional<std::pair<int, std::uint32_t>> pen_;
  std::optional<std::uint32_t> pen_handle_;
  std::optional<std::uint32_t> brush_;
  std::optional<std::uint32_t> brush_handle_;
  bool null_brush_ = false;
};

}  // namespace

std::string write_emf_page(const Page& page, int page_width, int page_height, TextMeasurer& measurer,
                           const ImageDecoder& decode) {
  EmfBuilder emf;
  // Logical units are twips, one-to-one with the reference device.
  emf.simple(EMR_SETMAPMODE, {static_cast<std::int32_t>(kMapAnisotropic)});
  emf.simple(EMR_SETWINDOWORGEX, {0, 0});
  emf.simple(EMR_SETWINDOWEXTEX, {page_width, page_height});
  emf.simple(EMR_SETVIEWPORTORGEX, {0, 0});
  emf.simple(EMR_SETVIEWPORTEXTEX, {page_width, page_height});
  emf.simple(EMR_SETBKMODE, {static_cast<std::int32_t>(kTransparent)});
  emf.simple(EMR_SETTEXTALIGN, {static_cast<std::int32_t>(kTextAlignBaseline)});
  PageWriter writer(emf, measurer, decode);
  for (const Item& item : page.items) std::visit(writer, item);
  return emf.finish(page_width, page_height);
}

}  // namespace ltc::report
