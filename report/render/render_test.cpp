#include <fontconfig/fontconfig.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <regex>
#include <set>

#include "base/errors.h"
#include "base/files.h"
#include "report/every_page_case.h"
#include "report/layout_check.h"
#include "report/module_loader.h"
#include "report/page_frame.h"
#include "report/proposal.h"
#include "report/render/engine_fonts.h"
#include "report/render/image_decode.h"
#include "report/render/renderer.h"
#include "report/render/sample_document.h"
#include "report/report_test_support.h"

// Fontconfig keeps its matched patterns in caches it never frees; those are
// the library's, not ours.
extern "C" const char* __lsan_default_suppressions() { return "leak:libfontconfig.so\n"; }

namespace ltc::report {
namespace {

// The engine's own font configuration must still find every face the pages
// name, in the same files as the system's configuration did.
TEST(EngineFonts, EveryFaceResolvesToItsLiberationFile) {
  if (!use_engine_fonts()) GTEST_SKIP() << "the Liberation fonts are not installed here";
  struct Case {
    const char* face;
    bool bold, italic;
    const char* file;
  };
  const Case cases[] = {
      {"Arial", false, false, "LiberationSans-Regular.ttf"},
      {"Arial", true, false, "LiberationSans-Bold.ttf"},
      {"Arial", false, true, "LiberationSans-Italic.ttf"},
      {"Arial Narrow", true, false, "LiberationSansNarrow-Bold.ttf"},
      {"Times New Roman", false, false, "LiberationSerif-Regular.ttf"},
      {"Courier New", false, false, "LiberationMono-Regular.ttf"},
  };
  for (const auto& c : cases) {
    FcPattern* pattern = FcPatternCreate();
    const std::string family = family_for(c.face);
    FcPatternAddString(pattern, FC_FAMILY, reinterpret_cast<const FcChar8*>(family.c_str()));
    FcPatternAddInteger(pattern, FC_WEIGHT, c.bold ? FC_WEIGHT_BOLD : FC_WEIGHT_REGULAR);
    FcPatternAddInteger(pattern, FC_SLANT, c.italic ? FC_SLANT_ITALIC : FC_SLANT_ROMAN);
    FcConfigSubstitute(nullptr, pattern, FcMatchPattern);
    FcDefaultSubstitute(pattern);
    FcResult result = FcResultNoMatch;
    FcPattern* match = FcFontMatch(nullptr, pattern, &result);
    FcChar8* file = nullptr;
    ASSERT_NE(match, nullptr) << c.face;
    ASSERT_EQ(FcPatternGetString(match, FC_FILE, 0, &file), FcResultMatch) << c.face;
    EXPECT_EQ(std::filesystem::path(reinterpret_cast<const char*>(file)).filename(), c.file)
        << c.face << (c.bold ? " bold" : "") << (c.italic ? " italic" : "");
    FcPatternDestroy(match);
    FcPatternDestroy(pattern);
  }
}

std::string app_dir() {
  const char* dir = std::getenv("OSTREL_APP_DIR");
  return dir ? dir : "bin";
}

// Widths in twips of Arial at 10 pt from its advance widths in font units
// (2048 to the em): H 1479, e 1139, l 455, o 1139, A 1366, V 1366, bold A 1479.
TEST(PangoMeasurer, ArialCompatibleWidthsWithoutKerning) {
  PangoMeasurer m;
  FontStyle arial;
  EXPECT_NEAR(m.text_width(arial, "Hello"), 4667 * 200.0 / 2048, 0.05);
  EXPECT_NEAR(m.text_width(arial, "AV"), 2732 * 200.0 / 2048, 0.05);  // no kerning pair
  FontStyle bold = arial;
  bold.bold = true;
  EXPECT_NEAR(m.text_width(bold, "A"), 1479 * 200.0 / 2048, 0.05);
  FontStyle big = arial;
  big.size = 20;
  EXPECT_NEAR(m.text_width(big, "Hello"), 2 * m.text_width(arial, "Hello"), 1e-9);
  // Ascent 1854 and descent 434 font units.
  EXPECT_NEAR(m.metrics(arial).ascent, 1854 * 200.0 / 2048, 0.5);
  EXPECT_NEAR(m.metrics(arial).descent, 434 * 200.0 / 2048, 0.5);
}

// The five bytes code page 1252 leaves undefined have no glyph in the
// Liberation faces. Measuring the faces the pages use must not make pango
// load fallback faces for them; a text that holds one still measures it.
TEST(PangoMeasurer, NoFallbackFaceLoadedUnlessAnUndefinedByteIsMeasured) {
  const auto fallback_mapped = [] {
    std::ifstream maps("/proc/self/maps");
    std::string line;
    while (std::getline(maps, line)) {
      if (line.find("DejaVu") != std::string::npos) return true;
    }
    return false;
  };
  if (fallback_mapped()) GTEST_SKIP() << "a fallback face was loaded before this test";
  PangoMeasurer m;
  std::string every_drawable_byte;
  for (int b = 0x20; b < 0x100; ++b) every_drawable_byte += static_cast<char>(b);
  every_drawable_byte = drawable_text(every_drawable_byte);
  for (const bool bold : {false, true}) {
    for (const bool italic : {false, true}) {
      FontStyle font;
      font.bold = bold;
      font.italic = italic;
      EXPECT_GT(m.text_width(font, every_drawable_byte), 0);
      EXPECT_GT(m.metrics(font).ascent, 0);
    }
  }
  EXPECT_FALSE(fallback_mapped());
  const FontStyle arial;
  const double undefined = m.text_width(arial, "\x81");
  EXPECT_GT(undefined, 0);
  EXPECT_NEAR(m.text_width(arial, "A\x81\x9D"), m.text_width(arial, "A") + undefined + m.text_width(arial, "\x9D"),
              1e-9);
}

TEST(RenderModule, LoadsFromTheApplicationFolder) {
  auto module = load_render_module(app_dir());
  FontStyle arial;
  EXPECT_NEAR(module->get().measurer().text_width(arial, "Hello"), 4667 * 200.0 / 2048, 0.05);
  try {
    load_render_module("/nonexistent");
    FAIL();
  } catch (const base::PlatformError& e) {
    EXPECT_TRUE(std::string(e.what()).starts_with("The module /nonexistent/ostrel_render.so cannot be loaded: "))
        << e.what();
  }
}

TEST(PrintModule, AnswersAtOnceWithoutAServer) {
  ::setenv("CUPS_SERVER", "/nonexistent/cups.sock", 1);
  auto module = load_print_module(app_dir());
  const PrinterList list = module->get().printers();
  EXPECT_TRUE(list.names.empty());
  EXPECT_EQ(list.default_name, "");
  EXPECT_EQ(module->get().print_pdf("Office", "/nonexistent.pdf", "Proposal"), 1);
  ::unsetenv("CUPS_SERVER");
}

class SampleDocument : public ::testing::Test {
 protected:
  CairoRenderer renderer;
};

TEST_F(SampleDocument, PdfHasOnePagePerDocumentPage) {
  Canvas canvas(renderer.measurer());
  build_sample_document(canvas, 3);
  const int pages = canvas.page_count();
  ASSERT_GE(pages, 3);
  const std::string pdf = renderer.pdf(canvas.document());
  ASSERT_TRUE(pdf.starts_with("%PDF-"));
  const std::regex page_object("/Type\\s*/Page[^s]");
  const auto found = std::distance(std::sregex_iterator(pdf.begin(), pdf.end(), page_object), std::sregex_iterator());
  EXPECT_EQ(found, pages);
  EXPECT_NE(pdf.find("/MediaBox [ 0 0 612 792 ]"), std::string::npos);
}

TEST_F(SampleDocument, PngAndEmfPages) {
  Canvas canvas(renderer.measurer());
  build_sample_document(canvas, 2);
  const std::string png = renderer.png(canvas.document(), 0, 96);
  ASSERT_TRUE(png.starts_with("\x89PNG\r\n\x1a\n"));
  auto be32 = [&](std::size_t at) {
    return (static_cast<unsigned char>(png[at]) << 24) | (static_cast<unsigned char>(png[at + 1]) << 16) |
           (static_cast<unsigned char>(png[at + 2]) << 8) | static_cast<unsigned char>(png[at + 3]);
  };
  EXPECT_EQ(be32(16), 816);   // 8.5 in at 96 dpi
  EXPECT_EQ(be32(20), 1056);  // 11 in
  const std::string emf = renderer.emf(canvas.document(), 1);
  EXPECT_EQ(emf.substr(40, 4), " EMF");
  EXPECT_THROW(renderer.emf(canvas.document(), 99), base::PlatformError);

  if (const char* review = std::getenv("OSTREL_REVIEW_DIR")) {
    for (std::size_t p = 0; p < canvas.document().pages.size(); ++p)
      std::ofstream(std::string(review) + "/sample" + std::to_string(p + 1) + ".png", std::ios::binary)
          << renderer.png(canvas.document(), p, 110);
    std::ofstream(std::string(review) + "/sample.pdf", std::ios::binary) << renderer.pdf(canvas.document());
    CreateEMF(canvas.document(), renderer, review);
  }
}

// Every byte value drawn on its own at 10 pt, through the canvas and as raw
// runs straight to the renderer: the ink of each stays inside its line box
// (a font draws a control byte as a code box several lines tall).
TEST_F(SampleDocument, EveryByteValueStaysWithinItsLine) {
  constexpr int kLeft = 720, kTop = 720, kCellWidth = 700, kTwipsPerPixel = 10;  // 144 dpi
  constexpr int kSlack = 3 * kTwipsPerPixel;
  Canvas canvas(renderer.measurer());
  canvas.margin_left(0);
  canvas.margin_right(0);
  canvas.start_document();
  const int line = canvas.line_height();
  const int ascent = static_cast<int>(renderer.measurer().metrics(canvas.font()).ascent);
  auto cell_x = [&](int b) { return kLeft + (b % 16) * kCellWidth; };
  auto cell_y = [&](int b) { return kTop + (b / 16) * 2 * line; };  // a free line between rows
  Document raw;
  raw.pages.emplace_back();
  for (int b = 0; b < 256; ++b) {
    const std::string text(1, static_cast<char>(b));
    canvas.current_x(cell_x(b));
    canvas.current_y(cell_y(b));
    canvas.print_text(text);
    raw.pages[0].items.emplace_back(std::in_place_type<TextRun>, cell_x(b), cell_y(b) + ascent, 0, canvas.font(), text);
  }
  canvas.end_document();

  const std::string file = ::testing::TempDir() + "/every_byte.png";
  for (const Document* doc : {&canvas.document(), &raw}) {
    std::ofstream(file, std::ios::binary) << renderer.png(*doc, 0, 1440.0 / kTwipsPerPixel);
    const Pixels px = decode_image_file(file);
    ASSERT_GT(px.width, 0);
    std::set<std::string> outside;
    int inked = 0;
    for (int y = 0; y < px.height; ++y) {
      for (int x = 0; x < px.width; ++x) {
        const std::uint8_t* p =
            &px.rgba[(static_cast<std::size_t>(y) * static_cast<std::size_t>(px.width) + static_cast<std::size_t>(x)) *
                     4];
        if (p[0] > 200 && p[1] > 200 && p[2] > 200) continue;
        ++inked;
        // The cell whose line box, with a little slack for accents, bearings
        // and smoothing, holds this pixel.
        const int tx = x * kTwipsPerPixel, ty = y * kTwipsPerPixel;
        const int col = (tx - kLeft + kSlack) / kCellWidth, row = (ty - kTop + kSlack) / (2 * line);
        const int b = row * 16 + col;
        const bool inside = tx >= kLeft - kSlack && ty >= kTop - kSlack && col < 16 && row < 16 &&
                            tx < cell_x(b) + kCellWidth - 200 + kSlack && ty <= cell_y(b) + line + kSlack;
        if (!inside) {
          char where[48];
          std::snprintf(where, sizeof where, "near byte 0x%02X", std::clamp(b, 0, 255));
          outside.insert(where);
        }
      }
    }
    EXPECT_GT(inked, 0);
    EXPECT_TRUE(outside.empty()) << (doc == &raw ? "raw runs: " : "canvas: ") << ::testing::PrintToString(outside);
  }
}

// The proposal through the frame with the rendering module loaded on demand:
// the page file is an EMF, the PDF holds one page.
TEST(ProposalFrame, HostPageFilesAndPdfFromTheModule) {
  const auto dir = std::filesystem::temp_directory_path() / ("ostrel_frame_" + std::to_string(::getpid()));
  std::filesystem::create_directories(dir);
  testing::CaseFixture f;
  f.ctx.under_host = true;
  f.ctx.relay_path = dir.string() + "/";
  f.ctx.app_path = app_dir() + "/";
  SetUpAndPrintProposal(f.ctx, f.client, 1);
  ASSERT_EQ(f.ctx.page_count, 1);
  const std::string emf = base::read_file((dir / "page1.emf").string()).value_or("");
  ASSERT_GT(emf.size(), 88u);
  EXPECT_EQ(emf.substr(40, 4), " EMF");
  const std::string pdf = base::read_file((dir / "Illustration.pdf").string()).value_or("");
  const std::regex page_object("/Type\\s*/Page[^s]");
  EXPECT_EQ(std::distance(std::sregex_iterator(pdf.begin(), pdf.end(), page_object), std::sregex_iterator()), 1);

  if (const char* review = std::getenv("OSTREL_REVIEW_DIR")) {
    f.ctx.under_host = false;
    f.ctx.relay_path = std::string(review) + "/";
    SetUpAndPrintProposal(f.ctx, f.client, 1);
  }
  std::filesystem::remove_all(dir);
}

}  // namespace
}  // namespace ltc::report

