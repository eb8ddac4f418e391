/*
 * A Qt widget that hosts one sheet. It turns Qt paint, mouse, wheel, key and input method events
 * into calls on its SheetController. It also answers the controller's requests for repaints,
 * scroll bars, cursor shape, caret, clipboard and menus. The controller is made last in the
 * constructor, once bars, timer, caret blink and metrics exist, and is destroyed first. Painting
 * draws each page touching the dirty area at its arranged rectangle, then the text tool's
 * selection and carets, then dotted feedback outlines. Text still being composed by the input
 * method is kept in preedit_ and drawn at the caret until it is committed.
 */
#include "engine/view/table_view.h"

#include <QApplication>
#include <QClipboard>
#include <QCursor>
#include <QGuiApplication>
#include <QInputMethod>
#include <QInputMethodEvent>
#include <QKeyEvent>
#include <QMenu>
#include <QMouseEvent>
#include <QPaintEvent>
#include <QPainter>
#include <QToolTip>
#include <QWheelEvent>
#include <algorithm>
#include <cstdlib>

#include "engine/base/gbk.h"
#include "engine/frame/menu_popup.h"
#include "engine/model/table_page.h"
#include "engine/model/work_form.h"
#include "engine/objects/paint_context.h"
#include "engine/tools/text_tool.h"
#include "engine/view/text_caret.h"
#include "engine/view/text_clipboard.h"
#include "engine/view/virtual_key.h"
#include "engine/view_core/object_clipboard.h"
#include "engine/view_core/page_clipboard.h"
#include "platform/qt_canvas.h"
#include "platform/qt_font_metrics.h"
#include "platform/widgets/qt_text.h"

