#include "engine/seals/seal_layout.h"

#include <cmath>
#include <cstdlib>

#include "engine/base/muldiv.h"
#include "engine/objects/basic_obj.h"
#include "engine/text/rotate_char.h"

namespace vantre {
namespace {

constexpr double kRadiansPerTenth = 0.0017453292519944445;
constexpr double kRadiansPerDegree = 0.0174533;
// The walk along the ellipse gives up after this many unit steps.
constexpr int kMaxEllipseSteps = 10000;
// A point this close to the wanted spacing is taken.
constexpr int32_t kSpacingSlack = 2;
// Below this spacing the walk cannot find distinct points.
constexpr int32_t kShortestSpacing = 3;

// y of the ellipse at x on the chosen half, with b^2 * x^2 / a^2 worked out in 64 bits so that
// large seals do not overflow.
int32_t EllipseY(int64_t a, int64_t b, int64_t x, bool upper) {
  const int64_t a2 = a * a;
  const int64_t b2 = b * b;
  // b^2 * x^2 needs more than 64 bits for seals as large as a damaged file can make them.
  const __int128 share = a2 == 0 ? b2 : (static_cast<__int128>(b2) * x * x + a2 / 2) / a2;
  const double rest = share >= b2 ? 0.0 : static_cast<double>(b2 - static_cast<int64_t>(share));
  const auto y = static_cast<int32_t>(std::sqrt(rest));
  return upper ? -y : y;
}

// The next point at about `spacing` from `from`, walking leftwards on the upper half and
// rightwards on the lower, turning at either end of the ellipse.
CPoint NextEllipsePoint(int32_t a, int32_t b, int32_t spacing, CPoint from) {
  if (spacing < kShortestSpacing || a <= 0) return from;
  bool upper = from.y <= 0;
  int64_t x = from.x;
  CPoint point = from;
  for (int i = 0; i < kMaxEllipseSteps; ++i) {
    if (upper) {
      if (--x < -a) {
        x = -a;
        upper = false;
      }
    } else if (++x > a) {
      x = a;
      upper = true;
    }
    point = {static_cast<int32_t>(x), EllipseY(a, b, x, upper)};
    const double dx = double(point.x) - from.x;
    const double dy = double(point.y) - from.y;
    const double distance = std::trunc(std::sqrt(dx * dx + dy * dy));
    if (distance > spacing || std::abs(distance - spacing) <= kSpacingSlack) return point;
  }
  return point;
}

}  // namespace

int32_t ArcCharAngle(SealArc arc, int32_t step, int count, int index) {
  const int64_t half = MulDiv(step, count - 1, 2);
  int64_t angle = arc == SealArc::Upper ? 2700 - half + int64_t{step} * index
                                        : 900 + half - int64_t{step} * index;
  // A damaged file's step can turn far beyond a circle; a whole number of turns changes nothing.
  if (angle > kMaxDocumentCoordinate || angle < -kMaxDocumentCoordinate) angle %= 3600;
  return static_cast<int32_t>(angle);
}

// Both in 64 bits and back within document range: a damaged file's seal can hold any radius and
// any character box.
CPoint PointOnCircle(CPoint centre, int32_t radius, int32_t angle) {
  const double radians = angle * kRadiansPerTenth;
  return {ClampToDocument(centre.x + static_cast<int64_t>(radius * std::cos(radians))),
          ClampToDocument(centre.y + static_cast<int64_t>(radius * std::sin(radians)))};
}

CRect CentredAt(const CRect& box, CPoint target) {
  const int64_t dx = target.x - (int64_t{box.left} + box.right) / 2;
  const int64_t dy = target.y - (int64_t{box.top} + box.bottom) / 2;
  return {ClampToDocument(box.left + dx), ClampToDocument(box.top + dy),
          ClampToDocument(box.right + dx), ClampToDocument(box.bottom + dy)};
}

void ArcLayout(const std::vector<std::unique_ptr<CRotateChar>>& chars, CPoint centre,
               int32_t radius, int32_t step, SealArc arc) {
  const int count = static_cast<int>(chars.size());
  for (int i = 0; i < count; ++i) {
    CRotateChar& c = *chars[i];
    const int32_t angle = ArcCharAngle(arc, step, count, i);
    c.SetRect(CentredAt(c.GetRect(), PointOnCircle(centre, radius, angle)));
    if (c.IsRotatable()) c.SetAngle((arc == SealArc::Upper ? 2700 : 900) - angle);
  }
}

std::vector<CPoint> EllipsePoints(int32_t a, int32_t b, int32_t spacing, int32_t startDegrees,
                                  int count) {
  std::vector<CPoint> points;
  if (count <= 0) return points;
  const double start = startDegrees * kRadiansPerDegree;
  points.push_back(
      {static_cast<int32_t>(a * std::cos(start)), static_cast<int32_t>(b * std::sin(start))});
  while (static_cast<int>(points.size()) < count)
    points.push_back(NextEllipsePoint(a, b, spacing, points.back()));
  return points;
}

void EllipseLayout(const std::vector<std::unique_ptr<CRotateChar>>& chars, CSize size,
                   int32_t radius, int32_t step, int32_t startDegrees) {
  // A seal of no width has no ellipse: its characters gather at the centre.
  const int32_t b = size.cx == 0 ? 0 : ClampToDocument(int64_t{size.cy} * radius / size.cx);
  const std::vector<CPoint> points =
      EllipsePoints(radius, b, step / 10, startDegrees, static_cast<int>(chars.size()));
  const CPoint centre{size.cx / 2, size.cy / 2};
  for (size_t i = 0; i < chars.size(); ++i) {
    CRotateChar& c = *chars[i];
    c.SetRect(CentredAt(c.GetRect(), {centre.x + points[i].x, centre.y + points[i].y}));
    c.SetAngle(10 * DegreesAround({0, 0}, points[i]) + 2700);
  }
}

}  // namespace vantre
