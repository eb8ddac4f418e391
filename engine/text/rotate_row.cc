#include "engine/text/rotate_row.h"

#include "engine/storage/archive.h"

namespace vantre {

VANTRE_IMPLEMENT_CLASS(CRotateRow, CSingleRowText, 2000);

namespace {
// The frame layout without the wrap block.
constexpr int kFrameSchemaWithoutWrap = 2000;
}  // namespace

void CRotateRow::Serialize(CArchive& ar) {
  // One layout only: the angle follows the frame fields directly, whatever schema is stored.
  SerializeFrameRecord(ar, kFrameSchemaWithoutWrap);
  ar.DWord(angle_);
}

std::unique_ptr<CBasicObj> CRotateRow::Clone() const {
  auto copy = std::make_unique<CRotateRow>();
  CopyBaseInto(*copy);
  return copy;
}

void CRotateRow::CopyFrom(const CBasicObj& other) {
  CSingleRowText::CopyFrom(other);
  if (const auto* row = DynamicCast<CRotateRow>(&other)) angle_ = row->angle_;
}

}  // namespace vantre
