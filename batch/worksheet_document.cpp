#include "batch/worksheet_document.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <array>
#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <string_view>

#include "base/errors.h"
#include "base/files.h"
#include "report/module_loader.h"

namespace ltc::batch {
namespace {

// The worksheet's own texts, in one place.
struct Texts {
  std::string_view title = "Premium Calculation Worksheet";
  std::string_view intro =
      "Each step below is recorded by the premium calculation as it is performed, in the order performed. "
      "Figures are shown before and after each rounding; amounts are annual unless a payment mode is named.";
  std::string_view command = "Request";
  std::string_view state = "State of issue";
  std::string_view status = "Result";
  std::array<std::string_view, 4> columns = {"Step", "Before rounding", "Decimals", "Value"};
  std::string_view footer = "Premium Calculation Worksheet||";
};
constexpr Texts kTexts{};

constexpr std::string_view kFont = "Arial";
// Column widths in twips; the page is 12,240 wide with one-inch margins.
constexpr std::array<int, 4> kWidths = {5160, 1800, 1000, 1800};

// Where the values of the heading lines start, in twips from the margin.
constexpr int kHeadingValueOffset = 1800;

void heading_line(report::Canvas& canvas, std::string_view label, const std::string& value) {
  canvas.font_bold(true);
  canvas.print_text(label);
  canvas.font_bold(false);
  canvas.current_x(canvas.margin_left() + kHeadingValueOffset);
  canvas.print_paragraph(value);
}

std::string value_text(const WorksheetStep& step) {
  return step.kind == WorksheetStep::Kind::note ? step.text : worksheet_number(step.value);
}

void draw_part(report::Canvas& canvas, const WorksheetPart& part) {
  canvas.font_size(11);
  canvas.font_bold(true);
  canvas.print_paragraph(part.title);
  canvas.font_bold(false);
  canvas.font_size(9);
  auto table = canvas.start_table();
  const int rows = static_cast<int>(part.steps.size()) + 1;
  table.size(rows, 4).border(report::TableBorder::All).header_rows(1, report::Color{230, 230, 230});
  table.column(0, kWidths[0], report::Align::Left);
  for (int c = 1; c < 4; ++c) table.column(c, kWidths[static_cast<std::size_t>(c)], report::Align::Right);
  for (int c = 0; c < 4; ++c) {
    table.text(0, c, kTexts.columns[static_cast<std::size_t>(c)]).bold(0, c);
  }
  int r = 1;
  for (const auto& step : part.steps) {
    table.text(r, 0, step.name);
    if (step.kind == WorksheetStep::Kind::note) {
      table.span(r, 1, 3).text(r, 1, step.text).align(r, 1, report::Align::Left);
    } else {
      if (step.kind == WorksheetStep::Kind::rounding) {
        table.text(r, 1, worksheet_number(step.before)).text(r, 2, std::to_string(step.places));
      }
      table.text(r, 3, value_text(step));
    }
    ++r;
  }
  canvas.end_table();
  canvas.print_paragraph("");
}

[[noreturn]] void cannot_write(const std::string& path, int error) {
  throw base::PlatformError("Could not write the file " + path + ": " + std::strerror(error) + ".");
}

// Into what is there already, as it is: a device, a pipe, a terminal.
void write_into(const std::string& path, std::string_view bytes) {
  const int fd = ::open(path.c_str(), O_WRONLY | O_CLOEXEC);
  if (fd < 0) cannot_write(path, errno);
  std::size_t written = 0;
  while (written < bytes.size()) {
    const ssize_t n = ::write(fd, bytes.data() + written, bytes.size() - written);
    if (n < 0 && errno == EINTR) continue;
    if (n < 0) {
      const int error = errno;
      ::close(fd);
      cannot_write(path, error);
    }
    written += static_cast<std::size_t>(n);
  }
  if (::close(fd) != 0) cannot_write(path, errno);
}

// A regular file (or none) is replaced whole through a temporary file, so
// that no reader sees half a document. Anything else at the path is never
// replaced: a device, a pipe or a link to one takes the document as it is
// written (--pdf /dev/stdout), and a link to a regular file keeps pointing
// at it while the file is replaced.
void write_document(const std::string& path, std::string_view bytes) {
  struct stat entry {};
  if (::lstat(path.c_str(), &entry) != 0) {
    if (errno != ENOENT) cannot_write(path, errno);
    base::write_file_atomic(path, bytes);
    return;
  }
  if (S_ISREG(entry.st_mode)) {
    base::write_file_atomic(path, bytes);
    return;
  }
  struct stat target {};
  if (S_ISLNK(entry.st_mode) && ::stat(path.c_str(), &target) == 0 && S_ISREG(target.st_mode)) {
    const std::unique_ptr<char, decltype(&std::free)> real(::realpath(path.c_str(), nullptr), &std::free);
    if (!real) cannot_write(path, errno);
    base::write_file_atomic(real.get(), bytes);
    return;
  }
  write_into(path, bytes);
}

}  // namespace

void draw_worksheet(report::Canvas& canvas, const WorksheetHeading& heading, const Worksheet& worksheet) {
  canvas.font_name(std::string(kFont));
  canvas.page_footer(std::string(kTexts.footer));
  canvas.start_document();
  canvas.current_x(canvas.margin_left());
  canvas.current_y(canvas.margin_top());
  canvas.font_size(14);
  canvas.font_bold(true);
  canvas.print_paragraph(kTexts.title);
  canvas.font_size(10);
  canvas.font_bold(false);
  heading_line(canvas, kTexts.command, heading.command);
  heading_line(canvas, kTexts.state, heading.state);
  heading_line(canvas, kTexts.status, heading.status);
  canvas.font_size(9);
  canvas.print_paragraph("");
  canvas.print_paragraph(kTexts.intro);
  canvas.print_paragraph("");
  for (const auto& part : worksheet.parts()) draw_part(canvas, part);
  canvas.end_document();
}

void print_worksheet(const std::string& app_dir, const std::string& path, const WorksheetHeading& heading,
                     const Worksheet& worksheet) {
  auto module = report::load_render_module(app_dir);
  report::Canvas canvas(module->get().measurer());
  draw_worksheet(canvas, heading, worksheet);
  write_document(path, module->get().pdf(canvas.document()));
}

}  // namespace ltc::batch
