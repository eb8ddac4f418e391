/*
 * Writes the outline as three DWORDs and sets a style's default width along with it.
 */
#include "engine/shapes/line_props.h"

#include "engine/storage/archive.h"

namespace vantre {

void LineProps::Serialize(CArchive& ar) {
  ar.DWord(style);
  ar.DWord(color);
  ar.DWord(width);
}

void LineProps::SetStyle(int32_t value) {
  style = value;
  width = value == kLineDoubleWeight ? 4 : value == kLineTripleWeight ? 8 : 2;
}

}  // namespace vantre
