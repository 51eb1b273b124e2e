#include "report/page_parts.h"

#include "report/header.h"

namespace ltc::report {

void print_page_header_and_title(ProposalPass& pass, std::string_view title, std::string_view subtitle) {
  Canvas& canvas = pass.form.canvas;
  CanvasFormatGuard keep(canvas);
  canvas.font_name("Arial");
  canvas.font_size(12);
  PrintHeader(canvas, pass.ctx, pass.client, 16, pass.form.content_width);
  canvas.alignment(Align::Centre);
  canvas.font_bold(true);
  canvas.font_size(14);
  canvas.print_paragraph(title);
  canvas.font_bold(false);
  if (!subtitle.empty()) {
    canvas.font_size(10);
    canvas.print_paragraph(subtitle);
  }
  canvas.line_spacing(50);
  canvas.font_size(10);
  canvas.print_paragraph("");
}

void print_page_divider_line(ProposalPass& pass) {
  Canvas& canvas = pass.form.canvas;
  const int y = canvas.current_y() + 60;
  canvas.draw_line(canvas.margin_left(), y, canvas.margin_left() + pass.form.content_width, y, 15);
  canvas.current_y(y + 120);
  canvas.current_x(canvas.margin_left());
}

}  // namespace ltc::report
