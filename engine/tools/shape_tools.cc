/*
 * Makes new drawing objects and places them on a page for the insertion tools. The shape tool adds
 * a zero-size object at the press, shows its resize outline while the mouse moves, and on release
 * either removes it (no drag) or gives it the dragged size and records it. The polyline tool keeps
 * a moving last point that each click fixes, and the table tool places a whole table in one click.
 * The tools hold raw pointers to the object and its page and check PageHoldsObject before each
 * use, because the object can leave the page between events. Each finished insertion is one
 * ObjectInsertRecord.
 */
#include "engine/tools/shape_tools.h"

#include <algorithm>

#include "engine/base/text_unit.h"
#include "engine/buttons/button.h"
#include "engine/model/table_page.h"
#include "engine/model/work_form.h"
#include "engine/shapes/centred_shape.h"
#include "engine/shapes/draw_rect.h"
#include "engine/shapes/line.h"
#include "engine/shapes/poly_line.h"
#include "engine/shapes/rectangle.h"
#include "engine/table/table_frame.h"
#include "engine/text/row_format.h"
#include "engine/text/sentence.h"
#include "engine/text/text_frame.h"
#include "engine/text/text_row.h"
#include "engine/tools/tool_view.h"
#include "engine/undo/object_insert_record.h"
#include "engine/undo/object_presence.h"

