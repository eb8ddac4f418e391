// Checks that an undo record's objects and pages still belong to the sheet before the record
// touches them. They compare addresses only, never reading through the pointers asked about, so a
// record that outlived its objects fails cleanly instead of using freed memory.
#pragma once

namespace vantre {

class CBasicObj;
class CTablePage;
class CWorkForm;

// Whether `object` is one of the sheet's page objects (at any depth of children), its header or
// its footer.
bool SheetHoldsObject(const CWorkForm& sheet, const CBasicObj* object);
// Whether `object` is carried by the sheet's body text: the object of a run (a table the text
// carries) or inside one (its cells).
bool SheetCarriesObject(const CWorkForm& sheet, const CBasicObj* object);
bool SheetHoldsPage(const CWorkForm& sheet, const CTablePage* page);
// Whether `page` is a page of the sheet and `object` lies directly in its object list.
bool PageHoldsObject(const CWorkForm& sheet, const CTablePage* page, const CBasicObj* object);
// Headers and footers belong to the sheet, not to a page: object commands leave them out.
bool IsHeaderOrFooter(const CWorkForm& sheet, const CBasicObj* object);

}  // namespace vantre
