/*
 * Builds, for each sheet, the list of its tables and a named TableFormulaSheet over them. The
 * three vectors run in parallel by sheet index: sheets_ owns the sheets, and sheet_views_ holds
 * the raw pointers that formula contexts take.
 */
#include "engine/model/document_tables.h"

#include <algorithm>

#include "engine/model/table_page.h"
#include "engine/model/vexa_data.h"
#include "engine/model/work_form.h"
#include "engine/table/table_frame.h"

namespace vantre {

namespace {

void CollectFromText(const CTextObj& text, std::vector<const CTableFrame*>& out) {
  for (const auto& row : text.rows()) {
    for (const auto& run : row->runs()) {
      // Only the inline objects of the frame's own runs are collected.
      if (const auto* table = DynamicCast<CTableFrame>(run->inline_object())) out.push_back(table);
    }
  }
}

}  // namespace

DocumentTables::DocumentTables(const CVexaData& document) {
  for (const auto& sheet : document.sheets()) {
    std::vector<const CTableFrame*> tables;
    for (const auto& page : sheet->pages()) {
      for (const auto& object : page->objects()) {
        // Pages go in order, and on each page the placed tables come before those carried by its
        // text flow; the sheet receives its tables in this order.
        if (const auto* table = DynamicCast<CTableFrame>(object.get())) tables.push_back(table);
      }
      for (const auto& frame : page->text_flow()) CollectFromText(*frame, tables);
    }
    sheets_.push_back(std::make_unique<TableFormulaSheet>(sheet->SheetName, tables));
    sheet_views_.push_back(sheets_.back().get());
    tables_.push_back(std::move(tables));
  }
}

const TableFormulaSheet* DocumentTables::SheetOf(const CTableFrame& table) const {
  for (size_t i = 0; i < tables_.size(); ++i) {
    // The search is linear over every sheet. A table outside the document yields null, and
    // ContextFor then passes a null sheet.
    if (std::find(tables_[i].begin(), tables_[i].end(), &table) != tables_[i].end())
      return sheet_views_[i];
  }
  return nullptr;
}

TableFormulaContext DocumentTables::ContextFor(const CTableFrame& table) const {
  return TableFormulaContext(&table, SheetOf(table), sheet_views_);
}

}  // namespace vantre
