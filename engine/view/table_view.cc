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
#include <QPainter>
#include <QPaintEvent>
#include <QToolTip>
#include <QWheelEvent>
#include <algorithm>
#include <cstdio>

#include "engine/base/app_settings.h"
#include "engine/base/gbk.h"
#include "engine/base/muldiv.h"
#include "engine/base/ui_services.h"
#include "engine/model/objects/paint_context.h"
#include "engine/model/page_layout.h"
#include "engine/model/password_setting.h"
#include "engine/model/table_page.h"
#include "engine/model/vexa_data.h"
#include "engine/model/work_form.h"
#include "engine/table/formula_cell.h"
#include "engine/table/table_frame.h"
#include "engine/text/text_obj.h"
#include "engine/tools/carried_table.h"
#include "engine/tools/draw_tool.h"
#include "engine/tools/select_tool.h"
#include "engine/tools/selection_commands.h"
#include "engine/tools/text_tool.h"
#include "engine/undo/object_insert_record.h"
#include "engine/undo/object_presence.h"
#include "engine/undo/undo_manager.h"
#include "engine/view/command_ids.h"
#include "engine/view/context_menu.h"
#include "engine/view/object_clipboard.h"
#include "engine/view/text_caret.h"
#include "engine/view/text_clipboard.h"
#include "engine/view/view_host.h"
#include "engine/view/virtual_key.h"
#include "engine/view/window_text_host.h"
#include "platform/qt_canvas.h"
#include "platform/qt_font_metrics.h"
#include "platform/widgets/qt_text.h"

