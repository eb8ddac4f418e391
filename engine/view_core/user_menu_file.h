// The context menu a user can name instead of the built-in one: a text file (GBK) of lines
//
//   BEGIN_MENU                      a popup menu starts; the first one is the menu shown
//   POPUP "名称"                    names the submenu that the next BEGIN_MENU starts
//   MENUITEM "文字",  ...           an item; its text runs from the first quote to `",`
//   MENUITEM SEPARATOR
//   END_MENU                        the current submenu ends and joins its parent
//
// Each line is trimmed; its keyword is what comes before the first double quote. Items are
// numbered 33900, 33901, ... in file order. The file is outside input: nesting is bounded, lines
// that mean nothing are skipped, and menus left open at the end are closed.
#pragma once

#include <string>
#include <string_view>

#include "engine/view_core/command_ids.h"
#include "engine/view_core/menu_model.h"

namespace vantre {

inline constexpr int kFirstUserMenuId = cmd::kUserMenuFirst;
inline constexpr int kLastUserMenuId = cmd::kUserMenuLast;
// Deepest submenu nesting read; deeper menus are skipped with their contents.
inline constexpr int kMaxUserMenuDepth = 16;

struct UserMenu {
  Menu menu;                       // the entries of the first popup
  std::vector<std::string> texts;  // item texts by id - kFirstUserMenuId
  // The text of item `id`, empty when there is none.
  std::string TextOf(int id) const;
};

// Reads the content of a user menu file. Items beyond the command range 33900 to 33999 are left
// out, so that no item can send another command.
UserMenu ParseUserMenu(std::string_view content);

// Reads the file at `path` (UTF-8). False when it cannot be opened; the caller shows the message.
bool LoadUserMenuFile(const std::string& path, UserMenu& menu);

// The message (GBK) for a file that cannot be opened, naming `path` (UTF-8).
std::string UserMenuOpenFailedMessage(std::string_view path);

}  // namespace vantre
