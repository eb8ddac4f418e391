/*
 * Turns typed cell text into a formula, a result into cell text, spots formulas that read the
 * clock and builds the upper-case names other formulas use for a cell. Trim and UpperGbk are local
 * helpers these share.
 */
#include "engine/formula/formula_cell.h"

#include "engine/base/gbk.h"
#include "engine/formula/cell_attrib.h"

namespace vantre {
namespace {

std::string_view Trim(std::string_view text) {
  size_t a = text.find_first_not_of(" \t\r\n");
  if (a == std::string_view::npos) return {};
  size_t b = text.find_last_not_of(" \t\r\n");
  return text.substr(a, b - a + 1);
}

// ASCII letters in upper case; the trail bytes of double-byte characters stay as they are.
std::string UpperGbk(std::string_view text) {
  std::string result(text);
  for (size_t i = 0; i < result.size(); ++i) {
    unsigned char c = static_cast<unsigned char>(result[i]);
    // The i + 1 check keeps a lead byte at the very end from skipping past the string, so it
    // counts as a single byte.
    if (IsGbkLeadByte(c) && i + 1 < result.size()) {
      ++i;
    } else if (c >= 'a' && c <= 'z') {
      result[i] = static_cast<char>(c - 'a' + 'A');
    }
  }
  return result;
}

}  // namespace

std::optional<std::string> FormulaOfTypedText(std::string_view typed, const CCell_Attrib* format) {
  // A text-format cell keeps a leading "=" as plain text, so no formula is made.
  if (format && format->IsKindOf(CAttrib_Text::kClass)) return std::nullopt;
  std::string_view text = Trim(typed);
  if (text.empty() || text.front() != '=') return std::nullopt;
  return std::string(Trim(text.substr(1)));
}

std::string CellTextOfResult(const FormulaValue& value, bool hideZero) {
  std::string text = FormulaResultText(value);
  // Only the exact text "0" is blanked; "0.00" or "-0" would stay.
  if (hideZero && text == "0") text.clear();
  return text;
}

bool FormulaUsesDateFunction(std::string_view formula) {
  std::string upper = UpperGbk(formula);
  // CHNYEAR, CHNMONTH and CHNDAY contain YEAR, MONTH and DAY; CURDATE needs its own look.
  for (const char* name : {"YEAR", "MONTH", "DAY", "CURDATE"}) {
    if (upper.find(name) != std::string::npos) return true;
  }
  return false;
}

std::string QualifiedCellName(std::string_view sheet, std::string_view table,
                              const CellPosition& position, int qualification) {
  std::string name = CellName(position);
  // Each step prefixes the name, so the sheet ends up first: sheet S, table T and cell A1 at level
  // 2 give "S@T@A1".
  if (qualification >= 1) name = std::string(table) + "@" + name;
  if (qualification >= 2) name = std::string(sheet) + "@" + name;
  return UpperGbk(name);
}

}  // namespace vantre
