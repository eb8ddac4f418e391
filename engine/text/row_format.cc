/*
 * Maps attribute codes to the four fields of RowFormat, so generic attribute code can set, read
 * and test a row's paragraph format without naming fields; any other code falls through to false
 * or 0.
 */
#include "engine/text/row_format.h"

#include "engine/text/attribute_codes.h"

namespace vantre {

bool RowFormat::IsRowCode(int code) {
  return code == kAttrLineSpace || code == kAttrAlignment || code == kAttrVerAlignment ||
         code == kAttrFirstLineIndent;
}

bool RowFormat::SetValue(int code, int32_t value) {
  switch (code) {
    case kAttrLineSpace: LineSpace = value; return true;
    case kAttrAlignment: Alignment = value; return true;
    case kAttrVerAlignment: VerAlignment = value; return true;
    case kAttrFirstLineIndent: FirstLineIndent = value; return true;
    default: return false;
  }
}

int32_t RowFormat::Value(int code) const {
  switch (code) {
    case kAttrLineSpace: return LineSpace;
    case kAttrAlignment: return Alignment;
    case kAttrVerAlignment: return VerAlignment;
    case kAttrFirstLineIndent: return FirstLineIndent;
    default: return 0;
  }
}

// Compares with a freshly defaulted record, so a LineSpace of 20 counts as default and 25 does
// not.
bool RowFormat::IsDefault(int code) const { return Value(code) == RowFormat{}.Value(code); }

}  // namespace vantre
