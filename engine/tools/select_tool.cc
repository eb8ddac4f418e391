/*
 * Runs the selection tool as a small state machine over state_. A left press picks, in order: a
 * handle or the inside of a lone selected object, an object hit on the page, a rubber band in
 * selection mode, or else hands the click to the text tool. Every drag starts in BeginDrag, which
 * stores state_, page_ and the press point in page units and captures the mouse. Moves show
 * feedback outlines for the state, and the release applies a move, copy, resize or band selection
 * with one undo record. EndDrag resets the drag, and dragged_ is filtered through LiveDragged at
 * each use.
 */
#include "engine/tools/select_tool.h"

#include <memory>

#include "engine/buttons/button.h"
#include "engine/model/table_page.h"
#include "engine/model/work_form.h"
#include "engine/seals/seal_use.h"
#include "engine/tools/selection_commands.h"
#include "engine/tools/tool_view.h"
#include "engine/undo/object_insert_record.h"
#include "engine/undo/object_move_record.h"
#include "engine/undo/object_presence.h"
#include "engine/undo/object_snapshot_record.h"

namespace vantre {

namespace {

// Handles are found within 3 pixels, whatever the zoom.
constexpr int32_t kHandleTolerancePixels = 3;

// A one-unit square, so that Intersects serves as a point hit test.
CRect PointProbe(CPoint p) { return {p.x, p.y, p.x + 1, p.y + 1}; }

// Difference({30,40}, {10,15}) is {20,25}.
CSize Difference(CPoint to, CPoint from) { return {to.x - from.x, to.y - from.y}; }

std::vector<CPoint> RectOutline(const CRect& r) {
  return {{r.left, r.top}, {r.right, r.top}, {r.right, r.bottom}, {r.left, r.bottom}};
}

}  // namespace

void CSelectTool::OnLButtonDown(ToolView& view, unsigned flags, CPoint device) {
  CDrawTool::OnLButtonDown(view, flags, device);
  // A drag still running at a press has lost its release; EndDrag first lifts any pressed button
  // and releases the mouse.
  if (state_ != State::None) EndDrag(view);  // a release we never saw
  CTablePage* page = view.PageAtPoint(device);
  const CWorkForm& sheet = view.Sheet();
  const bool shift = (flags & kMouseShift) != 0;
  const bool ctrl = (flags & kMouseCtrl) != 0;
  CPoint point = page ? view.DeviceToPage(*page, device) : CPoint{};

  // The handles and the inside of a lone selected object come first: they lie over its neighbours.
  const std::vector<CBasicObj*>& selection = view.Selection();
  if (page && selection.size() == 1 && PageHoldsObject(sheet, page, selection.front())) {
    CBasicObj* object = selection.front();
    int handle = object->HitTest(point, view.PixelsToDocument(kHandleTolerancePixels), true);
    // Grabbing the move handle moves the selection instead of resizing it.
    if (object->IsMoveHandleOf(handle)) {
      BeginMove(view, page, point, ctrl);
      return;
    }
    if (handle != kHandleNone) {
      // A handle of an object that may not move swallows the press and starts nothing.
      if (!CanMoveObject(view, *object)) return;
      dragged_ = {object};
      handle_ = handle;
      BeginDrag(view, State::Resize, page, point);
      view.SetCursorShape(object->GetHandleCursor(handle));
      return;
    }
    // Shift skips the inside test, so a Shift click falls through to the page's hit test, which
    // adds or removes objects.
    if (!shift && object->Intersects(PointProbe(point))) {
      // A switched-on button takes the press first, then the object's own handler, and only then a
      // move.
      if (PressButton(view, page, object, point)) return;
      if (object->OnLButtonDown(&view, flags, point)) return;
      BeginMove(view, page, point, ctrl);
      return;
    }
  }

  CBasicObj* hit =
      page ? page->HitTest(point, (flags & kMouseAlt) != 0, view.AltSelectsBelowText() ? 1 : 0)
           : nullptr;
  if (hit) {
    bool selected = view.IsSelected(hit);
    // Shift on an already selected object removes it and starts no drag.
    if (shift && selected) {
      view.Deselect(hit);
      return;
    }
    // A plain click on a member of a selection keeps the selection, so that dragging moves all.
    if (shift || !selected) view.Select(hit, shift);
    if (PressButton(view, page, hit, point)) return;
    if (hit->OnLButtonDown(&view, flags, point)) return;
    BeginMove(view, page, point, ctrl);
    return;
  }

  if (view.InSelectionMode() && page) {
    // Without Shift the band replaces the selection; with Shift it adds to it.
    if (!shift) view.ClearSelection();
    BeginDrag(view, State::RubberBand, page, point);
    return;
  }
  // Empty space outside selection mode drops the selection, and the click goes on to the text tool
  // in device pixels.
  view.ClearSelection();
  view.PassClickToTextTool(flags, device);
}

// Answers false for anything but a switched-on button, so selection goes on. It answers true even
// outside the outline, where the press is swallowed without pressing the button.
bool CSelectTool::PressButton(ToolView& view, CTablePage* page, CBasicObj* object, CPoint point) {
  auto* button = DynamicCast<TButton>(object);
  if (!button || !button->IsSwitchedOn()) return false;
  if (!button->OutlineHolds(point)) return true;
  button->set_pressed(true);
  view.InvalidatePageRect(page, button->GetRect().Normalized());
  view.ButtonPressed(*button);
  // The button is the only dragged object, so release and cancel find it through LiveDragged.
  dragged_ = {button};
  BeginDrag(view, State::ButtonPress, page, point);
  return true;
}

void CSelectTool::ReleaseButton(ToolView& view) {
  // The live objects and page_ are taken before EndDrag clears them; a button that left the page
  // gets no release notification.
  const std::vector<CBasicObj*> live = LiveDragged(view);
  CTablePage* page = page_;
  EndDrag(view);
  if (live.empty()) return;
  // A ButtonPress drag holds only the TButton stored by PressButton, which this cast relies on.
  auto* button = static_cast<TButton*>(live.front());
  button->set_pressed(false);
  view.InvalidatePageRect(page, button->GetRect().Normalized());
  view.ButtonReleased(*button);
}

void CSelectTool::BeginMove(ToolView& view, CTablePage* page, CPoint point, bool copy) {
  // A read-only document takes no copies either.
  if (view.IsReadOnlyProtected()) return;
  const CWorkForm& sheet = view.Sheet();
  std::vector<CBasicObj*> objects;
  for (CBasicObj* o : view.Selection()) {
    // Only objects of the pressed page travel with the pointer; a copy may be made of a locked one.
    if (!PageHoldsObject(sheet, page, o)) continue;
    if (copy || CanMoveObject(view, *o)) objects.push_back(o);
  }
  // With nothing movable, the press ends with no drag and no capture.
  if (objects.empty()) return;
  dragged_ = std::move(objects);
  copy_ = copy;
  BeginDrag(view, State::Move, page, point);
}

void CSelectTool::BeginDrag(ToolView& view, State state, CTablePage* page, CPoint point) {
  state_ = state;
  page_ = page;
  down_page_point_ = point;
  // Callers set dragged_ and handle_ themselves; BeginDrag sets only the state, the page and the
  // press point.
  view.CaptureMouse();
  view.StartDragTimer();
}

void CSelectTool::EndDrag(ToolView& view) {
  // A press that ends without its release (cancelled, or a release never seen) lifts the button.
  if (state_ == State::ButtonPress) {
    for (CBasicObj* o : LiveDragged(view)) static_cast<TButton*>(o)->set_pressed(false);
  }
  view.StopDragTimer();
  view.ReleaseMouse();
  // Empty feedback removes the outlines drawn during the drag.
  view.SetFeedback({});
  state_ = State::None;
  page_ = nullptr;
  dragged_.clear();
  handle_ = 0;
  copy_ = false;
}

CTablePage* CSelectTool::TargetPage(ToolView& view, CPoint device) const {
  CTablePage* target = view.PageAtPoint(device);
  // A pointer off every page, or over a page the sheet no longer holds, keeps the target on the
  // press page.
  return target && SheetHoldsPage(view.Sheet(), target) ? target : page_;
}

std::vector<CBasicObj*> CSelectTool::LiveDragged(ToolView& view) const {
  std::vector<CBasicObj*> live;
  for (CBasicObj* o : dragged_) {
    if (PageHoldsObject(view.Sheet(), page_, o)) live.push_back(o);
  }
  return live;
}

void CSelectTool::OnMouseMove(ToolView& view, unsigned flags, CPoint device) {
  CDrawTool::OnMouseMove(view, flags, device);
  // The press page left the sheet during the drag, so the drag ends with nothing applied.
  if (state_ != State::None && !SheetHoldsPage(view.Sheet(), page_)) {
    EndDrag(view);
    return;
  }
  switch (state_) {
    case State::None: {
      // Hovering: the handle under the pointer shows what dragging it would do.
      const std::vector<CBasicObj*>& selection = view.Selection();
      CTablePage* page = view.PageAtPoint(device);
      CursorShape shape = CursorShape::Arrow;
      if (page && selection.size() == 1 && PageHoldsObject(view.Sheet(), page, selection.front())) {
        CBasicObj* object = selection.front();
        int handle = object->HitTest(view.DeviceToPage(*page, device),
                                     view.PixelsToDocument(kHandleTolerancePixels), true);
        if (handle != kHandleNone) shape = object->GetHandleCursor(handle);
      }
      view.SetCursorShape(shape);
      return;
    }
    case State::Move: {
      CTablePage* target = TargetPage(view, device);
      // Each point is in its own page's units: pressing at (100,100) on one page and pointing at
      // (100,120) on another gives (0,20) on the target page.
      CSize offset = Difference(view.DeviceToPage(*target, device), down_page_point_);
      std::vector<FeedbackOutline> outlines;
      // Back at the press point on the same page, no outline is shown, so a plain click shows no
      // ghost.
      if (offset != CSize{} || target != page_) {
        for (CBasicObj* o : LiveDragged(view))
          outlines.push_back({target, o->MoveFeedback(offset.cx, offset.cy)});
      }
      view.SetFeedback(std::move(outlines));
      view.SetCursorShape(copy_ ? CursorShape::CopyObject : CursorShape::MoveObject);
      return;
    }
    case State::Resize: {
      std::vector<CBasicObj*> live = LiveDragged(view);
      if (live.empty()) return;
      CPoint point = view.DeviceToPage(*page_, device);
      // A resize drag holds a single object, so only the first live one is outlined.
      view.SetFeedback({{page_, live.front()->ResizeFeedback(handle_, point)}});
      view.SetCursorShape(live.front()->GetHandleCursor(handle_));
      return;
    }
    case State::ButtonPress: return;  // a pressed button consumes moves
    case State::RubberBand: {
      CPoint point = view.DeviceToPage(*page_, device);
      // Normalized, so that a band dragged up and to the left still has left below right.
      CRect band = CRect{down_page_point_.x, down_page_point_.y, point.x, point.y}.Normalized();
      view.SetFeedback({{page_, RectOutline(band)}});
      view.SetCursorShape(CursorShape::Arrow);
      return;
    }
  }
}

void CSelectTool::OnLButtonUp(ToolView& view, unsigned flags, CPoint device) {
  CDrawTool::OnLButtonUp(view, flags, device);
  if (state_ == State::None) return;
  if (state_ == State::ButtonPress) {
    // A pressed button is released before the sheet check below.
    ReleaseButton(view);
    return;
  }
  // If the press page left the sheet, nothing is applied, but EndDrag still runs.
  if (SheetHoldsPage(view.Sheet(), page_)) {
    switch (state_) {
      case State::Move: ApplyMove(view, device); break;
      case State::Resize: ApplyResize(view, device); break;
      case State::RubberBand: ApplyRubberBand(view, device); break;
      case State::ButtonPress:
      case State::None: break;
    }
  }
  EndDrag(view);
}

void CSelectTool::ApplyMove(ToolView& view, CPoint device) {
  std::vector<CBasicObj*> objects = LiveDragged(view);
  if (objects.empty()) return;
  CTablePage* target = TargetPage(view, device);
  CSize offset = Difference(view.DeviceToPage(*target, device), down_page_point_);
  // A move back to the press point adds no undo record.
  if (offset == CSize{} && target == page_) return;
  if (copy_) {
    ApplyCopy(view, *target, offset, objects);
    return;
  }
  ObjectMoveRecord::Change change;
  change.offset = offset;
  if (target != page_) {
    change.from = page_;
    change.to = target;
    // TransferObjects first takes the objects from page_ to target, and their former indexes go
    // into the record. The offset is applied after the transfer, in target units.
    change.from_indexes = TransferObjects(&view, objects, *page_, *target, {});
  }
  for (CBasicObj* o : objects) o->MoveBy(&view, offset.cx, offset.cy);
  view.Undo().Push(UndoManager::kPushNewAction,
                   std::make_unique<ObjectMoveRecord>(objects, std::move(change)));
  // The view follows the objects to their new page.
  if (target != page_) view.SetCurrentPage(target);
}

void CSelectTool::ApplyCopy(ToolView& view, CTablePage& target, CSize offset,
                            const std::vector<CBasicObj*>& objects) {
  std::vector<CBasicObj*> copies;
  // A copy dragged off a seal is a second seal: it is made only with the seal's password.
  for (const CBasicObj* o : ObjectsCleared(objects)) {
    // An object that gives no clone is skipped; the originals stay where they are.
    std::unique_ptr<CBasicObj> clone = o->Clone();
    if (!clone) continue;
    clone->OffsetBy(offset.cx, offset.cy);
    copies.push_back(target.AddObject(&view, std::move(clone)));
  }
  if (copies.empty()) return;
  // A single insert record covers every copy.
  view.Undo().Push(UndoManager::kPushNewAction, ObjectInsertRecord::ForAdded(view.Sheet(), copies));
  // The copies are what the user now holds.
  view.ClearSelection();
  for (CBasicObj* c : copies) view.Select(c, true);
  view.SetCurrentPage(&target);
}

void CSelectTool::ApplyResize(ToolView& view, CPoint device) {
  std::vector<CBasicObj*> live = LiveDragged(view);
  if (live.empty()) return;
  CBasicObj* object = live.front();
  CPoint point = view.DeviceToPage(*page_, device);
  if (object->ReshapesBeyondRect()) {
    // A point of a polyline or the children of a group: undone from a copy of the whole object.
    auto record = std::make_unique<ObjectSnapshotRecord>(live);
    // The snapshot above is taken before this change, so undo restores the old shape.
    object->MoveHandleTo(handle_, point, &view);
    view.Undo().Push(UndoManager::kPushNewAction, std::move(record));
    return;
  }
  CRect before = object->GetRect();
  int32_t angleBefore = object->GetAngle();
  object->MoveHandleTo(handle_, point, &view);
  // The rotation handle leaves the rect as it is; other handles normalize against the rect from
  // before.
  if (handle_ != kHandleRotate) object->NormalizeRect(&view, before);
  CRect after = object->GetRect();
  ObjectMoveRecord::Change change;
  // With before (10,10,110,60) and after (5,10,110,80), offset is (-5,0) and growth is (5,20).
  change.offset = {after.left - before.left, after.top - before.top};
  change.growth = {after.Width() - before.Width(), after.Height() - before.Height()};
  change.turn = object->GetAngle() - angleBefore;
  // A resize that changed nothing leaves an empty record, which the history drops.
  view.Undo().Push(UndoManager::kPushNewAction,
                   std::make_unique<ObjectMoveRecord>(live, std::move(change)));
}

void CSelectTool::ApplyRubberBand(ToolView& view, CPoint device) {
  CPoint point = view.DeviceToPage(*page_, device);
  CRect band = CRect{down_page_point_.x, down_page_point_.y, point.x, point.y}.Normalized();
  // A click with no drag selects nothing more; without Shift, the press has already cleared the
  // selection.
  if (band.IsEmpty()) return;
  for (const auto& o : page_->objects()) {
    // Objects already selected are skipped, so Select is never called twice for one object.
    if (o->Intersects(band) && !view.IsSelected(o.get())) view.Select(o.get(), true);
  }
}

void CSelectTool::OnLButtonDblClk(ToolView& view, unsigned flags, CPoint device) {
  CDrawTool::OnLButtonDblClk(view, flags, device);
  CTablePage* page = view.PageAtPoint(device);
  if (!page) return;
  CPoint point = view.DeviceToPage(*page, device);
  const std::vector<CBasicObj*>& selection = view.Selection();
  CBasicObj* target = nullptr;
  // As on a press, the lone selected object under the point wins over the page's own hit test.
  if (selection.size() == 1 && PageHoldsObject(view.Sheet(), page, selection.front()) &&
      selection.front()->Intersects(PointProbe(point))) {
    target = selection.front();
  } else {
    target = page->HitTest(point, (flags & kMouseAlt) != 0, view.AltSelectsBelowText() ? 1 : 0);
  }
  // A button's double click counts as another press.
  if (target && PressButton(view, page, target, point)) return;
  // What OnLButtonDblClk answers is not used.
  if (target) target->OnLButtonDblClk(&view, flags, point);
}

void CSelectTool::OnCancel(ToolView& view) {
  // The drag is dropped unapplied; a pressed button is lifted by EndDrag without ButtonReleased.
  if (state_ != State::None) EndDrag(view);
}

}  // namespace vantre
