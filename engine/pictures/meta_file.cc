/*
 * Keeps a metafile picture as stored EMF bytes and a 24-byte placement block. A WMF is converted
 * on load, EMF bytes are taken as given, Serialize writes or reads both parts, and Draw plays the
 * EMF bytes into a rectangle.
 */
#include "engine/pictures/meta_file.h"

#include "engine/base/geometry.h"
#include "engine/pictures/emf_player.h"
#include "engine/pictures/wmf_converter.h"
#include "engine/storage/archive.h"

namespace vantre {

VANTRE_IMPLEMENT_CLASS(CMetaFile, void, 2000);

void CMetaFile::Serialize(CArchive& ar) {
  if (ar.IsStoring()) {
    ar.WriteBytes(placement_.data(), placement_.size());
    ar.WriteDWord(static_cast<uint32_t>(emf_.size()));
    ar.WriteBytes(emf_.data(), emf_.size());
    return;
  }
  ar.ReadBytes(placement_.data(), placement_.size());
  const uint32_t n = ar.ReadDWord();
  // A declared length beyond the archive's remaining bytes throws before anything is allocated, so
  // a damaged count cannot ask for a huge buffer.
  if (n > ar.Remaining()) throw ArchiveError(ArchiveCause::EndOfFile, "metafile bytes cut short");
  std::vector<uint8_t> bytes(n);
  ar.ReadBytes(bytes.data(), n);
  emf_ = std::move(bytes);
}

bool CMetaFile::LoadWmf(std::span<const uint8_t> wmf, std::string* error) {
  std::optional<WmfConversion> converted = ConvertWmfToEmf(wmf, error);
  if (!converted) return false;
  placement_ = converted->placement;
  emf_ = std::move(converted->emf);
  return true;
}

bool CMetaFile::LoadEmf(std::vector<uint8_t> emf) {
  if (!ReadEmfHeader(emf)) return false;
  // EMF bytes taken directly come with no placeable header, so the block is zeroed.
  placement_ = {};
  emf_ = std::move(emf);
  return true;
}

void CMetaFile::Draw(Canvas& canvas, const CRect& dest) const {
  if (emf_.empty() || dest.IsEmpty()) return;
  PlayEmf(emf_, canvas, dest);
}

}  // namespace vantre
