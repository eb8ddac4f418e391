// The main window's menu bar, toolbars, boxes and status bar: every item and button with the
// command it sends and the state it shows for a new document, for selected text and under
// read-only protection; items that light up once their command is registered; the boxes and the
// status bar following the document.
#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QImage>
#include <QLabel>
#include <QMenu>
#include <QMenuBar>
#include <QTest>
#include <QToolBar>
#include <QWheelEvent>
#include <map>
#include <string>

#include "engine/base/gbk.h"
#include "engine/base/ini_file.h"
#include "engine/frame/frame.h"
#include "engine/model/vexa_data.h"
#include "engine/view/table_view.h"
#include "engine/view_core/command_ids.h"
#include "shell/command_bars.h"
#include "shell/core/main_bars.h"
#include "shell/settings/shell_settings.h"
#include "tests/shell/shell_fixture.h"

namespace vantre::testing {
namespace {

// One character per item: 'E' enabled, 'C' enabled and ticked, '-' disabled.
char StateChar(const QAction* action) {
  if (!action->isEnabled()) return '-';
  return action->isChecked() ? 'C' : 'E';
}

class BarsTest : public ShellTest {
 protected:
  MainWindow& Window() {
    MainWindow& w = Started();
    w.bars().Refresh();
    return w;
  }
  // Every menu item's state after its menu has asked the routing, by id (and variant: the second
  // item of an id gets "#2").
  std::map<std::string, char> MenuStates(MainWindow& w) {
    std::map<std::string, char> out;
    for (QMenu* menu : w.bars().top_menus()) w.bars().UpdateMenu(*menu);
    for (QAction* action : w.bars().menu_actions()) {
      std::string key = std::to_string(action->data().toInt());
      if (out.count(key)) key += "#2";
      out[key] = StateChar(action);
    }
    return out;
  }
  // Every visible toolbar button's state, by "toolbar.index".
  std::map<std::string, char> ButtonStates(MainWindow& w) {
    w.bars().Refresh();
    std::map<std::string, char> out;
    for (int bar = 0; bar < 4; ++bar) {
      for (const ToolButton& b : Toolbars()[bar].buttons) {
        QAction* action = w.bars().button(bar, b.index);
        if (!action || b.hidden) continue;
        out[std::to_string(bar + 1) + "." + std::to_string(b.index)] = StateChar(action);
      }
    }
    return out;
  }
  void SelectText(MainWindow& w) {
    CTableView* view = w.component().ActiveView();
    ASSERT_NE(view, nullptr);
    view->HandleCharacters(QStringLiteral("Vantre 文字"));
    ASSERT_EQ(w.component().SelectAll(), 1);
  }
};

// Every item of the menu bar by command id ("#2" for the second item of one id) and every shown
// toolbar button by "toolbar.index", with its state for a new document, with text selected, and
// under read-only protection. Items whose command nobody carries out yet are disabled; the drawing
// tools are enabled unless the document is protected; editing items follow the selection; the text
// formats (toolbar 2, the font, paragraph and date items) act on the caret's input format as well
// as on a selection; read-only protection disables what would change the document.
const std::map<std::string, std::string> kMenuStates = {
    {"179", "EE-"},   {"2848", "CCC"},  {"2849", "CCC"},  {"2852", "EE-"},  {"2853", "EE-"},
    {"2863", "EE-"},  {"2864", "EE-"},  {"2866", "EE-"},  {"2867", "EE-"},  {"2873", "EE-"},
    {"2884", "EE-"},  {"2897", "---"},  {"2898", "---"},  {"2915", "EE-"},  {"2918", "---"},
    {"2919", "---"},  {"2926", "---"},  {"2927", "---"},  {"2928", "---"},  {"2929", "---"},
    {"2930", "---"},  {"2931", "---"},  {"2945", "---"},  {"2946", "EE-"},  {"2978", "---"},
    {"2979", "---"},  {"2981", "---"},  {"2982", "---"},  {"2983", "---"},  {"2995", "EE-"},
    {"33009", "---"}, {"33025", "---"}, {"33034", "---"}, {"33035", "---"}, {"33037", "---"},
    {"33038", "---"}, {"33044", "---"}, {"33045", "---"}, {"33046", "---"}, {"33047", "---"},
    {"33048", "---"}, {"33058", "---"}, {"33068", "EE-"}, {"33070", "EE-"}, {"33070#2", "EE-"},
    {"33073", "---"}, {"33075", "EE-"}, {"33078", "EEE"}, {"33094", "EEE"}, {"33095", "EEE"},
    {"33114", "EE-"}, {"33118", "---"}, {"33119", "---"}, {"33122", "EE-"}, {"33123", "EE-"},
    {"33124", "EE-"}, {"33134", "EE-"}, {"33137", "EE-"}, {"33138", "---"}, {"33145", "---"},
    {"33155", "---"}, {"33158", "---"}, {"33159", "---"}, {"33160", "---"}, {"33161", "EE-"},
    {"33162", "EE-"}, {"33163", "EE-"}, {"33164", "EE-"}, {"33165", "---"}, {"33167", "---"},
    {"33168", "---"}, {"33169", "---"}, {"33171", "---"}, {"33176", "EE-"}, {"33178", "EE-"},
    {"33180", "EE-"}, {"33181", "EE-"}, {"33182", "EE-"}, {"33183", "EE-"}, {"33185", "EE-"},
    {"33186", "EEE"}, {"33227", "EEE"}, {"33228", "---"}, {"33229", "---"}, {"33230", "---"},
    {"33231", "EE-"}, {"33232", "EE-"}, {"33282", "CCC"}, {"33283", "EEE"}, {"33284", "EEE"},
    {"33338", "---"}, {"33339", "---"}, {"33340", "---"}, {"33341", "---"}, {"33342", "---"},
    {"33343", "---"}, {"33357", "EE-"}, {"33362", "---"}, {"34000", "EEE"}, {"34001", "EEE"},
    {"34002", "EEE"}, {"34003", "EEE"}, {"34004", "---"}, {"34005", "---"}, {"34006", "EEE"},
    {"34007", "---"}, {"34008", "---"}, {"34009", "---"}, {"34010", "EEE"}, {"34011", "EEE"},
    {"34012", "CCC"}, {"34013", "CCC"}, {"34014", "CCC"}, {"34015", "CCC"}, {"34016", "EEE"},
    {"34017", "EEE"}, {"34020", "EEE"}, {"34021", "EEE"}, {"34022", "EEE"}, {"34023", "CCC"},
    {"34024", "EEE"}, {"34025", "EEE"}, {"34026", "EEE"}, {"34027", "EEE"}, {"34028", "EEE"},
    {"34029", "EEE"}, {"34030", "EE-"}, {"34031", "EE-"}, {"34032", "EE-"}, {"34033", "EE-"},
    {"34034", "---"}, {"34040", "---"}, {"34041", "---"}, {"34042", "---"}, {"34043", "---"},
    {"34044", "---"}, {"34045", "---"}, {"34046", "---"}, {"34047", "---"}, {"34048", "---"},
    {"34051", "EEE"}, {"41704", "EE-"}, {"41714", "EEE"}, {"57606", "EEE"}, {"57607", "EEE"},
    {"57609", "EEE"}, {"57632", "-E-"}, {"57634", "-EE"}, {"57635", "-E-"}, {"57636", "---"},
    {"57637", "---"}, {"57641", "---"}, {"57642", "EEE"}, {"57643", "-E-"}, {"57644", "---"},
    {"57696", "EE-"}, {"57856", "EE-"},
};

const std::map<std::string, std::string> kButtonStates = {
    {"1.0", "EEE"},  {"1.1", "EEE"},  {"1.10", "-E-"}, {"1.11", "-EE"}, {"1.12", "---"},
    {"1.14", "-E-"}, {"1.15", "---"}, {"1.17", "EE-"}, {"1.18", "EE-"}, {"1.19", "EE-"},
    {"1.2", "EEE"},  {"1.20", "EE-"}, {"1.34", "EEE"}, {"1.35", "EEE"}, {"1.4", "---"},
    {"1.6", "EEE"},  {"1.7", "EEE"},  {"1.9", "---"},  {"2.10", "EE-"}, {"2.11", "EE-"},
    {"2.12", "EE-"}, {"2.13", "EE-"}, {"2.15", "EE-"}, {"2.16", "EE-"}, {"2.17", "EE-"},
    {"2.18", "CC-"}, {"2.19", "EE-"}, {"2.21", "EC-"}, {"2.22", "EE-"}, {"2.23", "EE-"},
    {"2.24", "EE-"}, {"2.25", "EE-"}, {"2.27", "---"}, {"2.9", "EE-"},  {"3.0", "---"},
    {"3.1", "---"},  {"3.11", "---"}, {"3.12", "---"}, {"3.13", "---"}, {"3.15", "---"},
    {"3.16", "---"}, {"3.17", "---"}, {"3.18", "---"}, {"3.2", "---"},  {"3.20", "---"},
    {"3.22", "---"}, {"3.23", "---"}, {"3.28", "---"}, {"3.29", "---"}, {"3.3", "---"},
    {"3.30", "---"}, {"3.31", "---"}, {"3.32", "---"}, {"3.34", "---"}, {"3.5", "---"},
    {"3.6", "---"},  {"3.8", "---"},  {"3.9", "---"},  {"4.0", "---"},  {"4.1", "---"},
    {"4.10", "---"}, {"4.11", "---"}, {"4.12", "---"}, {"4.14", "---"}, {"4.15", "---"},
    {"4.16", "---"}, {"4.18", "---"}, {"4.19", "---"}, {"4.2", "---"},  {"4.20", "---"},
    {"4.22", "---"}, {"4.23", "---"}, {"4.25", "---"}, {"4.26", "---"}, {"4.3", "---"},
    {"4.5", "---"},  {"4.6", "---"},  {"4.7", "---"},  {"4.8", "---"},
};

TEST_F(BarsTest, EveryItemAndButtonWithItsCommandAndState) {
  MainWindow& w = Window();
  std::map<std::string, std::string> menus, buttons;
  const auto take = [&] {
    for (const auto& [key, state] : MenuStates(w)) menus[key] += state;
    for (const auto& [key, state] : ButtonStates(w)) buttons[key] += state;
  };
  take();
  SelectText(w);
  take();
  w.component().document().ProtectMode = 1;
  take();
  EXPECT_EQ(menus, kMenuStates);
  EXPECT_EQ(buttons, kButtonStates);
  // The table covers the bars: every item of the data is in the window.
  EXPECT_EQ(w.bars().menu_actions().size(), MenuBarItems().size());
}

// Bold through the view's command (as its key and the menu send it): the bold button follows, and
// a pressed button looks pressed under the editor's style sheet.
TEST_F(BarsTest, FormatButtonsFollowTheTextAtTheCaret) {
  MainWindow& w = Window();
  SelectText(w);
  QWidget* bold = w.bars().toolbar(1)->widgetForAction(w.bars().button(1, 9));
  ASSERT_NE(bold, nullptr);
  const QImage released = bold->grab().toImage();
  w.component().ActiveView()->controller().ExecuteCommand(cmd::kBold);
  QApplication::processEvents();
  EXPECT_EQ(w.component().GetCharFormat().bold, 1);
  EXPECT_TRUE(w.bars().button(1, 9)->isChecked());
  EXPECT_NE(bold->grab().toImage(), released);
}

TEST_F(BarsTest, NineMenusInTheirOrder) {
  MainWindow& w = Window();
  QStringList titles;
  for (QMenu* menu : w.bars().top_menus()) titles << menu->title();
  EXPECT_EQ(
      titles.join(QLatin1Char('|')).toStdString(),
      " 文件(&F) | 编辑(&E) | 视图(&V) | 插入(&I) | 格式(&O) | 工具(&T) | 数据(&D) | 表格(&G) "
      "| 帮助(&H) ");
  // Keys beside the items: the component's accelerators and the editor's own.
  std::map<int, QString> texts;
  for (QAction* a : w.bars().menu_actions()) texts.emplace(a->data().toInt(), a->text());
  EXPECT_EQ(texts[cmd::kEditCopy].toStdString(), "复制(&C)\tCtrl+C");
  EXPECT_EQ(texts[cmd::kAppNew].toStdString(), "新建(&N)...\tCtrl+N");
  EXPECT_EQ(texts[cmd::kAppExit].toStdString(), "退出(&X)");
  EXPECT_EQ(texts[cmd::kEqualHorizontalSpacing].toStdString(), "水平间距相同(&H)");
}

// Printing lights up in the application: the editor gives the frame its printing commands. An
// item whose command has no one to carry it out is disabled and does nothing; once something
// takes the command again, the same item is enabled and runs it.
TEST_F(BarsTest, AnItemLightsUpWhenItsCommandIsRegistered) {
  MainWindow& w = Window();
  QAction* setup = nullptr;
  for (QAction* a : w.bars().menu_actions()) {
    if (a->data().toInt() == cmd::kPrintSetup) setup = a;
  }
  ASSERT_NE(setup, nullptr);
  w.bars().UpdateMenu(*w.file_menu());
  EXPECT_TRUE(setup->isEnabled());
  w.component().frame()->SetCommandHook(cmd::kPrintSetup, nullptr);
  w.bars().UpdateMenu(*w.file_menu());
  EXPECT_FALSE(setup->isEnabled());
  int ran = 0;
  w.SendCommand(cmd::kPrintSetup);
  EXPECT_EQ(ran, 0);
  w.component().frame()->SetCommandHook(cmd::kPrintSetup, [&] { ++ran; });
  w.bars().UpdateMenu(*w.file_menu());
  EXPECT_TRUE(setup->isEnabled());
  setup->trigger();
  EXPECT_EQ(ran, 1);
}

TEST_F(BarsTest, StatusBarAndZoomFollowTheDocument) {
  const std::string path = WriteSample("three.qwd", 3);
  MainWindow& w = Started({path});
  EXPECT_EQ(w.bars().page_label()->text().toStdString(), "第 1 页 / 共 3 页");
  EXPECT_EQ(w.bars().overwrite_label()->text().toStdString(), "插入");
  w.SendCommand(cmd::kOverwriteToggle);
  EXPECT_EQ(w.bars().overwrite_label()->text().toStdString(), "改写");
  w.SendCommand(cmd::kOverwriteToggle);
  // The zoom: chosen in the view menu, stepped by Ctrl+wheel and the keys, shown in box and bar.
  w.SendCommand(cmd::kAppZoomFirst + 4);  // 75%
  EXPECT_EQ(w.component().GetZoom(), 75);
  EXPECT_EQ(w.bars().zoom_box()->currentText().toStdString(), "75%");
  EXPECT_EQ(w.bars().zoom_label()->text().toStdString(), "75%");
  CTableView* view = w.component().ActiveView();
  ASSERT_NE(view, nullptr);
  QWheelEvent up(QPointF(50, 50), view->mapToGlobal(QPointF(50, 50)), {}, {0, 120}, Qt::NoButton,
                 Qt::ControlModifier, Qt::NoScrollPhase, false);
  QApplication::sendEvent(view, &up);
  EXPECT_EQ(w.component().GetZoom(), 100);
  EXPECT_EQ(w.bars().zoom_box()->currentText().toStdString(), "100%");
  w.SendCommand(cmd::kAppZoomOut);
  EXPECT_EQ(w.component().GetZoom(), 75);
  // A zoom the box does not hold shows "100%".
  w.component().SetZoom(120);
  w.bars().Refresh();
  EXPECT_EQ(w.bars().zoom_box()->currentIndex(), 3);
}

TEST_F(BarsTest, ToolbarItemsShowHideAndRememberTheirToolbar) {
  MainWindow& w = Window();
  EXPECT_TRUE(w.CommandStateOf(cmd::kAppToolbar3).checked);
  w.SendCommand(cmd::kAppToolbar3);
  EXPECT_TRUE(w.bars().toolbar(2)->isHidden());
  EXPECT_FALSE(w.CommandStateOf(cmd::kAppToolbar3).checked);
  w.Shutdown();
  IniFile ini;
  ASSERT_TRUE(IniFile::Load(paths.settings_file(), ini));
  EXPECT_EQ(ini.GetInt(Utf8ToGbk(kSettingsSection), Utf8ToGbk("工具条3状态"), -1), 0);
  EXPECT_EQ(ini.GetInt(Utf8ToGbk(kSettingsSection), Utf8ToGbk("工具条4状态"), -1), 1);
}

}  // namespace
}  // namespace vantre::testing