namespace vantre {
namespace {

// Offset from the new object's top-left corner for the simulated double click; a rectangle at left
// 100, top 50 gets its click at (110, 60).
constexpr int32_t kDoubleClickInset = 10;

// A zero-size rectangle at `p`; its bottom-right corner is dragged out later.
std::unique_ptr<CBasicObj> Framed(int32_t shape, CPoint p) {
  return std::make_unique<CDrawRect>(shape, CRect{p.x, p.y, p.x, p.y});
}

// A numbered box: a round frame with a solid outline around the number "1", centred.
std::unique_ptr<CBasicObj> NumberedBox(CPoint p) {
  auto box = std::make_unique<CTextFrame>(CRect{p.x, p.y, p.x, p.y});
  box->set_frame_kind(kFrameEllipse);
  box->set_border_style(0);
  box->mutable_default_row_format().Alignment = kAlignCenter;
  auto row = std::make_unique<CTextRow>(CRect{});
  row->mutable_format() = box->default_row_format();
  auto run = std::make_unique<CSentence>(CRect{}, SingleByteToStored("1"));
  run->SetFormat(box->default_char_format());
  row->AppendRun(std::move(run));
  box->AppendRow(std::move(row));
  return box;
}

// The object is already on its page; the record made for the sheet lets undo take it off again.
void Insert(ToolView& view, CBasicObj* object) {
  view.Undo().Push(UndoManager::kPushNewAction,
                   ObjectInsertRecord::ForAdded(view.Sheet(), {object}));
}

}  // namespace

// Callers treat the null of the default case as "nothing to place" and return without adding
// anything.
std::unique_ptr<CBasicObj> MakeShapeForTool(ToolKind kind, CPoint p, int sides) {
  switch (kind) {
    case ToolKind::Line: return std::make_unique<CArrowLine>(CRect{p.x, p.y, p.x, p.y});
    case ToolKind::Rectangle: return std::make_unique<CRectangle>(CRect{p.x, p.y, p.x, p.y});
    case ToolKind::RoundedRectangle: return Framed(kShapeRoundRect, p);
    case ToolKind::Ellipse: return Framed(kShapeEllipse, p);
    case ToolKind::TextBox: return std::make_unique<CTextFrame>(CRect{p.x, p.y, p.x, p.y});
    case ToolKind::TextCircle: return NumberedBox(p);
    case ToolKind::Button: {
      // Switched off, so that its caption can be typed at once, and centred.
      auto button = std::make_unique<TButton>(CRect{p.x, p.y, p.x, p.y});
      button->mutable_default_row_format().Alignment = kAlignCenter;
      return button;
    }
    case ToolKind::CrossPolygon: return Framed(kShapeCross, p);
    case ToolKind::FivePointedStar: return Framed(kShapeFivePointedStar, p);
    case ToolKind::FourPointedStar: return Framed(kShapeFourPointedStar, p);
    case ToolKind::Cylinder: return Framed(kShapeCylinder, p);
    case ToolKind::Cube: return Framed(kShapeCube, p);
    case ToolKind::Cone: return Framed(kShapeCone, p);
    case ToolKind::Pyramid: return Framed(kShapePyramid, p);
    case ToolKind::Circle: {
      auto circle = std::make_unique<CCircle>();
      // Radius 1 around `p`; the drag later moves the bottom-right handle to give the real size.
      circle->SetCentre(p, 1);
      return circle;
    }
    case ToolKind::RegularPolygon: {
      auto polygon = std::make_unique<COutCirPoly>();
      polygon->SetCentre(p, 1);
      polygon->SetSides(sides);
      return polygon;
    }
    default: return nullptr;
  }
}

// --- Shapes --------------------------------------------------------------------------------------

void CRectTool::OnLButtonDown(ToolView& view, unsigned flags, CPoint device) {
  CDrawTool::OnLButtonDown(view, flags, device);
  // A leftover object from a press whose release never arrived is removed before a new one is
  // started.
  if (object_) OnCancel(view);  // a release we never saw
  if (view.IsReadOnlyProtected()) return;
  CTablePage* page = view.PageAtPoint(device);
  if (!page) return;
  std::unique_ptr<CBasicObj> made =
      MakeShapeForTool(kind(), view.DeviceToPage(*page, device), sides_);
  if (!made) return;
  // The page takes ownership; the tool keeps only the returned raw pointer.
  object_ = page->AddObject(&view, std::move(made));
  page_ = page;
  view.Select(object_, false);
  view.CaptureMouse();
  view.StartDragTimer();
  view.SetCursorShape(CursorShape::Cross);
}

void CRectTool::OnMouseMove(ToolView& view, unsigned flags, CPoint device) {
  CDrawTool::OnMouseMove(view, flags, device);
  view.SetCursorShape(CursorShape::Cross);
  if (!object_) return;
  // If the object has left its page since the press, the drag ends without touching it.
  if (!PageHoldsObject(view.Sheet(), page_, object_)) {
    EndDrag(view);
    return;
  }
  const CPoint point = view.DeviceToPage(*page_, device);
  if (kind() == ToolKind::RegularPolygon) {
    // While it is sized the polygon turns its first corner towards the pointer.
    object_->SetAngle(DegreesAround(object_->GetCenter(), point) * 10);
  }
  // Only the outline is shown here; the object itself is resized on release.
  view.SetFeedback({{page_, object_->ResizeFeedback(kHandleBottomRight, point)}});
}

void CRectTool::OnLButtonUp(ToolView& view, unsigned flags, CPoint device) {
  CDrawTool::OnLButtonUp(view, flags, device);
  if (!object_) return;
  // Copied because EndDrag clears object_ and page_.
  CBasicObj* object = object_;
  CTablePage* page = page_;
  EndDrag(view);
  if (!PageHoldsObject(view.Sheet(), page, object)) return;
  // Compared in device units with the press point; even a one-pixel drag counts as a size.
  if (device == down_point_) {
    // A click without a drag makes nothing.
    view.Deselect(object);
    // No undo record exists yet for this object, so removing it leaves the undo history untouched.
    page->RemoveObject(&view, object);
    view.ReturnToSelectTool();
    return;
  }
  const CPoint point = view.DeviceToPage(*page, device);
  // Kept from before the final resize so NormalizeRect can compare it with the dragged rectangle.
  const CRect before = object->GetRect();
  if (kind() == ToolKind::RegularPolygon)
    object->SetAngle(DegreesAround(object->GetCenter(), point) * 10);
  object->MoveHandleTo(kHandleBottomRight, point, &view);
  object->NormalizeRect(&view, before);
  // Recorded only after the final size is set, so the insertion record sees the finished object.
  Insert(view, object);
  // A new text box starts editing from a double click inside it; shapes take it as nothing.
  const CRect r = object->GetRect();
  const CPoint inside{r.left + kDoubleClickInset, r.top + kDoubleClickInset};
  object->OnLButtonDblClk(&view, 0, inside);
  // The tool switch comes before EditNewText, so text editing starts with the select tool active.
  view.ReturnToSelectTool();
  view.EditNewText(object);
}

void CRectTool::OnCancel(ToolView& view) {
  if (!object_) return;
  CBasicObj* object = object_;
  CTablePage* page = page_;
  EndDrag(view);
  // The object may already be gone; it is removed only if its page still holds it, and no record
  // is pushed.
  if (PageHoldsObject(view.Sheet(), page, object)) {
    view.Deselect(object);
    page->RemoveObject(&view, object);
  }
  view.ReturnToSelectTool();
}

// Clears the pointers last; callers that still need them copy them first.
void CRectTool::EndDrag(ToolView& view) {
  view.StopDragTimer();
  view.ReleaseMouse();
  view.SetFeedback({});
  object_ = nullptr;
  page_ = nullptr;
}

// --- Polylines -----------------------------------------------------------------------------------

void CPolyLineTool::OnLButtonDown(ToolView& view, unsigned flags, CPoint device) {
  CDrawTool::OnLButtonDown(view, flags, device);
  // A polyline that has left its page is forgotten without being finished or recorded, so this
  // click starts a new one.
  if (line_ && !PageHoldsObject(view.Sheet(), page_, line_)) {
    line_ = nullptr;
    page_ = nullptr;
  }
  if (!line_) {
    if (view.IsReadOnlyProtected()) return;
    CTablePage* page = view.PageAtPoint(device);
    if (!page) return;
    const CPoint point = view.DeviceToPage(*page, device);
    // Polyline is the default kind; the Polygon and Curve tools pick a closed polygon and an open
    // curve.
    int32_t kind = kOpenPolyline;
    if (this->kind() == ToolKind::Polygon) kind = kClosedPolygon;
    if (this->kind() == ToolKind::Curve) kind = kOpenCurve;
    auto line = std::make_unique<CPolyLine>(kind);
    line->AddPoint(point);
    // The same point twice: the first is fixed, the last follows the pointer until the next click.
    line->AddPoint(point);  // the moving point
    line_ = static_cast<CPolyLine*>(page->AddObject(&view, std::move(line)));
    page_ = page;
    view.Select(line_, false);
    view.CaptureMouse();
    view.SetCursorShape(CursorShape::Cross);
    return;
  }
  const CPoint point = view.DeviceToPage(*page_, device);
  const std::vector<CPoint>& points = line_->points();
  // points[size - 2] is the last fixed point: with {A, B, M}, a click at B ends the drawing.
  if (point == points[points.size() - 2]) {
    Finish(view);
    return;
  }
  line_->Invalidate(&view);
  // The click fixes the moving point where it is, then a new moving point is appended at the same
  // place.
  line_->SetPoint(points.size() - 1, point);
  // When AddPoint refuses another point, the drawing ends with the points fixed so far.
  if (!line_->AddPoint(point)) {
    Finish(view);
    return;
  }
  line_->Invalidate(&view);
}

void CPolyLineTool::OnLButtonDblClk(ToolView& view, unsigned flags, CPoint device) {
  // The second press of a double click lands on the point the first press just fixed, so
  // OnLButtonDown finishes the line.
  if (line_) OnLButtonDown(view, flags, device);
}

void CPolyLineTool::OnMouseMove(ToolView& view, unsigned flags, CPoint device) {
  CDrawTool::OnMouseMove(view, flags, device);
  view.SetCursorShape(CursorShape::Cross);
  if (!line_) return;
  // Unlike Finish, this only forgets the line and does not return to the select tool.
  if (!PageHoldsObject(view.Sheet(), page_, line_)) {
    line_ = nullptr;
    page_ = nullptr;
    view.ReleaseMouse();
    return;
  }
  line_->Invalidate(&view);
  line_->SetPoint(line_->points().size() - 1, view.DeviceToPage(*page_, device));
  line_->Invalidate(&view);
}

void CPolyLineTool::OnCancel(ToolView& view) {
  if (line_) Finish(view);
}

// Members are cleared first, so IsDragging is already false while the line is recorded or removed.
void CPolyLineTool::Finish(ToolView& view) {
  CPolyLine* line = line_;
  CTablePage* page = page_;
  line_ = nullptr;
  page_ = nullptr;
  view.ReleaseMouse();
  if (PageHoldsObject(view.Sheet(), page, line)) {
    line->Invalidate(&view);
    // Drops the moving point: {A, B, M} becomes {A, B} and is kept; {A, M} becomes {A} and is
    // removed.
    line->RemoveLastPoint();
    if (line->points().size() > 1) {
      line->Invalidate(&view);
      Insert(view, line);
    } else {
      view.Deselect(line);
      page->RemoveObject(&view, line);
    }
  }
  view.ReturnToSelectTool();
}

// --- Tables --------------------------------------------------------------------------------------

void CLocateTool::OnLButtonDown(ToolView& view, unsigned flags, CPoint device) {
  CDrawTool::OnLButtonDown(view, flags, device);
  CTablePage* page = view.PageAtPoint(device);
  // Nothing is placed without a page under the click, in a read-only document, or with fewer than
  // one row or column; the tool then stays active.
  if (!page || view.IsReadOnlyProtected() || rows_ < 1 || columns_ < 1) return;
  const CPoint p = view.DeviceToPage(*page, device);
  // With the default cells, 3 rows and 4 columns give a table 4 * 200 = 800 wide and 3 * 80 = 240
  // high.
  const CRect r{p.x, p.y, p.x + columns_ * column_width_, p.y + rows_ * row_height_};
  auto table = std::make_unique<CTableFrame>(r, rows_, columns_);
  // Guarded so that a table built without cells is still placed, just with no active cell.
  if (!table->cells().empty()) {
    table->activeCell = table->cells().front().get();
    table->selectedCells.assign(1, table->activeCell);
  }
  CBasicObj* placed = page->AddObject(&view, std::move(table));
  view.Select(placed, false);
  Insert(view, placed);
  view.ReturnToSelectTool();
  // Typing goes into the first cell at once.
  view.EditNewText(placed);
}

}  // namespace vantre
