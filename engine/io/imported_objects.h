// The page objects pictures and embedded objects of foreign documents become: bitmaps, JPEG and PNG
// pictures a CImage (JPEG and PNG as 24-bit BMP bytes), metafiles a CWMFFrame, embedded objects a
// COleObj. Null for what does not decode.
#pragma once

#include <memory>

#include "engine/io/document_builder.h"

namespace vantre {

class CBasicObj;

std::unique_ptr<CBasicObj> MakeImportedPicture(const ImportedPicture& picture);
std::unique_ptr<CBasicObj> MakeImportedObject(const ImportedObject& object);

}  // namespace vantre
