// What the sheet controller needs from the window that shows the sheet: its size, repaints, the
// scroll bars, the pointer's shape and the drag timer, the caret's blinking and the input method,
// the system clipboard and menus. The Qt view implements it; controller tests use a recording
// double. Rectangles and points are client pixels.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "engine/base/geometry.h"
#include "engine/objects/cursor_shape.h"
#include "engine/view_core/menu_model.h"

namespace vantre {

class CBasicObj;

// Text as the clipboard holds it.
struct ClipboardText {
  std::vector<uint8_t> formatted;  // empty when the clipboard has no formatted text
  std::string plain;               // GBK; empty when the clipboard has no text
};

class SheetWindow {
 public:
  virtual ~SheetWindow() = default;

  virtual CSize ClientSize() const = 0;
  virtual void Repaint() = 0;
  virtual void RepaintRect(const CRect& rect) = 0;
  // The scroll position or range changed: the bars follow.
  virtual void ScrollBarsChanged() = 0;
  virtual void SetCursorShape(CursorShape shape) = 0;
  virtual void StartDragTimer() = 0;
  virtual void StopDragTimer() = 0;

  // The text tool's caret moved or its text changed: it shows at once and blinks afresh; with
  // `tellInputMethod` the input method is told where it is now.
  virtual void CaretMoved(bool tellInputMethod) = 0;
  // No caret to blink (another tool, a new document).
  virtual void CaretHidden() = 0;
  // Completes an input-method composition in progress (the caret is about to move elsewhere).
  virtual void CommitComposition() = 0;
  // Drops a composition without completing it (a new document).
  virtual void DropComposition() = 0;

  virtual bool ClipboardHasText() = 0;
  virtual bool ClipboardHasObjects() = 0;
  virtual ClipboardText ReadClipboardText() = 0;
  virtual void PutTextOnClipboard(const std::vector<uint8_t>& formatted,
                                  const std::string& plain) = 0;
  virtual std::vector<uint8_t> ClipboardObjectBytes() = 0;
  virtual void PutObjectsOnClipboard(const std::vector<CBasicObj*>& objects) = 0;
  // The page format ("TablePage"): its bytes, empty when the clipboard holds no page. Without a
  // system clipboard there is none.
  virtual void PutPageOnClipboard(const std::vector<uint8_t>& bytes) { (void)bytes; }
  virtual std::vector<uint8_t> ClipboardPageBytes() { return {}; }

  // Shows `menu` at `at` and answers the chosen command, 0 for none.
  virtual int ShowMenu(const Menu& menu, CPoint at) = 0;
};

}  // namespace vantre
