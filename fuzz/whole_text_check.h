// What every importer must leave behind, checked by the fuzz targets: a whole text object. Every
// row has a run, runs hold whole stored characters, a paragraph mark stands only at the start of a
// row, and the caret is inside the text. A broken rule stops the fuzzer with a trap.
#pragma once

#include "engine/base/text_unit.h"
#include "engine/text/sentence.h"
#include "engine/text/text_obj.h"
#include "engine/text/text_row.h"

namespace vantre::fuzzing {

inline void CheckWholeText(const CTextObj& text) {
  for (int r = 0; r < text.RowCount(); ++r) {
    const CTextRow& row = *text.RowAt(r);
    if (row.RunCount() == 0) __builtin_trap();
    for (int k = 0; k < row.RunCount(); ++k) {
      const std::string& stored = row.RunAt(k)->text();
      if (stored.size() % 2 != 0) __builtin_trap();
      for (size_t i = 0; i < stored.size(); i += 2) {
        if (UnitAt(stored, i) == kParagraphMark && (k != 0 || i != 0)) __builtin_trap();
      }
    }
  }
  const TextPos caret = text.caret();
  if (caret.row < 0 || caret.row >= text.RowCount()) __builtin_trap();
  const CTextRow& row = *text.RowAt(caret.row);
  if (caret.run < 0 || caret.run >= row.RunCount()) __builtin_trap();
  if (caret.offset < 0 || static_cast<size_t>(caret.offset) > row.RunAt(caret.run)->ByteLength())
    __builtin_trap();
}

}  // namespace vantre::fuzzing
