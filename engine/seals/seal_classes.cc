#include "engine/seals/seal_classes.h"

#include "engine/seals/rect_seal.h"
#include "engine/seals/seal.h"
#include "engine/storage/class_registry.h"

namespace vantre {

void RegisterSealClasses() {
  for (const ClassInfo* info : {&CSeal::kClass, &CRectSeal::kClass}) RegisterClass(*info);
}

}  // namespace vantre
