/*
 * Writes one sheet to bytes and reads one back. Reading answers null for archive errors,
 * allocation failure, no object, or a sheet with no pages.
 */
#include "engine/view_core/sheet_clipboard.h"

#include <new>

#include "engine/model/document_classes.h"
#include "engine/model/work_form.h"
#include "engine/storage/archive.h"

namespace vantre {

std::vector<uint8_t> WriteSheetBytes(const CWorkForm& sheet) {
  CArchive ar;
  ar.WriteOwnedObject(&sheet);
  return ar.TakeBytes();
}

std::unique_ptr<CWorkForm> ReadSheetBytes(std::span<const uint8_t> bytes) {
  RegisterDocumentClasses();
  try {
    CArchive ar(bytes);
    std::unique_ptr<CWorkForm> sheet = ar.ReadOwned<CWorkForm>();
    // A sheet without pages has nothing a view could show.
    if (!sheet || sheet->PageCount() == 0) return nullptr;
    return sheet;
  } catch (const ArchiveError&) {
    return nullptr;
  } catch (const std::bad_alloc&) {
    return nullptr;
  }
}

}  // namespace vantre
