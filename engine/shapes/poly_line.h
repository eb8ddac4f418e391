// Polylines, polygons and smooth curves through a list of points (0.1 mm, relative to the page or
// the group holding them). The points are the handles; the rectangle follows them.
#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "engine/objects/filled_obj.h"
#include "engine/shapes/line_props.h"

namespace vantre {

enum PolyLineKind : int32_t {
  kOpenPolyline = 0,
  kClosedPolygon = 1,
  kOpenCurve = 2,
  kClosedCurve = 3,
};

class CPolyLine : public WithLine<CFilledObj> {
  VANTRE_DECLARE_CLASS(CPolyLine)

 public:
  // A record counts its points in a WORD.
  static constexpr size_t kMaxPoints = 0xFFFF;

  CPolyLine() = default;
  explicit CPolyLine(int32_t kind) : kind_(kind) {}

  // Base record, WORD count, WORD capacity, DWORD kind, the points, style, colour, width, then
  // (2001) the wrap block and (2002) the start and end types. The count is checked against the
  // bytes left before anything is allocated; the capacity is only kept.
  void Serialize(CArchive& ar) override;

  int32_t kind() const { return kind_; }
  bool IsClosed() const { return kind_ == kClosedPolygon || kind_ == kClosedCurve; }
  bool IsCurve() const { return kind_ == kOpenCurve || kind_ == kClosedCurve; }
  const std::vector<CPoint>& points() const { return points_; }
  // Appends a point (refused beyond kMaxPoints); the rectangle follows.
  bool AddPoint(CPoint point);
  void SetPoint(size_t index, CPoint point);
  void RemoveLastPoint();
  int32_t StartType() const { return start_type_; }
  int32_t EndType() const { return end_type_; }
  void SetEndTypes(int32_t start, int32_t end) {
    start_type_ = start;
    end_type_ = end;
  }

  // Maps the points from their bounds onto the new rectangle (a plain move when the size stays).
  void SetRect(int32_t left, int32_t top, int32_t right, int32_t bottom) override;
  using CBasicObj::SetRect;
  // The points' bounds, grown by the arrow heads of an open line.
  CRect GetBoundRect() const override;
  int GetHandleCount() const override { return static_cast<int>(points_.size()); }
  // Handle i is point i (from 1).
  bool GetHandle(int n, CPoint& point) const override;
  bool IsMoveHandleOf(int /*handle*/) const override { return false; }
  bool ReshapesBeyondRect() const override { return true; }
  CursorShape GetHandleCursor(int handle) const override;
  // A handle moves its point.
  void MoveHandleTo(int handle, CPoint point, ObjectView* view) override;
  void NormalizeRect(ObjectView* /*view*/, const CRect& /*previous*/) override {}
  // A 1 x 1 query hits near the line (or inside a filled closed shape); a larger one when it holds
  // a point.
  bool Intersects(const CRect& rect) const override;
  std::vector<CPoint> MoveFeedback(int32_t dx, int32_t dy) const override;
  std::vector<CPoint> ResizeFeedback(int handle, CPoint point) const override;

  void Draw(PaintContext& pc) const override;
  void DrawTracker(PaintContext& pc, bool small) const override;

  std::unique_ptr<CBasicObj> Clone() const override;
  void RestoreFrom(const CBasicObj& snapshot) override;

  // The points the outline passes through, in the units of the points: the points themselves, or
  // the curve through them.
  std::vector<CPoint> OutlinePoints(const std::vector<CPoint>& points) const;

 private:
  void FitRect();

  int32_t kind_ = kOpenPolyline;
  std::vector<CPoint> points_;
  uint16_t capacity_ = 0;  // as stored; written back unless the points outgrew it
  int32_t start_type_ = 0;
  int32_t end_type_ = 0;
};

}  // namespace vantre
