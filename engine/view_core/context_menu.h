// The view's built-in context menu: the editing commands of "VEXA_IDR_RIGHTBTN_MENU", extended by
// what is selected (arrangement for objects, text formats and page operations for none).
#pragma once

#include <string>
#include <vector>

#include "engine/view_core/menu_model.h"

namespace vantre {

class CBasicObj;

// What the additions depend on.
struct ContextMenuSelection {
  int count = 0;
  // Of the only selected object:
  bool is_table = false;
  bool is_group = false;
  bool is_being_edited = false;
  // The object's own items after a separator (a round seal's editing, a square seal's password, an
  // embedded object's links and verb); 0 stands for a separator.
  std::vector<int> own_items;
  // A chart: its plot's kinds as the popup "图表类型(&T)" (a pie has none).
  bool chart_kinds = false;
  // The object's own caption for the properties item (UTF-8); the caption table's when empty.
  std::string properties_caption;

  static ContextMenuSelection Of(const std::vector<CBasicObj*>& selection);
};

Menu BuildContextMenu(const ContextMenuSelection& selection);

// The menu resources, by name, as the context menu and tests use them.
Menu RightButtonMenu();  // "VEXA_IDR_RIGHTBTN_MENU"
Menu AlignMenu();        // "VEXA_IDR_LAYOUT"
Menu LayerMenu();        // "VEXA_IDR_LAYER"
Menu FollowTextMenu();   // "VEXA_IDR_OBJ_TYPESET_MENU"
Menu TextWrapMenu();     // "VEXA_IDR_ROUND_MENU"
Menu TextStyleMenu();    // "VEXA_IDR_TEXT_STYLE"
Menu PageMenu();         // "VEXA_IDR_NULL_OBJ"
// The sheet-tab strip's menu: insert, delete, rename, copy and paste sheets.
Menu SheetTabMenu();

}  // namespace vantre
