/*
 * Turns the pictures and embedded objects a foreign-document import hands over into page objects.
 * Bitmap bytes are used as they are, while JPEG and PNG are first decoded to BMP bytes; each is
 * loaded into a CImage sized from the picture or its natural size. Metafiles go into a CWMFFrame,
 * a plain metafile first getting a placeable header built from the frame's size. Embedded storage
 * goes into a COleItem held by a COleObj.
 */
#include "engine/io/imported_objects.h"

#include "engine/pictures/image.h"
#include "engine/pictures/jpeg_decoder.h"
#include "engine/pictures/ole_obj.h"
#include "engine/pictures/png_decoder.h"
#include "engine/pictures/wmf_frame.h"

namespace vantre {
namespace {

// A size with either side zero or negative gives way whole to `fallback`: {0, 300} with natural
// size {640, 480} gives {0, 0, 640, 480}.
CRect SizedRect(CSize size, CSize fallback) {
  if (size.cx <= 0 || size.cy <= 0) size = fallback;
  return {0, 0, size.cx, size.cy};
}

// A Windows metafile as RTF stores it lacks any size of its own: the picture's size stands in as
// a placeable header (in 0.01 mm, 2540 units an inch).
std::vector<uint8_t> WithPlaceableHeader(const std::vector<uint8_t>& wmf, CSize size) {
  std::vector<uint8_t> out;
  // Writes the low `n` bytes of `v`, least significant first.
  auto put = [&out](uint32_t v, int n) {
    for (int i = 0; i < n; ++i) out.push_back(static_cast<uint8_t>(v >> (8 * i)));
  };
  put(0x9AC6CDD7, 4);
  put(0, 2);
  put(0, 2), put(0, 2), put(static_cast<uint16_t>(size.cx * 10), 2),
      put(static_cast<uint16_t>(size.cy * 10), 2);
  put(2540, 2);
  put(0, 4);
  // The checksum is the XOR of the header's 16-bit little-endian words so far, all but the
  // checksum itself.
  uint16_t checksum = 0;
  for (size_t i = 0; i + 1 < out.size(); i += 2)
    checksum ^= static_cast<uint16_t>(out[i] | (out[i + 1] << 8));
  put(checksum, 2);
  out.insert(out.end(), wmf.begin(), wmf.end());
  return out;
}

}  // namespace

std::unique_ptr<CBasicObj> MakeImportedPicture(const ImportedPicture& picture) {
  switch (picture.kind) {
    case ImportedPicture::Kind::Bitmap:
    case ImportedPicture::Kind::Jpeg:
    case ImportedPicture::Kind::Png: {
      std::vector<uint8_t> bmp;
      if (picture.kind == ImportedPicture::Kind::Bitmap) {
        bmp = picture.bytes;
      } else if (picture.kind == ImportedPicture::Kind::Jpeg
                     ? DecodeJpegToBmp(picture.bytes, bmp) != JpegResult::Ok
                     : !DecodePngToBmp(picture.bytes, bmp)) {
        return nullptr;
      }
      CDibmap bitmap;
      // A BMP that loads but yields no pixels is refused too, so no empty image reaches the page.
      if (!bitmap.LoadFromBytes(std::move(bmp)) || !bitmap.Pixels()) return nullptr;
      auto image = std::make_unique<CImage>();
      image->SetPicture(nullptr, std::move(bitmap));
      const CSize natural = image->natural_size();
      // The image's natural size stands in when the import gave no usable size.
      image->SetRect(SizedRect(picture.size, natural));
      return image;
    }
    case ImportedPicture::Kind::Metafile:
    case ImportedPicture::Kind::EnhancedMetafile: {
      // The frame is made first so that its rect, fallback included, is the size written into the
      // placeable header.
      auto frame = std::make_unique<CWMFFrame>(SizedRect(picture.size, {1000, 1000}));
      const bool loaded =
          picture.kind == ImportedPicture::Kind::Metafile
              ? frame->meta_file().LoadWmf(WithPlaceableHeader(picture.bytes, frame->GetSize()))
              : frame->meta_file().LoadEmf(picture.bytes);
      if (!loaded) return nullptr;
      return frame;
    }
  }
  return nullptr;
}

std::unique_ptr<CBasicObj> MakeImportedObject(const ImportedObject& imported) {
  // Only empty storage is refused here; the bytes themselves are handed on to the item unchecked.
  if (imported.storage.empty()) return nullptr;
  auto item = std::make_unique<COleItem>();
  item->SetStorage(imported.storage);
  item->set_class_name(imported.class_name);
  auto object = std::make_unique<COleObj>(SizedRect(imported.size, {1000, 1000}));
  object->SetItem(std::move(item));
  return object;
}

}  // namespace vantre
