// The page objects pictures and embedded objects of foreign documents become: bitmaps and JPEG
// pictures a CImage, metafiles a CWMFFrame, embedded objects a COleObj. Null for what does not
// decode (PNG pictures among them: the engine has no PNG decoder).
#pragma once

#include <memory>

#include "engine/io/document_builder.h"

namespace vantre {

class CBasicObj;

std::unique_ptr<CBasicObj> MakeImportedPicture(const ImportedPicture& picture);
std::unique_ptr<CBasicObj> MakeImportedObject(const ImportedObject& object);

}  // namespace vantre
