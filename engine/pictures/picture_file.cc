/*
 * Turns a file the user chose into a picture object: the extension picks the loader, BMP loads
 * directly, JPEG and GIF are decoded in memory to 24-bit BMP bytes, and WMF becomes a CWMFFrame.
 * MakePictureObject builds the object at a given rectangle; MakePictureObjectAt builds it at a
 * single point and then widens it to the picture's own size.
 */
#include "engine/pictures/picture_file.h"

#include <algorithm>

#include "engine/base/file_io.h"
#include "engine/pictures/emf_player.h"
#include "engine/pictures/gif_decoder.h"
#include "engine/pictures/image.h"
#include "engine/pictures/jpeg_decoder.h"
#include "engine/pictures/wmf_frame.h"

namespace vantre {

const char kPictureFileFilter[] = "图片文件(*.bmp;*.jpg;*.jpeg;*.wmf)|*.bmp;*.jpg;*.jpeg;*.wmf||";
const char kPictureUnreadableMessage[] = "无法读取该图片文件。";

PictureFileKind PictureFileKindOf(const std::string& path) {
  const std::string_view name = FileNameOf(path);
  const size_t dot = name.rfind('.');
  if (dot == std::string_view::npos) return PictureFileKind::None;
  std::string extension(name.substr(dot + 1));
  // ASCII-only lowering: "Photo.JPG" gives "jpg" and so Jpeg; a name with no dot, or one ending in
  // a dot, gives None.
  std::transform(extension.begin(), extension.end(), extension.begin(), [](unsigned char c) {
    return static_cast<char>(c >= 'A' && c <= 'Z' ? c + 32 : c);
  });
  if (extension == "wmf") return PictureFileKind::Metafile;
  if (extension == "bmp") return PictureFileKind::Bitmap;
  if (extension == "jpg" || extension == "jpeg") return PictureFileKind::Jpeg;
  if (extension == "gif") return PictureFileKind::Gif;
  return PictureFileKind::None;
}

std::optional<CDibmap> LoadPictureFile(const std::string& path) {
  CDibmap picture;
  switch (PictureFileKindOf(path)) {
    case PictureFileKind::Bitmap:
      if (!picture.LoadFromFile(path)) return std::nullopt;
      break;
    case PictureFileKind::Jpeg: {
      std::vector<uint8_t> bmp;
      if (DecodeJpegFileToBmp(path, bmp) != JpegResult::Ok) return std::nullopt;
      picture.LoadFromBytes(std::move(bmp));
      break;
    }
    case PictureFileKind::Gif: {
      std::vector<uint8_t> gif, bmp;
      int ignored = 0;
      if (!ReadWholeFile(path, gif, ignored) || !DecodeGifToBmp(gif, bmp)) return std::nullopt;
      picture.LoadFromBytes(std::move(bmp));
      break;
    }
    default: return std::nullopt;
  }
  // Bytes that cannot be drawn are not worth a picture object.
  if (!picture.Pixels()) return std::nullopt;
  return picture;
}

PictureFileObject MakePictureObject(const std::string& path, const CRect& rect, int32_t keptValue) {
  PictureFileObject result;
  if (PictureFileKindOf(path) == PictureFileKind::Metafile) {
    auto frame = std::make_unique<CWMFFrame>(rect);
    // LoadWmfFile fills file_error; on failure object stays null.
    if (frame->LoadWmfFile(path, result.file_error)) result.object = std::move(frame);
    return result;
  }
  std::optional<CDibmap> picture = LoadPictureFile(path);
  if (!picture) return result;
  auto frame = std::make_unique<CFrameImage>(rect);
  // keptValue reaches bitmap frames only; metafile frames do not take it.
  frame->SetPicture(nullptr, std::move(*picture));
  frame->set_kept_value(keptValue);
  result.object = std::move(frame);
  return result;
}

PictureFileObject MakePictureObjectAt(const std::string& path, CPoint topLeft, int32_t keptValue) {
  // The rectangle starts as a single point; its far corner is set below once the size is known.
  PictureFileObject result =
      MakePictureObject(path, {topLeft.x, topLeft.y, topLeft.x, topLeft.y}, keptValue);
  CSize size;
  if (const auto* image = DynamicCast<CImage>(result.object.get())) {
    size = image->natural_size();
  } else if (const auto* frame = DynamicCast<CWMFFrame>(result.object.get())) {
    if (auto header = ReadEmfHeader(frame->meta_file().emf())) {
      // The EMF header's frame divided by ten: a frame 2100 by 2970 gives 210 by 297.
      size = {header->frame.Width() / 10, header->frame.Height() / 10};
    }
  }
  if (result.object)
    result.object->SetRect(topLeft.x, topLeft.y, topLeft.x + size.cx, topLeft.y + size.cy);
  return result;
}

}  // namespace vantre
