// The insertion tools of the drawing objects. The shape tool makes an object of its kind at the
// press and sizes it by dragging its bottom-right handle; the polyline tool adds a point per click
// until the last point is clicked again; the table placement tool puts a new table at a click.
// Each returns the view to the select tool when it is done.
#pragma once

#include <memory>

#include "engine/tools/draw_tool.h"

namespace vantre {

class CBasicObj;
class CPolyLine;
class CTablePage;

// The object a shape tool of `kind` makes at `point` with no size (a circle or regular polygon of
// radius 1 around it, the polygon with `sides` sides); null for a kind that is not a shape tool's.
std::unique_ptr<CBasicObj> MakeShapeForTool(ToolKind kind, CPoint point, int sides);

class CRectTool : public CDrawTool {
 public:
  explicit CRectTool(ToolKind kind, int sides = 5) : CDrawTool(kind), sides_(sides) {}

  void OnLButtonDown(ToolView& view, unsigned flags, CPoint device) override;
  // The outline the object would have: for a regular polygon the angle follows the pointer too.
  void OnMouseMove(ToolView& view, unsigned flags, CPoint device) override;
  // No movement since the press: the object is removed again; else it takes the size dragged, one
  // insertion is recorded and the view returns to the select tool.
  void OnLButtonUp(ToolView& view, unsigned flags, CPoint device) override;
  // Removes the object being made.
  void OnCancel(ToolView& view) override;
  bool IsDragging() const override { return object_ != nullptr; }

 private:
  void EndDrag(ToolView& view);

  int sides_;
  CBasicObj* object_ = nullptr;  // the object being made, on page_
  CTablePage* page_ = nullptr;
};

class CPolyLineTool : public CDrawTool {
 public:
  explicit CPolyLineTool(ToolKind kind) : CDrawTool(kind) {}

  // The first click starts a polyline with a moving second point; each further click fixes the
  // moving point and adds a new one; a click on the last fixed point ends the drawing.
  void OnLButtonDown(ToolView& view, unsigned flags, CPoint device) override;
  // A double click is the second click on the same point: it ends the drawing.
  void OnLButtonDblClk(ToolView& view, unsigned flags, CPoint device) override;
  // The moving point follows the pointer.
  void OnMouseMove(ToolView& view, unsigned flags, CPoint device) override;
  // Ends the drawing, keeping the points fixed so far.
  void OnCancel(ToolView& view) override;
  bool IsDragging() const override { return line_ != nullptr; }

 private:
  // Drops the moving point; a polyline of more than one point stays (one insertion recorded),
  // anything less is removed.
  void Finish(ToolView& view);

  CPolyLine* line_ = nullptr;
  CTablePage* page_ = nullptr;
};

class CLocateTool : public CDrawTool {
 public:
  // Cells are 20 mm x 8 mm unless the table dialog chose other sizes.
  static constexpr int32_t kCellWidth = 200;
  static constexpr int32_t kCellHeight = 80;

  CLocateTool(int rows, int columns, int32_t rowHeight = kCellHeight,
              int32_t columnWidth = kCellWidth)
      : CDrawTool(ToolKind::Table),
        rows_(rows),
        columns_(columns),
        row_height_(rowHeight),
        column_width_(columnWidth) {}

  // Places a table of the pending rows and columns with its top-left corner at the click, its
  // top-left cell active, records the insertion and returns to the select tool.
  void OnLButtonDown(ToolView& view, unsigned flags, CPoint device) override;

 private:
  int rows_;
  int columns_;
  int32_t row_height_;
  int32_t column_width_;
};

}  // namespace vantre
