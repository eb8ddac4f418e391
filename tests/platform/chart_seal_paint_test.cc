// Charts and seals painted on the raster canvas, checked on the pixels: every chart kind shows each
// of its series in its palette colour, and a seal's texts stand where they are read.
#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

#include <QImage>

#include "engine/charts/axis.h"
#include "engine/charts/chart_palette.h"
#include "engine/charts/pie_chart.h"
#include "engine/charts/table_chart.h"
#include "engine/model/table_page.h"
#include "engine/model/vexa_data.h"
#include "engine/model/work_form.h"
#include "engine/objects/paint_context.h"
#include "engine/seals/seal.h"
#include "platform/qt_canvas.h"
#include "tests/support/chart_documents.h"
#include "tests/support/seal_documents.h"

namespace vantre {
namespace {

// Large enough for every object of the sample pages at 96 dpi.
constexpr int kPageWidth = 800;
constexpr int kPageHeight = 1200;

// Every object of the first page of `doc`, painted at 100 %.
QImage PaintFirstPage(const CVexaData& doc) {
  ImageCanvas canvas(kPageWidth, kPageHeight);
  PaintContext pc(canvas);
  for (const auto& object : doc.SheetAt(0)->PageAt(0)->objects()) object->Draw(pc);
  return canvas.TakeQImage();
}

QRect DeviceRect(const CRect& r) {
  ImageCanvas probe(1, 1);
  PaintContext pc(probe);
  const CRect d = pc.ToDevice(r.Normalized());
  return QRect(QPoint(d.left, d.top), QPoint(d.right - 1, d.bottom - 1));
}

// Pixels of `box` whose channels are each within `tolerance` of `colour` (0x00BBGGRR).
int CountNear(const QImage& image, const QRect& box, COLORREF colour, int tolerance) {
  const QRect inside = box.intersected(image.rect());
  int count = 0;
  for (int y = inside.top(); y <= inside.bottom(); ++y) {
    for (int x = inside.left(); x <= inside.right(); ++x) {
      const QRgb p = image.pixel(x, y);
      count += std::abs(qRed(p) - static_cast<int>(colour & 0xFF)) <= tolerance &&
               std::abs(qGreen(p) - static_cast<int>((colour >> 8) & 0xFF)) <= tolerance &&
               std::abs(qBlue(p) - static_cast<int>((colour >> 16) & 0xFF)) <= tolerance;
    }
  }
  return count;
}

TEST(ChartPaint, EveryKindShowsEachSeriesInItsColour) {
  const std::unique_ptr<CVexaData> doc = samples::MakeChartsDocument();
  const QImage image = PaintFirstPage(*doc);
  int charts = 0;
  for (const auto& object : doc->SheetAt(0)->PageAt(0)->objects()) {
    const auto* chart = DynamicCast<CTableChart>(object.get());
    if (!chart) continue;
    ++charts;
    const CBasicObj* part = chart->ChildAt(0);
    ASSERT_NE(part, nullptr);
    // The plot alone, without the legend (whose marks carry the same colours).
    const CRect frame = chart->GetRect().Normalized();
    const QRect plot = DeviceRect(part->GetRect().Normalized().Offset(frame.left, frame.top));
    const auto* axis = DynamicCast<CAxis>(part);
    SCOPED_TRACE(axis ? axis->chart_kind() : kChartPie);
    // Two series on a category plot, three slices on the pie.
    const int colours = axis ? 2 : 3;
    for (int k = 0; k < colours; ++k) {
      SCOPED_TRACE(k);
      EXPECT_GT(CountNear(image, plot, PaletteColor(k), 8), 20);
    }
  }
  EXPECT_EQ(charts, 8);
}

TEST(SealPaint, AnOvalSealsUpperTextStandsOverItsTopNotAtItsRightEnd) {
  const std::unique_ptr<CVexaData> doc = samples::MakeSealsDocument();
  const QImage image = PaintFirstPage(*doc);
  const CSeal* oval = nullptr;
  for (const auto& object : doc->SheetAt(0)->PageAt(0)->objects()) {
    const auto* seal = DynamicCast<CSeal>(object.get());
    if (seal && seal->GetRect().Width() != seal->GetRect().Height()) oval = seal;
  }
  ASSERT_NE(oval, nullptr);
  const QRect box = DeviceRect(oval->GetRect());
  const int w = box.width();
  const int h = box.height();
  const QPoint centre = box.center();
  // Between the ring and the star, over the top and at 3 o'clock.
  const QRect top(centre.x() - w / 5, box.top() + h * 6 / 100, 2 * (w / 5), h * 16 / 100);
  const QRect right(centre.x() + w * 28 / 100, centre.y() - h / 8, w * 16 / 100, h / 4);
  constexpr COLORREF kSealRed = 0x0000FF;
  EXPECT_GT(CountNear(image, top, kSealRed, 60), 20);
  EXPECT_EQ(CountNear(image, right, kSealRed, 60), 0);
}

}  // namespace
}  // namespace vantre
