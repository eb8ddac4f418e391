/*
 * Registers the class descriptors of the page-object bases and of every text-related class with
 * the class registry, one RegisterClass call per descriptor, so archive readers can build these
 * objects by class.
 */
#include "engine/text/text_classes.h"

#include "engine/objects/filled_obj.h"
#include "engine/storage/class_registry.h"
#include "engine/text/attribute.h"
#include "engine/text/emend.h"
#include "engine/text/rotate_char.h"
#include "engine/text/rotate_row.h"
#include "engine/text/sentence.h"
#include "engine/text/single_row_text.h"
#include "engine/text/text_frame.h"
#include "engine/text/text_obj.h"
#include "engine/text/text_row.h"

namespace vantre {

void RegisterTextClasses() {
  // A braced list of descriptor pointers; the bases CBasicObj and CFilledObj come first, ahead of
  // the classes built on them.
  for (const ClassInfo* info : {
           &CBasicObj::kClass,
           &CFilledObj::kClass,
           &CTextObj::kClass,
           &CTextRow::kClass,
           &CSentence::kClass,
           &CTextFrame::kClass,
           &CSingleRowText::kClass,
           &CRotateRow::kClass,
           &CRotateChar::kClass,
           &CAttribute::kClass,
           &CAttrib_String::kClass,
           &CAttrib_Int::kClass,
           &CAttrib_Color::kClass,
           &CAttrib_ToNxtRow::kClass,
           &CAttrib_HyperLink::kClass,
           &CAttrib_FollowObj::kClass,
           &CAttrib_Emend::kClass,
           &CEmendInfo::kClass,
           &CEmend::kClass,
       }) {
    RegisterClass(*info);
  }
}

}  // namespace vantre
