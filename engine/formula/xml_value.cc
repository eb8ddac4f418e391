/*
 * Reads XML attribute texts as values: numbers go through NumericTextValue, are truncated toward
 * zero and clamped to the 32-bit range, and colours first try a short table of exact names before
 * falling back to that number reading.
 */
#include "engine/formula/xml_value.h"

#include <array>
#include <cmath>
#include <limits>
#include <utility>

#include "engine/formula/numeric_text.h"

namespace vantre {

int32_t XmlNumber(std::string_view text) {
  const std::optional<double> value = NumericTextValue(text);
  if (!value) return 0;
  const double truncated = std::trunc(*value);
  // The comparisons run on the double before any cast, so an out-of-range value never reaches the
  // conversion: "3000000000" gives INT32_MAX and "-2.9" truncates to -2.
  if (truncated <= std::numeric_limits<int32_t>::min()) return std::numeric_limits<int32_t>::min();
  if (truncated >= std::numeric_limits<int32_t>::max()) return std::numeric_limits<int32_t>::max();
  return static_cast<int32_t>(truncated);
}

COLORREF XmlColour(std::string_view text) {
  static constexpr std::array<std::pair<std::string_view, COLORREF>, 6> kNamed{{
      {"black", 0x000000},
      {"white", 0xFFFFFF},
      {"red", 0x0000FF},
      {"green", 0x008000},
      {"gray", 0xC0C0C0},
      {"yellow", 0x80FFFF},
  }};
  // Matching is exact and case-sensitive: "Red" misses the table, is not numeric text, and so
  // gives 0.
  for (const auto& [name, colour] : kNamed) {
    if (text == name) return colour;
  }
  return static_cast<COLORREF>(XmlNumber(text));
}

}  // namespace vantre
