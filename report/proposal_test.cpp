#include "report/proposal.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "base/files.h"
#include "report/fixed_measurer.h"
#include "report/grid_output.h"
#include "report/report_test_support.h"

namespace ltc::report {
namespace {

// Page files that show which page of which document they hold.
class FakeRenderer : public RenderBackend {
 public:
  TextMeasurer& measurer() override { return measurer_; }
  std::string pdf(const Document& doc) override { return "%PDF pages=" + std::to_string(doc.pages.size()); }
  std::string emf(const Document& doc, std::size_t page) override { return page_text(doc.pages.at(page)); }
  std::string png(const Document&, std::size_t page, double) override { return "png" + std::to_string(page + 1); }

 private:
  FixedMeasurer measurer_;
};

class FakePrinting : public PrintSystem {
 public:
  PrinterList printers() override { return {}; }
  int print_pdf(const std::string& printer, const std::string& pdf_path, const std::string&) override {
    sent.push_back(printer + " " + pdf_path);
    return answer;
  }
  std::vector<std::string> sent;
  int answer = 0;
};

class ProposalTest : public ::testing::Test {
 protected:
  ProposalTest() {
    dir = std::filesystem::temp_directory_path() / ("ostrel_proposal_" + std::to_string(::getpid()) + "_" +
                                                    ::testing::UnitTest::GetInstance()->current_test_info()->name());
    std::filesystem::remove_all(dir);
    std::filesystem::create_directories(dir);
    f.ctx.relay_path = dir.string() + "/";
    f.ctx.app_path = "/nonexistent/";  // no module may be loaded
    f.ctx.renderer = &renderer;
    f.ctx.printing = &printing;
  }
  ~ProposalTest() override { std::filesystem::remove_all(dir); }

  std::string file(const std::string& name) { return base::read_file((dir / name).string()).value_or("<missing>"); }

