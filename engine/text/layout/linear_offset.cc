/*
 * Converts between text positions and linear offsets by walking rows, then runs, in the same order
 * and summing each run's stored byte length, so an offset saved before a re-pour can be mapped
 * back to a position afterwards.
 */
#include "engine/text/layout/linear_offset.h"

#include <algorithm>

#include "engine/text/text_obj.h"

namespace vantre {

int64_t TextLength(const CTextObj& text) {
  int64_t length = 0;
  for (const auto& row : text.rows()) {
    for (const auto& run : row->runs()) length += static_cast<int64_t>(run->ByteLength());
  }
  return length;
}

int64_t LinearOffset(const CTextObj& text, const TextPos& pos) {
  if (pos.row < 0 || pos.run < 0 || pos.offset < 0) return -1;
  int64_t offset = 0;
  for (int r = 0; r < text.RowCount(); ++r) {
    const CTextRow& row = *text.RowAt(r);
    for (int i = 0; i < row.RunCount(); ++i) {
      const int64_t length = static_cast<int64_t>(row.RunAt(i)->ByteLength());
      // The offset is clamped to the run: with 10 bytes before it, a 6-byte run and offset 9, the
      // answer is 16.
      if (r == pos.row && i == pos.run) return offset + std::min<int64_t>(pos.offset, length);
      offset += length;
    }
    // A run index beyond the row: the end of the row.
    if (r == pos.row) return offset;
  }
  return offset;
}

TextPos PositionAtOffset(const CTextObj& text, int64_t offset) {
  if (offset < 0) return kNoTextPos;
  TextPos last{0, 0, 0};
  int64_t start = 0;
  for (int r = 0; r < text.RowCount(); ++r) {
    const CTextRow& row = *text.RowAt(r);
    for (int i = 0; i < row.RunCount(); ++i) {
      const CSentence& run = *row.RunAt(i);
      const int64_t length = static_cast<int64_t>(run.ByteLength());
      int64_t inside = std::min(offset - start, length);
      last = {r, i, static_cast<int32_t>(inside)};
      // Using <= makes a boundary offset end the earlier run: with runs of 4 and 6 bytes, offset 4
      // answers (row, 0, 4).
      if (offset - start <= length) {
        if (inside == 0 && run.StartsParagraph()) last.offset = 2;
        return last;
      }
      start += length;
    }
  }
  // When the offset is past the text, this is the end of the last run, clamped by the std::min
  // above; with no runs it stays (0, 0, 0).
  return last;
}

}  // namespace vantre
