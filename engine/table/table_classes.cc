#include "engine/table/table_classes.h"

#include "engine/storage/class_registry.h"
#include "engine/table/cell_attrib.h"
#include "engine/table/expression.h"

namespace vantre {

void RegisterTableClasses() {
  for (const ClassInfo* info : {
           &CCell_Attrib::kClass, &CAttrib_Amount::kClass, &CAttrib_Money::kClass, &CAttrib_Accountant::kClass,
           &CAttrib_Percent::kClass, &CAttrib_Special::kClass, &CAttrib_Text::kClass, &CExpression::kClass,
       }) {
    RegisterClass(*info);
  }
}

}  // namespace vantre
