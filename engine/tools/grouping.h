// "组合" and "取消组合" on the view's selection, each one undo step.
#pragma once

namespace vantre {

class ToolView;

// Whether the selection can be grouped: at least one object lying on a page.
bool CanGroupSelection(ToolView& view);
// Groups the selected objects that lie on the page of the first one; the group becomes the
// selection. Answers whether a group was made.
bool GroupSelection(ToolView& view);

// Whether the selection is exactly one group lying on a page.
bool CanUngroupSelection(ToolView& view);
// Puts the children of the selected group back on its page, where they were drawn, and selects
// them. Answers whether it did.
bool UngroupSelection(ToolView& view);

}  // namespace vantre
