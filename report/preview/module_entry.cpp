// Entry point of the window module, looked up by load_preview_module().
#include <memory>

#include "report/backends.h"
#include "report/preview/gtk_preview.h"

extern "C" __attribute__((visibility("default"))) ltc::report::DesktopUi* ostrel_preview_create(int abi_version) {
  if (abi_version != ltc::report::kBackendAbiVersion) return nullptr;
  return std::make_unique<ltc::report::GtkDesktopUi>().release();
}
