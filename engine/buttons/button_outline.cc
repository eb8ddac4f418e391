/*
 * Builds button outlines as polygons from a shape code and size, tests points against them by
 * counting crossings, and converts the rounded shape's corner to and from its handle position.
 */
#include "engine/buttons/button_outline.h"

#include <algorithm>

#include "engine/shapes/shape_geometry.h"

namespace vantre {

std::vector<CPoint> ButtonOutline(int32_t shape, CSize size, CSize corner) {
  const int32_t w = size.cx, h = size.cy;
  switch (shape) {
    case kButtonEllipse: return EllipseArcPoints({0, 0, w, h}, 0.0, 360.0);
    case kButtonDiamond: return {{0, h / 2}, {w / 2, h}, {w, h / 2}, {w / 2, 0}};
    case kButtonTriangleUp: return {{w / 2, 0}, {0, h}, {w, h}};
    case kButtonTriangleLeft: return {{0, h / 2}, {w, h}, {w, 0}};
    case kButtonTriangleDown: return {{0, 0}, {w / 2, h}, {w, 0}};
    case kButtonTriangleRight: return {{0, 0}, {0, h}, {w, h / 2}};
    case kButtonRounded: return RoundedRectPolygon({0, 0, w, h}, corner.cx, corner.cy);
    default: return {{0, 0}, {w, 0}, {w, h}, {0, h}};
  }
}

bool InsideOutline(const std::vector<CPoint>& outline, CPoint point) {
  bool inside = false;
  const size_t n = outline.size();
  for (size_t i = 0, j = n - 1; i < n; j = i++) {
    const CPoint a = outline[i], b = outline[j];
    // Skips edges that do not straddle the point's row, horizontal ones included, so the division
    // below never divides by zero.
    if ((a.y > point.y) == (b.y > point.y)) continue;
    const double x = a.x + static_cast<double>(point.y - a.y) * (b.x - a.x) / (b.y - a.y);
    if (point.x < x) inside = !inside;
  }
  return inside;
}

CPoint CornerHandle(const CRect& rect, CSize corner) {
  return {rect.right - corner.cx / 2, rect.bottom - corner.cy / 2};
}

CSize CornerFromDrag(const CRect& rect, CPoint point) {
  const int32_t middleX = rect.left + rect.Width() / 2, middleY = rect.top + rect.Height() / 2;
  const int32_t x = std::clamp(point.x, std::min(middleX, rect.right - 1), rect.right - 1);
  const int32_t y = std::clamp(point.y, std::min(middleY, rect.bottom - 1), rect.bottom - 1);
  // Example: rect (0,0)-(400,200) and point (380,190) give a 40 by 20 corner; (500,300) is held at
  // (399,199), giving 2 by 2; (0,0) is held at the middle, giving 400 by 200. The min keeps the
  // lower bound at or below the upper one for rectangles one unit wide or less.
  return {2 * (rect.right - x), 2 * (rect.bottom - y)};
}

}  // namespace vantre
