/*
 * Turns the layout into eleven integer keys of one section and back, converting the section and
 * key names to GBK for every lookup, so reading and writing use the same names in the same order.
 */
#include "shell/settings/shell_settings.h"

#include "engine/base/gbk.h"
#include "engine/base/ini_file.h"

namespace vantre {

namespace {

std::string Key(int index) { return Utf8ToGbk(kSettingsKeys[index]); }
std::string Section() { return Utf8ToGbk(kSettingsSection); }

}  // namespace

ShellSettings ReadShellSettings(const IniFile* ini) {
  ShellSettings s;
  if (!ini) return s;
  std::optional<std::string> first = ini->Get(Section(), Key(0));
  if (!first || first->empty()) return s;
  // A missing or non-numeric key reads as 0, which hides that toolbar or ruler.
  auto read = [&](int index) { return ini->GetInt(Section(), Key(index), 0); };
  ShellSettings loaded;
  for (int i = 0; i < 4; ++i) loaded.toolbars[i] = read(i);
  loaded.horizontal_ruler = read(4);
  loaded.vertical_ruler = read(5);
  loaded.window = {read(6), read(7), read(8), read(9)};
  // For example, a stored width of 0 returns the untouched defaults, and the window opens
  // maximised.
  if (loaded.window.width == 0 || loaded.window.height == 0) return s;
  loaded.selected_template_item = read(10);
  loaded.maximise = false;
  return loaded;
}

void WriteShellSettings(IniFile& ini, const ShellSettings& s) {
  const int values[11] = {
      s.toolbars[0],      s.toolbars[1],    s.toolbars[2],           s.toolbars[3],
      s.horizontal_ruler, s.vertical_ruler, s.window.left,           s.window.top,
      s.window.width,     s.window.height,  s.selected_template_item};
  // The order of `values` must match kSettingsKeys, since index i pairs the two.
  for (int i = 0; i < 11; ++i) ini.SetInt(Section(), Key(i), values[i]);
}

}  // namespace vantre
