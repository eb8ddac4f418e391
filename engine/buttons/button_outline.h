// The outlines of buttons: rectangle, ellipse, diamond, four triangles and the rounded rectangle,
// as closed polygons in the button's own device units, and the rounded button's corner handle.
#pragma once

#include <cstdint>
#include <vector>

#include "engine/base/geometry.h"

namespace vantre {

enum ButtonShape : int32_t {
  kButtonRectangle = 0,
  kButtonEllipse = 1,
  kButtonDiamond = 2,
  kButtonTriangleUp = 3,
  kButtonTriangleLeft = 4,
  kButtonTriangleDown = 5,
  kButtonTriangleRight = 6,
  kButtonRounded = 7,
};

// The outline of a button `size` large (origin at its top-left; halves are integer halves). A
// shape not listed is the rectangle. `corner` is the rounded shape's corner ellipse.
std::vector<CPoint> ButtonOutline(int32_t shape, CSize size, CSize corner);

// Whether `point` (relative to the top-left) lies inside the outline, by the alternate rule.
bool InsideOutline(const std::vector<CPoint>& outline, CPoint point);

// The corner handle of a rounded button with the normalised rectangle `rect`.
CPoint CornerHandle(const CRect& rect, CSize corner);
// The corner a drag of that handle to `point` gives: twice the distance from the right and bottom
// edges, the point held between the middle and one unit inside the edge.
CSize CornerFromDrag(const CRect& rect, CPoint point);

}  // namespace vantre
