// User menu files: any bytes parse without crashing or hanging, and what comes out keeps the
// promises the view relies on (ids in the user range, in order, bounded nesting).
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "engine/view_core/user_menu_file.h"

namespace {

int CheckMenu(const vantre::Menu& menu, int depth, int& lastId) {
  if (depth > vantre::kMaxUserMenuDepth) std::abort();
  int items = 0;
  for (const vantre::MenuEntry& entry : menu) {
    if (entry.kind == vantre::MenuEntry::Kind::Popup) {
      items += CheckMenu(entry.items, depth + 1, lastId);
    } else if (entry.kind == vantre::MenuEntry::Kind::Item) {
      if (entry.id <= lastId || entry.id > vantre::kLastUserMenuId) std::abort();
      lastId = entry.id;
      ++items;
    }
  }
  return items;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const vantre::UserMenu menu =
      vantre::ParseUserMenu(std::string_view(reinterpret_cast<const char*>(data), size));
  int lastId = vantre::kFirstUserMenuId - 1;
  const int items = CheckMenu(menu.menu, 1, lastId);
  if (static_cast<size_t>(items) > menu.texts.size()) std::abort();
  for (int id = vantre::kFirstUserMenuId; id <= lastId; ++id) (void)menu.TextOf(id);
  return 0;
}
