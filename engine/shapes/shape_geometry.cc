/*
 * Computes the point lists and tests behind the drawing objects' outlines and hit tests. Curves,
 * stars, regular polygons, arcs, rounded rectangles and crosses all come out as plain point
 * vectors, which callers either stroke or pass to PolygonMeetsRect and DistanceToSegment. Every
 * double result goes through Truncated or Rounded, so NaN or huge inputs from stored files end up
 * as clamped document coordinates. Angles in the circle helpers subtract the sine from y, so they
 * run counter-clockwise on a y-down page.
 */
#include "engine/shapes/shape_geometry.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "engine/base/muldiv.h"

namespace vantre {
namespace {

constexpr double kDegree = std::numbers::pi / 180.0;

// Coordinates from stored radii and sizes may be anything; they never leave what a stored
// rectangle can hold.
int32_t Truncated(double v) {
  // NaN is the only value not equal to itself. It maps to 0, because clamping it and converting it
  // to an integer would be undefined.
  if (!(v == v)) return 0;  // NaN
  // The double is clamped to ±4e9 first so that the conversion to int64 stays defined.
  // ClampToDocument then limits the result to what a rectangle can store.
  return ClampToDocument(static_cast<int64_t>(std::clamp(v, -4e9, 4e9)));
}
// Rounds half away from zero: 2.5 becomes 3.0 and then 3, and -2.5 becomes -3.0 and then -3, while
// -2.4 becomes -2.9 and truncates to -2.
int32_t Rounded(double v) { return Truncated(v < 0 ? v - 0.5 : v + 0.5); }

CPoint CurvePoint(CPoint p0, CPoint p1, CPoint p2, CPoint p3, double t) {
  // This is the uniform Catmull-Rom polynomial on one axis. It gives a1 at t = 0 and a2 at t = 1.
  // For evenly spaced values 0, 10, 20, 30 at t = 0.5 it gives 15.
  auto axis = [t](double a0, double a1, double a2, double a3) {
    double t2 = t * t, t3 = t2 * t;
    return 0.5 * (2 * a1 + (a2 - a0) * t + (2 * a0 - 5 * a1 + 4 * a2 - a3) * t2 +
                  (3 * a1 - a0 - 3 * a2 + a3) * t3);
  };
  return {Rounded(axis(p0.x, p1.x, p2.x, p3.x)), Rounded(axis(p0.y, p1.y, p2.y, p3.y))};
}

double Cross(CPoint o, CPoint a, CPoint b) {
  // Each product is computed in double, so that coordinates near the int32 limits cannot overflow.
  // The sign tells which side of o→a the point b lies on.
  return static_cast<double>(a.x - o.x) * (b.y - o.y) -
         static_cast<double>(a.y - o.y) * (b.x - o.x);
}

bool OnSegment(CPoint a, CPoint b, CPoint p) {
  return std::min(a.x, b.x) <= p.x && p.x <= std::max(a.x, b.x) && std::min(a.y, b.y) <= p.y &&
         p.y <= std::max(a.y, b.y);
}

bool SegmentsMeet(CPoint a, CPoint b, CPoint c, CPoint d) {
  double d1 = Cross(c, d, a), d2 = Cross(c, d, b), d3 = Cross(a, b, c), d4 = Cross(a, b, d);
  // A proper crossing needs each segment's ends to lie strictly on opposite sides of the other
  // segment.
  if (((d1 > 0 && d2 < 0) || (d1 < 0 && d2 > 0)) && ((d3 > 0 && d4 < 0) || (d3 < 0 && d4 > 0)))
    return true;
  // A zero cross product means the points are collinear. The endpoint then counts only if it lies
  // within the other segment's bounding box, which catches touching and overlapping segments.
  return (d1 == 0 && OnSegment(c, d, a)) || (d2 == 0 && OnSegment(c, d, b)) ||
         (d3 == 0 && OnSegment(a, b, c)) || (d4 == 0 && OnSegment(a, b, d));
}

bool InsidePolygon(const std::vector<CPoint>& polygon, double x, double y) {
  bool inside = false;
  // An even-odd ray cast to the right; j starts at the last vertex, so the closing edge is tested
  // too.
  for (size_t i = 0, j = polygon.size() - 1; i < polygon.size(); j = i++) {
    const CPoint& a = polygon[i];
    const CPoint& b = polygon[j];
    // Requiring the edge to straddle y skips horizontal edges, so b.y - a.y is never zero in the
    // division.
    if ((a.y > y) != (b.y > y) &&
        x < (b.x - a.x) * (y - a.y) / static_cast<double>(b.y - a.y) + a.x)
      inside = !inside;
  }
  return inside;
}

}  // namespace

std::vector<CPoint> CatmullRomCurve(const std::vector<CPoint>& points, bool closed) {
  const size_t n = points.size();
  // Fewer than two points leave nothing to curve, so the points come back unchanged.
  if (n < 2) return points;
  std::vector<CPoint> curve;
  // The curve has one start point plus ten points per span. Three open points give 2 spans and 21
  // points; closed, they give 3 spans and 31 points, ending back on the first.
  curve.reserve((closed ? n : n - 1) * 10 + 1);
  curve.push_back(points[0]);
  const size_t spans = closed ? n : n - 1;
  auto at = [&](int64_t i) -> CPoint {
    // Closed curves wrap the index, so at(-1) is the last point. Open curves clamp it, so at(-1)
    // is the first point repeated as its own neighbour.
    if (closed) return points[static_cast<size_t>((i % static_cast<int64_t>(n) + n) % n)];
    return points[static_cast<size_t>(std::clamp<int64_t>(i, 0, static_cast<int64_t>(n) - 1))];
  };
  for (size_t s = 0; s < spans; ++s) {
    const int64_t i = static_cast<int64_t>(s);
    CPoint p0 = at(i - 1), p1 = at(i), p2 = at(i + 1), p3 = at(i + 2);
    for (int step = 1; step <= 9; ++step) curve.push_back(CurvePoint(p0, p1, p2, p3, step / 10.0));
    // The span's end is pushed exactly rather than computed, so every given point lies on the
    // curve.
    curve.push_back(p2);
  }
  return curve;
}

std::vector<CPoint> StarCorners(const CRect& rect, int points) {
  // Fewer than two points returns an empty list before anything is allocated.
  if (points < 2) return {};
  const CRect g = rect.Inflated(1, 1);
  const double cx = (static_cast<double>(g.left) + g.right) / 2.0;
  const double cy = (static_cast<double>(g.top) + g.bottom) / 2.0;
  const double a = (static_cast<double>(g.right) - g.left) / 2.0;
  const double b = (static_cast<double>(g.bottom) - g.top) / 2.0;
  std::vector<CPoint> outer(static_cast<size_t>(points));
  for (int k = 0; k < points; ++k) {
    // Corners past the halfway index copy the corner at points - k, reflected across the centre
    // line. This keeps the star exactly symmetric in spite of truncation. For 5 points, corner 3
    // mirrors corner 2 and corner 4 mirrors corner 1.
    if (2 * k > points) {
      // Left of the centre line: the mirror image of the corner on the right.
      const CPoint& right = outer[static_cast<size_t>(points - k)];
      outer[static_cast<size_t>(k)] = {ClampToDocument(int64_t{g.left} + g.right - right.x),
                                       right.y};
      continue;
    }
    // Corner 0 is at -90°, which is straight up because y points down. Since the sine is added to
    // y, the corners then run clockwise on the page.
    const double theta = (-90.0 + k * 360.0 / points) * kDegree;
    outer[static_cast<size_t>(k)] = {Truncated(cx + a * std::cos(theta)),
                                     Truncated(cy + b * std::sin(theta))};
  }
  const CPoint c{ClampToDocument((int64_t{g.left} + g.right) / 2),
                 ClampToDocument((int64_t{g.top} + g.bottom) / 2)};
  std::vector<CPoint> corners;
  corners.reserve(outer.size() * 2);
  for (size_t k = 0; k < outer.size(); ++k) {
    const CPoint& p = outer[k];
    const CPoint& q = outer[(k + 1) % outer.size()];
    // The midpoint is computed in int64, so that two coordinates near the limit do not overflow
    // when added.
    const int32_t mx = ClampToDocument((int64_t{p.x} + q.x) / 2);
    const int32_t my = ClampToDocument((int64_t{p.y} + q.y) / 2);
    corners.push_back(p);
    // The inner corners alternate with the outer ones, so the list goes outer, inner, outer, inner
    // and so on, 2n points in all.
    corners.push_back({c.x + MulDiv(mx - c.x, 47, 100), c.y + MulDiv(my - c.y, 47, 100)});
  }
  return corners;
}

std::vector<CPoint> RegularPolygonCorners(CPoint centre, int32_t radius, double degrees,
                                          int sides) {
  // Sides outside 3 to 1024 are rejected before the reserve, so a bad stored count never
  // allocates.
  if (sides < 3 || sides > 1024) return {};
  const double a = degrees * 0.0174533;
  const double step = 6.28318 / sides;
  std::vector<CPoint> corners;
  corners.reserve(static_cast<size_t>(sides));
  for (int k = 0; k < sides; ++k) {
    const double t = a + k * step;
    // y is subtracted, so the corners advance counter-clockwise on the page.
    corners.push_back(
        {Truncated(centre.x + radius * std::cos(t)), Truncated(centre.y - radius * std::sin(t))});
  }
  return corners;
}

CPoint PointOnCircle(CPoint centre, int32_t radius, double degrees) {
  // At 90° with centre (0,0) and radius 100, the result is (0,-100), straight up on the page.
  return {Rounded(centre.x + radius * std::cos(degrees * kDegree)),
          Rounded(centre.y - radius * std::sin(degrees * kDegree))};
}

std::vector<CPoint> EllipseArcPoints(const CRect& bounds, double from, double to) {
  while (to <= from) to += 360.0;
  const double cx = (static_cast<double>(bounds.left) + bounds.right) / 2.0;
  const double cy = (static_cast<double>(bounds.top) + bounds.bottom) / 2.0;
  const double a = (static_cast<double>(bounds.right) - bounds.left) / 2.0;
  const double b = (static_cast<double>(bounds.bottom) - bounds.top) / 2.0;
  // One step per 5° and never fewer than 2. A 90° arc gets 18 steps and 19 points.
  const int steps = std::max(2, static_cast<int>((to - from) / 5.0));
  std::vector<CPoint> points;
  points.reserve(static_cast<size_t>(steps) + 1);
  // Each point is the one before turned by the step: one sine and cosine for the whole arc
  // instead of one per point, which pages of many rounded and solid shapes felt.
  const double step = (to - from) / steps * kDegree;
  const double stepCos = std::cos(step), stepSin = std::sin(step);
  double c = std::cos(from * kDegree), s = std::sin(from * kDegree);
  for (int i = 0; i < steps; ++i) {
    points.push_back({Rounded(cx + a * c), Rounded(cy - b * s)});
    const double turned = c * stepCos - s * stepSin;
    // This rotation uses the old c, which is why the new cosine is kept in turned until s has been
    // updated.
    s = s * stepCos + c * stepSin;
    c = turned;
  }
  // The arc ends exactly at its end angle.
  points.push_back(
      {Rounded(cx + a * std::cos(to * kDegree)), Rounded(cy - b * std::sin(to * kDegree))});
  return points;
}

std::vector<CPoint> RoundedRectPolygon(const CRect& rect, int32_t cornerWidth,
                                       int32_t cornerHeight) {
  const CRect r = rect.Normalized();
  // Corner sizes are clamped to the rectangle. A zero width or height gives the plain four
  // corners.
  const int32_t w = std::clamp(cornerWidth, 0, r.Width());
  const int32_t h = std::clamp(cornerHeight, 0, r.Height());
  if (w == 0 || h == 0)
    return {{r.left, r.top}, {r.right, r.top}, {r.right, r.bottom}, {r.left, r.bottom}};
  std::vector<CPoint> points;
  auto corner = [&](int32_t left, int32_t top, double from) {
    std::vector<CPoint> arc = EllipseArcPoints({left, top, left + w, top + h}, from, from + 90.0);
    points.insert(points.end(), arc.begin(), arc.end());
  };
  // The four quarter arcs run counter-clockwise from the top right. With a 90° span each adds 19
  // points, and the polygon's closing edges join the arcs.
  corner(r.right - w, r.top, 0.0);           // top right
  corner(r.left, r.top, 90.0);               // top left
  corner(r.left, r.bottom - h, 180.0);       // bottom left
  corner(r.right - w, r.bottom - h, 270.0);  // bottom right
  return points;
}

std::vector<CPoint> CrossPolygon(const CRect& rect) {
  const CRect r = rect.Normalized();
  // Integer thirds: for a rectangle from 0 to 90 on both axes, the arms run from 30 to 60.
  const int32_t x1 = r.left + r.Width() / 3, x2 = r.right - r.Width() / 3;
  const int32_t y1 = r.top + r.Height() / 3, y2 = r.bottom - r.Height() / 3;
  // There are twelve corners, going clockwise from the top arm's left edge.
  return {{x1, r.top},    {x2, r.top},    {x2, y1}, {r.right, y1}, {r.right, y2}, {x2, y2},
          {x2, r.bottom}, {x1, r.bottom}, {x1, y2}, {r.left, y2},  {r.left, y1},  {x1, y1}};
}

double DistanceToSegment(CPoint p, CPoint a, CPoint b) {
  const double dx = static_cast<double>(b.x) - a.x, dy = static_cast<double>(b.y) - a.y;
  const double px = static_cast<double>(p.x) - a.x, py = static_cast<double>(p.y) - a.y;
  const double length2 = dx * dx + dy * dy;
  // t is the projection of p onto a-b, clamped to the segment. A zero-length segment uses t = 0,
  // which gives the distance to a.
  double t = length2 > 0 ? (px * dx + py * dy) / length2 : 0.0;
  t = std::clamp(t, 0.0, 1.0);
  return std::hypot(px - t * dx, py - t * dy);
}

bool PolygonMeetsRect(const std::vector<CPoint>& polygon, const CRect& rect) {
  if (polygon.empty()) return false;
  const CRect r = rect.Normalized();
  // First test: any vertex inside the rectangle, which also covers a polygon lying wholly inside
  // it.
  for (const CPoint& p : polygon) {
    if (p.x >= r.left && p.x <= r.right && p.y >= r.top && p.y <= r.bottom) return true;
  }
  if (polygon.size() < 2) return false;
  // Second test: the rectangle lying inside the polygon. Its top-left corner is shifted by half a
  // unit so the ray does not pass exactly through integer vertices.
  if (polygon.size() >= 3 && InsidePolygon(polygon, r.left + 0.5, r.top + 0.5)) return true;
  const CPoint corners[4] = {
      {r.left, r.top}, {r.right, r.top}, {r.right, r.bottom}, {r.left, r.bottom}};
  // Third test: any polygon edge, including the closing one, crossing one of the rectangle's
  // edges.
  for (size_t i = 0; i < polygon.size(); ++i) {
    const CPoint& a = polygon[i];
    const CPoint& b = polygon[(i + 1) % polygon.size()];
    for (int e = 0; e < 4; ++e) {
      if (SegmentsMeet(a, b, corners[e], corners[(e + 1) % 4])) return true;
    }
  }
  return false;
}

CRect BoundsOf(const std::vector<CPoint>& points) {
  // No points gives the default rectangle.
  if (points.empty()) return {};
  CRect r{points[0].x, points[0].y, points[0].x, points[0].y};
  for (const CPoint& p : points) {
    r.left = std::min(r.left, p.x);
    r.top = std::min(r.top, p.y);
    r.right = std::max(r.right, p.x);
    r.bottom = std::max(r.bottom, p.y);
  }
  return r;
}

bool WithinReach(const CRect& bounds, CPoint p, int64_t reachX, int64_t reachY) {
  const CRect r = bounds.Normalized();
  // Each bound is widened in int64 before the reach is added or subtracted.
  return p.x >= int64_t{r.left} - reachX && p.x <= int64_t{r.right} + reachX &&
         p.y >= int64_t{r.top} - reachY && p.y <= int64_t{r.bottom} + reachY;
}

}  // namespace vantre
