// What a sheet's view decides, without a window: the pages at a zoom and the scrolling, the current
// page, the current tool and when it changes, the selection, the document's protection (mode 1
// read-only, mode 2 form filling), keys and characters turned into tool calls, the drag timer's
// ticks, the object clipboard and the view's commands. The window (SheetWindow) translates events,
// paints, blinks the caret, talks to the input method and the system clipboard and shows menus.
//
// The controller owns the text tool: typing anywhere or a click on nothing makes it current, and it
// stays so until another tool is chosen or a click lands on an object that is not text.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/base/geometry.h"
#include "engine/tools/document_cell_recalculator.h"
#include "engine/tools/draw_tool.h"
#include "engine/tools/shape_tools.h"
#include "engine/tools/tool_view.h"
#include "engine/view_core/command_target.h"
#include "engine/view_core/page_arrangement.h"
#include "engine/view_core/user_menu_file.h"

namespace vantre {

class CDrawTool;
class CTableCell;
class CTableFrame;
class CTextObj;
class CTextTool;
class FontMetrics;
class SheetWindow;
class ViewHost;
class ViewInstructionHost;
class WindowTextHost;
struct CaretBox;

class SheetController : public ToolView, public CommandTarget {
 public:
  SheetController(SheetWindow& window, ViewHost& host, CVexaData& doc, CWorkForm& sheet,
                  FontMetrics& metrics);
  ~SheetController() override;

  // --- What the frame calls ---------------------------------------------------------------------
  // Shows the start of the sheet at the zoom it stores.
  void OnInitialUpdate();
  void SetZoomMode(int mode, int percent);
  const ZoomSetting& zoom() const { return zoom_; }
  // Drops the selection, any drag and the undo history (New, and before the document is replaced).
  // Touches no object: they may already be gone.
  void ResetForNewDocument();
  // Binds to another sheet object (after the document was replaced in place).
  void SetSheet(CWorkForm& sheet);
  CPoint PageOrigin() const;
  CRect VisibleDocumentRect() const;
  const PageArrangement& arrangement() const { return arrangement_; }

  // --- Window events
  // ------------------------------------------------------------------------------ The client size
  // changed.
  void OnResize();
  // The scroll bars were moved to `position`.
  void OnScrollBarMoved(CPoint position);
  void ScrollLines(int lines);  // positive: down
  void ScrollPages(int pages);
  // The tip shown while the vertical thumb is dragged to `value`: "第%d页" (GBK).
  std::string ThumbTipText(int value) const;
  // One tick of the drag timer with the pointer at `pointer` and the modifiers `keys` (kKey…).
  void OnDragTimer(CPoint pointer, unsigned keys);
  void OnLButtonDown(unsigned flags, CPoint device);
  void OnLButtonDblClk(unsigned flags, CPoint device);
  // `flags` holds the buttons down as well.
  void OnMouseMove(unsigned flags, CPoint device);
  void OnLButtonUp(unsigned flags, CPoint device);
  // A right press: the tool hears it, then the context menu the control asked for is shown.
  void OnRButtonDown(unsigned flags, CPoint device);
  // A key with its modifiers (kKey…); `keyFlags` is what the control's events report.
  void OnKeyDown(int virtualKey, unsigned keyFlags, unsigned modifiers);
  // Typed characters, each in GBK, control characters left out; refused under protection.
  void OnCharacters(const std::vector<std::string>& characters);
  // An input-method result (GBK), typed at the caret in pieces the text tool takes at once.
  void OnImeResult(const std::string& gbk);
  // Painting the pages: pages added while it lays text out are arranged once the whole paint
  // (AfterPaint) is done, so the pages already placed keep their places.
  void BeginPaint() { painting_ = true; }
  void EndPaint() { painting_ = false; }
  void AfterPaint();
  // Pages were added at the end while text was laid out.
  void OnPagesAdded();
  bool IsPageShown(const CTablePage* page) const;

