// What the object tools need from the view they work in. The window's view implements it with Qt;
// tests use a scripted double. Points reaching the tools are device pixels of the view's client
// area; the view converts them to the units of a page (0.1 mm from the page's top-left corner).
#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <vector>

#include "engine/base/geometry.h"
#include "engine/objects/cursor_shape.h"
#include "engine/undo/undo_view.h"

namespace vantre {

class CBasicObj;
class CTablePage;
class UndoManager;

// Modifier and button flags of mouse input, with the values the control's events carry.
enum MouseFlags : unsigned {
  kMouseLeftButton = 0x0001,
  kMouseRightButton = 0x0002,
  kMouseShift = 0x0004,
  kMouseCtrl = 0x0008,
  kMouseAlt = 0x0020,  // Alt held (the view sets it from the keyboard state)
};

// An outline the view draws dotted over the pages while a tool drags (move and resize feedback,
// the rubber band). Points are in the units of `page`.
struct FeedbackOutline {
  const CTablePage* page = nullptr;
  std::vector<CPoint> points;  // a closed polygon; two points are a segment
};

class ToolView : public UndoView {
 public:
  // --- Pages and coordinates -------------------------------------------------------------------
  // The page under a device point, or null between pages.
  virtual CTablePage* PageAtPoint(CPoint device) = 0;
  // The page under the last click; made current by the view's mouse handling.
  virtual CTablePage* CurrentPage() = 0;
  // A device point in the units of `page` (it may lie outside the page).
  virtual CPoint DeviceToPage(const CTablePage& page, CPoint device) const = 0;
  virtual CPoint PageToDevice(const CTablePage& page, CPoint point) const = 0;
  // A distance of `pixels` device pixels in document units at the current zoom.
  virtual int32_t PixelsToDocument(int32_t pixels) const = 0;

  // --- Selection -------------------------------------------------------------------------------
  // The selected objects; the current object is the first.
  virtual const std::vector<CBasicObj*>& Selection() const = 0;
  // The view's selection mode: a click on nothing starts a rubber band instead of placing the
  // caret.
  virtual bool InSelectionMode() const = 0;

  // --- Pointer ---------------------------------------------------------------------------------
  virtual void CaptureMouse() = 0;
  virtual void ReleaseMouse() = 0;
  // The 100 ms timer of a drag: a tool starts it when a drag begins and stops it when the drag
  // ends; on each tick the view scrolls when the pointer is outside its client area and sends the
  // tool a mouse move.
  virtual void StartDragTimer() = 0;
  virtual void StopDragTimer() = 0;
  virtual void SetCursorShape(CursorShape shape) = 0;
  // Replaces the dotted outlines drawn over the pages; an empty list removes them.
  virtual void SetFeedback(std::vector<FeedbackOutline> outlines) = 0;

  // --- Collaborators ---------------------------------------------------------------------------
  virtual UndoManager& Undo() = 0;
  // An insertion tool made its object (or gave up): the view goes back to the select tool.
  virtual void ReturnToSelectTool() {}
  // A text box an insertion tool has just made: the view edits it, so that typing fills it.
  virtual void EditNewText(CBasicObj* /*object*/) {}
  // A click on nothing: the text tool places its caret there (`device` in view pixels).
  virtual void PassClickToTextTool(unsigned flags, CPoint device) = 0;
  // The application setting "AltSel" (section "Settings", default 1): true while it is set, so a
  // click reaches objects behind the text only with Alt held; false (AltSel 0) lets every click
  // reach them.
  virtual bool AltSelectsBelowText() const = 0;

  // --- Buttons ---------------------------------------------------------------------------------
  // A switched-on button was pressed inside its outline: the host hears of it.
  virtual void ButtonPressed(CBasicObj& /*button*/) {}
  // The press ended: the button's instructions run.
  virtual void ButtonReleased(CBasicObj& /*button*/) {}

  // --- Form text -------------------------------------------------------------------------------
  // Runs the automatic instruction of a clicked run.
  virtual void RunTextInstruction(const std::string& /*instruction*/) {}
  // Offers `items` (GBK) in a drop-down at the caret; answers the index chosen.
  virtual std::optional<size_t> ChooseFromMenu(const std::vector<std::string>& /*items*/) {
    return std::nullopt;
  }
};

}  // namespace vantre
