// The preview window on a real X server (Xvfb), worked through the toolkit.
#include <gtest/gtest.h>

#include <chrono>
#include <condition_variable>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <memory>
#include <mutex>
#include <thread>

#include "report/module_loader.h"
#include "report/printing.h"
#include "report/proposal.h"
#include "report/render/renderer.h"
#include "report/render/sample_document.h"
#include "report/report_test_support.h"
#include "report/test_process.h"

// The toolkit and the libraries below it keep caches and type data for the
// life of the process; those are theirs, not ours.
extern "C" const char* __lsan_default_suppressions() {
  return "leak:libfontconfig.so\nleak:libgtk-3.so\nleak:libgdk-3.so\nleak:libglib-2.0.so\n"
         "leak:libgobject-2.0.so\nleak:libgio-2.0.so\nleak:libpango\nleak:libcairo.so\nleak:libharfbuzz.so\n"
         "leak:libatk\nleak:libX11.so\nleak:libgdk_pixbuf\n";
}

namespace ltc::report {
namespace {

using namespace std::chrono_literals;

// Folder the window module is loaded from: OSTREL_APP_DIR when set, else the relative folder
// "bin".
std::string app_dir() {
  const char* dir = std::getenv("OSTREL_APP_DIR");
  return dir ? dir : "bin";
}

// Records each print as "printer|title" in `sent`, reports success with 0, and lists no printers.
class Printing : public PrintSystem {
 public:
  PrinterList printers() override { return {}; }
  int print_pdf(const std::string& printer, const std::string&, const std::string& title) override {
    sent.push_back(printer + "|" + title);
    return 0;
  }
  std::vector<std::string> sent;
};

using Script = std::function<void(PreviewControls&)>;

// Runs `script` once the window is on screen, then closes the window if the
// script left it open, so that a failed check never leaves the test waiting.
class Scripted final : public PreviewHandler {
 public:
  Scripted(PreviewHandler* inner, Script script) : inner_(inner), script_(std::move(script)) {}
  // Counts every press. It forwards to the wrapped handler when there is one; with none it returns
  // nullopt, which under the handler contract means the print went through.
  std::optional<Notice> print_pressed() override {
    ++prints;
    return inner_ != nullptr ? inner_->print_pressed() : std::nullopt;
  }
  void shown(PreviewControls& controls) override {
    ran = true;
    script_(controls);
    controls.press(PreviewButton::Close);
  }
  int prints = 0;
  bool ran = false;

 private:
  PreviewHandler* inner_;
  Script script_;
};

// The window module with a script for the run's own window.
class ScriptedDesktop final : public DesktopUi {
 public:
  ScriptedDesktop(DesktopUi& real, Script script) : real_(real), script_(std::move(script)) {}
  // Wraps the run's own handler in a Scripted one, so the script works the real window while print
  // outcomes are still decided by the run.
  bool show_preview(const Document& doc, const std::string& title, PreviewHandler& handler) override {
    Scripted scripted(&handler, script_);
    const bool shown = real_.show_preview(doc, title, scripted);
    // Copied out because `scripted` lives only for this call.
    ran = scripted.ran;
    return shown;
  }
  std::optional<std::string> choose_printer(const std::string& title, const std::string& printer) override {
    return real_.choose_printer(title, printer);
  }
  bool ran = false;

 private:
  DesktopUi& real_;
  Script script_;
};

// Dark pixels (text and rules) inside the page rectangle of a screenshot.
int dark_pixels_on_page(const WindowShot& shot) {
  // Counts a pixel as dark when all three channels are below 100, scanning only the visible page
  // rectangle.
  int dark = 0;
  for (int y = shot.page_y; y < shot.page_y + shot.page_height; ++y) {
    for (int x = shot.page_x; x < shot.page_x + shot.page_width; ++x) {
      // Pixels are row-major with three bytes each, so (y * width + x) * 3 is the red byte; the
      // size_t cast keeps the product out of int arithmetic.
      const auto* p = &shot.rgb[(static_cast<std::size_t>(y) * shot.width + x) * 3];
      if (p[0] < 100 && p[1] < 100 && p[2] < 100) ++dark;
    }
  }
  return dark;
}

const std::uint8_t* pixel(const WindowShot& shot, int x, int y) {
  return &shot.rgb[(static_cast<std::size_t>(y) * shot.width + x) * 3];
}

// One X server for the whole test program: the toolkit stays connected to
// the display it first opened.
class PreviewWindow : public ::testing::Test {
 protected:
  // The -displayfd 1 option makes Xvfb write its chosen display number to stdout, read here as the
  // first line. The -noreset option keeps the server up when its last client disconnects.
  // WAYLAND_DISPLAY is cleared so the toolkit opens the X display.
  static void SetUpTestSuite() {
    const auto xvfb = testing::find_program("Xvfb");
    if (!xvfb) {
      skip_reason() = "Xvfb is not installed, so the preview window cannot be shown here.";
      return;
    }
    server() = std::make_unique<testing::ChildProcess>(std::vector<std::string>{
        *xvfb, "-displayfd", "1", "-screen", "0", "1280x1024x24", "-nolisten", "tcp", "-noreset"});
    const auto display = server()->read_line(10s);
    // On either failure the server stays null, and SetUp then skips every test with skip_reason.
    if (!display) {
      skip_reason() = "Xvfb did not start within 10 seconds.";
      server().reset();
      return;
    }
    ::setenv("DISPLAY", (":" + *display).c_str(), 1);
    ::unsetenv("WAYLAND_DISPLAY");
  }
  static void TearDownTestSuite() { server().reset(); }

