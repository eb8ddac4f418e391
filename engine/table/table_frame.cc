/*
 * Makes, tears down, copies, stores and names tables. The grid constructor adds cells one column
 * at a time and then rebuilds the row and column index. Loading reads the rows, checks each cell
 * they bring, takes the cell into the table's ownership, reads whichever border and format fields
 * the record's schema carries, and rebuilds the index last. Copying drops the table's own cells
 * and index, then clones the other table's cells in row order through AddCell. TableName falls
 * back to a numbered name when no name is stored.
 */
#include "engine/table/table_frame.h"

#include <cstdio>

#include "engine/storage/archive.h"

namespace vantre {

// A table names the plain object as its base class: a kind-of test for filled objects is false
// for it, and code that looks for tables asks for the table class itself.
VANTRE_IMPLEMENT_CLASS(CTableFrame, CBasicObj, 2003);

namespace {
// Schema numbers gate the fields a record carries; reading rejects any record below the first or
// above the newest.
constexpr int kFirstTableSchema = 2000;
constexpr int kSchemaWithAutoFormat = 2001;
constexpr int kSchemaWithWrapBlock = 2002;
constexpr int kSchemaWithName = 2003;
// Cell edges beyond this cannot come from any page; arithmetic on them must not overflow.
constexpr int32_t kMostCellCoordinate = 1000000;
}  // namespace

CTableFrame::CTableFrame() = default;

CTableFrame::CTableFrame(const CRect& rect, int rowCount, int columnCount) : CFilledObj(rect) {
  borderWidth = 2;
  if (rowCount <= 0 || columnCount <= 0) return;
  // For example, a rect 1000 wide with 3 columns gives cells 333 wide spanning 0-333, 333-666 and
  // 666-999, dropping the remainder of 1.
  const int32_t cellWidth = rect.Width() / columnCount;
  const int32_t cellHeight = rect.Height() / rowCount;
  for (int c = 0; c < columnCount; ++c) {
    for (int r = 0; r < rowCount; ++r) {
      AddCell(std::make_unique<CTableCell>(
          CRect{c * cellWidth, r * cellHeight, (c + 1) * cellWidth, (r + 1) * cellHeight}));
    }
  }
  // RebuildIndex resets the table's size from its largest cell edges, so in that example the table
  // ends up 999 wide.
  RebuildIndex();
}

CTableFrame::~CTableFrame() {
  // Selection and focus point into the cells; drop them before the cells go.
  selectedCells.clear();
  activeCell = nullptr;
  // Rows and columns hold raw pointers into cells_, so they are cleared before the cells they
  // point to.
  rows_.clear();
  columns_.clear();
  cells_.clear();
}

void CTableFrame::Serialize(CArchive& ar) {
  // Storing uses the class's own schema, so a stored record always carries every field gated
  // below.
  const int schema = ar.IsLoading() ? ar.GetObjectSchema() : kClass.schema;
  if (schema < kFirstTableSchema || schema > kSchemaWithName) {
    throw ArchiveError(ArchiveCause::BadFormat, "table record of an unknown layout");
  }
  CFilledObj::Serialize(ar);
  // Only the rows are written: cells travel inside their rows, and columns are derived again on
  // loading.
  if (ar.IsStoring()) {
    ar.SerializeArray(rows_);
  } else {
    selectedCells.clear();
    activeCell = nullptr;
    rows_.clear();
    columns_.clear();
    cells_.clear();
    ar.SerializeArray(rows_);
    // Null row entries read from the archive are dropped before their cells are taken.
    std::erase(rows_, nullptr);
    for (auto& rc : rows_) {
      // Each row hands over its loaded cells: cells_ owns them, while the row's cells list keeps
      // raw pointers to them.
      for (auto& cell : rc->TakeLoadedCells()) {
        CheckLoadedCell(*cell);
        cell->SetParent(this);
        rc->cells.push_back(cell.get());
        cells_.push_back(std::move(cell));
      }
    }
  }
  // The order of these calls is the record layout; reading and writing share it, so it must not
  // change.
  for (int32_t& flag : borderVisible) ar.DWord(flag);
  ar.DWord(borderStyle);
  ar.DWord(borderColour);
  ar.DWord(borderWidth);
  ar.Word(tableNumber);
  // Fields newer than the record's schema are not read and keep the values they had.
  if (schema >= kSchemaWithAutoFormat) ar.DWord(autoFormat);
  if (schema >= kSchemaWithWrapBlock) SerializeWrapBlock(ar);
  if (schema >= kSchemaWithName) ar.Text(tableName);
  // The index is rebuilt only after everything is read, so rows, columns and the table's size come
  // from the loaded cell rectangles.
  if (ar.IsLoading()) RebuildIndex();
}

void CTableFrame::CheckLoadedCell(const CTableCell& cell) {
  const CRect r = cell.GetRect();
  // For example, a cell (10, 0, 10, 50) has zero width and is rejected, as is one with a right
  // edge of 1000001.
  if (r.left < 0 || r.top < 0 || r.right <= r.left || r.bottom <= r.top ||
      r.right > kMostCellCoordinate || r.bottom > kMostCellCoordinate) {
    throw ArchiveError(ArchiveCause::BadFormat, "table cell outside the table");
  }
}

std::unique_ptr<CBasicObj> CTableFrame::Clone() const {
  auto copy = std::make_unique<CTableFrame>();
  CopyBaseInto(*copy);
  return copy;
}

void CTableFrame::CopyFrom(const CBasicObj& other) {
  CBasicObj::CopyFrom(other);
  const auto* table = DynamicCast<CTableFrame>(&other);
  // A non-table source or a copy onto itself stops after the base copy; a self-copy would
  // otherwise clear the very cells it reads.
  if (!table || table == this) return;
  table->CopyFillInto(*this);
  autoFormat = table->autoFormat;
  borderVisible = table->borderVisible;
  borderStyle = table->borderStyle;
  borderColour = table->borderColour;
  borderWidth = table->borderWidth;
  selectedCells.clear();
  activeCell = nullptr;
  rows_.clear();
  columns_.clear();
  cells_.clear();
  // This fresh stamp matters when the source has no cells, since AddCell then never runs to change
  // it.
  structure_stamp_ = NextStructureStamp();
  for (const auto& rc : table->rows_) {
    for (const CTableCell* cell : rc->cells) {
      // Clone answers a CBasicObj, so the pointer is cast back to a cell before AddCell enters it
      // into the rows and columns.
      std::unique_ptr<CBasicObj> copy = cell->Clone();
      AddCell(std::unique_ptr<CTableCell>(static_cast<CTableCell*>(copy.release())));
    }
  }
}

std::string CTableFrame::TableName() const {
  if (!tableName.empty()) return tableName;
  // For example, tableNumber 7 with no name gives "Tab7"; 16 bytes hold "Tab" followed by any
  // int16 value.
  char buffer[16];
  std::snprintf(buffer, sizeof buffer, "Tab%d", tableNumber);
  return buffer;
}

}  // namespace vantre
