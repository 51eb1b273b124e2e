// A 20-page proposal-like document: layout alone, and layout played back as
// one PDF plus an EMF and a PNG of every page. Items are pages, so the
// reported rate gives the time per page.
#include <benchmark/benchmark.h>

#include "report/render/renderer.h"
#include "report/render/sample_document.h"

namespace ltc::report {
namespace {

constexpr int kPages = 20;

// Lays out the sample document from scratch on every iteration, measuring text through the
// renderer's measurer; the items are the pages the canvas actually made, not kPages, so the rate
// stays per page if the sample's page count differs.
void BM_Layout20Pages(benchmark::State& state) {
  CairoRenderer renderer;
  std::int64_t pages = 0;
  for (auto _ : state) {
    Canvas canvas(renderer.measurer());
    build_sample_document(canvas, kPages);
    pages += canvas.page_count();
    benchmark::DoNotOptimize(canvas.document());
  }
  state.SetItemsProcessed(pages);
}
BENCHMARK(BM_Layout20Pages)->Unit(benchmark::kMillisecond);

// Layout is done once before the loop, so only playback is timed: per iteration one PDF, then an
// EMF and a 96-dpi PNG of each page, so 20 pages give 41 outputs.
void BM_Render20PagesPdfEmfPng(benchmark::State& state) {
  CairoRenderer renderer;
  Canvas canvas(renderer.measurer());
  build_sample_document(canvas, kPages);
  const Document& doc = canvas.document();
  std::int64_t pages = 0;
  for (auto _ : state) {
    // Summing the output sizes into one value handed to DoNotOptimize keeps every render call from
    // being optimized away.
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
  Canvas canvas(renderer.measurer());
  build_sample_document(canvas, kPages);
  for (auto _ : state) benchmark::DoNotOptimize(renderer.pdf(canvas.document()));
  // Items are iterations times pages, so 10 iterations of a 20-page document count 200 pages and
  // the reported rate is pages per second.
  state.SetItemsProcessed(state.iterations() * canvas.page_count());
}
BENCHMARK(BM_RenderPdf)->Unit(benchmark::kMillisecond);

void BM_RenderEmf(benchmark::State& state) {
  CairoRenderer renderer;
  Canvas canvas(renderer.measurer());
  build_sample_document(canvas, kPages);
  // One EMF per page, since the renderer writes EMF a page at a time while the PDF holds the whole
  // document.
  for (auto _ : state)
    for (std::size_t p = 0; p < canvas.document().pages.size(); ++p)
      benchmark::DoNotOptimize(renderer.emf(canvas.document(), p));
  state.SetItemsProcessed(state.iterations() * canvas.page_count());
}
BENCHMARK(BM_RenderEmf)->Unit(benchmark::kMillisecond);

void BM_RenderPng(benchmark::State& state) {
  CairoRenderer renderer;
  Canvas canvas(renderer.measurer());
  build_sample_document(canvas, kPages);
  for (auto _ : state)
    for (std::size_t p = 0; p < canvas.document().pages.size(); ++p)
      benchmark::DoNotOptimize(renderer.png(canvas.document(), p, 96));
  state.SetItemsProcessed(state.iterations() * canvas.page_count());
}
BENCHMARK(BM_RenderPng)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace ltc::report

BENCHMARK_MAIN();
