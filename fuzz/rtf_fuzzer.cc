// Feeds arbitrary bytes to the RTF reader, as opening an .rtf file does: the text is built into the
// first column of a new document. The read must end with a status, and whatever was built must be
// a whole text object (see whole_text_check.h), and so must every cell of the tables it carries,
// that saves, reads back and lays out. Anything else (a crash, a
// sanitizer report, a hang, a trap) is a bug.
#include <cstddef>
#include <cstdint>
#include <span>
#include <vector>

#include "engine/io/body_text_builder.h"
#include "engine/io/document_view.h"
#include "engine/io/rtf/rtf_reader.h"
#include "engine/model/native_file.h"
#include "engine/model/table_page.h"
#include "engine/model/vexa_data.h"
#include "engine/table/table_frame.h"
#include "fuzz/whole_text_check.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  using namespace vantre;
  CVexaData doc;
  CWorkForm* sheet = doc.SheetAt(0);
  CTextObj* column = sheet->PageAt(0)->text_flow()[0].get();
  {
    BodyTextBuilder builder(*column, sheet);
    ReadRtf(std::span<const uint8_t>(data, size), builder);
  }
  fuzzing::CheckWholeText(*column);
  for (const auto& row : column->rows()) {
    for (const auto& run : row->runs()) {
      if (const auto* table = DynamicCast<CTableFrame>(run->inline_object())) {
        for (const auto& cell : table->cells()) fuzzing::CheckWholeText(*cell);
      }
    }
  }
  HeadlessDocumentView().LayOutDocument(doc);
  const std::vector<uint8_t> written = WriteNativeDocument(doc);
  CVexaData again;
  if (!ReadNativeDocument(again, written, {}, false).ok()) __builtin_trap();
  return 0;
}
