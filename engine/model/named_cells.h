// Cells reached from outside the view (`vantre-cli fill`, the component's cell values): found by
// their qualified names as formulas name them or by their field names, and given a value the way a
// typed value enters a cell.
#pragma once

#include <string_view>

namespace vantre {

class CTableCell;
class CVexaData;
class CWorkForm;

// The cell "TABLE@CELL" or "SHEET@TABLE@CELL" (GBK) names, or null. Sheet and table names are
// compared as formulas compare them (ASCII letters without case); without a sheet the first sheet
// holding a table of that name is meant. Only tables formulas can reach count: those on the pages
// of a sheet and those carried by its body text.
CTableCell* FindNamedCell(const CVexaData& document, std::string_view qualifiedName);

// Puts `text` (GBK) into `cell` as a typed value: the formula is cleared, the text replaces the
// cell's text and the value format, if any, takes it as the new raw value and presents it.
void EnterCellValue(CTableCell& cell, std::string_view text);

// The first cell of `sheet`'s tables (on its pages and in its body text) whose field name (alias)
// is `alias`, else the cell `alias` names as FindNamedCell reads it; null when neither exists.
CTableCell* FindCellByAlias(const CVexaData& document, const CWorkForm& sheet,
                            std::string_view alias);

}  // namespace vantre
