// What text layout and painting need from the view they run in. The view implements it for the
// window; the model's headless host serves tools and tests. The text layer reaches pages, page
// objects and the body-text chain only through here, so that it stays below the document model.
#pragma once

#include <string>
#include <vector>

#include "engine/base/color.h"
#include "engine/objects/object_view.h"

namespace vantre {

class CBasicObj;
class CTextObj;
class FontMetrics;

class TextHost : public ObjectView {
 public:
  // Character widths at the reference resolution.
  virtual FontMetrics& Metrics() = 0;
  // The objects of `text`'s page that text wraps around (RoundType not 0), `text` itself excluded;
  // empty for text that belongs to another object (a cell, a group member).
  virtual std::vector<const CBasicObj*> WrapObjects(const CTextObj& text) = 0;
  // The body frame after `frame` in its sheet's chain. When there is none and `addPage` is set, a
  // page is added at the end of the sheet and its first frame answered.
  virtual CTextObj* NextFrame(const CTextObj& frame, bool addPage) = 0;
  // Whether the page of `frame` is shown (its text is laid out at once rather than marked).
  virtual bool IsFrameVisible(const CTextObj& frame) const = 0;
  // Numbers the sheet's body frames again after frames were added or emptied.
  virtual void RenumberChain(const CTextObj& frame) = 0;
  // Revision colour of `author` for a deletion (kind 1) or insertion (kind 2); red when the
  // document gives none.
  virtual COLORREF RevisionColor(const std::string& author, int kind) const = 0;
};

}  // namespace vantre
