// DocumentComponent, the office document control: everything the shell (and vantre-cli) does to a
// document goes through its command set. Each command either sends a command id to the active view,
// where the frame's routing delivers it (view first, then frame; a disabled or unhandled command is
// dropped and the command answers 0), or calls one engine operation directly, or reads one piece of
// engine state.
//
// The component owns the document. It works without a window (vantre-cli, tests): then there is no
// view, every command that goes to the view answers 0, and the document commands (open, save, save
// a copy, new, page count, page pictures) work on the document directly. CreateWindow() makes the
// control's window with the frame in it; from then on the frame's views show the same document.
//
// Handle-level commands take a ComponentInterface first; a null one shows "指定的接口为空!" and the
// command answers kNullInterface (or an empty value) without touching anything.
#pragma once

#include <QPointer>
#include <QWidget>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "component/component_interface.h"
#include "engine/view_core/command_target.h"

namespace vantre {

class COFrame;
class CTableView;
class CVexaData;
class DocumentSession;
class HeadlessDocumentView;

// What the component raises to its host: code 1 press, 2 double click, 3 release, 9 and 10 before
// and after a save, 11/12/14 formula cells, 13 a button, 15 and 16 keys, 18 a user menu item.
struct ComponentEvent {
  int code = 0;
  int key = 0;         // 15, 16: the Windows virtual-key code
  unsigned flags = 0;  // 15, 16: the key flags (16 forces the flag on)
  std::string text;    // 4, 13, 18 and the formula of 11, 12, 14 (GBK)
  std::string text2;   // 11, 12, 14: the displayed text (GBK)
};

// The answer of a handle-level command given a null handle.
constexpr int kNullInterface = -1;

class DocumentComponent {
 public:
  DocumentComponent();
  ~DocumentComponent();
  DocumentComponent(const DocumentComponent&) = delete;
  DocumentComponent& operator=(const DocumentComponent&) = delete;

  // --- The control's window ---
  // Makes the control's window as a child of `parent`, with the frame filling it; the frame's
  // first view shows the document. Needs a QApplication. Answers the window (owned by `parent`, or
  // by the caller when `parent` is null); calling it again answers the same window.
  QWidget* CreateWindow(QWidget* parent);
  QWidget* window() const { return window_; }
  COFrame* frame() const { return frame_guard_ ? frame_raw_ : nullptr; }
  // The frame's active view when it is a table view; null without a window.
  CTableView* ActiveView() const;

  CVexaData& document() { return *doc_; }
  // The session of the frame when there is a window, else the component's own headless one.
  DocumentSession& session();

  // --- Events ---
  using EventHandler = std::function<void(const ComponentEvent&)>;
  void set_event_handler(EventHandler handler) { event_handler_ = std::move(handler); }
  // Called whenever the view says its commands' states may have changed (a click, a key, typing,
  // a zoom): the host's toolbars and boxes follow.
  void set_on_states_changed(std::function<void()> changed) {
    states_changed_ = std::move(changed);
  }

  // --- Properties ---
  bool ShowHorizontalRuler() const;
  void SetShowHorizontalRuler(bool shown);
  bool ShowVerticalRuler() const;
  void SetShowVerticalRuler(bool shown);
  int ContextMenuMode() const { return context_menu_mode_; }
  void SetContextMenuMode(int mode);
  bool UseOwnPrintDialog() const { return use_own_print_dialog_; }
  void SetUseOwnPrintDialog(bool flag) { use_own_print_dialog_ = flag; }
  const std::string& UserMenuFile() const { return user_menu_file_; }
  // Keys (portable text, "Ctrl+O") the host's own commands answer; the frame leaves them alone.
  void LeaveKeysToHost(std::vector<std::string> keys);
  // The two design properties nothing reads.
  int design_value1 = 0;
  int design_value2 = 1;

