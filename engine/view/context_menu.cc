/*
 * Builds the right-click menu from the current selection. ContextMenuSelection::Of reduces the
 * selected objects to a count and, for a single object, whether it is a table, a group or being
 * edited; BuildContextMenu then starts from the undo and clipboard items and appends separators,
 * popups and items chosen by those flags. Labels are converted to GBK as each entry is built, and
 * ids are literal numbers that equal the cmd constants where those exist.
 */
#include "engine/view/context_menu.h"

#include <cstring>
#include <initializer_list>
#include <utility>

#include "engine/base/gbk.h"
#include "engine/model/objects/basic_obj.h"

namespace vantre {
namespace {

struct Row {
  int id;            // 0: separator
  const char* text;  // UTF-8
};

Menu Build(std::initializer_list<Row> rows) {
  Menu menu;
  for (const Row& row : rows) {
    // An id of 0 yields a separator and its text is never read, which is why separator rows carry
    // nullptr.
    if (row.id == 0) {
      menu.push_back(MenuEntry::Separator());
    } else {
      menu.push_back(MenuEntry::Item(row.id, Utf8ToGbk(row.text)));
    }
  }
  return menu;
}

MenuEntry Popup(const char* text, Menu items) { return MenuEntry::Popup(Utf8ToGbk(text), std::move(items)); }
MenuEntry Item(int id, const char* text) { return MenuEntry::Item(id, Utf8ToGbk(text)); }

}  // namespace

ContextMenuSelection ContextMenuSelection::Of(const std::vector<CBasicObj*>& selection) {
  ContextMenuSelection s;
  s.count = static_cast<int>(selection.size());
  // With no object, several, or a single null pointer, the flags keep their defaults, so only the
  // count steers the menu.
  if (s.count == 1 && selection.front()) {
    const CBasicObj& object = *selection.front();
    s.is_table = object.GetTableNumber() >= 0;
    // Groups are recognised by an exact match on the class name from the runtime class info.
    s.is_group = std::strcmp(object.GetClassInfo().name, "CGroupObj") == 0;
    s.is_being_edited = object.IsEditActive();
  }
  return s;
}

Menu RightButtonMenu() {
  // These ids equal cmd::kEditUndo, kEditRedo, kEditCut, kEditCopy, kEditPaste and kEditDelete.
  return Build({{57643, "撤消(&U)\tCtrl+Z"},
                {57644, "恢复(&R)\tCtrl+Y"},
                {0, nullptr},
                {57635, "剪切(&T)\tCtrl+X"},
                {57634, "复制(&C)\tCtrl+C"},
                {57637, "粘贴(&P)\tCtrl+V"},
                {57632, "删除(&D)\tDel"}});
}

Menu AlignMenu() {
  return Build({{33025, "左对齐(&L)"}, {33038, "水平居中(&C)"}, {33044, "右对齐(&R)"}, {0, nullptr},
                {33034, "顶对齐(&T)"}, {33037, "垂直居中(&M)"}, {33035, "底对齐(&B)"}, {0, nullptr},
                {33341, "宽度一致(&W)"}, {33342, "高度一致(&H)"}, {33343, "大小一致(&S)"}, {0, nullptr},
                {33339, "水平间距相等(&H)"}, {33340, "垂直间距相等(&V)"}});
}

Menu LayerMenu() {
  return Build({{33045, "置于顶层(&T)"}, {33046, "置于底层(&K)"}, {33047, "上移一层(&F)"},
                {33048, "下移一层(&B)"}, {0, nullptr}, {41717, "浮于文字上方(&R)"},
                {41718, "衬于文字下方(&H)"}});
}

Menu FollowTextMenu() { return Build({{33288, "对象跟随文字(&F)"}, {33289, "取消对象跟随(&C)"}}); }

Menu TextWrapMenu() {
  return Build({{33290, "取消绕排(&A)"}, {33291, "两边绕排(&B)"}, {33292, "两边不绕排(&C)"},
                {33293, "一边绕排(&D)"}, {33294, "左边绕排(&E)"}, {33295, "右边绕排(&F)"}});
}

Menu TextStyleMenu() {
  Menu menu = Build({{181, "加粗(&B)"}, {207, "倾斜(&I)"}, {208, "下划线(&U)"}, {205, "文字颜色(&C)"},
                     {0, nullptr}, {193, "左对齐(&L)"}, {194, "居中(&M)"}, {195, "右对齐(&R)"},
                     {2951, "匀齐(&J)"}, {2952, "全匀齐(&F)"}, {0, nullptr}});
  // The seven effect ids 33298 to 33304 span cmd::kEffectShadow to kEffectLast.
  menu.push_back(Popup("其它修饰(&O)", Build({{33298, "阴影(&A)"}, {33299, "立体(&B)"}, {33300, "空心(&C)"},
                                             {33301, "阳文1(&D)"}, {33302, "阳文2(&E)"},
                                             {33303, "阴文1(&F)"}, {33304, "阴文2(&G)"}})));
  return menu;
}

Menu PageMenu() { return Build({{33058, "删除当前页(&F)"}, {33053, "复制当前页(&D)"}, {33054, "粘贴页(&E)"}}); }

Menu BuildContextMenu(const ContextMenuSelection& selection) {
  Menu menu = RightButtonMenu();
  if (selection.count == 1) {
    // An object under edit gets only the base undo and clipboard items, with no separator added.
    if (selection.is_being_edited) return menu;
    menu.push_back(MenuEntry::Separator());
    // A single table gets no alignment, layering or wrapping: its menu is the base items, a
    // separator, the follow-text popup and properties.
    if (!selection.is_table) {
      menu.push_back(Popup("对齐(&A)", AlignMenu()));
      menu.push_back(Popup("叠放次序(&R)", LayerMenu()));
    }
    menu.push_back(Popup("对象随文(&L)", FollowTextMenu()));
    if (!selection.is_table) menu.push_back(Popup("文字绕排(&N)", TextWrapMenu()));
    if (selection.is_group) menu.push_back(Item(33160, "取消组合(&G)"));
    menu.push_back(Item(33158, "对象属性(&O)..."));
  } else if (selection.count >= 2) {
    menu.push_back(MenuEntry::Separator());
    menu.push_back(Popup("对齐(&A)", AlignMenu()));
    menu.push_back(Item(33159, "组合(&G)"));
    menu.push_back(Item(33158, "对象属性(&O)..."));
  } else {
    menu.push_back(MenuEntry::Separator());
    menu.push_back(Item(57696, "字体(&F)..."));
    menu.push_back(Item(2995, "段落(&P)..."));
    menu.push_back(Item(33059, "设置自动指令(&M)..."));
    menu.push_back(MenuEntry::Separator());
    menu.push_back(Popup("修饰(&S)", TextStyleMenu()));
    menu.push_back(Popup("页操作(&U)", PageMenu()));
  }
  return menu;
}

}  // namespace vantre
