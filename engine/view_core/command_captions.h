// The menu text of every command that has one (UTF-8, with its "&" access key and, for the context
// menu's editing items, its key after a tab). Menus, context menus and tests read them here.
#pragma once

#include <string_view>

namespace vantre {

// Empty for a command without a menu text (key-only commands, unknown ids).
std::string_view CommandCaption(int id);

}  // namespace vantre
