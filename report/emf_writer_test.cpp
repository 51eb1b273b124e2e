#include "report/emf_writer.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "report/fixed_measurer.h"
#include "report/page_frame.h"

namespace ltc::report {
namespace {

std::uint32_t u32(const std::string& s, std::size_t at) {
  std::uint32_t v = 0;
  for (int i = 3; i >= 0; --i) v = (v << 8) | static_cast<unsigned char>(s[at + static_cast<std::size_t>(i)]);
  return v;
}
std::int32_t i32(const std::string& s, std::size_t at) { return static_cast<std::int32_t>(u32(s, at)); }

struct Record {
  std::uint32_t type;
  std::size_t offset;
  std::uint32_t size;
};

// Walks the records; every size must be a positive multiple of four that
// stays inside the file.
std::vector<Record> records(const std::string& emf) {
  std::vector<Record> out;
  std::size_t at = 0;
  while (at < emf.size()) {
    EXPECT_LE(at + 8, emf.size());
    const std::uint32_t size = u32(emf, at + 4);
    EXPECT_GE(size, 8u);
    EXPECT_EQ(size % 4, 0u);
    EXPECT_LE(at + size, emf.size());
    if (size < 8 || at + size > emf.size()) break;
    out.push_back(Record{u32(emf, at), at, size});
    at += size;
  }
  return out;
}

Page sample_page() {
  Page page;
  FontStyle font;
  font.underline = true;
  page.items.push_back(TextRun{1440, 2000, 500, font, "Caf\xE9\x99"});
  page.items.push_back(Line{720, 3000, 11520, 3000, 15, {}});
  page.items.push_back(Rect{720, 3100, 2000, 400, 15, {}, true, Color{224, 224, 224}});
  Image pixels;
  pixels.x = 720;
  pixels.y = 4000;
  pixels.width = 1440;
  pixels.height = 720;
  pixels.pixel_width = 2;
  pixels.pixel_height = 1;
  pixels.rgba = {255, 0, 0, 255, 0, 0, 255, 255};
  page.items.push_back(pixels);
  return page;
}

// The pages here place only pictures that carry their own pixels.
const Pixels& no_picture_files(const Image&) {
  static const Pixels none;
  return none;
}

TEST(EmfWriter, HeaderBoundsFrameAndRecordStructure) {
  FixedMeasurer measurer;
  const std::string emf = write_emf_page(sample_page(), kLetterWidth, kLetterHeight, measurer, no_picture_files);
  const auto recs = records(emf);
  ASSERT_GE(recs.size(), 3u);
  EXPECT_EQ(recs.front().type, 1u);      // header first
  EXPECT_EQ(recs.back().type, 14u);      // end-of-file record last
  EXPECT_EQ(u32(emf, 40), 0x464D4520u);  // " EMF"
  EXPECT_EQ(u32(emf, 48), emf.size());   // bytes
  EXPECT_EQ(u32(emf, 52), recs.size());  // records
  const std::int32_t bounds[4] = {i32(emf, 8), i32(emf, 12), i32(emf, 16), i32(emf, 20)};
  EXPECT_EQ(bounds[0], 0);
  EXPECT_EQ(bounds[1], 0);
  EXPECT_EQ(bounds[2], 12239);
  EXPECT_EQ(bounds[3], 15839);
  EXPECT_EQ(i32(emf, 32), 21590);  // 8.5 in in hundredths of a millimetre
  EXPECT_EQ(i32(emf, 36), 27940);  // 11 in
  EXPECT_EQ(i32(emf, 72), 12240);  // reference device: the sheet at 1440 dpi
  EXPECT_EQ(i32(emf, 76), 15840);
  EXPECT_EQ(i32(emf, 100), 215900);  // micrometres
  EXPECT_EQ(i32(emf, 104), 279400);
}

TEST(EmfWriter, TextIsUtf16WithTheLayoutsAdvances) {
  FixedMeasurer measurer;
  const std::string emf = write_emf_page(sample_page(), kLetterWidth, kLetterHeight, measurer, no_picture_files);
  const auto recs = records(emf);
  int texts = 0, fonts = 0, bitmaps = 0, rectangles = 0, lines = 0;
  for (const auto& r : recs) {
    if (r.type == 82) {
      ++fonts;
      EXPECT_EQ(i32(emf, r.offset + 12), -200);                           // 10 pt em in twips
      EXPECT_EQ(static_cast<unsigned char>(emf[r.offset + 12 + 21]), 1);  // underline
      EXPECT_EQ(emf.substr(r.offset + 12 + 28, 10), std::string("A\0r\0i\0a\0l\0", 10));
    }
    if (r.type == 84) {
      ++texts;
      EXPECT_EQ(i32(emf, r.offset + 36), 1440);  // reference point
      EXPECT_EQ(i32(emf, r.offset + 40), 2000);  // on the baseline
      const std::uint32_t n = u32(emf, r.offset + 44);
      ASSERT_EQ(n, 5u);
      const std::uint32_t text_at = u32(emf, r.offset + 48);
      const std::uint32_t dx_at = u32(emf, r.offset + 72);
      const std::u16string want = u"Caf\u00E9\u2122";
      for (std::uint32_t i = 0; i < n; ++i) {
        const auto unit = static_cast<char16_t>(static_cast<unsigned char>(emf[r.offset + text_at + 2 * i]) |
                                                (static_cast<unsigned char>(emf[r.offset + text_at + 2 * i + 1]) << 8));
        EXPECT_EQ(unit, want[i]) << i;
        EXPECT_EQ(i32(emf, r.offset + dx_at + 4 * i), 100) << i;
      }
    }
    if (r.type == 81) {
      ++bitmaps;
      EXPECT_EQ(i32(emf, r.offset + 72), 1440);  // destination width
      EXPECT_EQ(i32(emf, r.offset + 76), 720);
      const std::uint32_t bits = u32(emf, r.offset + 56);
      // One bottom-up 24-bit row, blue-green-red, padded to four bytes.
      EXPECT_EQ(emf.substr(r.offset + bits, 8), std::string("\0\0\xFF\xFF\0\0\0\0", 8));
    }
    if (r.type == 43) ++rectangles;
    if (r.type == 54) ++lines;
  }
  EXPECT_EQ(texts, 1);
  EXPECT_EQ(fonts, 1);
  EXPECT_EQ(bitmaps, 1);
  EXPECT_EQ(rectangles, 1);
  EXPECT_EQ(lines, 1);
}

// A run that starts with blanks (" PLAN" after a superscript) is written
// from its first visible character, one advance further right; an all-blank
// run is left out.
TEST(EmfWriter, BlanksAtTheEndsOfARunAreNotWritten) {
  FixedMeasurer measurer;
  Page page;
  page.items.push_back(TextRun{1000, 2000, 600, FontStyle{}, " PLAN "});
  page.items.push_back(TextRun{3000, 2000, 200, FontStyle{}, "  "});
  const std::string emf = write_emf_page(page, kLetterWidth, kLetterHeight, measurer, no_picture_files);
  int texts = 0;
  for (const auto& r : records(emf)) {
    if (r.type != 84) continue;
    ++texts;
    EXPECT_EQ(i32(emf, r.offset + 8), 1100);   // bounds, left
    EXPECT_EQ(i32(emf, r.offset + 16), 1500);  // bounds, right: four characters
    EXPECT_EQ(i32(emf, r.offset + 36), 1100);
    ASSERT_EQ(u32(emf, r.offset + 44), 4u);
    EXPECT_EQ(emf.substr(r.offset + u32(emf, r.offset + 48), 8), std::string("P\0L\0A\0N\0", 8));
  }
  EXPECT_EQ(texts, 1);
}

// A picture file's pixels come from the caller, asked once per item that
// names a file; an item's own pixels are read without asking. Both land as
// bottom-up BGR rows padded to four bytes, laid over white.
TEST(EmfWriter, PictureFilesAskedOnlyForItemsThatNameAFile) {
  FixedMeasurer measurer;
  Page page = sample_page();
  Image logo;
  logo.x = 100;
  logo.y = 100;
  logo.width = 300;
  logo.height = 200;
  logo.path = "/nowhere/logo.png";
  page.items.push_back(logo);
  const Pixels file_pixels{1, 2, {10, 20, 30, 255, 0, 0, 0, 0}};  // top opaque, bottom transparent
  std::vector<std::string> asked;
  const std::string emf =
      write_emf_page(page, kLetterWidth, kLetterHeight, measurer, [&](const Image& i) -> const Pixels& {
        asked.push_back(i.path);
        return file_pixels;
      });
  EXPECT_EQ(asked, std::vector<std::string>{logo.path});
  std::vector<std::string> bits;
  for (const auto& r : records(emf)) {
    if (r.type != 81) continue;
    const std::uint32_t at = u32(emf, r.offset + 56);
    bits.push_back(emf.substr(r.offset + at, u32(emf, r.offset + 60)));
  }
  ASSERT_EQ(bits.size(), 2u);
  EXPECT_EQ(bits[0], std::string("\x00\x00\xFF\xFF\x00\x00\x00\x00", 8));  // the item's own red and blue
  EXPECT_EQ(bits[1], std::string("\xFF\xFF\xFF\x00\x1E\x14\x0A\x00", 8));  // white below, then the file's top row
}

class FakeRenderer : public RenderBackend {
 public:
  TextMeasurer& measurer() override { return measurer_; }
  std::string pdf(const Document&) override { return {}; }
  std::string png(const Document&, std::size_t, double) override { return {}; }
  std::string emf(const Document& doc, std::size_t page) override {
    return write_emf_page(doc.pages[page], doc.page_width, doc.page_height, measurer_, no_picture_files);
  }

