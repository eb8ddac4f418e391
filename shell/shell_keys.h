// The keys of the editor's own commands, in the portable text of key sequences. The menu bar
// shows them beside the items; the window answers them itself, so they also work in full screen.
#pragma once

#include <span>
#include <string_view>

namespace vantre {

struct ShellKeyEntry {
  std::string_view keys;
  int id;
  // A command of the component the key sends instead while it is enabled (Ctrl+= and Ctrl+- zoom
  // unless the current table takes them); 0 for none.
  int table_id = 0;
};

std::span<const ShellKeyEntry> ShellKeys();
// The first key of `id`; empty for a command without a key of the editor's own.
std::string_view ShellKey(int id);

}  // namespace vantre
