// Feeds arbitrary bytes to the native document reader, as opening a file does (no password, no
// prompt). A read must end with a status: a refused or corrupt stream leaves a new empty document.
// A document that reads must be one the engine can save: its stream reads again, and saving that
// gives the same bytes. Anything else (a crash, a sanitizer report, an allocation beyond the
// input's size, a hang, a trap below) is a bug.
#include <cstddef>
#include <cstdint>
#include <span>
#include <vector>

#include "engine/model/native_file.h"
#include "engine/model/vexa_data.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  using namespace vantre;
  CVexaData doc;
  ReadResult result = ReadNativeDocument(doc, std::span<const uint8_t>(data, size), {}, false);
  if (!result.ok()) {
    if (result.status != ReadStatus::Empty && (doc.SheetCount() != 1 || !doc.file_name().empty())) {
      __builtin_trap();
    }
    return 0;
  }
  const std::vector<uint8_t> written = WriteNativeDocument(doc);
  CVexaData again;
  if (!ReadNativeDocument(again, written, doc.FilePassword, false).ok()) __builtin_trap();
  if (WriteNativeDocument(again) != written) __builtin_trap();
  return 0;
}
