/*
 * Tests the license refusal, the job title and the zoom steps directly. It then drives stand-alone
 * delivery end to end through SetUpAndPrintProposal. FakePrinting records each job as
 * "printer|title" and returns a chosen result code. FakeDesktop can press "Print" or act as if
 * there were no display, and it records each printer dialog. The fixture gives each test its own
 * temporary case folder and an app path where no module exists, so only the injected fakes can
 * serve.
 */
#include "report/printing.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>

#include "base/files.h"
#include "report/report_test_support.h"

namespace ltc::report {
namespace {

// printers() returns an empty list, so nothing here may depend on printer discovery.
class FakePrinting : public PrintSystem {
 public:
  PrinterList printers() override { return {}; }
  // The unnamed second argument is ignored; each job is logged by printer and title only.
  int print_pdf(const std::string& printer, const std::string&, const std::string& title) override {
    sent.push_back(printer + "|" + title);
    return answer;
  }
  std::vector<std::string> sent;
  int answer = 0;
};

// A window module that presses "Print" as often as asked, or has no display.
class FakeDesktop : public DesktopUi {
 public:
  // Returning false copies a desktop without a display, which sends delivery to the preview files.
  bool show_preview(const Document& doc, const std::string& title, PreviewHandler& handler) override {
    if (!display) return false;
    pages = doc.pages.size();
    shown_title = title;
    // Each simulated press keeps the handler's answer: a refusal notice, or nullopt when the
    // document was printed.
    for (int i = 0; i < print_presses; ++i) notices.push_back(handler.print_pressed());
    return true;
  }
  std::optional<std::string> choose_printer(const std::string& title, const std::string& printer) override {
    dialogs.push_back(title + "|" + printer);
    // A nullopt here stands for a cancelled dialog.
    return chosen;
  }
  bool display = true;
  int print_presses = 0;
  std::size_t pages = 0;
  std::string shown_title;
  std::vector<std::optional<Notice>> notices;
  std::optional<std::string> chosen;
  std::vector<std::string> dialogs;
};

// Spelled out in full, so any change to the header's refusal constants fails these tests.
const Notice kLicenceNotice{"Illustration print error:",
                            "Representative's license number must be supplied in order to print an illustration.  "
                            "Please use Agent Setup in the File menu to supply a license number."};

TEST(LicenceRefusal, MinnesotaAndCaliforniaNeedTheLicenseNumber) {
  struct Case {
    const char* state;
    const char* licence;
    bool refused;
  };
  // Two blanks count as a license number, and a lower-case state code is not recognized.
  const Case cases[] = {
      {"MN", "", true},  {"CA", " ", true},  {"MN", "MN-20417", false}, {"CA", "0G44182", false},
      {"CO", "", false}, {"NY", " ", false}, {"MN", "  ", false},       {"mn", "", false},
  };
  for (const Case& c : cases) {
    const auto refusal = licence_refusal(c.state, c.licence);
    EXPECT_EQ(refusal.has_value(), c.refused) << c.state << " '" << c.licence << "'";
    if (refusal) {
      EXPECT_EQ(*refusal, kLicenceNotice);
    }
  }
}

TEST(PrintJobTitle, NamesTheClient) {
  EXPECT_EQ(print_job_title("Ann Lee"), "Illustration for Ann Lee");
  EXPECT_EQ(print_job_title("  Ann Lee "), "Illustration for Ann Lee");
  EXPECT_EQ(print_job_title(""), "Illustration");
}

TEST(NextZoom, StepsWithinTheLimits) {
  struct Case {
    int zoom, direction, want;
  };
  // Zoom moves in steps of 25 and stays between 25 and 400. For example, 390 plus one step would
  // be 415, which is held at 400, and 30 minus one step is held at 25.
  const Case cases[] = {{100, 1, 125}, {100, -1, 75}, {375, 1, 400}, {400, 1, 400},
                        {50, -1, 25},  {25, -1, 25},  {390, 1, 400}, {30, -1, 25}};
  for (const Case& c : cases) EXPECT_EQ(next_zoom(c.zoom, c.direction), c.want) << c.zoom << " " << c.direction;
}

class StandAloneDelivery : public ::testing::Test {
 protected:
  StandAloneDelivery() {
    // The process id and the test name keep the folders of concurrent runs and of different tests
    // apart.
    dir = std::filesystem::temp_directory_path() / ("ostrel_printing_" + std::to_string(::getpid()) + "_" +
                                                    ::testing::UnitTest::GetInstance()->current_test_info()->name());
    // Clears anything left by an earlier run before the directory is recreated.
    std::filesystem::remove_all(dir);
    std::filesystem::create_directories(dir);
    // A trailing slash is included, so file names can be added directly to the path.
    f.ctx.relay_path = dir.string() + "/";
    f.ctx.app_path = "/nonexistent/";  // no module may be loaded
    f.ctx.renderer = &renderer;
    f.ctx.printing = &printing;
    f.ctx.desktop = &desktop;
    // A configured device, so PrintForm never asks for the printer list.
    f.ctx.print_device = "Office";
  }
  ~StandAloneDelivery() override { std::filesystem::remove_all(dir); }

