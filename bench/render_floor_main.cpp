// The floor of an illustration request: the least a process must do to print
// the same number of text pages. Started, it lays out `pages` letter pages of
// proposal-like text with pango (a title, forty table rows of four columns,
// a footer) and writes them as one PDF with cairo, then ends.
//
//   ostrel_render_floor <out.pdf> <pages>
#include <cairo-pdf.h>
#include <cairo.h>
#include <pango/pangocairo.h>

#include <cstdio>
#include <cstdlib>
#include <string>

namespace {

constexpr double kPageWidth = 612;  // letter, points
constexpr double kPageHeight = 792;
constexpr double kMargin = 36;

void show(cairo_t* cr, PangoLayout* layout, const std::string& text, double x, double y) {
  pango_layout_set_text(layout, text.c_str(), static_cast<int>(text.size()));
  cairo_move_to(cr, x, y);
  pango_cairo_show_layout(cr, layout);
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 3) {
    std::fprintf(stderr, "usage: ostrel_render_floor <out.pdf> <pages>\n");
    return 2;
  }
  const int pages = std::atoi(argv[2]);
  cairo_surface_t* surface = cairo_pdf_surface_create(argv[1], kPageWidth, kPageHeight);
  cairo_t* cr = cairo_create(surface);
  PangoLayout* layout = pango_cairo_create_layout(cr);
  PangoFontDescription* title = pango_font_description_from_string("Arial Bold 14");
  PangoFontDescription* body = pango_font_description_from_string("Arial 10");
  for (int page = 1; page <= pages; ++page) {
    pango_layout_set_font_description(layout, title);
    show(cr, layout, "LONG TERM CARE PLAN COMPARISON", kMargin + 120, kMargin);
    pango_layout_set_font_description(layout, body);
    for (int row = 0; row < 40; ++row) {
      const double y = kMargin + 40 + row * 15;
      show(cr, layout, "Policy Year " + std::to_string(row + 1), kMargin, y);
      show(cr, layout, "$" + std::to_string(150 + row * 7) + ".00", kMargin + 160, y);
      show(cr, layout, "$" + std::to_string(164250 + row * 8213) + ".00", kMargin + 300, y);
      show(cr, layout, "$" + std::to_string(2400 + row * 31) + ".50", kMargin + 440, y);
    }
    show(cr, layout, "Page " + std::to_string(page) + " of " + std::to_string(pages), kPageWidth - 110,
         kPageHeight - kMargin);
    cairo_show_page(cr);
  }
  pango_font_description_free(title);
  pango_font_description_free(body);
  g_object_unref(layout);
  cairo_destroy(cr);
  cairo_surface_finish(surface);
  const bool ok = cairo_surface_status(surface) == CAIRO_STATUS_SUCCESS;
  cairo_surface_destroy(surface);
  return ok ? 0 : 1;
}