 private:
  FixedMeasurer measurer_;
};

TEST(CreateEMF, OneFilePerPageReplacingOldOnes) {
  const auto dir = std::filesystem::temp_directory_path() / ("ostrel_emf_" + std::to_string(::getpid()));
  std::filesystem::create_directories(dir);
  std::ofstream(dir / "page1.emf") << "old";
  std::ofstream(dir / "elsewhere.txt") << "keep";
  std::filesystem::create_symlink(dir / "elsewhere.txt", dir / "page2.emf");
  Document doc;
  doc.pages = {sample_page(), Page{}, sample_page()};
  FakeRenderer renderer;
  const auto files = CreateEMF(doc, renderer, dir.string() + "/");
  ASSERT_EQ(files.size(), 3u);
  EXPECT_EQ(files[0], (dir / "page1.emf").string());
  EXPECT_EQ(files[2], (dir / "page3.emf").string());
  for (const auto& f : files) {
    std::ifstream in(f, std::ios::binary);
    const std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    ASSERT_GT(bytes.size(), 100u) << f;
    EXPECT_EQ(records(bytes).back().type, 14u) << f;
  }
  EXPECT_FALSE(std::filesystem::is_symlink(dir / "page2.emf"));
  std::ifstream keep(dir / "elsewhere.txt");
  std::string kept;
  keep >> kept;
  EXPECT_EQ(kept, "keep");
  EXPECT_FALSE(std::filesystem::exists(dir / "page4.emf"));
  std::filesystem::remove_all(dir);
}

}  // namespace
}  // namespace ltc::report
