/*
 * Sets up the one-row text box: the default constructor zeroes the left, top and right inner
 * margins that CTextObj's constructor widened, and Clone copies through the base.
 */
#include "engine/text/single_row_text.h"

namespace vantre {

VANTRE_IMPLEMENT_CLASS(CSingleRowText, CTextFrame, 2000);

CSingleRowText::CSingleRowText() {
  // The box hugs its one row.
  mutable_box_format().LeftMargin = 0;
  mutable_box_format().TopMargin = 0;
  mutable_box_format().RightMargin = 0;
}

CSingleRowText::CSingleRowText(const CRect& rect) : CSingleRowText() { rect_ = rect; }

std::unique_ptr<CBasicObj> CSingleRowText::Clone() const {
  auto copy = std::make_unique<CSingleRowText>();
  CopyBaseInto(*copy);
  return copy;
}

}  // namespace vantre
