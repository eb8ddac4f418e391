// The rulers: showing each one and what they mark.
#include "engine/frame/frame.h"
#include "engine/frame/frame_commands.h"
#include "engine/view_core/command_ids.h"

namespace vantre {

void RegisterRulerCommands(FrameCommandRegistry& r) {
  r.Add(
      cmd::kHorizontalRuler,
      [](COFrame& f, int) { f.SetRulerShown(true, !f.horizontal_ruler_shown()); },
      [](COFrame& f, int) {
        return CommandState{true, f.horizontal_ruler_shown()};
      });
  r.Add(
      cmd::kVerticalRuler,
      [](COFrame& f, int) { f.SetRulerShown(false, !f.vertical_ruler_shown()); },
      [](COFrame& f, int) {
        return CommandState{true, f.vertical_ruler_shown()};
      });
  // The three marks are the ruler modes 0, 1 and 2, in id order.
  for (const int id : {cmd::kRulerScale, cmd::kRulerRowColumnLabels, cmd::kRulerTableHeader}) {
    r.Add(
        id, [](COFrame& f, int id) { f.SetRulerMode(id - cmd::kRulerScale); },
        [](COFrame& f, int id) {
          return CommandState{true, f.ruler_mode() == id - cmd::kRulerScale};
        });
  }
}

}  // namespace vantre
