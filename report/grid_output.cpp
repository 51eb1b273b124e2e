/*
 * Produces the grids of the display modes and delivers them in one of two ways. Under the host,
 * WriteGrid draws the grid below the plan overview on a canvas of its own, with a title block on
 * each page, then writes EMF pages and a PDF. Stand-alone, it writes the row count and pass
 * premium to LTC_CFG.ini and the cells to a little-endian grid file. RateGuide and BIOGrowth build
 * their cells from the projection code, attach fixed column widths through grid_of and hand the
 * grid to WriteGrid. Each entry point catches exceptions and reports them rather than throwing.
 */
#include "report/grid_output.h"

#include <array>
#include <stdexcept>

#include "base/errors.h"
#include "base/files.h"
#include "base/text.h"
#include "base/vb_format.h"
#include "base/vb_runtime.h"
#include "plans/plan_options.h"
#include "projection/benefit_growth.h"
#include "projection/rate_guide.h"
#include "report/header.h"
#include "report/page_frame.h"
#include "report/plan_overview.h"
#include "report/proposal.h"

namespace ltc::report {
namespace {

constexpr std::string_view kModule = "frmGrid";
// A Visual Basic style money mask; for example, 1234.5 formats as "$1,234.50".
constexpr std::string_view kRateFormat = "$##,###,##0.00";
// The grid's rows and columns are counted in 32-bit integers; a file
// claiming more cells than this is damaged, not large.
constexpr std::int64_t kMaxGridCells = 1 << 20;

// Every message of this file is filed under the frmGrid module name.
void report(ReportContext& ctx, std::string_view routine, std::string_view text, messages::Severity severity) {
  report_form_message(ctx, kModule, routine, std::string(text), severity);
}

// Writes the least significant byte first whatever the host's byte order; for example, -2 becomes
// FE FF FF FF.
void put_int32(std::string& out, std::int32_t value) {
  const auto u = static_cast<std::uint32_t>(value);
  for (int shift = 0; shift < 32; shift += 8) out += static_cast<char>((u >> shift) & 0xFF);
}

// Reads the grid file front to back; every read checks what is left.
class GridReader {
 public:
  // Holds only a view, so the caller's bytes must outlive the reader.
  explicit GridReader(std::string_view bytes) : bytes_(bytes) {}

  // Assembles the four bytes low byte first, matching put_int32; for example, 02 00 00 00 reads as
  // 2.
  std::int32_t int32(std::string_view what) {
    need(4, what);
    std::uint32_t u = 0;
    for (int i = 0; i < 4; ++i)
      u |= static_cast<std::uint32_t>(static_cast<unsigned char>(bytes_[pos_ + i])) << (8 * i);
    pos_ += 4;
    return static_cast<std::int32_t>(u);
  }
  // Copies the cell bytes unchanged, so Windows-1252 text comes back exactly as written.
  std::string text(std::size_t length, std::string_view what) {
    need(length, what);
    std::string out(bytes_.substr(pos_, length));
    pos_ += length;
    return out;
  }
  std::size_t left() const { return bytes_.size() - pos_; }

  // The message names the first problem found. The tests compare these exact sentences.
  [[noreturn]] static void damaged(std::string_view why) {
    throw std::runtime_error("The grid values file is damaged: " + std::string(why) + ".");
  }

