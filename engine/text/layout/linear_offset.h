// Linear offsets: positions as a count of stored bytes from the start of a text object. Layout
// rebuilds rows and runs, so positions are kept as offsets across a re-pour.
#pragma once

#include <cstdint>

#include "engine/text/text_pos.h"

namespace vantre {

class CTextObj;

// The stored bytes of all runs before `pos` plus its offset in its run (clamped to the run).
// Positions beyond the last row answer the length of the text; kNoTextPos answers -1.
int64_t LinearOffset(const CTextObj& text, const TextPos& pos);

// The position of `offset`. An offset on the boundary of two runs is the end of the earlier one,
// so that a caret at the end of a row stays there; the caret never stands before a paragraph mark
// (offset 2 of a run that begins with one). Offsets beyond the text answer its end, negative ones
// kNoTextPos; an empty object answers (0, 0, 0).
TextPos PositionAtOffset(const CTextObj& text, int64_t offset);

// The number of stored bytes of the whole text.
int64_t TextLength(const CTextObj& text);

}  // namespace vantre
