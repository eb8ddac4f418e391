/*
 * COFrame shows one document's sheets. It keeps a list of panes, one for each sheet that has been
 * shown, makes one of them active, and places the rulers, tab strip, scroll bars and size grip
 * around it. Commands go through a CommandRouter whose view is the active pane's command target
 * and whose frame is this object. The sheet operations change the document first and then call
 * ShowSheet, which makes or reuses the sheet's pane and activates it. Panes that code may still be
 * running in are retired and destroyed on a later event-loop pass, and work asked for from inside
 * a view click is posted the same way.
 */
#include "engine/frame/frame.h"

#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QGuiApplication>
#include <QKeySequence>
#include <QMimeData>
#include <QPointer>
#include <QScrollBar>
#include <QSizeGrip>
#include <QStyle>
#include <QTimer>
#include <algorithm>
#include <filesystem>
#include <system_error>

#include "engine/base/app_settings.h"
#include "engine/base/gbk.h"
#include "engine/base/ui_services.h"
#include "engine/frame/frame_commands.h"
#include "engine/frame/menu_popup.h"
#include "engine/frame/page_image_export.h"
#include "engine/frame/rename_sheet_dialog.h"
#include "engine/frame/ruler_bar.h"
#include "engine/frame/sheet_tabs.h"
#include "engine/frame/window_document_view.h"
#include "engine/io/document_session.h"
#include "engine/model/headless_text_host.h"
#include "engine/model/password_setting.h"
#include "engine/model/seal_release.h"
#include "engine/model/vexa_data.h"
#include "engine/model/work_form.h"
#include "engine/undo/undo_manager.h"
#include "engine/view_core/command_captions.h"
#include "engine/view_core/command_ids.h"
#include "engine/view_core/context_menu.h"
#include "engine/view_core/sheet_clipboard.h"
#include "platform/qt_font_metrics.h"
#include "platform/widgets/qt_text.h"

