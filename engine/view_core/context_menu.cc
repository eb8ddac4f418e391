/*
 * Builds the sheet view's context menus as trees of MenuEntry whose texts come from the caption
 * table (or literal popup titles) and are converted from UTF-8 to GBK. ContextMenuSelection::Of
 * condenses the current selection into a few flags, and BuildContextMenu picks its items from
 * those flags by how many objects are selected. ApplyCommandStates is meant to run on the finished
 * tree: it asks a callback for each item's state and works out each popup's state from its
 * children.
 */
#include "engine/view_core/context_menu.h"

#include <algorithm>
#include <cstring>
#include <initializer_list>
#include <utility>

#include "engine/base/gbk.h"
#include "engine/charts/axis.h"
#include "engine/charts/chart_palette.h"
#include "engine/charts/pie_chart.h"
#include "engine/charts/table_chart.h"
#include "engine/objects/basic_obj.h"
#include "engine/seals/rect_seal.h"
#include "engine/seals/seal.h"
#include "engine/view_core/command_captions.h"
#include "engine/view_core/command_ids.h"

namespace vantre {
namespace {

// Id 0 means a separator both here and in ContextMenuSelection::own_items, so no real command can
// use id 0 in these lists.
constexpr int kSeparator = 0;

// Items by command id (their texts from the caption table), kSeparator for a separator.
Menu Build(std::initializer_list<int> ids) {
  Menu menu;
  for (const int id : ids) {
    if (id == kSeparator) {
      menu.push_back(MenuEntry::Separator());
    } else {
      // A command without a menu text still becomes an item, with empty text.
      menu.push_back(MenuEntry::Item(id, Utf8ToGbk(CommandCaption(id))));
    }
  }
  return menu;
}

MenuEntry Popup(const char* text, Menu items) {
  return MenuEntry::Popup(Utf8ToGbk(text), std::move(items));
}
MenuEntry Item(int id) { return MenuEntry::Item(id, Utf8ToGbk(CommandCaption(id))); }

// The category kinds a plot can take, by their names; the custom kind is never offered.
Menu ChartKindMenu() {
  Menu menu;
  // Ids run from kChartKindFirst + kChart3dColumn to kChartKindFirst + kChartScatter, so the
  // offset of kind matches the kChartKindFirst … kChartKindLast range.
  for (int32_t kind = kChart3dColumn; kind <= kChartScatter; ++kind)
    menu.push_back(MenuEntry::Item(cmd::kChartKindFirst + kind, ChartKindName(kind)));
  return menu;
}

}  // namespace

ContextMenuSelection ContextMenuSelection::Of(const std::vector<CBasicObj*>& selection) {
  ContextMenuSelection s;
  s.count = static_cast<int>(selection.size());
  // Only a single, non-null selected object is inspected; otherwise every flag keeps its default
  // and only count is set.
  if (s.count == 1 && selection.front()) {
    const CBasicObj& object = *selection.front();
    s.is_table = object.GetTableNumber() >= 0;
    s.is_group = std::strcmp(object.GetClassInfo().name, "CGroupObj") == 0;
    // The trailing 0 adds a separator after the two embedded-object items.
    if (std::strcmp(object.GetClassInfo().name, "COleObj") == 0)
      s.own_items = {cmd::kEmbeddedObjectLinks, cmd::kEmbeddedObjectVerb, 0};
    s.is_being_edited = object.IsEditActive();
    // These assignments replace own_items rather than adding to it, so their order decides the
    // result: an object that matches both seal casts ends up with only kSealPassword.
    if (DynamicCast<CSeal>(&object)) s.own_items = {cmd::kEditSeal};
    if (DynamicCast<CRectSeal>(&object)) s.own_items = {cmd::kSealPassword};
    if (const auto* chart = DynamicCast<CTableChart>(&object)) {
      // A chart with any axis part offers the kind submenu; an axis or pie part renames the
      // properties item, and either can turn up in any child.
      for (const auto& part : chart->children()) {
        if (DynamicCast<CAxis>(part.get())) s.chart_kinds = true;
        if (DynamicCast<CAxis>(part.get()) || DynamicCast<CPieChart>(part.get()))
          s.properties_caption = "图表属性(&O)...";
      }
    }
  }
  return s;
}

Menu RightButtonMenu() {
  return Build({cmd::kEditUndo, cmd::kEditRedo, kSeparator, cmd::kEditCut, cmd::kEditCopy,
                cmd::kEditPaste, cmd::kEditDelete});
}

Menu AlignMenu() {
  return Build({cmd::kObjectAlignLeft, cmd::kCenterHorizontally, cmd::kObjectAlignRight, kSeparator,
                cmd::kObjectAlignTop, cmd::kCenterVertically, cmd::kObjectAlignBottom, kSeparator,
                cmd::kSameWidth, cmd::kSameHeight, cmd::kSameSize, kSeparator,
                cmd::kEqualHorizontalSpacing, cmd::kEqualVerticalSpacing});
}

Menu LayerMenu() {
  return Build({cmd::kBringToTop, cmd::kSendToBottom, cmd::kMoveUpOneLayer, cmd::kMoveDownOneLayer,
                kSeparator, cmd::kInFrontOfText, cmd::kBehindText});
}

Menu FollowTextMenu() { return Build({cmd::kFollowTextOn, cmd::kFollowTextOff}); }

Menu TextWrapMenu() {
  return Build({cmd::kWrapNone, cmd::kWrapBothSides, cmd::kWrapNeitherSide, cmd::kWrapOneSide,
                cmd::kWrapLeft, cmd::kWrapRight});
}

Menu TextStyleMenu() {
  Menu menu = Build({cmd::kBold, cmd::kItalic, cmd::kUnderline, cmd::kTextColor, kSeparator,
                     cmd::kAlignLeft, cmd::kAlignCenter, cmd::kAlignRight, cmd::kAlignJustify,
                     cmd::kAlignFullJustify, kSeparator});
  menu.push_back(Popup(
      "其它修饰(&O)",
      Build({cmd::kEffectShadow, cmd::kEffectRaised, cmd::kEffectHollow, cmd::kEffectEmbossed1,
             cmd::kEffectEmbossed2, cmd::kEffectEngraved1, cmd::kEffectEngraved2})));
  return menu;
}

Menu SheetTabMenu() {
  return Build({cmd::kInsertSheetAtEnd, cmd::kInsertSheetBefore, cmd::kInsertSheetAfter, kSeparator,
                cmd::kDeleteSheet, cmd::kRenameSheet, kSeparator, cmd::kCopySheet,
                cmd::kPasteSheetAtEnd, cmd::kPasteSheetBefore, cmd::kPasteSheetAfter});
}

Menu PageMenu() { return Build({cmd::kDeletePage, cmd::kCopyPage, cmd::kPastePage}); }

// Recurses into popups before deciding their own state, so nested popups are settled bottom-up.
void ApplyCommandStates(Menu& menu, const std::function<CommandState(int id)>& stateOf) {
  for (MenuEntry& entry : menu) {
    switch (entry.kind) {
      case MenuEntry::Kind::Separator: break;
      case MenuEntry::Kind::Item: {
        const CommandState state = stateOf(entry.id);
        entry.enabled = state.enabled;
        entry.checked = state.checked;
        break;
      }
      case MenuEntry::Kind::Popup:
        ApplyCommandStates(entry.items, stateOf);
        // A popup is enabled only if one of its real items is enabled; an empty popup, or one
        // holding only separators, is disabled.
        entry.enabled = std::any_of(entry.items.begin(), entry.items.end(), [](const MenuEntry& e) {
          return e.kind != MenuEntry::Kind::Separator && e.enabled;
        });
        break;
    }
  }
}

Menu BuildContextMenu(const ContextMenuSelection& selection) {
  Menu menu = RightButtonMenu();
  if (selection.count == 1) {
    // While the single object is being edited, only the undo and clipboard items are shown.
    if (selection.is_being_edited) return menu;
    menu.push_back(MenuEntry::Separator());
    // Tables get neither the align and layer submenus nor the text-wrap submenu, but they still
    // get follow-text.
    if (!selection.is_table) {
      menu.push_back(Popup("对齐(&A)", AlignMenu()));
      menu.push_back(Popup("叠放次序(&R)", LayerMenu()));
    }
    menu.push_back(Popup("对象随文(&L)", FollowTextMenu()));
    if (!selection.is_table) menu.push_back(Popup("文字绕排(&N)", TextWrapMenu()));
    if (selection.is_group) menu.push_back(Item(cmd::kUngroup));
    if (!selection.own_items.empty()) {
      menu.push_back(MenuEntry::Separator());
      for (const int id : selection.own_items)
        menu.push_back(id == 0 ? MenuEntry::Separator() : Item(id));
    }
    if (selection.chart_kinds) menu.push_back(Popup("图表类型(&T)", ChartKindMenu()));
    // The chart caption set by ContextMenuSelection::Of overrides the caption table's text, and
    // the item keeps the same command id.
    menu.push_back(
        selection.properties_caption.empty()
            ? Item(cmd::kObjectProperties)
            : MenuEntry::Item(cmd::kObjectProperties, Utf8ToGbk(selection.properties_caption)));
  } else if (selection.count >= 2) {
    menu.push_back(MenuEntry::Separator());
    menu.push_back(Popup("对齐(&A)", AlignMenu()));
    menu.push_back(Item(cmd::kGroup));
    menu.push_back(Item(cmd::kObjectProperties));
  } else {
    menu.push_back(MenuEntry::Separator());
    menu.push_back(Item(cmd::kFontDialog));
    menu.push_back(Item(cmd::kParagraphDialog));
    menu.push_back(Item(cmd::kAutoInstruction));
    menu.push_back(MenuEntry::Separator());
    menu.push_back(Popup("修饰(&S)", TextStyleMenu()));
    menu.push_back(Popup("页操作(&U)", PageMenu()));
  }
  return menu;
}

}  // namespace vantre
