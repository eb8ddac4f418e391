/*
 * Writes a row or column as its cell count followed by each cell as an owned object; reading fills
 * a holding list, dropping null entries, until the table takes it.
 */
#include "engine/table/table_rc.h"

#include "engine/storage/archive.h"
#include "engine/table/table_cell.h"

namespace vantre {

VANTRE_IMPLEMENT_CLASS(CTableRC, CBasicObj, 2000);

CTableRC::~CTableRC() = default;

void CTableRC::Serialize(CArchive& ar) {
  if (ar.IsStoring()) {
    ar.WriteCount(static_cast<uint32_t>(cells.size()));
    for (const CTableCell* cell : cells) ar.WriteOwnedObject(cell);
    return;
  }
  loaded_.clear();
  ar.SerializeArray(loaded_);
  std::erase(loaded_, nullptr);
}

}  // namespace vantre
