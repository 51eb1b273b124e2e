/*
 * Tests the proposal printing flow end to end against fakes: a text renderer, a print system that
 * records what it is sent, and a CaseFixture holding the context, client, partner, reporter and
 * message sink. Each test sets context flags and calls SetUpAndPrintProposal or PrintProposal once
 * per insured pass. It then checks the page files, the PDF, the drawn page titles, the logged
 * messages and what was shown to the user. The page-selection tests use titled_steps to swap each
 * page's build and draw for ones that print only the step's name. page_titles reads those names
 * back to check which pages ran, in what order and with what refusals.
 */
#include "report/proposal.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "base/files.h"
#include "report/every_page_case.h"
#include "report/fixed_measurer.h"
#include "report/grid_output.h"
#include "report/layout_check.h"
#include "report/page_parts.h"
#include "report/proposal_build.h"
#include "report/proposal_pages.h"
#include "report/report_test_support.h"

namespace ltc::report {
namespace {

// Page files that show which page of which document they hold.
class FakePrinting : public PrintSystem {
 public:
  // No printers are listed. print_pdf records "printer path" and returns `answer`, which a test
  // sets to a nonzero value to make the send fail.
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
  // Each test gets its own temporary directory, named from the process id and the test name, so
  // tests and concurrent runs do not share files. The directory is emptied first in case an
  // earlier run left it behind. app_path points to a folder that does not exist, so any picture or
  // module lookup there fails.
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
  // The directory is removed after each test, so files from one test never satisfy another's
  // checks.
  ~ProposalTest() override { std::filesystem::remove_all(dir); }

  // Returns "<missing>" for an unreadable file, so a failed expectation shows a readable value
  // instead of aborting the test.
  std::string file(const std::string& name) { return base::read_file((dir / name).string()).value_or("<missing>"); }

