/*
 * Swaps the sheet's background picture with the one a record holds. The record pushed in return
 * holds the picture swapped out, so undo and redo keep trading the same two pictures.
 * ReplacePageBackground makes the first swap and pushes the first record of the chain.
 */
#include "engine/undo/page_background_record.h"

#include <utility>

#include "engine/model/table_page.h"
#include "engine/model/work_form.h"
#include "engine/objects/basic_obj.h"
#include "engine/undo/undo_view.h"

namespace vantre {
namespace {

// Puts `picture` in place and answers the one it replaces; the background shows on every page.
std::unique_ptr<CBasicObj> SwapBackground(UndoView& view, std::unique_ptr<CBasicObj> picture) {
  CWorkForm& sheet = view.Sheet();
  // The old picture is moved out before SetBackPicture, so it is handed back rather than
  // destroyed.
  std::unique_ptr<CBasicObj> old = std::move(sheet.BackPicture);
  sheet.SetBackPicture(std::move(picture));
  // The full page rectangle of every page is invalidated, since the background shows on each one.
  for (const auto& page : sheet.pages())
    view.InvalidatePageRect(page.get(), {0, 0, sheet.PageWidth, sheet.PageHeight});
  view.SetModified();
  return old;
}

}  // namespace

PageBackgroundRecord::PageBackgroundRecord(std::unique_ptr<CBasicObj> previous)
    : previous_(std::move(previous)) {}

PageBackgroundRecord::~PageBackgroundRecord() = default;

bool PageBackgroundRecord::Execute(UndoManager& manager, UndoView& view, int mode) {
  // previous_ is moved into the swap, which leaves this record holding null afterwards.
  manager.Push(mode,
               std::make_unique<PageBackgroundRecord>(SwapBackground(view, std::move(previous_))));
  return true;
}

void ReplacePageBackground(UndoView& view, UndoManager& undo, std::unique_ptr<CBasicObj> picture) {
  // kPushNewAction starts a new undo step rather than joining the one before.
  undo.Push(UndoManager::kPushNewAction,
            std::make_unique<PageBackgroundRecord>(SwapBackground(view, std::move(picture))));
}

}  // namespace vantre
