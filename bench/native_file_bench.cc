// Opening and saving a long document: 1,000 pages of body text with mixed Chinese and Latin runs in
// several formats, serialised to and from memory so that only the engine's own work is measured.
#include <benchmark/benchmark.h>

#include <cstdint>
#include <memory>
#include <vector>

#include "engine/model/native_file.h"
#include "engine/model/vexa_data.h"
#include "tests/support/sample_documents.h"

namespace vantre {
namespace {

constexpr int kPages = 1000;

void BM_WriteDocument(benchmark::State& state) {
  auto doc = samples::MakeMixedTextDocument(static_cast<int>(state.range(0)));
  size_t bytes = 0;
  for (auto _ : state) {
    std::vector<uint8_t> stream = WriteNativeDocument(*doc);
    bytes = stream.size();
    benchmark::DoNotOptimize(stream.data());
  }
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * bytes));
  state.counters["file_bytes"] = static_cast<double>(bytes);
}
BENCHMARK(BM_WriteDocument)->Arg(kPages)->Unit(benchmark::kMillisecond);

void BM_ReadDocument(benchmark::State& state) {
  const std::vector<uint8_t> stream =
      WriteNativeDocument(*samples::MakeMixedTextDocument(static_cast<int>(state.range(0))));
  for (auto _ : state) {
    // Opening replaces a document's content; dropping the previously read one is not part of it.
    state.PauseTiming();
    auto doc = std::make_unique<CVexaData>();
    state.ResumeTiming();
    ReadResult result = ReadNativeDocument(*doc, stream, {}, false);
    if (!result.ok()) {
      state.SkipWithError("the document did not read");
      break;
    }
    benchmark::DoNotOptimize(doc.get());
    state.PauseTiming();
    doc.reset();
    state.ResumeTiming();
  }
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * stream.size()));
  state.counters["file_bytes"] = static_cast<double>(stream.size());
}
BENCHMARK(BM_ReadDocument)->Arg(kPages)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace vantre
