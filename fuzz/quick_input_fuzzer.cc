// The quick-input menu file (MenuData.ini) as any bytes: its lists split into non-empty items that
// hold no "|" of their own, and a type's entries set and removed read back as set and then absent.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

#include "engine/base/gbk.h"
#include "engine/base/ini_file.h"
#include "engine/base/quick_input_menus.h"

namespace {

void CheckItems(std::string_view list) {
  for (const std::string& item : vantre::SplitMenuList(list)) {
    if (item.empty()) std::abort();
    for (size_t i = 0; i < item.size(); ++i) {
      if (vantre::IsGbkLeadByte(static_cast<unsigned char>(item[i])) && i + 1 < item.size()) {
        ++i;
      } else if (item[i] == '|') {
        std::abort();
      }
    }
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string_view bytes(reinterpret_cast<const char*>(data), size);
  CheckItems(bytes);
  vantre::IniFile file = vantre::IniFile::Parse(bytes);
  const std::string types = file.Get("MenuType", "MenuType").value_or("");
  CheckItems(types);
  for (const std::string& type : vantre::SplitMenuList(types))
    CheckItems(file.Get("MenuData", type).value_or(""));
  file.Set("MenuData", "Fuzz", "|a|b|");
  if (vantre::SplitMenuList(*file.Get("MenuData", "fuzz")).size() != 2) std::abort();
  if (!file.Remove("MenuData", "FUZZ") || file.Get("MenuData", "Fuzz")) std::abort();
  return 0;
}
