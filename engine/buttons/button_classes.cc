/*
 * Registers the button and shaped-text-box classes, so archives naming them can be read back.
 */
#include "engine/buttons/button_classes.h"

#include "engine/buttons/button.h"
#include "engine/buttons/draw_obj.h"
#include "engine/storage/class_registry.h"

namespace vantre {

void RegisterButtonClasses() {
  for (const ClassInfo* info : {&TButton::kClass, &CDrawObj::kClass}) RegisterClass(*info);
}

}  // namespace vantre
