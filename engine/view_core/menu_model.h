// A menu as data: the built-in context menus and user menu files are described this way, tested as
// data, and turned into Qt menus only when shown.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "engine/view_core/command_target.h"

namespace vantre {

struct MenuEntry {
  enum class Kind { Item, Separator, Popup };
  Kind kind = Kind::Item;
  int id = 0;                    // the command an item sends
  std::string text;              // GBK, with "&" before the access key and "\t" before a shortcut
  std::vector<MenuEntry> items;  // a popup's entries
  bool enabled = true;           // as the routing answers before the menu is shown
  bool checked = false;

  static MenuEntry Item(int id, std::string text) {
    return {Kind::Item, id, std::move(text), {}, true, false};
  }
  static MenuEntry Separator() { return {Kind::Separator, 0, {}, {}, true, false}; }
  static MenuEntry Popup(std::string text, std::vector<MenuEntry> items) {
    return {Kind::Popup, 0, std::move(text), std::move(items), true, false};
  }
};

using Menu = std::vector<MenuEntry>;

// Asks `stateOf` for the state of every item of `menu`, submenus included; a submenu none of whose
// items is enabled is disabled itself. Menus do this just before they are shown, so an item whose
// command would be dropped is never offered.
void ApplyCommandStates(Menu& menu, const std::function<CommandState(int id)>& stateOf);

}  // namespace vantre
