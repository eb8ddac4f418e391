// The scrolling view of one worksheet: its pages at a zoom, the objects on them and the selection.
// Mouse and keys go to the current tool and the selected objects, the frame routes numeric commands
// here first, and the document's protection mode is enforced on every edit. The frame owns the view
// and places the two scroll bars the view creates (as children of the frame) itself.
//
// The view owns the text tool: typing anywhere or a click on nothing makes it current, and it stays
// so until another tool is chosen or a click lands on an object that is not text. The view draws the
// tool's caret (its own, blinking), the highlighted selection, the drop caret and an input-method
// composition, answers the input method where the caret is, and carries text to and from the
// system clipboard.
#pragma once

#include <QPointer>
#include <QScrollBar>
#include <QTimer>
#include <QWidget>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/base/geometry.h"
#include "engine/tools/document_cell_recalculator.h"
#include "engine/tools/tool_view.h"
#include "engine/view/command_target.h"
#include "engine/view/menu_model.h"
#include "engine/view/page_arrangement.h"
#include "engine/view/user_menu_file.h"

namespace vantre {

class Canvas;
class CDrawTool;
class CTextObj;
class CTextTool;
class CaretBlink;
class FontMetrics;
class ViewHost;
class WindowTextHost;

class CTableView : public QWidget, public ToolView, public CommandTarget {
 public:
  // The id of the timer that scrolls while a tool drags outside the window.
  static constexpr int kDragTimerId = 2000;
  static constexpr int kDragTimerMs = 100;

  CTableView(QWidget* parent, ViewHost& host, CVexaData& doc, CWorkForm& sheet);
  ~CTableView() override;

  // --- What the frame calls ---------------------------------------------------------------------
  // Shows the start of the sheet at the zoom it stores.
  void OnInitialUpdate();
  void SetZoomMode(int mode, int percent);
  int zoom_mode() const { return arrangement_.zoom().mode; }
  int zoom_percent() const { return arrangement_.zoom().percent; }
  UndoManager& Undo() override;
  // Drops the selection, any drag and the undo history (New, and before the document is replaced).
  // Touches no object: they may already be gone.
  void ResetForNewDocument();
  // Binds the view to another sheet object (after the document was replaced in place).
  void SetSheet(CWorkForm& sheet);
  // The current page's top-left corner in client pixels.
  CPoint PageOrigin() const;
  // The part of the current page in sight, in 0.1 mm from its top-left corner.
  CRect VisibleDocumentRect() const;
  QScrollBar* horizontalScrollBar() const { return hbar_; }
  QScrollBar* verticalScrollBar() const { return vbar_; }
  const PageArrangement& arrangement() const { return arrangement_; }

  // --- Scrolling --------------------------------------------------------------------------------
  void ScrollLines(int lines);  // positive: down
  void ScrollPages(int pages);
  bool HasVerticalScrollBar() const { return arrangement_.ScrollRange().cy > 0; }
  // The text of the tip shown while the vertical thumb is dragged to `value`: "第%d页" (GBK).
  std::string ThumbTipText(int value) const;
  // One tick of the drag timer with the pointer at `pointer` (client pixels).
  void OnDragTimer(QPoint pointer, Qt::KeyboardModifiers modifiers);
  bool drag_timer_active() const { return drag_timer_.isActive(); }

  // --- Input the events turn into (public so tests drive them without synthesising events) -------
  void HandleKey(int virtualKey, unsigned keyFlags, Qt::KeyboardModifiers modifiers);
  void HandleCharacters(const QString& text);
  // An input-method result: typed at the caret in pieces the text tool takes at once.
  void HandleImeCommit(const QString& text);

  // --- Text tool --------------------------------------------------------------------------------
  // The tool that edits the sheet's body text (attached to the sheet on first use).
  CTextTool& TextTool();
  bool text_tool_current() const;
  // Makes the text tool the current tool (typing, a click on nothing).
  void ActivateTextTool();
  // The caret in client pixels (2 pixels wide); empty when the text tool has no caret to show.
  QRect CaretRect();
  // Whether the caret is drawn now (text tool current, no selection, blink phase on).
  bool caret_shown();
  // The composition the input method shows at the caret until it is committed.
  const QString& preedit() const { return preedit_; }

  // Shows `menu` at `globalPos` and answers the chosen command, 0 for none. Tests replace it.
  using MenuPresenter = std::function<int(const Menu& menu, QPoint globalPos)>;
  void set_menu_presenter(MenuPresenter presenter) { menu_presenter_ = std::move(presenter); }
  // The page point of the last click, where pasted objects go.
  CPoint last_click_point() const { return last_click_; }
  const std::vector<FeedbackOutline>& feedback() const { return feedback_; }
  bool IsPageShown(const CTablePage* page) const;
  // Pages were added at the end while text was laid out.
  void OnPagesAdded();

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
  void StartDragTimer() override { drag_timer_.start(); }
  void StopDragTimer() override { drag_timer_.stop(); }
  void SetCursorShape(CursorShape shape) override;
  void SetFeedback(std::vector<FeedbackOutline> outlines) override;
  void PassClickToTextTool(unsigned flags, CPoint device) override;
  bool AltSelectsBelowText() const override;
  TextHost* LayoutHost() override;

  // --- ObjectView -------------------------------------------------------------------------------
  void InvalidatePageRect(const CTablePage* page, const CRect& rect) override;
  bool IsSelected(const CBasicObj* object) const override;
  void RelayoutText(CTablePage* page) override;
  bool IsReadOnlyProtected() const override;
  void SetModified() override;

  // --- CommandTarget ----------------------------------------------------------------------------
  bool HandlesCommand(int id) const override;
  CommandState UpdateCommand(int id) override;
  void ExecuteCommand(int id) override;

