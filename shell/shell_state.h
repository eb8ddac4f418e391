// What the shell keeps for the whole run: the open document's path, the template it came from, the
// close answer, the layout flags and the component's five handles.
#pragma once

#include <array>
#include <string>

#include "component/component_interface.h"
#include "shell/settings/shell_settings.h"

namespace vantre {

struct ShellState {
  std::string current_file;        // `CurrentFile`: empty = untitled (UTF-8 path)
  std::string template_copy_path;  // `TemplateCopyPath`
  bool from_template = false;      // `FromTemplate`
  bool close_allowed = false;      // `CloseAllowed`
  bool templates_loading = false;  // `TemplatesLoading`
  CharFormatRecord char_format{0, 0, 0, 0, 0, 9, {}};  // face "宋体" set at start
  ShellSettings layout;  // toolbar and ruler flags, window rectangle, selected template item
  // Sheet, page, object, table and revision commands; all the same object.
  std::array<ComponentInterface, 5> handles{};
};

}  // namespace vantre
