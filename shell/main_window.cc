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
#include <QStyle>
#include <QToolBar>
#include <QUrl>

#include "component/document_component.h"
#include "engine/base/gbk.h"
#include "engine/base/ui_services.h"
#include "engine/model/vexa_data.h"
#include "engine/view_core/command_captions.h"
#include "engine/view_core/command_ids.h"
#include "shell/core/file_association.h"
#include "shell/document_commands.h"
#include "shell/settings/ini_file.h"
#include "shell/settings/shell_settings.h"

namespace vantre {

namespace {

constexpr char kTitle[] = "Vantre编辑器";
constexpr char kTemplatesLoading[] = "载入模板，禁止关闭。";
constexpr int kEdgeTimerMs = 200;
constexpr int kEdgeWidth = 7;
constexpr int kEscapeKey = 27;

// The nine top-level menus; only " 文件(&F) " has its items so far, the others come with their
// commands.
constexpr const char* kTopMenus[] = {" 文件(&F) ", " 编辑(&E) ", " 视图(&V) ",
                                     " 插入(&I) ", " 格式(&O) ", " 工具(&T) ",
                                     " 数据(&D) ", " 表格(&G) ", " 帮助(&H) "};

QString Q(const char* utf8) { return QString::fromUtf8(utf8); }

// The menu text of a command of the component.
QString Caption(int id) {
  const std::string_view text = CommandCaption(id);
  return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
}

// Registers the ".qwd" association, and tells the desktop's databases when a file changed.
void RegisterFileAssociation(const ShellPaths& paths) {
  if (FileAssociationDisabled()) return;
  const std::string exe = QCoreApplication::applicationFilePath().toStdString();
  FileAssociationResult result = WriteFileAssociation(paths.xdg_data_home, exe);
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

MainWindow::MainWindow(ShellPaths paths)
    : paths_(std::move(paths)), component_(std::make_unique<DocumentComponent>()) {
  setWindowTitle(Q(kTitle));
  state_.char_format.face = Utf8ToGbk("宋体");
  commands_ = std::make_unique<DocumentCommands>(
      *component_, state_, [this](const std::string& text) { SetCaption(text); });
  interface_source_ = [](DocumentComponent& component) { return component.GetInterface(); };
  // "办公组件1" fills the client area.
  QWidget* control = component_->CreateWindow(this);
  control->setObjectName(QStringLiteral("办公组件1"));
  setCentralWidget(control);
  component_->set_event_handler([this](const ComponentEvent& event) { OnComponentEvent(event); });
  BuildMenus();
  BuildToolbar();
  // The window's keys win over the component's accelerators (Ctrl+O opens a file here, it does not
  // switch an instruction's form in the text).
  std::vector<std::string> keys;
  for (const QAction* action : actions()) {
    for (const QKeySequence& key : action->shortcuts()) {
      keys.push_back(key.toString(QKeySequence::PortableText).toStdString());
    }
  }
  component_->LeaveKeysToHost(std::move(keys));
  edge_timer_.setInterval(kEdgeTimerMs);
  connect(&edge_timer_, &QTimer::timeout, this, [this] { OnEdgeTimer(QCursor::pos()); });
  resize(1024, 768);
}

MainWindow::~MainWindow() {
  if (started_) Shutdown();
  // The control's window holds the frame, which works on the component's document.
  delete centralWidget();
}

void MainWindow::BuildMenus() {
  for (const char* title : kTopMenus) top_menus_.push_back(menuBar()->addMenu(Q(title)));
  file_menu_ = top_menus_.front();
  QMenu* m = file_menu_;
  auto add = [m, this](const QString& text, auto handler) {
    QAction* action = m->addAction(text);
    connect(action, &QAction::triggered, this, handler);
    return action;
  };
  // The file keys belong to the window itself as well as to the menu, so they also work while
  // full-screen mode hides the menu bar.
  auto keyed = [&add, this](const QString& text, auto handler, QKeySequence::StandardKey key) {
    QAction* action = add(text, handler);
    action->setShortcut(key);
    addAction(action);
  };
  keyed(
      Caption(cmd::kFileNew), [this] { commands_->CmdNew(); }, QKeySequence::New);
  keyed(
      Caption(cmd::kFileOpen), [this] { commands_->CmdOpen(); }, QKeySequence::Open);
  keyed(
      Caption(cmd::kFileSave), [this] { commands_->CmdSave(); }, QKeySequence::Save);
  add(Caption(cmd::kFileSaveAs), [this] { commands_->CmdSaveAs(); });
  m->addSeparator();
  // Device import, template export, FTP, page pictures and mail are commands of their own windows,
  // which are not part of the shell yet.
  QMenu* import = m->addMenu(Q("导入"));
  import->addAction(Q("数码设备"))->setEnabled(false);
  m->addAction(Q("导出(&T)..."))->setEnabled(false);
  add(Q("另存为文本文件"), [this] { commands_->CmdSaveAsText(); });
  m->addAction(Q("保存到FTP"))->setEnabled(false);
  m->addAction(Q("导出本页面图像"))->setEnabled(false);
  m->addAction(Q("发送邮件(&I)..."))->setEnabled(false);
  m->addSeparator();
  add(Caption(cmd::kPageSetup), [this] {
    if (!DocumentComponent::IsNullInterface(state_.handles[1]))
      component_->PageSetup(state_.handles[1]);
  });
  add(Caption(cmd::kFilePassword), [this] { component_->SetFilePassword(); });
  m->addSeparator();
  add(Caption(cmd::kPrintPreview), [this] { component_->PrintPreview(); });
  add(Caption(cmd::kPrint), [this] { component_->Print(); });
  add(Caption(cmd::kPrintSetup), [this] { component_->PrintSetup(); });
  m->addSeparator();
  m->addAction(Caption(cmd::kFileInfo));  // does nothing, as designed
  m->addSeparator();
  add(Q("退出(&X)"), [this] { ExitCommand(); });
}

void MainWindow::BuildToolbar() {
  toolbar1_ = addToolBar(Q("常用工具"));
  toolbar1_->setObjectName(QStringLiteral("工具条1"));
  toolbar1_->setMovable(false);
  toolbar1_->setIconSize(QSize(16, 16));
  auto add = [this](const char* tip, QStyle::StandardPixmap icon, auto handler) {
    QAction* action = toolbar1_->addAction(style()->standardIcon(icon), Q(tip));
    action->setToolTip(Q(tip));
    connect(action, &QAction::triggered, this, handler);
    return action;
  };
  add("新建", QStyle::SP_FileIcon, [this] { commands_->CmdNew(); });
  add("打开", QStyle::SP_DialogOpenButton, [this] { commands_->CmdOpen(); });
  add("保存", QStyle::SP_DialogSaveButton, [this] { commands_->CmdSave(); });
  // "关闭": save and quit; hidden in the design.
  add("关闭", QStyle::SP_DialogCloseButton, [this] {
    commands_->CmdSave();
    Shutdown();
    QApplication::exit(0);
  })->setVisible(false);
  toolbar1_->addSeparator();
  add("打印预览", QStyle::SP_FileDialogContentsView, [this] { component_->PrintPreview(); });
  add("打印", QStyle::SP_DriveFDIcon, [this] { component_->Print(); });
  toolbar1_->addSeparator();
  add("全屏显示", QStyle::SP_TitleBarMaxButton, [this] { EnterFullScreen(); });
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
  for (ComponentInterface& handle : state_.handles) {
    handle = interface_source_(*component_);
    if (DocumentComponent::IsNullInterface(handle)) {
      splash->close();
      return false;
    }
  }
  splash->close();
  splash->deleteLater();
  LoadSettings();
  const std::string path = JoinCommandLine(words);
  commands_->OpenFromCommandLine(path);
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
  toolbar1_->setVisible(state_.layout.toolbars[0] == 1);
  component_->SetShowHorizontalRuler(state_.layout.horizontal_ruler == 1);
  component_->SetShowVerticalRuler(state_.layout.vertical_ruler == 1);
}

void MainWindow::CaptureRect() {
  if (isMinimized()) return;
  const QRect r = full_screen_ ? rect_before_full_screen_ : geometry();
  state_.layout.window = {r.x(), r.y(), r.width(), r.height()};
}

void MainWindow::Shutdown() {
  if (shut_down_) return;
  shut_down_ = true;
  edge_timer_.stop();
  state_.layout.toolbars[0] = toolbar1_->isHidden() ? 0 : 1;
  state_.layout.horizontal_ruler = component_->ShowHorizontalRuler() ? 1 : 0;
  state_.layout.vertical_ruler = component_->ShowVerticalRuler() ? 1 : 0;
  CaptureRect();
  IniFile ini;
  IniFile::Load(paths_.settings_file(), ini);
  WriteShellSettings(ini, state_.layout);
  QDir().mkpath(QString::fromStdString(paths_.settings_dir));
  ini.Save(paths_.settings_file());
  setAcceptDrops(false);
  // The close question has saved what the user wanted saved; what they gave up stays unwritten.
}

bool MainWindow::OnCloseRequest() {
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
}

void MainWindow::resizeEvent(QResizeEvent* event) { QMainWindow::resizeEvent(event); }

void MainWindow::moveEvent(QMoveEvent* event) {
  QMainWindow::moveEvent(event);
  // The template panel stays on the screen.
  if (!template_panel_ || !screen()) return;
  const int screenHeight = screen()->geometry().height();
  if (template_panel_->y() + template_panel_->height() > screenHeight) {
    template_panel_->move(template_panel_->x(), screenHeight - template_panel_->height());
  }
}

bool MainWindow::AtLeftEdge(QPoint global, QRect window) {
  return global.x() >= window.left() && global.x() < window.left() + kEdgeWidth &&
         global.y() > window.top() && global.y() < window.top() + window.height();
}

void MainWindow::OnEdgeTimer(QPoint global) {
  if (!template_panel_ || !AtLeftEdge(global, frameGeometry())) return;
  template_panel_->move(0, template_panel_->y());
  template_panel_->show();
  if (!template_panel_revealed_) {
    template_panel_revealed_ = true;
    template_panel_->update();
  }
}

void MainWindow::OnComponentEvent(const ComponentEvent& event) {
  if ((event.code == 15 || event.code == 16) && event.key == kEscapeKey && full_screen_)
    LeaveFullScreen();
}

void MainWindow::EnterFullScreen() {
  if (full_screen_) return;
  if (!full_screen_button_) {
    auto* button = new QPushButton(Q("关闭全屏\n或Esc键"), this);
    button->setObjectName(QStringLiteral("FullScreenButton"));
    button->adjustSize();
    connect(button, &QPushButton::clicked, this, [this] { LeaveFullScreen(); });
    full_screen_button_ = button;
  }
  rect_before_full_screen_ = geometry();
  full_screen_ = true;
  for (QMenu* menu : top_menus_) menu->menuAction()->setVisible(false);
  menuBar()->hide();
  toolbar1_->hide();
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
  for (QMenu* menu : top_menus_) menu->menuAction()->setVisible(true);
  menuBar()->show();
  toolbar1_->setVisible(state_.layout.toolbars[0] == 1);
  showNormal();
  setGeometry(rect_before_full_screen_);
}

}  // namespace vantre
