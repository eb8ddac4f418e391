/*
 * Finds table cells by a qualified "@"-separated name or by field name, and writes a typed value
 * into a cell. FindNamedCell splits the name, parses its last part as a cell position and finds
 * the table through a formula context built over DocumentTables. FindCellByAlias scans only the
 * given sheet's tables and then falls back to FindNamedCell. EnterCellValue works apart from the
 * lookups.
 */
#include "engine/model/named_cells.h"

#include <string>
#include <vector>

#include "engine/base/gbk.h"
#include "engine/formula/cell_attrib.h"
#include "engine/formula/cell_name.h"
#include "engine/model/document_tables.h"
#include "engine/model/vexa_data.h"
#include "engine/model/work_form.h"
#include "engine/table/table_formula_context.h"
#include "engine/table/table_frame.h"

namespace vantre {
namespace {

// The parts between "@" signs, stepping whole GBK characters (a trail byte may be an "@").
std::vector<std::string_view> SplitAtSigns(std::string_view text) {
  std::vector<std::string_view> parts;
  size_t start = 0;
  for (size_t i = 0; i < text.size();) {
    // A lead byte advances two places so its trail byte, which may equal '@', is never read as a
    // separator; a lead byte at the very end steps one. Example: "A@B" gives "A" and "B", "@"
    // gives two empty parts.
    if (text[i] == '@') {
      parts.push_back(text.substr(start, i - start));
      start = i + 1;
      ++i;
    } else {
      i += IsGbkLeadByte(static_cast<unsigned char>(text[i])) && i + 1 < text.size() ? 2 : 1;
    }
  }
  // The last part is pushed even when empty, so "T@" gives two parts and then fails in
  // ParseCellName.
  parts.push_back(text.substr(start));
  return parts;
}

}  // namespace

CTableCell* FindNamedCell(const CVexaData& document, std::string_view qualifiedName) {
  const std::vector<std::string_view> parts = SplitAtSigns(qualifiedName);
  // A name without "@", or with more than two, gives null.
  if (parts.size() != 2 && parts.size() != 3) return nullptr;
  const std::optional<CellPosition> at = ParseCellName(parts.back());
  if (!at) return nullptr;
  const std::string_view tableName = parts[parts.size() - 2];
  const DocumentTables tables(document);
  const TableFormulaContext context(nullptr, nullptr, tables.sheets());
  const FormulaTable* table = nullptr;
  if (parts.size() == 3) {
    if (const FormulaSheet* sheet = context.FindSheet(parts[0]))
      table = context.FindTable(sheet, tableName);
  } else {
    for (const TableFormulaSheet* sheet : tables.sheets()) {
      // The sheets are tried in order and the first table found stops the search.
      if ((table = sheet->Find(tableName))) break;
    }
  }
  if (!table) return nullptr;
  return static_cast<const TableFormula*>(table)->table().CellAt(at->row, at->column);
}

void EnterCellValue(CTableCell& cell, std::string_view text) {
  // The formula goes first: a format reads a formula cell's source from its old raw value.
  cell.Formula.clear();
  cell.ReplaceText(text);
  if (CCell_Attrib* format = cell.value_format()) format->Apply(&cell);
}

CTableCell* FindCellByAlias(const CVexaData& document, const CWorkForm& sheet,
                            std::string_view alias) {
  // An empty alias returns before any scan, so it never reaches FindNamedCell.
  if (alias.empty()) return nullptr;
  const DocumentTables tables(document);
  for (size_t s = 0; s < tables.sheets().size(); ++s) {
    // The table lists are indexed like the document's sheets, so the wanted sheet is found by
    // comparing pointers at each index.
    if (document.SheetAt(static_cast<int>(s)) != &sheet) continue;
    for (const CTableFrame* table : tables.tables()[s]) {
      for (const auto& cell : table->cells()) {
        if (cell->GetObjectName() == alias) return cell.get();
      }
    }
  }
  // The fallback reads the alias as a qualified name across all sheets, not only `sheet`.
  return FindNamedCell(document, alias);
}

}  // namespace vantre