namespace vantre {
namespace {

constexpr COLORREF kViewBackground = 0x00808080;
constexpr int kLinesPerWheelNotch = 120;
// The most bytes of an input-method result the text tool takes as one piece.
constexpr size_t kImePieceBytes = 97;
constexpr int kCaretWidth = 2;

// "文档已设置了填表式保护，不能进行删除对象操作。"
std::string FormFillDeleteMessage() { return Utf8ToGbk("文档已设置了填表式保护，不能进行删除对象操作。"); }

unsigned MouseFlagsOf(Qt::MouseButtons buttons, Qt::KeyboardModifiers modifiers) {
  unsigned flags = 0;
  if (buttons & Qt::LeftButton) flags |= kMouseLeftButton;
  if (buttons & Qt::RightButton) flags |= kMouseRightButton;
  if (modifiers & Qt::ShiftModifier) flags |= kMouseShift;
  if (modifiers & Qt::ControlModifier) flags |= kMouseCtrl;
  if (modifiers & Qt::AltModifier) flags |= kMouseAlt;
  return flags;
}

CPoint PointOf(const QPointF& p) { return {static_cast<int32_t>(p.x()), static_cast<int32_t>(p.y())}; }

unsigned KeyModifiersOf(Qt::KeyboardModifiers modifiers) {
  unsigned result = 0;
  if (modifiers & Qt::ShiftModifier) result |= kKeyShift;
  if (modifiers & Qt::ControlModifier) result |= kKeyCtrl;
  if (modifiers & Qt::AltModifier) result |= kKeyAlt;
  return result;
}

// An input-method result cut into pieces of at most kImePieceBytes, never inside a character.
std::vector<std::string> ImePieces(const std::string& gbk) {
  std::vector<std::string> pieces;
  size_t start = 0;
  while (start < gbk.size()) {
    size_t end = start;
    while (end < gbk.size()) {
      const size_t length = IsGbkLeadByte(static_cast<unsigned char>(gbk[end])) && end + 1 < gbk.size() ? 2 : 1;
      if (end + length - start > kImePieceBytes) break;
      end += length;
    }
    pieces.push_back(gbk.substr(start, end - start));
    start = end;
  }
  return pieces;
}

// The cell under `point` (page units) of `object` when it is a table placed on a page, else null.
CTableCell* PageTableCellAt(CBasicObj* object, CPoint point) {
  auto* table = DynamicCast<CTableFrame>(object);
  if (!table || table->GetParent()) return nullptr;
  const CRect r = table->GetRect();
  return table->CellAtPoint(point.x - r.left, point.y - r.top);
}

bool IsFreeTextObject(const CBasicObj* object) {
  const auto* text = dynamic_cast<const CTextObj*>(object);
  return text && !text->IsBodyText();
}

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

void AddToQMenu(QMenu& target, const Menu& menu) {
  for (const MenuEntry& entry : menu) {
    switch (entry.kind) {
      case MenuEntry::Kind::Separator:
        target.addSeparator();
        break;
      case MenuEntry::Kind::Popup:
        AddToQMenu(*target.addMenu(FromGbk(entry.text)), entry.items);
        break;
      case MenuEntry::Kind::Item:
        target.addAction(FromGbk(entry.text))->setData(entry.id);
        break;
    }
  }
}

int ShowQMenu(QWidget* parent, const Menu& menu, QPoint globalPos) {
  QMenu qmenu(parent);
  AddToQMenu(qmenu, menu);
  QAction* chosen = qmenu.exec(globalPos);
  return chosen ? chosen->data().toInt() : 0;
}

}  // namespace

CTableView::CTableView(QWidget* parent, ViewHost& host, CVexaData& doc, CWorkForm& sheet)
    : QWidget(parent),
      host_(host),
      doc_(doc),
      sheet_(&sheet),
      metrics_(std::make_unique<QtFontMetrics>()),
      text_host_(std::make_unique<WindowTextHost>(*this, doc, *metrics_)),
      undo_(std::make_unique<UndoManager>(*this, Settings().GetInt("Settings", "MaxUndoTimes", 30))),
      select_tool_(std::make_unique<CSelectTool>()),
      tool_(select_tool_.get()),
      move_step_(Settings().GetInt("Settings", "MoveStep", 2)) {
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
  connect(hbar_, &QScrollBar::valueChanged, this, [this](int value) {
    if (arrangement_.ScrollTo({value, arrangement_.scroll_position().y})) OnScrolled();
  });
  connect(vbar_, &QScrollBar::valueChanged, this, [this](int value) {
    if (arrangement_.ScrollTo({arrangement_.scroll_position().x, value})) OnScrolled();
  });
  // The tip stays at the height where the drag began.
  connect(vbar_, &QScrollBar::sliderPressed, this, [this] { thumb_tip_y_ = mapFromGlobal(QCursor::pos()).y(); });
  connect(vbar_, &QScrollBar::sliderMoved, this, [this](int value) {
    const QString tip = FromGbk(ThumbTipText(value));
    const int x = width() - fontMetrics().horizontalAdvance(tip) - 40;
    QToolTip::showText(mapToGlobal(QPoint(x, thumb_tip_y_)), tip, this);
  });
  connect(vbar_, &QScrollBar::sliderReleased, this, [] { QToolTip::hideText(); });
  drag_timer_.setInterval(kDragTimerMs);
  connect(&drag_timer_, &QTimer::timeout, this,
          [this] { OnDragTimer(mapFromGlobal(QCursor::pos()), QGuiApplication::queryKeyboardModifiers()); });
  menu_presenter_ = [this](const Menu& menu, QPoint globalPos) { return ShowQMenu(this, menu, globalPos); };
  caret_blink_ = std::make_unique<CaretBlink>([this] {
    update(caret_painted_.isEmpty() ? rect() : caret_painted_.adjusted(-1, -1, 1, 1));
  });
  MakeTextTool();
}

CTableView::~CTableView() {
  // The bars may belong to the frame; they go with the view.
  delete hbar_.data();
  delete vbar_.data();
}

// --- Frame side --------------------------------------------------------------------------------

void CTableView::OnInitialUpdate() {
  current_page_ = sheet_->PageAt(0);
  last_click_ = sheet_->PrintableRect().TopLeft();
  arrangement_.ScrollTo({0, 0});
  SetZoomMode(sheet_->ZoomMode, sheet_->ZoomPercent);
}

void CTableView::SetZoomMode(int mode, int percent) {
  bool known = false;
  const ZoomSetting result = ComputeZoom(zoom_, mode, percent, sheet_->PageSize(), {width(), height()}, &known);
  if (!known) return;
  // The sheet keeps what was asked for, so a fitting mode fits again when the view is made anew;
  // an increment is kept as the percent it gave.
  sheet_->ZoomMode = result.mode;
  sheet_->ZoomPercent = mode == kZoomAdd || mode == kZoomPercent ? result.percent : percent;
  if (sheet_->PageCount() == 0) return;
  zoom_ = result;
  Rearrange();
  host_.RefreshRulers();
  update();
}

UndoManager& CTableView::Undo() { return *undo_; }

void CTableView::ResetForNewDocument() {
  drag_timer_.stop();
  tool_ = select_tool_.get();
  select_tool_->OnCancel(*this);
  selection_.clear();
  feedback_.clear();
  current_page_ = nullptr;
  mouse_captured_ = false;
  undo_->Clear();
  // The tool's caret and edited object point into the old sheet: a fresh tool attaches on first use.
  MakeTextTool();
  preedit_.clear();
  selection_mode_ = false;
  caret_blink_->Stop();
  update();
}

void CTableView::SetSheet(CWorkForm& sheet) {
  ResetForNewDocument();
  sheet_ = &sheet;
}

CPoint CTableView::PageOrigin() const {
  const CTablePage* page = current_page_ ? current_page_ : sheet_->PageAt(0);
  if (!page) return arrangement_.AreaOrigin();
  const CRect r = PageDeviceRect(*page);
  return {r.left, r.top};
}

CRect CTableView::VisibleDocumentRect() const {
  const CTablePage* page = current_page_ ? current_page_ : sheet_->PageAt(0);
  if (!page) return {};
  const CRect r = PageDeviceRect(*page);
  const CRect visible{std::max(r.left, 0), std::max(r.top, 0), std::min(r.right, width()), std::min(r.bottom, height())};
  if (visible.IsEmpty()) return {};
  const CPoint tl = DeviceToPage(*page, visible.TopLeft());
  const CPoint br = DeviceToPage(*page, {visible.right, visible.bottom});
  // Whole pixels may reach a little past the page's edge.
  const CSize size = sheet_->PageSize();
  return {std::clamp(tl.x, 0, std::max(size.cx, 0)), std::clamp(tl.y, 0, std::max(size.cy, 0)),
          std::clamp(br.x, 0, std::max(size.cx, 0)), std::clamp(br.y, 0, std::max(size.cy, 0))};
}

// --- Arrangement and scrolling -----------------------------------------------------------------

void CTableView::Rearrange() {
  arrangement_.Arrange(zoom_, sheet_->PageSize(), sheet_->PageCount(), {width(), height()},
                       current_page_ ? sheet_->IndexOfPage(current_page_) : -1);
  zoom_ = arrangement_.zoom();
  UpdateScrollBars();
}

void CTableView::UpdateScrollBars() {
  const CSize range = arrangement_.ScrollRange();
  const CPoint pos = arrangement_.scroll_position();
  const QSignalBlocker blockH(hbar_);
  const QSignalBlocker blockV(vbar_);
  hbar_->setRange(0, range.cx);
  vbar_->setRange(0, range.cy);
  for (QScrollBar* bar : {hbar_.data(), vbar_.data()}) {
    bar->setSingleStep(std::max(arrangement_.LineStep(), 1));
    bar->setPageStep(std::max(arrangement_.PageStep(), 1));
  }
  hbar_->setValue(pos.x);
  vbar_->setValue(pos.y);
}

void CTableView::OnScrolled() {
  UpdateScrollBars();
  host_.RefreshRulers();
  update();
}

void CTableView::ScrollLines(int lines) {
  if (arrangement_.ScrollBy(0, lines * arrangement_.LineStep())) OnScrolled();
}

void CTableView::ScrollPages(int pages) {
  if (arrangement_.ScrollBy(0, pages * arrangement_.PageStep())) OnScrolled();
}

std::string CTableView::ThumbTipText(int value) const {
  const int index = arrangement_.PageAtAreaY(value);
  const int number = std::min(index + 1, sheet_->PageCount());
  char digits[16];
  std::snprintf(digits, sizeof digits, "%d", number);
  return Utf8ToGbk("第") + digits + Utf8ToGbk("页");
}

void CTableView::OnDragTimer(QPoint pointer, Qt::KeyboardModifiers modifiers) {
  if (!rect().contains(pointer)) {
    const CPoint pos = arrangement_.scroll_position();
    const CSize range = arrangement_.ScrollRange();
    const int32_t line = arrangement_.LineStep();
    bool scrolled = false;
    if (pointer.x() < 0 && pos.x > 0) {
      scrolled = arrangement_.ScrollBy(-line, 0);
    } else if (pointer.x() >= width() && pos.x < range.cx) {
      scrolled = arrangement_.ScrollBy(line, 0);
    }
    if (!scrolled) {
      if (pointer.y() < 0 && pos.y > 0) {
        scrolled = arrangement_.ScrollBy(0, -line);
      } else if (pointer.y() >= height() && pos.y < range.cy) {
        scrolled = arrangement_.ScrollBy(0, line);
      }
    }
    if (scrolled) OnScrolled();
  }
  // Only the text tool follows the pointer while the document is protected.
  if ((ProtectMode() == 1 || ProtectMode() == 2) && !text_tool_current()) return;
  if (text_tool_current()) {
    if (CTablePage* page = PageAtPoint({pointer.x(), pointer.y()})) SetCurrentPage(page);
  }
  unsigned flags = kMouseLeftButton;
  if (modifiers & Qt::ShiftModifier) {
    flags = kMouseShift;
  } else if (modifiers & Qt::ControlModifier) {
    flags = kMouseCtrl;
  }
  tool_->OnMouseMove(*this, flags, {pointer.x(), pointer.y()});
  if (text_tool_current()) AfterTextToolAction(false);
}

bool CTableView::IsPageShown(const CTablePage* page) const {
  const int index = page ? sheet_->IndexOfPage(page) : -1;
  if (index < 0) return false;
  const CRect r = arrangement_.PageRect(index);
  return r.Intersects({0, 0, width(), height()});
}

void CTableView::OnPagesAdded() {
  // While painting, the pages already placed must keep their places; arrange after the paint.
  if (painting_) {
    pages_added_ = true;
    return;
  }
  Rearrange();
  update();
}

CRect CTableView::PageDeviceRect(const CTablePage& page) const {
  return arrangement_.PageRect(sheet_->IndexOfPage(&page));
}

// --- Painting ----------------------------------------------------------------------------------

void CTableView::paintEvent(QPaintEvent* event) {
  QPainter painter(this);
  const QRect dirty = event->rect();
  painter.fillRect(dirty, QColor(kViewBackground & 0xFF, (kViewBackground >> 8) & 0xFF, (kViewBackground >> 16) & 0xFF));
  QtCanvas canvas(&painter, kViewDpi, false);
  const CRect dirtyRect{dirty.left(), dirty.top(), dirty.right() + 1, dirty.bottom() + 1};
  painting_ = true;
  for (int i = 0; i < sheet_->PageCount(); ++i) {
    CTablePage* page = sheet_->PageAt(i);
    const CRect r = arrangement_.PageRect(i);
    // One pixel more on each side for the current page's two-pixel border.
    if (!r.Inflated(2, 2).Intersects(dirtyRect)) continue;
    TextTool().LayoutPage(*page);
    canvas.Save();
    canvas.SetViewportOrigin({r.left, r.top});
    PaintContext pc(canvas);
    pc.view = this;
    pc.text_host = text_host_.get();
    pc.zoom = zoom_.percent;
    pc.is_current_page = page == current_page_;
    page->Draw(pc);
    canvas.Restore();
  }
  painting_ = false;
  if (text_tool_current()) PaintTextTool(painter, canvas);
  if (!feedback_.empty()) {
    canvas.SetPen({PenStyle::Dot, 1, 0});
    canvas.SetBrush({BrushSpec::Kind::Null, 0, Hatch::Horizontal});
    for (const FeedbackOutline& outline : feedback_) {
      if (!outline.page || sheet_->IndexOfPage(outline.page) < 0 || outline.points.empty()) continue;
      std::vector<CPoint> points;
      for (CPoint p : outline.points) points.push_back(PageToDevice(*outline.page, p));
      if (points.size() > 2) points.push_back(points.front());
      canvas.DrawPolyline(points);
    }
  }
  if (pages_added_) {
    pages_added_ = false;
    Rearrange();
    update();
  }
}

void CTableView::resizeEvent(QResizeEvent*) {
  // A fitting zoom fits the new size: computed while the frame had not yet given the view its size,
  // it would otherwise stay at the smallest percent.
  if (zoom_.mode >= kZoomPageWidth && zoom_.mode <= kZoomTwoPages && sheet_->PageCount() > 0) {
    SetZoomMode(zoom_.mode, sheet_->ZoomPercent);
    return;
  }
  Rearrange();
  host_.RefreshRulers();
}

// --- Mouse -------------------------------------------------------------------------------------

void CTableView::mousePressEvent(QMouseEvent* event) {
  const CPoint device = PointOf(event->position());
  const unsigned flags = MouseFlagsOf(event->buttons(), event->modifiers());
  CommitComposition();
  setFocus(Qt::MouseFocusReason);
  if (event->button() == Qt::RightButton) {
    OnRightButton(flags, device, event->globalPosition().toPoint());
    return;
  }
  if (event->button() != Qt::LeftButton) return;
  if (CTablePage* page = PageAtPoint(device)) {
    SetCurrentPage(page);
    last_click_ = DeviceToPage(*page, device);
  }
  if (text_tool_current()) LeaveTextToolForObject(flags, device);
  tool_->OnLButtonDown(*this, flags, device);
  if (text_tool_current()) AfterTextToolAction(false);
  host_.NotifyControl(kEventLButtonDown, 0, flags, {});
  host_.RefreshCommandStates();
}

bool CTableView::DoubleClickAllowed(CPoint device) {
  const int mode = ProtectMode();
  if (mode == 1) return false;
  if (mode != 2) return true;
  // Form filling: only the objects that hold fields take a double click.
  CTablePage* page = PageAtPoint(device);
  const CBasicObj* object = page ? page->HitTest(DeviceToPage(*page, device), false, 0) : nullptr;
  if (!object && page) object = CarriedCellAt(*page, DeviceToPage(*page, device)).table;
  if (!object) return false;
  const std::string_view name = object->GetClassInfo().name;
  return object->GetTableNumber() >= 0 || name == "CTextFrame" || name == "CChartObj";
}

void CTableView::mouseDoubleClickEvent(QMouseEvent* event) {
  if (event->button() == Qt::RightButton) {
    mousePressEvent(event);
    return;
  }
  if (event->button() != Qt::LeftButton) return;
  const CPoint device = PointOf(event->position());
  if (!DoubleClickAllowed(device)) return;
  const unsigned flags = MouseFlagsOf(event->buttons(), event->modifiers());
  if ((!text_tool_current() && EditFreeTextAt(flags, device)) || EditTableCellAt(flags, device)) {
    host_.NotifyControl(kEventLButtonDblClk, 0, flags, {});
    return;
  }
  tool_->OnLButtonDblClk(*this, flags, device);
  if (text_tool_current()) AfterTextToolAction(false);
  host_.NotifyControl(kEventLButtonDblClk, 0, flags, {});
}

void CTableView::mouseMoveEvent(QMouseEvent* event) {
  if (ProtectMode() == 2) {
    const CBasicObj* current = CurrentObject();
    if (!current || (current->GetLock() != 0 && !current->IsEditActive())) return;
  }
  const CPoint device = PointOf(event->position());
  const bool textDrag = text_tool_current() && (event->buttons() & Qt::LeftButton);
  if (textDrag) {
    if (CTablePage* page = PageAtPoint(device)) SetCurrentPage(page);
  }
  tool_->OnMouseMove(*this, MouseFlagsOf(event->buttons(), event->modifiers()), device);
  if (textDrag) AfterTextToolAction(false);
}

void CTableView::mouseReleaseEvent(QMouseEvent* event) {
  if (event->button() != Qt::LeftButton) return;
  const unsigned flags = MouseFlagsOf(event->buttons(), event->modifiers());
  const CPoint device = PointOf(event->position());
  const bool text = text_tool_current();
  if (text) {
    if (CTablePage* page = PageAtPoint(device)) SetCurrentPage(page);
  }
  tool_->OnLButtonUp(*this, flags, device);
  if (text) AfterTextToolAction(false);
  host_.NotifyControl(kEventLButtonUp, 0, flags, {});
  host_.RefreshCommandStates();
}

void CTableView::wheelEvent(QWheelEvent* event) {
  event->accept();
  if (!HasVerticalScrollBar()) return;
  // Forward rotation (positive) scrolls up; fine-grained wheels add up to whole notches.
  wheel_remainder_ += event->angleDelta().y();
  const int notches = wheel_remainder_ / kLinesPerWheelNotch;
  wheel_remainder_ -= notches * kLinesPerWheelNotch;
  if (notches != 0) ScrollLines(-notches);
}

void CTableView::OnRightButton(unsigned flags, CPoint device, QPoint globalPos) {
  if (CTablePage* page = PageAtPoint(device)) SetCurrentPage(page);
  tool_->OnRButtonDown(*this, flags, device);
  host_.NotifyControl(kEventRButtonDown, 0, flags, {});
  switch (host_.ContextMenuMode()) {
    case 1:
      if (const int id = menu_presenter_(BuildContextMenu(ContextMenuSelection::Of(selection_)), globalPos)) {
        host_.SendCommand(id);
      }
      break;
    case 2:
      ShowUserMenu(globalPos);
      break;
    default:
      break;
  }
}

void CTableView::ShowUserMenu(QPoint globalPos) {
  const std::string path = host_.UserMenuFile();
  UserMenu menu;
  if (!LoadUserMenuFile(path, menu)) {
    Ui().ShowMessage(UserMenuOpenFailedMessage(path), MessageIcon::Warning);
    return;
  }
  user_menu_ = std::move(menu);
  if (const int id = menu_presenter_(user_menu_.menu, globalPos)) host_.SendCommand(id);
}

// --- Keys --------------------------------------------------------------------------------------

void CTableView::keyPressEvent(QKeyEvent* event) {
  const int vk = VirtualKeyOf(*event);
  HandleKey(vk, KeyFlagsOf(*event), event->modifiers());
  const QString text = event->text();
  if (!text.isEmpty() && !(event->modifiers() & (Qt::ControlModifier | Qt::AltModifier))) HandleCharacters(text);
}

void CTableView::HandleKey(int vk, unsigned keyFlags, Qt::KeyboardModifiers modifiers) {
  const bool ctrl = modifiers & Qt::ControlModifier;
  const bool shift = modifiers & Qt::ShiftModifier;
  auto act = [&]() -> void {
    if (ctrl && shift && (vk == kVkEnd || vk == kVkHome)) {
      host_.SendCommand(vk == kVkEnd ? cmd::kExtendToTextEnd : cmd::kExtendToTextStart);
      return;
    }
    if (ctrl) {
      int id = 0;
      switch (vk) {
        case kVkEnd: id = cmd::kCaretToTextEnd; break;
        case kVkHome: id = cmd::kCaretToTextStart; break;
        case 'A': id = cmd::kEditSelectAll; break;
        case 'C': id = cmd::kEditCopy; break;
        case 'V': id = cmd::kEditPaste; break;
        case 'X': id = cmd::kEditCut; break;
        case 'Y': id = cmd::kEditRedo; break;
        // Ctrl+Shift+Z is the desktop's other redo key.
        case 'Z': id = shift ? cmd::kEditRedo : cmd::kEditUndo; break;
        default: break;
      }
      if (id) {
        host_.SendCommand(id);
        return;
      }
    }
    if (shift) {
      int id = 0;
      switch (vk) {
        case kVkEnd: id = cmd::kExtendToLineEnd; break;
        case kVkHome: id = cmd::kExtendToLineStart; break;
        case kVkLeft: id = cmd::kExtendLeft; break;
        case kVkUp: id = cmd::kExtendUp; break;
        case kVkRight: id = cmd::kExtendRight; break;
        case kVkDown: id = cmd::kExtendDown; break;
        default: break;
      }
      if (id) {
        host_.SendCommand(id);
        return;
      }
    }
    if (vk == kVkPrior || vk == kVkNext) {
      // The body-text selection goes first (the tool answers that the scrolling is the view's).
      if (text_tool_current()) {
        TextTool().OnKeyDown(*this, vk, 0);
        update();
      }
      if (arrangement_.total_size().cy > height()) ScrollPages(vk == kVkPrior ? -1 : 1);
      return;
    }
    const int mode = ProtectMode();
    CBasicObj* current = CurrentObject();
    if (mode == 1) return;
    if (mode == 2 && vk != kVkEscape && !(current && (current->GetLock() == 0 || current->IsEditActive()))) return;
    const bool deleting = vk == kVkDelete || vk == kVkBack;
    if (text_tool_current() && vk == kVkEscape && TextTool().edited_object()) {
      // Esc ends the editing of a free text box or a table cell (the cell's text is entered) and
      // empties the selection, as it does with the select tool.
      LeaveTextTool();
      ClearSelection();
      return;
    }
    if (text_tool_current()) {
      TextToolKey(vk, KeyModifiersOf(modifiers));
      if (deleting) host_.RefreshCommandStates();
      return;
    }
    if (!current || !current->IsEditActive() || vk == kVkEscape) {
      if (deleting) {
        DoDelete();
      } else if (vk == kVkEscape) {
        tool_->OnCancel(*this);
        ClearSelection();
      } else if (vk >= kVkLeft && vk <= kVkDown) {
        MoveSelectionWithKey(vk);
      }
      return;
    }
    // The object being edited takes the key through its keyboard slot, which the objects that can
    // be edited (text, tables) bring with them; plain objects have nothing to do with it.
    if (deleting) host_.RefreshCommandStates();
  };
  act();
  host_.NotifyControl(kEventKeyDown, vk, keyFlags, {});
  if (ctrl && vk != kVkControl) host_.NotifyControl(kEventCtrlKey, vk, keyFlags, {});
}

void CTableView::MoveSelectionWithKey(int vk) {
  int32_t dx = 0;
  int32_t dy = 0;
  switch (vk) {
    case kVkLeft: dx = -move_step_; break;
    case kVkUp: dy = -move_step_; break;
    case kVkRight: dx = move_step_; break;
    case kVkDown: dy = move_step_; break;
    default: return;
  }
  MoveSelectionBy(*this, dx, dy);
  CommandsChanged();
}

// Whether typed text goes to the text tool: the view's rules for characters, and a selected free
// text object is edited when it is typed into.
bool CTableView::PrepareTextInput() {
  const int mode = ProtectMode();
  if (mode == 1) return false;
  CBasicObj* current = CurrentObject();
  // A table whose cell the text tool edits counts as being edited, though it is not edit-active.
  bool editing = current && (current->IsEditActive() || EditsTextOf(current));
  if (mode == 2 && !editing) return false;
  if (!editing && selection_.size() == 1 && IsFreeTextObject(current)) {
    // Edited first, so that the text tool keeps it selected as the current object.
    TextTool().EditObject(*this, static_cast<CTextObj*>(current));
    editing = true;
  }
  // An object being edited that the text tool does not edit takes characters through its own
  // input slot (tables, buttons).
  if (editing && !EditsTextOf(current)) return false;
  ActivateTextTool();
  return true;
}

void CTableView::HandleCharacters(const QString& text) {
  // Control characters (Enter, Esc, Backspace), and the DEL that the Delete key carries as its
  // text, are keys, not text: they neither type nor make the text tool current.
  std::vector<char32_t> typed;
  for (const uint cp : text.toUcs4()) {
    if (cp >= 32 && cp != 127) typed.push_back(cp);
  }
  if (typed.empty()) return;
  if (PrepareTextInput()) {
    CTextTool& tool = TextTool();
    for (const char32_t cp : typed) {
      for (const char byte : ToGbk(QString::fromUcs4(&cp, 1))) tool.OnChar(*this, static_cast<uint8_t>(byte));
    }
    AfterTextToolAction(true);
  }
  host_.RefreshCommandStates();
}

void CTableView::HandleImeCommit(const QString& text) {
  if (text.isEmpty() || !PrepareTextInput()) return;
  CTextTool& tool = TextTool();
  for (const std::string& piece : ImePieces(ToGbk(text))) tool.OnImeResult(*this, piece);
  AfterTextToolAction(true);
  host_.RefreshCommandStates();
}

void CTableView::inputMethodEvent(QInputMethodEvent* event) {
  HandleImeCommit(event->commitString());
  preedit_ = ProtectMode() == 1 ? QString() : event->preeditString();
  update();
  event->accept();
}

QVariant CTableView::inputMethodQuery(Qt::InputMethodQuery query) const {
  switch (query) {
    case Qt::ImEnabled:
      return true;
    case Qt::ImCursorRectangle:
      // The caret's rectangle is computed from the text's layout, which the query does not change.
      return const_cast<CTableView*>(this)->CaretRect();
    default:
      return QWidget::inputMethodQuery(query);
  }
}

void CTableView::focusInEvent(QFocusEvent* event) {
  QWidget::focusInEvent(event);
  if (text_tool_current()) caret_blink_->Restart();
}

void CTableView::focusOutEvent(QFocusEvent* event) {
  CommitComposition();
  caret_blink_->Stop();
  QWidget::focusOutEvent(event);
}

void CTableView::CommitComposition() {
  if (preedit_.isEmpty()) return;
  QGuiApplication::inputMethod()->commit();
  preedit_.clear();
  update();
}

// --- Text tool ---------------------------------------------------------------------------------

void CTableView::MakeTextTool() {
  text_tool_ = std::make_unique<CTextTool>(*text_host_);
  text_tool_->on_text_changed = [this] { OnTextChanged(); };
  text_tool_->SetCellRecalculator(&cell_recalculator_);
  text_tool_->on_formula_cell_entered = [this](const std::string& formula, const std::string& displayed) {
    host_.NotifyFormulaCell(kEventFormulaCellEntered, formula, displayed);
  };
  text_tool_attached_ = false;
}

CTextTool& CTableView::TextTool() {
  if (!text_tool_attached_) {
    text_tool_attached_ = true;
    text_tool_->AttachSheet(sheet_);
  }
  return *text_tool_;
}

bool CTableView::text_tool_current() const { return tool_ == text_tool_.get(); }

void CTableView::ActivateTextTool() {
  if (text_tool_current()) return;
  tool_->OnCancel(*this);
  tool_ = text_tool_.get();
  selection_mode_ = false;
  // Objects stay selected only while one of them is the text being edited.
  CBasicObj* edited = TextTool().edited_object();
  if (!edited || !IsSelected(SelectedOwnerOf(*edited))) ClearSelection();
  caret_blink_->Restart();
  update();
  CommandsChanged();
}

void CTableView::LeaveTextTool() {
  if (!text_tool_current()) return;
  CommitComposition();
  text_tool_->OnCancel(*this);
  TextTool().EditObject(*this, nullptr);
  tool_ = select_tool_.get();
  caret_blink_->Stop();
  update();
}

void CTableView::LeaveTextToolForObject(unsigned flags, CPoint device) {
  CTablePage* page = PageAtPoint(device);
  CBasicObj* hit =
      page ? page->HitTest(DeviceToPage(*page, device), (flags & kMouseAlt) != 0, AltSelectsBelowText() ? 1 : 0)
           : nullptr;
  if (!hit) {
    // Into the body text: a free box that was edited is no longer the current object. A table the
    // text carries is the text tool's to choose (it edits the cell pressed).
    if (!page || !CarriedCellAt(*page, DeviceToPage(*page, device)).table) ClearSelection();
    return;
  }
  if (hit == TextTool().edited_object()) return;
  // A press inside the edited cell places the caret there; elsewhere in its table editing ends.
  if (EditsTextOf(hit) && PageTableCellAt(hit, DeviceToPage(*page, device)) == TextTool().edited_object()) return;
  if (IsFreeTextObject(hit) && ProtectMode() != 1) {
    // A free text box clicked with the text tool is edited; the tool places the caret in it.
    Select(hit, false);
    TextTool().EditObject(*this, static_cast<CTextObj*>(hit));
    return;
  }
  LeaveTextTool();
}

bool CTableView::EditFreeTextAt(unsigned flags, CPoint device) {
  CTablePage* page = PageAtPoint(device);
  CBasicObj* hit =
      page ? page->HitTest(DeviceToPage(*page, device), (flags & kMouseAlt) != 0, AltSelectsBelowText() ? 1 : 0)
           : nullptr;
  if (!IsFreeTextObject(hit)) return false;
  tool_->OnCancel(*this);
  Select(hit, false);
  TextTool().EditObject(*this, static_cast<CTextObj*>(hit));
  ActivateTextTool();
  // The press places the caret; the release that follows the double click ends it.
  TextTool().OnLButtonDown(*this, flags, device);
  AfterTextToolAction(false);
  return true;
}

bool CTableView::EditTableCellAt(unsigned flags, CPoint device) {
  CTablePage* page = PageAtPoint(device);
  if (!page) return false;
  const CPoint point = DeviceToPage(*page, device);
  CBasicObj* hit = page->HitTest(point, (flags & kMouseAlt) != 0, AltSelectsBelowText() ? 1 : 0);
  // A table the body text carries lies under the page's objects.
  CTableCell* cell = hit ? PageTableCellAt(hit, point) : CarriedCellAt(*page, point).cell;
  // A double click inside the cell being edited selects a word there.
  if (!cell || cell == TextTool().edited_object()) return false;
  CTableFrame* table = cell->table();
  tool_->OnCancel(*this);
  Select(table, false);
  table->activeCell = cell;
  table->selectedCells.assign(1, cell);
  if (!cell->Formula.empty() && FormulaUsesDateFunction(cell->Formula)) {
    // The date moves on while the document is open: the cell shows today's value again.
    const std::string shown = cell->GetText();
    cell_recalculator_.RecalculateCell(*cell, text_host_.get());
    if (cell->GetText() != shown) SetModified();
    table->Invalidate(this);
  }
  TextTool().EditObject(*this, cell);
  ActivateTextTool();
  // The press places the caret; the release that follows the double click ends it.
  TextTool().OnLButtonDown(*this, flags, device);
  AfterTextToolAction(false);
  return true;
}

bool CTableView::EditsTextOf(const CBasicObj* object) {
  const CTextObj* edited = TextTool().edited_object();
  return object && edited && (edited == object || SelectedOwnerOf(*edited) == object);
}

bool CTableView::TextChangeAllowed() {
  const int mode = ProtectMode();
  if (mode == 1) return false;
  return mode != 2 || TextTool().edited_object() != nullptr;
}

bool CTableView::TextToolKey(int vk, unsigned modifiers) {
  const bool changes = vk == kVkBack || vk == kVkDelete || vk == kVkReturn || vk == kVkTab;
  if (changes && !TextChangeAllowed()) return false;
  const bool taken = TextTool().OnKeyDown(*this, vk, modifiers);
  if (taken) AfterTextToolAction(vk != kVkShift);
  return taken;
}

void CTableView::TextCommandKey(int vk, unsigned modifiers) {
  // The caret and selection commands act on the text; with objects selected they have nothing to do.
  if (!text_tool_current()) {
    if (!selection_.empty()) return;
    ActivateTextTool();
  }
  TextTool().OnKeyDown(*this, vk, modifiers);
  AfterTextToolAction(true);
}

void CTableView::AfterTextToolAction(bool reveal) {
  if (!text_tool_current()) return;
  if (reveal) ScrollCaretIntoView();
  caret_blink_->Restart();
  update();
  QGuiApplication::inputMethod()->update(Qt::ImCursorRectangle);
}

void CTableView::ScrollCaretIntoView() {
  // The caret may lie in text the paint would lay out (and move on) only after the scroll.
  TextTool().LayOutToCaret();
  const CaretBox box = TextTool().Caret();
  const int index = box.page ? sheet_->IndexOfPage(box.page) : -1;
  if (index < 0) return;
  SetCurrentPage(sheet_->PageAt(index));
  const QRect caret = CaretRect();
  if (caret.isEmpty()) return;
  const int margin = caret.height();
  int dx = 0;
  int dy = 0;
  if (caret.top() < 0) {
    dy = caret.top() - margin;
  } else if (caret.bottom() >= height()) {
    dy = caret.bottom() - height() + 1 + margin;
  }
  if (caret.left() < 0) {
    dx = caret.left() - margin;
  } else if (caret.right() >= width()) {
    dx = caret.right() - width() + 1 + margin;
  }
  if ((dx != 0 || dy != 0) && arrangement_.ScrollBy(dx, dy)) OnScrolled();
}

QRect CTableView::DeviceRectOf(const CTablePage* page, const CRect& rect) const {
  if (!page || sheet_->IndexOfPage(page) < 0) return {};
  const CPoint a = PageToDevice(*page, rect.TopLeft());
  const CPoint b = PageToDevice(*page, {rect.right, rect.bottom});
  return QRect(QPoint(a.x, a.y), QPoint(b.x - 1, b.y - 1)).normalized();
}

QRect CTableView::CaretRect() {
  if (!text_tool_current()) return {};
  const CaretBox box = TextTool().Caret();
  const QRect r = DeviceRectOf(box.page, box.rect);
  if (r.isNull()) return {};
  return QRect(r.left(), r.top(), kCaretWidth, std::max(r.height(), 1));
}

bool CTableView::caret_shown() {
  return text_tool_current() && caret_blink_->on() && TextTool().CaretVisible() && !CaretRect().isEmpty();
}

void CTableView::OnTextChanged() {
  // The frame turns this into the control's change notification and the command states.
  host_.RefreshCommandStates();
  update();
}

void CTableView::PaintTextTool(QPainter& painter, Canvas& canvas) {
  CTextTool& tool = TextTool();
  for (const SelectionBox& box : tool.SelectionRects()) {
    const QRect r = DeviceRectOf(box.page, box.rect);
    if (!r.isEmpty()) canvas.HighlightRect({r.left(), r.top(), r.right() + 1, r.bottom() + 1});
  }
  painter.save();
  // The carets invert what lies under them.
  painter.setCompositionMode(QPainter::CompositionMode_Difference);
  const CaretBox drop = tool.DropCaret();
  if (const QRect r = DeviceRectOf(drop.page, drop.rect); !r.isNull()) {
    painter.fillRect(QRect(r.left(), r.top(), kCaretWidth, std::max(r.height(), 1)), Qt::white);
  }
  const QRect caret = CaretRect();
  caret_painted_ = caret;
  if (caret_shown()) painter.fillRect(caret, Qt::white);
  painter.restore();
  if (!preedit_.isEmpty() && !caret.isEmpty()) {
    // The composition is shown at the caret, underlined, until the input method commits it.
    QFont font = painter.font();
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

// --- ToolView ----------------------------------------------------------------------------------

CTablePage* CTableView::PageAtPoint(CPoint device) {
  const int index = arrangement_.PageAt(device);
  return index >= 0 ? sheet_->PageAt(index) : nullptr;
}

void CTableView::SetCurrentPage(CTablePage* page) {
  if (page == current_page_) return;
  InvalidatePage(current_page_);
  current_page_ = page;
  InvalidatePage(current_page_);
  host_.RefreshRulers();
}

CPoint CTableView::DeviceToPage(const CTablePage& page, CPoint device) const {
  const CRect r = PageDeviceRect(page);
  const int32_t scale = zoom_.percent * kViewDpi;
  return {MulDiv(device.x - r.left, 25400, scale), MulDiv(device.y - r.top, 25400, scale)};
}

CPoint CTableView::PageToDevice(const CTablePage& page, CPoint point) const {
  const CRect r = PageDeviceRect(page);
  const int32_t scale = zoom_.percent * kViewDpi;
  return {r.left + MulDiv(point.x, scale, 25400), r.top + MulDiv(point.y, scale, 25400)};
}

int32_t CTableView::PixelsToDocument(int32_t pixels) const {
  return MulDiv(pixels, 25400, zoom_.percent * kViewDpi);
}

void CTableView::Select(CBasicObj* object, bool add) {
  if (!object) return;
  if (!add) ClearSelection();
  if (IsSelected(object)) return;
  selection_.push_back(object);
  object->Invalidate(this);
}

void CTableView::Deselect(CBasicObj* object) {
  auto it = std::find(selection_.begin(), selection_.end(), object);
  if (it == selection_.end()) return;
  selection_.erase(it);
  object->Invalidate(this);
  // Its handles are gone only once it is no longer selected.
}

void CTableView::ClearSelection() {
  std::vector<CBasicObj*> old;
  old.swap(selection_);
  for (CBasicObj* object : old) object->Invalidate(this);
}

void CTableView::SetCursorShape(CursorShape shape) { setCursor(QtCursorOf(shape)); }

void CTableView::SetFeedback(std::vector<FeedbackOutline> outlines) {
  feedback_ = std::move(outlines);
  update();
}

void CTableView::PassClickToTextTool(unsigned flags, CPoint device) {
  ActivateTextTool();
  TextTool().OnLButtonDown(*this, flags, device);
}

bool CTableView::AltSelectsBelowText() const { return Settings().GetInt("Settings", "AltSel", 1) != 0; }

// --- ObjectView --------------------------------------------------------------------------------

void CTableView::InvalidatePageRect(const CTablePage* page, const CRect& rect) {
  if (!page || sheet_->IndexOfPage(page) < 0) {
    update();
    return;
  }
  const CPoint a = PageToDevice(*page, rect.TopLeft());
  const CPoint b = PageToDevice(*page, {rect.right, rect.bottom});
  const CRect r = CRect{a.x, a.y, b.x, b.y}.Normalized().Inflated(2, 2);
  update(QRect(r.left, r.top, r.Width(), r.Height()));
}

void CTableView::InvalidatePage(const CTablePage* page) {
  if (!page || sheet_->IndexOfPage(page) < 0) return;
  const CRect r = PageDeviceRect(*page).Inflated(2, 2);
  update(QRect(r.left, r.top, r.Width(), r.Height()));
}

bool CTableView::IsSelected(const CBasicObj* object) const {
  return std::find(selection_.begin(), selection_.end(), object) != selection_.end();
}

void CTableView::RelayoutText(CTablePage* page) { text_host_->RelayoutText(page); }

TextHost* CTableView::LayoutHost() { return text_host_.get(); }

int CTableView::ProtectMode() const { return doc_.ProtectMode; }

bool CTableView::IsReadOnlyProtected() const { return ProtectMode() == 1; }

void CTableView::SetModified() { doc_.SetModified(true); }

void CTableView::PruneSelection() {
  std::erase_if(selection_, [this](const CBasicObj* object) {
    return !SheetHoldsObject(*sheet_, object) && !SheetCarriesObject(*sheet_, object);
  });
}

void CTableView::CommandsChanged() { host_.RefreshCommandStates(); }

// --- Commands ----------------------------------------------------------------------------------

bool CTableView::HandlesCommand(int id) const {
  switch (id) {
    case cmd::kEditDelete:
    case cmd::kEditCopy:
    case cmd::kEditCut:
    case cmd::kEditPaste:
    case cmd::kEditSelectAll:
    case cmd::kEditUndo:
    case cmd::kEditRedo:
    case cmd::kSelectObjects:
    case cmd::kOnePage:
    case cmd::kTwoPages:
    case cmd::kOverwriteToggle:
    case cmd::kExtendLeft:
    case cmd::kExtendRight:
    case cmd::kExtendUp:
    case cmd::kExtendDown:
    case cmd::kExtendToTextStart:
    case cmd::kExtendToTextEnd:
    case cmd::kExtendToLineEnd:
    case cmd::kExtendToLineStart:
    case cmd::kCaretToTextStart:
    case cmd::kCaretToTextEnd:
    case cmd::kSheetPassword:
      return true;
    default:
      return id >= kFirstUserMenuId && id <= kLastUserMenuId;
  }
}

CommandState CTableView::UpdateCommand(int id) {
  const int mode = ProtectMode();
  const bool selected = !selection_.empty();
  if (text_tool_current()) {
    switch (id) {
      case cmd::kEditDelete: return {TextChangeAllowed(), false};
      case cmd::kEditCopy: return {TextTool().HasSelection(), false};
      case cmd::kEditCut: return {TextTool().HasSelection() && TextChangeAllowed(), false};
      case cmd::kEditPaste: {
        const QClipboard& clipboard = *QGuiApplication::clipboard();
        return {TextChangeAllowed() && (ClipboardHasText(clipboard) || (mode == 0 && ClipboardHasObjects(clipboard))),
                false};
      }
      default: break;
    }
  }
  switch (id) {
    case cmd::kEditDelete: return {selected && mode != 1, false};
    case cmd::kEditCopy: return {selected, false};
    case cmd::kEditCut: return {selected && mode == 0, false};
    case cmd::kEditPaste: return {mode == 0 && ClipboardHasObjects(*QGuiApplication::clipboard()), false};
    // A read-only document is not changed by taking steps back either.
    case cmd::kEditUndo: return {mode != 1 && undo_->CanUndo(), false};
    case cmd::kEditRedo: return {mode != 1 && undo_->CanRedo(), false};
    case cmd::kSelectObjects: return {true, tool_ == select_tool_.get()};
    case cmd::kOnePage: return {true, zoom_.mode == kZoomWholePage};
    case cmd::kTwoPages: return {true, zoom_.mode == kZoomTwoPages};
    case cmd::kOverwriteToggle: return {true, OverwriteMode()};
    // Protection keeps the sheets' passwords as they are.
    case cmd::kSheetPassword: return {mode == 0, false};
    default: return {true, false};
  }
}

void CTableView::ExecuteCommand(int id) {
  switch (id) {
    case cmd::kEditDelete: DoDelete(); break;
    case cmd::kEditCopy: DoCopy(); break;
    case cmd::kEditCut: DoCut(); break;
    case cmd::kEditPaste: DoPaste(); break;
    case cmd::kEditSelectAll: DoSelectAll(); break;
    case cmd::kEditUndo: DoUndo(false); break;
    case cmd::kEditRedo: DoUndo(true); break;
    case cmd::kSelectObjects:
      LeaveTextTool();
      tool_->OnCancel(*this);
      tool_ = select_tool_.get();
      selection_mode_ = true;
      break;
    case cmd::kOverwriteToggle: CTextTool::ToggleOverwrite(); break;
    case cmd::kExtendLeft: TextCommandKey(kVkLeft, kKeyShift); break;
    case cmd::kExtendRight: TextCommandKey(kVkRight, kKeyShift); break;
    case cmd::kExtendUp: TextCommandKey(kVkUp, kKeyShift); break;
    case cmd::kExtendDown: TextCommandKey(kVkDown, kKeyShift); break;
    case cmd::kExtendToLineStart: TextCommandKey(kVkHome, kKeyShift); break;
    case cmd::kExtendToLineEnd: TextCommandKey(kVkEnd, kKeyShift); break;
    case cmd::kExtendToTextStart: TextCommandKey(kVkHome, kKeyShift | kKeyCtrl); break;
    case cmd::kExtendToTextEnd: TextCommandKey(kVkEnd, kKeyShift | kKeyCtrl); break;
    case cmd::kCaretToTextStart: TextCommandKey(kVkHome, kKeyCtrl); break;
    case cmd::kCaretToTextEnd: TextCommandKey(kVkEnd, kKeyCtrl); break;
    case cmd::kOnePage: SetZoomMode(kZoomWholePage, zoom_.percent); break;
    case cmd::kTwoPages: SetZoomMode(kZoomTwoPages, zoom_.percent); break;
    case cmd::kSheetPassword:
      if (ProtectMode() != 0) return;
      if (AskAndSetPassword(Utf8ToGbk("工作表密码"), sheet_->SheetPassword)) doc_.SetModified();
      break;
    default:
      if (id >= kFirstUserMenuId && id <= kLastUserMenuId) {
        host_.NotifyControl(kEventUserMenuItem, 0, 0, user_menu_.TextOf(id));
      }
      return;
  }
  CommandsChanged();
}

void CTableView::DoDelete() {
  const int mode = ProtectMode();
  if (mode == 1) return;
  // With the text tool, or an object being edited, Delete is that tool's or object's key.
  if (text_tool_current()) {
    TextToolKey(kVkDelete, 0);
    return;
  }
  const CBasicObj* current = CurrentObject();
  if (current && current->IsEditActive()) return;
  if (mode == 2) {
    Ui().ShowMessage(FormFillDeleteMessage(), MessageIcon::Warning);
    return;
  }
  // A single object in a text run leaves the run by its own command (object follows text).
  if (selection_.size() == 1 && FollowsText(*current)) return;
  DeleteSelection(*this);
  PruneSelection();
  update();
}

void CTableView::DoCopy() {
  if (text_tool_current()) {
    const CTextTool::ClipboardText clip = TextTool().CopySelection();
    if (!clip.formatted.empty() || !clip.plain.empty()) {
      PutTextOnClipboard(*QGuiApplication::clipboard(), clip.formatted, clip.plain);
    }
    return;
  }
  const CBasicObj* current = CurrentObject();
  if (!current || current->IsEditActive()) return;
  PutObjectsOnClipboard(*QGuiApplication::clipboard(), selection_);
}

void CTableView::DoCut() {
  if (text_tool_current()) {
    if (!TextChangeAllowed()) return;
    const CTextTool::ClipboardText clip = TextTool().Cut(*this);
    if (!clip.formatted.empty() || !clip.plain.empty()) {
      PutTextOnClipboard(*QGuiApplication::clipboard(), clip.formatted, clip.plain);
    }
    AfterTextToolAction(true);
    return;
  }
  if (ProtectMode() != 0) return;
  DoCopy();
  DoDelete();
}

void CTableView::DoPaste() {
  // Text goes in at the caret; objects without text on the clipboard are placed at the caret.
  if (text_tool_current() && ClipboardHasText(*QGuiApplication::clipboard())) {
    if (!TextChangeAllowed()) return;
    // Both forms are outside input: the tool reads the formatted bytes as such.
    const ClipboardText text = ReadTextFromClipboard(*QGuiApplication::clipboard());
    if (text.formatted.empty() && text.plain.empty()) return;
    TextTool().Paste(*this, text.formatted, text.plain);
    AfterTextToolAction(true);
    return;
  }
  if (ProtectMode() != 0) return;
  const CBasicObj* current = CurrentObject();
  if (current && current->IsEditActive()) return;  // the object pastes into itself
  const QClipboard& clipboard = *QGuiApplication::clipboard();
  if (!ClipboardHasObjects(clipboard)) return;
  DecodedObjects decoded = DecodeObjects(ClipboardObjectBytes(clipboard));
  if (!decoded.ok) {
    Ui().ShowMessage(UnreadableObjectsMessage(), MessageIcon::Warning);
    return;
  }
  if (decoded.objects.empty()) return;
  CTablePage* page = current_page_ ? current_page_ : sheet_->PageAt(0);
  if (!page) return;
  // The objects keep their arrangement; the group's top-left corner goes to the caret with the
  // text tool, else to the last click.
  CRect bounds = decoded.objects.front()->GetRect();
  for (const auto& object : decoded.objects) bounds = bounds.United(object->GetRect().Normalized());
  CPoint target = last_click_;
  if (text_tool_current()) {
    const CaretBox caret = TextTool().Caret();
    if (const int index = caret.page ? sheet_->IndexOfPage(caret.page) : -1; index >= 0) {
      page = sheet_->PageAt(index);
      target = caret.rect.TopLeft();
    }
  }
  ClearSelection();
  std::vector<CBasicObj*> added;
  for (auto& object : decoded.objects) {
    object->OffsetBy(target.x - bounds.left, target.y - bounds.top);
    if (object->GetLock() != 2) object->SetLock(0);
    CBasicObj* placed = page->AddObject(this, std::move(object));
    if (!placed) continue;
    added.push_back(placed);
    Select(placed, true);
    placed->Invalidate(this);
  }
  if (added.empty()) return;
  undo_->Push(UndoManager::kPushNewAction, ObjectInsertRecord::ForAdded(*sheet_, added));
  SetModified();
}

void CTableView::DoSelectAll() {
  if (text_tool_current()) {
    TextTool().SelectAll();
    AfterTextToolAction(false);
    return;
  }
  CTablePage* page = current_page_ ? current_page_ : sheet_->PageAt(0);
  if (!page) return;
  ClearSelection();
  for (const auto& object : page->objects()) Select(object.get(), true);
}

void CTableView::DoUndo(bool redo) {
  if (redo) {
    undo_->Redo();
  } else {
    undo_->Undo();
  }
  PruneSelection();
  // The records put the caret back where the change was made.
  AfterTextToolAction(true);
  update();
}

}  // namespace vantre
