// The scrolling window of one worksheet. What the view decides lives in its SheetController (no
// Qt); the window translates Qt's events into the controller's calls, paints the pages, the
// selection, the caret (its own, blinking), the drop caret and an input-method composition, keeps
// the scroll bars, answers the input method where the caret is, carries text and objects to and
// from the system clipboard and shows menus. The frame owns the view and places the two scroll bars
// the view creates (as children of the frame) itself.
#pragma once

#include <QPointer>
#include <QScrollBar>
#include <QTimer>
#include <QWidget>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/base/geometry.h"
#include "engine/view_controller/sheet_controller.h"
#include "engine/view_controller/sheet_window.h"
#include "engine/view_core/command_target.h"
#include "engine/view_core/menu_model.h"

namespace vantre {

class Canvas;
class CaretBlink;
class FontMetrics;

class CTableView : public QWidget, public SheetWindow, public CommandTarget {
 public:
  // The interval of the timer that scrolls while a tool drags outside the window.
  static constexpr int kDragTimerMs = 100;

  CTableView(QWidget* parent, ViewHost& host, CVexaData& doc, CWorkForm& sheet);
  ~CTableView() override;

  SheetController& controller() { return *controller_; }

  // --- What the frame calls ---------------------------------------------------------------------
  void OnInitialUpdate() { controller_->OnInitialUpdate(); }
  void SetZoomMode(int mode, int percent) { controller_->SetZoomMode(mode, percent); }
  int zoom_mode() const { return controller_->arrangement().zoom().mode; }
  int zoom_percent() const { return controller_->arrangement().zoom().percent; }
  UndoManager& Undo() { return controller_->Undo(); }
  void ResetForNewDocument() { controller_->ResetForNewDocument(); }
  void SetSheet(CWorkForm& sheet) { controller_->SetSheet(sheet); }
  CPoint PageOrigin() const { return controller_->PageOrigin(); }
  CRect VisibleDocumentRect() const { return controller_->VisibleDocumentRect(); }
  QScrollBar* horizontalScrollBar() const { return hbar_; }
  QScrollBar* verticalScrollBar() const { return vbar_; }
  const PageArrangement& arrangement() const { return controller_->arrangement(); }

  // --- Scrolling --------------------------------------------------------------------------------
  void ScrollLines(int lines) { controller_->ScrollLines(lines); }
  void ScrollPages(int pages) { controller_->ScrollPages(pages); }
  bool HasVerticalScrollBar() const { return arrangement().ScrollRange().cy > 0; }
  std::string ThumbTipText(int value) const { return controller_->ThumbTipText(value); }
  // One tick of the drag timer with the pointer at `pointer` (client pixels).
  void OnDragTimer(QPoint pointer, Qt::KeyboardModifiers modifiers);
  bool drag_timer_active() const { return drag_timer_.isActive(); }

  // --- Input the events turn into (public so tests drive them without synthesising events) -------
  void HandleKey(int virtualKey, unsigned keyFlags, Qt::KeyboardModifiers modifiers);
  void HandleCharacters(const QString& text);
  // An input-method result: typed at the caret in pieces the text tool takes at once.
  void HandleImeCommit(const QString& text);

  // --- The controller, as tests and the component see it ----------------------------------------
  CTextTool& TextTool() { return controller_->TextTool(); }
  bool text_tool_current() const { return controller_->text_tool_current(); }
  void ActivateTextTool() { controller_->ActivateTextTool(); }
  const std::vector<CBasicObj*>& Selection() const { return controller_->Selection(); }
  void Select(CBasicObj* object, bool add) { controller_->Select(object, add); }
  CTablePage* CurrentPage() { return controller_->CurrentPage(); }
  void SetCurrentPage(CTablePage* page) { controller_->SetCurrentPage(page); }
  CPoint PageToDevice(const CTablePage& page, CPoint point) const {
    return controller_->PageToDevice(page, point);
  }
  TextHost* LayoutHost() { return controller_->LayoutHost(); }
  CPoint last_click_point() const { return controller_->last_click_point(); }
  const std::vector<FeedbackOutline>& feedback() const { return controller_->feedback(); }
  bool IsPageShown(const CTablePage* page) const { return controller_->IsPageShown(page); }
  // The caret in client pixels (2 pixels wide); empty when the text tool has no caret to show.
  QRect CaretRect();
  // Whether the caret is drawn now (text tool current, no selection, blink phase on).
  bool caret_shown();
  // The composition the input method shows at the caret until it is committed.
  const QString& preedit() const { return preedit_; }

  // Shows `menu` at `globalPos` and answers the chosen command, 0 for none. Tests replace it.
  using MenuPresenter = std::function<int(const Menu& menu, QPoint globalPos)>;
  void set_menu_presenter(MenuPresenter presenter) { menu_presenter_ = std::move(presenter); }

  // --- CommandTarget: the controller's ----------------------------------------------------------
  bool HandlesCommand(int id) const override { return controller_->HandlesCommand(id); }
  CommandState UpdateCommand(int id) override { return controller_->UpdateCommand(id); }
  void ExecuteCommand(int id) override { controller_->ExecuteCommand(id); }

  // --- SheetWindow ------------------------------------------------------------------------------
  CSize ClientSize() const override { return {width(), height()}; }
  void Repaint() override { update(); }
  void RepaintRect(const CRect& rect) override;
  void ScrollBarsChanged() override;
  void SetCursorShape(CursorShape shape) override;
  void StartDragTimer() override { drag_timer_.start(); }
  void StopDragTimer() override { drag_timer_.stop(); }
  void CaretMoved(bool tellInputMethod) override;
  void CaretHidden() override;
  void CommitComposition() override;
  void DropComposition() override { preedit_.clear(); }
  bool ClipboardHasText() override;
  bool ClipboardHasObjects() override;
  ClipboardText ReadClipboardText() override;
  void PutTextOnClipboard(const std::vector<uint8_t>& formatted, const std::string& plain) override;
  std::vector<uint8_t> ClipboardObjectBytes() override;
  void PutObjectsOnClipboard(const std::vector<CBasicObj*>& objects) override;
  void PutPageOnClipboard(const std::vector<uint8_t>& bytes) override;
  std::vector<uint8_t> ClipboardPageBytes() override;
  int ShowMenu(const Menu& menu, CPoint at) override;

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
  // The selection (highlighted through `canvas`, over `painter`), the carets and the composition.
  void PaintTextTool(QPainter& painter, Canvas& canvas);

  std::unique_ptr<FontMetrics> metrics_;
  std::unique_ptr<CaretBlink> caret_blink_;
  QPointer<QScrollBar> hbar_;
  QPointer<QScrollBar> vbar_;
  QTimer drag_timer_;
  QString preedit_;
  QRect caret_painted_;  // where the caret was last drawn, repainted by the blink
  int wheel_remainder_ = 0;
  int zoom_wheel_remainder_ = 0;  // Ctrl+wheel rotation short of a whole notch
  int thumb_tip_y_ = 0;           // client height of the pointer when the vertical thumb drag began
  MenuPresenter menu_presenter_;
  // Last: it calls back into the window while it is made and unmade.
  std::unique_ptr<SheetController> controller_;
};

}  // namespace vantre
