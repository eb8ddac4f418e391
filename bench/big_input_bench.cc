// Opening big inputs the way vantre-cli does (the session, a headless view laying the document out
// with the fixed metrics): text of 80-character lines from 2 to 32 MB, an RTF of 160,000 short
// paragraphs, one long paragraph mixing Latin and Chinese, and a text of tabs, which is also saved
// for the size of its file. Each reports the process's peak memory above what it used before the
// open, per MB of input, and the growth check at the end compares the per-MB time and memory of
// the largest text with the smallest: layout is linear when both ratios stay near 1 (within 1.25).
#include <benchmark/benchmark.h>
#include <malloc.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstring>
#include <fstream>
#include <map>
#include <string>

#include "bench/process_memory.h"
#include "engine/io/document_session.h"
#include "engine/io/document_view.h"
#include "engine/io/private_temp_dir.h"
#include "engine/model/vexa_data.h"
#include "engine/model/work_form.h"

namespace vantre {
namespace {

using bench::ResetPeak;
using bench::StatusMegabytes;

PrivateTempDir& Folder() {
  static PrivateTempDir folder("vantre-big-input-bench");
  return folder;
}

std::string WriteInput(const std::string& name, const std::string& bytes) {
  const std::string path = Folder().PathOf(name);
  std::ofstream(path, std::ios::binary) << bytes;
  return path;
}

std::string TextLines(size_t megabytes) {
  std::string text;
  const size_t size = megabytes << 20;
  text.reserve(size + 82);
  for (size_t line = 0; text.size() < size; ++line) {
    for (int i = 0; i < 80; ++i)
      text.push_back(static_cast<char>(i % 8 == 7 ? ' ' : 'a' + (line + i) % 26));
    text += "\r\n";
  }
  return text;
}

std::string ShortParagraphsRtf(int count) {
  std::string rtf = "{\\rtf1\\ansi\\ansicpg936\\deff0{\\fonttbl{\\f0 SimSun;}}\\f0\\fs21 ";
  for (int i = 0; i < count; ++i)
    rtf += "Paragraph " + std::to_string(i) + " \\'d6\\'d0\\'ce\\'c4\\par\n";
  rtf += "}";
  return rtf;
}

std::string Repeated(const std::string& piece, size_t bytes) {
  std::string text;
  text.reserve(bytes + piece.size());
  while (text.size() < bytes) text += piece;
  return text;
}

struct Figures {
  double seconds = 0;
  double peak_mb = 0;
  int pages = 0;
  double saved_mb = -1;  // the size of the document saved natively, when asked for
};

// Opens `path` into a new document and lays it out; the peak is above the memory used before.
// With `savedPath` the document is then saved there natively (not timed) and its size noted.
Figures Open(const std::string& path, const std::string& savedPath = {}) {
  Figures figures;
  CVexaData doc;
  HeadlessDocumentView view;
  DocumentSession session(doc, &view);
  // Memory the earlier opens freed goes back first, so that it does not hide this open's peak.
  ::malloc_trim(0);
  const double before = StatusMegabytes("VmRSS");
  ResetPeak();
  const auto start = std::chrono::steady_clock::now();
  const bool opened = session.OpenDocumentFile(path, "", false, false);
  figures.seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
  figures.peak_mb = StatusMegabytes("VmHWM") - before;
  figures.pages = opened && doc.SheetAt(0) ? doc.SheetAt(0)->PageCount() : 0;
  if (opened && !savedPath.empty()) {
    std::string target = savedPath;
    struct stat st {};
    if (session.WriteNativeFile(target) && ::stat(target.c_str(), &st) == 0)
      figures.saved_mb = st.st_size / 1048576.0;
    ::unlink(target.c_str());
  }
  return figures;
}

void Report(benchmark::State& state, const Figures& f, double inputMb) {
  state.SetIterationTime(f.seconds);
  state.counters["pages"] = f.pages;
  state.counters["peak_mb"] = f.peak_mb;
  state.counters["peak_mb_per_input_mb"] = f.peak_mb / inputMb;
  state.counters["seconds_per_input_mb"] = f.seconds / inputMb;
  if (f.pages > 0) state.counters["kb_per_page"] = f.peak_mb * 1024 / f.pages;
  if (f.saved_mb >= 0) state.counters["saved_mb"] = f.saved_mb;
  if (f.pages == 0) state.SkipWithError("the input did not open");
}

// Per-MB time and peak of each text size, for the growth check.
std::map<int, Figures>& TextFigures() {
  static std::map<int, Figures> figures;
  return figures;
}

void BM_OpenTextLines(benchmark::State& state) {
  const int megabytes = static_cast<int>(state.range(0));
  const std::string path =
      WriteInput("lines-" + std::to_string(megabytes) + ".txt", TextLines(megabytes));
  Figures f;
  for (auto _ : state) {
    f = Open(path);
    Report(state, f, megabytes);
  }
  TextFigures()[megabytes] = f;
  ::unlink(path.c_str());
}
BENCHMARK(BM_OpenTextLines)
    ->Arg(2)
    ->Arg(4)
    ->Arg(8)
    ->Arg(16)
    ->Arg(32)
    ->Iterations(1)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond);

// The largest text's per-MB time and memory over the smallest's.
void BM_TextLinesGrowth(benchmark::State& state) {
  for (auto _ : state) {
    const auto& figures = TextFigures();
    if (figures.size() < 2) {
      state.SkipWithError("run BM_OpenTextLines first");
      break;
    }
    const auto& [smallMb, small] = *figures.begin();
    const auto& [largeMb, large] = *figures.rbegin();
    state.counters["time_per_mb_ratio"] =
        (large.seconds / largeMb) / std::max(1e-9, small.seconds / smallMb);
    state.counters["peak_per_mb_ratio"] =
        (large.peak_mb / largeMb) / std::max(1e-9, small.peak_mb / smallMb);
  }
}
BENCHMARK(BM_TextLinesGrowth)->Iterations(1);

void BM_OpenShortParagraphsRtf(benchmark::State& state) {
  const int count = static_cast<int>(state.range(0));
  const std::string rtf = ShortParagraphsRtf(count);
  const std::string path = WriteInput("paragraphs.rtf", rtf);
  for (auto _ : state) Report(state, Open(path), rtf.size() / 1048576.0);
  ::unlink(path.c_str());
}
BENCHMARK(BM_OpenShortParagraphsRtf)
    ->Arg(160000)
    ->Iterations(1)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond);

// "ab 中文 " again and again in one paragraph (UTF-8 input).
void BM_OpenMixedParagraph(benchmark::State& state) {
  const int megabytes = static_cast<int>(state.range(0));
  const std::string path = WriteInput(
      "mixed.txt", Repeated("ab \xE4\xB8\xAD\xE6\x96\x87 ", static_cast<size_t>(megabytes) << 20));
  for (auto _ : state) Report(state, Open(path), megabytes);
  ::unlink(path.c_str());
}
BENCHMARK(BM_OpenMixedParagraph)
    ->Arg(1)
    ->Arg(2)
    ->Iterations(1)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond);

void BM_OpenTabs(benchmark::State& state) {
  const int megabytes = static_cast<int>(state.range(0));
  const std::string path =
      WriteInput("tabs.txt", std::string(static_cast<size_t>(megabytes) << 20, '\t'));
  for (auto _ : state) Report(state, Open(path, Folder().PathOf("tabs.qwd")), megabytes);
  ::unlink(path.c_str());
}
BENCHMARK(BM_OpenTabs)->Arg(2)->Iterations(1)->UseManualTime()->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace vantre
