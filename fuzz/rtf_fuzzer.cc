// Feeds arbitrary bytes to the RTF reader, as opening an .rtf file does: the text is built into the
// first column of a new document. The read must end with a status, and whatever was built must be a
// whole text object (every row with a run, even run lengths, paragraph marks only where a row
// begins, the caret inside the text) that saves and reads back. Anything else (a crash, a sanitizer
// report, a hang, a trap below) is a bug.
#include <cstddef>
#include <cstdint>
#include <span>
#include <vector>

#include "engine/base/text_unit.h"
#include "engine/io/body_text_builder.h"
#include "engine/io/rtf/rtf_reader.h"
#include "engine/model/native_file.h"
#include "engine/model/table_page.h"
#include "engine/model/vexa_data.h"
#include "engine/text/sentence.h"
#include "engine/text/text_obj.h"
#include "engine/text/text_row.h"

namespace {

void CheckWhole(const vantre::CTextObj& text) {
  using namespace vantre;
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
  if (caret.offset < 0 || static_cast<size_t>(caret.offset) > row.RunAt(caret.run)->ByteLength()) __builtin_trap();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  using namespace vantre;
  CVexaData doc;
  CWorkForm* sheet = doc.SheetAt(0);
  CTextObj* column = sheet->PageAt(0)->text_flow()[0].get();
  {
    BodyTextBuilder builder(*column, sheet);
    ReadRtf(std::span<const uint8_t>(data, size), builder);
  }
  CheckWhole(*column);
  const std::vector<uint8_t> written = WriteNativeDocument(doc);
  CVexaData again;
  if (!ReadNativeDocument(again, written, {}, false).ok()) __builtin_trap();
  return 0;
}
