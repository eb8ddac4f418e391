/*
 * Page-level undo. PagePresenceRecord switches between two forms: holding removed pages, it
 * inserts them back in ascending order and pushes a ForAdded record of their indexes; holding
 * indexes only, it takes those pages through TakePages and pushes a ForRemoved record.
 * SheetSettingsRecord keeps a copy of the sheet and swaps it in, with its opposite copying the
 * present sheet first. Both record kinds renew the pages and mark the view modified afterwards.
 */
#include "engine/undo/page_records.h"

#include <algorithm>

#include "engine/model/page_setup.h"
#include "engine/model/table_page.h"
#include "engine/model/work_form.h"
#include "engine/text/text_obj.h"
#include "engine/undo/undo_view.h"

namespace vantre {
namespace {

void AfterPagesChanged(UndoView& view) {
  RenewPages(view.Sheet(), view.LayoutHost());
  view.SetModified();
}

}  // namespace

std::unique_ptr<PagePresenceRecord> PagePresenceRecord::ForAdded(std::vector<int> indexes) {
  auto record = std::unique_ptr<PagePresenceRecord>(new PagePresenceRecord());
  // Sorted ascending so that the later removal can take the pages in a known order.
  std::sort(indexes.begin(), indexes.end());
  record->indexes_ = std::move(indexes);
  return record;
}

std::unique_ptr<PagePresenceRecord> PagePresenceRecord::ForRemoved(Removed removed) {
  auto record = std::unique_ptr<PagePresenceRecord>(new PagePresenceRecord());
  // Sorted by index only, because Execute reinserts in ascending order.
  std::sort(removed.begin(), removed.end(),
            [](const auto& a, const auto& b) { return a.first < b.first; });
  record->removed_ = std::move(removed);
  return record;
}

PagePresenceRecord::~PagePresenceRecord() = default;

PagePresenceRecord::Removed TakePages(UndoView& view, std::vector<int> indexes) {
  CWorkForm& sheet = view.Sheet();
  // Removed from the highest index down, so that removing one page never shifts an index still to
  // come. Example: for {1,3}, removing 1 first would move the page at 3 to 2.
  std::sort(indexes.rbegin(), indexes.rend());
  PagePresenceRecord::Removed removed;
  for (int index : indexes) {
    std::unique_ptr<CTablePage> page;
    sheet.RemovePage(sheet.PageAt(index), &page);
    // An index for which RemovePage hands back no page is left out of the answer.
    if (!page) continue;
    removed.emplace_back(index, std::move(page));
  }
  // Reversed to ascending order, which is the order ForRemoved and Execute expect.
  std::reverse(removed.begin(), removed.end());
  if (!removed.empty()) AfterPagesChanged(view);
  return removed;
}

bool PagePresenceRecord::Execute(UndoManager& manager, UndoView& view, int mode) {
  CWorkForm& sheet = view.Sheet();
  if (!removed_.empty()) {
    std::vector<int> indexes;
    CTablePage* current = nullptr;
    // Ascending insertion restores each index exactly. Example: pages removed from 1 and 3 go back
    // at 1, and then at 3 with page 1 already in place.
    for (auto& [index, page] : removed_) {
      indexes.push_back(index);
      current = sheet.InsertPage(index, std::move(page));
    }
    removed_.clear();
    AfterPagesChanged(view);
    view.ClearSelection();
    // The last page inserted becomes current.
    view.SetCurrentPage(current);
    manager.Push(mode, ForAdded(std::move(indexes)));
    return true;
  }
  view.ClearSelection();
  Removed removed = TakePages(view, indexes_);
  // If no page was taken, nothing is pushed and the step fails.
  if (removed.empty()) return false;
  // The page before the first removed one becomes current, or page 0. Example: after removing
  // pages 0 and 2, page 0 is current.
  view.SetCurrentPage(sheet.PageAt(std::max(removed.front().first - 1, 0)));
  manager.Push(mode, ForRemoved(std::move(removed)));
  return true;
}

SheetSettingsRecord::SheetSettingsRecord(const CWorkForm& sheet)
    : copy_(std::make_unique<CWorkForm>()) {
  // The ruled lines live in the first column's box format rather than in the sheet, so they are
  // kept apart from the copy.
  copy_->CopyFrom(sheet);
  if (const CTextObj* column = FirstColumn(sheet)) {
    row_lines_ = column->box_format().RowLines;
    row_line_color_ = column->box_format().RowLineColor;
  }
}

SheetSettingsRecord::~SheetSettingsRecord() = default;

bool SheetSettingsRecord::Execute(UndoManager& manager, UndoView& view, int mode) {
  CWorkForm& sheet = view.Sheet();
  // The opposite record copies the sheet before it is overwritten.
  auto opposite = std::make_unique<SheetSettingsRecord>(sheet);
  view.ClearSelection();
  // What the sheet keeps besides its page settings stays as it is now.
  const std::string name = sheet.SheetName, password = sheet.SheetPassword;
  const int32_t zoomMode = sheet.ZoomMode, zoomPercent = sheet.ZoomPercent;
  const int32_t counter = sheet.ObjectCounter;
  sheet.CopyFrom(*copy_);
  sheet.SheetName = name;
  sheet.SheetPassword = password;
  sheet.ZoomMode = zoomMode;
  sheet.ZoomPercent = zoomPercent;
  sheet.ObjectCounter = counter;
  // Moved rather than copied: the header and footer come back as the very objects they were.
  sheet.BackPicture = std::move(copy_->BackPicture);
  sheet.Header = std::move(copy_->Header);
  sheet.Footer = std::move(copy_->Footer);
  // Without a first column, the kept ruled lines are not applied.
  if (CTextObj* column = FirstColumn(sheet)) {
    column->mutable_box_format().RowLines = row_lines_;
    column->mutable_box_format().RowLineColor = row_line_color_;
  }
  RenewPages(sheet, view.LayoutHost());
  view.SetModified();
  manager.Push(mode, std::move(opposite));
  return true;
}

void RecordSheetSettings(UndoView& view, UndoManager& undo) {
  undo.Push(UndoManager::kPushNewAction, std::make_unique<SheetSettingsRecord>(view.Sheet()));
}

}  // namespace vantre