 private:
  // The check runs before any byte is read, so a cut-short file throws instead of reading past the
  // end.
  void need(std::size_t count, std::string_view what) {
    if (left() < count) damaged("it ends inside " + std::string(what));
  }
  std::string_view bytes_;
  std::size_t pos_ = 0;
};

// Keeps empty parts: "a\tb\t" gives "a", "b" and "". An empty text gives one empty part.
std::vector<std::string> split_on(std::string_view text, char separator) {
  std::vector<std::string> parts;
  std::size_t start = 0;
  for (std::size_t at = text.find(separator); at != std::string_view::npos; at = text.find(separator, start)) {
    parts.emplace_back(text.substr(start, at - start));
    start = at + 1;
  }
  parts.emplace_back(text.substr(start));
  return parts;
}

// The title block of the grid pages: "Rate Guide" for the rate guide,
// the modal-rates title for the other grids.
int grid_kind(const ReportContext& ctx) { return ctx.display_mode == 2 ? 2 : 1; }

// Under the host: the plan overview and the grid on a canvas of their own,
// delivered as EMF pages (and the PDF beside them, as for a proposal).
void write_grid_pages(ReportContext& ctx, const GridModel& grid, const model::Insured& insured) {
  // A form local to this call, so the grid's pages do not mix with a proposal's canvas.
  PrintForm form(ctx);
  Canvas& canvas = form.canvas;
  const int kind = grid_kind(ctx);
  // The handler is installed before start_document so that the first page also gets the title
  // block. Its kind is "Rate Guide" for display mode 2 and "Modal Rates" otherwise.
  canvas.on_page_start([&ctx, kind](Canvas& c) { vsPrintPlan_NewPage(c, ctx, kind); });
  canvas.start_document();
  canvas.font_size(10);
  canvas.font_bold(false);
  canvas.table_border(TableBorder::None);
  // The overview table is laid out to the width between the margins.
  form.content_width = canvas.page_width() - canvas.margin_left() - canvas.margin_right();
  canvas.draw_table_text(plan_overview_table(ctx, insured, form.content_width));
  canvas.draw_grid(grid);
  canvas.end_document();
  const Document& doc = canvas.document();
  // The EMF list replaces whatever files_written held. The PDF is appended after it.
  ctx.files_written = CreateEMF(doc, form.renderer(), ctx.relay_path);
  const std::string pdf = in_case_folder(ctx, std::string(kIllustrationName) + ".pdf");
  base::write_file_atomic(pdf, form.renderer().pdf(doc));
  ctx.files_written.push_back(pdf);
  // The count is copied into plan_info as well as ctx.
  ctx.page_count = static_cast<std::int16_t>(canvas.page_count());
  ctx.plan_info.page_count = ctx.page_count;
}

// Stand-alone: the grid files the host reads back.
void write_grid_files(ReportContext& ctx, const GridModel& grid, std::int16_t row_count, int pass) {
  // row_count is the caller's figure; the grid file itself records cells.size(), the header row
  // included.
  const std::string cfg = in_case_folder(ctx, "LTC_CFG.ini");
  ctx.ini.write(cfg, "Grid Data", "Number of Rows", std::to_string(row_count));
  // The pass's own annual premium, as its calculation left it.
  ctx.ini.write(cfg, "Premiums", "Initial Annual Premium",
                base::CStrSingle(ctx.premiums[pass == 2 ? 1 : 0].annual_premium));
  // Each pass has its own file, so the second insured's grid does not overwrite the first.
  write_grid_values_file(in_case_folder(ctx, pass == 2 ? "gridvals2.dat" : "gridvals.dat"), grid);
}

// Column widths in twips of the grids drawn under the host: the first
// column narrow, the rest wide enough for their headings on one line.
constexpr int kNarrowColumn = 1000;
constexpr int kGrowthColumn = 2600;
constexpr int kWaiverColumn = 4400;
constexpr std::array<int, 4> kRateGuideColumns = {1000, 2600, 2600, 2000};

// The heading row comes first from the format, and the data rows follow it in order.
GridModel grid_of(std::string_view header_format, std::vector<std::vector<std::string>> rows, std::vector<int> widths) {
  GridModel grid = GridModel::from_format(header_format);
  for (auto& row : rows) grid.cells.push_back(std::move(row));
  grid.column_width = std::move(widths);
  return grid;
}

}  // namespace

// column_count is written once, and every row is padded to it with empty cells. In the test grid,
// the row {"2", "N/A"} is written with a third cell of length 0.
std::string grid_values_bytes(const GridModel& grid) {
  const int columns = grid.column_count();
  std::string out;
  put_int32(out, static_cast<std::int32_t>(grid.cells.size()));
  put_int32(out, columns);
  for (const auto& row : grid.cells) {
    for (std::size_t c = 0; c < static_cast<std::size_t>(columns); ++c) {
      const std::string_view cell = c < row.size() ? std::string_view(row[c]) : std::string_view();
      put_int32(out, static_cast<std::int32_t>(cell.size()));
      out += cell;
    }
  }
  return out;
}

GridModel read_grid_values(std::string_view bytes) {
  GridReader in(bytes);
  const std::int32_t rows = in.int32("the row count");
  const std::int32_t columns = in.int32("the column count");
  if (rows < 0 || columns < 0) GridReader::damaged("a negative row or column count");
  // The product is taken in 64 bits so that two large 32-bit counts cannot overflow. For example,
  // 3 rows by 2 columns is 6 cells and needs at least 24 bytes after the counts.
  const std::int64_t cells = std::int64_t{rows} * columns;
  // Every cell takes at least its 4-byte length.
  if (cells > kMaxGridCells || cells * 4 > static_cast<std::int64_t>(in.left())) {
    GridReader::damaged("it holds fewer cells than its row and column counts say");
  }
  GridModel grid;
  grid.cells.resize(static_cast<std::size_t>(rows));
  for (auto& row : grid.cells) {
    row.reserve(static_cast<std::size_t>(columns));
    for (std::int32_t c = 0; c < columns; ++c) {
      const std::int32_t length = in.int32("a cell length");
      if (length < 0) GridReader::damaged("a negative cell length");
      row.push_back(in.text(static_cast<std::size_t>(length), "a cell"));
    }
  }
  // Trailing bytes are treated as damage, which also catches counts that are smaller than the
  // content.
  if (in.left() != 0) GridReader::damaged("bytes follow the last cell");
  // The file carries no alignments, so every column reads back left-aligned.
  grid.column_align.assign(static_cast<std::size_t>(columns), Align::Left);
  return grid;
}

void write_grid_values_file(const std::string& path, const GridModel& grid) {
  // When base::remove_file reports false, the method throws before any new bytes are written.
  if (!base::remove_file(path)) throw base::PlatformError("The old file " + path + " cannot be deleted.");
  base::write_file_atomic(path, grid_values_bytes(grid));
}

void WriteGrid(ReportContext& ctx, const GridModel& grid, std::int16_t row_count, int pass,
               const model::Insured& insured) {
  // The guard names this routine for messages raised while it runs, including those from nested
  // calls.
  messages::ContextGuard guard(ctx.reporter, kModule, "Sub WriteGrid");
  try {
    if (ctx.under_host) {
      write_grid_pages(ctx, grid, insured);
    } else {
      write_grid_files(ctx, grid, row_count, pass);
    }
  } catch (const std::exception& e) {
    // Failures end here as unexpected messages, so callers never see the exception.
    report(ctx, "Sub WriteGrid", e.what(), messages::kUnexpected);
  }
}

void BIOGrowth(ReportContext& ctx, const model::Insured& insured, int pass) {
  messages::ContextGuard guard(ctx.reporter, kModule, "Sub BIOGrowth");
  try {
    plans::PlanState& plans = *ctx.plan_state;
    // The database must already be open in ctx.plan_state. A null plan_state is not checked.
    const auto durations = projection::read_growth_durations(*plans.tables.db, projection::GrowthTable::standard, 26);
    // Without growth durations the grid keeps its header only and nothing is
    // handed on.
    if (durations.empty()) return;
    projection::GrowthGrid growth = projection::benefit_growth_grid(insured, plans.selection.flags, ctx.plan_info.bio_options, durations,
                                                                    plans.tables.profile.money_format);
    const bool waiver = projection::waiver_display(insured);
    std::vector<int> widths{kNarrowColumn};
    // With the waiver display the widths are {1000, 4400, 4400}; without it they are {1000, 2600,
    // 2600, 2600}.
    widths.resize(waiver ? 3 : 4, waiver ? kWaiverColumn : kGrowthColumn);
    const GridModel grid = grid_of(growth.header_format, std::move(growth.rows), std::move(widths));
    // The count includes the header row.
    WriteGrid(ctx, grid, static_cast<std::int16_t>(grid.cells.size()), pass, insured);
  } catch (const std::exception& e) {
    report(ctx, "Sub BIOGrowth", e.what(), messages::kUnexpected);
  }
}

// Only the exact code "OH" switches the heading; "oh" would not.
std::string rate_guide_header(std::string_view state) {
  return state == "OH" ? "^Age|^Inflation Protection|^Elimination-Period|>Rate"
                       : "^Age|^Benefit Increase|^Elimination-Period|>Rate";
}

void PremiumPreview(ReportContext& ctx, const model::Insured& insured, std::string_view preview_lines) {
  GridModel grid = GridModel::from_format("<Insured|>Annual|>Semi-Annual|>Quarterly|>Monthly");
  // Rows are separated by carriage returns and cells by tabs. Empty lines are dropped, so a
  // trailing "\r" adds no row.
  for (const std::string& line : split_on(preview_lines, '\r')) {
    if (!line.empty()) grid.cells.push_back(split_on(line, '\t'));
  }
  // The preview canvas keeps its default margins of an inch each side.
  const int content_width = kLetterWidth - 2 * 1440;
  // The row count passed on includes the header row.
  DisplayPremPreview(ctx, static_cast<std::int16_t>(grid.cells.size()), grid,
                     plan_overview_table(ctx, insured, content_width));
}

void RateGuide(ReportContext& ctx, const model::Insured& insured, int pass) {
  messages::ContextGuard guard(ctx.reporter, kModule, "Sub RateGuide");
  try {
    plans::PlanState& plans = *ctx.plan_state;
    const projection::CaseView view = case_view(ctx, insured, pass);
    // The rate guide is built from the plan's offered inflation options and elimination periods,
    // for the case view of this pass.
    const auto rows = projection::rate_guide(view, plans::BIOopts(plans, insured, 2), plans::EPopts(plans));
    std::vector<std::vector<std::string>> cells;
    cells.reserve(rows.size());
    for (const projection::RateGuideRow& row : rows) {
      // Each row holds the age, the inflation option's description looked up by its code, the
      // trimmed elimination-period text, and the premium formatted with kRateFormat.
      cells.push_back({std::to_string(row.age), plans::bio_description(std::to_string(model::code_of(row.inflation))),
                       base::trim(plans::elimination_period_description(row.elimination_period)),
                       base::Format(row.annual_premium, kRateFormat)});
    }
    const GridModel grid = grid_of(rate_guide_header(insured.state), std::move(cells),
                                   {kRateGuideColumns.begin(), kRateGuideColumns.end()});
    WriteGrid(ctx, grid, static_cast<std::int16_t>(grid.cells.size()), pass, insured);
  } catch (const std::exception& e) {
    report(ctx, "Sub RateGuide", e.what(), messages::kUnexpected);
  }
}

}  // namespace ltc::report