namespace vantre {
namespace {

// Red sits in the low byte; paintEvent unpacks it, so 0x00808080 becomes QColor(128, 128, 128).
constexpr COLORREF kViewBackground = 0x00808080;
// angleDelta units per notch: two fine steps of 60 add up to one notch.
constexpr int kLinesPerWheelNotch = 120;

unsigned MouseFlagsOf(Qt::MouseButtons buttons, Qt::KeyboardModifiers modifiers) {
  unsigned flags = 0;
  if (buttons & Qt::LeftButton) flags |= kMouseLeftButton;
  if (buttons & Qt::RightButton) flags |= kMouseRightButton;
  if (modifiers & Qt::ShiftModifier) flags |= kMouseShift;
  if (modifiers & Qt::ControlModifier) flags |= kMouseCtrl;
  if (modifiers & Qt::AltModifier) flags |= kMouseAlt;
  return flags;
}

// Fractions are truncated toward zero, e.g. 10.7 gives 10.
CPoint PointOf(const QPointF& p) {
  return {static_cast<int32_t>(p.x()), static_cast<int32_t>(p.y())};
}

QRect QRectOf(const CRect& r) {
  // An empty CRect maps to a null QRect, so callers can test isEmpty().
  return r.IsEmpty() ? QRect() : QRect(r.left, r.top, r.Width(), r.Height());
}

unsigned KeyModifiersOf(Qt::KeyboardModifiers modifiers) {
  unsigned result = 0;
  if (modifiers & Qt::ShiftModifier) result |= kKeyShift;
  if (modifiers & Qt::ControlModifier) result |= kKeyCtrl;
  if (modifiers & Qt::AltModifier) result |= kKeyAlt;
  return result;
}

// Rotate and the object move and copy cursors borrow the nearest Qt shapes; a value outside the
// switch falls back to the arrow.
Qt::CursorShape QtCursorOf(CursorShape shape) {
  switch (shape) {
    case CursorShape::Arrow: return Qt::ArrowCursor;
    case CursorShape::Cross: return Qt::CrossCursor;
    case CursorShape::SizeNwSe: return Qt::SizeFDiagCursor;
    case CursorShape::SizeWe: return Qt::SizeHorCursor;
    case CursorShape::SizeNeSw: return Qt::SizeBDiagCursor;
    case CursorShape::SizeNs: return Qt::SizeVerCursor;
    case CursorShape::SizeAll: return Qt::SizeAllCursor;
    case CursorShape::Rotate: return Qt::PointingHandCursor;
    case CursorShape::MoveObject: return Qt::SizeAllCursor;
    case CursorShape::CopyObject: return Qt::DragCopyCursor;
    case CursorShape::IBeam: return Qt::IBeamCursor;
  }
  return Qt::ArrowCursor;
}

}  // namespace

CTableView::CTableView(QWidget* parent, ViewHost& host, CVexaData& doc, CWorkForm& sheet)
    : QWidget(parent), metrics_(std::make_unique<QtFontMetrics>()) {
  setFocusPolicy(Qt::StrongFocus);
  setAttribute(Qt::WA_InputMethodEnabled);
  setMouseTracking(true);
  // Without a frame to place them the bars live hidden inside the view.
  QWidget* barParent = parent ? parent : this;
  hbar_ = new QScrollBar(Qt::Horizontal, barParent);
  vbar_ = new QScrollBar(Qt::Vertical, barParent);
  if (!parent) {
    hbar_->hide();
    vbar_->hide();
  }
  // A bar's move keeps the other axis at its current scroll position.
  connect(hbar_, &QScrollBar::valueChanged, this, [this](int value) {
    controller_->OnScrollBarMoved({value, arrangement().scroll_position().y});
  });
  connect(vbar_, &QScrollBar::valueChanged, this, [this](int value) {
    controller_->OnScrollBarMoved({arrangement().scroll_position().x, value});
  });
  // The tip stays at the height where the drag began.
  connect(vbar_, &QScrollBar::sliderPressed, this,
          [this] { thumb_tip_y_ = mapFromGlobal(QCursor::pos()).y(); });
  connect(vbar_, &QScrollBar::sliderMoved, this, [this](int value) {
    // The tip ends 40 pixels plus its text width left of the view's right edge.
    const QString tip = FromGbk(ThumbTipText(value));
    const int x = width() - fontMetrics().horizontalAdvance(tip) - 40;
    QToolTip::showText(mapToGlobal(QPoint(x, thumb_tip_y_)), tip, this);
  });
  connect(vbar_, &QScrollBar::sliderReleased, this, [] { QToolTip::hideText(); });
  drag_timer_.setInterval(kDragTimerMs);
  // While the timer runs, no event carries the pointer, so the cursor position and modifiers are
  // read directly.
  connect(&drag_timer_, &QTimer::timeout, this, [this] {
    OnDragTimer(mapFromGlobal(QCursor::pos()), QGuiApplication::queryKeyboardModifiers());
  });
  menu_presenter_ = [this](const Menu& menu, QPoint globalPos) {
    // ShowMenu goes through this presenter.
    return ShowQMenu(this, menu, globalPos);
  };
  caret_blink_ = std::make_unique<CaretBlink>([this] {
    // Only the last caret area, grown by a pixel, is repainted; before any caret is painted, the
    // whole view is.
    update(caret_painted_.isEmpty() ? rect() : caret_painted_.adjusted(-1, -1, 1, 1));
  });
  // Made last: the controller receives this view and the metrics, which must already be complete.
  controller_ = std::make_unique<SheetController>(*this, host, doc, sheet, *metrics_);
}

CTableView::~CTableView() {
  // The controller goes first, before the bars it may still refer to through the view.
  controller_.reset();
  // The bars may belong to the frame; they go with the view.
  delete hbar_.data();
  delete vbar_.data();
}

void CTableView::OnDragTimer(QPoint pointer, Qt::KeyboardModifiers modifiers) {
  controller_->OnDragTimer({pointer.x(), pointer.y()}, KeyModifiersOf(modifiers));
}

// --- SheetWindow -------------------------------------------------------------------------------

void CTableView::RepaintRect(const CRect& rect) {
  update(QRect(rect.left, rect.top, rect.Width(), rect.Height()));
}

void CTableView::ScrollBarsChanged() {
  const PageArrangement& a = arrangement();
  const CSize range = a.ScrollRange();
  const CPoint pos = a.scroll_position();
  // Blocked signals keep range and value changes from feeding back into OnScrollBarMoved.
  const QSignalBlocker blockH(hbar_);
  const QSignalBlocker blockV(vbar_);
  hbar_->setRange(0, range.cx);
  vbar_->setRange(0, range.cy);
  for (QScrollBar* bar : {hbar_.data(), vbar_.data()}) {
    // Steps are at least 1.
    bar->setSingleStep(std::max(a.LineStep(), 1));
    bar->setPageStep(std::max(a.PageStep(), 1));
  }
  hbar_->setValue(pos.x);
  vbar_->setValue(pos.y);
}

void CTableView::SetCursorShape(CursorShape shape) { setCursor(QtCursorOf(shape)); }

void CTableView::CaretMoved(bool tellInputMethod) {
  // Restarting the blink shows the moved caret solid at once; the input method is told the caret
  // rectangle so its window can follow.
  caret_blink_->Restart();
  update();
  if (tellInputMethod) QGuiApplication::inputMethod()->update(Qt::ImCursorRectangle);
}

void CTableView::CaretHidden() { caret_blink_->Stop(); }

void CTableView::CommitComposition() {
  // Nothing is composing, so there is nothing to commit.
  if (preedit_.isEmpty()) return;
  QGuiApplication::inputMethod()->commit();
  preedit_.clear();
  update();
}

bool CTableView::ClipboardHasText() {
  return vantre::ClipboardHasText(*QGuiApplication::clipboard());
}

bool CTableView::ClipboardHasObjects() {
  return vantre::ClipboardHasObjects(*QGuiApplication::clipboard());
}

ClipboardText CTableView::ReadClipboardText() {
  return ReadTextFromClipboard(*QGuiApplication::clipboard());
}

void CTableView::PutTextOnClipboard(const std::vector<uint8_t>& formatted,
                                    const std::string& plain) {
  vantre::PutTextOnClipboard(*QGuiApplication::clipboard(), formatted, plain);
}

std::vector<uint8_t> CTableView::ClipboardObjectBytes() {
  return vantre::ClipboardObjectBytes(*QGuiApplication::clipboard());
}

void CTableView::PutObjectsOnClipboard(const std::vector<CBasicObj*>& objects) {
  vantre::PutObjectsOnClipboard(*QGuiApplication::clipboard(), objects);
}

void CTableView::PutPageOnClipboard(const std::vector<uint8_t>& bytes) {
  vantre::PutPageOnClipboard(*QGuiApplication::clipboard(), bytes);
}

std::vector<uint8_t> CTableView::ClipboardPageBytes() {
  return vantre::ClipboardPageBytes(*QGuiApplication::clipboard());
}

int CTableView::ShowMenu(const Menu& menu, CPoint at) {
  // Menu positions arrive in view coordinates and are mapped to the screen.
  return menu_presenter_(menu, mapToGlobal(QPoint(at.x, at.y)));
}

// --- Painting ----------------------------------------------------------------------------------

void CTableView::paintEvent(QPaintEvent* event) {
  QPainter painter(this);
  const QRect dirty = event->rect();
  painter.fillRect(dirty, QColor(kViewBackground & 0xFF, (kViewBackground >> 8) & 0xFF,
                                 (kViewBackground >> 16) & 0xFF));
  QtCanvas canvas(&painter, kViewDpi, false);
  // QRect's right and bottom are inclusive, so one is added: QRect(0, 0, 10, 10) becomes right and
  // bottom 10.
  const CRect dirtyRect{dirty.left(), dirty.top(), dirty.right() + 1, dirty.bottom() + 1};
  SheetController& c = *controller_;
  CWorkForm& sheet = c.Sheet();
  // BeginPaint and EndPaint bracket the page drawing; AfterPaint comes only after the text tool
  // and feedback are drawn.
  c.BeginPaint();
  for (int i = 0; i < sheet.PageCount(); ++i) {
    CTablePage* page = sheet.PageAt(i);
    const CRect r = c.arrangement().PageRect(i);
    // One pixel more on each side for the current page's two-pixel border.
    if (!r.Inflated(2, 2).Intersects(dirtyRect)) continue;
    // The page's text is laid out before it is drawn.
    c.TextTool().LayoutPage(*page);
    // The origin moves to the page's corner, so each page draws in its own coordinates; Restore
    // undoes it for the next page.
    canvas.Save();
    canvas.SetViewportOrigin({r.left, r.top});
    PaintContext pc(canvas);
    pc.view = &c;
    pc.text_host = c.LayoutHost();
    pc.zoom = c.zoom().percent;
    pc.is_current_page = page == c.CurrentPage();
    page->Draw(pc);
    canvas.Restore();
  }
  c.EndPaint();
  if (c.text_tool_current()) PaintTextTool(painter, canvas);
  if (!c.feedback().empty()) {
    canvas.SetPen({PenStyle::Dot, 1, 0});
    canvas.SetBrush({BrushSpec::Kind::Null, 0, Hatch::Horizontal});
    for (const FeedbackOutline& outline : c.feedback()) {
      // Outlines whose page has left the sheet, or that have no points, are skipped.
      if (!outline.page || sheet.IndexOfPage(outline.page) < 0 || outline.points.empty()) continue;
      std::vector<CPoint> points;
      for (CPoint p : outline.points) points.push_back(c.PageToDevice(*outline.page, p));
      // More than two points form a shape, so the outline is closed back to its first point.
      if (points.size() > 2) points.push_back(points.front());
      canvas.DrawPolyline(points);
    }
  }
  c.AfterPaint();
}

void CTableView::PaintTextTool(QPainter& painter, Canvas& canvas) {
  SheetController& c = *controller_;
  CTextTool& tool = c.TextTool();
  // Selection highlights are drawn first, under the carets.
  for (const SelectionBox& box : tool.SelectionRects()) {
    const CRect r = c.DeviceRectOf(box.page, box.rect);
    if (!r.IsEmpty()) canvas.HighlightRect(r);
  }
  painter.save();
  // The carets invert what lies under them.
  painter.setCompositionMode(QPainter::CompositionMode_Difference);
  if (const CRect drop = c.CaretBoxRect(tool.DropCaret()); !drop.IsEmpty())
    painter.fillRect(QRectOf(drop), Qt::white);
  const QRect caret = CaretRect();
  // Recorded even while the blink is off, so the blink's repaint covers the caret's place.
  caret_painted_ = caret;
  if (caret_shown()) painter.fillRect(caret, Qt::white);
  painter.restore();
  if (!preedit_.isEmpty() && !caret.isEmpty()) {
    // The composition is shown at the caret, underlined, until the input method commits it.
    QFont font = painter.font();
    // Three quarters of the caret's height, at least 8 pixels: a caret 20 high gives 15, one 8
    // high gives 8.
    font.setPixelSize(std::max(caret.height() * 3 / 4, 8));
    painter.setFont(font);
    const QFontMetrics fm(font);
    const QRect box(caret.left(), caret.top(), fm.horizontalAdvance(preedit_) + 2, caret.height());
    painter.fillRect(box, Qt::white);
    painter.setPen(Qt::black);
    painter.drawText(box, Qt::AlignLeft | Qt::AlignVCenter, preedit_);
    painter.drawLine(box.bottomLeft(), box.bottomRight());
  }
}

QRect CTableView::CaretRect() { return QRectOf(controller_->CaretRect()); }

bool CTableView::caret_shown() {
  // The caret shows only with the text tool current, the blink on, the caret visible to the tool
  // and a non-empty rectangle.
  return text_tool_current() && caret_blink_->on() && TextTool().CaretVisible() &&
         !CaretRect().isEmpty();
}

void CTableView::resizeEvent(QResizeEvent*) { controller_->OnResize(); }

// --- Mouse -------------------------------------------------------------------------------------

void CTableView::mousePressEvent(QMouseEvent* event) {
  const CPoint device = PointOf(event->position());
  const unsigned flags = MouseFlagsOf(event->buttons(), event->modifiers());
  // Pending composition is committed before the click can move the caret.
  CommitComposition();
  setFocus(Qt::MouseFocusReason);
  // Only left and right presses reach the controller.
  if (event->button() == Qt::RightButton) {
    controller_->OnRButtonDown(flags, device);
  } else if (event->button() == Qt::LeftButton) {
    controller_->OnLButtonDown(flags, device);
  }
}

void CTableView::mouseDoubleClickEvent(QMouseEvent* event) {
  // A right double click counts as another right press; other buttons' double clicks are ignored.
  if (event->button() == Qt::RightButton) {
    mousePressEvent(event);
    return;
  }
  if (event->button() != Qt::LeftButton) return;
  controller_->OnLButtonDblClk(MouseFlagsOf(event->buttons(), event->modifiers()),
                               PointOf(event->position()));
}

void CTableView::mouseMoveEvent(QMouseEvent* event) {
  controller_->OnMouseMove(MouseFlagsOf(event->buttons(), event->modifiers()),
                           PointOf(event->position()));
}

void CTableView::mouseReleaseEvent(QMouseEvent* event) {
  // Only left releases are reported.
  if (event->button() != Qt::LeftButton) return;
  controller_->OnLButtonUp(MouseFlagsOf(event->buttons(), event->modifiers()),
                           PointOf(event->position()));
}

void CTableView::wheelEvent(QWheelEvent* event) {
  event->accept();
  if (event->modifiers() & Qt::ControlModifier) {
    // Ctrl+wheel zooms a notch at a time through the zoom box's percentages.
    zoom_wheel_remainder_ += event->angleDelta().y();
    // Deltas add up across events: 240 makes two notches; 60 makes none and is kept for the next
    // event.
    const int notches = zoom_wheel_remainder_ / kLinesPerWheelNotch;
    zoom_wheel_remainder_ -= notches * kLinesPerWheelNotch;
    int percent = zoom_percent();
    // Each notch moves one step through the zoom box's percentages, up for forward turns.
    for (int i = 0; i < std::abs(notches); ++i) percent = NextZoomStep(percent, notches > 0);
    // Unchanged zoom at either end sets nothing; otherwise the commands are told, so zoom controls
    // update.
    if (percent != zoom_percent()) {
      SetZoomMode(kZoomPercent, percent);
      controller_->CommandsChanged();
    }
    return;
  }
  // Without a vertical bar nothing scrolls and no delta is kept.
  if (!HasVerticalScrollBar()) return;
  // Forward rotation (positive) scrolls up; fine-grained wheels add up to whole notches.
  wheel_remainder_ += event->angleDelta().y();
  const int notches = wheel_remainder_ / kLinesPerWheelNotch;
  wheel_remainder_ -= notches * kLinesPerWheelNotch;
  // One forward notch, +120, scrolls one line up.
  if (notches != 0) ScrollLines(-notches);
}

// --- Keys and the input method -----------------------------------------------------------------

void CTableView::keyPressEvent(QKeyEvent* event) {
  // The key goes to the controller first. Its text is typed only without Ctrl or Alt, so Ctrl+C
  // does not also type c.
  HandleKey(VirtualKeyOf(*event), KeyFlagsOf(*event), event->modifiers());
  const QString text = event->text();
  if (!text.isEmpty() && !(event->modifiers() & (Qt::ControlModifier | Qt::AltModifier)))
    HandleCharacters(text);
}

void CTableView::HandleKey(int vk, unsigned keyFlags, Qt::KeyboardModifiers modifiers) {
  controller_->OnKeyDown(vk, keyFlags, KeyModifiersOf(modifiers));
}

void CTableView::HandleCharacters(const QString& text) {
  // Control characters (Enter, Esc, Backspace), and the DEL that the Delete key carries as its
  // text, are keys, not text: they neither type nor make the text tool current.
  std::vector<std::string> typed;
  for (const uint cp : text.toUcs4()) {
    if (cp < 32 || cp == 127) continue;
    const char32_t c = cp;
    // Each code point becomes its own GBK string: "a\r" gives just {"a"}.
    typed.push_back(ToGbk(QString::fromUcs4(&c, 1)));
  }
  controller_->OnCharacters(typed);
}

void CTableView::HandleImeCommit(const QString& text) {
  if (!text.isEmpty()) controller_->OnImeResult(ToGbk(text));
}

void CTableView::inputMethodEvent(QInputMethodEvent* event) {
  // The commit is handled before the new preedit replaces the old one.
  HandleImeCommit(event->commitString());
  // Protect mode 1 shows no preedit.
  preedit_ = controller_->ProtectMode() == 1 ? QString() : event->preeditString();
  update();
  event->accept();
}

QVariant CTableView::inputMethodQuery(Qt::InputMethodQuery query) const {
  switch (query) {
    // Input method stays enabled for the view at all times.
    case Qt::ImEnabled: return true;
    case Qt::ImCursorRectangle:
      // The caret's rectangle is computed from the text's layout, which the query does not change.
      return const_cast<CTableView*>(this)->CaretRect();
    default: return QWidget::inputMethodQuery(query);
  }
}

void CTableView::focusInEvent(QFocusEvent* event) {
  QWidget::focusInEvent(event);
  // The blink restarts only when the text tool is current.
  if (text_tool_current()) caret_blink_->Restart();
}

void CTableView::focusOutEvent(QFocusEvent* event) {
  // Composition is committed and the blink stopped before focus leaves.
  CommitComposition();
  caret_blink_->Stop();
  QWidget::focusOutEvent(event);
}

}  // namespace vantre