namespace vantre {

namespace {

// The texts are kept in UTF-8. Tell and the password prompts convert them with Utf8ToGbk before
// they reach Ui().
constexpr char kNoSuchSheet[] = "工作表不存在!";
constexpr char kSheetPasswordTitle[] = "工作表密码";
constexpr char kDeleteQuestion[] = "真的要删除工作表？";
constexpr char kBitmapFilter[] = "位图(*.bmp)|*.bmp||";
constexpr char kBadClipboardSheet[] = "剪贴板中的工作表数据已损坏，不能粘贴。";
constexpr char kDataFileExists[] = "已存在该名称的工作表数据文件，不能重命名。";
constexpr char kDataFileNotMoved[] = "移动工作表数据文件失败，工作表名称未改变。";

void Tell(const char* utf8, MessageIcon icon = MessageIcon::Warning) {
  Ui().ShowMessage(Utf8ToGbk(utf8), icon);
}

// Whether `path` lies directly in `folder` (both absolute, compared without "." or ".." steps).
bool LiesDirectlyIn(const std::filesystem::path& path, const std::filesystem::path& folder) {
  // lexically_normal only rewrites the path text and resolves no links: "d/x/../s.db" becomes
  // "d/s.db", whose parent equals "d".
  return path.lexically_normal().parent_path() == folder.lexically_normal();
}

}  // namespace

// Without a given document the frame makes and owns one, so doc_ is non-null from here on. The
// session needs the document view, and SyncWithDocument runs last because it makes the first pane
// and lays it out among the rulers, tabs and grip built before it.
COFrame::COFrame(SheetPaneFactory makePane, QWidget* parent, CVexaData* doc)
    : QWidget(parent), doc_(doc), make_pane_(std::move(makePane)) {
  if (!doc_) {
    own_doc_ = std::make_unique<CVexaData>();
    doc_ = own_doc_.get();
  }
  router_.set_frame(this);
  document_view_ = std::make_unique<WindowDocumentView>(*this);
  session_ = std::make_unique<DocumentSession>(*doc_, document_view_.get());

  hor_ruler_ = new RulerBar(Qt::Horizontal, this);
  ver_ruler_ = new RulerBar(Qt::Vertical, this);
  tabs_ = new SheetTabs(this);
  tabs_->set_on_chosen([this](int index) { ShowSheet(index); });
  tabs_->set_on_context_menu([this](int index, QPoint at) {
    // The menu acts on the sheet whose tab was clicked.
    if (index >= 0 && index != current_sheet() && !ShowSheet(index)) return;
    // The menu's states are queried at this moment, and a zero result from ShowQMenu sends
    // nothing.
    if (const int id = ShowQMenu(this, SheetTabMenuNow(), at)) Send(id);
  });
  size_box_ = new QSizeGrip(this);
  size_box_->setProperty("vexaWindowId", cmd::kSizeBox);
  InstallAccelerators();
  SyncWithDocument();
}

COFrame::~COFrame() {
  // Views go before the document they show, the last made first.
  active_ = nullptr;
  // The router and the active pointer are cleared before any pane goes, so nothing routes to a
  // dying view. Panes still waiting in retired_ for their timer are destroyed here too.
  router_.set_view(nullptr);
  while (!panes_.empty()) panes_.pop_back();
  retired_.clear();
}

// Each accelerator becomes a QAction on the frame with WidgetWithChildrenShortcut, so its key
// fires only while the focus is in the frame or one of its children. Triggering goes through Send,
// so a disabled command is dropped just as a menu pick would be. The actions are also kept in
// accelerators_ for LeaveKeysToHost.
void COFrame::InstallAccelerators() {
  for (const Accelerator& accel : FrameAccelerators()) {
    auto* action = new QAction(this);
    action->setShortcut(
        QKeySequence(QString::fromLatin1(accel.keys.data(), static_cast<int>(accel.keys.size()))));
    action->setShortcutContext(Qt::WidgetWithChildrenShortcut);
    const int id = accel.id;
    connect(action, &QAction::triggered, this, [this, id] { Send(id); });
    addAction(action);
    accelerators_.push_back(action);
  }
}

// The keys are parsed in portable text form. A matching accelerator is disabled rather than
// removed, and every other one is enabled again, so each call replaces the previous list. For
// example, {"Ctrl+P"} turns off only that key, and F9 still prints.
void COFrame::LeaveKeysToHost(const std::vector<std::string>& keys) {
  for (QAction* action : accelerators_) {
    const bool host = std::any_of(keys.begin(), keys.end(), [action](const std::string& key) {
      return QKeySequence(QString::fromStdString(key), QKeySequence::PortableText) ==
             action->shortcut();
    });
    action->setEnabled(!host);
  }
}

// The static sheet-tab menu gets the current enabled and checked states from Query before it is
// shown.
Menu COFrame::SheetTabMenuNow() const {
  Menu menu = SheetTabMenu();
  ApplyCommandStates(menu, [this](int id) { return Query(id); });
  return menu;
}

// Storing an empty function leaves a null hook, and HasCommandHook treats a null hook as absent.
void COFrame::SetCommandHook(int id, std::function<void()> hook) { hooks_[id] = std::move(hook); }

// --- Sheets ---

int COFrame::current_sheet() const { return doc_->current_sheet_index(); }

// Only ProtectMode values 1 and 2 count as protected. Inserting, pasting, deleting and renaming
// sheets are refused while either is set.
bool COFrame::IsProtected() const { return doc_->ProtectMode == 1 || doc_->ProtectMode == 2; }

// The search is linear and compares sheet pointers. It finds at most one entry, because EnsurePane
// makes a pane only for a sheet that has none.
COFrame::PaneEntry* COFrame::EntryOf(const CWorkForm* sheet) {
  for (PaneEntry& entry : panes_) {
    if (entry.sheet == sheet) return &entry;
  }
  return nullptr;
}

const COFrame::PaneEntry* COFrame::EntryOf(const CWorkForm* sheet) const {
  // The const is cast away only to share the search, which changes nothing.
  return const_cast<COFrame*>(this)->EntryOf(sheet);
}

SheetPane* COFrame::PaneOfSheet(int index) const {
  const CWorkForm* sheet = doc_->SheetAt(index);
  const PaneEntry* entry = sheet ? EntryOf(sheet) : nullptr;
  return entry ? entry->pane.get() : nullptr;
}

int COFrame::PaneIdOfSheet(int index) const {
  const CWorkForm* sheet = doc_->SheetAt(index);
  const PaneEntry* entry = sheet ? EntryOf(sheet) : nullptr;
  // -1 when the index has no sheet or that sheet has no pane yet.
  return entry ? entry->id : -1;
}

// Returns null when there is no factory or the factory makes no pane. ShowSheet then changes the
// current sheet without activating any pane.
COFrame::PaneEntry* COFrame::EnsurePane(CWorkForm* sheet) {
  if (PaneEntry* entry = EntryOf(sheet)) return entry;
  if (!make_pane_) return nullptr;
  std::unique_ptr<SheetPane> pane = make_pane_(this, *this, *doc_, *sheet);
  if (!pane) return nullptr;
  // A new pane takes one more than the highest id in use, and never less than kPaneFirst + 1. For
  // example, ids {kPaneFirst, kPaneFirst+2} give the new pane kPaneFirst+3.
  int id = cmd::kPaneFirst;
  for (const PaneEntry& entry : panes_) id = std::max(id, entry.id);
  // The pane stays hidden until MakeActive shows it.
  SetPaneVisible(pane.get(), false);
  // The view computes its zoom from its size when it starts: give it the size it will have.
  pane->widget()->setGeometry(ComputeLayout(true).view);
  panes_.push_back({sheet, std::move(pane), id + 1});
  PaneEntry* entry = &panes_.back();
  entry->pane->OnInitialUpdate();
  return entry;
}

// The old active pane is found by pointer, and it is absent when no pane was active.
void COFrame::MakeActive(PaneEntry* entry) {
  PaneEntry* previous = nullptr;
  for (PaneEntry& other : panes_) {
    if (other.pane.get() == active_) previous = &other;
  }
  if (previous && previous != entry) {
    // The views trade identifiers: the shown one always carries the first pane's.
    previous->id = entry->id;
    SetPaneVisible(previous->pane.get(), false);
  }
  entry->id = cmd::kPaneFirst;
  active_ = entry->pane.get();
  // active_ must be set before RecalcLayout, which places only the active pane's widget and scroll
  // bars. Focus moves only while the frame is visible.
  router_.set_view(&active_->commands());
  RecalcLayout();
  SetPaneVisible(active_, true);
  if (isVisible()) active_->widget()->setFocus();
  RefreshRulers();
}

// The pane is not destroyed at once, because a retire can start from a command the pane itself
// sent. It waits in retired_ until the next event-loop pass.
void COFrame::RetirePane(std::unique_ptr<SheetPane> pane) {
  if (!pane) return;
  if (pane.get() == active_) {
    active_ = nullptr;
    router_.set_view(nullptr);
  }
  // Its selection, drag and undo records point into the sheet, which may go before the view does.
  pane->ResetForNewDocument();
  SetPaneVisible(pane.get(), false);
  retired_.push_back(std::move(pane));
  QPointer<COFrame> self(this);
  // The QPointer covers a frame destroyed before the timer fires, in which case the destructor has
  // already cleared retired_. One firing clears every pane retired so far, so later timers may
  // find the list empty.
  QTimer::singleShot(0, this, [self] {
    if (self) self->retired_.clear();
  });
}

// Returns false only for an index without a sheet or a refused password.
bool COFrame::ShowSheet(int index, bool askPassword) {
  CWorkForm* sheet = doc_->SheetAt(index);
  if (!sheet) return false;
  PaneEntry* existing = EntryOf(sheet);
  // Nothing to do when the sheet is already current and its pane is the one shown.
  if (existing && existing->pane.get() == active_ && index == current_sheet()) return true;
  // The password is asked only when moving to a different sheet. InsertSheet and DeleteSheet pass
  // false because they have already dealt with it.
  if (askPassword && !sheet->SheetPassword.empty() && index != current_sheet() &&
      !Ui().AskPassword(Utf8ToGbk(kSheetPasswordTitle), sheet->SheetPassword)) {
    return false;
  }
  PaneEntry* entry = EnsurePane(sheet);
  // The document's current index changes before MakeActive and the refreshes, so they all read the
  // new sheet.
  doc_->set_current_sheet(index);
  if (entry) MakeActive(entry);
  RefreshTabs();
  RefreshCommandStates();
  return true;
}

// The sheet is found by name and then its index by pointer, because ShowSheet takes an index. An
// unknown name shows a warning.
bool COFrame::ActivateSheetByName(const std::string& name) {
  const CWorkForm* sheet = doc_->FindSheetByName(name);
  if (!sheet) {
    Tell(kNoSuchSheet);
    return false;
  }
  for (int i = 0; i < doc_->SheetCount(); ++i) {
    if (doc_->SheetAt(i) == sheet) return ShowSheet(i);
  }
  return false;
}

// Before puts the new sheet at the current index, pushing the current one right. After puts it
// just after the current one, capped at the end, and any other place appends it. For example, with
// 3 sheets, current 2 and After, min(3, 3) gives 3, the end.
bool COFrame::InsertSheet(SheetPlace place, std::unique_ptr<CWorkForm> given) {
  if (IsProtected()) return false;
  const int current = current_sheet();
  int index = doc_->SheetCount();
  if (place == SheetPlace::Before) index = current;
  if (place == SheetPlace::After) index = std::min(current + 1, doc_->SheetCount());
  const std::string name = doc_->NewSheetName();
  CWorkForm* sheet = nullptr;
  if (given) {
    // A given sheet (from paste) keeps its own name when NewSheetName returns empty. It always
    // gets an id one above the document's highest, so it never repeats its source's id.
    if (!name.empty()) given->SheetName = name;
    given->SheetId = doc_->MaxSheetId() + 1;
    sheet = doc_->InsertSheet(index, std::move(given));
  } else {
    sheet = doc_->InsertSheetAt(index, doc_->MaxSheetId() + 1, name);
  }
  if (!sheet) return false;
  doc_->SetModified();
  // No password is asked for a sheet that was just made.
  ShowSheet(index, false);
  if (active_) active_->SetZoomMode(active_->zoom_mode(), active_->zoom_percent());
  return true;
}

bool COFrame::CopySheet() {
  const CWorkForm* sheet = doc_->current_sheet();
  if (!sheet) return false;
  // The copy takes every seal of the sheet along: each asks for its password first.
  if (!SealsLetSheetGo(*sheet)) return false;
  // The sheet travels as WriteSheetBytes output under kWorkFormMimeType, and PasteSheet reads it
  // back with ReadSheetBytes.
  const std::vector<uint8_t> bytes = WriteSheetBytes(*sheet);
  auto* data = new QMimeData;
  data->setData(QString::fromLatin1(kWorkFormMimeType),
                QByteArray(reinterpret_cast<const char*>(bytes.data()),
                           static_cast<qsizetype>(bytes.size())));
  // The clipboard takes ownership of the QMimeData.
  QGuiApplication::clipboard()->setMimeData(data);
  return true;
}

bool COFrame::ClipboardHasSheet() const {
  const QMimeData* data = QGuiApplication::clipboard()->mimeData();
  return data && data->hasFormat(QString::fromLatin1(kWorkFormMimeType));
}

bool COFrame::PasteSheet(SheetPlace place) {
  if (IsProtected() || !ClipboardHasSheet()) return false;
  const QByteArray bytes =
      QGuiApplication::clipboard()->mimeData()->data(QString::fromLatin1(kWorkFormMimeType));
  // Bytes that cannot be read give an error message and leave the document unchanged.
  std::unique_ptr<CWorkForm> sheet = ReadSheetBytes(
      {reinterpret_cast<const uint8_t*>(bytes.constData()), static_cast<size_t>(bytes.size())});
  if (!sheet) {
    Tell(kBadClipboardSheet, MessageIcon::Error);
    return false;
  }
  return InsertSheet(place, std::move(sheet));
}

bool COFrame::DeleteSheet() {
  // The last sheet can never be deleted. Both Yes and Ok count as consent.
  if (IsProtected() || doc_->SheetCount() <= 1) return false;
  const Answer answer = Ui().AskYesNo(Utf8ToGbk(kDeleteQuestion), MessageIcon::Question);
  if (answer != Answer::Yes && answer != Answer::Ok) return false;
  const int doomed = current_sheet();
  // The neighbour is the sheet to the left, or sheet 1 when sheet 0 is deleted. The check above
  // guarantees at least two sheets, so it exists.
  const int neighbour = doomed > 0 ? doomed - 1 : 1;
  // The neighbour is shown next: its password is asked before anything is deleted, so a cancel
  // leaves every sheet where it was.
  const CWorkForm* next = doc_->SheetAt(neighbour);
  if (!next->SheetPassword.empty() &&
      !Ui().AskPassword(Utf8ToGbk(kSheetPasswordTitle), next->SheetPassword)) {
    return false;
  }
  CWorkForm* sheet = doc_->SheetAt(doomed);
  // The deleted sheet's pane, if it has one, is retired before the sheet goes, because the pane
  // points into that sheet.
  for (auto it = panes_.begin(); it != panes_.end(); ++it) {
    if (it->sheet == sheet) {
      RetirePane(std::move(it->pane));
      panes_.erase(it);
      break;
    }
  }
  doc_->DeleteSheet(doomed);
  doc_->SetModified();
  // Sheets right of the deleted one shift left by one. Deleting 0 shows neighbour 1 as index 0,
  // and deleting 3 shows neighbour 2 as 2.
  ShowSheet(neighbour > doomed ? neighbour - 1 : neighbour, false);
  return true;
}

bool COFrame::RenameSheet() {
  if (IsProtected()) return false;
  const CWorkForm* sheet = doc_->current_sheet();
  if (!sheet) return false;
  // When ask_sheet_name_ is set it is asked instead of the dialog. Either way nullopt means the
  // rename was cancelled.
  std::optional<std::string> name = ask_sheet_name_
                                        ? ask_sheet_name_(sheet->SheetName)
                                        : RenameSheetDialog::Ask(sheet->SheetName, this);
  if (!name) return false;
  return RenameSheetTo(*name);
}

bool COFrame::RenameSheetTo(const std::string& name) {
  if (IsProtected()) return false;
  CWorkForm* sheet = doc_->current_sheet();
  if (!sheet) return false;
  const SheetNameProblem problem = CheckSheetName(*doc_, current_sheet(), name);
  // An empty name is refused without a message, and every other problem shows its own message.
  if (problem == SheetNameProblem::Empty) return false;
  if (problem != SheetNameProblem::None) {
    Ui().ShowMessage(SheetNameProblemMessage(problem), MessageIcon::Warning);
    return false;
  }
  namespace fs = std::filesystem;
  const std::string oldPath = sheet->RecordDatabasePath();
  const std::string oldName = sheet->SheetName;
  // The name is set first because RecordDatabasePath is derived from it. Every later failure puts
  // oldName back, so the sheet's name and its data file stay matched.
  sheet->SheetName = name;
  const std::string newPath = sheet->RecordDatabasePath();
  std::error_code error;
  // The file moves only when the old path is non-empty, changes, and names a regular file;
  // otherwise only the name changes. The error_code overloads report filesystem errors instead of
  // throwing.
  if (!oldPath.empty() && oldPath != newPath && fs::is_regular_file(oldPath, error)) {
    const fs::path folder = fs::path(oldPath).parent_path();
    // Both paths must lie directly in the old file's folder. A new path whose normalized parent
    // differs is refused, not moved.
    const bool inside = LiesDirectlyIn(oldPath, folder) && LiesDirectlyIn(newPath, folder);
    // An existing file at the new path is never overwritten.
    if (fs::exists(newPath, error)) {
      sheet->SheetName = oldName;
      Tell(kDataFileExists);
      return false;
    }
    // The comma expression calls rename only when inside is true, then tests the error that rename
    // set.
    if (!inside || (fs::rename(oldPath, newPath, error), error)) {
      sheet->SheetName = oldName;
      Tell(kDataFileNotMoved);
      return false;
    }
  }
  RefreshTabs();
  return true;
}

// The pages are drawn through a HeadlessTextHost with Qt font metrics, separate from the on-screen
// pane. A cancelled or empty file name exports nothing.
bool COFrame::ExportPageImages() {
  CWorkForm* sheet = doc_->current_sheet();
  if (!sheet) return false;
  std::optional<std::string> chosen = Ui().AskSaveFileName(Utf8ToGbk(kBitmapFilter), "bmp");
  if (!chosen || chosen->empty()) return false;
  QtFontMetrics metrics;
  HeadlessTextHost host(*doc_, metrics);
  std::string failure;
  {
    // The wait indicator lives only for the export and is gone before any error message appears.
    WaitIndicator wait;
    failure = vantre::ExportPageImages(*sheet, host, *chosen);
  }
  // A non-empty result is the export's error message, shown as it is.
  if (!failure.empty()) {
    Ui().ShowMessage(failure, MessageIcon::Error);
    return false;
  }
  return true;
}

// Panes are retired from the back, so the newest go first.
void COFrame::DropAllViews() {
  while (!panes_.empty()) {
    RetirePane(std::move(panes_.back().pane));
    panes_.pop_back();
  }
}

// Run after the document is replaced (New, Open). It retires the panes of vanished sheets, clamps
// the current index into range, and makes that sheet's pane the shown one, without asking a
// password.
void COFrame::SyncWithDocument() {
  // Views whose sheets are gone go; a pointer that matches a live sheet is that sheet's view.
  for (auto it = panes_.begin(); it != panes_.end();) {
    bool alive = false;
    for (const auto& sheet : doc_->sheets()) alive = alive || sheet.get() == it->sheet;
    if (alive) {
      ++it;
    } else {
      RetirePane(std::move(it->pane));
      it = panes_.erase(it);
    }
  }
  // For example, 3 sheets with current 5 clamp to 2. With no sheets the index is 0, SheetAt gives
  // null, and no pane is activated.
  int index = std::clamp(current_sheet(), 0, std::max(0, doc_->SheetCount() - 1));
  if (CWorkForm* sheet = doc_->SheetAt(index)) {
    doc_->set_current_sheet(index);
    if (PaneEntry* entry = EnsurePane(sheet)) {
      if (entry->pane.get() != active_) MakeActive(entry);
    }
  }
  RefreshTabs();
  RecalcLayout();
}

void COFrame::RefreshTabs() {
  QStringList names;
  // Sheet names are stored in GBK, and FromGbk turns them into the Qt strings the tab strip shows.
  for (const auto& sheet : doc_->sheets()) names.push_back(FromGbk(sheet->SheetName));
  tabs_->SetSheets(names, current_sheet());
}

// --- Rulers and layout ---

void COFrame::SetRulerShown(bool horizontal, bool shown) {
  (horizontal ? hor_ruler_shown_ : ver_ruler_shown_) = shown;
  RecalcLayout();
  // Both ruler flags are written to the settings on every change, not just the one that changed.
  Settings().SetInt("BarState", "HorRuler", hor_ruler_shown_ ? 1 : 0);
  Settings().SetInt("BarState", "VerRuler", ver_ruler_shown_ ? 1 : 0);
}

void COFrame::SetRulerMode(int mode) {
  // The mode only goes to both rulers; the layout does not change.
  ruler_mode_ = mode;
  hor_ruler_->set_mode(mode);
  ver_ruler_->set_mode(mode);
}

void COFrame::RefreshRulers() {
  // Each ruler takes its origin, zoom, logical dpi and visible range on its own axis from the
  // active pane. With no active pane the rulers keep their last scale.
  if (!active_) return;
  const CPoint origin = active_->PageOrigin();
  const CRect visible = active_->VisibleDocumentRect();
  const int zoom = active_->zoom_percent();
  const int dpiX = active_->widget()->logicalDpiX();
  const int dpiY = active_->widget()->logicalDpiY();
  hor_ruler_->SetScale({origin.x, zoom, dpiX, visible.left, visible.right});
  ver_ruler_->SetScale({origin.y, zoom, dpiY, visible.top, visible.bottom});
}

// The result depends only on the current size and flags, so EnsurePane can size a pane before it
// is shown. Without a view no bottom row or right column is reserved, and each size is clamped at
// 0.
COFrame::Layout COFrame::ComputeLayout(bool hasView) const {
  const int extent = style()->pixelMetric(QStyle::PM_ScrollBarExtent, nullptr, this);
  // The tab strip needs room for its captions; the bottom row takes the taller of it and a bar.
  const int rowHeight = hasView ? std::max(extent, tabs_->sizeHint().height()) : 0;
  const int columnWidth = hasView ? extent : 0;
  const int right = std::max(0, width() - columnWidth);
  const int bottom = std::max(0, height() - rowHeight);
  const int top = hor_ruler_shown_ ? RulerBar::kThickness : 0;
  const int left = ver_ruler_shown_ ? RulerBar::kThickness : 0;
  // The tab strip keeps tab_width_ but never crosses into the scroll-bar column. The horizontal
  // bar takes the rest of the bottom row.
  const int tabWidth = std::min(tab_width_, right);
  Layout layout;
  layout.hor_ruler = QRect(left, 0, std::max(0, right - left), RulerBar::kThickness);
  layout.ver_ruler = QRect(0, top, RulerBar::kThickness, std::max(0, bottom - top));
  layout.tabs = QRect(0, bottom, tabWidth, rowHeight);
  layout.hor_bar = QRect(tabWidth, bottom, std::max(0, right - tabWidth), rowHeight);
  layout.ver_bar = QRect(right, top, columnWidth, std::max(0, bottom - top));
  layout.size_box = QRect(right, bottom, columnWidth, rowHeight);
  // For example, 800x600 with extent 17, tab height 20 and both rulers of thickness T give a view
  // of (T, T, 783-T, 580-T) and a size grip of (783, 580, 17, 20).
  layout.view = QRect(left, top, std::max(0, right - left), std::max(0, bottom - top));
  return layout;
}

void COFrame::RecalcLayout() {
  const bool hasView = active_ != nullptr;
  const Layout layout = ComputeLayout(hasView);
  hor_ruler_->setVisible(hor_ruler_shown_);
  ver_ruler_->setVisible(ver_ruler_shown_);
  if (hor_ruler_shown_) hor_ruler_->setGeometry(layout.hor_ruler);
  if (ver_ruler_shown_) ver_ruler_->setGeometry(layout.ver_ruler);
  tabs_->setVisible(hasView);
  size_box_->setVisible(hasView);
  // Only the active pane's widget and bars are placed. Hidden panes keep their old geometry until
  // MakeActive lays them out.
  if (hasView) {
    tabs_->setGeometry(layout.tabs);
    if (QScrollBar* bar = active_->horizontal_scroll_bar()) bar->setGeometry(layout.hor_bar);
    if (QScrollBar* bar = active_->vertical_scroll_bar()) bar->setGeometry(layout.ver_bar);
    size_box_->setGeometry(layout.size_box);
    active_->widget()->setGeometry(layout.view);
  }
  hor_ruler_->update();
  ver_ruler_->update();
  tabs_->update();
}

void COFrame::resizeEvent(QResizeEvent* event) {
  QWidget::resizeEvent(event);
  RecalcLayout();
  // The rulers are refreshed after the layout, because they read the pane's visible document rect
  // at its new size.
  RefreshRulers();
}

void COFrame::SetPaneVisible(SheetPane* pane, bool visible) {
  // A pane's scroll bars are shown and hidden together with its widget.
  pane->widget()->setVisible(visible);
  if (QScrollBar* bar = pane->horizontal_scroll_bar()) {
    bar->setProperty("vexaWindowId", cmd::kHorizontalScrollBar);
    bar->setVisible(visible);
  }
  if (QScrollBar* bar = pane->vertical_scroll_bar()) {
    bar->setProperty("vexaWindowId", cmd::kVerticalScrollBar);
    bar->setVisible(visible);
  }
}

// --- Commands ---

const FrameCommandRegistry& FrameCommandTable() {
  // The table is built once, on first use, with ruler, sheet, file and then protection commands
  // registered in that order. Every frame shares it.
  static const FrameCommandRegistry table = [] {
    FrameCommandRegistry r;
    RegisterRulerCommands(r);
    RegisterSheetCommands(r);
    RegisterFileCommands(r);
    RegisterDocumentProtectionCommands(r);
    return r;
  }();
  return table;
}

std::vector<FrameCommand> FrameCommands() {
  std::vector<FrameCommand> commands;
  // Each registered id is listed with the caption CommandCaption gives it.
  for (const int id : FrameCommandTable().Ids()) commands.push_back({id, CommandCaption(id)});
  return commands;
}

// The table is shared, and each call passes this frame so that the handler acts on it.
bool COFrame::HandlesCommand(int id) const { return FrameCommandTable().Handles(id); }

CommandState COFrame::UpdateCommand(int id) { return FrameCommandTable().Update(*this, id); }

void COFrame::ExecuteCommand(int id) { FrameCommandTable().Execute(*this, id); }

bool COFrame::HasCommandHook(int id) const {
  const auto hook = hooks_.find(id);
  return hook != hooks_.end() && hook->second != nullptr;
}

void COFrame::RunCommandHook(int id) {
  // Without a hook nothing runs, and the printing commands report themselves as disabled.
  if (HasCommandHook(id)) hooks_[id]();
}

// --- ViewHost ---

void COFrame::RefreshCommandStates() {
  // The frame updates no menus itself; it only calls the owner's on_command_states_, if one is
  // set.
  if (on_command_states_) on_command_states_();
}

// Instructions run inside a click on the view; what they ask may replace that view, so it waits
// until the click has been handled.
void COFrame::PostCommand(int id) {
  // The timer is tied to this frame, so it never fires after the frame is destroyed. The id is
  // captured by value.
  QTimer::singleShot(0, this, [this, id] {
    // The exit command belongs to the top-level window: it closes as its own close button would.
    if (id == cmd::kAppExit) {
      window()->close();
    } else {
      Send(id);
    }
  });
}

void COFrame::PostActivateSheet(const std::string& name) {
  // The name is captured by value, because the caller's string may be gone by the time the timer
  // fires.
  QTimer::singleShot(0, this, [this, name] { ActivateSheetByName(name); });
}

void COFrame::PostOpenDocument(const std::string& path) {
  // After opening, SyncWithDocument retires the panes of the replaced sheets and shows the new
  // document's current sheet, as File Open does.
  QTimer::singleShot(0, this, [this, path] {
    session().OpenDocumentFile(path, {}, false, true);
    SyncWithDocument();
  });
}

void COFrame::Beep() { QApplication::beep(); }

void COFrame::NotifyControl(int code, int key, unsigned flags, const std::string& text) {
  // Key notifications carry no displayed text, and formula notifications pass 0 for the key and
  // flags. Both are dropped when no sink is set.
  if (control_sink_) control_sink_(code, key, flags, text, {});
}

void COFrame::NotifyFormulaCell(int code, const std::string& formula,
                                const std::string& displayed) {
  if (control_sink_) control_sink_(code, 0, 0, formula, displayed);
}

}  // namespace vantre
