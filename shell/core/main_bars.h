// The editor's menu bar and its four toolbars as data: every item and button with the command id it
// sends. The main window turns them into Qt menus and toolbars; tests read them here. An item's
// text comes from the caption table (MenuBarCaption), a button's tooltip from its row below.
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace vantre {

struct MenuBarEntry {
  enum class Kind { Item, Separator, Popup };
  Kind kind = Kind::Item;
  int id = 0;                       // an item's command
  int variant = 0;                  // which of the command's captions (MenuBarCaption)
  std::string_view title;           // a popup's text (UTF-8)
  std::vector<MenuBarEntry> items;  // a popup's entries

  // The item's text (UTF-8, "&" before the access key) or the popup's title.
  std::string_view Text() const;
};

struct TopMenu {
  std::string_view title;  // " 文件(&F) " …
  std::vector<MenuBarEntry> items;
};

// The nine menus of the menu bar, in their order.
const std::vector<TopMenu>& MenuBar();
// Every item of the menu bar, depth first (popups left out).
std::vector<const MenuBarEntry*> MenuBarItems();

// What sits at a place of a toolbar.
enum class ToolSlot { Button, Separator, Box };

struct ToolButton {
  int index = 0;  // the button's place on its toolbar
  ToolSlot slot = ToolSlot::Button;
  std::string_view tooltip;  // UTF-8
  int id = 0;                // the command it sends; 0 for a button that runs nothing
  bool hidden = false;       // exists but is never shown
  bool starts_disabled = false;
  std::string_view icon;  // the freedesktop icon name; the tree ships a picture under that name
};

struct Toolbar {
  std::string_view name;            // "工具条1" …
  std::string_view title;           // the menu item that shows it: "常用工具" …
  std::vector<ToolButton> buttons;  // in index order, separators and box places included
};

// The four toolbars.
const std::vector<Toolbar>& Toolbars();
// The button of toolbar `bar` (0 … 3) at `index`, or null.
const ToolButton* ToolbarButton(int bar, int index);

}  // namespace vantre
