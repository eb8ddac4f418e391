/*
 * Maps attribute codes to the fields of TextBoxFormat. Numeric and string codes have separate
 * setters, so a caller must pass each kind through the matching one; an unknown code answers false
 * or 0.
 */
#include "engine/text/text_box_format.h"

#include "engine/text/attribute_codes.h"

namespace vantre {

bool TextBoxFormat::SetValue(int code, int32_t value) {
  switch (code) {
    case kAttrLeftMargin: LeftMargin = value; return true;
    case kAttrTopMargin: TopMargin = value; return true;
    case kAttrRightMargin: RightMargin = value; return true;
    // The value is narrowed to 16 bits, so only its low 16 bits are kept.
    case kAttrMenuReplace: MenuReplace = static_cast<int16_t>(value); return true;
    case kAttrRowLines: RowLines = value; return true;
    case kAttrRowLineColor: RowLineColor = static_cast<COLORREF>(value); return true;
    default: return false;
  }
}

bool TextBoxFormat::SetString(int code, std::string_view value) {
  switch (code) {
    case kAttrBoxText1: BoxText1 = value; return true;
    case kAttrFieldName: FieldName = value; return true;
    case kAttrQuickMenu: QuickMenu = value; return true;
    default: return false;
  }
}

int32_t TextBoxFormat::Value(int code) const {
  switch (code) {
    case kAttrLeftMargin: return LeftMargin;
    case kAttrTopMargin: return TopMargin;
    case kAttrRightMargin: return RightMargin;
    case kAttrMenuReplace: return MenuReplace;
    case kAttrRowLines: return RowLines;
    case kAttrRowLineColor: return static_cast<int32_t>(RowLineColor);
    default: return 0;
  }
}

bool TextBoxFormat::IsDefault(int code) const {
  switch (code) {
    // String codes test for emptiness because Value answers 0 for them, which would count every
    // string as default.
    case kAttrBoxText1: return BoxText1.empty();
    case kAttrFieldName: return FieldName.empty();
    case kAttrQuickMenu: return QuickMenu.empty();
    default: return Value(code) == TextBoxFormat{}.Value(code);
  }
}

}  // namespace vantre
