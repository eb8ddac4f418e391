// Exporting a laid-out document as PDF: every page drawn through the PDF canvas with its fonts
// embedded, into memory so that only drawing and PDF writing are measured. A thousand pages should
// take a third of a second or less (3,000 pages a second).
#include <benchmark/benchmark.h>

#include <memory>
#include <string>

#include <QGuiApplication>

#include "cli/page_export.h"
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
