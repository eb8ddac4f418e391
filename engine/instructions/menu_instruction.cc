#include "engine/instructions/menu_instruction.h"

#include "engine/base/gbk.h"
#include "engine/base/quick_input_menus.h"

namespace vantre {

namespace {

// The full-width comma "，" in GBK.
constexpr std::string_view kWideComma = "\xA3\xAC";

// Calls `single` for every single-byte character and `wide` for every double-byte one, so that
// "|", "{" and "}" — which may also be the second byte of a double-byte character — are only ever
// taken as themselves.
template <typename Single, typename Wide>
void ForEachCharacter(std::string_view text, Single single, Wide wide) {
  for (size_t i = 0; i < text.size(); ++i) {
    if (IsGbkLeadByte(static_cast<unsigned char>(text[i])) && i + 1 < text.size()) {
      wide(text.substr(i, 2));
      ++i;
    } else {
      single(text[i]);
    }
  }
}

}  // namespace

std::vector<std::string> QuickMenuItems(std::string_view list) {
  size_t bars = 0;
  ForEachCharacter(
      list, [&](char c) { bars += c == '|'; }, [](std::string_view) {});
  if (bars < 2) return {};
  std::vector<std::string> items = SplitMenuList(list);
  if (items.size() > kMaxMenuItems) items.resize(kMaxMenuItems);
  return items;
}

std::vector<std::string> MenuInstructionItems(std::string_view instruction) {
  std::string list;
  ForEachCharacter(
      instruction.substr(instruction.size() < 4 ? instruction.size() : 4),
      [&](char c) { list.push_back(c == '(' || c == ')' ? '|' : c); },
      [&](std::string_view wide) { list.append(wide); });
  if (list.empty() || list.front() != '|') list.insert(list.begin(), '|');
  // A trailing "|" may be the second byte of a double-byte character; only a "|" of its own ends
  // the list.
  bool ends_with_bar = false;
  ForEachCharacter(
      list, [&](char c) { ends_with_bar = c == '|'; },
      [&](std::string_view) { ends_with_bar = false; });
  if (!ends_with_bar) list.push_back('|');
  return QuickMenuItems(list);
}

std::string MenuToBraceText(std::string_view instruction) {
  std::string text;
  ForEachCharacter(
      instruction.substr(instruction.size() < 4 ? instruction.size() : 4),
      [&](char c) {
        text.push_back(c == '(' ? '{' : c == ')' ? '}' : c == '|' ? ',' : c);
      },
      [&](std::string_view wide) { text.append(wide); });
  return text;
}

std::string BraceTextToMenu(std::string_view text) {
  std::string instruction = "MENU";
  ForEachCharacter(
      text,
      [&](char c) {
        instruction.push_back(c == '{' ? '(' : c == '}' ? ')' : c == ',' ? '|' : c);
      },
      [&](std::string_view wide) {
        if (wide == kWideComma) {
          instruction.push_back('|');
        } else {
          instruction.append(wide);
        }
      });
  return instruction;
}

}  // namespace vantre
