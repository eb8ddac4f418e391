// The main window's remembered layout in peizhi.ini, section "界面初始化": toolbars, rulers, the
// window rectangle and the selected template item, read once at start-up and written once at exit.
#pragma once

#include <array>
#include <optional>
#include <string>

namespace vantre {

class IniFile;

struct WindowRect {
  int left = 0;
  int top = 0;
  int width = 0;
  int height = 0;
};

struct ShellSettings {
  // Only the value 1 counts as shown.
  std::array<int, 4> toolbars{1, 1, 1, 1};
  int horizontal_ruler = 1;
  int vertical_ruler = 1;
  WindowRect window;
  int selected_template_item = 0;
  // No usable settings: the window opens maximised, everything shown.
  bool maximise = true;
};

// The section and the eleven keys in the order they are written, as UTF-8.
inline constexpr char kSettingsSection[] = "界面初始化";
inline constexpr const char* kSettingsKeys[11] = {
    "工具条1状态",  "工具条2状态",  "工具条3状态",  "工具条4状态",  "水平标尺",         "垂直标尺",
    "启动窗口左边", "启动窗口顶边", "启动窗口宽度", "启动窗口高度", "树形框2现行选中项"};

// Reads the settings. `ini` is null when there is no file. Without a file, with an empty first
// key, or with a zero width or height, everything is shown and the window maximised — although the
// toolbar values were read, they are then set back to 1.
ShellSettings ReadShellSettings(const IniFile* ini);
// Writes the eleven keys into `ini`, keeping every other line.
void WriteShellSettings(IniFile& ini, const ShellSettings& settings);

}  // namespace vantre
