// Entry point of the rendering module, looked up by load_render_module().
#include <memory>

#include "report/render/renderer.h"

extern "C" __attribute__((visibility("default"))) ltc::report::RenderBackend* ostrel_render_create(int abi_version) {
  if (abi_version != ltc::report::kBackendAbiVersion) return nullptr;
  return std::make_unique<ltc::report::CairoRenderer>().release();
}
