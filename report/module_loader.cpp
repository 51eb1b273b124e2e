#include "report/module_loader.h"

#include <dlfcn.h>

#include "base/errors.h"

namespace ltc::report {
namespace {

template <typename Interface>
std::unique_ptr<LoadedModule<Interface>> load(const std::string& app_dir, const char* file, const char* factory) {
  std::string path = app_dir;
  if (!path.empty() && path.back() != '/') path += '/';
  path += file;
  // Symbols are bound on first call: binding every symbol of the module's
  // forty-odd libraries at once costs more than a whole page of drawing.
  void* handle = ::dlopen(path.c_str(), RTLD_LAZY | RTLD_LOCAL | RTLD_NODELETE);
  if (handle == nullptr) {
    const char* why = ::dlerror();
    throw base::PlatformError("The module " + path + " cannot be loaded: " + (why ? why : "unknown reason") + ".");
  }
  using Factory = Interface* (*)(int);
  auto create = reinterpret_cast<Factory>(::dlsym(handle, factory));
  Interface* object = create ? create(kBackendAbiVersion) : nullptr;
  if (object == nullptr) {
    ::dlclose(handle);
    throw base::PlatformError("The module " + path + " does not belong to this version of the engine.");
  }
  return std::make_unique<LoadedModule<Interface>>(handle, std::unique_ptr<Interface>(object));
}

}  // namespace

template <typename Interface>
LoadedModule<Interface>::~LoadedModule() {
  object_.reset();  // its code lives in the module; the module stays mapped (glib types cannot be unregistered)
  if (handle_ != nullptr) ::dlclose(handle_);
}

template class LoadedModule<RenderBackend>;
template class LoadedModule<PrintSystem>;
template class LoadedModule<DesktopUi>;

std::unique_ptr<RenderModule> load_render_module(const std::string& app_dir) {
  return load<RenderBackend>(app_dir, kRenderModuleName, "ostrel_render_create");
}

std::unique_ptr<PrintModule> load_print_module(const std::string& app_dir) {
  return load<PrintSystem>(app_dir, kPrintModuleName, "ostrel_print_create");
}

std::unique_ptr<PreviewModule> load_preview_module(const std::string& app_dir) {
  return load<DesktopUi>(app_dir, kPreviewModuleName, "ostrel_preview_create");
}

}  // namespace ltc::report
