/*
 * Builds the main window's menus, toolbars and status labels from the shared command tables, and
 * routes their clicks to the host. Menus read each command's state from the host just before they
 * open. Toolbar buttons, the zoom and font boxes, and the status labels are refreshed together
 * through rules_, which turns the host's format source into a ControlStates snapshot that Apply
 * copies onto the widgets. The constructor must build the menus, then the toolbars, then the
 * status bar before any Refresh, because Apply dereferences the boxes and labels those steps
 * create.
 */
#include "shell/command_bars.h"

#include <QAbstractItemView>
#include <QAction>
#include <QComboBox>
#include <QEvent>
#include <QIcon>
#include <QKeyEvent>
#include <QKeySequence>
#include <QLabel>
#include <QLineEdit>
#include <QMainWindow>
#include <QMenu>
#include <QMenuBar>
#include <QRegularExpression>
#include <QSignalBlocker>
#include <QStatusBar>
#include <QToolBar>
#include <algorithm>
#include <functional>

#include "engine/base/gbk.h"
#include "engine/base/ui_services.h"
#include "engine/frame/command_router.h"
#include "engine/text/font_size.h"
#include "engine/view_core/command_captions.h"
#include "engine/view_core/command_ids.h"
#include "platform/widgets/qt_text.h"
#include "shell/core/main_bars.h"
#include "shell/shell_keys.h"

