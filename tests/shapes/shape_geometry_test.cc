// The worked geometry of the drawing objects: curves, stars, regular polygons, circles set from a
// rectangle, line bounds and the position texts.
#include "engine/shapes/shape_geometry.h"

#include <gtest/gtest.h>

#include "engine/base/gbk.h"
#include "engine/shapes/centred_shape.h"
#include "engine/shapes/line.h"
#include "engine/shapes/poly_line.h"

namespace vantre {
namespace {

TEST(ShapeGeometry, CatmullRomCurvesPassThroughEveryPointInTenStepsPerSpan) {
  const std::vector<CPoint> points{{0, 0}, {100, 100}, {200, 0}};
  std::vector<CPoint> open = CatmullRomCurve(points, false);
  ASSERT_EQ(open.size(), 21u);
  EXPECT_EQ(open[0], (CPoint{0, 0}));
  // First span, t = 0.5, with the first point as its own outer neighbour:
  // x = 0.5 (50 + 200 / 4 - 100 / 8) = 43.75, y = 0.5 (50 + 400 / 4 - 300 / 8) = 56.25.
  EXPECT_EQ(open[5], (CPoint{44, 56}));
  EXPECT_EQ(open[10], (CPoint{100, 100}));
  EXPECT_EQ(open[20], (CPoint{200, 0}));

  std::vector<CPoint> closed = CatmullRomCurve(points, true);
  ASSERT_EQ(closed.size(), 31u);
  EXPECT_EQ(closed[30], (CPoint{0, 0}));  // one more span closes the curve
}

TEST(ShapeGeometry, AFivePointedStarHasMirroredOuterCornersAndInnerCornersAt47Percent) {
  std::vector<CPoint> star = StarCorners({0, 0, 100, 100}, 5);
  ASSERT_EQ(star.size(), 10u);
  // On the ellipse of the rectangle grown by 1 (-1 .. 101), from straight up, truncated.
  EXPECT_EQ(star[0], (CPoint{50, -1}));
  EXPECT_EQ(star[2], (CPoint{98, 34}));
  EXPECT_EQ(star[4], (CPoint{79, 91}));
  EXPECT_EQ(star[6], (CPoint{21, 91}));  // mirrors of 4 and 2
  EXPECT_EQ(star[8], (CPoint{2, 34}));
  // Between (50, -1) and (98, 34): midpoint (74, 16), pulled to 47 % from the centre (50, 50).
  EXPECT_EQ(star[1], (CPoint{61, 34}));
  EXPECT_EQ(StarCorners({0, 0, 100, 100}, 4).size(), 8u);
}

TEST(ShapeGeometry, RegularPolygonCornersAreTruncatedAndOnlyThreeTo1024SidesExist) {
  EXPECT_EQ(RegularPolygonCorners({1000, 1000}, 100, 0, 4),
            (std::vector<CPoint>{{1100, 1000}, {1000, 900}, {900, 999}, {999, 1099}}));
  EXPECT_TRUE(RegularPolygonCorners({0, 0}, 100, 0, 2).empty());
  EXPECT_TRUE(RegularPolygonCorners({0, 0}, 100, 0, 1025).empty());
  EXPECT_EQ(RegularPolygonCorners({0, 0}, 100, 0, 1024).size(), 1024u);
}

TEST(ShapeGeometry, ACircleTakesTheMiddleAndHalfTheWidthOfARectangle) {
  CCircle circle;
  circle.SetRect(0, 0, 100, 40);
  EXPECT_EQ(circle.centre(), (CPoint{50, 20}));
  EXPECT_EQ(circle.radius(), 50);
  EXPECT_EQ(circle.GetBoundRect(), (CRect{0, -30, 100, 70}));
  EXPECT_EQ(circle.GetRect(), circle.GetBoundRect());
  // The edge setters move the square, keeping its size.
  circle.SetLeft(200);
  EXPECT_EQ(circle.GetRect(), (CRect{200, -30, 300, 70}));
  circle.SetBottom(100);
  EXPECT_EQ(circle.GetRect(), (CRect{200, 0, 300, 100}));
}

TEST(ShapeGeometry, ArcsAreSegmentsOnlyBeyondTwoDegreesOfAFullCircle) {
  struct Case {
    int start, end;
    bool segment;
  };
  for (const Case& c :
       {Case{0, 360, false}, Case{0, 359, false}, Case{0, 358, false}, Case{0, 357, true},
        Case{0, 0, false}, Case{0, 2, false}, Case{0, 3, true}, Case{10, 360, true}}) {
    CCircle circle;
    circle.SetArc(c.start, c.end, kArcPie);
    EXPECT_EQ(circle.IsArcSegment(), c.segment) << c.start << " " << c.end;
  }
}

TEST(ShapeGeometry, LineBoundsWidenFlatLinesAndArrowLinesByTheirHeads) {
  CLine flat({100, 50, 20, 50});
  EXPECT_EQ(flat.GetBoundRect(), (CRect{20, 49, 100, 50}));
  CLine upright({30, 10, 30, 90});
  EXPECT_EQ(upright.GetBoundRect(), (CRect{29, 10, 30, 90}));
  CArrowLine arrow({0, 0, 100, 100});
  EXPECT_EQ(arrow.GetBoundRect(), (CRect{0, 0, 100, 100}));
  arrow.SetEndTypes(0, 1);
  EXPECT_EQ(arrow.GetBoundRect(), (CRect{-14, -14, 114, 114}));  // 8 * sqrt(2) + 2, at least 8
  arrow.SetLineWidth(100);
  // A wide line's head reaches far beyond the 8 units of a thin one: the bounds follow it.
  EXPECT_EQ(arrow.GetBoundRect(), (CRect{-180, -180, 280, 280}));
}

TEST(ShapeGeometry, PositionTexts) {
  CLine line({0, 0, 300, 400});
  EXPECT_EQ(GbkToUtf8(line.GetPositionText()),
            "起点:( 0.0, 0.0), 终点:( 30.0, 40.0), 长度: 50.0 (毫米)");
  CCircle circle;
  circle.SetCentre({125, 250}, 75);
  EXPECT_EQ(GbkToUtf8(circle.GetPositionText()), "圆心:(12.5, 25.0), 半径:7.5 毫米");
}

TEST(ShapeGeometry, CircleAndPolygonHandles) {
  COutCirPoly polygon;
  polygon.SetCentre({1000, 1000}, 100);
  struct Case {
    int handle;
    bool valid;
    CPoint at;
  };
  for (const Case& c : {Case{1, false, {}}, Case{2, true, {900, 1000}}, Case{4, true, {1000, 1100}},
                        Case{6, true, {1100, 1000}}, Case{8, true, {1000, 900}},
                        Case{10, true, {1100, 1000}}, Case{11, true, {1000, 1000}}}) {
    CPoint p;
    EXPECT_EQ(polygon.GetHandle(c.handle, p), c.valid) << c.handle;
    if (c.valid) {
      EXPECT_EQ(p, c.at) << c.handle;
    }
  }
  CCircle circle;
  circle.SetCentre({0, 0}, 10);
  CPoint p;
  EXPECT_FALSE(circle.GetHandle(10, p));  // a circle does not turn

  // Dragging: 11 moves the centre, the others set the radius (at least 1), 10 turns.
  polygon.MoveHandleTo(11, {2000, 2000}, nullptr);
  EXPECT_EQ(polygon.centre(), (CPoint{2000, 2000}));
  polygon.MoveHandleTo(5, {2030, 2040}, nullptr);
  EXPECT_EQ(polygon.radius(), 50);
  polygon.MoveHandleTo(2, {2000, 2000}, nullptr);
  EXPECT_EQ(polygon.radius(), 1);
  polygon.MoveHandleTo(10, {2000, 1900}, nullptr);
  EXPECT_EQ(polygon.GetAngle(), 900);
}

TEST(ShapeGeometry, HitTestsOfLinesCirclesPolygonsAndPolylines) {
  CLine line({0, 0, 1000, 0});
  auto probe = [](int32_t x, int32_t y) { return CRect{x, y, x + 1, y + 1}; };
  EXPECT_TRUE(line.Intersects(probe(500, 8)));
  EXPECT_FALSE(line.Intersects(probe(500, 9)));
  EXPECT_TRUE(line.Intersects({990, -5, 1100, 5}));  // holds an end
  EXPECT_FALSE(line.Intersects({100, -5, 900, 5}));  // crosses but holds no end

  CCircle circle;
  circle.SetCentre({0, 0}, 100);
  EXPECT_TRUE(circle.Intersects(probe(105, 0)));
  EXPECT_FALSE(circle.Intersects(probe(50, 0)));  // unfilled: only near the line
  EXPECT_TRUE(circle.Intersects(probe(108, 0)));  // outside its square, within the tolerance
  EXPECT_FALSE(circle.Intersects(probe(109, 0)));
  circle.SetNoFill(0);
  EXPECT_TRUE(circle.Intersects(probe(50, 0)));
  EXPECT_FALSE(circle.Intersects({-100, -100, 50, 100}));
  EXPECT_TRUE(circle.Intersects({-100, -100, 100, 100}));

  COutCirPoly polygon;
  polygon.SetCentre({0, 0}, 100);
  EXPECT_TRUE(polygon.Intersects(probe(0, 0)));
  EXPECT_FALSE(polygon.Intersects(probe(80, 80)));  // outside the square's corner edge
  polygon.SetSides(2);
  EXPECT_FALSE(polygon.Intersects(probe(0, 0)));

  CPolyLine poly(kOpenPolyline);
  poly.AddPoint({0, 0});
  poly.AddPoint({100, 0});
  poly.AddPoint({100, 100});
  EXPECT_TRUE(poly.Intersects(probe(100, 50)));
  EXPECT_FALSE(poly.Intersects(probe(50, 50)));
  EXPECT_EQ(poly.GetRect(), (CRect{0, 0, 100, 100}));

  // The curve swings out to x = 112 between its points at x = 100: a click beside the swing hits
  // although it lies beyond the points and the tolerance.
  CPolyLine curve(kOpenCurve);
  for (CPoint p : {CPoint{0, 0}, CPoint{100, 0}, CPoint{100, 100}, CPoint{0, 100}})
    curve.AddPoint(p);
  EXPECT_TRUE(curve.Intersects(probe(119, 50)));
  EXPECT_FALSE(curve.Intersects(probe(122, 50)));
  EXPECT_FALSE(curve.Intersects(probe(50, 50)));
}

}  // namespace
}  // namespace vantre
