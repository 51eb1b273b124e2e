// Loads the rendering and printing modules from the application folder on
// demand, so that calculation-only runs never map cairo, pango, fontconfig
// or the printing libraries.
#pragma once

#include <memory>
#include <string>

#include "report/backends.h"
#include "report/preview/preview_window.h"

namespace ltc::report {

constexpr const char* kRenderModuleName = "ostrel_render.so";
constexpr const char* kPrintModuleName = "ostrel_print.so";
// The preview window and the printer dialog (GTK): loaded only to show one.
constexpr const char* kPreviewModuleName = "ostrel_preview.so";

// An opened module and the object it created; the module stays mapped for as
// long as this lives.
template <typename Interface>
class LoadedModule {
 public:
  LoadedModule(void* handle, std::unique_ptr<Interface> object) : handle_(handle), object_(std::move(object)) {}
  ~LoadedModule();
  LoadedModule(const LoadedModule&) = delete;
  LoadedModule& operator=(const LoadedModule&) = delete;
  Interface& get() { return *object_; }
  Interface* operator->() { return object_.get(); }

 private:
  void* handle_;
  std::unique_ptr<Interface> object_;
};

using RenderModule = LoadedModule<RenderBackend>;
using PrintModule = LoadedModule<PrintSystem>;
using PreviewModule = LoadedModule<DesktopUi>;

// `app_dir` is the engine's folder (with or without a trailing "/"). Throws
// base::PlatformError when the module is missing, cannot be loaded or is of
// another version.
std::unique_ptr<RenderModule> load_render_module(const std::string& app_dir);
std::unique_ptr<PrintModule> load_print_module(const std::string& app_dir);
std::unique_ptr<PreviewModule> load_preview_module(const std::string& app_dir);

}  // namespace ltc::report