  // --- Text tool ---------------------------------------------------------------------------------
  CTextTool& TextTool();
  bool text_tool_current() const;
  bool select_tool_current() const;
  void ActivateTextTool();
  // The caret in client pixels (2 pixels wide); empty when the text tool has no caret to show.
  CRect CaretRect();
  // A caret box in client pixels; empty when its page is not on the sheet.
  CRect CaretBoxRect(const CaretBox& box) const;
  // A rectangle of `page` (page units) in client pixels; empty when the page is not on the sheet.
  CRect DeviceRectOf(const CTablePage* page, const CRect& rect) const;
  // The page point of the last click, where pasted objects go.
  CPoint last_click_point() const { return last_click_; }
  const std::vector<FeedbackOutline>& feedback() const { return feedback_; }
  bool mouse_captured() const { return mouse_captured_; }
  int ProtectMode() const;

  // --- What the view's commands do (view_commands.h) ---------------------------------------------
  void CommandsChanged();
  void DoDelete();
  void DoCopy();
  void DoCut();
  void DoPaste();
  void DoSelectAll();
  void DoUndo(bool redo);
  bool TextChangeAllowed();
  bool TextToolHasSelection();
  bool ClipboardHasText();
  bool ClipboardHasObjects();
  // The window, for the clipboard formats the view's commands use.
  SheetWindow& window() { return window_; }
  // A caret or selection key: the text tool becomes current unless objects are selected.
  void TextCommandKey(int virtualKey, unsigned modifiers);
  // After a format command: the caret takes the new size, the command states follow.
  void AfterFormatCommand();
  // "Select objects": back to the select tool, in selection mode.
  void ChooseSelectTool();
  // An insertion tool of `kind` (a shape, a polyline kind or the table placement) becomes current;
  // it hands back to the select tool when its object is made.
  void ChooseInsertTool(ToolKind kind);
  bool insert_tool_current(ToolKind kind) const;
  // The number of sides of new regular polygons (5 until the polygon dialog changes it).
  int polygon_sides() const { return polygon_sides_; }
  void set_polygon_sides(int sides) { polygon_sides_ = sides; }
  // Rows and columns, and their sizes, of the next table placed by the table placement tool.
  void SetPendingTable(int rows, int columns, int32_t rowHeight = CLocateTool::kCellHeight,
                       int32_t columnWidth = CLocateTool::kCellWidth) {
    pending_rows_ = rows;
    pending_columns_ = columns;
    pending_row_height_ = rowHeight;
    pending_column_width_ = columnWidth;
  }
  // --- Tables (table_commands.cc and the presses on a selected table) ---
  // Ends the editing of a cell of `table`, which enters its typed text; answers whether one was
  // being edited.
  bool StopEditingCellOf(const CTableFrame& table);
  // The text tool edits `cell`: its table selected, the cell active and alone selected, the caret
  // at the start of its text.
  void EditCell(CTableCell& cell);
  // Tells the control the text of the user menu item `id`.
  void ReportUserMenuItem(int id);
  // --- Form instructions -------------------------------------------------------------------------
  // What the instructions of this sheet's buttons and form text run with.
  ViewInstructionHost& Instructions() { return *instructions_; }
  // Makes page `index` current, shows it, and puts the caret at the start of its first body column.
  void GoToPage(int index);

  // Puts a new object on the current page (the first page when none is current), selects it alone
  // and records one undo step; refused under protection. Answers the placed object or null.
  CBasicObj* PlaceNewObject(std::unique_ptr<CBasicObj> object);

  // --- CommandTarget
  // ------------------------------------------------------------------------------
  bool HandlesCommand(int id) const override;
  CommandState UpdateCommand(int id) override;
  void ExecuteCommand(int id) override;

