/*
 * Renders a RulerBar into an image and counts the pixels that differ from the window colour, to
 * show that a scale is drawn for each orientation, zoom and scroll case. A second test counts
 * repaint requests to check that SetScale returns true and asks for a repaint only when the scale
 * differs from the one held, and that set_mode asks only when the mode changes.
 */
#include <gtest/gtest.h>

#include <QImage>
#include <QPainter>

#include "engine/frame/ruler_bar.h"

namespace vantre {
namespace {

// Pixels that differ from the ruler's background colour.
int MarkedPixels(const QImage& image, QColor background) {
  // A pixel counts only if its colour is not exactly the background; there is no tolerance for
  // anti-aliased shades.
  int marked = 0;
  for (int y = 0; y < image.height(); ++y) {
    for (int x = 0; x < image.width(); ++x) marked += image.pixelColor(x, y) != background;
  }
  return marked;
}

TEST(RulerBar, DrawsAScaleAtEveryZoomAndScrollPosition) {
  struct Case {
    Qt::Orientation orientation;
    RulerScale scale;
  };
  const Case cases[] = {
      {Qt::Horizontal, {3, 100, 96, 0, 2100}},
      {Qt::Horizontal, {3, 10, 96, 0, 2100}},
      {Qt::Horizontal, {3, 400, 96, 0, 2100}},
      {Qt::Horizontal, {-50000, 400, 96, 1000, 2100}},  // scrolled far along a wide page
      {Qt::Vertical, {3, 100, 96, 0, 2970}},
      {Qt::Vertical, {900, 25, 96, 0, 0}},  // the page starts below the ruler's end
  };
  for (const Case& c : cases) {
    // Only the zoom is traced. Several cases share a zoom, so a failure may need its orientation
    // checked as well.
    SCOPED_TRACE(c.scale.zoom);
    RulerBar ruler(c.orientation);
    // The ruler is 600 pixels along its length and kThickness across, so both orientations get the
    // same drawing room.
    ruler.resize(c.orientation == Qt::Horizontal ? QSize(600, RulerBar::kThickness)
                                                 : QSize(RulerBar::kThickness, 600));
    ruler.SetScale(c.scale);
    QImage image(ruler.size(), QImage::Format_RGB32);
    ruler.render(&image);
    // Requiring more than 100 marked pixels rules out a ruler that paints only its background, or
    // only a stray line.
    EXPECT_GT(MarkedPixels(image, ruler.palette().color(QPalette::Window)), 100);
  }
}

TEST(RulerBar, AsksForARepaintOnlyWhenItsScaleOrModeChanges) {
  RulerBar ruler(Qt::Horizontal);
  const RulerScale scale{10, 100, 96, 0, 2100};
  EXPECT_TRUE(ruler.SetScale(scale));
  // The count is taken after the first SetScale, so the request that call made is already
  // included.
  const int asked = ruler.repaint_requests();
  EXPECT_FALSE(ruler.SetScale(scale));
  // Mode 0 is treated here as the mode already in effect, so setting it must not ask for a
  // repaint.
  ruler.set_mode(0);
  EXPECT_EQ(ruler.repaint_requests(), asked);
  // Each case changes one field of the scale. Every case costs two requests, one for the change
  // and one for going back.
  for (RulerScale changed : {RulerScale{11, 100, 96, 0, 2100}, RulerScale{10, 75, 96, 0, 2100},
                             RulerScale{10, 100, 96, 5, 2100}, RulerScale{10, 100, 96, 0, 2000}}) {
    EXPECT_TRUE(ruler.SetScale(changed));
    EXPECT_TRUE(ruler.SetScale(scale));
  }
  ruler.set_mode(2);
  // Four cases at two requests each make 8, and the real mode change to 2 adds 1, giving 9.
  EXPECT_EQ(ruler.repaint_requests(), asked + 9);
}

}  // namespace
}  // namespace vantre
