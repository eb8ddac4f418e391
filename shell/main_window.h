// MainWindow, "Vantre编辑器": the component fills the window under the menu bar and toolbar 1. It
// runs the start-up sequence (splash, file association, the component's handles, settings, the
// command line), answers close requests after one question about a modified document (saved only
// when the user says so), writes the settings at shutdown, and keeps full-screen mode and the
// left-edge timer of the template panel.
#pragma once

#include <QMainWindow>
#include <QPointer>
#include <QTimer>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/view_core/command_target.h"
#include "shell/command_bars.h"
#include "shell/component_format_source.h"
#include "shell/core/shell_paths.h"
#include "shell/shell_state.h"

class QAction;
class QLabel;
class QMenu;
class QToolBar;

namespace vantre {

class DocumentCommands;
class DocumentComponent;
struct ComponentEvent;

class MainWindow : public QMainWindow, public CommandBarsHost {
 public:
  explicit MainWindow(ShellPaths paths);
  ~MainWindow() override;

  // The start-up sequence with the command-line words. False when the component gave a null
  // interface: the window stays hidden and the caller reports it.
  bool Start(const std::vector<std::string>& words);
  // The shutdown sequence (the settings); runs once, also from the destructor.
  void Shutdown();

  // The close sequence: answers `CloseAllowed`.
  bool OnCloseRequest();
  // "退出(&X)": the close sequence, then the end of the program when it allows.
  void ExitCommand();

  // Full-screen mode.
  void EnterFullScreen();
  void LeaveFullScreen();
  bool in_full_screen() const { return full_screen_; }

  // One tick of the edge timer with the pointer at `global`.
  void OnEdgeTimer(QPoint global);
  // Whether `global` lies in the strip at the window's left edge that reveals the template panel.
  static bool AtLeftEdge(QPoint global, QRect window);
  void set_template_panel(QWidget* panel) { template_panel_ = panel; }

  DocumentComponent& component() { return *component_; }
  DocumentCommands& commands() { return *commands_; }
  ShellState& state() { return state_; }
  const ShellPaths& paths() const { return paths_; }
  QToolBar* toolbar1() const { return bars_->toolbar(0); }
  QMenu* file_menu() const { return bars_->top_menus().front(); }
  CommandBars& bars() { return *bars_; }

  // --- The window's routing: its own commands first (shell_commands.h), then the component's ---
  CommandState CommandStateOf(int id) override;
  // Carries out `id` when it is enabled, then brings the toolbars, boxes and status bar up to date.
  void SendCommand(int id) override;
  FormatSource& format_source() override { return format_source_; }
  void FocusDocument() override;
  int CurrentPage() override;
  int PageCount() override;
  // Toolbar `n` (0 … 3) shown or hidden, as its menu item and the settings say.
  void ToggleToolbar(int n);
  bool ToolbarShown(int n) const;
  // "刷新屏幕": everything drawn again.
  void RepaintAll();
  // Whether start-up asked for a maximised window (no usable settings).
  bool maximise_requested() const { return maximise_; }
  QWidget* splash() const { return splash_; }
  QWidget* full_screen_button() const { return full_screen_button_; }

  // Replaces where the five handles come from (tests give null ones).
  void set_interface_source(std::function<ComponentInterface(DocumentComponent&)> source) {
    interface_source_ = std::move(source);
  }

 protected:
  void closeEvent(QCloseEvent* event) override;
  void dragEnterEvent(QDragEnterEvent* event) override;
  void dropEvent(QDropEvent* event) override;
  void resizeEvent(QResizeEvent* event) override;
  void moveEvent(QMoveEvent* event) override;

 private:
  void InstallKeys();
  void LoadSettings();
  void ApplyRulerAndToolbarFlags();
  void OnComponentEvent(const ComponentEvent& event);
  void SetCaption(const std::string& text);
  void CaptureRect();

  ShellPaths paths_;
  ShellState state_;
  std::unique_ptr<DocumentComponent> component_;
  std::unique_ptr<DocumentCommands> commands_;
  std::function<ComponentInterface(DocumentComponent&)> interface_source_;
  ComponentFormatSource format_source_{*this};
  CommandBars* bars_ = nullptr;
  QPointer<QWidget> splash_;
  QPointer<QWidget> full_screen_button_;
  QPointer<QWidget> template_panel_;
  QTimer edge_timer_;
  bool template_panel_revealed_ = false;
  bool maximise_ = false;
  bool full_screen_ = false;
  QRect rect_before_full_screen_;
  bool shut_down_ = false;
  bool started_ = false;
};

// The editor's look in place of a skin.
QString EditorStyleSheet();

}  // namespace vantre
