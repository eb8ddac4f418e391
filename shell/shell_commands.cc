/*
 * Defines the window's key table and a registry, built once on first use, that pairs each window
 * command id with an action and a state function. MainWindow asks this registry before the
 * component, so these ids never reach the view. Every function takes the window and the id, so one
 * lambda can serve a range of ids. Actions go through MainWindow, its DocumentCommands, the bars'
 * control rules, or the component called with the shell's third handle.
 */
#include "shell/shell_commands.h"

#include <QApplication>
#include <array>

#include "component/document_component.h"
#include "engine/base/gbk.h"
#include "engine/base/ui_services.h"
#include "engine/model/vexa_data.h"
#include "engine/pictures/image.h"
#include "engine/pictures/picture_file.h"
#include "engine/view_core/command_ids.h"
#include "engine/view_core/page_arrangement.h"
#include "shell/about_window.h"
#include "shell/command_bars.h"
#include "shell/control_rules.h"
#include "shell/document_commands.h"
#include "shell/main_window.h"
#include "shell/shell_keys.h"

namespace vantre {
namespace {

// An entry with a third value is a table command first: Ctrl+= and Ctrl+- reach the view while
// their table commands are enabled, and zoom otherwise.
constexpr std::array kShellKeys = {
    ShellKeyEntry{"Ctrl+N", cmd::kAppNew},
    ShellKeyEntry{"Ctrl+O", cmd::kAppOpen},
    ShellKeyEntry{"Ctrl+S", cmd::kAppSave},
    ShellKeyEntry{"Ctrl++", cmd::kAppZoomIn},
    ShellKeyEntry{"Ctrl+=", cmd::kAppZoomIn, cmd::kTableCommand1},
    ShellKeyEntry{"Ctrl+-", cmd::kAppZoomOut, cmd::kTableCommand2},
};

bool HasView(MainWindow& w) { return w.component().ActiveView() != nullptr; }

CommandState Always(MainWindow&, int) { return {}; }
// Changes the document: not while it is read-only.
CommandState WhenEditable(MainWindow& w, int) {
  // ProtectMode 1 blocks only this class, while WhenUnprotected requires 0.
  return {HasView(w) && w.component().document().ProtectMode != 1, false};
}

// Changes the pages: not while the document is protected in any way.
CommandState WhenUnprotected(MainWindow& w, int) {
  return {HasView(w) && w.component().document().ProtectMode == 0, false};
}

// Every per-document call in this file passes this same handle, index 2 of the shell's five.
ComponentInterface HandleOf(MainWindow& w) { return w.state().handles[2]; }

// The page background picture: chosen in the file dialog, shown centred.
void ChoosePageBackground(MainWindow& w) {
  std::optional<std::string> path =
      Ui().AskOpenFileName(Utf8ToGbk("图片文件（*.jpg;*.bmp;*.gif）|*.jpg;*.bmp;*.gif"));
  // A cancelled dialog or an empty name leaves the background unchanged and shows no message.
  if (!path || path->empty()) return;
  // A file that makes no picture would otherwise leave the user guessing.
  if (w.component().SetPageBackground(HandleOf(w), *path, kPictureCentred) != 1)
    Ui().ShowMessage(Utf8ToGbk(kPictureUnreadableMessage), MessageIcon::Warning);
}

}  // namespace

std::span<const ShellKeyEntry> ShellKeys() { return kShellKeys; }

// The first matching entry wins: kAppZoomIn has two keys, and "Ctrl++" is returned for it.
std::string_view ShellKey(int id) {
  for (const ShellKeyEntry& e : kShellKeys) {
    if (e.id == id) return e.keys;
  }
  return {};
}

const ShellCommandRegistry& ShellCommandTable() {
  // A function-local static, so the table is built once, on first call, and is thread-safe by the
  // language's rules.
  static const ShellCommandRegistry table = [] {
    ShellCommandRegistry r;
    // The file.
    r.Add(
        cmd::kAppNew, [](MainWindow& w, int) { w.commands().CmdNew(); }, Always);
    r.Add(
        cmd::kAppOpen, [](MainWindow& w, int) { w.commands().CmdOpen(); }, Always);
    r.Add(
        cmd::kAppSave, [](MainWindow& w, int) { w.commands().CmdSave(); }, Always);
    r.Add(
        cmd::kAppSaveAs, [](MainWindow& w, int) { w.commands().CmdSaveAs(); }, Always);
    r.Add(
        cmd::kAppSaveAsText, [](MainWindow& w, int) { w.commands().CmdSaveAsText(); }, Always);
    r.Add(
        cmd::kAppExit, [](MainWindow& w, int) { w.ExitCommand(); }, Always);
    // The sheet password item opens the file password dialog.
    r.Add(
        cmd::kAppSheetPassword, [](MainWindow& w, int) { w.component().SetFilePassword(); },
        [](MainWindow& w, int) {
          // The sheet password item is only as available as the component's own file password
          // command.
          return CommandState{w.component().QueryCommand(cmd::kFilePassword).enabled, false};
        });
    // The view.
    for (int id = cmd::kAppToolbar1; id <= cmd::kAppToolbar4; ++id) {
      r.Add(
          id, [](MainWindow& w, int id) { w.ToggleToolbar(id - cmd::kAppToolbar1); },
          [](MainWindow& w, int id) {
            return CommandState{true, w.ToolbarShown(id - cmd::kAppToolbar1)};
          });
    }
    // Each id in the range picks the ZoomBoxItems entry at its offset from kAppZoomFirst, and it
    // is checked while the current zoom equals that value.
    r.AddRange(
        cmd::kAppZoomFirst, cmd::kAppZoomLast,
        [](MainWindow& w, int id) {
          w.component().SetZoom(ZoomBoxItems()[id - cmd::kAppZoomFirst].value);
        },
        [](MainWindow& w, int id) {
          return CommandState{HasView(w),
                              HasView(w) && w.component().GetZoom() ==
                                                ZoomBoxItems()[id - cmd::kAppZoomFirst].value};
        });
    for (const bool larger : {true, false}) {
      r.Add(
          larger ? cmd::kAppZoomIn : cmd::kAppZoomOut,
          [larger](MainWindow& w, int) {
            w.component().SetZoom(NextZoomStep(w.component().GetZoom(), larger));
          },
          [larger](MainWindow& w, int) {
            const int zoom = w.component().GetZoom();
            // Disabled at either end of the zoom steps, where NextZoomStep returns the current
            // value.
            return CommandState{HasView(w) && NextZoomStep(zoom, larger) != zoom, false};
          });
    }
    r.Add(
        cmd::kAppRefreshScreen, [](MainWindow& w, int) { w.RepaintAll(); }, Always);
    r.Add(
        cmd::kAppFullScreen, [](MainWindow& w, int) { w.EnterFullScreen(); }, Always);
    // The symbol dialog, which only the control offers.
    r.Add(
        cmd::kAppInsertSymbol, [](MainWindow& w, int) { w.component().InsertSymbol(); },
        [](MainWindow& w, int) {
          return CommandState{w.component().QueryCommand(cmd::kInsertSymbol).enabled, false};
        });
    // Formats the toolbar keeps in step through the shell's own format record.
    r.Add(
        cmd::kAppShading,
        [](MainWindow& w, int) { w.bars().rules().OnFormatButton(w.format_source(), 12); },
        [](MainWindow& w, int) {
          return CommandState{w.component().QueryCommand(cmd::kShading).enabled, false};
        });
    r.Add(
        cmd::kAppFirstLineIndent,
        [](MainWindow& w, int) { w.bars().rules().OnFormatButton(w.format_source(), 21); },
        [](MainWindow& w, int) {
          return CommandState{w.component().QueryCommand(cmd::kTextObjectCommand).enabled, false};
        });
    // The format menu.
    r.Add(
        cmd::kAppPageBackground, [](MainWindow& w, int) { ChoosePageBackground(w); },
        WhenUnprotected);
    r.Add(
        cmd::kAppDeleteTrailingPages,
        [](MainWindow& w, int) { w.component().DeleteTrailingEmptyPages(HandleOf(w)); },
        WhenUnprotected);
    // Tools.
    r.Add(
        cmd::kAppLockSelection,
        [](MainWindow& w, int) { w.component().LockSelection(HandleOf(w), 1); },
        [](MainWindow& w, int id) {
          // Locking also needs a selection, as the component reports it with this handle.
          CommandState s = WhenEditable(w, id);
          s.enabled = s.enabled && w.component().HasSelection(HandleOf(w)) == 1;
          return s;
        });
    r.Add(
        cmd::kAppTrackRevisions,
        [](MainWindow& w, int) {
          DocumentComponent& c = w.component();
          // Turning tracking off also accepts the current revision; turning it on accepts nothing.
          if (c.IsTrackingRevisions(HandleOf(w)) == 1) {
            c.SetTrackRevisions(HandleOf(w), 0);
            c.AcceptCurrentRevision(HandleOf(w));
          } else {
            c.SetTrackRevisions(HandleOf(w), 1);
          }
        },
        [](MainWindow& w, int id) {
          CommandState s = WhenEditable(w, id);
          // The checkmark follows the tracking state even when the item is disabled.
          s.checked = w.component().IsTrackingRevisions(HandleOf(w)) == 1;
          return s;
        });
    // Help.
    r.Add(
        cmd::kAppAbout, [](MainWindow& w, int) { ShowAboutWindow(&w); }, Always);
    return r;
  }();
  return table;
}

}  // namespace vantre
