/*
 * Routes command ids to one of two unowned targets and holds the frame's fixed accelerator table.
 * TargetOf asks the view before the frame, so a view that handles an id shadows the frame's
 * handler for it. Update and Send both go through TargetOf, and Send asks that same target's
 * UpdateCommand before ExecuteCommand, so a command reported as disabled is never executed.
 */
#include "engine/frame/command_router.h"

#include <array>

#include "engine/view_core/command_ids.h"

namespace vantre {

CommandTarget* CommandRouter::TargetOf(int id) const {
  if (view_ && view_->HandlesCommand(id)) return view_;
  if (frame_ && frame_->HandlesCommand(id)) return frame_;
  return nullptr;
}

CommandState CommandRouter::Update(int id) const {
  CommandTarget* target = TargetOf(id);
  // With no target the item is both disabled and unchecked, so a menu greys out every id nobody
  // handles.
  if (!target) return {.enabled = false, .checked = false};
  return target->UpdateCommand(id);
}

bool CommandRouter::Send(int id) const {
  CommandTarget* target = TargetOf(id);
  // The enabled state is checked again on every send, not taken from a menu's last shown state,
  // because accelerators and posted commands call Send directly without any menu update.
  if (!target || !target->UpdateCommand(id).enabled) return false;
  target->ExecuteCommand(id);
  return true;
}

namespace {

// Several keys may send one id (Ctrl+C and Ctrl+Ins both copy, F9 and Ctrl+P both print).
// COFrame::InstallAccelerators turns each key text into a QKeySequence.
constexpr std::array kAccelerators = {
    Accelerator{"Ctrl+A", cmd::kEditSelectAll},
    Accelerator{"Ctrl+B", cmd::kBold},
    Accelerator{"Ctrl+I", cmd::kItalic},
    Accelerator{"Ctrl+U", cmd::kUnderline},
    Accelerator{"Ctrl+L", cmd::kAlignLeft},
    Accelerator{"Ctrl+E", cmd::kAlignCenter},
    Accelerator{"Ctrl+R", cmd::kAlignRight},
    Accelerator{"Ctrl+J", cmd::kAlignJustify},
    Accelerator{"Alt+T", cmd::kSuperscript},
    Accelerator{"Alt+B", cmd::kSubscript},
    Accelerator{"Ctrl+C", cmd::kEditCopy},
    Accelerator{"Ctrl+Ins", cmd::kEditCopy},
    Accelerator{"Ctrl+X", cmd::kEditCut},
    Accelerator{"Shift+Del", cmd::kEditCut},
    Accelerator{"Ctrl+V", cmd::kEditPaste},
    Accelerator{"Shift+Ins", cmd::kEditPaste},
    Accelerator{"Ctrl+Z", cmd::kEditUndo},
    Accelerator{"Alt+Backspace", cmd::kEditUndo},
    Accelerator{"Ctrl+Y", cmd::kEditRedo},
    Accelerator{"Ctrl+F", cmd::kEditFind},
    Accelerator{"Ctrl+H", cmd::kEditReplace},
    Accelerator{"Ctrl+P", cmd::kPrint},
    Accelerator{"F9", cmd::kPrint},
    Accelerator{"F8", cmd::kPrintPreview},
    Accelerator{"F5", cmd::kPreviousSheet},
    Accelerator{"F6", cmd::kNextSheet},
    Accelerator{"Ins", cmd::kOverwriteToggle},
    Accelerator{"Ctrl+[", cmd::kFontSmaller},
    Accelerator{"Ctrl+]", cmd::kFontLarger},
    Accelerator{"Ctrl+=", cmd::kTableCommand1},
    Accelerator{"Ctrl+-", cmd::kTableCommand2},
    Accelerator{"Alt+=", cmd::kTableCommand3},
    Accelerator{"Alt+-", cmd::kTableCommand4},
    Accelerator{"Shift+Tab", cmd::kObjectKeyBackTab},
    Accelerator{"Alt+Home", cmd::kObjectKeyHome},
    Accelerator{"Alt+End", cmd::kObjectKeyEnd},
    Accelerator{"Alt+PgUp", cmd::kObjectKeyPageUp},
    Accelerator{"Alt+PgDown", cmd::kObjectKeyPageDown},
    Accelerator{"Ctrl+Return", cmd::kTableCtrlEnter},
    Accelerator{"Ctrl+M", cmd::kTextObjectCommand},
    Accelerator{"Ctrl+O", cmd::kTextObjectCommand2},
};

}  // namespace

// The table has static storage, so the returned span stays valid for the whole run of the program.
std::span<const Accelerator> FrameAccelerators() { return kAccelerators; }

}  // namespace vantre
