/*
 * Implements the straight line and the arrow line over one segment, from the rectangle's top-left
 * corner to its bottom-right corner. The arrow line adds only two end types, which widen its
 * bounds and are drawn as heads. Both classes share CLine::Draw, which calls the virtual StartType
 * and EndType, so a plain line passes end type 0. Lines inside a table cell refuse moves and
 * handle drags.
 */
#include "engine/shapes/line.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "engine/base/gbk.h"
#include "engine/objects/object_view.h"
#include "engine/objects/paint_context.h"
#include "engine/shapes/shape_geometry.h"
#include "engine/shapes/shape_paint.h"
#include "engine/shapes/shape_record.h"

namespace vantre {

VANTRE_IMPLEMENT_CLASS(CLine, CBasicObj, 2001);
VANTRE_IMPLEMENT_CLASS(CArrowLine, CLine, 2001);

namespace {

constexpr int kFirstSchemaWithWrap = 2001;
// Handles of a line inside a container are drawn this many pixels in from its ends.
constexpr double kContainedHandleInset = 6.0;

}  // namespace

void CLine::Serialize(CArchive& ar) {
  const int schema = RecordSchema(ar, kClass, 2000);
  CBasicObj::Serialize(ar);
  line_.Serialize(ar);
  if (schema >= kFirstSchemaWithWrap) SerializeWrapBlock(ar);
}

void CArrowLine::Serialize(CArchive& ar) {
  // Reads the same fields in the same order as CLine up to the line properties; the end types come
  // before the wrap block.
  const int schema = RecordSchema(ar, kClass, 2000);
  CBasicObj::Serialize(ar);
  line_.Serialize(ar);
  ar.DWord(start_type_);
  ar.DWord(end_type_);
  if (schema >= kFirstSchemaWithWrap) SerializeWrapBlock(ar);
}

CRect CLine::GetBoundRect() const {
  CRect r = rect_.Normalized();
  // A horizontal or vertical line would give a rectangle with no area; widening by one keeps the
  // bounds from having zero width or height.
  if (r.Width() == 0) r.left -= 1;
  if (r.Height() == 0) r.top -= 1;
  return r;
}

CRect CArrowLine::GetBoundRect() const {
  // With no end type above zero there are no heads, so the plain line's bounds are used.
  if (start_type_ <= 0 && end_type_ <= 0) return CLine::GetBoundRect();
  // The heads reach beyond the line by more than the 8 units of a thin line once the line is wide;
  // the bounds take the widest so that a repaint leaves no trace of them.
  const int32_t reach =
      std::max(LineEndReach(start_type_, line_.width), LineEndReach(end_type_, line_.width));
  return rect_.Normalized().Inflated(reach, reach);
}

bool CLine::GetHandle(int n, CPoint& point) const {
  if (n == kHandleTopLeft) {
    point = Start();
    return true;
  }
  if (n == kHandleBottomRight) {
    point = End();
    return true;
  }
  return false;
}

bool CLine::Intersects(const CRect& rect) const {
  const CRect q = rect.Normalized();
  // A click hits within the tolerance of the segment, but a drag box must contain an end, so a box
  // that crosses only the middle misses.
  if (q.Width() <= 1 && q.Height() <= 1) {
    return DistanceToSegment(q.TopLeft(), Start(), End()) <= kLineHitTolerance;
  }
  return q.Contains(Start()) || q.Contains(End());
}

void CLine::MoveBy(ObjectView* view, int32_t dx, int32_t dy) {
  if (InTableCell()) return;
  CBasicObj::MoveBy(view, dx, dy);
}

void CLine::MoveHandleTo(int handle, CPoint point, ObjectView* view) {
  if (InTableCell()) return;
  CBasicObj::MoveHandleTo(handle, point, view);
}

std::vector<CPoint> CLine::MoveFeedback(int32_t dx, int32_t dy) const {
  // The direction is kept: the start stays the first entry even when it lies to the right of or
  // below the end.
  return {{rect_.left + dx, rect_.top + dy}, {rect_.right + dx, rect_.bottom + dy}};
}

std::vector<CPoint> CLine::ResizeFeedback(int handle, CPoint point) const {
  const CRect r = RectWithHandleAt(handle, point);
  return {{r.left, r.top}, {r.right, r.bottom}};
}

std::string CLine::GetPositionText() const {
  static const std::string format =
      Utf8ToGbk("起点:( %.1f, %.1f), 终点:( %.1f, %.1f), 长度: %.1f (毫米)");
  const double length = std::hypot(static_cast<double>(rect_.right) - rect_.left,
                                   static_cast<double>(rect_.bottom) - rect_.top);
  char buffer[200];
  // Coordinates are divided by ten for the text, so a start at (125, 40) prints as 12.5 and 4.0;
  // the length is the distance between the ends, scaled the same way.
  std::snprintf(buffer, sizeof buffer, format.c_str(), rect_.left * 0.1, rect_.top * 0.1,
                rect_.right * 0.1, rect_.bottom * 0.1, length * 0.1);
  return buffer;
}

void CLine::Draw(PaintContext& pc) const {
  if (!IsDrawn(pc, *this)) return;
  const LineProps line = DrawnLine(pc, line_);
  StrokePoints(pc, {pc.ToDevice(Start()), pc.ToDevice(End())}, line, false);
  // A line with style kLineNone gets no heads either.
  if (line.style != kLineNone) {
    DrawLineEnd(pc, StartType(), Start(), End(), line);
    DrawLineEnd(pc, EndType(), End(), Start(), line);
  }
  CBasicObj::Draw(pc);
}

void CLine::DrawTracker(PaintContext& pc, bool /*small*/) const {
  CPoint ends[2] = {pc.ToDevice(Start()), pc.ToDevice(End())};
  if (GetParent()) {
    const double dx = static_cast<double>(ends[1].x) - ends[0].x;
    const double dy = static_cast<double>(ends[1].y) - ends[0].y;
    const double length = std::hypot(dx, dy);
    // Needs a segment longer than twice the inset; for (0,0) to (30,40) the length is 50, the
    // steps are round(3.6)=4 and round(4.8)=5, and the handles sit at (4,5) and (26,35).
    if (length > 2 * kContainedHandleInset) {
      const int32_t ix = static_cast<int32_t>(std::lround(dx / length * kContainedHandleInset));
      const int32_t iy = static_cast<int32_t>(std::lround(dy / length * kContainedHandleInset));
      ends[0] = {ends[0].x + ix, ends[0].y + iy};
      ends[1] = {ends[1].x - ix, ends[1].y - iy};
    }
  }
  // Each handle is an inverted square spanning d-3 to d+4 on both axes.
  for (const CPoint& d : ends) pc.canvas.InvertRect({d.x - 3, d.y - 3, d.x + 4, d.y + 4});
}

std::unique_ptr<CBasicObj> CLine::Clone() const {
  auto copy = std::make_unique<CLine>();
  // Clone copies through CopyBaseInto and the assignments here rather than through RestoreFrom, so
  // a new field has to be added in both places.
  CopyBaseInto(*copy);
  copy->line_ = line_;
  return copy;
}

void CLine::RestoreFrom(const CBasicObj& snapshot) {
  CBasicObj::RestoreFrom(snapshot);
  if (const auto* line = DynamicCast<CLine>(&snapshot)) line_ = line->line_;
}

std::unique_ptr<CBasicObj> CArrowLine::Clone() const {
  auto copy = std::make_unique<CArrowLine>();
  CopyBaseInto(*copy);
  copy->line_ = line_;
  copy->start_type_ = start_type_;
  copy->end_type_ = end_type_;
  return copy;
}

void CArrowLine::RestoreFrom(const CBasicObj& snapshot) {
  CLine::RestoreFrom(snapshot);
  if (const auto* arrow = DynamicCast<CArrowLine>(&snapshot)) {
    start_type_ = arrow->start_type_;
    end_type_ = arrow->end_type_;
  }
}

}  // namespace vantre