  // --- ToolView ---------------------------------------------------------------------------------
  CVexaData& Document() override { return doc_; }
  CWorkForm& Sheet() override { return *sheet_; }
  CTablePage* PageAtPoint(CPoint device) override;
  CTablePage* CurrentPage() override { return current_page_; }
  void SetCurrentPage(CTablePage* page) override;
  CPoint DeviceToPage(const CTablePage& page, CPoint device) const override;
  CPoint PageToDevice(const CTablePage& page, CPoint point) const override;
  int32_t PixelsToDocument(int32_t pixels) const override;
  const std::vector<CBasicObj*>& Selection() const override { return selection_; }
  void Select(CBasicObj* object, bool add) override;
  void Deselect(CBasicObj* object) override;
  void ClearSelection() override;
  bool InSelectionMode() const override { return selection_mode_; }
  void CaptureMouse() override { mouse_captured_ = true; }
  void ReleaseMouse() override { mouse_captured_ = false; }
  void StartDragTimer() override;
  void StopDragTimer() override;
  void SetCursorShape(CursorShape shape) override;
  void SetFeedback(std::vector<FeedbackOutline> outlines) override;
  UndoManager& Undo() override;
  void ReturnToSelectTool() override;
  void EditNewText(CBasicObj* object) override;
  void PassClickToTextTool(unsigned flags, CPoint device) override;
  bool AltSelectsBelowText() const override;
  TextHost* LayoutHost() override;
  // A switched-on button pressed inside its outline tells the control (event 13, the button's
  // name); its release runs the button's instructions.
  void ButtonPressed(CBasicObj& button) override;
  void ButtonReleased(CBasicObj& button) override;
  void RunTextInstruction(const std::string& instruction) override;
  // The items with the ids of the drop-down (33190 on), below the caret.
  std::optional<size_t> ChooseFromMenu(const std::vector<std::string>& items) override;

  // --- ObjectView -------------------------------------------------------------------------------
  void InvalidatePageRect(const CTablePage* page, const CRect& rect) override;
  bool IsSelected(const CBasicObj* object) const override;
  void RelayoutText(CTablePage* page) override;
  bool IsReadOnlyProtected() const override;
  void SetModified() override;

 private:
  CBasicObj* CurrentObject() const { return selection_.empty() ? nullptr : selection_.front(); }
  CSize ClientSize() const;
  // Page geometry follows the sheet's page count, the zoom and the client size.
  void Rearrange();
  void OnScrolled();
  CRect PageDeviceRect(const CTablePage& page) const;
  void InvalidatePage(const CTablePage* page);
  // Forgets selected objects that are no longer on the sheet (after undo, redo, delete).
  void PruneSelection();
  void ShowUserMenu(CPoint at);
  void MoveSelectionWithKey(int virtualKey);
  // Whether a double click may act in the document's protection mode.
  bool DoubleClickAllowed(CPoint device);
  void MakeTextTool();
  // A key for the text tool, with the protection rules for text; answers whether it was taken.
  bool TextToolKey(int virtualKey, unsigned modifiers);
  // The key itself, before the control hears of it.
  void ActOnKey(int virtualKey, unsigned modifiers);
  // After the text tool moved the caret or changed text: repaint, blink afresh, tell the input
  // method; `reveal` scrolls the caret into sight (keys and typing, not the mouse).
  void AfterTextToolAction(bool reveal);
  void ScrollCaretIntoView();
  // A press with the text tool on a page object that is not text hands the pointer to the select
  // tool; on a free text object that object is edited; on nothing no object stays selected.
  void LeaveTextToolForObject(unsigned flags, CPoint device);
  // A double click on a round seal opens its dialog; answers whether there was one.
  bool EditRoundSealAt(unsigned flags, CPoint device);
  // A double click with another tool on a free text object edits it with the text tool; answers
  // whether there was one.
  bool EditFreeTextAt(unsigned flags, CPoint device);
  // A double click on a cell of a table placed on a page or carried by the body text, unless it is
  // the cell being edited: the table is selected, the cell becomes its active and only selected
  // cell, a formula reading the clock is computed afresh, and the text tool edits the cell with the
  // caret at the click. Answers whether there was such a cell.
  bool EditTableCellAt(unsigned flags, CPoint device);
  // A press on a cell of the selected table (away from its frame, which moves and resizes it):
  // Shift adds the cell to the selection or takes it out; otherwise the cell becomes active and
  // alone selected, a check box or radio cell toggles, and any other cell without formula that is
  // not locked is edited with the caret at the press. Answers whether the press was used up
  // (table_presses.cc).
  bool PressOnSelectedTable(unsigned flags, CPoint device);
  // A drag from the cell pressed: once it leaves that cell, the cells of the rectangle from it to
  // the pointer are selected. Answers whether the move was used up.
  bool ExtendCellRange(CPoint device);
  void EndCellRange();
  // Dragging a line of the selected table (table_line_drag.cc): the table a drag may act on, with
  // the point in its units; the kind of line under the pointer (0 none, 1 and 2 a row line, 3 and
  // 4 a column line); the press, the moves and the release of the drag. Each answers whether the
  // event was used up.
  CTableFrame* LineDragTable(CPoint device, CPoint* at);
  int TableLineUnder(CPoint device);
  bool BeginTableLineDrag(CPoint device);
  bool DragTableLine(CPoint device);
  bool EndTableLineDrag(CPoint device);
  // Shift with an arrow on a selected table that is not being edited: the corner of the cell
  // selection away from the active cell moves by one cell. Answers whether the key was used up.
  bool ExtendCellRangeByKey(int virtualKey);
  // Whether the text tool edits `object` itself or a cell of it (a table on a page or in the text).
  bool EditsTextOf(const CBasicObj* object);
  // Back to the select tool; the edited free object leaves edit mode.
  void LeaveTextTool();
  // Typed text goes to the text tool (made current); false when protection or an object being
  // edited by itself refuses it.
  bool PrepareTextInput();
  void OnTextChanged();

