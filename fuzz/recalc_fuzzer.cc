// Recalculation over documents read from arbitrary bytes: every formula of every table computed in
// dependency order, then a change at the first cell of each table carried to its dependents.
// Cycles, references to missing tables and sheets, huge ranges and bad formulas must end with texts
// in the cells and messages, never a crash, a hang or a deep recursion.
#include <cstddef>
#include <cstdint>
#include <span>
#include <vector>

#include "engine/base/ui_services.h"
#include "engine/model/document_tables.h"
#include "engine/model/native_file.h"
#include "engine/model/recalculation.h"
#include "engine/model/vexa_data.h"
#include "engine/table/table_frame.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  using namespace vantre;
  CVexaData doc;
  if (!ReadNativeDocument(doc, std::span<const uint8_t>(data, size), {}, false).ok()) return 0;
  SilentUi ui;
  Recalculation& recalc = RecalculationOf(doc);
  recalc.SetMaxIterations(20);
  recalc.RecalculateAll(ui, nullptr);
  std::vector<CTableCell*> firsts;
  const DocumentTables tables(doc);
  for (const auto& sheet : tables.tables()) {
    for (const CTableFrame* table : sheet) {
      if (CTableCell* cell = table->CellAt(0, 0)) {
        cell->Formula.clear();
        cell->ReplaceText("7");
        firsts.push_back(cell);
      }
    }
  }
  recalc.CellsChanged(firsts, ui, nullptr);
  return 0;
}
