// The control's character and paragraph operations on a sheet's view, by the rules of the format
// commands: nothing under read-only protection, only in an object being edited under form filling;
// the text tool's selection (or input format) as one undo step, else every selected text object
// with its own step.
#pragma once

#include <cstdint>
#include <vector>

#include "engine/text/char_format.h"
#include "engine/text/row_format.h"

namespace vantre {

class SheetController;
struct CharAttribute;

// The format at the caret, else of the current object, else the default.
CharFormat FormatAtCaret(SheetController& view);
RowFormat ParagraphAtCaret(SheetController& view);
// Answer false when protection refused them.
bool SetCharValuesOf(SheetController& view, const std::vector<CharAttribute>& values);
bool SetRowValueOf(SheetController& view, int code, int32_t value);

}  // namespace vantre
