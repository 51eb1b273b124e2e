// The preview window of stand-alone runs and the printer dialog: what the
// window module (ostrel_preview, GTK) provides. Only a stand-alone run that
// shows a window or asks for a printer on a desktop loads it; calculation and
// host runs never do.
#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "report/display_list.h"

namespace ltc::report {

// Zoom of the preview in percent of the printed size, and its limits.
constexpr int kZoomStart = 100;
constexpr int kZoomStep = 25;
constexpr int kZoomMin = 25;
constexpr int kZoomMax = 400;

// The zoom after one press of "Zoom In" (+1) or "Zoom Out" (-1), kept within
// the limits.
int next_zoom(int zoom, int direction);

// A message box shown over the window (critical icon).
struct Notice {
  std::string title;
  std::string text;
  bool operator==(const Notice&) const = default;
};

enum class PreviewButton { Print, Close, ZoomIn, ZoomOut, FirstPage, PreviousPage, NextPage, LastPage };
enum class PreviewKey { PageUp, PageDown, Home, End };

// A screenshot of the window and where the page lies in it.
struct WindowShot {
  int width = 0;
  int height = 0;
  std::vector<std::uint8_t> rgb;                                // width * height * 3
  int page_x = 0, page_y = 0, page_width = 0, page_height = 0;  // visible part of the page
};

// Works an open window through the toolkit, as a user would.
class PreviewControls {
 public:
  virtual ~PreviewControls() = default;
  virtual void press(PreviewButton button) = 0;
  virtual bool enabled(PreviewButton button) = 0;
  virtual void key(PreviewKey key) = 0;
  virtual std::size_t current_page() = 0;  // 0-based
  virtual int zoom() = 0;
  virtual bool maximized() = 0;
  virtual bool modal() = 0;
  virtual WindowShot screenshot() = 0;
  virtual void save_screenshot(const std::string& png_path) = 0;
  // The message box open over the window, if any, and closing it.
  virtual std::optional<Notice> open_notice() = 0;
  virtual void dismiss_notice() = 0;
};

// What the window asks of the run.
class PreviewHandler {
 public:
  virtual ~PreviewHandler() = default;
  // "Print" was pressed: nullopt after printing (the window closes), or the
  // message to show, the window staying open.
  virtual std::optional<Notice> print_pressed() = 0;
  // The window is on screen (tests work it from here).
  virtual void shown(PreviewControls& /*controls*/) {}
};

class DesktopUi {
 public:
  virtual ~DesktopUi() = default;
  // Shows `doc` maximised and modal until it is closed. False at once when
  // no display can be opened.
  virtual bool show_preview(const Document& doc, const std::string& title, PreviewHandler& handler) = 0;
  // The printer dialog (with the system's printers, `printer` chosen):
  // the chosen printer, or nullopt when cancelled or no display can be
  // opened.
  virtual std::optional<std::string> choose_printer(const std::string& title, const std::string& printer) = 0;
};

// True when the run has a graphical display (DISPLAY or WAYLAND_DISPLAY).
bool desktop_display_present();

}  // namespace ltc::report