  // --- Document and file (paths UTF-8, passwords GBK) ---
  // A given `flagA` (whatever its value) means no open dialog; `flagB` given means no password
  // prompt.
  int OpenDocument(const std::string& path, const std::string& password = {},
                   std::optional<bool> flagA = {}, std::optional<bool> flagB = {});
  int SaveDocument(const std::string& path);
  int SaveDocumentCopy(const std::string& path);
  // Writes the document's body text to `path` as a text file (body_text_export.h); the document's
  // own path and modified flag do not change. A failed write says why and answers 0.
  int SaveTextCopy(const std::string& path);
  void NewDocument();
  int IsModified() const;
  // The user chose to lose the changes: the document counts as unmodified, so the open or new
  // document that replaces it asks nothing more.
  void DiscardChanges();
  int SaveToFtp(const std::string& server, const std::string& remoteName,
                const std::string& user = "anonymous", const std::string& password = {});
  // 1 done (also when the dialog was cancelled), 0 when the protection's password was not given.
  int ProtectDocument();
  void SetFilePassword();
  // "文件信息": the document-information dialog.
  int ShowDocumentInfo();
  void Print(bool ownDialog = false);
  void PrintPreview();
  void PrintSetup();

  // --- Editing ---
  int Undo();
  int Redo();
  int Cut();
  int Copy();
  int Paste();
  int DeleteSelection();
  int SelectAll();
  int Find();
  int Replace();
  int InsertDateTime();
  int PageNumberDialog();
  int InsertSymbol();
  int FillData();

  // --- Character and paragraph format ---
  CharFormatRecord GetCharFormat() const;
  void SetCharFormat(const CharFormatRecord& record);
  std::vector<std::string> GetFontNames() const;  // GBK
  void ChooseTextColour(uint32_t colourOrDialog);
  int GetShading() const;
  void SetShading(int flag);
  int GrowFont();
  int ShrinkFont();
  int GetAlignment() const;
  void SetAlignment(int alignment);
  int GetFirstLineIndent() const;
  void SetFirstLineIndent(int flag);
  int GetScript() const;
  void SetScript(int script);
  int FontDialog();
  int ParagraphDialog();

  // --- View ---
  int GetZoom() const;
  void SetZoom(int percent);

  // --- Objects (handle-level) ---
  int InsertObject(ComponentInterface h, int kind);
  int InsertPictureFile(ComponentInterface h, int x1, int y1, int x2, int y2,
                        const std::string& path);
  int AlignLeft(ComponentInterface h);
  int AlignRight(ComponentInterface h);
  int AlignTop(ComponentInterface h);
  int AlignBottom(ComponentInterface h);
  int CenterHorizontally(ComponentInterface h);
  int CenterVertically(ComponentInterface h);
  int EqualHorizontalSpacing(ComponentInterface h);
  int EqualVerticalSpacing(ComponentInterface h);
  int ObjectProperties(ComponentInterface h);
  int LockSelectionAbsolute(ComponentInterface h);
  int BringToTop(ComponentInterface h);
  int SendToBottom(ComponentInterface h);
  int MoveUpOneLayer(ComponentInterface h);
  int MoveDownOneLayer(ComponentInterface h);
  int SameWidth(ComponentInterface h);
  int SameHeight(ComponentInterface h);
  int SameSize(ComponentInterface h);
  int Group(ComponentInterface h);
  int Ungroup(ComponentInterface h);
  int LockSelection(ComponentInterface h, int flag);
  int GetCurrentObjectKind(ComponentInterface h) const;
  int HasSelection(ComponentInterface h) const;
  int HasTwoSelected(ComponentInterface h) const;
  int HasThreeSelected(ComponentInterface h) const;
  int CanBringToTop(ComponentInterface h) const;
  int CanSendToBottom(ComponentInterface h) const;
  int CanMoveDown(ComponentInterface h) const;

  // --- Pages and sheets (handle-level) ---
  int EditHeader(ComponentInterface h);
  int EditFooter(ComponentInterface h);
  int AddBlankPage(ComponentInterface h);
  int DeletePage(ComponentInterface h);
  int DeleteTrailingEmptyPages(ComponentInterface h);
  int GetPageCount(ComponentInterface h) const;
  int SetPageBackground(ComponentInterface h, const std::string& picturePath, int mode);
  // Page from 1; scale percent clamped to 10..400; a BMP file whatever the extension.
  int ExportPageImage(ComponentInterface h, const std::string& path, int page, int scale,
                      bool mirror);
  int PageSetup(ComponentInterface h);
  int InsertSheet(ComponentInterface h, int where);
  int PasteSheet(ComponentInterface h, int where);
  int CopySheet(ComponentInterface h);
  int DeleteSheet(ComponentInterface h);
  int RenameSheet(ComponentInterface h);