namespace vantre {
namespace {

// Passes the size explicitly, so string_views that are not null-terminated are handled.
QString Utf8(std::string_view text) {
  return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
}

// Toolbar 2's buttons that stay pressed while their format holds.
constexpr int kFormatToggles[] = {9, 10, 11, 12, 15, 16, 17, 18, 19, 21, 24, 25};
constexpr int kFormatBar = 1;
constexpr int kTableBar = 3;
constexpr int kBoxHeight = 20;
// With 22-pixel rows, 400 / 22 gives 18 visible items in the font-name list.
constexpr int kFontListHeight = 400;  // the font-name box drops down this far

// The keys of `id`: the editor's own, else the first of the component's accelerators.
QString KeysOf(int id) {
  // Editor keys take precedence, and component accelerators are searched only when the editor has
  // none.
  std::string_view keys = ShellKey(id);
  if (keys.empty()) {
    for (const Accelerator& a : FrameAccelerators()) {
      if (a.id == id) {
        keys = a.keys;
        break;
      }
    }
  }
  if (keys.empty()) return {};
  // Keys are parsed in portable form and shown in the platform's native notation.
  return QKeySequence(Utf8(keys), QKeySequence::PortableText).toString(QKeySequence::NativeText);
}

// A tip for the status bar: the caption without its access key and dots.
QString StatusTipOf(const QString& caption) {
  QString tip = caption;
  // Removes a bracketed access key, a bare ampersand and ellipsis dots. For example, "打开(&O)..."
  // becomes "打开".
  tip.remove(QRegularExpression(QStringLiteral("\\(&.\\)|&|\\.\\.\\.")));
  return tip;
}

}  // namespace

QString MenuItemText(int id, int variant) {
  QString text = Utf8(MenuBarCaption(id, variant));
  const QString keys = KeysOf(id);
  // Qt shows the text after a tab as the menu's shortcut column. Only the text is set, so no real
  // shortcut is registered here.
  if (!keys.isEmpty()) text += QLatin1Char('\t') + keys;
  return text;
}

QIcon ToolIcon(std::string_view name) {
  const QString n = Utf8(name);
  // Tries the icon theme first and falls back to the bundled PNG of the same name.
  return QIcon::fromTheme(n, QIcon(QStringLiteral(":/vantre/icons/") + n + QStringLiteral(".png")));
}

CommandBars::CommandBars(QMainWindow& window, CommandBarsHost& host,
                         std::vector<std::string> fontNames)
    : QObject(&window), host_(host), rules_(std::move(fontNames)) {
  // The order matters: Apply dereferences the boxes built by BuildToolbars and the labels built by
  // BuildStatusBar.
  BuildMenus(window);
  BuildToolbars(window);
  BuildStatusBar(window);
}

CommandBars::~CommandBars() = default;

void CommandBars::BuildMenus(QMainWindow& window) {
  for (const TopMenu& top : MenuBar()) {
    QMenu* menu = window.menuBar()->addMenu(Utf8(top.title));
    AddEntries(*menu, top.items);
    // States are read lazily, each time a top menu is about to open, rather than kept live.
    connect(menu, &QMenu::aboutToShow, this, [this, menu] { UpdateMenu(*menu); });
    top_menus_.push_back(menu);
  }
}

void CommandBars::AddEntries(QMenu& menu, const std::vector<MenuBarEntry>& entries) {
  for (const MenuBarEntry& entry : entries) {
    switch (entry.kind) {
      case MenuBarEntry::Kind::Separator: menu.addSeparator(); break;
      case MenuBarEntry::Kind::Popup: {
        QMenu* sub = menu.addMenu(Utf8(entry.title));
        AddEntries(*sub, entry.items);
        // This submenu is found by its caption, so it is only recognised if that caption stays
        // identical.
        if (entry.title == "填充表元(&A)") fill_cells_menu_ = sub;
        break;
      }
      case MenuBarEntry::Kind::Item: {
        const int id = entry.id;
        QAction* action = menu.addAction(MenuItemText(id, entry.variant));
        // The command id is stored on the action so UpdateMenu can ask the host for its state.
        action->setData(id);
        action->setStatusTip(StatusTipOf(Utf8(entry.Text())));
        connect(action, &QAction::triggered, this, [this, id] { host_.SendCommand(id); });
        break;
      }
    }
  }
}

void CommandBars::UpdateMenu(QMenu& menu) {
  for (QAction* action : menu.actions()) {
    if (action->isSeparator()) continue;
    if (QMenu* sub = action->menu()) {
      // Submenus are updated first, so the enabled flag computed from their items is current.
      UpdateMenu(*sub);
      bool subEnabled = false;
      for (QAction* a : sub->actions())
        subEnabled = subEnabled || (!a->isSeparator() && a->isEnabled());
      if (sub == fill_cells_menu_)
        subEnabled = subEnabled && host_.format_source().Ask(FormatSource::kCanFillCells);
      action->setEnabled(subEnabled);
      continue;
    }
    const CommandState state = host_.CommandStateOf(action->data().toInt());
    action->setEnabled(state.enabled);
    // Only checked commands become checkable, so unchecked ones show no check mark box.
    action->setCheckable(state.checked);
    action->setChecked(state.checked);
  }
}

std::vector<QAction*> CommandBars::menu_actions() const {
  std::vector<QAction*> out;
  // Depth-first walk that collects leaf actions only; submenu entries and separators are skipped.
  std::function<void(QMenu*)> walk = [&](QMenu* menu) {
    for (QAction* a : menu->actions()) {
      if (a->isSeparator()) continue;
      if (a->menu()) {
        walk(a->menu());
      } else {
        out.push_back(a);
      }
    }
  };
  for (QMenu* menu : top_menus_) walk(menu);
  return out;
}

QComboBox* CommandBars::MakeBox(const char* name, int width) {
  auto* box = new QComboBox;
  box->setObjectName(QString::fromUtf8(name));
  box->setFixedWidth(width);
  // Boxes are two pixels taller than kBoxHeight, the row height used in the font-list calculation.
  box->setFixedHeight(kBoxHeight + 2);
  // With ClickFocus, tabbing through the window never lands in a box, so focus stays with the
  // document unless a box is clicked.
  box->setFocusPolicy(Qt::ClickFocus);
  return box;
}

void CommandBars::BuildToolbars(QMainWindow& window) {
  const std::vector<Toolbar>& toolbars = Toolbars();
  for (size_t b = 0; b < toolbars.size(); ++b) {
    const Toolbar& toolbar = toolbars[b];
    // Toolbars 1 and 2 share the first row, 3 and 4 the second.
    if (b == 2) window.addToolBarBreak();
    QToolBar* bar = window.addToolBar(Utf8(toolbar.title));
    bar->setObjectName(Utf8(toolbar.name));
    bar->setMovable(false);
    bar->setIconSize(QSize(16, 16));
    toolbars_[b] = bar;
    buttons_[b].assign(toolbar.buttons.size(), nullptr);
    bool boxPlaced = false;
    for (const ToolButton& button : toolbar.buttons) {
      switch (button.slot) {
        case ToolSlot::Separator: bar->addSeparator(); break;
        case ToolSlot::Box: {
          // Only the first Box slot of each toolbar places widgets; any later Box slots add
          // nothing.
          if (boxPlaced) break;
          boxPlaced = true;
          // Toolbar 0 holds the zoom box and toolbar 1 holds the font name and size boxes. Any
          // other toolbar gets the disabled record edit box.
          if (b == 0) {
            zoom_box_ = MakeBox("显示比例组合框", 70);
            for (const BoxItem& item : rules_.zoom_items()) zoom_box_->addItem(Utf8(item.text));
            bar->addWidget(zoom_box_);
            connect(zoom_box_, &QComboBox::activated, this, [this](int position) {
              rules_.OnZoomChosen(host_.format_source(), position);
              host_.FocusDocument();
              Refresh();
            });
          } else if (b == 1) {
            font_name_box_ = MakeBox("字体名称组合框", 150);
            for (const std::string& name : rules_.font_names())
              font_name_box_->addItem(FromGbk(name));
            // 400 / 22 is 18 visible items.
            font_name_box_->setMaxVisibleItems(kFontListHeight / (kBoxHeight + 2));
            font_size_box_ = MakeBox("字体号组合框", 70);
            for (const BoxItem& item : rules_.size_items())
              font_size_box_->addItem(Utf8(item.text));
            font_size_box_->setMaxVisibleItems(20);
            // A size can be typed too; Return enters it (the filter), never adds it to the list.
            font_size_box_->setEditable(true);
            font_size_box_->setInsertPolicy(QComboBox::NoInsert);
            font_size_box_->setCompleter(nullptr);
            // The filter lets eventFilter take Return, Enter and Escape before the line edit
            // handles them.
            font_size_box_->lineEdit()->installEventFilter(this);
            bar->addWidget(font_name_box_);
            bar->addWidget(font_size_box_);
            connect(font_name_box_, &QComboBox::activated, this, [this](int position) {
              rules_.OnFontNameChosen(host_.format_source(), position,
                                      font_size_box_->currentIndex());
              host_.FocusDocument();
              Refresh();
            });
            connect(font_size_box_, &QComboBox::activated, this, [this](int position) {
              rules_.OnFontSizeChosen(host_.format_source(), position,
                                      font_name_box_->currentIndex());
              host_.FocusDocument();
              Refresh();
            });
          } else {
            record_box_ = new QLineEdit;
            record_box_->setObjectName(QStringLiteral("编辑框1"));
            record_box_->setFixedSize(48, 17 + 2);
            record_box_->setEnabled(false);
            bar->addWidget(record_box_);
          }
          break;
        }
        case ToolSlot::Button: {
          QAction* action = bar->addAction(ToolIcon(button.icon), Utf8(button.tooltip));
          action->setToolTip(Utf8(button.tooltip));
          action->setStatusTip(Utf8(button.tooltip));
          action->setData(button.id);
          action->setVisible(!button.hidden);
          // Buttons start disabled and unpressed until the first Refresh supplies their states.
          action->setEnabled(false);
          const int bar_index = static_cast<int>(b);
          const int index = button.index;
          connect(action, &QAction::triggered, this,
                  [this, bar_index, index] { OnButton(bar_index, index); });
          // Slots are indexed by the table's button.index, not by the order of iteration, so
          // separators and boxes leave null entries.
          buttons_[b][button.index] = action;
          break;
        }
      }
    }
  }
  // Assumes every index in kFormatToggles is a button on the format bar; a null slot there would
  // be dereferenced.
  for (const int index : kFormatToggles) buttons_[kFormatBar][index]->setCheckable(true);
}

void CommandBars::BuildStatusBar(QMainWindow& window) {
  QStatusBar* status = window.statusBar();
  page_label_ = new QLabel;
  zoom_label_ = new QLabel;
  overwrite_label_ = new QLabel;
  // Permanent widgets sit at the right of the status bar and are not hidden by temporary messages.
  for (QLabel* label : {page_label_, zoom_label_, overwrite_label_}) {
    label->setContentsMargins(8, 0, 8, 0);
    status->addPermanentWidget(label);
  }
}

QAction* CommandBars::button(int bar, int index) const {
  // Returns null for a bar outside 0–3, an index outside the bar's slots, or a slot that holds no
  // button.
  if (bar < 0 || bar >= 4 || index < 0 || index >= static_cast<int>(buttons_[bar].size()))
    return nullptr;
  return buttons_[bar][index];
}

void CommandBars::OnButton(int bar, int index) {
  const ToolButton* button = ToolbarButton(bar, index);
  // Slots without a command (id 0) do nothing.
  if (!button || button->id == 0) return;
  // The router drops what is disabled; the format buttons ask it too before they act.
  if (!host_.CommandStateOf(button->id).enabled) {
    // Re-applies the stored states without rereading the format, so a button Qt toggled on click
    // shows its real state again.
    Refresh(false);
    return;
  }
  const bool formatButton =
      bar == kFormatBar && std::find(std::begin(kFormatToggles), std::end(kFormatToggles), index) !=
                               std::end(kFormatToggles);
  // The format toggles and format-bar buttons 13, 22, 23 and 27 act through rules_ on the format
  // source. Every other button sends its command to the host.
  if (formatButton ||
      (bar == kFormatBar && (index == 13 || index == 22 || index == 23 || index == 27))) {
    rules_.OnFormatButton(host_.format_source(), index);
    host_.FocusDocument();
  } else {
    host_.SendCommand(button->id);
  }
  if (bar == kTableBar) rules_.OnTableButton();
  // Larger and smaller change the size shown; bold and the others keep what the shell sent.
  Refresh(!(bar == kFormatBar && index >= 9 && index <= 11));
}

bool CommandBars::eventFilter(QObject* watched, QEvent* event) {
  if (font_size_box_ && watched == font_size_box_->lineEdit() &&
      event->type() == QEvent::KeyPress) {
    // Only key presses in the size box's line edit are handled here; other events pass to the base
    // class.
    const int key = static_cast<QKeyEvent*>(event)->key();
    if (key == Qt::Key_Return || key == Qt::Key_Enter) {
      EnterTypedSize();
      // Returning true consumes the key, so the combo box neither inserts nor activates the typed
      // text itself.
      return true;
    }
    if (key == Qt::Key_Escape) {
      // Escape discards the typed text by showing the held size again and returns focus to the
      // document.
      Refresh(false);
      host_.FocusDocument();
      return true;
    }
  }
  return QObject::eventFilter(watched, event);
}

void CommandBars::EnterTypedSize() {
  // The typed text goes to rules_ as UTF-8 bytes together with the current font-name position.
  const QByteArray typed = font_size_box_->currentText().toUtf8();
  if (!rules_.OnFontSizeTyped(host_.format_source(),
                              std::string_view(typed.constData(), typed.size()),
                              font_name_box_->currentIndex())) {
    Ui().ShowMessage(Utf8ToGbk(kInvalidFontSizeMessage), MessageIcon::Error);
    // The box shows the size that holds again; the document keeps it.
    Refresh(false);
    // Selecting the text lets the user type a new size straight over the rejected one.
    font_size_box_->lineEdit()->selectAll();
    return;
  }
  host_.FocusDocument();
  Refresh();
}

// Forwards the end of a click to rules_ with the current format source; nothing is refreshed here.
void CommandBars::OnClickReleased() { rules_.OnClickReleased(host_.format_source()); }

void CommandBars::Refresh(bool readFormat) {
  // With readFormat false, rules_ builds the states without reading the format again (see OnButton
  // and Escape).
  Apply(rules_.Refresh(host_.format_source(), readFormat));
}

void CommandBars::Apply(const ControlStates& states) {
  for (size_t b = 0; b < buttons_.size(); ++b) {
    for (size_t i = 0; i < buttons_[b].size(); ++i) {
      QAction* action = buttons_[b][i];
      if (!action) continue;
      const ButtonState& s = states.buttons[b][i];
      action->setEnabled(s.enabled);
      // A non-checkable button becomes checkable the first time its state says pressed, and stays
      // checkable afterwards.
      if (!action->isCheckable() && s.pressed) action->setCheckable(true);
      if (action->isCheckable()) action->setChecked(s.pressed);
    }
  }
  {
    // Blockers keep these programmatic index changes from emitting the boxes' signals; they are
    // released at the end of this block.
    const QSignalBlocker block1(zoom_box_);
    const QSignalBlocker block2(font_name_box_);
    const QSignalBlocker block3(font_size_box_);
    zoom_box_->setCurrentIndex(states.zoom);
    font_name_box_->setCurrentIndex(states.font_name);
    font_size_box_->setCurrentIndex(states.font_size);
    // A size the list does not hold still shows, as its number (30 points reads "30").
    if (states.font_size < 0 && rules_.record().size > 0)
      font_size_box_->setEditText(QString::number(rules_.record().size));
  }
  const int pages = host_.PageCount();
  // The page label is empty when there are no pages, and the current page shows as at least 1.
  page_label_->setText(
      pages > 0
          ? QStringLiteral("第 %1 页 / 共 %2 页").arg(std::max(1, host_.CurrentPage())).arg(pages)
          : QString());
  zoom_label_->setText(QStringLiteral("%1%").arg(host_.format_source().GetZoom()));
  // The overwrite mode is read from the toggle command's checked state: "改写" when checked, "插入"
  // otherwise.
  overwrite_label_->setText(host_.CommandStateOf(cmd::kOverwriteToggle).checked
                                ? QStringLiteral("改写")
                                : QStringLiteral("插入"));
}

}  // namespace vantre
