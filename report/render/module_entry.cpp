// Entry point of the rendering module, looked up by load_render_module().
#include <malloc.h>

#include <memory>

#include "report/render/renderer.h"

extern "C" __attribute__((visibility("default"))) ltc::report::RenderBackend* ostrel_render_create(int abi_version) {
  if (abi_version != ltc::report::kBackendAbiVersion) return nullptr;
  // Pango matches fonts on short-lived threads of its own, and the pages are
  // written beside the PDF on another; each thread would get a heap of its
  // own that stays mapped to the end of the run. They allocate little, so
  // one heap for the process keeps a proposal's peak memory about half a
  // megabyte lower at no measurable cost in time.
  mallopt(M_ARENA_MAX, 1);
  return std::make_unique<ltc::report::CairoRenderer>().release();
}
