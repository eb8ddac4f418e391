// Undo of page changes: pages added or removed, and the sheet's page settings (page setup, page
// numbers, watermark, header and footer) restored from a copy.
#pragma once

#include <memory>
#include <utility>
#include <vector>

#include "engine/base/color.h"
#include "engine/undo/undo_manager.h"

namespace vantre {

class CTablePage;
class CWorkForm;

// Pages at their indexes on the sheet. Holding the pages themselves, the record puts them back
// (ascending indexes); holding only indexes, it takes those pages off (descending), keeping them
// for the opposite record. The page the change was made on becomes current again.
class PagePresenceRecord : public UndoRecord {
 public:
  using Removed = std::vector<std::pair<int, std::unique_ptr<CTablePage>>>;
  // Undoes pages added at `indexes`.
  static std::unique_ptr<PagePresenceRecord> ForAdded(std::vector<int> indexes);
  // Undoes pages taken off the sheet (index and page, ascending).
  static std::unique_ptr<PagePresenceRecord> ForRemoved(Removed removed);
  ~PagePresenceRecord() override;

  bool Execute(UndoManager& manager, UndoView& view, int mode) override;
  bool IsEmpty() const override { return indexes_.empty() && removed_.empty(); }

 private:
  std::vector<int> indexes_;
  Removed removed_;
};

// Takes the pages at `indexes` off the sheet (refusing the last page), last first, and answers
// them with their indexes, ascending; then the pages are renewed. The caller chooses the current
// page: one of those taken may have been current.
PagePresenceRecord::Removed TakePages(UndoView& view, std::vector<int> indexes);

// The page settings of a sheet as a copy: everything a sheet keeps but its pages, and the ruled
// lines of its body text. Executing it puts the copy in place and keeps the settings it replaces
// for the opposite record.
class SheetSettingsRecord : public UndoRecord {
 public:
  explicit SheetSettingsRecord(const CWorkForm& sheet);
  ~SheetSettingsRecord() override;

  bool Execute(UndoManager& manager, UndoView& view, int mode) override;

 private:
  std::unique_ptr<CWorkForm> copy_;
  int32_t row_lines_ = 0;
  COLORREF row_line_color_ = 0;
};

// Records the view's sheet settings as they are before a change, as one new undo step.
void RecordSheetSettings(UndoView& view, UndoManager& undo);

}  // namespace vantre
