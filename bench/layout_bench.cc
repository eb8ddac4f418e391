// Layout of body text: a whole long document, one typed character, and the memory a laid-out
// document takes. Measured with the fixed metrics, so that the figures depend on layout alone.
#include <benchmark/benchmark.h>

#include <cstdio>
#include <cstring>
#include <memory>
#include <string>

#include "bench/process_memory.h"
#include "engine/base/text_unit.h"
#include "engine/model/headless_text_host.h"
#include "engine/model/page_layout.h"
#include "engine/model/table_page.h"
#include "engine/model/vexa_data.h"
#include "engine/model/work_form.h"
#include "engine/paint/font_metrics.h"
#include "engine/text/text_obj.h"
#include "tests/support/sample_documents.h"

namespace vantre {
namespace {

using bench::StatusMegabytes;

// Resident memory of a laid-out 1,000-page document, and the process peak while making it. Runs
// first, before the other benchmarks have grown the heap.
void BM_LaidOutDocumentMemory(benchmark::State& state) {
  const int pages = static_cast<int>(state.range(0));
  double before = 0, after = 0;
  for (auto _ : state) {
    before = StatusMegabytes("VmRSS");
    std::unique_ptr<CVexaData> doc = samples::MakeMixedTextDocument(pages);
    FixedFontMetrics metrics;
    HeadlessTextHost host(*doc, metrics);
    LayoutDocument(host, *doc);
    after = StatusMegabytes("VmRSS");
    benchmark::DoNotOptimize(doc->SheetAt(0)->PageCount());
  }
  state.counters["rss_mb"] = after;
  state.counters["document_mb"] = after - before;
  state.counters["peak_mb"] = StatusMegabytes("VmHWM");
}
BENCHMARK(BM_LaidOutDocumentMemory)->Arg(1000)->Iterations(1)->Unit(benchmark::kMillisecond);

// Every frame of a freshly built document poured once.
void BM_LayoutWholeDocument(benchmark::State& state) {
  const int pages = static_cast<int>(state.range(0));
  FixedFontMetrics metrics;
  for (auto _ : state) {
    state.PauseTiming();
    std::unique_ptr<CVexaData> doc = samples::MakeMixedTextDocument(pages);
    HeadlessTextHost host(*doc, metrics);
    state.ResumeTiming();
    LayoutDocument(host, *doc);
    state.PauseTiming();
    doc.reset();
    state.ResumeTiming();
  }
  state.SetItemsProcessed(state.iterations() * pages);
}
BENCHMARK(BM_LayoutWholeDocument)->Arg(100)->Arg(1000)->Unit(benchmark::kMillisecond);

// A character typed at the start of the first page and deleted again, each followed by the pour
// the editor makes (from the edited row, following the chain). Reported per edit.
void BM_TypeAtStartOfFirstPage(benchmark::State& state) {
  const int pages = static_cast<int>(state.range(0));
  std::unique_ptr<CVexaData> doc = samples::MakeMixedTextDocument(pages);
  FixedFontMetrics metrics;
  HeadlessTextHost host(*doc, metrics);
  LayoutDocument(host, *doc);
  CTextObj& first = *doc->SheetAt(0)->PageAt(0)->text_flow().front();
  std::string typed;
  AppendUnit(typed, 0xD0D6);  // 中
  for (auto _ : state) {
    CSentence& run = *first.RowAt(0)->RunAt(0);
    const size_t at = run.StartsParagraph() ? 2 : 0;
    run.InsertText(at, typed);
    first.ReflowFrom(host, 0, true);
    first.RowAt(0)->RunAt(0)->EraseText(at, 2);
    first.ReflowFrom(host, 0, true);
  }
  state.counters["per_edit"] = benchmark::Counter(
      2, benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
  state.counters["pages"] = doc->SheetAt(0)->PageCount();
}
BENCHMARK(BM_TypeAtStartOfFirstPage)->Arg(10)->Arg(100)->Arg(1000)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace vantre
