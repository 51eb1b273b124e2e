// A 20-page proposal-like document: layout alone, and layout played back as
// one PDF plus an EMF and a PNG of every page. Items are pages, so the
// reported rate gives the time per page.
#include <benchmark/benchmark.h>

#include "report/render/renderer.h"
#include "report/render/sample_document.h"

namespace ltc::report {
namespace {

constexpr int kPages = 20;

void BM_Layout20Pages(benchmark::State& state) {
  CairoRenderer renderer;
  std::int64_t pages = 0;
  for (auto _ : state) {
    Canvas vp(renderer.measurer());
    build_sample_document(vp, kPages);
    pages += vp.page_count();
    benchmark::DoNotOptimize(vp.document());
  }
  state.SetItemsProcessed(pages);
}
BENCHMARK(BM_Layout20Pages)->Unit(benchmark::kMillisecond);

void BM_Render20PagesPdfEmfPng(benchmark::State& state) {
  CairoRenderer renderer;
  Canvas vp(renderer.measurer());
  build_sample_document(vp, kPages);
  const Document& doc = vp.document();
  std::int64_t pages = 0;
  for (auto _ : state) {
    std::size_t bytes = renderer.pdf(doc).size();
    for (std::size_t p = 0; p < doc.pages.size(); ++p) {
      bytes += renderer.emf(doc, p).size();
      bytes += renderer.png(doc, p, 96).size();
    }
    benchmark::DoNotOptimize(bytes);
    pages += static_cast<std::int64_t>(doc.pages.size());
  }
  state.SetItemsProcessed(pages);
}
BENCHMARK(BM_Render20PagesPdfEmfPng)->Unit(benchmark::kMillisecond);

void BM_RenderPdf(benchmark::State& state) {
  CairoRenderer renderer;
  Canvas vp(renderer.measurer());
  build_sample_document(vp, kPages);
  for (auto _ : state) benchmark::DoNotOptimize(renderer.pdf(vp.document()));
  state.SetItemsProcessed(state.iterations() * vp.page_count());
}
BENCHMARK(BM_RenderPdf)->Unit(benchmark::kMillisecond);

void BM_RenderEmf(benchmark::State& state) {
  CairoRenderer renderer;
  Canvas vp(renderer.measurer());
  build_sample_document(vp, kPages);
  for (auto _ : state)
    for (std::size_t p = 0; p < vp.document().pages.size(); ++p)
      benchmark::DoNotOptimize(renderer.emf(vp.document(), p));
  state.SetItemsProcessed(state.iterations() * vp.page_count());
}
BENCHMARK(BM_RenderEmf)->Unit(benchmark::kMillisecond);

void BM_RenderPng(benchmark::State& state) {
  CairoRenderer renderer;
  Canvas vp(renderer.measurer());
  build_sample_document(vp, kPages);
  for (auto _ : state)
    for (std::size_t p = 0; p < vp.document().pages.size(); ++p)
      benchmark::DoNotOptimize(renderer.png(vp.document(), p, 96));
  state.SetItemsProcessed(state.iterations() * vp.page_count());
}
BENCHMARK(BM_RenderPng)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace ltc::report

BENCHMARK_MAIN();
