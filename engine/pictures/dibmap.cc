/*
 * Keeps a BMP file's bytes untouched and derives everything else from them. Width, Height and
 * BitCount parse the headers again on each call. The pixels are decoded lazily by Pixels and
 * cached in decoded_ and pixels_. Every path that replaces the bytes (loading in Serialize,
 * LoadFromBytes) calls Forget, so the cache always belongs to the current bytes. StretchDraw draws
 * through Pixels, so the first draw pays for decoding.
 */
#include "engine/pictures/dibmap.h"

#include "engine/base/file_io.h"
#include "engine/base/geometry.h"
#include "engine/base/ui_services.h"
#include "engine/paint/canvas.h"
#include "engine/storage/archive.h"

namespace vantre {

VANTRE_IMPLEMENT_CLASS(CDibmap, void, 2000);

const char kWriteFileErrorSuffix[] = " : Write file error!";

// The shared_ptr to the const image is shared between copies, so a copy never decodes a second
// time.
CDibmap::CDibmap(const CDibmap& other) : bytes_(other.bytes_) {
  // The same bytes decode to the same pixels.
  decoded_ = other.decoded_;
  pixels_ = other.pixels_;
}

CDibmap& CDibmap::operator=(const CDibmap& other) {
  if (this != &other) {
    bytes_ = other.bytes_;
    decoded_ = other.decoded_;
    pixels_ = other.pixels_;
  }
  return *this;
}

void CDibmap::Serialize(CArchive& ar) {
  if (ar.IsStoring()) {
    ar.WriteDWord(static_cast<uint32_t>(bytes_.size()));
    ar.WriteBytes(bytes_.data(), bytes_.size());
    return;
  }
  const uint32_t n = ar.ReadDWord();
  // Checked before anything is allocated: the count is outside input.
  if (n > ar.Remaining()) throw ArchiveError(ArchiveCause::EndOfFile, "picture bytes cut short");
  std::vector<uint8_t> bytes(n);
  ar.ReadBytes(bytes.data(), n);
  bytes_ = std::move(bytes);
  // Forget must follow the replacement, because the cached outcome (pixels or a failed decode)
  // belonged to the old bytes.
  Forget();
}

bool CDibmap::LoadFromBytes(std::vector<uint8_t> bytes) {
  // Only the two-byte signature is checked here; damaged headers show up later, when Width gives 0
  // or Pixels gives null.
  if (bytes.size() < 2 || bytes[0] != 'B' || bytes[1] != 'M') return false;
  bytes_ = std::move(bytes);
  Forget();
  return true;
}

bool CDibmap::LoadFromFile(const std::string& path) {
  std::vector<uint8_t> bytes;
  int error = 0;
  if (!ReadWholeFile(path, bytes, error)) return false;
  return LoadFromBytes(std::move(bytes));
}

bool CDibmap::SaveToFile(const std::string& path) const {
  int error = 0;
  if (WriteFileAtomically(path, bytes_, error)) return true;
  Ui().ShowMessage(path + kWriteFileErrorSuffix, MessageIcon::Error);
  return false;
}

void CDibmap::Forget() {
  decoded_ = false;
  pixels_.reset();
}

int32_t CDibmap::Width() const {
  auto header = ReadBmpHeader(bytes_);
  return header ? header->width : 0;
}

int32_t CDibmap::Height() const {
  auto header = ReadBmpHeader(bytes_);
  return header ? header->height : 0;
}

int32_t CDibmap::BitCount() const {
  auto header = ReadBmpHeader(bytes_);
  return header ? header->bit_count : 0;
}

const RasterImage* CDibmap::Pixels() const {
  if (!decoded_) {
    // decoded_ is set before decoding so that a failed decode is not retried on every draw;
    // pixels_ then stays null.
    decoded_ = true;
    if (auto image = DecodeBmp(bytes_)) {
      pixels_ = std::make_shared<const RasterImage>(std::move(*image));
    }
  }
  return pixels_.get();
}

void CDibmap::StretchDraw(Canvas& canvas, const CRect& dest, const CRect& source) const {
  const RasterImage* image = Pixels();
  if (!image || dest.IsEmpty() || source.IsEmpty()) return;
  // When the whole picture is asked for, it goes straight into dest with no clip.
  if (source == CRect{0, 0, image->width, image->height}) {
    canvas.DrawImage(dest, *image);
    return;
  }
  // The part is shown by drawing the whole picture at the scale that maps `source` onto `dest`,
  // clipped to `dest`.
  auto scale = [](int64_t v, int64_t num, int64_t den) {
    return static_cast<int32_t>(v * num / den);
  };
  const int32_t dw = dest.Width();
  const int32_t dh = dest.Height();
  const int32_t sw = source.Width();
  const int32_t sh = source.Height();
  // Example: image 200x100, source {50,0,150,100}, dest {0,0,400,200}. The x factor is 400/100 = 4
  // and the y factor is 2, so whole is {-200,0,600,200}. The clip to dest then shows pixel columns
  // 50 to 150.
  const CRect whole{dest.left - scale(source.left, dw, sw), dest.top - scale(source.top, dh, sh),
                    dest.left + scale(image->width - source.left, dw, sw),
                    dest.top + scale(image->height - source.top, dh, sh)};
  // Save and Restore bracket the clip so that it does not outlast this draw.
  canvas.Save();
  canvas.IntersectClip(dest);
  canvas.DrawImage(whole, *image);
  canvas.Restore();
}

}  // namespace vantre
