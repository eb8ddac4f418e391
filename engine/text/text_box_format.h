// The box format of a text object: inner margins, quick-input settings, field name and ruled lines.
// There is no bottom margin.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "engine/base/color.h"

namespace vantre {

struct TextBoxFormat {
  // Defaults are those a stored record starts from; a new text object widens its margins to 15.
  int32_t LeftMargin = 5;
  int32_t TopMargin = 5;
  int32_t RightMargin = 5;
  std::string BoxText1;     // quick-input menu type used when the box is not being edited
  int16_t MenuReplace = 1;  // non-zero: a chosen item replaces the text; 0: it is appended
  std::string FieldName;    // data field the box is bound to
  int32_t RowLines = 0;     // non-zero: ruled lines under the rows
  COLORREF RowLineColor = 0;
  std::string QuickMenu;  // items separated by "|"

  friend bool operator==(const TextBoxFormat&, const TextBoxFormat&) = default;

  // Numeric fields (16, 17, 18, 27, 33, 34); false for other codes.
  bool SetValue(int code, int32_t value);
  // String fields (26, 28, 37); false for other codes.
  bool SetString(int code, std::string_view value);
  int32_t Value(int code) const;
  // Strings are default when empty; codes not of this record count as default.
  bool IsDefault(int code) const;
};

}  // namespace vantre
