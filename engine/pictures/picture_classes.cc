/*
 * Registers the seven picture and embedded-object classes with the class registry, once per
 * process.
 */
#include "engine/pictures/picture_classes.h"

#include "engine/pictures/dibmap.h"
#include "engine/pictures/image.h"
#include "engine/pictures/meta_file.h"
#include "engine/pictures/ole_obj.h"
#include "engine/pictures/wmf_frame.h"
#include "engine/storage/class_registry.h"

namespace vantre {

void RegisterPictureClasses() {
  // A function-local static runs the loop only on the first call, even when first calls race.
  static const bool registered = [] {
    for (const ClassInfo* info :
         {&CDibmap::kClass, &CImage::kClass, &CFrameImage::kClass, &CMetaFile::kClass,
          &CWMFFrame::kClass, &COleObj::kClass, &COleItem::kClass}) {
      RegisterClass(*info);
    }
    return true;
  }();
  (void)registered;
}

}  // namespace vantre