  std::filesystem::path dir;
  testing::TextRenderer renderer;
  FakePrinting printing;
  testing::CaseFixture f;
};

TEST_F(ProposalTest, UnderTheHostOnePageWithPageFilesAndPdf) {
  f.ctx.under_host = true;
  f.reporter.flags.under_host = true;
  // A stale page file is written first. The expectation on its opening text shows that the run
  // overwrites it rather than keeping the old contents.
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
  // The written files are recorded in delivery order: the page file, then the PDF.
  const std::vector<std::string> want = {f.ctx.relay_path + "page1.emf", f.ctx.relay_path + "Illustration.pdf"};
  EXPECT_EQ(f.ctx.files_written, want);
  EXPECT_EQ(f.reporter.errors.Count(), 0u);
  EXPECT_TRUE(f.sink.shown.empty());
  EXPECT_EQ(f.ctx.print_form, nullptr);  // released once delivered
}

// In a joint plan the first pass draws into the shared print form but delivers nothing (page count
// 0, form kept). Only the partner's pass numbers and writes the whole document, so the client's
// page reads "Page 1 of 2".
TEST_F(ProposalTest, JointPlanIsOneDocumentNumberedAfterPassTwo) {
  f.ctx.under_host = true;
  f.ctx.joint_plan = true;
  // page_flags[1] is the partner's selection; the partner's individual summary supplies the second
  // page.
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

// Two runs share this test: one with the plan unavailable and one after a fatal message is already
// logged. Neither may write any file, so the directory stays empty.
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
  // With no renderer, a mode that tried to build a document would have to load one from the
  // non-existent application folder, and that would fail the run.
  f.ctx.renderer = nullptr;  // loading from /nonexistent would fail the run
  // Modes 1 to 7 are each run in turn; the checks after the loop cover all of them together.
  for (const int mode : {1, 2, 3, 4, 5, 6, 7}) {
    f.ctx.display_mode = static_cast<std::int16_t>(mode);
    SetUpAndPrintProposal(f.ctx, f.client, 1);
  }
  EXPECT_EQ(f.reporter.errors.Count(), 0u);
  EXPECT_TRUE(f.sink.shown.empty());
  EXPECT_TRUE(std::filesystem::is_empty(dir));
}

// Display mode 0 outside the host writes the PDF and a PNG picture of each page but no EMF file.
// It shows one message saying where they were saved and sends nothing to a printer.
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

// A negative display mode is a print request; with the device set to display it is refused with an
// error shown in the sink.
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
  // Under the host, the print form is created here, and PrintProposal and ProcessDisplayOptions
  // are called separately. This shows the refusal arriving as a message in the reporter's list
  // (indexed from 1) rather than in the sink.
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
  // Any nonzero answer from the print system aborts the run, and the shown message names the
  // driver and the device.
  printing.answer = 3;
  EXPECT_THROW(SetUpAndPrintProposal(f.ctx, f.client, 1), messages::RunAborted);
  const std::vector<std::string> sent = {"Office " + f.ctx.relay_path + "Illustration.pdf"};
  EXPECT_EQ(printing.sent, sent);
  ASSERT_EQ(f.sink.shown.size(), 1u);
  EXPECT_NE(f.sink.shown[0].text.find("\tPrinter is not available.\r\nPrint Driver: CUPS\r\nPrint Device: Office"),
            std::string::npos)
      << f.sink.shown[0].text;
}

// Outside the host the premium preview writes the row count to the INI file and the grid values,
// header included, to a data file. Under the host it renders a one-page document holding the
// title, the overview text and the grid cells row by row.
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

// The title of each page: its first 14-point bold run, as the page title
// block sets it; "" for a page without one.
std::vector<std::string> page_titles(const Document& doc) {
  // Pages without a bold 14-point run get "", so the result always has exactly one entry per page,
  // in order.
  std::vector<std::string> titles;
  for (const Page& page : doc.pages) {
    std::string title;
    for (const Item& item : page.items) {
      const auto* run = std::get_if<TextRun>(&item);
      if (run != nullptr && run->font.bold && run->font.size == 14) {
        title = run->text;
        break;
      }
    }
    titles.push_back(title);
  }
  return titles;
}

// Selected pages, one letter each: I individual summary, B benefit options,
// V inflation protection, P plan options, R reasons to buy, C cost of
// waiting, Y payment options, E break-even, N New York basic coverage.
model::PageSelection pages(std::string_view letters) {
  // An unknown letter records a test failure but the other letters are still applied.
  model::PageSelection s;
  for (const char c : letters) {
    switch (c) {
      case 'I':
        s.individual_summary = true;
        break;
      case 'B':
        s.benefit_options = true;
        break;
      case 'V':
        s.inflation_protection = true;
        break;
      case 'P':
        s.plan_options = true;
        break;
      case 'R':
        s.reasons_to_buy = true;
        break;
      case 'C':
        s.cost_of_waiting = true;
        break;
      case 'Y':
        s.payment_options = true;
        break;
      case 'E':
        s.break_even = true;
        break;
      case 'N':
        s.ny_basic_policy = true;
        break;
      default:
        ADD_FAILURE() << c;
    }
  }
  return s;
}

// The real page list with every selectable page printing only its step's
// name as its title, and the later-age pages refused with `refusal`.
std::vector<PageStep> titled_steps(const std::string& refusal) {
  // The real page list keeps its order and its run conditions, and only build and draw are
  // replaced. The cost-of-waiting and reasons-to-buy steps get their own refusal heading. An empty
  // refusal leaves refused() false, so those pages print like the others.
  std::vector<PageStep> steps = proposal_page_steps();
  for (PageStep& step : steps) {
    const std::string name(step.name);
    const bool later_ages = name == "PrintCostOfWaiting" || name == "NewPrintCOW2";
    step.build = [name, refusal, later_ages](const InsuredPass& p) {
      PageContent page = titled_page(p, PageKind::individual_summary, name);
      if (later_ages) {
        page.refusal_heading = name == "NewPrintCOW2" ? kReasonsToBuyRefusalHeading : kCostOfWaitingRefusalHeading;
        page.refusal = refusal;
      }
      return page;
    };
    // Drawing only the header and title makes each page's title the step name, which page_titles
    // then reads.
    step.draw = [](ProposalPass& p, const PageContent& page) { print_page_header_and_title(p, page.title); };
  }
  return steps;
}

constexpr const char* kPointOfSaleTitle = "LONG TERM CARE PARTNERSHIP PROGRAM NOTICE";

TEST_F(ProposalTest, PageSelectionGivesThePagesInOrder) {
  // Each case gives the selections for both passes, the context switches, the client's state and
  // the titles expected in order.
  struct Case {
    const char* name;
    const char* client_pages;
    const char* partner_pages;
    bool combined, cover, template_state, joint, group;
    const char* state;
    bool nat_partnership, ny_partnership;
    std::vector<std::string> want;
  };
  const Case cases[] = {
      {"nothing selected", "", "", false, false, false, false, false, "CO", false, false, {"INDIVIDUAL SUMMARY"}},
      {"nothing selected: no notes page, exclusions and point of sale kept",
       "",
       "",
       false,
       false,
       true,
       false,
       false,
       "AZ",
       true,
       false,
       {"INDIVIDUAL SUMMARY", "Exclusions", kPointOfSaleTitle}},
      {"template page set",
       "IBVPRCYEN",
       "",
       false,
       false,
       true,
       false,
       false,
       "CO",
       false,
       false,
       {"PrintIndivSummary", "PrintBenOpts", "PrintBIO", "PrintPlnOpts", "PrintCostOfWaiting", "PrintBreakEven",
        "PrintPaymentOptionsComparison", "Important Notes"}},
      {"older page set",
       "IBVPRCYEN",
       "",
       false,
       true,
       false,
       false,
       false,
       "CO",
       false,
       false,
       {"PrintIndivSummary", "PrintBenOpts", "PrintBIO", "PrintPlnOpts", "NewPrintCOW2"}},
      {"combined summary alone", "", "", true, false, false, false, false, "CO", false, false, {"SUMMARY"}},
      {"combined summary alone closes with the notes",
       "",
       "",
       true,
       false,
       true,
       false,
       false,
       "CO",
       false,
       false,
       {"SUMMARY", "Important Notes"}},
      {"Texas keeps two pages for the summary",
       "B",
       "",
       true,
       false,
       false,
       false,
       false,
       "TX",
       false,
       false,
       {"SUMMARY", "SUMMARY CONTINUED", "PrintBenOpts"}},
      {"cover after the combined summary",
       "B",
       "",
       true,
       true,
       true,
       false,
       false,
       "CO",
       false,
       false,
       {"SUMMARY", "PLAN DESIGN", "PrintBenOpts", "Important Notes"}},
      {"cover alone", "", "", false, true, true, false, false, "CO", false, false, {"PLAN DESIGN"}},
      {"no cover on a group case, no fallback summary", "", "", false, true, true, false, true, "CO", false, false, {}},
      {"joint plan: combined summary once, each section closed by its notes",
       "B",
       "P",
       true,
       false,
       true,
       true,
       false,
       "CO",
       false,
       false,
       {"COMBINED SUMMARY", "PrintBenOpts", "Important Notes", "PrintPlnOpts", "Important Notes"}},
      {"joint plan, nothing for the partner",
       "B",
       "",
       false,
       false,
       true,
       true,
       false,
       "CO",
       false,
       false,
       {"PrintBenOpts", "Important Notes"}},
      {"joint plan: one point-of-sale page at the end",
       "I",
       "I",
       false,
       false,
       false,
       true,
       false,
       "VA",
       true,
       false,
       {"PrintIndivSummary", "PrintIndivSummary", kPointOfSaleTitle}},
      {"New York basic coverage page",
       "N",
       "",
       false,
       false,
       false,
       false,
       false,
       "NY",
       false,
       true,
       {"PrintNYPBasicPolicyCovPage"}},
      {"basic coverage page outside the New York partnership",
       "N",
       "",
       false,
       false,
       false,
       false,
       false,
       "NY",
       false,
       false,
       {"INDIVIDUAL SUMMARY"}},
  };
  // Every case runs in a fresh fixture with its own print form. The partner is a copy of the
  // client, so only the selections and flags differ between passes.
  for (const Case& c : cases) {
    testing::CaseFixture g;
    g.ctx.renderer = &renderer;
    g.ctx.relay_path = f.ctx.relay_path;
    g.ctx.app_path = f.ctx.app_path;
    g.ctx.page_flags = {pages(c.client_pages), pages(c.partner_pages)};
    g.ctx.combined_summary = c.combined;
    g.ctx.cover_page = c.cover;
    g.ctx.varden21_template = c.template_state;
    g.ctx.joint_plan = c.joint;
    g.ctx.group_case = c.group;
    g.ctx.nat_partnership_state = c.nat_partnership;
    g.ctx.ny_partnership_state = c.ny_partnership;
    g.client.state = c.state;
    g.partner = g.client;
    g.ctx.print_form = std::make_unique<PrintForm>(g.ctx);
    const auto steps = titled_steps("");
    bool complete = PrintProposal(g.ctx, g.client, 1, steps);
    // A joint case must stay incomplete after the first pass and finish only on the partner's
    // pass.
    if (c.joint) {
      EXPECT_FALSE(complete) << c.name;
      complete = PrintProposal(g.ctx, g.partner, 2, steps);
    }
    EXPECT_TRUE(complete) << c.name;
    const Document& doc = g.ctx.print_form->canvas.document();
    std::vector<std::string> want = c.want;
    // A case expecting no pages still yields a single blank page, so its titles are one empty
    // string.
    if (want.empty()) want = {""};  // the document's one page, left blank
    EXPECT_EQ(page_titles(doc), want) << c.name;
    // A group case is excluded from the page count check, so only its drawn titles are compared.
    if (!c.group) {
      EXPECT_EQ(g.ctx.page_count, static_cast<int>(want.size())) << c.name;
    }
  }
}

// What the host's message list adds to an informative message and a warning
// of an illustration.
const std::string kInformativeSuffix =
    "\\n(This is an informative MESSAGE and NOT an error. Select Source Ledger to see the illustration.)";
const std::string kWarningSuffix =
    "\\n(This is a WARNING and NOT an error.  Select Source Ledger to see the illustration.)";

// A refused later-age page is logged as one informative message (heading, an escaped line break,
// the reason, then the host's suffix), and no page is drawn for it. The cases only differ in which
// of the two pages is selected and whether the template state adds the notes page.
TEST_F(ProposalTest, RefusedLaterAgePagesAreLoggedAndSkippedWithoutAPage) {
  struct Case {
    bool template_state;
    const char* selected;
    std::string reason, logged;
  };
  const Case cases[] = {
      {true, "BC", "too old", "Cost Of Waiting Page requested but not printed:\\ntoo old"},
      {false, "BR", "too old", "Reasons to Buy LTC Now page requested but not printed:\\ntoo old"},
  };
  for (const Case& c : cases) {
    testing::CaseFixture g;
    g.reporter.flags.under_host = true;
    g.reporter.flags.command = messages::Command::illustration;
    g.ctx.renderer = &renderer;
    g.ctx.app_path = f.ctx.app_path;
    g.ctx.under_host = true;
    g.ctx.varden21_template = c.template_state;
    g.ctx.page_flags[0] = pages(c.selected);
    g.ctx.print_form = std::make_unique<PrintForm>(g.ctx);
    ASSERT_TRUE(PrintProposal(g.ctx, g.client, 1, titled_steps(c.reason)));
    std::vector<std::string> want = {"PrintBenOpts"};
    if (c.template_state) want.push_back("Important Notes");
    EXPECT_EQ(page_titles(g.ctx.print_form->canvas.document()), want) << c.logged;
    ASSERT_EQ(g.reporter.errors.Count(), 1u) << c.logged;
    const auto& m = g.reporter.errors.Item(1);
    EXPECT_EQ(m.severity, messages::kInformative);
    EXPECT_EQ(m.description, c.logged + kInformativeSuffix);
  }
}

// A missing logo is a warning, and the summary still prints with no image item. In the second run
// the file exists only under different letter case, and finding it shows the lookup ignores case.
// The image is then placed with that file's path and nothing is reported.
TEST_F(ProposalTest, MissingPictureIsAWarningAndThePagePrintsWithoutIt) {
  f.reporter.flags.under_host = true;
  f.reporter.flags.command = messages::Command::illustration;
  f.ctx.combined_summary = true;
  f.ctx.print_form = std::make_unique<PrintForm>(f.ctx);
  ASSERT_TRUE(PrintProposal(f.ctx, f.client, 1));
  const Document& doc = f.ctx.print_form->canvas.document();
  EXPECT_EQ(page_titles(doc), std::vector<std::string>{"SUMMARY"});
  for (const Item& item : doc.pages[0].items) EXPECT_FALSE(std::holds_alternative<Image>(item));
  ASSERT_EQ(f.reporter.errors.Count(), 1u);
  const auto& m = f.reporter.errors.Item(1);
  EXPECT_EQ(m.severity, messages::kWarning);
  EXPECT_EQ(m.description,
            "The picture file CompanyLogo.png was not found in the application folder /nonexistent/. The page was "
            "printed without it." +
                kWarningSuffix);

  // With the picture in the application folder it is placed, unreported.
  testing::CaseFixture g;
  g.ctx.renderer = &renderer;
  g.ctx.app_path = dir.string() + "/";
  std::ofstream(dir / "companylogo.PNG") << "picture";
  g.ctx.combined_summary = true;
  g.ctx.print_form = std::make_unique<PrintForm>(g.ctx);
  ASSERT_TRUE(PrintProposal(g.ctx, g.client, 1));
  int images = 0;
  for (const Item& item : g.ctx.print_form->canvas.document().pages[0].items) {
    if (const auto* image = std::get_if<Image>(&item)) {
      ++images;
      EXPECT_EQ(image->path, (dir / "companylogo.PNG").string());
    }
  }
  EXPECT_EQ(images, 1);
  EXPECT_EQ(g.reporter.errors.Count(), 0u);
}

// A shared plan is one policy for both: one column with both names, its
// premium once (the partner's pass prices the same plan again).
TEST_F(ProposalTest, SharedPlanCombinedSummaryShowsTheOnePlan) {
  f.ctx.joint_plan = true;
  f.ctx.combined_summary = true;
  f.client.spouse_plan = true;
  f.client.spouse_name = "Ana Mart\xEDnez";
  f.client.spouse_age = 55;
  f.partner = f.client;
  f.ctx.premiums[0].annual_premium = 1000.0f;
  f.ctx.premiums[1] = f.ctx.premiums[0];
  f.ctx.print_form = std::make_unique<PrintForm>(f.ctx);
  // The client's pass of a joint plan returns false; the combined summary is complete only after
  // the partner's pass.
  ASSERT_FALSE(PrintProposal(f.ctx, f.client, 1));
  ASSERT_TRUE(PrintProposal(f.ctx, f.partner, 2));
  const std::string page = page_text(f.ctx.print_form->canvas.document().pages.at(0));
  EXPECT_NE(page.find("COMBINED SUMMARY"), std::string::npos) << page;
  EXPECT_NE(page.find("Jos\xE9 Mart\xEDnez and Ana Mart\xEDnez"), std::string::npos) << page;
  // Both names and both ages are joined by "and" in one column. The premium appears once, neither
  // doubled nor totalled, although both passes priced $1,000.
  EXPECT_NE(page.find("58 and 55"), std::string::npos) << page;
  EXPECT_NE(page.find("$1,000.00"), std::string::npos) << page;
  EXPECT_EQ(page.find("$2,000.00"), std::string::npos) << page;
  EXPECT_EQ(page.find("Total"), std::string::npos) << page;
}

// Every page selected: nothing may leave the sheet's printable part or be
// drawn over other text (here with the fixed test metrics; the render tests
// repeat it with the production ones).
TEST_F(ProposalTest, EveryPageSelectedStaysInsideThePageWithoutOverlaps) {
  // Both states run, and the test is skipped when the plan database is missing. At least 20 pages
  // are expected, and every layout problem found is reported with its state and page.
  for (const char* state : {"TX", "VA"}) {
    testing::CaseFixture g;
    g.ctx.renderer = &renderer;
    g.ctx.app_path = f.ctx.app_path;
    plans::PlanState plans;
    const Document* doc = testing::print_every_page(g, plans, state);
    if (doc == nullptr) GTEST_SKIP() << "DB.sqlite not built";
    EXPECT_GE(doc->pages.size(), 20u) << state;
    for (const LayoutProblem& p : check_layout(*doc)) ADD_FAILURE() << state << " page " << p.page << ": " << p.what;
  }
}

}  // namespace
}  // namespace ltc::report
