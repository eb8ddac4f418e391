/*
 * Keeps a polyline or curve as a list of points whose bounding box is rect_. Every point edit
 * refits the rectangle, and setting a rectangle maps each point from the old box to the new one.
 * Curves are drawn and hit-tested through CatmullRomCurve, but they are filled inside the plain
 * polygon of the points. Open kinds carry end types that widen the bounds and are drawn as heads.
 * The points also serve as the handles, numbered from 1.
 */
#include "engine/shapes/poly_line.h"

#include <algorithm>

#include "engine/base/muldiv.h"
#include "engine/objects/fill_paint.h"
#include "engine/objects/object_view.h"
#include "engine/objects/paint_context.h"
#include "engine/shapes/shape_geometry.h"
#include "engine/shapes/shape_paint.h"
#include "engine/shapes/shape_record.h"

namespace vantre {

VANTRE_IMPLEMENT_CLASS(CPolyLine, CFilledObj, 2002);

namespace {

constexpr int kFirstSchemaWithWrap = 2001;
constexpr int kFirstSchemaWithEnds = 2002;
constexpr size_t kPointBytes = 8;

// Maps `v` from [from0, from1] onto [to0, to1]; a range of no length only moves.
int32_t MapAxis(int32_t v, int32_t from0, int32_t from1, int32_t to0, int32_t to1) {
  // A source range of zero length, such as points all on one vertical line, only translates: v=30
  // with 30..30 mapped onto 100..200 gives 100.
  if (from1 == from0) return ClampToDocument(int64_t{v} - from0 + to0);
  // For example, v=30 mapped from 10..50 onto 0..200 gives 0 + 20*200/40 = 100; the 64-bit sum is
  // clamped afterwards.
  return ClampToDocument(int64_t{to0} + MulDiv(v - from0, to1 - to0, from1 - from0));
}

}  // namespace

void CPolyLine::Serialize(CArchive& ar) {
  const int schema = RecordSchema(ar, kClass, 2000);
  CFilledObj::Serialize(ar);
  if (ar.IsLoading()) {
    const uint16_t count = ar.ReadWord();
    capacity_ = ar.ReadWord();
    kind_ = ar.ReadInt();
    // The count promises its points: they must all be there before any is kept.
    if (size_t{count} * kPointBytes > ar.Remaining())
      throw ArchiveError(ArchiveCause::EndOfFile, "polyline points beyond the end of the stream");
    points_.clear();
    points_.reserve(count);
    for (uint16_t i = 0; i < count; ++i) {
      const int32_t x = ar.ReadInt();
      const int32_t y = ar.ReadInt();
      points_.push_back({ClampToDocument(x), ClampToDocument(y)});
    }
  } else {
    if (points_.size() > kMaxPoints)
      throw ArchiveError(ArchiveCause::BadFormat, "polyline with more points than a record holds");
    const auto count = static_cast<uint16_t>(points_.size());
    ar.WriteWord(count);
    // The stored capacity is never below the count written.
    ar.WriteWord(std::max(capacity_, count));
    ar.WriteInt(kind_);
    for (const CPoint& p : points_) {
      ar.WriteInt(p.x);
      ar.WriteInt(p.y);
    }
  }
  line_.Serialize(ar);
  if (schema >= kFirstSchemaWithWrap) SerializeWrapBlock(ar);
  if (schema >= kFirstSchemaWithEnds) {
    ar.DWord(start_type_);
    ar.DWord(end_type_);
  }
}

// Each point edit calls this, so rect_ stays the bounding box of the points.
void CPolyLine::FitRect() { rect_ = BoundsOf(points_); }

bool CPolyLine::AddPoint(CPoint point) {
  // The cap at kMaxPoints keeps the list within what Serialize accepts on saving.
  if (points_.size() >= kMaxPoints) return false;
  points_.push_back(point);
  FitRect();
  return true;
}

void CPolyLine::SetPoint(size_t index, CPoint point) {
  if (index >= points_.size()) return;
  points_[index] = point;
  FitRect();
}

void CPolyLine::RemoveLastPoint() {
  if (points_.empty()) return;
  points_.pop_back();
  FitRect();
}

void CPolyLine::SetRect(int32_t left, int32_t top, int32_t right, int32_t bottom) {
  // Maps from the points' own bounds, so points on the old box's edges land on the new edges.
  const CRect from = BoundsOf(points_);
  for (CPoint& p : points_) {
    p = {MapAxis(p.x, from.left, from.right, left, right),
         MapAxis(p.y, from.top, from.bottom, top, bottom)};
  }
  rect_ = {left, top, right, bottom};
}

CRect CPolyLine::GetBoundRect() const {
  CRect r = points_.empty() ? rect_.Normalized() : BoundsOf(points_);
  // Only open kinds draw heads, so only their bounds are widened.
  if (!IsClosed()) {
    const int32_t reach =
        std::max(LineEndReach(start_type_, line_.width), LineEndReach(end_type_, line_.width));
    r = r.Inflated(reach, reach);
  }
  return r;
}

bool CPolyLine::GetHandle(int n, CPoint& point) const {
  if (n < 1 || static_cast<size_t>(n) > points_.size()) return false;
  point = points_[static_cast<size_t>(n - 1)];
  return true;
}

CursorShape CPolyLine::GetHandleCursor(int handle) const {
  return handle >= 1 && static_cast<size_t>(handle) <= points_.size() ? CursorShape::SizeAll
                                                                      : CursorShape::Arrow;
}

void CPolyLine::MoveHandleTo(int handle, CPoint point, ObjectView* view) {
  // Locked objects and read-only views ignore handle drags; handles are 1-based, as in GetHandle.
  if (GetLock() != 0 || (view && view->IsReadOnlyProtected())) return;
  if (handle < 1 || static_cast<size_t>(handle) > points_.size()) return;
  // Invalidated before and after the edit, so both the old shape and the new shape are repainted.
  Invalidate(view);
  SetPoint(static_cast<size_t>(handle - 1), point);
  Invalidate(view);
  if (view) {
    if (round_type() != 0 && page()) view->RelayoutText(page());
    view->SetModified();
  }
}

std::vector<CPoint> CPolyLine::OutlinePoints(const std::vector<CPoint>& points) const {
  if (IsCurve()) return CatmullRomCurve(points, kind_ == kClosedCurve);
  return points;
}

bool CPolyLine::Intersects(const CRect& rect) const {
  const CRect q = rect.Normalized();
  if (q.Width() <= 1 && q.Height() <= 1) {
    const CPoint p = q.TopLeft();
    if (points_.empty()) return false;
    // A curve span lies within the hull of its Bezier control points, which reach at most a sixth
    // of the points' extent beyond them; a click beyond that and the line tolerance misses
    // without the curve being worked out, which matters on a page of thousands of objects.
    const CRect bounds = BoundsOf(points_);
    // For example, a curve 600 units wide gets reachX = kLineHitTolerance + 1 + 101.
    const int64_t reachX =
        kLineHitTolerance + 1 + (IsCurve() ? (int64_t{bounds.right} - bounds.left) / 6 + 1 : 0);
    const int64_t reachY =
        kLineHitTolerance + 1 + (IsCurve() ? (int64_t{bounds.bottom} - bounds.top) / 6 + 1 : 0);
    if (!WithinReach(bounds, p, reachX, reachY)) return false;
    const std::vector<CPoint> outline = OutlinePoints(points_);
    // A single point is tested as a segment of zero length.
    if (outline.size() == 1)
      return DistanceToSegment(p, outline[0], outline[0]) <= kLineHitTolerance;
    for (size_t i = 0; i + 1 < outline.size(); ++i) {
      if (DistanceToSegment(p, outline[i], outline[i + 1]) <= kLineHitTolerance) return true;
    }
    // Closed kinds also test the segment from the last point back to the first.
    if (IsClosed() && outline.size() >= 2 &&
        DistanceToSegment(p, outline.back(), outline.front()) <= kLineHitTolerance)
      return true;
    // A filled shape with at least three outline points is also hit inside its outline.
    return HasFill() && outline.size() >= 3 && PolygonMeetsRect(outline, q);
  }
  // A drag box selects the object when it contains any of its points.
  return std::any_of(points_.begin(), points_.end(), [&](CPoint p) { return q.Contains(p); });
}

std::vector<CPoint> CPolyLine::MoveFeedback(int32_t dx, int32_t dy) const {
  std::vector<CPoint> moved = points_;
  for (CPoint& p : moved) p = {p.x + dx, p.y + dy};
  return moved;
}

std::vector<CPoint> CPolyLine::ResizeFeedback(int handle, CPoint point) const {
  std::vector<CPoint> moved = points_;
  if (handle >= 1 && static_cast<size_t>(handle) <= moved.size())
    moved[static_cast<size_t>(handle - 1)] = point;
  return moved;
}

void CPolyLine::Draw(PaintContext& pc) const {
  if (!IsDrawn(pc, *this)) return;
  std::vector<CPoint> device;
  device.reserve(points_.size());
  for (const CPoint& p : points_) device.push_back(pc.ToDevice(p));
  // Every kind is filled inside the polygon of its points, curves too.
  PaintFill(pc, *this, device);
  const LineProps line = DrawnLine(pc, line_);
  // Only a closed straight kind asks the stroke to join its last point to the first; a curve's
  // outline is built with the closed flag instead.
  StrokePoints(pc, OutlinePoints(device), line, IsClosed() && !IsCurve());
  // Heads take their direction from the neighbouring point, so at least two points are needed.
  if (!IsClosed() && points_.size() >= 2 && line.style != kLineNone) {
    DrawLineEnd(pc, start_type_, points_[0], points_[1], line);
    DrawLineEnd(pc, end_type_, points_.back(), points_[points_.size() - 2], line);
  }
  CBasicObj::Draw(pc);
}

void CPolyLine::DrawTracker(PaintContext& pc, bool small) const {
  // Handles span 5 pixels in small mode and 7 pixels otherwise.
  const int32_t half = small ? 2 : 3;
  for (const CPoint& p : points_) {
    const CPoint d = pc.ToDevice(p);
    pc.canvas.InvertRect({d.x - half, d.y - half, d.x + half + 1, d.y + half + 1});
  }
}

std::unique_ptr<CBasicObj> CPolyLine::Clone() const {
  // The kind is passed to the constructor and is also copied again by RestoreFrom.
  auto copy = std::make_unique<CPolyLine>(kind_);
  copy->RestoreFrom(*this);
  return copy;
}

void CPolyLine::RestoreFrom(const CBasicObj& snapshot) {
  CFilledObj::RestoreFrom(snapshot);
  if (const auto* poly = DynamicCast<CPolyLine>(&snapshot)) {
    line_ = poly->line_;
    kind_ = poly->kind_;
    points_ = poly->points_;
    capacity_ = poly->capacity_;
    start_type_ = poly->start_type_;
    end_type_ = poly->end_type_;
  }
}

}  // namespace vantre
