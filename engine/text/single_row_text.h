// A one-row text box that grows with its text and never wraps. Its inner margins start at 0. It is
// stored as a frame in the layout of its own schema, which has no wrap block.
#pragma once

#include <memory>

#include "engine/text/text_frame.h"

namespace vantre {

class CSingleRowText : public CTextFrame {
  VANTRE_DECLARE_CLASS(CSingleRowText)

 public:
  CSingleRowText();
  explicit CSingleRowText(const CRect& rect);

  std::unique_ptr<CBasicObj> Clone() const override;

  // Layout gathers every run into the first row, measures it, grows the box (never shrinking it)
  // until the row fits inside the inner margins, centres the row vertically and places it by its
  // alignment.
  void ReflowFrom(TextHost& host, int row, bool followChain) override;
  void RepositionRows(TextHost& host, bool measure, int firstRow) override;
};

}  // namespace vantre
