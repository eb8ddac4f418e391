/*
 * Registers the formula classes, then CTableFrame, CTableCell and CTableRC, so that archive
 * readers can build them.
 */
#include "engine/table/table_classes.h"

#include "engine/formula/formula_classes.h"
#include "engine/storage/class_registry.h"
#include "engine/table/table_frame.h"

namespace vantre {

void RegisterTableClasses() {
  RegisterFormulaClasses();
  for (const ClassInfo* info : {&CTableFrame::kClass, &CTableCell::kClass, &CTableRC::kClass})
    RegisterClass(*info);
}

}  // namespace vantre
