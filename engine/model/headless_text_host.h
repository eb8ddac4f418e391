// The text host of tools, tests and benchmarks: layout and painting without a window. Pages come
// from the document itself, the chain of body frames is the sheet's, pages are added at the end of
// the sheet when text overflows, and repainting does nothing.
#pragma once

#include <map>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "engine/text/text_host.h"

namespace vantre {

class CTablePage;
class CVexaData;
class CWorkForm;

class HeadlessTextHost : public TextHost {
 public:
  HeadlessTextHost(CVexaData& document, FontMetrics& metrics)
      : document_(document), metrics_(metrics) {}

  FontMetrics& Metrics() override { return metrics_; }
  // The objects of the text's page with a wrap mode, the text itself excluded; none for text inside
  // another object.
  std::vector<const CBasicObj*> WrapObjects(const CTextObj& text) override;
  // The next column of the page, else the first column of the next page that has one; with
  // `addPage` a new page at the end of the sheet when there is none.
  CTextObj* NextFrame(const CTextObj& frame, bool addPage) override;
  bool IsFrameVisible(const CTextObj& frame) const override;
  // Numbers the sheet's body frames again when pages were added since the last numbering.
  void RenumberChain(const CTextObj& frame) override;
  // From the "EmendStyle" elements of the document's revision styles (InfoText2); red when the
  // author has none.
  COLORREF RevisionColor(const std::string& author, int kind) const override;

  void InvalidatePageRect(const CTablePage*, const CRect&) override {}
  bool IsSelected(const CBasicObj*) const override { return false; }
  // Pours the body frames of `page` again.
  void RelayoutText(CTablePage* page) override;
  bool IsReadOnlyProtected() const override { return false; }
  void SetModified() override;

  // Visibility of pages: all pages are visible until HideAllPages; then only the pages marked
  // visible are.
  void ShowAllPages();
  void HideAllPages();
  void SetPageVisible(const CTablePage* page, bool visible);

  // Pages this host added at the ends of sheets.
  int pages_added() const { return pages_added_; }

 private:
  struct RevisionStyle {
    COLORREF insert_color;
    COLORREF delete_color;
  };
  void ParseRevisionStyles() const;

  CVexaData& document_;
  FontMetrics& metrics_;
  bool all_visible_ = true;
  std::set<const CTablePage*> visible_;
  // Sheets that grew pages since they were last numbered, with the first page added: the pages
  // before it keep their numbers.
  std::map<const CWorkForm*, int> renumber_;
  int pages_added_ = 0;
  mutable std::string parsed_styles_text_;
  mutable bool styles_parsed_ = false;
  mutable std::map<std::string, RevisionStyle> styles_;
};

}  // namespace vantre
