/*
 * Maps linear offsets of the editor's text to frame positions and page rectangles, and page points
 * back to offsets. Caret keys work on offsets, and the hit tests find a frame, row, run and
 * character under a point. The caret and selection boxes are measured from row and run rectangles.
 * Positions come from TextSpan::Locate; CaretLocation adjusts it so that a caret at the end of a
 * frame whose text runs on passes into the next frame. Widths inside a run are in 0.01 mm and are
 * rounded to the frames' 0.1 mm. Each character takes two bytes of offset.
 */
#include "engine/text/editing/caret_motion.h"

#include <algorithm>
#include <utility>

#include "engine/base/text_unit.h"
#include "engine/text/editing/text_editor.h"
#include "engine/text/layout/text_measure.h"
#include "engine/text/sentence.h"
#include "engine/text/text_host.h"
#include "engine/text/text_obj.h"
#include "engine/text/text_row.h"

namespace vantre {
namespace {

// Sums the byte lengths of the row's runs, which is the row's share of the linear offsets, a
// leading paragraph mark's two bytes included.
int64_t RowLength(const CTextRow& row) {
  int64_t length = 0;
  for (const auto& run : row.runs()) length += static_cast<int64_t>(run->ByteLength());
  return length;
}

// The offset where row `row` of frame `frame` begins.
int64_t RowStart(TextEditor& editor, int frame, int row) {
  return editor.span().OffsetOf(frame, TextPos{row, 0, 0});
}

// The caret's x inside its frame, 0.1 mm from the frame's left edge.
int32_t CaretX(TextEditor& editor, const SpanPos& pos) {
  const CTextObj& text = *editor.span().Frame(pos.frame);
  const CTextRow* row = text.RowAt(pos.pos.row);
  // Without a row at the position the answer is the frame's left margin. Without a run at the
  // index it is the row's right edge.
  if (!row) return text.box_format().LeftMargin;
  const CSentence* run = row->RunAt(pos.pos.run);
  if (!run) return row->GetRect().right;
  TextMeasure measure(editor.host().Metrics());
  const int32_t inside =
      CharBoundaryX(measure, *run, static_cast<size_t>(std::max(0, pos.pos.offset)));
  // CharBoundaryX answers in 0.01 mm; adding 5 before dividing by 10 rounds to the nearest 0.1 mm,
  // so 1234 gives 123 and 1235 gives 124.
  return row->GetRect().left + run->GetRect().left + (inside + 5) / 10;
}

// Hits the row at its vertical middle, so the point lands inside that row rather than on its edge.
// The frame-relative x is turned into page units by adding the origin, which HitTestFrame
// subtracts again.
int64_t HitRow(TextEditor& editor, int frame, int row, int32_t x) {
  const CTextObj& text = *editor.span().Frame(frame);
  const CRect r = text.RowAt(row)->GetRect();
  const CPoint origin = TextOrigin(text);
  const TextPos pos = HitTestFrame(editor, text, {origin.x + x, origin.y + (r.top + r.bottom) / 2});
  return editor.span().OffsetOf(frame, pos);
}

}  // namespace

SpanPos CaretLocation(TextEditor& editor, int64_t offset) {
  TextSpan& span = editor.span();
  SpanPos pos = span.Locate(offset);
  if (!pos.valid()) return pos;
  // The hand-over needs three things: a non-empty frame ending exactly at `offset`, a non-empty
  // next frame, and a first run there that does not open a paragraph. When the next frame starts
  // with a mark, the caret stays at this frame's end, where the paragraph ends.
  const int next = pos.frame + 1;
  if (next < span.FrameCount() && span.FrameLength(pos.frame) > 0 &&
      offset == span.FrameStart(pos.frame) + span.FrameLength(pos.frame) &&
      span.FrameLength(next) > 0) {
    const CTextObj& frame = *span.Frame(next);
    const CSentence* first = frame.RowAt(0) ? frame.RowAt(0)->FirstRun() : nullptr;
    if (first && !first->StartsParagraph()) return {next, TextPos{0, 0, 0}};
  }
  return pos;
}

CPoint TextOrigin(const CBasicObj& object) {
  CPoint origin = object.GetRect().TopLeft();
  // Each ancestor's left and top are added to the object's own top-left, so every rectangle on the
  // parent chain is read as relative to its parent.
  for (const CBasicObj* parent = object.GetParent(); parent; parent = parent->GetParent()) {
    origin.x += parent->GetRect().left;
    origin.y += parent->GetRect().top;
  }
  return origin;
}

int32_t CharBoundaryX(TextMeasure& measure, const CSentence& run, size_t offset) {
  // A character is two bytes, so the clamped byte offset halves to a character count: offset 6 in
  // a run of 4 bytes counts 2 characters.
  const size_t index = std::min(offset, run.ByteLength()) / 2;
  // A justified run is summed from its stored advances, as far as there are any. A plain run is
  // measured character by character after its font is selected.
  if (run.IsJustified()) {
    const std::span<const int32_t> advances = run.justified_advances();
    int32_t x = 0;
    for (size_t i = 0; i < std::min(index, advances.size()); ++i) x += advances[i];
    return x;
  }
  measure.Select(run);
  int32_t x = 0;
  for (size_t i = 0; i < index; ++i) x += measure.CharWidth(UnitAt(run.text(), i * 2));
  return x;
}

int64_t RowStartOffset(TextEditor& editor, int64_t caret) {
  const SpanPos pos = CaretLocation(editor, caret);
  // An offset that locates nowhere, or a missing row, leaves the caret where it is.
  if (!pos.valid()) return caret;
  const CTextRow* row = editor.span().Frame(pos.frame)->RowAt(pos.pos.row);
  if (!row) return caret;
  const int64_t start = RowStart(editor, pos.frame, pos.pos.row);
  // A row opening a paragraph begins with the two-byte mark and Home lands after it: a row
  // starting at 40 answers 42.
  return row->StartsParagraph() ? start + 2 : start;
}

int64_t RowEndOffset(TextEditor& editor, int64_t caret) {
  const SpanPos pos = CaretLocation(editor, caret);
  if (!pos.valid()) return caret;
  const CTextRow* row = editor.span().Frame(pos.frame)->RowAt(pos.pos.row);
  if (!row) return caret;
  return RowStart(editor, pos.frame, pos.pos.row) + RowLength(*row);
}

int64_t CharLeftOffset(TextEditor& editor, int64_t caret) {
  (void)editor;
  // Offsets are the same on both sides of a row boundary: one character back from the start of a
  // row (after its mark) is the end of the row before.
  return std::max<int64_t>(0, caret - 2);
}

int64_t CharRightOffset(TextEditor& editor, int64_t caret) {
  // One two-byte character forward, never past the text's length.
  return std::min(editor.Length(), caret + 2);
}

int64_t RowUpOffset(TextEditor& editor, int64_t caret) {
  const SpanPos pos = CaretLocation(editor, caret);
  // A negative row leaves the caret where it is.
  if (!pos.valid() || pos.pos.row < 0) return caret;
  const int32_t x = CaretX(editor, pos);
  // The x is taken before stepping, so the target row is hit where the caret stood. A frame with
  // no rows gives r = -1 and the loop steps on to the frame before it.
  int f = pos.frame, r = pos.pos.row - 1;
  while (r < 0) {
    if (--f < 0) return caret;
    r = editor.span().Frame(f)->RowCount() - 1;
  }
  return HitRow(editor, f, r, x);
}

int64_t RowDownOffset(TextEditor& editor, int64_t caret) {
  const SpanPos pos = CaretLocation(editor, caret);
  if (!pos.valid() || pos.pos.row < 0) return caret;
  const int32_t x = CaretX(editor, pos);
  int f = pos.frame, r = pos.pos.row + 1;
  // Steps through the following frames until one has a row. A frame that is still empty after its
  // first pour is passed over in the same way.
  while (r >= editor.span().Frame(f)->RowCount()) {
    if (++f >= editor.span().FrameCount()) return caret;
    CTextObj& next = *editor.span().Frame(f);
    // A frame still waiting for its layout is poured before the caret lands in it.
    if (next.needs_first_layout) next.ReflowFrom(editor.host(), 0, false);
    r = 0;
  }
  return HitRow(editor, f, r, x);
}

TextPos HitTestFrame(TextEditor& editor, const CTextObj& frame, CPoint point) {
  if (frame.IsEmpty()) return {0, 0, 0};
  const CPoint origin = TextOrigin(frame);
  const int32_t x = point.x - origin.x;
  const int32_t y = point.y - origin.y;
  int r = 0;
  while (r + 1 < frame.RowCount() && y >= frame.RowAt(r)->GetRect().bottom) ++r;
  const CTextRow& row = *frame.RowAt(r);
  if (row.RunCount() == 0) return {r, 0, 0};
  const int32_t rx = x - row.GetRect().left;
  int i = 0;
  while (i + 1 < row.RunCount() && rx >= row.RunAt(i)->GetRect().right) ++i;
  const CSentence& run = *row.RunAt(i);
  // Frame units are 0.1 mm and widths are 0.01 mm, so the distance into the run is scaled by 10 to
  // compare with them.
  const int32_t inside = (rx - run.GetRect().left) * 10;  // 0.01 mm
  const size_t length = run.ByteLength();
  size_t offset = length;
  // A run that is only a paragraph mark answers the position after its mark.
  if (run.IsBareParagraphMark()) {
    offset = 2;
  } else {
    TextMeasure measure(editor.host().Metrics());
    measure.Select(run);
    int32_t start = 0;
    // A justified character stands where the advances before it end, as a plain one does.
    const std::span<const int32_t> advances = run.justified_advances();
    // Answers the boundary before the first character whose midpoint is at or past the point;
    // zero-width characters are never chosen. With widths 100 and 100 and the point at 120, the
    // first middle (50) falls short and the second (150) reaches it, so the offset is 2. Past
    // every midpoint the offset stays at the run's end.
    for (size_t k = 0; k < length; k += 2) {
      const size_t index = k / 2;
      const int32_t width =
          index < advances.size() ? advances[index] : measure.CharWidth(UnitAt(run.text(), k));
      const int32_t middle = start + width / 2;
      if (middle >= inside && width > 0) {
        offset = k;
        break;
      }
      start += width;
    }
  }
  // Never before a paragraph mark.
  if (run.StartsParagraph() && offset < 2) offset = 2;
  return {r, i, static_cast<int32_t>(std::min(offset, length))};
}

int64_t HitTestOffset(TextEditor& editor, const CTablePage* page, CPoint point) {
  TextSpan& span = editor.span();
  const CTextObj* best = nullptr;
  int bestIndex = -1;
  int64_t bestDistance = 0;
  // Only frames on `page` compete, unless the text has a single frame, which counts on any page.
  // The distance is the gap outside the frame's box along x plus along y, and 0 inside it. Ties
  // keep the earlier frame, and a frame containing the point ends the search.
  for (int f = 0; f < span.FrameCount(); ++f) {
    const CTextObj* frame = span.Frame(f);
    if (frame->page() != page && span.FrameCount() > 1) continue;
    const CRect r = frame->GetRect();
    const CPoint origin = TextOrigin(*frame);
    const CRect box{origin.x, origin.y, origin.x + r.Width(), origin.y + r.Height()};
    const int64_t dx =
        point.x < box.left ? box.left - point.x : (point.x > box.right ? point.x - box.right : 0);
    const int64_t dy =
        point.y < box.top ? box.top - point.y : (point.y > box.bottom ? point.y - box.bottom : 0);
    const int64_t distance = dx + dy;
    if (!best || distance < bestDistance) {
      best = frame;
      bestIndex = f;
      bestDistance = distance;
    }
    if (distance == 0) break;
  }
  if (!best) return -1;
  return span.OffsetOf(bestIndex, HitTestFrame(editor, *best, point));
}

void WordRange(TextEditor& editor, int64_t offset, int64_t& start, int64_t& end) {
  start = end = offset;
  SpanPos pos = editor.span().Locate(offset);
  if (!pos.valid()) return;
  const CTextRow* row = editor.span().Frame(pos.frame)->RowAt(pos.pos.row);
  const CSentence* run = row ? row->RunAt(pos.pos.run) : nullptr;
  // Between two runs of a row the word is the one after the click.
  if (run && static_cast<size_t>(pos.pos.offset) >= run->ByteLength() &&
      pos.pos.run + 1 < row->RunCount()) {
    // An offset at the end of a run that has another run after it in the row moves to that run's
    // start.
    pos.pos = {pos.pos.row, pos.pos.run + 1, 0};
    run = row->RunAt(pos.pos.run);
  }
  if (!run || run->IsBareParagraphMark() || !run->format().SenMacro.empty() || run->inline_object())
    return;
  const int64_t runStart = editor.span().OffsetOf(pos.frame, TextPos{pos.pos.row, pos.pos.run, 0});
  const std::string& text = run->text();
  // A run opening a paragraph holds the mark in its first two bytes, which never belongs to the
  // word.
  const size_t first = run->StartsParagraph() ? 2 : 0;
  if (!run->IsLatin()) {
    start = runStart + static_cast<int64_t>(first);
    end = runStart + static_cast<int64_t>(text.size());
    return;
  }
  auto classOf = [&](size_t k) {
    const TextUnit u = UnitAt(text, k);
    if ((u >= 'a' && u <= 'z') || (u >= 'A' && u <= 'Z')) return 0;
    if (u >= '0' && u <= '9') return 1;
    if (u == ' ') return 2;
    return 3;
  };
  // The character examined is the one at the offset, or the last one when the offset is the run's
  // end, and never the mark. A run holding only its mark leaves k past the text, and no word
  // results.
  size_t k = static_cast<size_t>(pos.pos.offset);
  if (k >= text.size()) k = text.size() - 2;
  if (k < first) k = first;
  if (k >= text.size()) return;
  const int cls = classOf(k);
  // The stretch grows two bytes at a time in both directions while the class matches. In "ab cd"
  // with the offset on 'c' (byte 6), letters run from 6 to 10, so the word is "cd" and the space
  // stays out.
  size_t from = k, to = k + 2;
  while (from > first && classOf(from - 2) == cls) from -= 2;
  while (to < text.size() && classOf(to) == cls) to += 2;
  start = runStart + static_cast<int64_t>(from);
  end = runStart + static_cast<int64_t>(to);
}

namespace {

// Builds the box for a position that is already located: CaretGeometry passes CaretLocation's
// answer, and SelectionGeometry passes TextSpan::Locate's.
CaretBox CaretBoxAt(TextEditor& editor, const SpanPos& pos) {
  CaretBox box;
  if (!pos.valid()) return box;
  const CTextObj& text = *editor.span().Frame(pos.frame);
  // Text inside another object (a table's cell) lies on the page of the object placed on it.
  box.page = text.TopLevel()->page();
  box.frame = pos.frame;
  const CPoint origin = TextOrigin(text);
  const CTextRow* row = text.RowAt(pos.pos.row);
  const CSentence* run = row ? row->RunAt(pos.pos.run) : nullptr;
  if (!run) {
    // No rows: the default format's height at the first row's place, by the default alignment.
    const int32_t height = (text.default_char_format().FontHeight() + 5) / 10;
    const TextBoxFormat& f = text.box_format();
    int32_t x = f.LeftMargin;
    const int32_t align = text.default_row_format().Alignment;
    if (align == kAlignCenter) x = text.GetRect().Width() / 2;
    if (align == kAlignRight) x = text.GetRect().Width() - f.RightMargin;
    // A left-aligned first frame of its flow uses the fixed x of 74 in place of the margin.
    if (text.flow_index() == 0 && align == kAlignLeft) x = 74;
    int32_t top = f.TopMargin + text.default_row_format().LineSpace;
    // In a table cell the caret is centred in the height below the top margin. A cell 200 high
    // with margin 20 and a caret 40 high gets top (200 - 20) / 2 + 20 - 20 = 90.
    if (text.IsTableCell())
      top = (text.GetRect().Height() - f.TopMargin) / 2 + f.TopMargin - height / 2;
    box.rect = {origin.x + x, origin.y + top, origin.x + x + 1, origin.y + top + height};
    return box;
  }
  TextMeasure measure(editor.host().Metrics());
  const int32_t inside =
      (CharBoundaryX(measure, *run, static_cast<size_t>(pos.pos.offset)) + 5) / 10;
  const CRect rr = row->GetRect();
  const CRect sr = run->GetRect();
  // The row and run rectangles are relative to the frame, so both are added to the frame's page
  // origin.
  const int32_t x = origin.x + rr.left + sr.left + inside;
  const int32_t top = origin.y + rr.top + sr.top;
  box.rect = {x, top, x + 1, top + TextMeasure::RunHeightUnits(*run)};
  return box;
}

}  // namespace

CaretBox CaretGeometry(TextEditor& editor, int64_t caret) {
  return CaretBoxAt(editor, CaretLocation(editor, caret));
}

namespace {

// Where a row's text starts and ends, relative to the row: past a first-line indent, and an empty
// paragraph (a bare mark) as having no text.
std::pair<int32_t, int32_t> RowTextSpan(const CTextRow& row) {
  const CSentence* first = row.FirstRun();
  // A row with no runs counts as text from edge to edge.
  if (!first) return {0, row.GetRect().Width()};
  const int32_t left = first->GetRect().left;
  if (row.RunCount() == 1 && first->IsBareParagraphMark()) return {left, left};
  return {left, row.runs().back()->GetRect().right};
}

}  // namespace

std::vector<SelectionBox> SelectionGeometry(TextEditor& editor, int64_t start, int64_t end) {
  std::vector<SelectionBox> boxes;
  // The ends are put in order, and an empty range draws nothing. Both ends go through
  // TextSpan::Locate, not CaretLocation.
  if (start > end) std::swap(start, end);
  if (start == end) return boxes;
  TextSpan& span = editor.span();
  const SpanPos a = span.Locate(start);
  const SpanPos b = span.Locate(end);
  if (!a.valid() || !b.valid()) return boxes;
  const CaretBox first = CaretBoxAt(editor, a);
  const CaretBox last = CaretBoxAt(editor, b);
  // Covers rows from the start's row to the end's row across the frames between. A start row of -1
  // is raised to 0, and the row count bounds every frame.
  for (int f = a.frame; f <= b.frame; ++f) {
    const CTextObj& text = *span.Frame(f);
    const CPoint origin = TextOrigin(text);
    const int32_t height = text.GetRect().Height();
    const int r0 = f == a.frame ? a.pos.row : 0;
    const int r1 = f == b.frame ? b.pos.row : text.RowCount() - 1;
    for (int r = std::max(r0, 0); r <= r1 && r < text.RowCount(); ++r) {
      const CTextRow& row = *text.RowAt(r);
      const CRect rr = row.GetRect();
      const auto [textLeft, textRight] = RowTextSpan(row);
      const int32_t x = origin.x + rr.left;
      // The bottom is clipped to the frame's height, so a row reaching past its frame is drawn
      // inside it.
      CRect box{x + textLeft, origin.y + rr.top, x + textRight,
                origin.y + std::min(rr.bottom, height)};
      const bool lastRow = f == b.frame && r == b.pos.row;
      // A caret after an empty paragraph's mark stands past that paragraph's text.
      if (f == a.frame && r == a.pos.row) box.left = std::min(first.rect.left, box.right);
      if (lastRow) {
        // The end caret's x cuts the last row, and min keeps the box from passing the row's text.
        box.right = std::min(last.rect.left, box.right);
      } else {
        // The selection goes on past this row: when the next row opens a paragraph, its mark (the
        // end of this row's paragraph) is selected, shown as a small box after this row's text.
        const CTextRow* next = r + 1 < text.RowCount() ? text.RowAt(r + 1)
                               : f + 1 < span.FrameCount() && span.Frame(f + 1)->RowCount() > 0
                                   ? span.Frame(f + 1)->RowAt(0)
                                   : nullptr;
        if (next && next->StartsParagraph()) box.right += kBareMarkWidth;
      }
      // Rows whose selected part has no width are dropped. Boxes go to the top-level object's
      // page, as the caret box does.
      if (box.right > box.left) boxes.push_back({text.TopLevel()->page(), box});
    }
  }
  return boxes;
}

}  // namespace vantre
