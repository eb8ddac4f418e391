// The scrolling view of one worksheet: its pages at a zoom, the objects on them and the selection.
// Mouse and keys go to the current tool and the selected objects, the frame routes numeric commands
// here first, and the document's protection mode is enforced on every edit. The frame owns the view
// and places the two scroll bars the view creates (as children of the frame) itself.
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

#include "engine/tools/tool_view.h"
#include "engine/view/command_target.h"
#include "engine/view/menu_model.h"
#include "engine/view/page_arrangement.h"
#include "engine/view/user_menu_file.h"

namespace vantre {

class CDrawTool;
class FontMetrics;
class ViewHost;
class WindowTextHost;

// The keyboard side of the text tool (caret, typing, text selection). The text tool does not exist
// yet: the view keeps this pointer null, and every key and character that would reach the text tool
// stops at the null check.
class TextInputTarget {
 public:
  virtual ~TextInputTarget() = default;
  virtual void OnKey(int virtualKey, unsigned flags) = 0;
  // GBK bytes of one character (two for a double-byte one).
  virtual void OnCharacter(std::string_view gbk) = 0;
};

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
  bool InSelectionMode() const override { return text_input_ == nullptr; }
  void CaptureMouse() override { mouse_captured_ = true; }
  void ReleaseMouse() override { mouse_captured_ = false; }
  void StartDragTimer() override { drag_timer_.start(); }
  void StopDragTimer() override { drag_timer_.stop(); }
  void SetCursorShape(CursorShape shape) override;
  void SetFeedback(std::vector<FeedbackOutline> outlines) override;
  void PassClickToTextTool(unsigned flags, CPoint device) override;
  bool AltSelectsBelowText() const override;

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

  ViewHost& host_;
  CVexaData& doc_;
  CWorkForm* sheet_;
  std::unique_ptr<FontMetrics> metrics_;
  std::unique_ptr<WindowTextHost> text_host_;
  std::unique_ptr<UndoManager> undo_;
  std::unique_ptr<CDrawTool> select_tool_;
  CDrawTool* tool_ = nullptr;
  TextInputTarget* text_input_ = nullptr;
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
