// The floor of an illustration request: the least a process must do to print
// the pages of a proposal. Started, it reads the pages the engine drew (our
// document file, as the engine writes it when OSTREL_DOCUMENT_COPY names a
// file), draws every text run with a pango layout in the font the page names
// (fontconfig's own configuration finds it), every line, rectangle and PNG
// picture with cairo, writes them as one PDF and ends. Same text, fonts,
// positions and page count as the engine's PDF; none of the engine's work
// (calculation, layout, EMF pages, its font set-up) is done.
//
//   ostrel_render_floor <out.pdf> <document file>
#include <cairo-pdf.h>
#include <cairo.h>
#include <pango/pangocairo.h>

#include <algorithm>
#include <charconv>
#include <cstdio>
#include <fstream>
#include <map>
#include <sstream>
#include <string>
#include <string_view>
#include <vector>

namespace {

constexpr std::string_view kMagic = "OSTREL-DOCUMENT";

// Fields are blank-separated; "%XX" escapes a byte, "~" is an empty field.
std::string unescape(std::string_view s) {
  if (s == "~") return {};
  std::string out;
  for (std::size_t i = 0; i < s.size(); ++i) {
    if (s[i] == '%' && i + 2 < s.size()) {
      out += static_cast<char>(std::stoi(std::string(s.substr(i + 1, 2)), nullptr, 16));
      i += 2;
    } else {
      out += s[i];
    }
  }
  return out;
}

std::vector<std::string_view> fields_of(std::string_view line) {
  std::vector<std::string_view> fields;
  std::size_t pos = 0;
  while (pos <= line.size()) {
    const auto blank = line.find(' ', pos);
    const auto end = blank == std::string_view::npos ? line.size() : blank;
    fields.push_back(line.substr(pos, end - pos));
    if (blank == std::string_view::npos) break;
    pos = blank + 1;
  }
  return fields;
}

double number(std::string_view f) {
  double v = 0;
  std::from_chars(f.data(), f.data() + f.size(), v);
  return v;
}

// Windows-1252 to UTF-8, leaving out what a page does not show (control
// characters and the five undefined bytes); a tab is a blank.
std::string page_text_utf8(std::string_view text) {
  static constexpr char16_t kHigh[32] = {0x20AC, 0,      0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021,
                                         0x02C6, 0x2030, 0x0160, 0x2039, 0x0152, 0,      0x017D, 0,
                                         0,      0x2018, 0x2019, 0x201C, 0x201D, 0x2022, 0x2013, 0x2014,
                                         0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0,      0x017E, 0x0178};
  std::string out;
  for (const char ch : text) {
    const auto c = static_cast<unsigned char>(ch);
    char32_t u = c;
    if (c == '\t') u = ' ';
    else if (c < 0x20 || c == 0x7F) continue;
    else if (c >= 0x80 && c < 0xA0) u = kHigh[c - 0x80];
    if (u == 0) continue;
    if (u < 0x80) {
      out += static_cast<char>(u);
    } else if (u < 0x800) {
      out += static_cast<char>(0xC0 | (u >> 6));
      out += static_cast<char>(0x80 | (u & 0x3F));
    } else {
      out += static_cast<char>(0xE0 | (u >> 12));
      out += static_cast<char>(0x80 | ((u >> 6) & 0x3F));
      out += static_cast<char>(0x80 | (u & 0x3F));
    }
  }
  return out;
}

void set_color(cairo_t* cr, const std::vector<std::string_view>& f, std::size_t at) {
  cairo_set_source_rgb(cr, number(f[at]) / 255, number(f[at + 1]) / 255, number(f[at + 2]) / 255);
}

class Floor {
 public:
  explicit Floor(cairo_t* cr) : cr_(cr), layout_(pango_cairo_create_layout(cr)) {}
  ~Floor() {
    g_object_unref(layout_);
    for (auto& [path, picture] : pictures_) cairo_surface_destroy(picture);
  }
  Floor(const Floor&) = delete;
  Floor& operator=(const Floor&) = delete;

  // One item line of the document, in twips; false on a picture it cannot read.
  bool draw(const std::vector<std::string_view>& f) {
    if (f[0] == "T") text(f);
    if (f[0] == "L") line(f);
    if (f[0] == "R") rect(f);
    if (f[0] == "I") return picture(f);
    return true;
  }

