/*
 * Exercises delivery against fakes: the renderer returns short marker strings instead of real PDF
 * and PNG data, and the print system records each call and returns a preset code. File names,
 * contents and error codes can thus be checked without a printer. Each Delivery test writes into
 * its own temporary folder, named by the process id and removed afterwards, around an empty
 * two-page document.
 */
#include "report/delivery.h"

#include <gtest/gtest.h>

#include <filesystem>

#include "report/fixed_measurer.h"

namespace ltc::report {
namespace {

class FakeRenderer : public RenderBackend {
 public:
  TextMeasurer& measurer() override { return measurer_; }
  std::string pdf(const Document& doc) override { return "%PDF pages=" + std::to_string(doc.pages.size()); }
  std::string emf(const Document&, std::size_t) override { return {}; }
  // Page indexes start at 0, so the second picture holds "png1", four bytes.
  std::string png(const Document&, std::size_t page, double) override { return "png" + std::to_string(page); }

 private:
  FixedMeasurer measurer_;
};

class FakePrinting : public PrintSystem {
 public:
  PrinterList printers() override { return {}; }
  int print_pdf(const std::string& printer, const std::string& pdf_path, const std::string& title) override {
    calls.push_back(printer + "|" + pdf_path + "|" + title);
    // Returned as the printer's error code, so a test can see that print_document passes it on
    // unchanged.
    return result;
  }
  std::vector<std::string> calls;
  int result = 0;
};

class Delivery : public ::testing::Test {
 protected:
  void SetUp() override {
    dir_ = std::filesystem::temp_directory_path() / ("ostrel_delivery_" + std::to_string(::getpid()));
    std::filesystem::create_directories(dir_);
    // Two pages give write_preview two pictures to write and name.
    doc_.pages.resize(2);
  }
  void TearDown() override { std::filesystem::remove_all(dir_); }
  std::filesystem::path dir_;
  Document doc_;
  FakeRenderer renderer_;
};

TEST_F(Delivery, PreviewWritesThePdfAndOnePicturePerPage) {
  const PreviewFiles files = write_preview(doc_, renderer_, dir_.string(), "Illustration");
  EXPECT_EQ(files.pdf, (dir_ / "Illustration.pdf").string());
  ASSERT_EQ(files.pages.size(), 2u);
  EXPECT_EQ(files.pages[1], (dir_ / "page2.png").string());
  EXPECT_TRUE(std::filesystem::exists(files.pdf));
  EXPECT_EQ(std::filesystem::file_size(files.pages[1]), 4u);
}

TEST(PreviewSavedText, NamesThePictureFilesOfTheDocument) {
  struct Case {
    std::vector<std::string> pages;
    std::string want;
  };
  const Case cases[] = {
      {{"/c/page1.png"},
       "The illustration was saved as /c/P.pdf, with a picture of its page (page1.png) in the same folder."},
      {{"/c/page1.png", "/c/page2.png", "/c/page3.png"},
       "The illustration was saved as /c/P.pdf, with a picture of each page (page1.png to page3.png) in the same "
       "folder."},
  };
  for (const auto& c : cases) EXPECT_EQ(preview_saved_text(PreviewFiles{"/c/P.pdf", c.pages}), c.want);
}

TEST_F(Delivery, PrintingSendsThePdfAndPassesTheErrorCodeOn) {
  FakePrinting printing;
  printing.result = 3;
  EXPECT_EQ(print_document(doc_, renderer_, printing, "Office", dir_.string(), "Proposal", "Illustration for Ann Lee"),
            3);
  ASSERT_EQ(printing.calls.size(), 1u);
  EXPECT_EQ(printing.calls[0], "Office|" + (dir_ / "Proposal.pdf").string() + "|Illustration for Ann Lee");
  // The folder does not exist, so writing the PDF fails and 1 comes back without a new print call.
  EXPECT_EQ(print_document(doc_, renderer_, printing, "Office", "/nonexistent/folder", "Proposal",
                           "Illustration for Ann Lee"),
            1);
  EXPECT_EQ(printing.calls.size(), 1u);
}

TEST(InitializePrinterParameters, MarginsAndPaper) {
  FixedMeasurer measurer;
  Canvas host(measurer);
  host.device("DISPLAY");
  host.orientation(1);
  InitializePrinterParameters(host, true);
  EXPECT_TRUE(host.preview());
  EXPECT_EQ(host.margin_bottom(), 850);
  // "DISPLAY" keeps its orientation, while another device is switched to portrait letter; the host
  // flag alone picks the bottom margin.
  EXPECT_EQ(host.orientation(), 1);  // left alone on the display device

  Canvas standalone(measurer);
  standalone.device("Office");
  standalone.orientation(1);
  InitializePrinterParameters(standalone, false);
  EXPECT_EQ(standalone.margin_bottom(), 540);
  EXPECT_EQ(standalone.orientation(), 0);
  EXPECT_EQ(standalone.paper_size(), 1);
}

}  // namespace
}  // namespace ltc::report
