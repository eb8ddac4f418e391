/*
 * Pointer membership tests over one sheet. HoldsWithin is the recursive search shared by both
 * sheet-wide checks: SheetHoldsObject runs it below each page object, and SheetCarriesObject runs
 * it below each inline object of the body text's runs. PageHoldsObject and SheetHoldsPage look
 * only at direct list membership.
 */
#include "engine/undo/object_presence.h"

#include "engine/model/table_page.h"
#include "engine/model/work_form.h"
#include "engine/table/table_frame.h"
#include "engine/text/sentence.h"
#include "engine/text/text_obj.h"
#include "engine/text/text_row.h"

namespace vantre {

namespace {

// Depth-first search through children, then, for a table, through its cells and everything below
// them. It returns at the first match, and it walks the whole tree when there is none.
bool HoldsWithin(const CBasicObj& owner, const CBasicObj* object) {
  for (const auto& child : owner.children()) {
    if (child.get() == object || HoldsWithin(*child, object)) return true;
  }
  // A table owns its cells outside its children.
  if (const auto* table = DynamicCast<CTableFrame>(&owner)) {
    for (const auto& cell : table->cells()) {
      if (cell.get() == object || HoldsWithin(*cell, object)) return true;
    }
  }
  return false;
}

}  // namespace

bool SheetHoldsObject(const CWorkForm& sheet, const CBasicObj* object) {
  if (!object) return false;
  // The header and footer are tested first because they lie on no page.
  if (IsHeaderOrFooter(sheet, object)) return true;
  for (const auto& page : sheet.pages()) {
    for (const auto& o : page->objects()) {
      if (o.get() == object || HoldsWithin(*o, object)) return true;
    }
  }
  return false;
}

bool SheetCarriesObject(const CWorkForm& sheet, const CBasicObj* object) {
  if (!object) return false;
  for (const auto& page : sheet.pages()) {
    // Each page's text flow is walked frame by frame, row by row and run by run. Runs with no
    // inline object are skipped.
    for (const auto& frame : page->text_flow()) {
      for (const auto& row : frame->rows()) {
        for (const auto& run : row->runs()) {
          const CBasicObj* carried = run->inline_object();
          if (carried && (carried == object || HoldsWithin(*carried, object))) return true;
        }
      }
    }
  }
  return false;
}

bool SheetHoldsPage(const CWorkForm& sheet, const CTablePage* page) {
  // A null page is rejected before IndexOfPage is called. A negative index means the page is not
  // on the sheet.
  return page && sheet.IndexOfPage(page) >= 0;
}

bool PageHoldsObject(const CWorkForm& sheet, const CTablePage* page, const CBasicObj* object) {
  // Only the page's own list is checked, so an object nested in a group on that page answers false
  // here even though SheetHoldsObject answers true.
  return object && SheetHoldsPage(sheet, page) && page->IndexOfObject(object) >= 0;
}

bool IsHeaderOrFooter(const CWorkForm& sheet, const CBasicObj* object) {
  return object && (object == sheet.Header.get() || object == sheet.Footer.get());
}

}  // namespace vantre
