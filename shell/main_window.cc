/*
 * MainWindow owns the DocumentComponent, whose control is the central widget, plus
 * DocumentCommands working on that component and the shared ShellState. CommandBars read and send
 * commands back through CommandStateOf and SendCommand, which try the shell registry first, then
 * block the window's unbuilt ids, then ask the component. Start must follow construction: it fills
 * the handles, loads the layout, opens the command-line document and only then shows the window.
 * Shutdown writes the layout once. Full-screen mode hides the menus, toolbars and status bar and
 * remembers the geometry, and a 200 ms timer shows the template panel when the pointer sits in the
 * 7-pixel strip at the left edge.
 */
#include "shell/main_window.h"

#include <QAction>
#include <QApplication>
#include <QCloseEvent>
#include <QCursor>
#include <QDir>
#include <QDragEnterEvent>
#include <QDropEvent>
#include <QLabel>
#include <QMenu>
#include <QMenuBar>
#include <QMimeData>
#include <QProcess>
#include <QPushButton>
#include <QScreen>
#include <QStandardPaths>
#include <QStatusBar>
#include <QStyle>
#include <QToolBar>
#include <QUrl>

#include "component/document_component.h"
#include "engine/base/gbk.h"
#include "engine/base/ini_file.h"
#include "engine/base/quick_input_menus.h"
#include "engine/base/ui_services.h"
#include "engine/model/vexa_data.h"
#include "engine/view_core/command_captions.h"
#include "engine/view_core/command_ids.h"
#include "shell/core/file_association.h"
#include "shell/document_commands.h"
#include "shell/settings/shell_settings.h"
#include "shell/shell_commands.h"
#include "shell/shell_keys.h"

