/*
 * Registers each drawing class's information with the archive class registry, so that records
 * naming these classes can be read back.
 */
#include "engine/shapes/shape_classes.h"

#include "engine/shapes/centred_shape.h"
#include "engine/shapes/draw_rect.h"
#include "engine/shapes/group_obj.h"
#include "engine/shapes/line.h"
#include "engine/shapes/poly_line.h"
#include "engine/shapes/rectangle.h"
#include "engine/storage/class_registry.h"

namespace vantre {

void RegisterShapeClasses() {
  // A drawing class left out of this list is not registered by this call.
  for (const ClassInfo* info : {&CLine::kClass, &CArrowLine::kClass, &CPolyLine::kClass,
                                &CDrawRect::kClass, &CRectangle::kClass, &CDataRectangle::kClass,
                                &CCircle::kClass, &COutCirPoly::kClass, &CGroupObj::kClass})
    RegisterClass(*info);
}

}  // namespace vantre
