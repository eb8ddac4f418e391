// The corner and curve points of the drawing objects, computed in whatever units the caller gives
// (document units for hit tests, device units for drawing). Angles are counter-clockwise from the
// positive x axis on a page whose y axis points down.
#pragma once

#include <cstdint>
#include <vector>

#include "engine/base/geometry.h"

namespace vantre {

// A smooth Catmull-Rom curve through `points`, ten steps per span, each span ending exactly on its
// point. Open curves use their first and last points as their own outer neighbours; a closed curve
// wraps around and gets one more span back to the first point.
std::vector<CPoint> CatmullRomCurve(const std::vector<CPoint>& points, bool closed);

// The 2n corners of an n-pointed star in `rect` (grown by one unit on every side): the outer ones
// on the inscribed ellipse from straight up, those left of the centre mirroring those right of it,
// the inner ones the midpoints of their outer neighbours pulled to 47 % of their distance from the
// centre. Empty for fewer than two points.
std::vector<CPoint> StarCorners(const CRect& rect, int points);

// The corners of a regular polygon of `sides` sides (3 to 1024; anything else gives none) with its
// corners `radius` from `centre`, the first in the direction `degrees`; coordinates truncated.
std::vector<CPoint> RegularPolygonCorners(CPoint centre, int32_t radius, double degrees, int sides);

// The point of the circle at `degrees`, rounded.
CPoint PointOnCircle(CPoint centre, int32_t radius, double degrees);

// Points along the ellipse in `bounds` from `from` to `to` degrees, counter-clockwise (`to` below
// `from` goes round past 360), both ends included.
std::vector<CPoint> EllipseArcPoints(const CRect& bounds, double from, double to);

// A rectangle whose corners are quarters of an ellipse of `cornerWidth` x `cornerHeight`.
std::vector<CPoint> RoundedRectPolygon(const CRect& rect, int32_t cornerWidth,
                                       int32_t cornerHeight);

// A plus-shaped polygon in `rect`: arms a third of the width and height thick.
std::vector<CPoint> CrossPolygon(const CRect& rect);

// Distance from `p` to the segment a-b.
double DistanceToSegment(CPoint p, CPoint a, CPoint b);

// Whether the closed polygon and the rectangle share any point (edges or insides).
bool PolygonMeetsRect(const std::vector<CPoint>& polygon, const CRect& rect);

// Whether `p` lies within `reachX` and `reachY` of `bounds` (normalised, right and bottom
// inclusive); computed wide, so that coordinates near the limits do not overflow.
bool WithinReach(const CRect& bounds, CPoint p, int64_t reachX, int64_t reachY);

// The smallest rectangle holding every point (right and bottom inclusive of the last point).
CRect BoundsOf(const std::vector<CPoint>& points);

}  // namespace vantre

namespace vantre {

// A point query hits a line within 3 pixels; object hit tests know no zoom, so it is 3 pixels at
// true size on a 96 dpi screen (0.8 mm).
inline constexpr int32_t kLineHitTolerance = 8;

}  // namespace vantre
