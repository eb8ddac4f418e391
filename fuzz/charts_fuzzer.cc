// Feeds arbitrary bytes to the native reader as a document, then puts every chart it holds through
// what the view and the recalculation do with one: drawing on screen and in print at two zooms,
// laying the plots out again, handles and hit tests, a copy (which must store what the original
// stores), the links from cells to charts over a whole recalculation, and writing the document.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <memory>
#include <span>
#include <vector>

#include "engine/base/ui_services.h"
#include "engine/charts/table_chart.h"
#include "engine/model/document_charts.h"
#include "engine/model/document_classes.h"
#include "engine/model/native_file.h"
#include "engine/model/recalculation.h"
#include "engine/model/vexa_data.h"
#include "engine/objects/paint_context.h"
#include "engine/paint/font_metrics.h"
#include "engine/paint/recording_canvas.h"
#include "engine/storage/archive.h"

namespace {

std::vector<uint8_t> Write(const vantre::CBasicObj& object) {
  vantre::CArchive ar;
  ar.WriteOwnedObject(&object);
  return ar.TakeBytes();
}

void Exercise(vantre::CTableChart& chart, vantre::FontMetrics& metrics) {
  using namespace vantre;
  RecordingCanvas canvas;
  for (bool printing : {false, true}) {
    for (int zoom : {37, 250}) {
      PaintContext pc(canvas);
      pc.zoom = zoom;
      pc.printing = printing;
      pc.print_in_black = printing;
      chart.Draw(pc);
      canvas.Clear();
    }
  }
  const CRect bound = chart.GetBoundRect();
  for (int n = 0; n <= chart.GetHandleCount() + 1; ++n) {
    CPoint p;
    if (chart.GetHandle(n, p)) chart.HitTest(p, 8, true);
  }
  chart.Intersects({bound.left, bound.top, bound.left + 1, bound.top + 1});
  std::unique_ptr<CBasicObj> copy = chart.Clone();
  if (!copy || Write(*copy) != Write(chart)) std::abort();
  chart.LayoutPlots(metrics);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  using namespace vantre;
  RegisterDocumentClasses();
  CVexaData doc;
  if (!ReadNativeDocument(doc, std::span<const uint8_t>(data, size), "", false).ok()) return 0;
  FixedFontMetrics metrics;
  for (CTableChart* chart : DocumentCharts(doc)) Exercise(*chart, metrics);
  SilentUi ui;
  RecalculationOf(doc).RecalculateAll(ui, nullptr);
  WriteNativeDocument(doc);
  return 0;
}
