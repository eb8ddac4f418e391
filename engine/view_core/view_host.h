// What a sheet's view asks of the frame around it (and, through the frame, of the control that
// hosts the component). The frame implements it; view tests use a recording double.
#pragma once

#include <string>

#include "engine/view_core/command_target.h"

namespace vantre {

// Event codes the view reports to the control.
enum ControlEvent : int {
  kEventLButtonDown = 1,
  kEventLButtonDblClk = 2,
  kEventLButtonUp = 3,
  kEventFormulaCellEntered = 12,
  kEventButtonPressed = 13,  // `text`: the button's object name
  kEventKeyDown = 15,
  kEventCtrlKey = 16,
  kEventRButtonDown = 17,
  kEventUserMenuItem = 18,
};

class ViewHost {
 public:
  virtual ~ViewHost() = default;
  // Repaints the rulers when the page origin, the zoom or the visible range they show changed.
  virtual void RefreshRulers() = 0;
  // Asks every menu item and toolbar button for its state again.
  virtual void RefreshCommandStates() = 0;
  // Reports an event to the control: `code` is a ControlEvent; for keys `key` is the Windows
  // virtual-key code and `flags` the key flags; for code 18 `text` is the item's text (GBK).
  virtual void NotifyControl(int code, int key, unsigned flags, const std::string& text) = 0;
  // Reports an event about a formula cell (12: its editing begins) with the cell's formula and the
  // text it shows (GBK). Hosts that do not pass these on ignore them.
  virtual void NotifyFormulaCell(int code, const std::string& formula,
                                 const std::string& displayed) {
    (void)code;
    (void)formula;
    (void)displayed;
  }
  // The control's menu property: 1 the built-in context menu, 2 the user menu file, else none.
  virtual int ContextMenuMode() const = 0;
  // The user menu file the control names (UTF-8 path), empty when none.
  virtual std::string UserMenuFile() const = 0;
  // Carries out a command id through the frame's routing (view first, then frame; disabled
  // commands dropped). Context menus and accelerators send their ids here.
  virtual void SendCommand(int id) = 0;
  // --- What the instructions of form fields and buttons ask of the frame. They are posted: they
  // run once the click that ran the instruction has been handled, since they may replace the view.
  // The defaults carry out a command at once and do nothing else.
  virtual void PostCommand(int id) { SendCommand(id); }
  // Activates the worksheet named `name` (GBK).
  virtual void PostActivateSheet(const std::string& name) { (void)name; }
  // Opens the native document at `path` (UTF-8) in place of this one.
  virtual void PostOpenDocument(const std::string& path) { (void)path; }
  virtual void Beep() {}
  // The state a command's menu item shows, as the routing answers it; context menus ask before
  // they open. Hosts without routing offer everything.
  virtual CommandState QueryCommand(int id) {
    (void)id;
    return {};
  }
};

}  // namespace vantre