 private:
  // T x baseline width size bold italic underline r g b face text
  void text(const std::vector<std::string_view>& f) {
    const std::string utf8 = page_text_utf8(unescape(f[12]));
    if (utf8.empty()) return;
    PangoFontDescription* desc = pango_font_description_new();
    pango_font_description_set_family(desc, unescape(f[11]).c_str());
    pango_font_description_set_weight(desc, f[5] == "1" ? PANGO_WEIGHT_BOLD : PANGO_WEIGHT_NORMAL);
    pango_font_description_set_style(desc, f[6] == "1" ? PANGO_STYLE_ITALIC : PANGO_STYLE_NORMAL);
    pango_font_description_set_absolute_size(desc, number(f[4]) * PANGO_SCALE);
    pango_layout_set_font_description(layout_, desc);
    pango_font_description_free(desc);
    PangoAttrList* attrs = pango_attr_list_new();
    if (f[7] == "1") pango_attr_list_insert(attrs, pango_attr_underline_new(PANGO_UNDERLINE_SINGLE));
    pango_layout_set_attributes(layout_, attrs);
    pango_attr_list_unref(attrs);
    pango_layout_set_text(layout_, utf8.c_str(), static_cast<int>(utf8.size()));
    const double baseline = static_cast<double>(pango_layout_get_baseline(layout_)) / PANGO_SCALE;
    set_color(cr_, f, 8);
    cairo_move_to(cr_, number(f[1]) / 20, number(f[2]) / 20 - baseline);
    pango_cairo_show_layout(cr_, layout_);
  }

  // L x1 y1 x2 y2 pen r g b
  void line(const std::vector<std::string_view>& f) {
    set_color(cr_, f, 6);
    cairo_set_line_width(cr_, std::max(number(f[5]), 1.0) / 20);
    cairo_move_to(cr_, number(f[1]) / 20, number(f[2]) / 20);
    cairo_line_to(cr_, number(f[3]) / 20, number(f[4]) / 20);
    cairo_stroke(cr_);
  }

  // R x y width height pen r g b filled r g b
  void rect(const std::vector<std::string_view>& f) {
    cairo_rectangle(cr_, number(f[1]) / 20, number(f[2]) / 20, number(f[3]) / 20, number(f[4]) / 20);
    if (f[9] == "1") {
      set_color(cr_, f, 10);
      cairo_fill_preserve(cr_);
    }
    if (number(f[5]) > 0) {
      set_color(cr_, f, 6);
      cairo_set_line_width(cr_, number(f[5]) / 20);
      cairo_stroke(cr_);
    } else {
      cairo_new_path(cr_);
    }
  }

  // I x y width height pixel-width pixel-height path pixels
  bool picture(const std::vector<std::string_view>& f) {
    const std::string path = unescape(f[7]);
    auto found = pictures_.find(path);
    if (found == pictures_.end()) found = pictures_.emplace(path, cairo_image_surface_create_from_png(path.c_str())).first;
    cairo_surface_t* picture = found->second;
    if (cairo_surface_status(picture) != CAIRO_STATUS_SUCCESS) {
      std::fprintf(stderr, "ostrel_render_floor: cannot read the picture %s (PNG only)\n", path.c_str());
      return false;
    }
    cairo_save(cr_);
    cairo_translate(cr_, number(f[1]) / 20, number(f[2]) / 20);
    cairo_scale(cr_, number(f[3]) / 20 / cairo_image_surface_get_width(picture),
                number(f[4]) / 20 / cairo_image_surface_get_height(picture));
    cairo_set_source_surface(cr_, picture, 0, 0);
    cairo_paint(cr_);
    cairo_restore(cr_);
    return true;
  }

  cairo_t* cr_;
  PangoLayout* layout_;
  std::map<std::string, cairo_surface_t*> pictures_;
};

}  // namespace

int main(int argc, char** argv) {
  if (argc != 3) {
    std::fprintf(stderr, "usage: ostrel_render_floor <out.pdf> <document file>\n");
    return 2;
  }
  std::ifstream in(argv[2], std::ios::binary);
  std::ostringstream bytes;
  bytes << in.rdbuf();
  const std::string document = bytes.str();
  std::vector<std::string_view> lines;
  for (std::size_t pos = 0; pos < document.size();) {
    const auto nl = std::min(document.find('\n', pos), document.size());
    lines.emplace_back(document.data() + pos, nl - pos);
    pos = nl + 1;
  }
  if (lines.size() < 2 || fields_of(lines[0])[0] != kMagic || !lines[1].starts_with("size ")) {
    std::fprintf(stderr, "ostrel_render_floor: %s is not a document file\n", argv[2]);
    return 2;
  }
  const auto size = fields_of(lines[1]);
  cairo_surface_t* surface = cairo_pdf_surface_create(argv[1], number(size[1]) / 20, number(size[2]) / 20);
  cairo_t* cr = cairo_create(surface);
  bool ok = true;
  {
    Floor floor(cr);
    bool page_open = false;
    for (std::size_t i = 2; i < lines.size() && ok; ++i) {
      if (lines[i] == "page" || lines[i] == "end") {
        if (page_open) cairo_show_page(cr);
        page_open = lines[i] == "page";
      } else {
        ok = floor.draw(fields_of(lines[i]));
      }
    }
  }
  cairo_destroy(cr);
  cairo_surface_finish(surface);
  ok = ok && cairo_surface_status(surface) == CAIRO_STATUS_SUCCESS;
  cairo_surface_destroy(surface);
  return ok ? 0 : 1;
}
