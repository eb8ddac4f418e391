#include "engine/seals/seal_layout.h"

#include <cmath>

#include "engine/base/muldiv.h"
#include "engine/objects/basic_obj.h"
#include "engine/text/rotate_char.h"

namespace vantre {
namespace {

constexpr double kRadiansPerTenth = 0.0017453292519944445;
// A turn of 3600 tenths of a degree is a whole circle; turns are kept within half of one either
// way.
constexpr int32_t kFullTurn = 3600;

// `tenths` as the same direction within (-1800, 1800].
int32_t WithinHalfTurn(int64_t tenths) {
  int64_t turn = tenths % kFullTurn;
  if (turn > kFullTurn / 2) turn -= kFullTurn;
  if (turn <= -kFullTurn / 2) turn += kFullTurn;
  return static_cast<int32_t>(turn);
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

std::vector<CPoint> EllipsePoints(int32_t a, int32_t b, int32_t step, int32_t turnDegrees,
                                  int count) {
  std::vector<CPoint> points;
  for (int i = 0; i < count; ++i) {
    const int64_t angle =
        int64_t{ArcCharAngle(SealArc::Upper, step, count, i)} + int64_t{turnDegrees} * 10;
    const double radians = static_cast<double>(angle % kFullTurn) * kRadiansPerTenth;
    points.push_back({ClampToDocument(static_cast<int64_t>(a * std::cos(radians))),
                      ClampToDocument(static_cast<int64_t>(b * std::sin(radians)))});
  }
  return points;
}

void EllipseLayout(const std::vector<std::unique_ptr<CRotateChar>>& chars, CSize size,
                   int32_t radius, int32_t step, int32_t turnDegrees) {
  // A seal of no width has no ellipse: its characters gather at the centre.
  const int32_t b = size.cx == 0 ? 0 : ClampToDocument(int64_t{size.cy} * radius / size.cx);
  const std::vector<CPoint> points =
      EllipsePoints(radius, b, step, turnDegrees, static_cast<int>(chars.size()));
  const CPoint centre{size.cx / 2, size.cy / 2};
  for (size_t i = 0; i < chars.size(); ++i) {
    CRotateChar& c = *chars[i];
    c.SetRect(CentredAt(c.GetRect(), {centre.x + points[i].x, centre.y + points[i].y}));
    // Upright towards the rim: a point straight above the centre (90 degrees) stands unturned.
    c.SetAngle(WithinHalfTurn(10 * int64_t{DegreesAround({0, 0}, points[i])} + 2700));
  }
}

}  // namespace vantre