  std::filesystem::path dir;
  FakeRenderer renderer;
  FakePrinting printing;
  testing::CaseFixture f;
};

TEST_F(ProposalTest, UnderTheHostOnePageWithPageFilesAndPdf) {
  f.ctx.under_host = true;
  f.reporter.flags.under_host = true;
  std::ofstream(dir / "page1.emf") << "an older page";
  SetUpAndPrintProposal(f.ctx, f.client, 1);

  EXPECT_EQ(f.ctx.page_count, 1);
  EXPECT_EQ(f.plan.page_count, 1);
  const std::string page = file("page1.emf");
  EXPECT_TRUE(page.starts_with("A SUGGESTED LONG TERM CARE INSURANCE PLAN OFFERED BY\nALDERMOOR ASSURANCE COMPANY\n"))
      << page;
  EXPECT_TRUE(page.ends_with("\nForm Number: 82154 (09/2005)\nPage 1 of 1")) << page;
  EXPECT_EQ(file("Illustration.pdf"), "%PDF pages=1");
  EXPECT_FALSE(std::filesystem::exists(dir / "page2.emf"));
  EXPECT_FALSE(std::filesystem::exists(dir / "page1.png"));
  const std::vector<std::string> want = {f.ctx.relay_path + "page1.emf", f.ctx.relay_path + "Illustration.pdf"};
  EXPECT_EQ(f.ctx.files_written, want);
  EXPECT_EQ(f.reporter.errors.Count(), 0u);
  EXPECT_TRUE(f.sink.shown.empty());
  EXPECT_EQ(f.ctx.print_form, nullptr);  // released once delivered
}

TEST_F(ProposalTest, JointPlanIsOneDocumentNumberedAfterPassTwo) {
  f.ctx.under_host = true;
  f.ctx.joint_plan = true;
  f.ctx.page_flags[1].individual_summary = true;
  f.partner = f.client;
  f.partner.primary_name = "Ana Mart\xEDnez";
  SetUpAndPrintProposal(f.ctx, f.client, 1);
  EXPECT_EQ(f.ctx.page_count, 0);
  EXPECT_FALSE(std::filesystem::exists(dir / "page1.emf"));
  ASSERT_NE(f.ctx.print_form, nullptr);

  f.ctx.second_pass = true;
  SetUpAndPrintProposal(f.ctx, f.partner, 2);
  EXPECT_EQ(f.ctx.page_count, 2);
  EXPECT_NE(file("page1.emf").find("Jos\xE9 Mart\xEDnez"), std::string::npos);
  EXPECT_TRUE(file("page1.emf").ends_with("Page 1 of 2"));
  EXPECT_NE(file("page2.emf").find("Ana Mart\xEDnez"), std::string::npos);
  EXPECT_TRUE(file("page2.emf").ends_with("Page 2 of 2"));
  EXPECT_EQ(file("Illustration.pdf"), "%PDF pages=2");
}

TEST_F(ProposalTest, NothingPrintedAfterAFatalMessageOrForAnUnavailablePlan) {
  f.ctx.under_host = true;
  f.ctx.plan_available = false;
  SetUpAndPrintProposal(f.ctx, f.client, 1);
  f.ctx.plan_available = true;
  f.reporter.errors.Add(messages::kFatal, "stop", 9999, "", "", "");
  SetUpAndPrintProposal(f.ctx, f.client, 1);
  EXPECT_EQ(f.ctx.page_count, 0);
  EXPECT_TRUE(std::filesystem::is_empty(dir));
}

TEST_F(ProposalTest, OtherDisplayModesBuildNothingAndLoadNoModule) {
  f.ctx.renderer = nullptr;  // loading from /nonexistent would fail the run
  for (const int mode : {1, 2, 3, 4, 5, 6, 7}) {
    f.ctx.display_mode = static_cast<std::int16_t>(mode);
    SetUpAndPrintProposal(f.ctx, f.client, 1);
  }
  EXPECT_EQ(f.reporter.errors.Count(), 0u);
  EXPECT_TRUE(f.sink.shown.empty());
  EXPECT_TRUE(std::filesystem::is_empty(dir));
}

TEST_F(ProposalTest, StandalonePreviewWritesPdfAndPagePicturesAndSaysWhere) {
  f.ctx.display_mode = 0;
  f.ctx.relay_display_mode = 0;
  SetUpAndPrintProposal(f.ctx, f.client, 1);
  EXPECT_EQ(f.ctx.page_count, 1);
  EXPECT_EQ(file("Illustration.pdf"), "%PDF pages=1");
  EXPECT_EQ(file("page1.png"), "png1");
  EXPECT_FALSE(std::filesystem::exists(dir / "page1.emf"));
  ASSERT_EQ(f.sink.shown.size(), 1u);
  EXPECT_EQ(f.sink.shown[0].text, "The illustration was saved as " + f.ctx.relay_path +
                                      "Illustration.pdf, with a picture of its page (page1.png) in the same "
                                      "folder.");
  EXPECT_TRUE(printing.sent.empty());
}

TEST_F(ProposalTest, PrintingOnDisplayIsRefused) {
  f.ctx.display_mode = -1;
  f.ctx.relay_display_mode = -1;
  SetUpAndPrintProposal(f.ctx, f.client, 1);
  ASSERT_EQ(f.sink.shown.size(), 1u);
  EXPECT_EQ(f.sink.shown[0].title, "Print Error:");
  EXPECT_EQ(f.sink.shown[0].text,
            "Illustration cannot be sent to a printer because the print device is set to DISPLAY.");
  EXPECT_EQ(f.sink.shown[0].severity, messages::kError);
  EXPECT_TRUE(printing.sent.empty());

  // Under the host the refusal is a message of the run.
  testing::CaseFixture h;
  h.ctx.under_host = true;
  h.reporter.flags.under_host = true;
  h.ctx.renderer = &renderer;
  h.ctx.display_mode = -3;
  h.ctx.relay_display_mode = -3;
  h.ctx.print_form = std::make_unique<PrintForm>(h.ctx);
  ASSERT_TRUE(PrintProposal(h.ctx, h.client, 1));
  ProcessDisplayOptions(h.ctx, true, 1);
  ASSERT_EQ(h.reporter.errors.Count(), 1u);
  EXPECT_EQ(h.reporter.errors.Item(1).severity, messages::kError);
  EXPECT_EQ(h.reporter.errors.Item(1).description,
            "Illustration cannot be sent to a printer because the print device is set to DISPLAY.");
  EXPECT_TRUE(printing.sent.empty());
}

TEST_F(ProposalTest, PrintingSendsThePdfAndReportsAPrinterError) {
  f.ctx.print_device = "Office";
  f.ctx.display_mode = -1;
  f.ctx.relay_display_mode = -1;
  printing.answer = 3;
  EXPECT_THROW(SetUpAndPrintProposal(f.ctx, f.client, 1), messages::RunAborted);
  const std::vector<std::string> sent = {"Office " + f.ctx.relay_path + "Illustration.pdf"};
  EXPECT_EQ(printing.sent, sent);
  ASSERT_EQ(f.sink.shown.size(), 1u);
  EXPECT_NE(f.sink.shown[0].text.find("\tPrinter is not available.\r\nPrint Driver: CUPS\r\nPrint Device: Office"),
            std::string::npos)
      << f.sink.shown[0].text;
}

TEST_F(ProposalTest, PremiumPreviewStandaloneWritesRowCountAndValues) {
  GridModel grid = GridModel::from_format("^Mode|>Premium");
  grid.set(1, 0, "Annual");
  grid.set(1, 1, "$2,346.18");
  grid.set(2, 0, "Monthly");
  grid.set(2, 1, "$205.29");
  DisplayPremPreview(f.ctx, 2, grid, "^10800;Plan overview;");
  EXPECT_EQ(f.ini.read(f.ctx.relay_path + "LTC_CFG.ini", "Grid Data", "Number of Rows", ""), "2");
  // The grid file of the other grids, header row included.
  EXPECT_EQ(read_grid_values(file("gridvals.dat")).cells, grid.cells);

  f.ctx.under_host = true;
  DisplayPremPreview(f.ctx, 2, grid, "^10800;Plan overview;");
  EXPECT_EQ(f.ctx.page_count, 1);
  EXPECT_EQ(file("page1.emf"),
            std::string("A SUGGESTED LONG TERM CARE INSURANCE PLAN OFFERED BY\nOriel Plus\nPremium Preview\n") +
                "Plan overview\nMode\nPremium\nAnnual\n$2,346.18\nMonthly\n$205.29");
}

}  // namespace
}  // namespace ltc::report
