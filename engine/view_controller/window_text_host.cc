/*
 * Layout is left to the headless host. This class adds the view's side: a frame counts as visible
 * only when its page is shown, repaints and selection queries go to the view, and the view
 * rearranges its pages when chaining text adds pages.
 */
#include "engine/view_controller/window_text_host.h"

#include "engine/model/table_page.h"
#include "engine/model/work_form.h"
#include "engine/text/text_obj.h"
#include "engine/view_controller/sheet_controller.h"

namespace vantre {

WindowTextHost::WindowTextHost(SheetController& view, CVexaData& document, FontMetrics& metrics)
    : HeadlessTextHost(document, metrics), view_(view) {}

CTextObj* WindowTextHost::NextFrame(const CTextObj& frame, bool addPage) {
  // Comparing pages_added before and after tells whether this one step appended pages, so
  // OnPagesAdded fires only then.
  const int before = pages_added();
  CTextObj* next = HeadlessTextHost::NextFrame(frame, addPage);
  if (pages_added() != before) view_.OnPagesAdded();
  return next;
}

bool WindowTextHost::IsFrameVisible(const CTextObj& frame) const {
  return view_.IsPageShown(frame.page());
}

void WindowTextHost::InvalidatePageRect(const CTablePage* page, const CRect& rect) {
  view_.InvalidatePageRect(page, rect);
}

bool WindowTextHost::IsSelected(const CBasicObj* object) const { return view_.IsSelected(object); }

void WindowTextHost::RelayoutText(CTablePage* page) {
  if (!page) return;
  HeadlessTextHost::RelayoutText(page);
  const CWorkForm* sheet = page->sheet();
  // Repaints the whole page, from the origin to the sheet's page size; a page with no sheet is
  // laid out again but not repainted.
  if (sheet) view_.InvalidatePageRect(page, {0, 0, sheet->PageWidth, sheet->PageHeight});
}

bool WindowTextHost::IsReadOnlyProtected() const { return view_.IsReadOnlyProtected(); }

}  // namespace vantre
