#include "engine/text/layout/line_break_rules.h"

#include <algorithm>
#include <string_view>
#include <vector>

#include "engine/base/gbk.h"

namespace vantre {
namespace {

// The tables are written in UTF-8 for the reader and converted once to the stored GBK units that
// runs hold.
std::vector<TextUnit> StoredUnits(std::string_view utf8) {
  const std::string plain = Utf8ToGbk(utf8);
  const std::string stored = PlainToStored(plain);
  std::vector<TextUnit> units;
  for (size_t i = 0; i + 1 < stored.size(); i += 2) units.push_back(UnitAt(stored, i));
  std::sort(units.begin(), units.end());
  return units;
}

const std::vector<TextUnit>& LineStartTable() {
  static const std::vector<TextUnit> table =
      StoredUnits("!,.:;?%)]}、。’”〕〉》」』〗】！，．：；？）］｝");
  return table;
}

const std::vector<TextUnit>& LineEndTable() {
  static const std::vector<TextUnit> table = StoredUnits("([{‘“〔〈《「『〖【（［｛");
  return table;
}

}  // namespace

bool IsLineStartForbidden(TextUnit unit) {
  const auto& table = LineStartTable();
  return std::binary_search(table.begin(), table.end(), unit);
}

bool IsLineEndForbidden(TextUnit unit) {
  const auto& table = LineEndTable();
  return std::binary_search(table.begin(), table.end(), unit);
}

}  // namespace vantre