namespace ltc::report {
namespace {

// A 2 x 2 24-bit BMP, bottom row first: bottom red, white; top blue, green.
std::string tiny_bmp() {
  std::string b = "BM";
  auto u32 = [&](std::uint32_t v) {
    for (int i = 0; i < 4; ++i) b += static_cast<char>((v >> (8 * i)) & 0xFF);
  };
  auto u16 = [&](std::uint16_t v) {
    b += static_cast<char>(v & 0xFF);
    b += static_cast<char>(v >> 8);
  };
  u32(54 + 16);
  u32(0);
  u32(54);
  u32(40);
  u32(2);
  u32(2);
  u16(1);
  u16(24);
  u32(0);
  u32(16);
  u32(2835);
  u32(2835);
  u32(0);
  u32(0);
  b += std::string("\x00\x00\xFF\xFF\xFF\xFF\x00\x00", 8);  // red, white, padding
  b += std::string("\xFF\x00\x00\x00\xFF\x00\x00\x00", 8);  // blue, green, padding
  return b;
}

TEST(ImageDecode, BmpRowsAndCaseInsensitiveName) {
  const std::string dir = ::testing::TempDir();
  std::ofstream(dir + "/Seal.BMP", std::ios::binary) << tiny_bmp();
  const Pixels px = decode_image_file(dir + "/seal.bmp");
  ASSERT_EQ(px.width, 2);
  ASSERT_EQ(px.height, 2);
  const std::vector<std::uint8_t> want = {0, 0, 255, 255, 0, 255, 0, 255, 255, 0, 0, 255, 255, 255, 255, 255};
  EXPECT_EQ(px.rgba, want);
  EXPECT_EQ(decode_image_file(dir + "/missing.bmp").width, 0);
}

TEST(ImageDecode, PicturePlacedOnThePage) {
  const std::string dir = ::testing::TempDir();
  std::ofstream(dir + "/logo.bmp", std::ios::binary) << tiny_bmp();
  CairoRenderer renderer;
  Canvas canvas(renderer.measurer());
  canvas.start_document();
  canvas.draw_picture(dir + "/logo.bmp", 0, 0, 1440, 1440);
  canvas.end_document();
  // At 2 dpi the page is 17 x 22 pixels and the picture fills 2 x 2 of them.
  const std::string png = renderer.png(canvas.document(), 0, 2);
  EXPECT_TRUE(png.starts_with("\x89PNG"));
  const std::string emf = renderer.emf(canvas.document(), 0);
  EXPECT_NE(emf.find(std::string("\x00\x00\xFF\xFF\xFF\xFF\x00\x00", 8)), std::string::npos);
}

// Every proposal page with the production metrics and pictures: no text
// outside the printable part of the sheet, none drawn over other text.
// OSTREL_REVIEW_DIR receives the PDF for a look.
TEST(ProposalLayout, EveryPageInsideThePageWithoutOverlaps) {
  CairoRenderer renderer;
  for (const std::string state : {"TX", "VA"}) {
    testing::CaseFixture f;
    f.ctx.renderer = &renderer;
    f.ctx.app_path = app_dir() + "/";
    plans::PlanState plans;
    const Document* doc = testing::print_every_page(f, plans, state);
    if (doc == nullptr) GTEST_SKIP() << "DB.sqlite not built";
    EXPECT_GE(doc->pages.size(), 20u) << state;
    for (const LayoutProblem& p : check_layout(*doc)) ADD_FAILURE() << state << " page " << p.page << ": " << p.what;
    EXPECT_EQ(f.sink.shown.size(), 0u) << state;  // every picture found, nothing refused
    if (const char* review = std::getenv("OSTREL_REVIEW_DIR"))
      std::ofstream(std::string(review) + "/every_page_" + state + ".pdf", std::ios::binary) << renderer.pdf(*doc);
  }
}

}  // namespace
}  // namespace ltc::report