  void SetUp() override {
    if (!server()) GTEST_SKIP() << skip_reason();
    module_ = load_preview_module(app_dir());
    // A window that never comes up or never closes must not hold the run.
    watchdog_ = std::thread([this] {
      std::unique_lock lock(mutex_);
      // The wait returns false only on timeout with done_ still false. The test thread is then
      // still inside the window, so the X server is stopped and the process ends at once through
      // _Exit, skipping destructors and atexit handlers.
      if (!done_cv_.wait_for(lock, 60s, [this] { return done_; })) {
        std::fputs("The preview window did not close within 60 seconds.\n", stderr);
        server()->stop();
        std::_Exit(1);
      }
    });
  }
  void TearDown() override {
    // No watchdog exists when SetUp skipped. done_ is set under the mutex so the predicate cannot
    // miss the notify.
    if (!watchdog_.joinable()) return;
    {
      std::lock_guard lock(mutex_);
      done_ = true;
    }
    done_cv_.notify_one();
    watchdog_.join();
  }

  // Function-local statics shared by every test in the suite, so the X server outlives each test
  // and is reset only in TearDownTestSuite.
  static std::unique_ptr<testing::ChildProcess>& server() {
    static std::unique_ptr<testing::ChildProcess> process;
    return process;
  }
  static std::string& skip_reason() {
    static std::string reason;
    return reason;
  }

