/*
 * Routes numeric commands to the view first and then the frame, and holds the fixed tables of
 * accelerators and frame menu commands. TargetOf picks the handler, Update asks it for the enabled
 * and checked state, and Send executes only when that state says enabled. The tables are constexpr
 * arrays handed out as spans, so they cannot change at run time.
 */
#include "engine/view/command_router.h"

#include <array>

#include "engine/view/command_ids.h"

namespace vantre {

CommandTarget* CommandRouter::TargetOf(int id) const {
  // The view wins over the frame for an id both handle; either pointer may be null, and an id
  // neither handles has no target.
  if (view_ && view_->HandlesCommand(id)) return view_;
  if (frame_ && frame_->HandlesCommand(id)) return frame_;
  return nullptr;
}

CommandState CommandRouter::Update(int id) const {
  CommandTarget* target = TargetOf(id);
  // An unhandled id reports disabled and unchecked, so callers see it as unavailable.
  if (!target) return {.enabled = false, .checked = false};
  return target->UpdateCommand(id);
}

bool CommandRouter::Send(int id) const {
  CommandTarget* target = TargetOf(id);
  // Send asks UpdateCommand itself rather than relying on an earlier Update, so a command disabled
  // at the moment of sending is refused and Send returns false even though its target handles it.
  if (!target || !target->UpdateCommand(id).enabled) return false;
  target->ExecuteCommand(id);
  return true;
}

namespace {

// Several keys may lead to one command (Ctrl+C and Ctrl+Ins both copy, Ctrl+P and F9 both print),
// but each key string appears once; the shortcut texts in the right-button menu for undo, redo,
// cut, copy and paste name keys from this table.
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
    Accelerator{"Shift+Left", cmd::kExtendLeft},
    Accelerator{"Shift+Right", cmd::kExtendRight},
    Accelerator{"Shift+Up", cmd::kExtendUp},
    Accelerator{"Shift+Down", cmd::kExtendDown},
    Accelerator{"Ctrl+Shift+Home", cmd::kExtendToTextStart},
    Accelerator{"Ctrl+Shift+End", cmd::kExtendToTextEnd},
    Accelerator{"Shift+End", cmd::kExtendToLineEnd},
    Accelerator{"Shift+Home", cmd::kExtendToLineStart},
    Accelerator{"Ctrl+Home", cmd::kCaretToTextStart},
    Accelerator{"Ctrl+End", cmd::kCaretToTextEnd},
    Accelerator{"Shift+Tab", cmd::kObjectKeyBackTab},
    Accelerator{"Alt+Home", cmd::kObjectKeyHome},
    Accelerator{"Alt+End", cmd::kObjectKeyEnd},
    Accelerator{"Alt+PgUp", cmd::kObjectKeyPageUp},
    Accelerator{"Alt+PgDown", cmd::kObjectKeyPageDown},
    Accelerator{"Ctrl+Return", cmd::kTableCtrlEnter},
    Accelerator{"Ctrl+M", cmd::kTextObjectCommand},
    Accelerator{"Ctrl+O", cmd::kTextObjectCommand2},
};

// Pairs each frame command with its menu label, an & before the access key letter; these labels
// are handed out as written, while the context menu converts its labels with Utf8ToGbk.
constexpr std::array kFrameCommands = {
    FrameCommand{cmd::kHorizontalRuler, "水平标尺(&H)"},
    FrameCommand{cmd::kVerticalRuler, "垂直标尺(&V)"},
    FrameCommand{cmd::kRulerScale, "刻度尺(&A)"},
    FrameCommand{cmd::kRulerRowColumnLabels, "行列标识(&B)"},
    FrameCommand{cmd::kRulerTableHeader, "显示表头(&C)"},
    FrameCommand{cmd::kInsertSheetAtEnd, "在最后插入工作表(&L)"},
    FrameCommand{cmd::kInsertSheetBefore, "在前插入工作表(&B)"},
    FrameCommand{cmd::kInsertSheetAfter, "在后插入工作表(&A)"},
    FrameCommand{cmd::kCopySheet, "复制工作表(&C)"},
    FrameCommand{cmd::kPasteSheetAtEnd, "在最后粘贴工作表(&L)"},
    FrameCommand{cmd::kPasteSheetBefore, "在前粘贴工作表(&B)"},
    FrameCommand{cmd::kPasteSheetAfter, "在后粘贴工作表(&A)"},
    FrameCommand{cmd::kDeleteSheet, "删除工作表(&D)"},
    FrameCommand{cmd::kRenameSheet, "重命名(&R)"},
    FrameCommand{cmd::kPreviousSheet, ""},
    FrameCommand{cmd::kNextSheet, ""},
    FrameCommand{cmd::kFileNew, "新建(&N)..."},
    FrameCommand{cmd::kFileOpen, "打开(&O)..."},
    FrameCommand{cmd::kFileSave, "保存(&S)"},
    FrameCommand{cmd::kFileSaveAs, "另存为(&A)..."},
    FrameCommand{cmd::kPrintSetup, "设置打印机(&R)..."},
    FrameCommand{cmd::kPrintPreview, "打印预览(&V)"},
    FrameCommand{cmd::kExportPageBitmaps, "输出页面位图(&B)"},
    FrameCommand{cmd::kFilePassword, "设置文件密码(&W)..."},
    FrameCommand{cmd::kFileInfo, "文件信息(&I)..."},
    FrameCommand{cmd::kProtectDocument, "保护文档(&M)..."},
};

}  // namespace

// Both accessors return views onto static arrays, so the spans stay valid for the program's whole
// run.
std::span<const Accelerator> FrameAccelerators() { return kAccelerators; }

std::span<const FrameCommand> FrameCommands() { return kFrameCommands; }

}  // namespace vantre
