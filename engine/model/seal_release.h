// Whether the seals of a page or a sheet may leave it: a copy of the page or the sheet takes every
// seal along, so each seal with a password asks for it first. The copy is made only when all were
// given.
#pragma once

namespace vantre {

class CTablePage;
class CWorkForm;

// The page's objects and the objects its body text carries.
bool SealsLetPageGo(const CTablePage& page);
// Every page's, and those the header and footer carry.
bool SealsLetSheetGo(const CWorkForm& sheet);

}  // namespace vantre
