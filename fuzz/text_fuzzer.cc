// Feeds arbitrary bytes to the text-file importer, as opening a .txt file does: the encoding is
// recognised, the text decoded to GBK and built into the first column of a new document, which
// must then be a whole text object (see whole_text_check.h) that saves and reads back.
#include <cstddef>
#include <cstdint>
#include <span>
#include <string>
#include <vector>

#include "engine/io/body_text_builder.h"
#include "engine/io/plain_text.h"
#include "engine/model/native_file.h"
#include "engine/model/table_page.h"
#include "engine/model/vexa_data.h"
#include "fuzz/whole_text_check.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  using namespace vantre;
  CVexaData doc;
  CTextObj* column = doc.SheetAt(0)->PageAt(0)->text_flow()[0].get();
  const std::string text = DecodeOutsideText(std::span<const uint8_t>(data, size));
  {
    BodyTextBuilder builder(*column, nullptr);
    BuildPlainText(text, column->default_char_format(), column->RowAt(0)->format(), builder);
  }
  fuzzing::CheckWholeText(*column);
  const std::vector<uint8_t> written = WriteNativeDocument(doc);
  CVexaData again;
  if (!ReadNativeDocument(again, written, {}, false).ok()) __builtin_trap();
  return 0;
}
