// A menu as data: the built-in context menus and user menu files are described this way, tested as
// data, and turned into Qt menus only when shown.
#pragma once

#include <string>
#include <vector>

namespace vantre {

struct MenuEntry {
  enum class Kind { Item, Separator, Popup };
  Kind kind = Kind::Item;
  int id = 0;                    // the command an item sends
  std::string text;              // GBK, with "&" before the access key and "\t" before a shortcut
  std::vector<MenuEntry> items;  // a popup's entries

  static MenuEntry Item(int id, std::string text) { return {Kind::Item, id, std::move(text), {}}; }
  static MenuEntry Separator() { return {Kind::Separator, 0, {}, {}}; }
  static MenuEntry Popup(std::string text, std::vector<MenuEntry> items) {
    return {Kind::Popup, 0, std::move(text), std::move(items)};
  }
};

using Menu = std::vector<MenuEntry>;

}  // namespace vantre
