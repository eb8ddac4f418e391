// The page commands of the view beyond its command ids: what the document component calls
// directly.
#pragma once

namespace vantre {

class SheetController;

// Deletes the empty pages at the end of the sheet as one undoable step and lays the text out
// again. Refused (false) while the document is protected; a sheet without such pages is left as
// it is.
bool DeleteTrailingEmptyPages(SheetController& v);

}  // namespace vantre
