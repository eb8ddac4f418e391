// A bitmap picture: the complete bytes of a BMP file exactly as they were read, never re-encoded,
// so a document writes back what it read. The pixels for drawing are decoded from them when first
// drawn and kept.
#pragma once

#include <cstdint>
#include <memory>
#include <span>
#include <string>
#include <vector>

#include "engine/pictures/bmp_reader.h"
#include "engine/storage/persistent.h"

namespace vantre {

class Canvas;
struct CRect;

// " : Write file error!", shown after the path when a bitmap cannot be written.
extern const char kWriteFileErrorSuffix[];

class CDibmap : public CPersistent {
  VANTRE_DECLARE_CLASS(CDibmap)

 public:
  CDibmap() = default;
  CDibmap(const CDibmap& other);
  CDibmap& operator=(const CDibmap& other);
  // A photograph's bytes are tens of megabytes: handing them on moves them.
  CDibmap(CDibmap&& other) noexcept = default;
  CDibmap& operator=(CDibmap&& other) noexcept = default;

  // DWORD n, then n bytes of the BMP file; n = 0 for no picture.
  void Serialize(CArchive& ar) override;

  // Takes a whole BMP file; refused (nothing changes) unless it starts with "BM".
  bool LoadFromBytes(std::vector<uint8_t> bytes);
  // Reads the whole file at `path` as above.
  bool LoadFromFile(const std::string& path);
  // Writes the block to `path`; on failure shows the path followed by " : Write file error!".
  bool SaveToFile(const std::string& path) const;

  bool empty() const { return bytes_.empty(); }
  const std::vector<uint8_t>& bytes() const { return bytes_; }
  // Pixels; 0 when there is no picture or its headers cannot be read.
  int32_t Width() const;
  int32_t Height() const;
  int32_t BitCount() const;
  // The decoded pixels, or null when the bytes do not make a picture this reader can draw.
  const RasterImage* Pixels() const;

  // Draws the part `source` (pixels) of the picture into `dest` (device units).
  void StretchDraw(Canvas& canvas, const CRect& dest, const CRect& source) const;

 private:
  void Forget();

  std::vector<uint8_t> bytes_;
  // Decoded on first use; the outcome (also a failure) is kept until the bytes change.
  mutable bool decoded_ = false;
  mutable std::shared_ptr<const RasterImage> pixels_;
};

}  // namespace vantre