  // Both modes are set alike: 0 shows the preview, -1 prints to the device, and -3 prints through
  // the dialog. Each run is a first pass, so a new form is built.
  void run(std::int16_t relay_mode) {
    f.ctx.display_mode = relay_mode;
    f.ctx.relay_display_mode = relay_mode;
    SetUpAndPrintProposal(f.ctx, f.client, 1);
  }

  std::filesystem::path dir;
  testing::TextRenderer renderer;
  FakePrinting printing;
  FakeDesktop desktop;
  testing::CaseFixture f;
};

TEST_F(StandAloneDelivery, PreviewShowsTheWindowAndWritesNoFiles) {
  run(0);
  EXPECT_EQ(desktop.pages, 1u);
  // The title is the client name converted to UTF-8 and placed after the illustration name.
  EXPECT_EQ(desktop.shown_title, "Illustration for Jos\xC3\xA9 Mart\xC3\xADnez");
  EXPECT_FALSE(std::filesystem::exists(dir / "page1.png"));
  EXPECT_TRUE(f.sink.shown.empty());
  EXPECT_TRUE(printing.sent.empty());
}

TEST_F(StandAloneDelivery, PrintInTheWindowRefusesWithoutLicenseInMinnesotaAndCalifornia) {
  struct Case {
    const char* state;
    const char* licence;
    std::string device;
    std::optional<Notice> notice;
    std::vector<std::string> sent;
  };
  const std::string title = "Illustration for Jos\xC3\xA9 Mart\xC3\xADnez";
  const Notice display_refusal{"Print Error:",
                               "Illustration cannot be sent to a printer because the print device is set to DISPLAY."};
  // CO needs no license, so it prints. A DISPLAY device is refused even with a license number.
  const Case cases[] = {
      {"MN", "", "Office", kLicenceNotice, {}},
      {"CA", " ", "Office", kLicenceNotice, {}},
      {"MN", "MN-20417", "Office", std::nullopt, {"Office|" + title}},
      {"CO", "", "Office", std::nullopt, {"Office|" + title}},
      {"CO", "CO-448120", "DISPLAY", display_refusal, {}},
  };
  for (const Case& c : cases) {
    // A fresh fixture, printer and window for each row keep notices and jobs from carrying over;
    // only the case folder is shared.
    testing::CaseFixture g;
    FakePrinting sent;
    FakeDesktop window;
    window.print_presses = 1;
    g.ctx.relay_path = f.ctx.relay_path;
    g.ctx.app_path = "/nonexistent/";
    g.ctx.renderer = &renderer;
    g.ctx.printing = &sent;
    g.ctx.desktop = &window;
    // The device is configured per row, so the DISPLAY row reaches the window with DISPLAY as the
    // form's device.
    g.ctx.print_device = c.device;
    g.client.state = c.state;
    g.agent.license_number = c.licence;
    SetUpAndPrintProposal(g.ctx, g.client, 1);
    ASSERT_EQ(window.notices.size(), 1u) << c.state;
    EXPECT_EQ(window.notices[0], c.notice) << c.state << " " << c.device;
    EXPECT_EQ(sent.sent, c.sent) << c.state << " " << c.device;
    EXPECT_TRUE(g.sink.shown.empty());
  }
}

TEST_F(StandAloneDelivery, WithoutADisplayThePreviewIsWrittenAsFiles) {
  desktop.display = false;
  run(0);
  // Without a window, the PDF and one picture per page are written into the case folder. Their
  // contents are the test renderer's output for a one-page document.
  EXPECT_EQ(base::read_file((dir / "Illustration.pdf").string()), "%PDF pages=1");
  EXPECT_EQ(base::read_file((dir / "page1.png").string()), "png1");
  ASSERT_EQ(f.sink.shown.size(), 1u);
  EXPECT_EQ(f.sink.shown[0].title, "Illustration");
  // One informative message names the saved PDF and its page picture.
  EXPECT_EQ(f.sink.shown[0].text, "The illustration was saved as " + f.ctx.relay_path +
                                      "Illustration.pdf, with a picture of its page (page1.png) in the same folder.");
}

// No DISPLAY and no WAYLAND_DISPLAY: the window module is not even looked
// for (the engine folder here has none), the files are written.
TEST_F(StandAloneDelivery, HeadlessRunsNeverLoadTheWindowModule) {
  ::unsetenv("DISPLAY");
  ::unsetenv("WAYLAND_DISPLAY");
  // With both variables unset, no display is detected.
  EXPECT_FALSE(desktop_display_present());
  // With no injected window, desktop() must consult desktop_display_present. It returns null
  // before any load is tried.
  f.ctx.desktop = nullptr;
  run(0);
  EXPECT_TRUE(std::filesystem::exists(dir / "Illustration.pdf"));
  EXPECT_TRUE(std::filesystem::exists(dir / "page1.png"));
  ::setenv("WAYLAND_DISPLAY", "wayland-0", 1);
  // WAYLAND_DISPLAY by itself is enough to count as a display.
  EXPECT_TRUE(desktop_display_present());
  ::unsetenv("WAYLAND_DISPLAY");
}

TEST_F(StandAloneDelivery, PrinterDialogChoosesThePrinterOrCancels) {
  desktop.chosen = "Upstairs";
  run(-3);
  // The dialog receives the job title and the form's device as its starting choice.
  const std::vector<std::string> dialogs = {"Illustration for Jos\xC3\xA9 Mart\xC3\xADnez|Office"};
  EXPECT_EQ(desktop.dialogs, dialogs);
  EXPECT_EQ(printing.sent, std::vector<std::string>{"Upstairs|Illustration for Jos\xC3\xA9 Mart\xC3\xADnez"});

  printing.sent.clear();
  desktop.chosen.reset();
  // A cancelled dialog sends nothing.
  run(-3);
  EXPECT_TRUE(printing.sent.empty());

  run(-1);  // no dialog: the print device
  // Mode -1 opens no dialog, so the count stays at the two from the -3 runs.
  EXPECT_EQ(desktop.dialogs.size(), 2u);
  EXPECT_EQ(printing.sent, std::vector<std::string>{"Office|Illustration for Jos\xC3\xA9 Mart\xC3\xADnez"});
}

// Every printer failure code of the print system becomes its text, reported
// once at severity 4 with the driver and the device; codes 0, 2 and 5
// record nothing.
TEST_F(StandAloneDelivery, EachPrinterErrorIsReportedWithDriverAndDevice) {
  struct Case {
    int code;
    std::optional<std::string> text;
  };
  // The codes absent from the table are expected to record nothing. An unknown code such as 12 is
  // reported as its number.
  const Case cases[] = {
      {0, std::nullopt},
      {1, "Can't open file..."},
      {2, std::nullopt},
      {3, "Printer is not available."},
      {4, "Can't start print job - Printer is not responding"},
      {5, std::nullopt},
      {6, "Already printing..."},
      {7, "Device incapable: Printer driver does not support the requested setting."},
      {12, "12"},
  };
  for (const Case& c : cases) {
    testing::CaseFixture g;
    FakePrinting answering;
    answering.answer = c.code;
    g.ctx.relay_path = f.ctx.relay_path;
    g.ctx.app_path = "/nonexistent/";
    g.ctx.renderer = &renderer;
    g.ctx.printing = &answering;
    g.ctx.print_device = "Office";
    // Mode -1 prints to the device with no dialog, so no window is needed in the context.
    g.ctx.display_mode = -1;
    g.ctx.relay_display_mode = -1;
    if (!c.text) {
      SetUpAndPrintProposal(g.ctx, g.client, 1);
      EXPECT_TRUE(g.sink.shown.empty()) << c.code;
      continue;
    }
    // A recorded printer error ends the call with RunAborted after exactly one fatal message has
    // reached the sink.
    EXPECT_THROW(SetUpAndPrintProposal(g.ctx, g.client, 1), messages::RunAborted) << c.code;
    ASSERT_EQ(g.sink.shown.size(), 1u) << c.code;
    EXPECT_EQ(g.sink.shown[0].severity, messages::kFatal);
    // Outside the host, the parts of the report are separated by CRLF.
    const std::string want = "\t" + *c.text + "\r\nPrint Driver: CUPS\r\nPrint Device: Office";
    EXPECT_NE(g.sink.shown[0].text.find(want), std::string::npos) << g.sink.shown[0].text;
  }
}

}  // namespace
}  // namespace ltc::report
