// The editor's own commands (ids kAppFirst … kAppLast in command_ids.h), registered by id like the
// component's: the main window's routing offers every id to this table first and to the
// component's routing second. An id of the block that is not registered here (a window the editor
// does not have yet) is disabled in every menu and on every button until it is.
#pragma once

#include "engine/view_core/command_registry.h"

namespace vantre {

class MainWindow;

using ShellCommandRegistry = CommandRegistry<MainWindow>;

const ShellCommandRegistry& ShellCommandTable();

}  // namespace vantre
