// The main window's menu bar, four toolbars, three boxes and status bar, made from the data of
// main_bars.h. Every item and button sends its command id through the window's routing and shows
// the state the routing answers: an item whose command nobody carries out yet is disabled, and
// lights up by itself once a command of that id is registered. The format buttons and the boxes
// go through ControlRules.
#pragma once

#include <QIcon>
#include <QObject>
#include <QString>
#include <array>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/view_core/command_target.h"
#include "shell/control_rules.h"

class QAction;
class QComboBox;
class QLabel;
class QLineEdit;
class QMainWindow;
class QMenu;
class QToolBar;

namespace vantre {

struct MenuBarEntry;

// What the bars need from the window around them.
class CommandBarsHost {
 public:
  virtual ~CommandBarsHost() = default;
  virtual CommandState CommandStateOf(int id) = 0;
  virtual void SendCommand(int id) = 0;
  virtual FormatSource& format_source() = 0;
  // Gives the keyboard focus back to the document (a box's list closed).
  virtual void FocusDocument() = 0;
  // The status bar's page numbers: current from 1, and the count (0 without a view).
  virtual int CurrentPage() = 0;
  virtual int PageCount() = 0;
};

class CommandBars : public QObject {
 public:
  // Builds everything into `window`; `fontNames` (GBK) fill the font-name box.
  CommandBars(QMainWindow& window, CommandBarsHost& host, std::vector<std::string> fontNames);
  ~CommandBars() override;

  ControlRules& rules() { return rules_; }
  const std::vector<QMenu*>& top_menus() const { return top_menus_; }
  QToolBar* toolbar(int n) const { return toolbars_[n]; }
  // The action of toolbar `bar`'s button at `index` (null for separators and box places).
  QAction* button(int bar, int index) const;
  // Every item of the menu bar with its command id (QAction::data), depth first.
  std::vector<QAction*> menu_actions() const;
  QComboBox* zoom_box() const { return zoom_box_; }
  QComboBox* font_name_box() const { return font_name_box_; }
  QComboBox* font_size_box() const { return font_size_box_; }
  QLabel* page_label() const { return page_label_; }
  QLabel* zoom_label() const { return zoom_label_; }
  QLabel* overwrite_label() const { return overwrite_label_; }

  // Asks the routing for the state of every item of `menu` (its submenus included) and shows it.
  void UpdateMenu(QMenu& menu);
  // Reads the document's format and every state, and shows them on the toolbars, the boxes and
  // the status bar. `readFormat` false keeps the shell's character format record.
  void Refresh(bool readFormat = true);
  // Shows `states` (Refresh reads them first).
  void Apply(const ControlStates& states);
  // A click was released in the document.
  void OnClickReleased();
  // A toolbar button, as a click on it runs it.
  void OnButton(int bar, int index);
  // Return in the size box: the typed size goes to the document, or "设置的字号不合法！" and the
  // box shows the size that holds again.
  void EnterTypedSize();

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  void BuildMenus(QMainWindow& window);
  void AddEntries(QMenu& menu, const std::vector<MenuBarEntry>& entries);
  void BuildToolbars(QMainWindow& window);
  void BuildStatusBar(QMainWindow& window);
  QComboBox* MakeBox(const char* name, int width);

  CommandBarsHost& host_;
  ControlRules rules_;
  std::vector<QMenu*> top_menus_;
  QMenu* fill_cells_menu_ = nullptr;
  std::array<QToolBar*, 4> toolbars_{};
  std::array<std::vector<QAction*>, 4> buttons_;
  QComboBox* zoom_box_ = nullptr;
  QComboBox* font_name_box_ = nullptr;
  QComboBox* font_size_box_ = nullptr;
  QLineEdit* record_box_ = nullptr;
  QLabel* page_label_ = nullptr;
  QLabel* zoom_label_ = nullptr;
  QLabel* overwrite_label_ = nullptr;
};

// The text an item shows: its caption and, after a tab, the keys that send its command.
QString MenuItemText(int id, int variant);
// The icon of a toolbar button: the desktop theme's picture of that name, else the one the editor
// ships.
QIcon ToolIcon(std::string_view name);

}  // namespace vantre
