// Straight lines: the segment from the rectangle's top-left corner to its bottom-right corner (the
// rectangle is kept as drawn, so the direction matters), and the arrow line with an end type at
// either end.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/objects/basic_obj.h"
#include "engine/shapes/line_props.h"

namespace vantre {

class CLine : public WithLine<CBasicObj> {
  VANTRE_DECLARE_CLASS(CLine)

 public:
  CLine() = default;
  explicit CLine(const CRect& rect) : WithLine<CBasicObj>(rect) {}

  // Base record, style, colour, width, then (2001) the wrap block.
  void Serialize(CArchive& ar) override;

  CPoint Start() const { return {rect_.left, rect_.top}; }
  CPoint End() const { return {rect_.right, rect_.bottom}; }

  // The normalised rectangle, a unit wider to the left or top where it has no width or height.
  CRect GetBoundRect() const override;
  // Only the two end points: 1 the start, 5 the end.
  bool GetHandle(int n, CPoint& point) const override;
  // A 1 x 1 query hits within kLineHitTolerance of the segment; a larger one when it holds an end.
  bool Intersects(const CRect& rect) const override;
  // A line inside a table cell stays where the cell puts it.
  void MoveBy(ObjectView* view, int32_t dx, int32_t dy) override;
  void MoveHandleTo(int handle, CPoint point, ObjectView* view) override;
  // Lines keep their direction.
  void NormalizeRect(ObjectView* /*view*/, const CRect& /*previous*/) override {}
  std::vector<CPoint> MoveFeedback(int32_t dx, int32_t dy) const override;
  std::vector<CPoint> ResizeFeedback(int handle, CPoint point) const override;
  // "起点:( %.1f, %.1f), 终点:( %.1f, %.1f), 长度: %.1f (毫米)".
  std::string GetPositionText() const override;

  void Draw(PaintContext& pc) const override;
  // Inside a container the handles sit 6 pixels in from the ends, clear of the container's own.
  void DrawTracker(PaintContext& pc, bool small) const override;

  std::unique_ptr<CBasicObj> Clone() const override;
  void RestoreFrom(const CBasicObj& snapshot) override;

  virtual int32_t StartType() const { return 0; }
  virtual int32_t EndType() const { return 0; }

 protected:
  bool InTableCell() const { return GetParent() && GetParent()->IsTableCell(); }
};

class CArrowLine : public CLine {
  VANTRE_DECLARE_CLASS(CArrowLine)

 public:
  CArrowLine() = default;
  explicit CArrowLine(const CRect& rect) : CLine(rect) {}

  // Base record, style, colour, width, start and end types, then (2001) the wrap block.
  void Serialize(CArchive& ar) override;
  // With an end type at either end, the normalised rectangle grown by what the heads reach.
  CRect GetBoundRect() const override;
  std::unique_ptr<CBasicObj> Clone() const override;
  void RestoreFrom(const CBasicObj& snapshot) override;

  int32_t StartType() const override { return start_type_; }
  int32_t EndType() const override { return end_type_; }
  void SetEndTypes(int32_t start, int32_t end) {
    start_type_ = start;
    end_type_ = end;
  }

 private:
  int32_t start_type_ = 0;
  int32_t end_type_ = 0;
};

}  // namespace vantre
