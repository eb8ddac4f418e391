// Feeds arbitrary bytes to the reader of pasted sheets ("Vexa WorkForm" clipboard data). A read
// answers a sheet or nothing; a sheet that reads has pages, joins a document, and writes bytes that
// read again to the same bytes. Anything else (a crash, a sanitizer report, a hang, a trap) is a
// bug.
#include <cstddef>
#include <cstdint>
#include <memory>
#include <span>
#include <vector>

#include "engine/model/vexa_data.h"
#include "engine/model/work_form.h"
#include "engine/view_core/sheet_clipboard.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  using namespace vantre;
  std::unique_ptr<CWorkForm> sheet = ReadSheetBytes(std::span<const uint8_t>(data, size));
  if (!sheet) return 0;
  if (sheet->PageCount() == 0) __builtin_trap();
  CVexaData doc;
  CWorkForm* pasted = doc.InsertSheet(doc.SheetCount(), std::move(sheet));
  if (!pasted || pasted->document() != &doc) __builtin_trap();
  const std::vector<uint8_t> written = WriteSheetBytes(*pasted);
  std::unique_ptr<CWorkForm> again = ReadSheetBytes(written);
  if (!again) __builtin_trap();
  again->set_document(&doc);
  if (WriteSheetBytes(*again) != written) __builtin_trap();
  return 0;
}
