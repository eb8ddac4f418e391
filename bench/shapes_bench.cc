// A page crowded with 5,000 drawing objects of every class: painted as the view paints a page at
// 100 % on a raster canvas, and hit-tested at a point as the select tool does on a click.
#include <benchmark/benchmark.h>

#include <memory>
#include <vector>

#include <QGuiApplication>
#include <QImage>
#include <QPainter>

#include "engine/model/headless_text_host.h"
#include "engine/model/page_layout.h"
#include "engine/model/table_page.h"
#include "engine/model/vexa_data.h"
#include "engine/model/work_form.h"
#include "engine/objects/paint_context.h"
#include "engine/view_core/page_arrangement.h"
#include "platform/font_faces.h"
#include "platform/qt_canvas.h"
#include "platform/qt_font_metrics.h"
#include "tests/support/sample_documents.h"

namespace vantre {
namespace {

constexpr int kShapes = 5000;

enum Spread {
  // Each object sized to a cell of a 50 x 100 grid over the page and twice as large as its cell,
  // so that neighbours overlap as they do in a dense drawing.
  kFitted = 0,
  // Every object keeps its sample size (up to 35 mm) and the copies pile up, each pixel of the
  // page under dozens of objects: the stress case.
  kStacked = 1,
};

// `count` copies of the objects of the every-class sample page, in turn.
std::unique_ptr<CVexaData> MakeCrowdedPage(int count, Spread spread) {
  auto doc = samples::MakeShapesDocument();
  const CWorkForm& sheet = *doc->SheetAt(0);
  CTablePage& page = *doc->SheetAt(0)->PageAt(0);
  std::vector<std::unique_ptr<CBasicObj>> originals;
  for (const auto& object : page.objects()) originals.push_back(object->Clone());
  while (!page.objects().empty()) page.RemoveObject(nullptr, page.objects().front().get());
  constexpr int kColumns = 50, kRows = 100;
  const int32_t cellWidth = sheet.PageWidth / kColumns, cellHeight = sheet.PageHeight / kRows;
  for (int i = 0; i < count; ++i) {
    std::unique_ptr<CBasicObj> copy = originals[i % originals.size()]->Clone();
    if (spread == kFitted) {
      const int32_t x = i % kColumns * cellWidth, y = i / kColumns % kRows * cellHeight;
      copy->SetRect(x, y, x + 2 * cellWidth, y + 2 * cellHeight);
    } else {
      const int round = i / static_cast<int>(originals.size());
      copy->Offset((round * 37) % 300 - 150, (round * 53) % 400 - 200);
    }
    page.AddObject(nullptr, std::move(copy));
  }
  return doc;
}

void BM_PaintPageOfShapes(benchmark::State& state) {
  auto doc = MakeCrowdedPage(kShapes, static_cast<Spread>(state.range(0)));
  QtFontMetrics metrics;
  HeadlessTextHost host(*doc, metrics);
  LayoutDocument(host, *doc);
  CWorkForm& sheet = *doc->SheetAt(0);
  CTablePage& page = *sheet.PageAt(0);
  // The page at 100 % on a screen of the view's resolution, with a margin for its border.
  const int width = sheet.PageWidth * kViewDpi / 254 + 8;
  const int height = sheet.PageHeight * kViewDpi / 254 + 8;
  QImage image(width, height, QImage::Format_ARGB32_Premultiplied);
  for (auto _ : state) {
    image.fill(Qt::lightGray);
    QPainter painter(&image);
    QtCanvas canvas(&painter, kViewDpi, false);
    canvas.SetViewportOrigin({4, 4});
    PaintContext pc(canvas);
    pc.view = &host;
    pc.text_host = &host;
    pc.zoom = 100;
    pc.is_current_page = true;
    page.Draw(pc);
    painter.end();
    benchmark::DoNotOptimize(image.constBits());
  }
  state.counters["objects"] = static_cast<double>(page.objects().size());
}
BENCHMARK(BM_PaintPageOfShapes)
    ->ArgName("stacked")
    ->Arg(kFitted)
    ->Arg(kStacked)
    ->UseRealTime()
    ->MeasureProcessCPUTime()
    ->Unit(benchmark::kMillisecond);

// One click each: probe points on a grid over the page, so that some land on objects (the search
// stops at the first one hit, topmost layer first) and some between them.
void BM_HitTestAmongShapes(benchmark::State& state) {
  auto doc = MakeCrowdedPage(kShapes, static_cast<Spread>(state.range(0)));
  const CWorkForm& sheet = *doc->SheetAt(0);
  const CTablePage& page = *sheet.PageAt(0);
  std::vector<CPoint> probes;
  for (int32_t y = 0; y < sheet.PageHeight; y += 97)
    for (int32_t x = 0; x < sheet.PageWidth; x += 89) probes.push_back({x, y});
  size_t next = 0, hits = 0;
  for (auto _ : state) {
    const CBasicObj* hit = page.HitTest(probes[next], false, 0);
    hits += hit != nullptr;
    benchmark::DoNotOptimize(hit);
    if (++next == probes.size()) next = 0;
  }
  state.counters["hit_share"] = static_cast<double>(hits) / static_cast<double>(state.iterations());
}
BENCHMARK(BM_HitTestAmongShapes)
    ->ArgName("stacked")
    ->Arg(kFitted)
    ->Arg(kStacked)
    ->Unit(benchmark::kMicrosecond);

// A click that hits nothing: every object is asked, the worst case.
void BM_HitTestMissingEveryShape(benchmark::State& state) {
  auto doc = MakeCrowdedPage(kShapes, static_cast<Spread>(state.range(0)));
  const CTablePage& page = *doc->SheetAt(0)->PageAt(0);
  const CPoint outside{-5000, -5000};
  for (auto _ : state) {
    const CBasicObj* hit = page.HitTest(outside, false, 0);
    benchmark::DoNotOptimize(hit);
  }
}
BENCHMARK(BM_HitTestMissingEveryShape)
    ->ArgName("stacked")
    ->Arg(kFitted)
    ->Arg(kStacked)
    ->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace vantre

// Fonts and Qt's raster painter need a QGuiApplication; the offscreen platform needs no display.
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
