// The window module's implementation on GTK 3.
#pragma once

#include "report/preview/preview_window.h"

namespace ltc::report {

class GtkDesktopUi final : public DesktopUi {
 public:
  bool show_preview(const Document& doc, const std::string& title, PreviewHandler& handler) override;
  std::optional<std::string> choose_printer(const std::string& title, const std::string& printer) override;
};

}  // namespace ltc::report
