// COFrame, the component's frame window: it owns the document (or works on one it is given), keeps
// one view per sheet that has been shown, lays out the rulers, the sheet-tab strip and the scroll
// bars around the visible view, and routes every command id to the active view first and then to
// its own table (sheets, rulers, New, Open, Save, page pictures).
#pragma once

#include <QWidget>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/frame/command_router.h"
#include "engine/frame/sheet_pane.h"
#include "engine/view_core/command_target.h"
#include "engine/view_core/menu_model.h"
#include "engine/view_core/view_host.h"

namespace vantre {

class CVexaData;
class CWorkForm;
class DocumentSession;
class RulerBar;
class SheetTabs;
class WindowDocumentView;

// Where a new or pasted sheet goes, relative to the current one.
enum class SheetPlace { AtEnd, Before, After };

class COFrame : public QWidget, public CommandTarget, public ViewHost {
 public:
  // Works on `doc` when given (not owned), else on a document of its own. `makePane` makes the
  // sheet views: TableViewPaneFactory() in the editor (table_view_pane.h), stand-ins in tests.
  explicit COFrame(SheetPaneFactory makePane, QWidget* parent = nullptr, CVexaData* doc = nullptr);
  ~COFrame() override;

  CVexaData& document() { return *doc_; }
  DocumentSession& session() { return *session_; }
  // The window side of opening, saving and New, as DocumentSession drives it.
  WindowDocumentView& document_view() { return *document_view_; }

  // --- Commands ---
  // Routed: the view first, then the frame; a disabled command is dropped. Answers whether it ran.
  bool Send(int id) { return router_.Send(id); }
  CommandState Query(int id) const { return router_.Update(id); }
  // Commands whose dialogs live in other parts of the component (printer set-up, preview, document
  // information, protection) run through hooks; without one they are disabled.
  void SetCommandHook(int id, std::function<void()> hook);
  bool HasCommandHook(int id) const;
  void RunCommandHook(int id);

  // The sheet-tab strip's menu with each item's state as the routing answers it now.
  Menu SheetTabMenuNow() const;

  bool HandlesCommand(int id) const override;
  CommandState UpdateCommand(int id) override;
  void ExecuteCommand(int id) override;

  // --- ViewHost ---
  void RefreshRulers() override;
  void RefreshCommandStates() override;
  void NotifyControl(int code, int key, unsigned flags, const std::string& text) override;
  void NotifyFormulaCell(int code, const std::string& formula,
                         const std::string& displayed) override;
  int ContextMenuMode() const override { return context_menu_mode_; }
  std::string UserMenuFile() const override { return user_menu_file_; }
  void SendCommand(int id) override { Send(id); }
  CommandState QueryCommand(int id) override { return Query(id); }
  void PostCommand(int id) override;
  void PostActivateSheet(const std::string& name) override;
  void PostOpenDocument(const std::string& path) override;
  void Beep() override;

  // The control's side: event sink, menu property and user menu file. `text2` is the displayed text
  // of a formula cell's events, empty for the others.
  using ControlSink = std::function<void(int code, int key, unsigned flags, const std::string& text,
                                         const std::string& text2)>;
  void set_control_sink(ControlSink sink) { control_sink_ = std::move(sink); }
  void set_on_command_states(std::function<void()> refresh) {
    on_command_states_ = std::move(refresh);
  }
  void set_context_menu_mode(int mode) { context_menu_mode_ = mode; }
  void set_user_menu_file(std::string path) { user_menu_file_ = std::move(path); }
  // Keys (portable text, "Ctrl+O") the host window's own commands answer: the frame's accelerators
  // on them are switched off, so no key means two things while the view has the focus.
  void LeaveKeysToHost(const std::vector<std::string>& keys);

