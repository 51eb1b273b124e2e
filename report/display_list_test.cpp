/*
 * Tests that save_document and load_document round-trip a document through a file. Loading with
 * false replaces the current document, while loading with true appends the file's pages to it.
 * Foreign files, truncated text and missing files each throw base::PlatformError.
 */
#include "report/display_list.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "base/errors.h"

namespace ltc::report {
namespace {

// Puts every item kind on one page, with a byte above 127, a tab, percent signs and an empty run.
// An empty second page follows, so equality after reloading covers these edge cases.
Document sample(const std::string& label) {
  Document doc;
  Page page;
  FontStyle font;
  font.bold = true;
  // EXPECT_EQ on the whole document requires this many-digit size to read back exactly equal.
  font.size = 6.6666666666666661;
  font.color = Color{10, 20, 30};
  page.items.push_back(TextRun{100, 200, 300, font, label + " Caf\xE9 % ~ 100%\tend"});
  FontStyle times;
  times.name = "Times New Roman";
  page.items.push_back(TextRun{1, 2, 0, times, ""});
  page.items.push_back(Line{1, 2, 3, 4, 15, Color{1, 2, 3}});
  page.items.push_back(Rect{5, 6, 7, 8, 0, Color{}, true, Color{224, 224, 224}});
  Image pic;
  pic.x = 720;
  pic.width = 1440;
  pic.height = 720;
  pic.path = "/app/Seal Logo.BMP";
  page.items.push_back(pic);
  Image pixels;
  pixels.pixel_width = 1;
  pixels.pixel_height = 2;
  pixels.rgba = {0, 1, 2, 255, 250, 251, 252, 0};
  page.items.push_back(pixels);
  doc.pages.push_back(page);
  doc.pages.emplace_back();  // an empty page survives too
  return doc;
}

class DocumentFile : public ::testing::Test {
 protected:
  void SetUp() override {
    // Naming the folder by process id keeps concurrent test processes from sharing files.
    dir_ = std::filesystem::temp_directory_path() / ("ostrel_doc_" + std::to_string(::getpid()));
    std::filesystem::create_directories(dir_);
  }
  void TearDown() override { std::filesystem::remove_all(dir_); }
  std::string path(const char* name) const { return (dir_ / name).string(); }
  std::filesystem::path dir_;
};

TEST_F(DocumentFile, RoundTripReplacesThenAppends) {
  const Document first = sample("first");
  const Document second = sample("second");
  save_document(first, path("group1"));
  save_document(second, path("group2"));

  Document doc = sample("current");
  // doc starts as "current", so equality with first proves that nothing of it is kept.
  load_document(doc, path("group1"), false);
  EXPECT_EQ(doc, first);
  load_document(doc, path("group2"), true);
  // Two pages from first plus two from second; index 2 is second's first page.
  ASSERT_EQ(doc.pages.size(), 4u);
  EXPECT_EQ(doc.pages[0], first.pages[0]);
  EXPECT_EQ(doc.pages[2], second.pages[0]);
  EXPECT_EQ(page_text(doc.pages[2]), "second Caf\xE9 % ~ 100%\tend\n");
}

TEST_F(DocumentFile, RefusesForeignAndDamagedFiles) {
  Document doc;
  std::ofstream(path("foreign")) << "SOME OTHER FORMAT\n";
  try {
    load_document(doc, path("foreign"), false);
    FAIL();
  } catch (const base::PlatformError& e) {
    EXPECT_STREQ(e.what(), "The file is not an Ostrel document.");
  }
  std::string text = serialize_document(sample("x"));
  text.resize(text.size() - 4);  // cut before "end"
  EXPECT_THROW(parse_document(text), base::PlatformError);
  EXPECT_THROW(parse_document("OSTREL-DOCUMENT 2\nend\n"), base::PlatformError);
  // A missing file throws even when appending.
  EXPECT_THROW(load_document(doc, path("missing"), true), base::PlatformError);
}

}  // namespace
}  // namespace ltc::report