  SheetWindow& window_;
  ViewHost& host_;
  CVexaData& doc_;
  CWorkForm* sheet_;
  std::unique_ptr<WindowTextHost> text_host_;
  std::unique_ptr<UndoManager> undo_;
  std::unique_ptr<CDrawTool> select_tool_;
  // The insertion tool chosen last; kept until another is chosen, since it may hand back to the
  // select tool from inside one of its own event handlers.
  std::unique_ptr<CDrawTool> insert_tool_;
  CDrawTool* tool_ = nullptr;
  int polygon_sides_ = 5;
  int pending_rows_ = 2;
  int pending_columns_ = 2;
  int32_t pending_row_height_ = CLocateTool::kCellHeight;
  int32_t pending_column_width_ = CLocateTool::kCellWidth;
  // A press on a cell of the selected table: the cell a drag selects from, until the release.
  CTableFrame* range_table_ = nullptr;
  CTableCell* range_anchor_ = nullptr;
  bool range_started_ = false;
  // The table line being dragged: its kind, its place and the press, in the table's units.
  CTableFrame* line_table_ = nullptr;
  int line_kind_ = 0;
  int32_t line_at_ = 0;
  int32_t line_down_ = 0;
  // What a table cell typed into recomputes, for the text tool.
  DocumentCellRecalculator cell_recalculator_{doc_};
  std::unique_ptr<CTextTool> text_tool_;
  bool text_tool_attached_ = false;
  // Chosen by "select objects": a click on nothing starts a rubber band instead of placing the
  // caret.
  bool selection_mode_ = false;
  PageArrangement arrangement_;
  ZoomSetting zoom_;
  CTablePage* current_page_ = nullptr;
  std::vector<CBasicObj*> selection_;
  std::vector<FeedbackOutline> feedback_;
  CPoint last_click_;
  bool mouse_captured_ = false;
  bool painting_ = false;
  bool pages_added_ = false;
  int move_step_ = 2;
  UserMenu user_menu_;  // the last user menu shown; its items report their texts
  std::unique_ptr<ViewInstructionHost> instructions_;
};

}  // namespace vantre
