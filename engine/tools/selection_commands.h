// Commands on the selected page objects that the view runs from keys and menus: moving them by the
// arrow keys and deleting them, each one undo step.
#pragma once

#include <cstdint>

namespace vantre {

class CBasicObj;
class ToolView;

// Whether `object` lies in a text run: it follows the text and moves with it (or is taken out of
// it), never on its own.
bool FollowsText(const CBasicObj& object);
// Whether the user may move or resize `object` by hand: it is not locked, the document is not
// read-only, and it does not sit in a table cell or a text run, which carry it.
bool CanMoveObject(const ToolView& view, const CBasicObj& object);

// The arrow keys: moves every selected object that may move by (dx, dy) with one ObjectMoveRecord.
// Nothing happens without a current object, or when the current object follows the text. Answers
// whether anything moved.
bool MoveSelectionBy(ToolView& view, int32_t dx, int32_t dy);

// Delete: takes every selected object except headers and footers off its page, with one
// ObjectInsertRecord that keeps them for undo, and empties the selection. Answers whether anything
// was removed. A read-only document refuses; the form-fill refusal and its message are the
// caller's.
bool DeleteSelection(ToolView& view);

}  // namespace vantre
