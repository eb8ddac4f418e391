/*
 * Registers, once per process, the classes of every module a native document draws on and then the
 * document-level classes, so that readers can create any of them by name.
 */
#include "engine/model/document_classes.h"

#include "engine/buttons/button_classes.h"
#include "engine/charts/chart_classes.h"
#include "engine/model/doc_info.h"
#include "engine/model/page_head_foot.h"
#include "engine/model/table_page.h"
#include "engine/model/work_form.h"
#include "engine/pictures/picture_classes.h"
#include "engine/seals/seal_classes.h"
#include "engine/shapes/shape_classes.h"
#include "engine/storage/class_registry.h"
#include "engine/table/table_classes.h"
#include "engine/text/text_classes.h"

namespace vantre {

void RegisterDocumentClasses() {
  // The language initialises the static local exactly once, even when first calls run at the same
  // time, so later calls only read it.
  static const bool registered = [] {
    RegisterTextClasses();
    RegisterTableClasses();
    RegisterShapeClasses();
    RegisterSealClasses();
    RegisterButtonClasses();
    RegisterChartClasses();
    RegisterPictureClasses();
    RegisterClass(CWorkForm::kClass);
    RegisterClass(CTablePage::kClass);
    RegisterClass(CDocInfo::kClass);
    RegisterClass(CPageHeadFoot::kClass);
    return true;
  }();
  (void)registered;
}

}  // namespace vantre
