// A metafile picture: the bytes of an enhanced metafile kept exactly as stored, and the placeable
// header of the Windows metafile it was made from.
#pragma once

#include <array>
#include <cstdint>
#include <span>
#include <string>
#include <vector>

#include "engine/storage/persistent.h"

namespace vantre {

class Canvas;
struct CRect;

class CMetaFile : public CPersistent {
  VANTRE_DECLARE_CLASS(CMetaFile)

 public:
  CMetaFile() = default;
  CMetaFile(const CMetaFile&) = default;
  CMetaFile& operator=(const CMetaFile&) = default;

  // 24 bytes placement block, DWORD n, n bytes of the enhanced metafile; n = 0 for none.
  void Serialize(CArchive& ar) override;

  // Converts a Windows metafile (placeable or not) into the stored form. False with `error` set
  // when the bytes are not one or hold records the conversion does not take; nothing changes then.
  bool LoadWmf(std::span<const uint8_t> wmf, std::string* error = nullptr);
  // Takes enhanced-metafile bytes as they are; false when their header cannot be read.
  bool LoadEmf(std::vector<uint8_t> emf);

  bool empty() const { return emf_.empty(); }
  const std::vector<uint8_t>& emf() const { return emf_; }
  const std::array<uint8_t, 24>& placement() const { return placement_; }

  // Plays the picture stretched onto `dest` (device units).
  void Draw(Canvas& canvas, const CRect& dest) const;

 private:
  std::array<uint8_t, 24> placement_{};
  std::vector<uint8_t> emf_;
};

}  // namespace vantre