  // --- Sheets ---
  int current_sheet() const;
  // Read-only or form-filling protection: the sheets stay as they are.
  bool IsProtected() const;
  SheetPane* active_pane() const { return active_; }
  // The view of the sheet at `index`, when it has been made.
  SheetPane* PaneOfSheet(int index) const;
  // The window identifier of that view: 59648 for the visible one; -1 without a view.
  int PaneIdOfSheet(int index) const;
  // Shows the sheet at `index`; asks for its sheet password when `askPassword`. False when the
  // index is out of range or the prompt was cancelled.
  bool ShowSheet(int index, bool askPassword = true);
  // The activate message: by index, or by name (GBK; "工作表不存在!" when no sheet has it).
  bool ActivateSheet(int index) { return ShowSheet(index); }
  bool ActivateSheetByName(const std::string& name);
  // The insert message; `given` is taken into the document (a pasted sheet), else a new sheet is
  // made. Nothing happens while the document is protected.
  bool InsertSheet(SheetPlace place, std::unique_ptr<CWorkForm> given = nullptr);
  bool CopySheet();
  bool PasteSheet(SheetPlace place);
  bool ClipboardHasSheet() const;
  bool DeleteSheet();
  // Asks for the name with the dialog (or `ask_sheet_name` when set) and renames.
  bool RenameSheet();
  // Renames the current sheet to `name` (GBK), moving its data file along.
  bool RenameSheetTo(const std::string& name);
  // Replaces the rename dialog (tests).
  void set_ask_sheet_name(
      std::function<std::optional<std::string>(const std::string& current)> ask) {
    ask_sheet_name_ = std::move(ask);
  }
  // Asks for a file name and writes the current sheet's pages as BMP pictures.
  bool ExportPageImages();

  // Makes the windows match the document after its content was replaced or emptied: views of
  // sheets that are gone are dropped, the tabs rebuilt, and the current sheet shown (no password).
  void SyncWithDocument();
  // Drops every view (their sheets are about to be replaced).
  void DropAllViews();

  // --- Rulers and layout ---
  bool horizontal_ruler_shown() const { return hor_ruler_shown_; }
  bool vertical_ruler_shown() const { return ver_ruler_shown_; }
  void SetRulerShown(bool horizontal, bool shown);
  int ruler_mode() const { return ruler_mode_; }
  void SetRulerMode(int mode);
  RulerBar* horizontal_ruler() const { return hor_ruler_; }
  RulerBar* vertical_ruler() const { return ver_ruler_; }
  SheetTabs* sheet_tabs() const { return tabs_; }
  QWidget* size_box() const { return size_box_; }
  int tab_strip_width() const { return tab_width_; }
  void RecalcLayout();

 protected:
  void resizeEvent(QResizeEvent* event) override;

 private:
  struct PaneEntry {
    CWorkForm* sheet;
    std::unique_ptr<SheetPane> pane;
    int id;
  };

  // Where the bars and the view go: rulers top and left, the tab strip and the horizontal bar in
  // the bottom row, the vertical bar at the right, the size box in the corner, the view between.
  struct Layout {
    QRect hor_ruler, ver_ruler, tabs, hor_bar, ver_bar, size_box, view;
  };
  Layout ComputeLayout(bool hasView) const;
  PaneEntry* EntryOf(const CWorkForm* sheet);
  const PaneEntry* EntryOf(const CWorkForm* sheet) const;
  // Makes the sheet's view when it has none; null when the factory made none.
  PaneEntry* EnsurePane(CWorkForm* sheet);
  // Makes `entry` the visible, active view carrying 59648.
  void MakeActive(PaneEntry* entry);
  // A view is destroyed once control has left whatever called into it (a view may send the command
  // that drops it).
  void RetirePane(std::unique_ptr<SheetPane> pane);
  // Shows or hides a view together with the scroll bars it made.
  void SetPaneVisible(SheetPane* pane, bool visible);
  void RefreshTabs();
  void InstallAccelerators();
  // The actions of the accelerator table.
  std::vector<QAction*> accelerators_;

  std::unique_ptr<CVexaData> own_doc_;
  CVexaData* doc_;
  SheetPaneFactory make_pane_;
  std::vector<PaneEntry> panes_;
  std::vector<std::unique_ptr<SheetPane>> retired_;
  SheetPane* active_ = nullptr;
  CommandRouter router_;
  std::unique_ptr<WindowDocumentView> document_view_;
  std::unique_ptr<DocumentSession> session_;

  RulerBar* hor_ruler_;
  RulerBar* ver_ruler_;
  int ruler_mode_ = 0;
  bool hor_ruler_shown_ = true;
  bool ver_ruler_shown_ = true;
  SheetTabs* tabs_;
  int tab_width_ = 350;
  QWidget* size_box_;

  std::map<int, std::function<void()>> hooks_;
  std::function<std::optional<std::string>(const std::string&)> ask_sheet_name_;
  ControlSink control_sink_;
  std::function<void()> on_command_states_;
  int context_menu_mode_ = 1;
  std::string user_menu_file_;
};

}  // namespace vantre
