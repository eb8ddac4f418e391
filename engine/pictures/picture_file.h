// Pictures made from files the user names: the kind by the file's extension, JPEG and GIF decoded
// in memory, Windows metafiles converted, the picture object built at a rectangle.
#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>

#include "engine/base/geometry.h"
#include "engine/objects/basic_obj.h"
#include "engine/pictures/dibmap.h"

namespace vantre {

enum class PictureFileKind { None, Metafile, Bitmap, Jpeg, Gif };

// By the file name's extension, in lower case: "wmf", "bmp", "jpg", "jpeg" or "gif".
PictureFileKind PictureFileKindOf(const std::string& path);

// The bitmap of a BMP, JPEG or GIF file (the others become 24-bit BMP bytes); empty for any other
// file, a file that cannot be read or one that does not decode.
std::optional<CDibmap> LoadPictureFile(const std::string& path);

struct PictureFileObject {
  std::unique_ptr<CBasicObj> object;  // null when nothing was made
  int file_error = 0;                 // the errno value when a metafile could not be opened
};

// The object a picture file becomes at `rect` (0.1 mm): a CWMFFrame for a metafile, a CFrameImage
// for a bitmap or JPEG that keeps `keptValue`. Nothing for an unknown kind, a missing file or one
// that does not load.
PictureFileObject MakePictureObject(const std::string& path, const CRect& rect, int32_t keptValue);

// The same with the object at its natural size, its top-left corner at `topLeft`: a bitmap's
// natural size, a metafile's frame.
PictureFileObject MakePictureObjectAt(const std::string& path, CPoint topLeft, int32_t keptValue);

// The file dialog's filter for picture files.
extern const char kPictureFileFilter[];
// "The picture file cannot be read." when a chosen file does not make a picture.
extern const char kPictureUnreadableMessage[];

}  // namespace vantre
