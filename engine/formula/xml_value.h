// The value kinds of the XML form: numbers are numeric text truncated toward zero, colours are a
// few English names or a number. Both never fail: what cannot be read gives 0.
#pragma once

#include <cstdint>
#include <string_view>

#include "engine/base/color.h"

namespace vantre {

// The numeric-text value of `text` truncated toward zero; 0 when it is not numeric text. Values
// beyond the 32-bit range saturate at its ends, so that no later sum starts from an overflow.
int32_t XmlNumber(std::string_view text);

// "black", "white", "red", "green", "gray" and "yellow" (exact case), else the number as a
// COLORREF.
COLORREF XmlColour(std::string_view text);

}  // namespace vantre
