// Page numbers of a sheet: the number each page shows, the text it is written as, the box it sits
// in, and the frames every page keeps for them.
#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "engine/base/geometry.h"
#include "engine/base/page_choices.h"

namespace vantre {

class CBasicObj;
class CWorkForm;
class TextHost;

// The formats and positions are those the page-number dialog lists (page_choices.h); a stored
// format outside them shows no number, a stored position outside them counts as the default.

// The number of the page at `pageIndex`: counted from the first page number, the first page left
// out when it is unnumbered. The unnumbered first page itself answers nothing.
std::optional<int64_t> PageNumberOf(const CWorkForm& sheet, int pageIndex);
// The number of the last page, which the total shows; the formulas' page total is this value.
int64_t PageTotal(const CWorkForm& sheet);
// What the page at `pageIndex` shows (GBK), empty for no number.
std::string PageNumberText(const CWorkForm& sheet, int pageIndex);

struct PageNumberBox {
  CRect box;
  int32_t alignment = 0;  // a RowAlignment
};
// Where `number` goes on the sheet's pages.
PageNumberBox PageNumberPlacement(const CWorkForm& sheet, int64_t number);

// Gives every page of the sheet a fresh page-number frame (none where no number shows), laid out
// with `host` when given, otherwise at the next layout of its page. Leaves the document's modified
// flag as it was: the frames are made from the settings, never stored.
void RenumberPages(CWorkForm& sheet, TextHost* host);

// The page number of the page `object` lies on, for the formulas: the page's index plus the first
// page number, one less when the first page is unnumbered; 0 when the object is on no page.
int64_t PageNumberOfObject(const CWorkForm& sheet, const CBasicObj& object);

}  // namespace vantre
