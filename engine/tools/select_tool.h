// The select tool: picks page objects with the mouse and moves, resizes and copies them, or draws a
// rubber band around them. Every change it makes is one undo step.
#pragma once

#include <vector>

#include "engine/tools/draw_tool.h"

namespace vantre {

class CBasicObj;
class CTablePage;

class CSelectTool : public CDrawTool {
 public:
  enum class State { None, RubberBand, Move, Resize, ButtonPress };

  CSelectTool() : CDrawTool(ToolKind::Select) {}

  // Press: the handles of a single selected object first (a move handle starts a move, any other
  // handle a resize; inside it the object gets the click and, unless it takes it, the selection is
  // moved); then the page's hit test (Shift adds or removes, Ctrl makes the drag copy); on nothing
  // the selection is cleared and the text tool places its caret, or, in the view's selection mode,
  // a rubber band starts.
  void OnLButtonDown(ToolView& view, unsigned flags, CPoint device) override;
  void OnLButtonDblClk(ToolView& view, unsigned flags, CPoint device) override;
  // Applies the drag: the band selects what it meets; a move (to another page where released
  // there) or a resize changes the objects with one ObjectMoveRecord; a copying move places
  // clones with one ObjectInsertRecord.
  void OnLButtonUp(ToolView& view, unsigned flags, CPoint device) override;
  // With a drag in progress: the dotted outlines and the drag's cursor; else the handle cursor
  // under the pointer.
  void OnMouseMove(ToolView& view, unsigned flags, CPoint device) override;
  void OnCancel(ToolView& view) override;
  bool IsDragging() const override { return state_ != State::None; }

  State state() const { return state_; }
  // Whether the present move places copies (Ctrl was held at the press).
  bool copying() const { return copy_; }

 private:
  void BeginDrag(ToolView& view, State state, CTablePage* page, CPoint point);
  // A switched-on button takes every press on it: inside its outline the press holds it down until
  // the release, beside the outline nothing happens. Answers whether `object` is such a button.
  bool PressButton(ToolView& view, CTablePage* page, CBasicObj* object, CPoint point);
  // The release of a pressed button: it comes up and, when it is still on its page, runs.
  void ReleaseButton(ToolView& view);
  void BeginMove(ToolView& view, CTablePage* page, CPoint point, bool copy);
  // Ends the drag without applying it: capture, timer, outlines, state.
  void EndDrag(ToolView& view);
  // The page of the sheet under `device`, else the page the drag started on.
  CTablePage* TargetPage(ToolView& view, CPoint device) const;
  // The dragged objects still on the page the drag started on.
  std::vector<CBasicObj*> LiveDragged(ToolView& view) const;
  void ApplyMove(ToolView& view, CPoint device);
  void ApplyCopy(ToolView& view, CTablePage& target, CSize offset,
                 const std::vector<CBasicObj*>& objects);
  void ApplyResize(ToolView& view, CPoint device);
  void ApplyRubberBand(ToolView& view, CPoint device);

  State state_ = State::None;
  CTablePage* page_ = nullptr;  // the page the drag started on
  CPoint down_page_point_;      // the press in the units of page_
  std::vector<CBasicObj*> dragged_;
  int handle_ = 0;  // the handle of dragged_[0] being resized
  bool copy_ = false;
};

}  // namespace vantre
