// Throughput of the object stream and of GBK conversion, the two paths every open, save, paste and
// undo step goes through. Records are shaped like text runs: a rectangle, a few attribute objects
// and a text.
#include <benchmark/benchmark.h>

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/base/gbk.h"
#include "engine/storage/archive.h"
#include "engine/storage/class_registry.h"

namespace vantre {
namespace {

class CBenchAttrib : public CPersistent {
  VANTRE_DECLARE_CLASS(CBenchAttrib)

 public:
  // The same Serialize serves writing and reading, so the order of Word then DWord is the layout
  // in both directions.
  void Serialize(CArchive& ar) override {
    ar.Word(code);
    ar.DWord(value);
  }

  uint16_t code = 0;
  int32_t value = 0;
};

class CBenchRun : public CPersistent {
  VANTRE_DECLARE_CLASS(CBenchRun)

 public:
  void Serialize(CArchive& ar) override {
    ar.GetObjectSchema();
    ar.Rect(rect);
    ar.SerializeArray(attribs);
    ar.Text(text);
  }

  CRect rect;
  std::vector<std::unique_ptr<CBenchAttrib>> attribs;
  std::string text;
};

VANTRE_IMPLEMENT_CLASS(CBenchAttrib, void, 2000);
VANTRE_IMPLEMENT_CLASS(CBenchRun, void, 2000);

std::vector<std::unique_ptr<CBenchRun>> MakeRuns(int count) {
  std::vector<std::unique_ptr<CBenchRun>> runs;
  for (int i = 0; i < count; ++i) {
    auto run = std::make_unique<CBenchRun>();
    // Each run is offset by its index, 1600 wide and 37 tall, so the rectangles differ from record
    // to record.
    run->rect = {i, i, i + 1600, i + 37};
    // Three attribute objects per run, codes 16 to 18, each carrying the run's index as its value.
    for (uint16_t code : {16, 17, 18}) {
      auto attrib = std::make_unique<CBenchAttrib>();
      attrib->code = code;
      attrib->value = i;
      run->attribs.push_back(std::move(attrib));
    }
    // Twenty three-byte pieces, so every run's text is 60 bytes.
    for (int k = 0; k < 20; ++k)
      run->text +=
          "\xD6\xD0"
          "1";
    runs.push_back(std::move(run));
  }
  return runs;
}

// The runs are taken by non-const reference because SerializeArray is the same call used for
// reading into a vector.
std::vector<uint8_t> WriteRuns(std::vector<std::unique_ptr<CBenchRun>>& runs) {
  CArchive out;
  out.SerializeArray(runs);
  return out.TakeBytes();
}

void BM_WriteRuns(benchmark::State& state) {
  auto runs = MakeRuns(static_cast<int>(state.range(0)));
  size_t bytes = 0;
  for (auto _ : state) {
    auto stream = WriteRuns(runs);
    // Every pass writes the same runs, so the last size times the iteration count is the total
    // written.
    bytes = stream.size();
    benchmark::DoNotOptimize(stream.data());
  }
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * bytes));
}
BENCHMARK(BM_WriteRuns)->Arg(1000)->Arg(20000);

void BM_ReadRuns(benchmark::State& state) {
  // Reading needs both classes registered; BM_WriteRuns writes without registering them.
  RegisterClass(CBenchAttrib::kClass);
  RegisterClass(CBenchRun::kClass);
  auto runs = MakeRuns(static_cast<int>(state.range(0)));
  auto stream = WriteRuns(runs);
  for (auto _ : state) {
    // A fresh archive over the same bytes each pass, so every read starts at the beginning of the
    // stream.
    CArchive in(std::span<const uint8_t>(stream.data(), stream.size()));
    std::vector<std::unique_ptr<CBenchRun>> read;
    in.SerializeArray(read);
    benchmark::DoNotOptimize(read.data());
  }
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * stream.size()));
}
BENCHMARK(BM_ReadRuns)->Arg(1000)->Arg(20000);

void BM_GbkToUtf8(benchmark::State& state) {
  std::string gbk;
  // Every fourth piece is "ab", the rest two bytes each; with 16 pieces that is 12 × 2 + 4 × 2 =
  // 32 bytes.
  for (int i = 0; i < state.range(0); ++i) gbk += (i % 4 == 3) ? "ab" : "\xD6\xD0";
  for (auto _ : state) benchmark::DoNotOptimize(GbkToUtf8(gbk));
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * gbk.size()));
}
BENCHMARK(BM_GbkToUtf8)->Arg(16)->Arg(4096);

void BM_Utf8ToGbk(benchmark::State& state) {
  std::string utf8;
  // "中" is three bytes in UTF-8, so 16 pieces give 12 × 3 + 4 × 2 = 44 bytes of input.
  for (int i = 0; i < state.range(0); ++i) utf8 += (i % 4 == 3) ? "ab" : "中";
  for (auto _ : state) benchmark::DoNotOptimize(Utf8ToGbk(utf8));
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * utf8.size()));
}
BENCHMARK(BM_Utf8ToGbk)->Arg(16)->Arg(4096);

}  // namespace
}  // namespace vantre
