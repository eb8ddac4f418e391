/*
 * Registers the value format classes and CExpression with the class registry, so that archive
 * readers can create them when loading.
 */
#include "engine/formula/formula_classes.h"

#include "engine/formula/cell_attrib.h"
#include "engine/formula/expression.h"
#include "engine/storage/class_registry.h"

namespace vantre {

void RegisterFormulaClasses() {
  for (const ClassInfo* info : {
           &CCell_Attrib::kClass,
           &CAttrib_Amount::kClass,
           &CAttrib_Money::kClass,
           &CAttrib_Accountant::kClass,
           &CAttrib_Percent::kClass,
           &CAttrib_Special::kClass,
           &CAttrib_Text::kClass,
           &CExpression::kClass,
       }) {
    RegisterClass(*info);
  }
}

}  // namespace vantre
