// Layout of text objects: pouring runs into rows of the available width with the line-breaking
// rules, wrapping rows around page objects, aligning and justifying them, stacking them with their
// line spacing, and passing rows that do not fit on along the chain of body frames. Everything is
// in document units (0.1 mm) with character widths in 0.01 mm, measured through the host's
// metrics at the reference resolution.
//
// The entry points of a single object are its virtual operations CTextObj::ReflowFrom and
// CTextObj::RepositionRows; the functions here serve the chain of body frames and tools.
#pragma once

#include <cstdint>

namespace vantre {

class CTextObj;
class TextHost;

// The width between the inner margins (0.1 mm), at least 2.
int32_t InnerWidth(const CTextObj& text);

// Lays out row `rowIndex` of `text`: removes runs without text, places the runs vertically,
// justifies the row when its alignment asks for it and, unless the row is justified or cut by a
// page object, measures the runs (when `measure` is set) and sets them side by side.
void LayoutRow(TextHost& host, CTextObj& text, int rowIndex, bool measure);

// Moves rows from the front of body frame `frame` to the end of `previous` while the first row's
// content height fits into `freeHeight`; a frame emptied that way lets rows of the frames after it
// pass straight on. Frames that gave rows need layout. Answers the number of rows moved.
int PullRowsBack(TextHost& host, CTextObj& previous, CTextObj& frame, int32_t freeHeight);

// Hands the rows of body frame `frame` from `firstRow` on to the next frame of the chain (a page is
// added at the end of the sheet when there is none), in front of its rows. The receiving frame is
// poured at once when `followChain` is set or its page is visible, else it is marked as needing
// layout. Answers the receiving frame, or null when nothing moved.
CTextObj* PushRows(TextHost& host, CTextObj& frame, int firstRow, bool followChain);

// Pours every frame of the chain that starts at `firstFrame` once, in chain order, from its first
// row: the way to lay out a whole sheet's body text for tools, printing and export. Reports its
// progress (engine/base/progress.h) and answers false, the rest of the chain not poured, when the
// user cancelled.
bool LayoutBodyChain(TextHost& host, CTextObj& firstFrame);

}  // namespace vantre
