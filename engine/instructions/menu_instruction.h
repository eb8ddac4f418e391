// Drop-down choices in form text: the items of a MENU instruction and of a box's quick-input list,
// and the brace form "{a,b}" the MENU instruction is edited in (Ctrl+O). Texts are GBK.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

namespace vantre {

// A drop-down shows at most this many items.
inline constexpr size_t kMaxMenuItems = 30;

// The items of a "|a|b|" list: nothing unless it holds at least two "|"; else the fields between
// them up to the first empty one, at most kMaxMenuItems.
std::vector<std::string> QuickMenuItems(std::string_view list);

// The items of "MENU(a|b|c)": the text after "MENU" with its brackets as "|", made to start and end
// with "|", then read as QuickMenuItems.
std::vector<std::string> MenuInstructionItems(std::string_view instruction);

// "MENU(a|b)" shown for editing: "{a,b}".
std::string MenuToBraceText(std::string_view instruction);
// "{a,b}" or "{a，b}" back to the instruction "MENU(a|b)".
std::string BraceTextToMenu(std::string_view text);

}  // namespace vantre
