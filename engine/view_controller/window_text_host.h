// The text host of a sheet's window. Layout works as without a window (the headless host's chain,
// wrap objects and revision colours), but only the pages in sight count as visible, so text on the
// others is laid out when it comes into view; repaints go to the view, and pages added at the end
// of the sheet make the view arrange its pages again.
#pragma once

#include "engine/model/headless_text_host.h"

namespace vantre {

class SheetController;

class WindowTextHost : public HeadlessTextHost {
 public:
  WindowTextHost(SheetController& view, CVexaData& document, FontMetrics& metrics);

  CTextObj* NextFrame(const CTextObj& frame, bool addPage) override;
  bool IsFrameVisible(const CTextObj& frame) const override;
  void InvalidatePageRect(const CTablePage* page, const CRect& rect) override;
  bool IsSelected(const CBasicObj* object) const override;
  // Pours the page's body frames again and repaints it.
  void RelayoutText(CTablePage* page) override;
  bool IsReadOnlyProtected() const override;

 private:
  SheetController& view_;
};

}  // namespace vantre
