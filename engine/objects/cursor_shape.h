// The pointer shapes an object or a tool asks the view for. Objects name them (the cursor of each
// selection handle); the view maps them to real cursors.
#pragma once

namespace vantre {

enum class CursorShape {
  Arrow,
  Cross,
  SizeNwSe,    // handles 1 and 5
  SizeWe,      // 2 and 6
  SizeNeSw,    // 3 and 7
  SizeNs,      // 4 and 8
  SizeAll,     // the four-way sizing cursor (rounded-corner handle of buttons)
  Rotate,      // handle 10
  MoveObject,  // 11 and 2000, and moving a selection
  CopyObject,  // moving with Ctrl: the drag copies
  IBeam,
};

}  // namespace vantre