namespace vantre {

namespace {

constexpr char kTitle[] = "Vantre编辑器";
constexpr char kTemplatesLoading[] = "载入模板，禁止关闭。";
constexpr int kEdgeTimerMs = 200;
constexpr int kEdgeWidth = 7;
// Compared with the key of component events 15 and 16, which leave full-screen mode.
constexpr int kEscapeKey = 27;

QString Q(const char* utf8) { return QString::fromUtf8(utf8); }

// Registers the ".qwd" association, and tells the desktop's databases when a file changed.
void RegisterFileAssociation(const ShellPaths& paths) {
  if (FileAssociationDisabled()) return;
  const std::string exe = QCoreApplication::applicationFilePath().toStdString();
  FileAssociationResult result = WriteFileAssociation(paths.xdg_data_home, exe);
  // A database tool starts, detached, only when its file really changed; when the tool is not
  // installed the step is skipped without a message.
  if (result.mime_changed) {
    const QString tool = QStandardPaths::findExecutable(QStringLiteral("update-mime-database"));
    if (!tool.isEmpty())
      QProcess::startDetached(tool, {QString::fromStdString(paths.xdg_data_home + "/mime")});
  }
  if (result.desktop_changed) {
    const QString tool = QStandardPaths::findExecutable(QStringLiteral("update-desktop-database"));
    if (!tool.isEmpty()) {
      QProcess::startDetached(tool,
                              {QString::fromStdString(paths.xdg_data_home + "/applications")});
    }
  }
}

}  // namespace

// `component_` is built in the initializer list because `commands_` and the control need it; the
// states callback is registered only after `bars_` exists, since it calls `bars_->Refresh()`.
MainWindow::MainWindow(ShellPaths paths)
    : paths_(std::move(paths)), component_(std::make_unique<DocumentComponent>()) {
  setWindowTitle(Q(kTitle));
  // The quick-input menus are kept with the working folders, shared by every document.
  SetQuickInputMenuFile(paths_.data_dir + "/MenuData.ini");
  state_.char_format.face = Utf8ToGbk("宋体");
  commands_ = std::make_unique<DocumentCommands>(
      *component_, state_, [this](const std::string& text) { SetCaption(text); });
  // The default source; tests swap it through set_interface_source before Start, which is where it
  // is called.
  interface_source_ = [](DocumentComponent& component) { return component.GetInterface(); };
  // "办公组件1" fills the client area.
  QWidget* control = component_->CreateWindow(this);
  control->setObjectName(QStringLiteral("办公组件1"));
  setCentralWidget(control);
  component_->set_event_handler([this](const ComponentEvent& event) { OnComponentEvent(event); });
  bars_ = new CommandBars(*this, *this, component_->GetFontNames());
  component_->set_on_states_changed([this] { bars_->Refresh(); });
  InstallKeys();
  edge_timer_.setInterval(kEdgeTimerMs);
  connect(&edge_timer_, &QTimer::timeout, this, [this] { OnEdgeTimer(QCursor::pos()); });
  resize(1024, 768);
}

// Shutdown's own flag makes this a no-op after main has called it; when Start failed, `started_`
// stays false and no settings are written. The central widget is deleted in the body, so it goes
// before the `component_` member is destroyed.
MainWindow::~MainWindow() {
  if (started_) Shutdown();
  // The control's window holds the frame, which works on the component's document.
  delete centralWidget();
}

// Each ShellKeyEntry becomes a window-level QAction whose text is read as PortableText, so
// "Ctrl+O" means the same on every platform.
void MainWindow::InstallKeys() {
  // The editor's keys belong to the window, so they also work while full-screen mode hides the menu
  // bar; the menus only show them.
  std::vector<std::string> keys;
  for (const ShellKeyEntry& key : ShellKeys()) {
    auto* action = new QAction(this);
    const QString text =
        QString::fromUtf8(key.keys.data(), static_cast<qsizetype>(key.keys.size()));
    action->setShortcut(QKeySequence(text, QKeySequence::PortableText));
    const int id = key.id;
    const int tableId = key.table_id;
    connect(action, &QAction::triggered, this, [this, id, tableId] {
      // A key with a table id goes to the view only while the component enables that table
      // command: Ctrl+= sends kTableCommand1 then, and otherwise runs kAppZoomIn through
      // SendCommand.
      if (tableId != 0 && component_->QueryCommand(tableId).enabled) {
        component_->SendToView(tableId);
        bars_->Refresh();
      } else {
        SendCommand(id);
      }
    });
    addAction(action);
    keys.emplace_back(key.keys);
  }
  // The window's keys win over the component's accelerators (Ctrl+O opens a file here, it does not
  // switch an instruction's form in the text).
  component_->LeaveKeysToHost(std::move(keys));
}

// For example, an id the registry handles is answered there, an unregistered id between kAppFirst
// and kAppLast is disabled and unchecked, and any other id is the component's.
CommandState MainWindow::CommandStateOf(int id) {
  const ShellCommandRegistry& shell = ShellCommandTable();
  if (shell.Handles(id)) return shell.Update(*this, id);
  // The editor's block of ids is the window's: what it has not registered is not built yet.
  if (id >= cmd::kAppFirst && id <= cmd::kAppLast) return {.enabled = false, .checked = false};
  return component_->QueryCommand(id);
}

void MainWindow::SendCommand(int id) {
  // SendCommand re-checks the state itself, so keys and buttons can never run a disabled command.
  if (!CommandStateOf(id).enabled) return;
  const ShellCommandRegistry& shell = ShellCommandTable();
  if (shell.Handles(id)) {
    shell.Execute(*this, id);
  } else {
    component_->SendToView(id);
  }
  // The Refresh is skipped while `bars_` has not been built yet.
  if (bars_) bars_->Refresh();
}

// Focus returns to the widget inside the view that last held it, or to the view itself; nothing
// happens when the component has no window.
void MainWindow::FocusDocument() {
  if (QWidget* view = component_->window()) {
    if (QWidget* focus = view->focusWidget()) {
      focus->setFocus();
      return;
    }
    view->setFocus();
  }
}

int MainWindow::CurrentPage() { return component_->CurrentPageNumber(); }

int MainWindow::PageCount() {
  // With no active view the count is 0, and the component is not asked.
  return component_->ActiveView() ? component_->GetPageCount(component_->GetInterface()) : 0;
}

bool MainWindow::ToolbarShown(int n) const { return !bars_->toolbar(n)->isHidden(); }

void MainWindow::ToggleToolbar(int n) {
  const bool shown = !ToolbarShown(n);
  bars_->toolbar(n)->setVisible(shown);
  // The record matters in full-screen mode: LeaveFullScreen shows toolbars from it, not from their
  // hidden state.
  state_.layout.toolbars[n] = shown ? 1 : 0;
}

void MainWindow::RepaintAll() {
  update();
  for (QWidget* child : findChildren<QWidget*>()) child->update();
}

void MainWindow::SetCaption(const std::string& text) {
  setWindowTitle(QString::fromStdString(text));
}

bool MainWindow::Start(const std::vector<std::string>& words) {
  // The look in place of the skin.
  if (auto* app = qobject_cast<QApplication*>(QCoreApplication::instance()))
    app->setStyleSheet(EditorStyleSheet());
  auto* splash = new QLabel(Q(kTitle), this, Qt::SplashScreen | Qt::FramelessWindowHint);
  splash->setObjectName(QStringLiteral("SplashWindow"));
  splash->setAlignment(Qt::AlignCenter);
  splash->resize(360, 160);
  splash->show();
  splash_ = splash;
  setAcceptDrops(true);
  RegisterFileAssociation(paths_);
  // Each of the shell's handles is filled in turn; the first null one closes the splash and
  // returns false before the settings are read, so the window is never shown and `started_` stays
  // false.
  for (ComponentInterface& handle : state_.handles) {
    handle = interface_source_(*component_);
    if (DocumentComponent::IsNullInterface(handle)) {
      splash->close();
      return false;
    }
  }
  splash->close();
  splash->deleteLater();
  // The layout is loaded before the command-line document opens, so the window's size and toolbars
  // are set when it appears.
  LoadSettings();
  const std::string path = JoinCommandLine(words);
  commands_->OpenFromCommandLine(path);
  // The format controls and the buttons follow the document now shown.
  bars_->Refresh();
  state_.close_allowed = true;
  started_ = true;
  edge_timer_.start();
  if (maximise_) {
    showMaximized();
  } else {
    show();
  }
  return true;
}

// A missing file passes null and yields the defaults, which maximise the window; then neither the
// stored rectangle nor the toolbar and ruler flags are applied.
void MainWindow::LoadSettings() {
  IniFile ini;
  const bool exists = IniFile::Load(paths_.settings_file(), ini);
  state_.layout = ReadShellSettings(exists ? &ini : nullptr);
  maximise_ = state_.layout.maximise;
  if (maximise_) return;  // the component keeps its own ruler defaults
  const WindowRect& r = state_.layout.window;
  setGeometry(r.left, r.top, r.width, r.height);
  ApplyRulerAndToolbarFlags();
}

void MainWindow::ApplyRulerAndToolbarFlags() {
  for (int n = 0; n < 4; ++n) bars_->toolbar(n)->setVisible(state_.layout.toolbars[n] == 1);
  component_->SetShowHorizontalRuler(state_.layout.horizontal_ruler == 1);
  component_->SetShowVerticalRuler(state_.layout.vertical_ruler == 1);
}

// A minimised window keeps the previously captured rectangle; in full-screen mode the rectangle
// from before full screen is saved instead.
void MainWindow::CaptureRect() {
  if (isMinimized()) return;
  const QRect r = full_screen_ ? rect_before_full_screen_ : geometry();
  state_.layout.window = {r.x(), r.y(), r.width(), r.height()};
}

void MainWindow::Shutdown() {
  if (shut_down_) return;
  shut_down_ = true;
  edge_timer_.stop();
  for (int n = 0; n < 4; ++n) state_.layout.toolbars[n] = ToolbarShown(n) ? 1 : 0;
  state_.layout.horizontal_ruler = component_->ShowHorizontalRuler() ? 1 : 0;
  state_.layout.vertical_ruler = component_->ShowVerticalRuler() ? 1 : 0;
  CaptureRect();
  IniFile ini;
  // The existing file is loaded first, so only the eleven layout keys change and all other
  // sections survive the save.
  IniFile::Load(paths_.settings_file(), ini);
  WriteShellSettings(ini, state_.layout);
  // The folder is made before Save so that the first save on a new system has somewhere to go.
  QDir().mkpath(QString::fromStdString(paths_.settings_dir));
  ini.Save(paths_.settings_file());
  setAcceptDrops(false);
  // The close question has saved what the user wanted saved; what they gave up stays unwritten.
}

bool MainWindow::OnCloseRequest() {
  // While templates load, the close is refused with a message and no save question is asked.
  if (state_.templates_loading) {
    Ui().ShowMessage(Utf8ToGbk(kTemplatesLoading), MessageIcon::Information);
    return false;
  }
  // One question for a modified document; nothing is written without the user's Yes.
  state_.close_allowed = commands_->AskSaveBeforeClose();
  return state_.close_allowed;
}

void MainWindow::ExitCommand() {
  // The close sequence, save question included, and then the program ends.
  if (close()) QApplication::exit(0);
}

void MainWindow::closeEvent(QCloseEvent* event) {
  if (OnCloseRequest()) {
    event->accept();
  } else {
    event->ignore();
  }
}

void MainWindow::dragEnterEvent(QDragEnterEvent* event) {
  if (event->mimeData()->hasUrls()) event->acceptProposedAction();
}

// Local files are joined with CRLF, for example two drops give "a.qwd\r\nb.qwd"; non-local URLs
// are skipped, and a drop with none is not accepted.
void MainWindow::dropEvent(QDropEvent* event) {
  std::string paths;
  for (const QUrl& url : event->mimeData()->urls()) {
    if (!url.isLocalFile()) continue;
    if (!paths.empty()) paths += "\r\n";
    paths += url.toLocalFile().toStdString();
  }
  if (paths.empty()) return;
  event->acceptProposedAction();
  commands_->OnFilesDropped(paths);
  bars_->Refresh();
}

void MainWindow::resizeEvent(QResizeEvent* event) { QMainWindow::resizeEvent(event); }

void MainWindow::moveEvent(QMoveEvent* event) {
  QMainWindow::moveEvent(event);
  // The template panel stays on the screen.
  if (!template_panel_ || !screen()) return;
  const int screenHeight = screen()->geometry().height();
  // Only the screen's height is compared: with height 1080, a panel at y 900 and 300 tall moves up
  // to y 780.
  if (template_panel_->y() + template_panel_->height() > screenHeight) {
    template_panel_->move(template_panel_->x(), screenHeight - template_panel_->height());
  }
}

// The x test is half-open and the y test is strict: with left 100 and the width of 7, x from 100
// to 106 counts, and the top row does not.
bool MainWindow::AtLeftEdge(QPoint global, QRect window) {
  return global.x() >= window.left() && global.x() < window.left() + kEdgeWidth &&
         global.y() > window.top() && global.y() < window.top() + window.height();
}

void MainWindow::OnEdgeTimer(QPoint global) {
  // frameGeometry includes the window frame, so the strip starts at the frame's outer left edge.
  if (!template_panel_ || !AtLeftEdge(global, frameGeometry())) return;
  template_panel_->move(0, template_panel_->y());
  template_panel_->show();
  // Only the first reveal forces an update; later ticks just move and show the panel.
  if (!template_panel_revealed_) {
    template_panel_revealed_ = true;
    template_panel_->update();
  }
}

void MainWindow::OnComponentEvent(const ComponentEvent& event) {
  // A release decides whether the table buttons are in table mode.
  if (event.code == 3) {
    bars_->OnClickReleased();
    bars_->Refresh();
  }
  if ((event.code == 15 || event.code == 16) && event.key == kEscapeKey && full_screen_)
    LeaveFullScreen();
}

void MainWindow::EnterFullScreen() {
  if (full_screen_) return;
  // The button is made once and kept hidden between uses.
  if (!full_screen_button_) {
    auto* button = new QPushButton(Q("关闭全屏\n或Esc键"), this);
    button->setObjectName(QStringLiteral("FullScreenButton"));
    button->adjustSize();
    connect(button, &QPushButton::clicked, this, [this] { LeaveFullScreen(); });
    full_screen_button_ = button;
  }
  // The geometry is saved before the frame flag changes, so the window can return to it later.
  rect_before_full_screen_ = geometry();
  full_screen_ = true;
  for (QMenu* menu : bars_->top_menus()) menu->menuAction()->setVisible(false);
  menuBar()->hide();
  for (int n = 0; n < 4; ++n) bars_->toolbar(n)->hide();
  statusBar()->hide();
  // Changing a window flag hides a Qt widget, so showMaximized both maximises the window and shows
  // it again.
  setWindowFlag(Qt::FramelessWindowHint, true);
  showMaximized();
  full_screen_button_->move(5, 5);
  full_screen_button_->show();
  full_screen_button_->raise();
}

void MainWindow::LeaveFullScreen() {
  if (!full_screen_) return;
  full_screen_ = false;
  if (full_screen_button_) full_screen_button_->hide();
  setWindowFlag(Qt::FramelessWindowHint, false);
  for (QMenu* menu : bars_->top_menus()) menu->menuAction()->setVisible(true);
  menuBar()->show();
  // Only the toolbars the layout marks as 1 come back, including ones the user hid before entering
  // full screen.
  for (int n = 0; n < 4; ++n) bars_->toolbar(n)->setVisible(state_.layout.toolbars[n] == 1);
  statusBar()->show();
  // showNormal runs before setGeometry so the saved rectangle is applied to the normal window, not
  // to the maximised one.
  showNormal();
  setGeometry(rect_before_full_screen_);
}

}  // namespace vantre
