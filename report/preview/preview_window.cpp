/*
 * Steps the preview zoom within its limits and reports whether DISPLAY or WAYLAND_DISPLAY is set
 * and non-empty.
 */
#include "report/preview/preview_window.h"

#include <algorithm>
#include <cstdlib>

namespace ltc::report {

int next_zoom(int zoom, int direction) {
  // For example, 400 plus one step of 25 is clamped back to 400.
  return std::clamp(zoom + (direction < 0 ? -kZoomStep : kZoomStep), kZoomMin, kZoomMax);
}

bool desktop_display_present() {
  for (const char* name : {"DISPLAY", "WAYLAND_DISPLAY"}) {
    const char* value = std::getenv(name);
    if (value != nullptr && *value != '\0') return true;
  }
  return false;
}

}  // namespace ltc::report