  // --- Tables (handle-level) ---
  int DrawTable(ComponentInterface h);
  int EraseTableLines(ComponentInterface h);
  int MergeCells(ComponentInterface h);
  int SplitCell(ComponentInterface h);
  int SplitTableHorizontally(ComponentInterface h);
  int SplitTableVertically(ComponentInterface h);
  int MergeTablesHorizontally(ComponentInterface h);
  int MergeTablesVertically(ComponentInterface h);
  int InsertRow(ComponentInterface h, int where = 2);
  int InsertColumn(ComponentInterface h, int where);
  int DeleteRow(ComponentInterface h);
  int DeleteColumn(ComponentInterface h);
  int EqualRowHeights(ComponentInterface h);
  int EqualColumnWidths(ComponentInterface h);
  int SortTable(ComponentInterface h);
  int TableFormat(ComponentInterface h);
  int InputFormula(ComponentInterface h);
  int InsertCellComment(ComponentInterface h);
  int FillCells(ComponentInterface h, int mode);
  int ViewFillSequence(ComponentInterface h);
  int SetCellVerticalAlignment(ComponentInterface h, const std::string& alias, int n);
  int IsTableCurrent(ComponentInterface h) const;
  int HasSingleCell(ComponentInterface h) const;
  int HasCellRange(ComponentInterface h) const;
  int CanDeleteRow(ComponentInterface h) const;
  int CanDeleteColumn(ComponentInterface h) const;
  int CanSplitTableHorizontally(ComponentInterface h) const;
  int CanSplitTableVertically(ComponentInterface h) const;
  int CanMergeTablesHorizontally(ComponentInterface h) const;
  int CanMergeTablesVertically(ComponentInterface h) const;
  int CanFillCells(ComponentInterface h) const;

  // --- Data binding (handle-level) ---
  int SetFieldNames(ComponentInterface h, const std::string& list);
  std::string GetCellValue(ComponentInterface h, const std::string& alias) const;
  int SetCellValue(ComponentInterface h, const std::string& alias, const std::string& text);
  int SetCellKind(ComponentInterface h, const std::string& alias, int kind);
  // The current sheet's field names as SetFieldNames left them.
  std::vector<std::string> FieldNames() const;

  // --- Revision marks (handle-level) ---
  int IsTrackingRevisions(ComponentInterface h) const;
  int SetTrackRevisions(ComponentInterface h, int flag);
  int AcceptCurrentRevision(ComponentInterface h);
  int AcceptRejectRevisions(ComponentInterface h);

  // --- Handles ---
  ComponentInterface GetInterface() { return ComponentInterface{this}; }
  static int IsNullInterface(ComponentInterface h) { return h.IsNull() ? 1 : 0; }

  // Sends `id` to the active view through the frame's routing: 1 when it was carried out, 0 when
  // there is no view or the routing refused it.
  int SendToView(int id);
  // The state of `id`'s menu item as the routing answers it (view first, then frame); disabled
  // without a view, so an item is never clickable while its command would be dropped.
  CommandState QueryCommand(int id) const;
  // The current page of the current sheet, from 1; 0 without a view.
  int CurrentPageNumber() const;
  // Raises an event to the host.
  void Raise(const ComponentEvent& event);

 private:
  // False, after telling the user, for a null handle.
  static bool CheckHandle(ComponentInterface h);
  int SendChecked(ComponentInterface h, int id);
  std::vector<class CBasicObj*> SelectedObjects() const;
  // The cell of the current sheet whose alias is `alias` (a field name, or a qualified cell name).
  class CTableCell* CellByAlias(const std::string& alias) const;
  // After cells changed from outside the view: laid out, their dependents recomputed, redrawn.
  void AfterCellsChanged(const std::vector<class CTableCell*>& cells);

  std::unique_ptr<CVexaData> doc_;
  std::unique_ptr<HeadlessDocumentView> headless_view_;
  std::unique_ptr<DocumentSession> headless_session_;
  QPointer<QWidget> window_;
  COFrame* frame_raw_ = nullptr;
  QPointer<QWidget> frame_guard_;  // becomes null when the frame's window goes
  EventHandler event_handler_;
  std::function<void()> states_changed_;
  bool hor_ruler_ = true;
  bool ver_ruler_ = true;
  int context_menu_mode_ = 1;
  bool use_own_print_dialog_ = false;
  std::string user_menu_file_;
  std::vector<std::string> host_keys_;
  // Field names per sheet (compared only; a replaced document's sheets are never looked up).
  std::map<const class CWorkForm*, std::vector<std::string>> field_names_;
};

}  // namespace vantre
