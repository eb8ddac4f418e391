// The menu text of every command that has one (UTF-8, with its "&" access key and, for the context
// menu's editing items, its key after a tab). Menus, context menus and tests read them here.
#pragma once

#include <string_view>

namespace vantre {

// Empty for a command without a menu text (key-only commands, unknown ids).
std::string_view CommandCaption(int id);

// The text of `id`'s item in the editor's menu bar (no keys after a tab: the bar adds them from the
// accelerators). `variant` 1 names a second item of the same command. Empty when it has none.
std::string_view MenuBarCaption(int id, int variant = 0);

}  // namespace vantre
