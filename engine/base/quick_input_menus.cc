/*
 * Reads and writes the quick-input menu profile through IniFile. Each query loads the file afresh
 * from path_, and each change loads it, edits one key, then saves the whole file back, so the path
 * is the only state held between calls. Type names sit as one "|"-joined list under a single key,
 * and each type's entries sit under a key named after that type. SplitMenuList and JoinMenuList
 * convert between that list form and vectors, stepping over GBK double-byte characters so that a
 * trail byte equal to "|" is never taken for a separator.
 */
#include "engine/base/quick_input_menus.h"

#include <filesystem>
#include <system_error>

#include "engine/base/gbk.h"
#include "engine/base/ini_file.h"

namespace vantre {

const char kQuickInputWriteFailedMessage[] = "无法写入快速输入菜单文件。";
const char kQuickInputBadNameMessage[] =
    "菜单类型名称不能为空，不能含有“|”或“=”，也不能以“[”或“;”开头。";

namespace {

constexpr std::string_view kTypeSection = "MenuType";
constexpr std::string_view kTypeKey = "MenuType";
constexpr std::string_view kDataSection = "MenuData";

bool HasLineBreak(std::string_view text) {
  return text.find_first_of("\r\n") != std::string_view::npos;
}

// Whether `text` holds `c` as a character of its own (not as the second byte of a double-byte one).
bool HoldsCharacter(std::string_view text, char c) {
  for (size_t i = 0; i < text.size(); ++i) {
    if (IsGbkLeadByte(static_cast<unsigned char>(text[i])) && i + 1 < text.size()) {
      ++i;
      continue;
    }
    if (text[i] == c) return true;
  }
  return false;
}

// Each item is followed by a "|", after a leading one: {"A", "B"} gives "|A|B|", and an empty
// vector gives "|", which SplitMenuList reads back as no items.
std::string JoinMenuList(const std::vector<std::string>& items) {
  std::string out(1, '|');
  for (const std::string& item : items) {
    out.append(item);
    out.push_back('|');
  }
  return out;
}

IniFile LoadMenus(const std::string& path) {
  IniFile file;
  // With no path, or when loading fails, the file is empty, so every Get falls back to its
  // value_or default.
  if (!path.empty()) IniFile::Load(path, file);
  return file;
}

// The first change makes the folder the file lives in.
QuickInputMenus::Change Save(const IniFile& file, const std::string& path) {
  // With no path, nothing is touched on disk and the change reports WriteFailed.
  if (path.empty()) return QuickInputMenus::Change::WriteFailed;
  std::error_code ignored;
  // A failure to make the folder is ignored here; it surfaces only when file.Save fails.
  std::filesystem::create_directories(std::filesystem::path(path).parent_path(), ignored);
  return file.Save(path) ? QuickInputMenus::Change::Done : QuickInputMenus::Change::WriteFailed;
}

// A function-local static, constructed on first use and shared by SetQuickInputMenuFile and
// QuickInputMenuFile.
std::string& MenuFile() {
  static std::string path;
  return path;
}

}  // namespace

std::vector<std::string> SplitMenuList(std::string_view gbk) {
  std::vector<std::string> items;
  size_t i = 0;
  // Worked example: "|A|B|" skips the first "|", collects "A" up to the next "|", then "B", and
  // gives {"A", "B"}; "|A||B|" stops at the empty field and gives {"A"}; "|A|B" drops the unclosed
  // "B".
  if (i < gbk.size() && gbk[i] == '|') ++i;
  while (i < gbk.size()) {
    std::string item;
    while (i < gbk.size() && gbk[i] != '|') {
      // A lead byte with a byte after it takes both bytes at once, so the second byte is never
      // compared with "|".
      if (IsGbkLeadByte(static_cast<unsigned char>(gbk[i])) && i + 1 < gbk.size()) item += gbk[i++];
      item += gbk[i++];
    }
    // The field must be closed by a "|"; an empty one ends the list.
    if (i >= gbk.size() || item.empty()) break;
    items.push_back(std::move(item));
    ++i;
  }
  return items;
}

std::vector<std::string> QuickInputMenus::MenuTypes() const {
  return SplitMenuList(LoadMenus(path_).Get(kTypeSection, kTypeKey).value_or(""));
}

std::vector<std::string> QuickInputMenus::MenuEntries(std::string_view type) const {
  return SplitMenuList(RawEntries(type));
}

std::string QuickInputMenus::RawEntries(std::string_view type) const {
  return LoadMenus(path_).Get(kDataSection, type).value_or("");
}

QuickInputMenus::Change QuickInputMenus::AddType(std::string_view name) {
  // The name becomes a key of the profile: it must read back as that key and nothing else.
  if (name.empty() || HasLineBreak(name) || HoldsCharacter(name, '|') ||
      HoldsCharacter(name, '=') || name.front() == '[' || name.front() == ';' ||
      name.front() == ' ' || name.back() == ' ')
    return Change::Refused;
  // Worked example: an empty stored list becomes "|" then "|A|" for name "A"; an existing "|A|"
  // becomes "|A|B|" for "B".
  IniFile file = LoadMenus(path_);
  std::string types = file.Get(kTypeSection, kTypeKey).value_or("");
  if (types.empty()) types.push_back('|');
  types.append(name);
  types.push_back('|');
  file.Set(kTypeSection, kTypeKey, types);
  return Save(file, path_);
}

QuickInputMenus::Change QuickInputMenus::SetRawEntries(std::string_view type,
                                                       std::string_view raw) {
  // The entries are stored as given, not split, so they are checked only for line breaks; the type
  // name is checked only for being empty.
  if (type.empty() || HasLineBreak(raw)) return Change::Refused;
  IniFile file = LoadMenus(path_);
  file.Set(kDataSection, type, raw);
  return Save(file, path_);
}

QuickInputMenus::Change QuickInputMenus::DeleteType(std::string_view type) {
  IniFile file = LoadMenus(path_);
  std::vector<std::string> kept;
  bool removed = false;
  for (std::string& name : SplitMenuList(file.Get(kTypeSection, kTypeKey).value_or(""))) {
    // Only the first of two equal names goes, as only it was selected.
    if (!removed && IniFile::NamesEqual(name, type)) {
      removed = true;
      continue;
    }
    kept.push_back(std::move(name));
  }
  // The entries key goes even when the name was not in the list, and the list is rewritten in the
  // "|a|b|" form from what was kept.
  file.Remove(kDataSection, type);
  file.Set(kTypeSection, kTypeKey, JoinMenuList(kept));
  return Save(file, path_);
}

void SetQuickInputMenuFile(std::string path) { MenuFile() = std::move(path); }
const std::string& QuickInputMenuFile() { return MenuFile(); }

}  // namespace vantre
