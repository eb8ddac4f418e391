/*
 * Implements the centre-and-radius shapes. CCentredShape treats centre_x_, centre_y_ and radius_
 * as the geometry and derives its square from them, while SetCentre, SetRect and OffsetBy also
 * keep rect_ in step. Handle drags go through ShapeWithHandleAt, which MoveHandleTo and each
 * subclass's ResizeFeedback share, so the outline shown while dragging is the shape that results.
 * CCircle adds start and end angles and an arc type for arcs, pies and chords. COutCirPoly adds a
 * side count and an angle in degrees, and draws its corners from RegularPolygonCorners.
 */
#include "engine/shapes/centred_shape.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "engine/base/gbk.h"
#include "engine/objects/fill_paint.h"
#include "engine/objects/object_view.h"
#include "engine/objects/paint_context.h"
#include "engine/shapes/shape_geometry.h"
#include "engine/shapes/shape_paint.h"
#include "engine/shapes/shape_record.h"

namespace vantre {

VANTRE_IMPLEMENT_CLASS(CCircle, CFilledObj, 2003);
VANTRE_IMPLEMENT_CLASS(COutCirPoly, CFilledObj, 2002);

namespace {

int32_t Distance(CPoint a, CPoint b) {
  // Computed in double, so the difference of two large coordinates cannot overflow; the result is
  // truncated toward zero, then clamped.
  const double d = std::hypot(static_cast<double>(b.x) - a.x, static_cast<double>(b.y) - a.y);
  return ClampToDocument(static_cast<int64_t>(d));
}

// A circle's drag outline: the circle as a polygon of 72 corners.
std::vector<CPoint> CircleOutline(CPoint centre, int32_t radius) {
  std::vector<CPoint> ring = EllipseArcPoints(
      {centre.x - radius, centre.y - radius, centre.x + radius, centre.y + radius}, 0.0, 360.0);
  // The last point is removed, leaving the corners the outline needs.
  ring.pop_back();
  return ring;
}

}  // namespace

// --- Centre and radius ---------------------------------------------------------------------------

void CCentredShape::SetCentre(CPoint centre, int32_t radius) {
  centre_x_ = centre.x;
  centre_y_ = centre.y;
  radius_ = radius;
  // rect_ is refreshed from the new centre and radius, so that it matches GetRect.
  rect_ = GetRect();
}

void CCentredShape::SetRect(int32_t left, int32_t top, int32_t right, int32_t bottom) {
  const CRect r = CRect{left, top, right, bottom}.Normalized();
  rect_ = r;
  // Half the width, rounded down: a rectangle from 0 to 11 gives centre 5 and radius 5, after
  // which GetRect answers 0 to 10. The height only places the centre vertically.
  centre_x_ = r.left + r.Width() / 2;
  centre_y_ = r.top + r.Height() / 2;
  radius_ = r.Width() / 2;
}

// Edge setters only move the shape: the shift is the new value minus the current edge of the
// derived square, so SetLeft(100) on a square starting at 40 shifts it by 60.
void CCentredShape::SetLeft(int32_t v) { OffsetBy(v - GetRect().left, 0); }
void CCentredShape::SetTop(int32_t v) { OffsetBy(0, v - GetRect().top); }
void CCentredShape::SetRight(int32_t v) { OffsetBy(v - GetRect().right, 0); }
void CCentredShape::SetBottom(int32_t v) { OffsetBy(0, v - GetRect().bottom); }

void CCentredShape::OffsetBy(int32_t dx, int32_t dy) {
  // Added in 64 bits and clamped, so a huge offset stops at the document limit instead of
  // wrapping.
  centre_x_ = ClampToDocument(int64_t{centre_x_} + dx);
  centre_y_ = ClampToDocument(int64_t{centre_y_} + dy);
  rect_ = rect_.Offset(dx, dy);
}

CRect CCentredShape::GetRect() const {
  // Each edge is computed in 64 bits and clamped, so a centre near the limit with a large radius
  // gives a square cut off at the limit instead of an overflowed one.
  return {
      ClampToDocument(int64_t{centre_x_} - radius_), ClampToDocument(int64_t{centre_y_} - radius_),
      ClampToDocument(int64_t{centre_x_} + radius_), ClampToDocument(int64_t{centre_y_} + radius_)};
}

bool CCentredShape::GetHandle(int n, CPoint& point) const {
  const CRect r = GetRect();
  switch (n) {
    case kHandleLeft: point = {r.left, centre_y_}; return true;
    case kHandleBottom: point = {centre_x_, r.bottom}; return true;
    case kHandleRight: point = {r.right, centre_y_}; return true;
    case kHandleTop: point = {centre_x_, r.top}; return true;
    case kHandleMove: point = centre(); return true;
    default: return false;
  }
}

void CCentredShape::ShapeWithHandleAt(int handle, CPoint point, CPoint& centre,
                                      int32_t& radius) const {
  centre = this->centre();
  radius = radius_;
  // Rotation leaves centre and radius as they are, and every handle other than move and rotate
  // resizes the shape about its fixed centre.
  if (handle == kHandleMove) {
    centre = point;
  } else if (handle != kHandleRotate) {
    // At least 1, so dragging a handle onto the centre never shrinks the shape to nothing.
    radius = std::max(1, Distance(centre, point));
  }
}

void CCentredShape::MoveHandleTo(int handle, CPoint point, ObjectView* view) {
  // Locked shapes and read-only protected views ignore drags.
  if (GetLock() != 0 || (view && view->IsReadOnlyProtected())) return;
  // The area is invalidated both before and after the change, so that the old area and the new one
  // are both repainted.
  Invalidate(view);
  if (handle == kHandleRotate) {
    if (IsRotatable()) SetAngle(DegreesAround(centre(), point) * 10);
  } else {
    CPoint c;
    int32_t r = 0;
    ShapeWithHandleAt(handle, point, c, r);
    SetCentre(c, r);
  }
  Invalidate(view);
  if (view) {
    // When round_type() is nonzero and the shape sits on a page, the view lays out that page's
    // text again.
    if (round_type() != 0 && page()) view->RelayoutText(page());
    view->SetModified();
  }
}

void CCentredShape::CopyFrom(const CBasicObj& other) {
  CFilledObj::CopyFrom(other);
  // From another centred shape the centre and radius are copied exactly; from any other object
  // they are derived from the copied rect_ through SetRect.
  if (const auto* shape = dynamic_cast<const CCentredShape*>(&other)) {
    centre_x_ = shape->centre_x_;
    centre_y_ = shape->centre_y_;
    radius_ = shape->radius_;
  } else {
    SetRect(rect_);
  }
}

std::string CCentredShape::GetPositionText() const {
  static const std::string format = Utf8ToGbk("圆心:(%.1f, %.1f), 半径:%.1f 毫米");
  char buffer[160];
  // Stored units are multiplied by 0.1 for the millimetre text, so a radius of 125 prints as 12.5;
  // snprintf truncates anything longer than the buffer.
  std::snprintf(buffer, sizeof buffer, format.c_str(), centre_x_ * 0.1, centre_y_ * 0.1,
                radius_ * 0.1);
  return buffer;
}

void CCentredShape::SerializeCentre(CArchive& ar) {
  ar.DWord(centre_x_);
  ar.DWord(centre_y_);
  ar.DWord(radius_);
  if (ar.IsLoading()) {
    // Kept within what a stored rectangle holds, so that the square never overflows.
    centre_x_ = ClampToDocument(centre_x_);
    centre_y_ = ClampToDocument(centre_y_);
    // A negative radius read from a file becomes 0.
    radius_ = std::clamp(radius_, 0, kMaxDocumentCoordinate);
  }
}

void CCentredShape::RestoreCentredFrom(const CBasicObj& snapshot) {
  CFilledObj::RestoreFrom(snapshot);
  // line_ is copied only when the snapshot is itself a centred shape.
  if (const auto* shape = dynamic_cast<const CCentredShape*>(&snapshot)) line_ = shape->line_;
}

// --- Circle --------------------------------------------------------------------------------------

void CCircle::Serialize(CArchive& ar) {
  // Each block after the line is gated by the record's schema, so a 2000 record ends after the
  // line and keeps the default angles of 0 to 360 and the arc type kArcOnly.
  const int schema = RecordSchema(ar, kClass, 2000);
  CFilledObj::Serialize(ar);
  SerializeCentre(ar);
  line_.Serialize(ar);
  if (schema > 2000) SerializeWrapBlock(ar);
  if (schema > 2001) {
    ar.WordAsInt(start_angle_);
    ar.WordAsInt(end_angle_);
    ar.WordAsInt(arc_type_);
  }
  if (schema > 2002) SerializeObjectName(ar);
}

bool CCircle::IsArcSegment() const {
  // Angles are in degrees. Start 0 with end 359 counts as a full circle, because |359 - 360| = 1.
  // Start 0 with end 2 is also a full circle, because the end is not above 2. Start 0 with end 180
  // is an arc.
  return start_angle_ != 0 || (std::abs(end_angle_ - 360) > 2 && end_angle_ > 2);
}

bool CCircle::Intersects(const CRect& rect) const {
  const CRect q = rect.Normalized();
  // A query at most 1 x 1 is treated as a point click.
  if (q.Width() <= 1 && q.Height() <= 1) {
    // A click not within tolerance of the square is rejected before any distance is computed.
    if (!WithinReach(GetRect(), q.TopLeft(), kLineHitTolerance + 1, kLineHitTolerance + 1))
      return false;
    const int32_t d = Distance(centre(), q.TopLeft());
    if (HasFill()) return d <= radius_;
    // Unfilled, the click must lie within kLineHitTolerance of the rim: with radius 100, a
    // distance of 97 hits when the tolerance is at least 3.
    return std::abs(int64_t{d} - radius_) <= kLineHitTolerance;
  }
  const CRect square = GetRect();
  // A larger rectangle selects the circle only when it fully contains the square.
  return q.left <= square.left && q.top <= square.top && q.right >= square.right &&
         q.bottom >= square.bottom;
}

std::vector<CPoint> CCircle::ResizeFeedback(int handle, CPoint point) const {
  CPoint c;
  int32_t r = 0;
  ShapeWithHandleAt(handle, point, c, r);
  return CircleOutline(c, r);
}

void CCircle::Draw(PaintContext& pc) const {
  if (!IsDrawn(pc, *this)) return;
  const CRect square = pc.ToDevice(GetRect());
  const LineProps line = DrawnLine(pc, line_);
  if (IsArcSegment()) {
    DrawArcSegment(pc, square, line);
  } else {
    PaintFill(pc, *this, square, FillShape::Ellipse);
    DrawEllipseOutline(pc, square, line.style, line.width, line.color);
  }
  CBasicObj::Draw(pc);
}

void CCircle::DrawArcSegment(PaintContext& pc, const CRect& square, const LineProps& line) const {
  const CPoint start = pc.ToDevice(PointOnCircle(centre(), radius_, start_angle_));
  const CPoint end = pc.ToDevice(PointOnCircle(centre(), radius_, end_angle_));
  // When both ends map to the same device point, neither the fill nor the outline of the segment
  // is drawn.
  if (start == end) return;
  // A chord fills the polygon of the arc's points, while every other arc type fills the pie shape.
  if (arc_type_ == kArcChord) {
    PaintFill(pc, *this, EllipseArcPoints(square, start_angle_, end_angle_));
  } else {
    PaintFillBy(pc, *this, [&](Canvas& canvas) { canvas.DrawPie(square, start, end); });
  }
  std::optional<PenSpec> pen = LinePen(pc, line.style, line.width, line.color);
  if (!pen) return;
  Canvas& canvas = pc.canvas;
  // The canvas state is saved, so the empty brush and the pen do not carry over into later
  // drawing.
  canvas.Save();
  canvas.SetBackground(false, 0);
  canvas.SetBrush({});
  canvas.SetPen(*pen);
  if (arc_type_ == kArcPie) {
    canvas.DrawPie(square, start, end);
  } else {
    canvas.DrawArc(square, start, end);
    // A chord is drawn as its arc plus the straight line that closes it.
    if (arc_type_ == kArcChord) canvas.DrawLine(start, end);
  }
  canvas.Restore();
}

std::unique_ptr<CBasicObj> CCircle::Clone() const {
  auto copy = std::make_unique<CCircle>();
  // Cloning goes through RestoreFrom, so a clone copies exactly what a snapshot restore copies.
  copy->RestoreFrom(*this);
  return copy;
}

void CCircle::RestoreFrom(const CBasicObj& snapshot) {
  RestoreCentredFrom(snapshot);
  if (const auto* circle = DynamicCast<CCircle>(&snapshot)) {
    start_angle_ = circle->start_angle_;
    end_angle_ = circle->end_angle_;
    arc_type_ = circle->arc_type_;
  }
}

// --- Regular polygon -----------------------------------------------------------------------------

void COutCirPoly::Serialize(CArchive& ar) {
  const int schema = RecordSchema(ar, kClass, 2000);
  CFilledObj::Serialize(ar);
  // Unlike the circle's record, the side count and angle come before the centre.
  ar.WordAsInt(sides_);
  ar.Float(angle_);
  SerializeCentre(ar);
  line_.Serialize(ar);
  if (schema > 2000) SerializeWrapBlock(ar);
  if (schema > 2001) SerializeObjectName(ar);
}

int32_t COutCirPoly::GetAngle() const {
  // A non-finite angle from a file reads as 0, and the clamp keeps the tenths well within int32
  // range.
  if (!std::isfinite(angle_)) return 0;
  return static_cast<int32_t>(std::lround(std::clamp(angle_ * 10.0, -1e9, 1e9)));
}

std::vector<CPoint> COutCirPoly::Corners() const {
  // A non-finite angle gives no corners, so Draw then paints only what the base class draws.
  if (!std::isfinite(angle_)) return {};
  return RegularPolygonCorners(centre(), radius_, angle_, sides_);
}

bool COutCirPoly::GetHandle(int n, CPoint& point) const {
  if (n == kHandleRotate) {
    point = PointOnCircle(centre(), radius_, std::isfinite(angle_) ? angle_ : 0.0);
    return true;
  }
  return CCentredShape::GetHandle(n, point);
}

bool COutCirPoly::Intersects(const CRect& rect) const {
  // The corners lie on the circle: a query away from its square is answered without them.
  const CRect q = rect.Normalized();
  const CRect square = GetRect();
  // Every corner lies on the circle, so a query that misses the square misses the polygon.
  if (q.right < square.left || q.left > square.right || q.bottom < square.top ||
      q.top > square.bottom)
    return false;
  return PolygonMeetsRect(Corners(), rect);
}

std::vector<CPoint> COutCirPoly::ResizeFeedback(int handle, CPoint point) const {
  CPoint c;
  int32_t r = 0;
  ShapeWithHandleAt(handle, point, c, r);
  double angle = std::isfinite(angle_) ? angle_ : 0.0;
  // While rotating, the preview angle follows the pointer around the centre instead of the stored
  // angle.
  if (handle == kHandleRotate) angle = DegreesAround(c, point);
  return RegularPolygonCorners(c, r, angle, sides_);
}

void COutCirPoly::Draw(PaintContext& pc) const {
  if (!IsDrawn(pc, *this)) return;
  std::vector<CPoint> corners = Corners();
  // Corners are mapped to device units in place before they are filled and stroked.
  if (!corners.empty()) {
    for (CPoint& p : corners) p = pc.ToDevice(p);
    PaintFill(pc, *this, corners);
    StrokePoints(pc, corners, DrawnLine(pc, line_), true);
  }
  CBasicObj::Draw(pc);
}

std::unique_ptr<CBasicObj> COutCirPoly::Clone() const {
  auto copy = std::make_unique<COutCirPoly>();
  copy->RestoreFrom(*this);
  return copy;
}

void COutCirPoly::RestoreFrom(const CBasicObj& snapshot) {
  RestoreCentredFrom(snapshot);
  if (const auto* polygon = DynamicCast<COutCirPoly>(&snapshot)) {
    // The side count and angle are copied only from another regular polygon.
    sides_ = polygon->sides_;
    angle_ = polygon->angle_;
  }
}

}  // namespace vantre
