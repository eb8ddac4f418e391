// Tables the body text carries. A table read from a foreign document sits in a run of the body text
// and is drawn where layout put that run, so its cells are found under a point through the run's
// laid-out position (the run in its row, the row in its frame, the frame on its page), the way the
// cells of a table placed on a page are found through the table's rectangle.
#pragma once

#include "engine/base/geometry.h"

namespace vantre {

class CBasicObj;
class CTablePage;
class CTableCell;
class CTableFrame;
class CTextTool;
class ToolView;

struct CarriedCell {
  CTableFrame* table = nullptr;
  CTableCell* cell = nullptr;
  CPoint at;  // the point in the table's units, from its top-left corner
};

// The cell under `point` (units of `page`) of a table carried by a body frame of `page`; no table
// and no cell when none is there.
CarriedCell CarriedCellAt(const CTablePage& page, CPoint point);

// A press of the text tool on a table the body text carries (at `device`, view pixels), while it
// edits the body text: a check box or radio cell toggles, a locked cell refuses editing, any other
// cell becomes the table's active and only selected cell and is edited, the table selected in the
// view, as a double click does with the cells of a table on a page. Answers whether the press was
// used up there; after entering a cell it answers false, so that the press goes on to place the
// caret in the cell. A read-only document enters no cell.
bool PressOnCarriedTable(CTextTool& tool, ToolView& view, CPoint device);

// The object the view keeps selected while `object` is edited: the outermost object holding it
// that is not text itself, so the table of a cell whether the table lies on a page or in a run, a
// free text box itself, the group around a grouped one.
const CBasicObj* SelectedOwnerOf(const CBasicObj& object);

}  // namespace vantre
