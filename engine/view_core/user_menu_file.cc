/*
 * Turns a user menu text into a nested Menu plus the item texts by id. Run feeds each trimmed line
 * to Line, which acts on the keyword before the first quote. Line keeps a stack of open menus, a
 * count of skipped levels, and the name waiting for the next BEGIN_MENU. EndMenu adds a closed
 * menu to its parent as a popup, or makes the outermost one the result and marks it done.
 */
#include "engine/view_core/user_menu_file.h"

#include <cstdint>
#include <vector>

#include "engine/base/file_io.h"
#include "engine/base/gbk.h"

namespace vantre {
namespace {

// Quotes and commas are below 0x40, so they never occur as the trail byte of a GBK character and a
// byte search finds only real ones.
std::string_view Trim(std::string_view s) {
  // Only the six ASCII whitespace bytes count; every byte of a GBK character is 0x40 or above, so
  // no character loses a byte.
  auto blank = [](char c) {
    return c == ' ' || c == '\t' || c == '\r' || c == '\n' || c == '\f' || c == '\v';
  };
  while (!s.empty() && blank(s.front())) s.remove_prefix(1);
  while (!s.empty() && blank(s.back())) s.remove_suffix(1);
  return s;
}

std::string ItemText(std::string_view line) {
  const size_t open = line.find('"');
  if (open == std::string_view::npos) return {};
  std::string_view rest = line.substr(open + 1);
  // `"Open", 1` gives Open. Without the comma, `"Open"` still gives Open, and an unclosed `"Open`
  // gives the rest of the line.
  size_t end = rest.find("\",");
  // Without the comma the text ends at the last quote, or with the line.
  if (end == std::string_view::npos) end = rest.rfind('"');
  return std::string(end == std::string_view::npos ? rest : rest.substr(0, end));
}

std::string PopupName(std::string_view line) {
  std::string name(line);
  const size_t word = name.find("POPUP");
  // Only the first POPUP is removed, then every quote: POPUP "Edit" gives Edit.
  if (word != std::string::npos) name.erase(word, 5);
  std::string unquoted;
  for (char c : name) {
    if (c != '"') unquoted.push_back(c);
  }
  return std::string(Trim(unquoted));
}

class Parser {
 public:
  UserMenu Run(std::string_view content) {
    while (!content.empty()) {
      const size_t eol = content.find('\n');
      Line(Trim(content.substr(0, eol)));
      if (eol == std::string_view::npos) break;
      content.remove_prefix(eol + 1);
    }
    while (!open_.empty()) EndMenu();
    return std::move(result_);
  }

 private:
  struct Open {
    std::string name;
    Menu entries;
  };

  // Whether entries of the current line land anywhere: inside the first menu, not in a skipped one.
  bool Collecting() const { return !open_.empty() && skipped_ == 0; }

  void Line(std::string_view line) {
    const size_t quote = line.find('"');
    const std::string_view keyword = Trim(line.substr(0, quote));
    if (keyword == "BEGIN_MENU") {
      // A new menu is read past when already skipping, when 16 are open, or when a second
      // top-level menu follows the first. The waiting name is dropped either way, so it names only
      // the next BEGIN_MENU.
      if (skipped_ > 0 || open_.size() >= static_cast<size_t>(kMaxUserMenuDepth) ||
          (open_.empty() && done_)) {
        ++skipped_;
      } else {
        open_.push_back({std::move(pending_name_), {}});
      }
      pending_name_.clear();
    } else if (keyword == "END_MENU") {
      if (skipped_ > 0) {
        --skipped_;
      } else if (!open_.empty()) {
        EndMenu();
      }
    } else if (keyword == "POPUP") {
      pending_name_ = PopupName(line);
    } else if (keyword == "MENUITEM SEPARATOR") {
      if (Collecting()) open_.back().entries.push_back(MenuEntry::Separator());
    } else if (keyword == "MENUITEM") {
      // Ids follow the count of kept texts, so skipped items use no id. The 101st kept item would
      // be 34000, and it is dropped.
      const int id = kFirstUserMenuId + static_cast<int>(result_.texts.size());
      if (!Collecting() || id > kLastUserMenuId) return;
      std::string text = ItemText(line);
      result_.texts.push_back(text);
      open_.back().entries.push_back(MenuEntry::Item(id, std::move(text)));
    }
  }

  void EndMenu() {
    Open closed = std::move(open_.back());
    open_.pop_back();
    if (open_.empty()) {
      result_.menu = std::move(closed.entries);
      done_ = true;
    } else {
      open_.back().entries.push_back(
          MenuEntry::Popup(std::move(closed.name), std::move(closed.entries)));
    }
  }

  UserMenu result_;
  std::vector<Open> open_;
  std::string pending_name_;
  int skipped_ = 0;  // depth inside menus that are read past
  bool done_ = false;
};

}  // namespace

// Subtracting in 64 bits keeps a far negative id from overflowing; id 33902 reads texts[2].
std::string UserMenu::TextOf(int id) const {
  const int64_t index = static_cast<int64_t>(id) - kFirstUserMenuId;
  if (index < 0 || index >= static_cast<int64_t>(texts.size())) return {};
  return texts[static_cast<size_t>(index)];
}

UserMenu ParseUserMenu(std::string_view content) { return Parser().Run(content); }

bool LoadUserMenuFile(const std::string& path, UserMenu& menu) {
  std::vector<uint8_t> bytes;
  int error = 0;
  // An empty path fails without any read, and the error code goes unused.
  if (path.empty() || !ReadWholeFile(path, bytes, error)) return false;
  menu = ParseUserMenu(std::string_view(reinterpret_cast<const char*>(bytes.data()), bytes.size()));
  return true;
}

std::string UserMenuOpenFailedMessage(std::string_view path) {
  return Utf8ToGbk("打开菜单文件“") + Utf8ToGbk(path) + Utf8ToGbk("”失败！");
}

}  // namespace vantre
