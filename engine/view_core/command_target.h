// Numeric commands: menus, accelerators, context menus and the component all send a command id; a
// target answers whether it handles the id, in which state its menu item stands, and carries it
// out. The frame offers each command to the active view first and then to itself, and drops a
// command whose state is disabled.
#pragma once

namespace vantre {

struct CommandState {
  bool enabled = true;
  bool checked = false;
};

class CommandTarget {
 public:
  virtual ~CommandTarget() = default;
  virtual bool HandlesCommand(int id) const = 0;
  virtual CommandState UpdateCommand(int id) = 0;
  virtual void ExecuteCommand(int id) = 0;
};

}  // namespace vantre
