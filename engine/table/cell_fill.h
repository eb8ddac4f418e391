// The fills of a row or column of cells from its first cells: the series of names (months,
// weekdays, letters, Chinese ordinals and the like), dates a day apart, arithmetic and geometric
// progressions and the plain repeat.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace vantre {

enum class FillKind { kAutomatic, kRepeat, kArithmetic, kGeometric };

// The texts (GBK) of the cells along the selection after the fill, or nothing when the fill does
// nothing: an empty start, or numbers it needs and does not find.
std::optional<std::vector<std::string>> FillTexts(FillKind kind,
                                                  const std::vector<std::string>& texts);

// The series an automatic fill continues, each with its items separated by "|" after an empty
// first item (GBK).
const std::vector<std::string_view>& FillSeries();

}  // namespace vantre