  std::unique_ptr<PreviewModule> module_;
  std::thread watchdog_;
  std::mutex mutex_;
  std::condition_variable done_cv_;
  bool done_ = false;
};

TEST_F(PreviewWindow, ShowsThePagesAndWorksItsToolbarAndKeys) {
  CairoRenderer renderer;
  Canvas canvas(renderer.measurer());
  // Two pages, so the page buttons can reach both ends.
  build_sample_document(canvas, 2);
  const Document doc = canvas.document();
  ASSERT_EQ(doc.pages.size(), 2u);

  Scripted handler(nullptr, [&](PreviewControls& c) {
    EXPECT_TRUE(c.maximized());
    EXPECT_TRUE(c.modal());

    // The page is drawn: text inside the white page, grey around it.
    const WindowShot shot = c.screenshot();
    ASSERT_GT(shot.page_width, 400);
    ASSERT_GT(shot.page_height, 400);
    EXPECT_GT(dark_pixels_on_page(shot), 2000);
    const std::uint8_t* paper = pixel(shot, shot.page_x + 3, shot.page_y + 3);
    // Just inside the page's top-left corner the paper must be pure white, a channel sum of 765.
    EXPECT_EQ(paper[0] + paper[1] + paper[2], 3 * 255);
    // Eight pixels left of the page lies the grey surround; a red value below 200 tells it apart
    // from white paper.
    const std::uint8_t* border = pixel(shot, shot.page_x - 8, shot.page_y + 200);
    EXPECT_LT(border[0], 200);

    // Zoom: each press one step, the button disabled at its limit.
    struct ZoomCase {
      PreviewButton press;
      int presses;
      int zoom;
      bool zoom_in, zoom_out;
    };
    // The presses are cumulative. One ZoomIn gives 125, and 11 more give 400, where ZoomIn is
    // disabled and a further press stays at 400. One ZoomOut gives 375, and 14 more give 25, where
    // ZoomOut is disabled. Three ZoomIn presses then return to 100.
    const ZoomCase zooms[] = {
        {PreviewButton::ZoomIn, 0, 100, true, true},   {PreviewButton::ZoomIn, 1, 125, true, true},
        {PreviewButton::ZoomIn, 11, 400, false, true}, {PreviewButton::ZoomIn, 1, 400, false, true},
        {PreviewButton::ZoomOut, 1, 375, true, true},  {PreviewButton::ZoomOut, 14, 25, true, false},
        {PreviewButton::ZoomOut, 1, 25, true, false},  {PreviewButton::ZoomIn, 3, 100, true, true},
    };
    for (const ZoomCase& z : zooms) {
      for (int i = 0; i < z.presses; ++i) c.press(z.press);
      EXPECT_EQ(c.zoom(), z.zoom);
      EXPECT_EQ(c.enabled(PreviewButton::ZoomIn), z.zoom_in) << z.zoom;
      EXPECT_EQ(c.enabled(PreviewButton::ZoomOut), z.zoom_out) << z.zoom;
    }

    // Pages: buttons and keys, the buttons disabled at either end.
    struct PageCase {
      std::function<void()> act;
      std::size_t page;
    };
    // The actions are cumulative. A second NextPage on the last page stays there, which checks the
    // upper bound.
    const PageCase pages[] = {
        {[] {}, 0},
        {[&] { c.press(PreviewButton::NextPage); }, 1},
        {[&] { c.press(PreviewButton::NextPage); }, 1},
        {[&] { c.press(PreviewButton::PreviousPage); }, 0},
        {[&] { c.press(PreviewButton::LastPage); }, 1},
        {[&] { c.press(PreviewButton::FirstPage); }, 0},
        {[&] { c.key(PreviewKey::PageDown); }, 1},
        {[&] { c.key(PreviewKey::PageUp); }, 0},
        {[&] { c.key(PreviewKey::End); }, 1},
        {[&] { c.key(PreviewKey::Home); }, 0},
    };
    for (std::size_t i = 0; i < std::size(pages); ++i) {
      pages[i].act();
      // With two pages, page 1 is the last, so Next and Last must be disabled there and Previous
      // and First enabled; page 0 is the reverse.
      const bool last = pages[i].page == 1;
      EXPECT_EQ(c.current_page(), pages[i].page) << i;
      EXPECT_EQ(c.enabled(PreviewButton::NextPage), !last) << i;
      EXPECT_EQ(c.enabled(PreviewButton::LastPage), !last) << i;
      EXPECT_EQ(c.enabled(PreviewButton::PreviousPage), last) << i;
      EXPECT_EQ(c.enabled(PreviewButton::FirstPage), last) << i;
    }
    // The second page is drawn too.
    c.press(PreviewButton::NextPage);
    EXPECT_GT(dark_pixels_on_page(c.screenshot()), 2000);
  });
  // The handler wraps nothing, so a Print press would only be counted; prints must stay 0.
  EXPECT_TRUE(module_->get().show_preview(doc, "Illustration for Ann Lee", handler));
  EXPECT_TRUE(handler.ran);
  EXPECT_EQ(handler.prints, 0);
}

// "Print" in Minnesota without the representative's license shows the
// message and keeps the window; with a license it prints and closes.
TEST_F(PreviewWindow, PrintAppliesTheLicenseRuleThenPrintsAndCloses) {
  CairoRenderer renderer;
  Printing printing;
  testing::CaseFixture f;
  // A per-process folder, given to relay_path with a trailing slash.
  const auto dir = std::filesystem::temp_directory_path() / ("ostrel_preview_" + std::to_string(::getpid()));
  std::filesystem::create_directories(dir);
  f.ctx.relay_path = dir.string() + "/";
  f.ctx.app_path = app_dir();
  f.ctx.renderer = &renderer;
  f.ctx.printing = &printing;
  f.ctx.print_device = "Office";
  f.ctx.print_form = std::make_unique<PrintForm>(f.ctx);
  ASSERT_TRUE(PrintProposal(f.ctx, f.client, 1));
  f.client.state = "MN";
  // A single space counts as no license, as the notice at the first press shows. The state and
  // license are set after PrintProposal, so the outcome shows they are checked when Print is
  // pressed.
  f.agent.license_number = " ";

  bool closed_by_print = false;
  ScriptedDesktop desktop(module_->get(), [&](PreviewControls& c) {
    // When OSTREL_PREVIEW_SCREENSHOT names a path, a PNG of the window is saved there first.
    if (const char* shot = std::getenv("OSTREL_PREVIEW_SCREENSHOT")) c.save_screenshot(shot);
    c.press(PreviewButton::Print);
    const Notice want{"Illustration print error:",
                      "Representative's license number must be supplied in order to print an illustration.  Please "
                      "use Agent Setup in the File menu to supply a license number."};
    EXPECT_EQ(c.open_notice(), std::optional<Notice>(want));
    EXPECT_TRUE(printing.sent.empty());
    EXPECT_TRUE(c.enabled(PreviewButton::Close));  // still open
    c.dismiss_notice();
    EXPECT_EQ(c.open_notice(), std::nullopt);

    f.agent.license_number = "MN-20417";
    c.press(PreviewButton::Print);
    // A successful print closes the window, which this reads as Close no longer being enabled.
    closed_by_print = !c.enabled(PreviewButton::Close);
  });
  // The desktop is set only now, so show_preview_window reaches the real window through
  // ScriptedDesktop.
  f.ctx.desktop = &desktop;
  EXPECT_TRUE(show_preview_window(f.ctx, *f.ctx.print_form));
  EXPECT_TRUE(desktop.ran);
  EXPECT_TRUE(closed_by_print);
  // Exactly one job reached the print system, on device "Office" with the proposal's title.
  EXPECT_EQ(printing.sent, std::vector<std::string>{"Office|Illustration for Jos\xC3\xA9 Mart\xC3\xADnez"});
  // No message went to the run's message sink.
  EXPECT_TRUE(f.sink.shown.empty());
  std::filesystem::remove_all(dir);
}

}  // namespace
}  // namespace ltc::report
