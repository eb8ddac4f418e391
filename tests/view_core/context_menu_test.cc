/*
 * Checks the menus the view builds for right-clicks and sheet tabs by flattening each one into
 * strings and comparing it with an expected outline. BuildContextMenu takes a
 * ContextMenuSelection, and ContextMenuSelection::Of derives that selection from the selected
 * objects. The fixed edit block always comes first, and the selection decides which popups and
 * property items follow it. ApplyCommandStates then sets each item's enabled and checked flags
 * from a callback, and each popup's flags follow its contents. Menu text is GBK, so it is
 * converted to UTF-8 and the expectations can be plain literals.
 */
#include "engine/view_core/context_menu.h"
#include "engine/view_core/command_ids.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "engine/base/gbk.h"
#include "engine/charts/axis.h"
#include "engine/charts/pie_chart.h"
#include "engine/charts/table_chart.h"
#include "engine/objects/basic_obj.h"

namespace vantre {
namespace {

// "id" for items, "-" for separators, ">caption" for popups (UTF-8).
std::vector<std::string> Outline(const Menu& menu) {
  // Only the top level is flattened and a popup shows just its caption, so submenus are checked by
  // calling Outline on their items.
  std::vector<std::string> out;
  for (const MenuEntry& e : menu) {
    switch (e.kind) {
      case MenuEntry::Kind::Item:
        // The id is part of the line, so a correct caption on the wrong command still fails; the
        // caption keeps its accelerator after the tab.
        out.push_back(std::to_string(e.id) + " " + GbkToUtf8(e.text));
        break;
      case MenuEntry::Kind::Separator: out.push_back("-"); break;
      case MenuEntry::Kind::Popup: out.push_back(">" + GbkToUtf8(e.text)); break;
    }
  }
  return out;
}

// Every context menu starts with this edit block, and an object that is being edited gets nothing
// else.
std::vector<std::string> Base() {
  return {"57643 撤消(&U)\tCtrl+Z", "57644 恢复(&R)\tCtrl+Y", "-",
          "57635 剪切(&T)\tCtrl+X", "57634 复制(&C)\tCtrl+C", "57637 粘贴(&P)\tCtrl+V",
          "57632 删除(&D)\tDel"};
}

// Extra is appended to a fresh copy of Base, so each case lists only what its selection adds.
std::vector<std::string> With(std::vector<std::string> extra) {
  std::vector<std::string> all = Base();
  all.insert(all.end(), extra.begin(), extra.end());
  return all;
}

TEST(ContextMenuTest, AdditionsFollowTheSelection) {
  struct Case {
    const char* name;
    // The selections are filled in field order: count, is_table, is_group, the flag the "being
    // edited" case sets, a list of extra command ids, chart_kinds and properties_caption. In the
    // embedded-object case, the trailing 0 in the id list appears as the separator before the
    // properties item. A non-empty properties_caption renames item 33158 but keeps its id.
    ContextMenuSelection selection;
    std::vector<std::string> expected;
  } cases[] = {
      {"nothing selected",
       {0, false, false, false, {}, false, ""},
       With({"-", "57696 字体(&F)...", "2995 段落(&P)...", "33059 设置自动指令(&M)...", "-",
             ">修饰(&S)", ">页操作(&U)"})},
      {"one object",
       {1, false, false, false, {}, false, ""},
       With({"-", ">对齐(&A)", ">叠放次序(&R)", ">对象随文(&L)", ">文字绕排(&N)",
             "33158 对象属性(&O)..."})},
      {"one group",
       {1, false, true, false, {}, false, ""},
       With({"-", ">对齐(&A)", ">叠放次序(&R)", ">对象随文(&L)", ">文字绕排(&N)",
             "33160 取消组合(&G)", "33158 对象属性(&O)..."})},
      {"one table",
       {1, true, false, false, {}, false, ""},
       With({"-", ">对象随文(&L)", "33158 对象属性(&O)..."})},
      {"a seal",
       {1, false, false, false, {cmd::kEditSeal}, false, ""},
       With({"-", ">对齐(&A)", ">叠放次序(&R)", ">对象随文(&L)", ">文字绕排(&N)", "-",
             "33225 &E.编辑印章...", "33158 对象属性(&O)..."})},
      {"one embedded object",
       {1, false, false, false, {57857, 57872, 0}, false, ""},
       With({"-", ">对齐(&A)", ">叠放次序(&R)", ">对象随文(&L)", ">文字绕排(&N)", "-",
             "57857 链接(&K)...", "57872 对象(&O)", "-", "33158 对象属性(&O)..."})},
      {"a chart with a plot",
       {1, false, false, false, {}, true, "图表属性(&O)..."},
       With({"-", ">对齐(&A)", ">叠放次序(&R)", ">对象随文(&L)", ">文字绕排(&N)", ">图表类型(&T)",
             "33158 图表属性(&O)..."})},
      {"a chart with a pie",
       {1, false, false, false, {}, false, "图表属性(&O)..."},
       With({"-", ">对齐(&A)", ">叠放次序(&R)", ">对象随文(&L)", ">文字绕排(&N)",
             "33158 图表属性(&O)..."})},
      {"one object being edited", {1, false, false, true, {}, false, ""}, Base()},
      {"two objects",
       {2, false, false, false, {}, false, ""},
       With({"-", ">对齐(&A)", "33159 组合(&G)", "33158 对象属性(&O)..."})},
  };
  // The case name is streamed so that a failed comparison names the selection that broke.
  for (const Case& c : cases)
    EXPECT_EQ(Outline(BuildContextMenu(c.selection)), c.expected) << c.name;
}

TEST(ContextMenuTest, SubmenusHoldTheirCommands) {
  // An empty selection gives the "nothing selected" menu, whose last two entries are the style
  // popup and the page popup.
  const Menu none = BuildContextMenu({});
  const MenuEntry& style = none[none.size() - 2];
  ASSERT_EQ(style.kind, MenuEntry::Kind::Popup);
  // The style popup ends in a nested popup of seven commands, the first with id 33298.
  EXPECT_EQ(Outline(style.items).back(), ">其它修饰(&O)");
  EXPECT_EQ(style.items.back().items.size(), 7u);
  EXPECT_EQ(style.items.back().items.front().id, 33298);
  EXPECT_EQ(Outline(none.back().items),
            (std::vector<std::string>{"33058 删除当前页(&F)", "33053 复制当前页(&D)",
                                      "33054 粘贴页(&E)"}));
  // The align, wrap and layer popups are built on their own too, so a size or an end item is
  // enough to pin each of them here.
  EXPECT_EQ(Outline(AlignMenu()).size(), 14u);
  EXPECT_EQ(Outline(TextWrapMenu()).front(), "33290 取消绕排(&A)");
  EXPECT_EQ(Outline(LayerMenu()).back(), "41718 衬于文字下方(&H)");
}

// Before a menu opens every item takes the routing's state; a submenu with nothing enabled is
// disabled as a whole, so no item is offered that would be dropped.
TEST(ContextMenuTest, ItemsTakeTheRoutingsStateBeforeShowing) {
  Menu menu = BuildContextMenu({});
  // This routing enables only 57643 and 181 and checks only 181; every other id comes back
  // disabled and unchecked.
  const auto stateOf = [](int id) {
    if (id == 57643 || id == 181) return CommandState{true, id == 181};
    return CommandState{false, false};
  };
  // The states reach nested items as well, as the checked flag on the first item inside the style
  // popup shows.
  ApplyCommandStates(menu, stateOf);
  EXPECT_TRUE(menu[0].enabled);   // undo
  EXPECT_FALSE(menu[1].enabled);  // redo
  EXPECT_FALSE(menu[3].enabled);  // cut
  const MenuEntry& style = menu[menu.size() - 2];
  // The style popup stays enabled because one item inside it is enabled, while the effects popup
  // within it has none and is disabled.
  EXPECT_TRUE(style.enabled);                // holds bold
  EXPECT_TRUE(style.items[0].checked);       // bold, ticked
  EXPECT_FALSE(style.items.back().enabled);  // the effects: none registered
  EXPECT_FALSE(menu.back().enabled);         // the page operations: none registered
  // Nothing enabled at all: every popup disabled too.
  Menu tabs = SheetTabMenu();
  // With every id disabled, each item of the sheet tab menu must come out disabled.
  ApplyCommandStates(tabs, [](int) { return CommandState{false, false}; });
  // Only item entries are checked here; popups and separators pass whatever their flag is.
  for (const MenuEntry& e : tabs) EXPECT_FALSE(e.kind == MenuEntry::Kind::Item && e.enabled);
}

TEST(ContextMenuTest, SheetTabMenuReachesTheFramesSheetCommands) {
  // The sheet tab menu ignores any selection and is always this fixed list of insert, delete,
  // rename, copy and paste commands.
  EXPECT_EQ(
      Outline(SheetTabMenu()),
      (std::vector<std::string>{
          "33357 在最后插入工作表(&L)", "33163 在前插入工作表(&B)", "33164 在后插入工作表(&A)", "-",
          "2945 删除工作表(&D)", "2946 重命名(&R)", "-", "33227 复制工作表(&C)",
          "33228 在最后粘贴工作表(&L)", "33229 在前粘贴工作表(&B)", "33230 在后粘贴工作表(&A)"}));
}

// Of counts the pointers it is given, and a plain CBasicObj is neither a table nor a group.
TEST(ContextMenuTest, SelectionDescribedFromObjects) {
  CBasicObj a({0, 0, 10, 10});
  CBasicObj b({0, 0, 10, 10});
  EXPECT_EQ(ContextMenuSelection::Of({}).count, 0);
  const ContextMenuSelection one = ContextMenuSelection::Of({&a});
  EXPECT_EQ(one.count, 1);
  EXPECT_FALSE(one.is_table);
  EXPECT_FALSE(one.is_group);
  EXPECT_EQ(ContextMenuSelection::Of({&a, &b}).count, 2);
}

TEST(ContextMenuTest, AChartOffersItsPlotsKindsAndItsProperties) {
  // A chart with an axis child counts as having a plot and offers chart kinds; one with a pie
  // child does not, and both get the chart properties caption.
  CTableChart plotted(CRect{0, 0, 1000, 550});
  plotted.AddChild(std::make_unique<CAxis>(CRect{50, 150, 750, 500}));
  CTableChart pie(CRect{0, 0, 850, 550});
  pie.AddChild(std::make_unique<CPieChart>());
  const ContextMenuSelection withPlot = ContextMenuSelection::Of({&plotted});
  EXPECT_TRUE(withPlot.chart_kinds);
  EXPECT_EQ(withPlot.properties_caption, "图表属性(&O)...");
  const ContextMenuSelection withPie = ContextMenuSelection::Of({&pie});
  EXPECT_FALSE(withPie.chart_kinds);
  EXPECT_EQ(withPie.properties_caption, "图表属性(&O)...");
  // The popup lists the seven kinds a plot can take, not the custom one.
  Menu menu = BuildContextMenu(withPlot);
  // Popups carry no id, so the chart-type popup is found by its converted caption.
  const auto popup = std::find_if(menu.begin(), menu.end(), [](const MenuEntry& e) {
    return e.kind == MenuEntry::Kind::Popup && GbkToUtf8(e.text) == "图表类型(&T)";
  });
  ASSERT_NE(popup, menu.end());
  EXPECT_EQ(
      Outline(popup->items),
      (std::vector<std::string>{"33080 三维柱形图", "33081 柱形图", "33082 圆柱图", "33083 棱锥图",
                                "33084 圆锥图", "33085 折线图", "33086 散点图"}));
}

}  // namespace
}  // namespace vantre
