// What a page object needs from the view it is shown in. The view layer implements it; headless
// tools and tests pass null or a recording double. Every call is made with a possibly null view.
#pragma once

#include "engine/base/geometry.h"

namespace vantre {

class CBasicObj;
class CTablePage;

class ObjectView {
 public:
  virtual ~ObjectView() = default;
  // Repaints `rect`, given in the units of `page` (0.1 mm).
  virtual void InvalidatePageRect(const CTablePage* page, const CRect& rect) = 0;
  virtual bool IsSelected(const CBasicObj* object) const = 0;
  // Lays the body text of `page` out again after an object that text wraps around changed.
  virtual void RelayoutText(CTablePage* page) = 0;
  // Read-only protection of the document (ProtectMode 1 with the view's protection on).
  virtual bool IsReadOnlyProtected() const = 0;
  virtual void SetModified() = 0;
};

}  // namespace vantre
