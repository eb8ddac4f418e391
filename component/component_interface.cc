/*
 * Converts the component's font size codes to points and tells which sizes SetCharFormat accepts.
 */
#include "component/component_interface.h"

namespace vantre {

int32_t PointsOfSizeCode(int32_t code) {
  // 初号 … 小七号: size codes 0 to -14.
  static constexpr int32_t kNamedPoints[15] = {42, 36, 26, 24, 22, 18, 16, 14,
                                               12, 11, 9,  8,  7,  6,  5};
  if (code > 0) return code;
  // Code -3 reads kNamedPoints[3], which is 24.
  if (code >= -14) return kNamedPoints[-code];
  return 11;
}

bool IsValidFontSize(int32_t size) {
  return size == 0 || (size >= 5 && size <= 747) || (size >= -14 && size <= -1);
}

}  // namespace vantre
