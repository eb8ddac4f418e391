// Exporting a laid-out document as PDF: every page drawn through the PDF canvas with its fonts
// embedded, into memory so that only drawing and PDF writing are measured. A thousand pages should
// take a third of a second or less (3,000 pages a second).
//
// Converting a 5 MB text of mixed Chinese and Latin paragraphs as `vantre-cli convert big.txt
// big.pdf` does (opened and laid out once with the Qt metrics, drawn into a PDF in memory): about a
// second, with the process's peak memory above what it used before under 150 MB. The machine may
// be busy: the CPU seconds of the whole process (all threads) tell more than the wall time.
#include <benchmark/benchmark.h>
#include <malloc.h>
#include <sys/resource.h>

#include <fstream>
#include <memory>
#include <random>
#include <string>
#include <string_view>

#include <QGuiApplication>

#include "bench/process_memory.h"
#include "cli/open_input.h"
#include "cli/page_export.h"
#include "engine/io/private_temp_dir.h"
#include "engine/model/headless_text_host.h"
#include "engine/model/page_layout.h"
#include "engine/model/vexa_data.h"
#include "platform/font_faces.h"
#include "platform/qt_font_metrics.h"
#include "tests/support/sample_documents.h"

namespace vantre {
namespace {

constexpr int kPages = 1000;

int PageCount(const CVexaData& doc) {
  int pages = 0;
  for (const auto& sheet : doc.sheets()) pages += sheet->PageCount();
  return pages;
}

void BM_ExportPdf(benchmark::State& state) {
  auto doc = samples::MakeMixedTextDocument(static_cast<int>(state.range(0)));
  QtFontMetrics metrics;
  HeadlessTextHost host(*doc, metrics);
  LayoutDocument(host, *doc);
  const int pages = PageCount(*doc);
  size_t bytes = 0;
  for (auto _ : state) {
    std::string pdf;
    if (!cli::WritePdf(*doc, host, &pdf).empty()) {
      state.SkipWithError("the PDF was not written");
      break;
    }
    bytes = pdf.size();
    benchmark::DoNotOptimize(pdf.data());
  }
  state.counters["pages"] = pages;
  state.counters["pdf_bytes"] = static_cast<double>(bytes);
  state.counters["pages_per_second"] =
      benchmark::Counter(static_cast<double>(pages) * static_cast<double>(state.iterations()),
                         benchmark::Counter::kIsRate);
}
BENCHMARK(BM_ExportPdf)->Arg(kPages)->Unit(benchmark::kMillisecond);

// UTF-8 paragraphs of 20 to 120 characters, common Chinese characters with Latin words and numbers
// among them (about one piece in six), up to `bytes`; the same text every run.
std::string MixedText(size_t bytes) {
  static constexpr std::string_view kHanzi =
      "的一是在不了有和人这中大为上个国我以要他时来用们生到作地于出就分对成会可主发年动同工也能下过"
      "子说产种面而方后多定行学法所民得经十三之进着等部度家电力里如水化高自二理起小物现实加量都两体"
      "制机当使点从业本去把性好应开它合还因由其些然前外天政四日那社义事平形相全表间样与关各重新线内"
      "数正心反你明看原又么利比或但质气第向道命此变条只没结解问意建月公无系军很情者最立代想已通并"
      "提";
  static constexpr std::string_view kWords[] = {
      "PDF",  "Vantre", "office", "report", "table",   "data", "2026",   "Linux", "page", "export",
      "font", "layout", "ISO",    "A4",     "version", "3.14", "GB2312", "check", "form", "text"};
  constexpr size_t kHanziBytes = 3;
  std::mt19937 random(20261214);
  auto below = [&](size_t n) { return static_cast<size_t>(random() % n); };
  std::string text;
  text.reserve(bytes + 512);
  while (text.size() < bytes) {
    const size_t target = 20 + below(101);
    std::string paragraph;
    for (size_t n = 0; n < target;) {
      if (below(100) < 18) {
        const std::string_view word = kWords[below(std::size(kWords))];
        paragraph += ' ';
        paragraph += word;
        paragraph += ' ';
        n += word.size() + 2;
      } else {
        paragraph += kHanzi.substr(below(kHanzi.size() / kHanziBytes) * kHanziBytes, kHanziBytes);
        ++n;
      }
    }
    const size_t first = paragraph.find_first_not_of(' ');
    const size_t last = paragraph.find_last_not_of(' ');
    text.append(paragraph, first, last - first + 1);
    text += '\n';
  }
  return text;
}

double ProcessCpuSeconds() {
  rusage usage{};
  ::getrusage(RUSAGE_SELF, &usage);
  auto seconds = [](const timeval& t) { return t.tv_sec + t.tv_usec / 1e6; };
  return seconds(usage.ru_utime) + seconds(usage.ru_stime);
}

void BM_ConvertMixedText(benchmark::State& state) {
  PrivateTempDir folder("vantre-pdf-bench");
  const std::string path = folder.PathOf("big.txt");
  std::ofstream(path, std::ios::binary) << MixedText(static_cast<size_t>(state.range(0)) << 20);
  int pages = 0;
  double cpu = 0;
  double peak = 0;
  size_t bytes = 0;
  for (auto _ : state) {
    ::malloc_trim(0);
    const double before = bench::StatusMegabytes("VmRSS");
    bench::ResetPeak();
    const double cpuBefore = ProcessCpuSeconds();
    {
      CVexaData doc;
      QtFontMetrics metrics;
      cli::InputLayout layout{&metrics};
      std::string error;
      if (!cli::OpenInput(doc, path, "", error, &layout) || !layout.laid_out) {
        state.SkipWithError("the text did not open");
        break;
      }
      HeadlessTextHost host(doc, metrics);
      std::string pdf;
      if (!cli::WritePdf(doc, host, &pdf).empty()) {
        state.SkipWithError("the PDF was not written");
        break;
      }
      bytes = pdf.size();
      pages = PageCount(doc);
    }
    cpu = ProcessCpuSeconds() - cpuBefore;
    peak = bench::StatusMegabytes("VmHWM") - before;
  }
  state.counters["pages"] = pages;
  state.counters["pdf_bytes"] = static_cast<double>(bytes);
  state.counters["process_cpu_s"] = cpu;
  state.counters["peak_mb"] = peak;
  state.counters["pages_per_second"] =
      benchmark::Counter(static_cast<double>(pages) * static_cast<double>(state.iterations()),
                         benchmark::Counter::kIsRate);
}
BENCHMARK(BM_ConvertMixedText)->Arg(5)->Iterations(1)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace vantre

// Fonts and the PDF writer need a QGuiApplication; the offscreen platform needs no display.
int main(int argc, char** argv) {
  if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
  QGuiApplication app(argc, argv);
  vantre::InstallFontSubstitutions();
  benchmark::Initialize(&argc, argv);
  if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}
