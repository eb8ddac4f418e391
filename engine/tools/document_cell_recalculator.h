// The cell entry rules over the recalculation kept with a document.
#pragma once

#include "engine/tools/cell_entry.h"

namespace vantre {

class CVexaData;

class DocumentCellRecalculator : public CellRecalculator {
 public:
  // `document` outlives this object; its recalculation is reached anew on every call, so a document
  // that was opened again in place is followed.
  explicit DocumentCellRecalculator(CVexaData& document) : document_(document) {}

  void RecalculateCell(CTableCell& cell, TextHost* host) override;
  void CellChanged(CTableCell& cell, TextHost* host) override;

 private:
  CVexaData& document_;
};

}  // namespace vantre