 protected:
  void paintEvent(QPaintEvent* event) override;
  void resizeEvent(QResizeEvent* event) override;
  void mousePressEvent(QMouseEvent* event) override;
  void mouseDoubleClickEvent(QMouseEvent* event) override;
  void mouseMoveEvent(QMouseEvent* event) override;
  void mouseReleaseEvent(QMouseEvent* event) override;
  void wheelEvent(QWheelEvent* event) override;
  void keyPressEvent(QKeyEvent* event) override;
  void inputMethodEvent(QInputMethodEvent* event) override;
  QVariant inputMethodQuery(Qt::InputMethodQuery query) const override;
  void focusInEvent(QFocusEvent* event) override;
  void focusOutEvent(QFocusEvent* event) override;
  // Tab is a key of the text (four spaces), never a move of the focus to the next widget.
  bool focusNextPrevChild(bool) override { return false; }

 private:
  int ProtectMode() const;
  CBasicObj* CurrentObject() const { return selection_.empty() ? nullptr : selection_.front(); }
  // Page geometry follows the sheet's page count, the zoom and the client size.
  void Rearrange();
  void UpdateScrollBars();
  void OnScrolled();
  CRect PageDeviceRect(const CTablePage& page) const;
  void InvalidatePage(const CTablePage* page);
  // Forgets selected objects that are no longer on the sheet (after undo, redo, delete).
  void PruneSelection();
  void CommandsChanged();

  void OnRightButton(unsigned flags, CPoint device, QPoint globalPos);
  void ShowUserMenu(QPoint globalPos);

  void DoDelete();
  void DoCopy();
  void DoCut();
  void DoPaste();
  void DoSelectAll();
  void DoUndo(bool redo);
  void MoveSelectionWithKey(int virtualKey);
  // Whether a double click may act in the document's protection mode.
  bool DoubleClickAllowed(CPoint device);

  // A fresh text tool, attached to the sheet when first used.
  void MakeTextTool();
  // A key for the text tool, with the protection rules for text; answers whether it was taken.
  bool TextToolKey(int virtualKey, unsigned modifiers);
  // After the text tool moved the caret or changed text: repaint, blink afresh, tell the input
  // method; `reveal` scrolls the caret into sight (keys and typing, not the mouse).
  void AfterTextToolAction(bool reveal);
  void ScrollCaretIntoView();
  // Whether text may be changed now by the text tool (protection mode 2 allows only an object
  // being edited).
  bool TextChangeAllowed();
  // A press with the text tool on a page object that is not text hands the pointer to the select
  // tool; on a free text object that object is edited; on nothing no object stays selected.
  void LeaveTextToolForObject(unsigned flags, CPoint device);
  // A double click with another tool on a free text object edits it with the text tool; answers
  // whether there was one.
  bool EditFreeTextAt(unsigned flags, CPoint device);
  // A double click on a cell of a table placed on a page or carried by the body text, unless it is
  // the cell being edited: the table is selected, the cell becomes its active and only selected
  // cell, a formula reading the clock is computed afresh, and the text tool edits the cell with the
  // caret at the click. Answers whether there was such a cell.
  bool EditTableCellAt(unsigned flags, CPoint device);
  // Whether the text tool edits `object` itself or a cell of it (a table on a page or in the text).
  bool EditsTextOf(const CBasicObj* object);
  // Back to the select tool; the edited free object leaves edit mode.
  void LeaveTextTool();
  // A caret or selection command: the text tool becomes current unless objects are selected.
  void TextCommandKey(int virtualKey, unsigned modifiers);
  // Typed text goes to the text tool (made current); false when protection or an object being
  // edited by itself refuses it.
  bool PrepareTextInput();
  // A rectangle of `page` (page units) in client pixels; null when the page is not on the sheet.
  QRect DeviceRectOf(const CTablePage* page, const CRect& rect) const;
  void OnTextChanged();
  // The selection (highlighted through `canvas`, over `painter`), the carets and the composition.
  void PaintTextTool(QPainter& painter, Canvas& canvas);
  // Completes an input-method composition in progress (the caret is about to move elsewhere).
  void CommitComposition();

  ViewHost& host_;
  CVexaData& doc_;
  CWorkForm* sheet_;
  std::unique_ptr<FontMetrics> metrics_;
  std::unique_ptr<WindowTextHost> text_host_;
  std::unique_ptr<UndoManager> undo_;
  std::unique_ptr<CDrawTool> select_tool_;
  CDrawTool* tool_ = nullptr;
  // What a table cell typed into recomputes, for the text tool.
  DocumentCellRecalculator cell_recalculator_{doc_};
  std::unique_ptr<CTextTool> text_tool_;
  bool text_tool_attached_ = false;
  std::unique_ptr<CaretBlink> caret_blink_;
  QString preedit_;
  QRect caret_painted_;  // where the caret was last drawn, repainted by the blink
  // Chosen by "select objects": a click on nothing starts a rubber band instead of placing the caret.
  bool selection_mode_ = false;
  QPointer<QScrollBar> hbar_;
  QPointer<QScrollBar> vbar_;
  QTimer drag_timer_;
  PageArrangement arrangement_;
  ZoomSetting zoom_;
  CTablePage* current_page_ = nullptr;
  std::vector<CBasicObj*> selection_;
  std::vector<FeedbackOutline> feedback_;
  CPoint last_click_;
  bool mouse_captured_ = false;
  bool painting_ = false;
  bool pages_added_ = false;
  int wheel_remainder_ = 0;
  int thumb_tip_y_ = 0;  // client height of the pointer when the vertical thumb drag began
  int move_step_ = 2;
  UserMenu user_menu_;  // the last user menu shown; its items report their texts
  MenuPresenter menu_presenter_;
};

}  // namespace vantre
