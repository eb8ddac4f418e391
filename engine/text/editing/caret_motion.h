// Where the caret goes: keys that move it, the mouse hit test, word selection, and the rectangles
// the view draws for the caret and the selection. Everything answers linear offsets of the
// editor's text, or rectangles in the units of a page (0.1 mm from its top-left corner).
#pragma once

#include <cstdint>
#include <vector>

#include "engine/base/geometry.h"
#include "engine/text/editing/text_span.h"
#include "engine/text/text_pos.h"

namespace vantre {

class CBasicObj;
class CSentence;
class CTablePage;
class CTextObj;
class TextEditor;
class TextMeasure;

// Where the caret at `offset` stands: like TextSpan::Locate, except that at the end of a body frame
// whose text continues in the next frame (no paragraph mark there) the caret passes to the start
// of the next frame.
SpanPos CaretLocation(TextEditor& editor, int64_t offset);

// Home and End: the start of the caret's row (after a leading paragraph mark) and its end.
int64_t RowStartOffset(TextEditor& editor, int64_t caret);
int64_t RowEndOffset(TextEditor& editor, int64_t caret);
// Left and Right: one character; from the start of a row (after its mark) to the end of the row
// before, from the end of a row into the next row after its mark. Clamped to the text.
int64_t CharLeftOffset(TextEditor& editor, int64_t caret);
int64_t CharRightOffset(TextEditor& editor, int64_t caret);
// Up and Down: the row before or after the caret's row (across frames), hit at the caret's x.
// The caret stays where it is in the first / last row.
int64_t RowUpOffset(TextEditor& editor, int64_t caret);
int64_t RowDownOffset(TextEditor& editor, int64_t caret);

// The position in `frame` under `point` (units of the frame's page): the row containing the
// point's y (the first or last row beyond them), then the run, then the character whose midpoint is
// at or right of the point. An empty frame answers (0, 0, 0).
TextPos HitTestFrame(TextEditor& editor, const CTextObj& frame, CPoint point);
// The offset under `point` on `page` (the frame of the page under or nearest the point), -1 when
// the page holds no frame of the text.
int64_t HitTestOffset(TextEditor& editor, const CTablePage* page, CPoint point);

// The word around `offset`: in a Latin run the stretch of characters of the class (letters,
// digits, spaces, others) of the character at the offset, or before it at the run's end; a
// non-Latin run as a whole; nothing (start == end) on a bare paragraph mark, a run with an
// automatic instruction or a run carrying an object (a table in the text is never a word that
// typing would replace).
void WordRange(TextEditor& editor, int64_t offset, int64_t& start, int64_t& end);

// Where the caret is drawn: its page and its rectangle in page units (2 pixels wide on screen is
// the view's business; the rectangle here is 1 unit wide and as high as the run at the caret).
struct CaretBox {
  const CTablePage* page = nullptr;
  CRect rect;
  int frame = -1;
};
CaretBox CaretGeometry(TextEditor& editor, int64_t caret);

// The rectangles that show the selection between two offsets, in page units: per row touched, the
// selected part of its text (a first-line indent is not text), extended by a small box after the
// text when the paragraph end that follows is selected.
struct SelectionBox {
  const CTablePage* page = nullptr;
  CRect rect;
};
std::vector<SelectionBox> SelectionGeometry(TextEditor& editor, int64_t start, int64_t end);

// The x of character boundary `offset` (even) inside `run`, 0.01 mm from the run's left edge.
int32_t CharBoundaryX(TextMeasure& measure, const CSentence& run, size_t offset);
// The top-left corner of `object` in the units of its page (its parents' corners added): for a cell
// of a table carried by body text, through the table's run, row and frame.
CPoint TextOrigin(const CBasicObj& object);

}  // namespace vantre
