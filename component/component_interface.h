// The two value types the shell exchanges with the component: the handle of the component's command
// object, and the seven-field character format record of the shell's format boxes.
#pragma once

#include <cstdint>
#include <string>

namespace vantre {

class DocumentComponent;

// Designates the component's command object. The shell keeps five (sheet, page, object, table and
// revision commands), all the same object; a default-made one is null.
struct ComponentInterface {
  DocumentComponent* object = nullptr;
  bool IsNull() const { return object == nullptr; }
};

// Size is in points (named Chinese sizes are turned into points on reading); the face is GBK.
struct CharFormatRecord {
  int32_t reserved = 0;  // always 0; ignored
  int32_t bold = 0;      // 1 when the weight is not 400
  int32_t italic = 0;
  int32_t strikeout = 0;
  int32_t underline = 0;
  int32_t size = 11;
  std::string face;
};

// The points of a component size code: named sizes 0 to -14 by their table, positive codes as they
// are; other codes give 11 (the default "五号").
int32_t PointsOfSizeCode(int32_t code);
// Whether SetCharFormat takes `size`: 0, 5 to 747 and -14 to -1.
bool IsValidFontSize(int32_t size);

}  // namespace vantre
