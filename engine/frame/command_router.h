// Delivers command ids the way the frame promises: the active view is asked first, the frame's own
// table second, and a command whose state is disabled is dropped before anyone carries it out. The
// same path serves menus, accelerators, context menus and the control's command set, so all of
// them obey one set of enabling rules.
#pragma once

#include <span>
#include <string_view>
#include <vector>

#include "engine/view_core/command_target.h"

namespace vantre {

class CommandRouter {
 public:
  // Neither target is owned; either may be null (no view yet, or a router without a frame).
  void set_view(CommandTarget* view) { view_ = view; }
  void set_frame(CommandTarget* frame) { frame_ = frame; }
  CommandTarget* view() const { return view_; }

  // The target that carries out `id`: the view when it handles it, else the frame when it does,
  // else none.
  CommandTarget* TargetOf(int id) const;
  // The state of `id`'s menu item; a command nobody handles is disabled.
  CommandState Update(int id) const;
  // Carries out `id` when it is handled and enabled; answers whether it was carried out.
  bool Send(int id) const;

 private:
  CommandTarget* view_ = nullptr;
  CommandTarget* frame_ = nullptr;
};

// One entry of the frame's accelerator table: a key in the portable text form of key sequences
// ("Ctrl+A", "Shift+Ins", "F5") and the command it sends.
struct Accelerator {
  std::string_view keys;
  int id;
};

// The frame's accelerator table.
std::span<const Accelerator> FrameAccelerators();

// One of the frame's own commands with its menu text (UTF-8; empty for the key-only commands).
struct FrameCommand {
  int id;
  std::string_view caption;
};

// The commands the frame registered, with their captions; every other id belongs to the view.
std::vector<FrameCommand> FrameCommands();

}  // namespace vantre
