// Writes documents the way older versions stored them, so that readers can be tested on the layouts
// the engine itself no longer writes. The layouts are written here from their field tables, apart
// from the engine's writers, so a reader is checked against an independent picture of each layout;
// with every layout at its newest the output is exactly the engine's own.
#pragma once

#include <cstdint>
#include <vector>

namespace vantre {
class CVexaData;
}

namespace vantre::samples {

struct StoredLayout {
  // Document record: 2000 lacks HeaderCode and SheetCounter, 2000 and 2001 lack FilePassword.
  uint16_t format_version = 2005;
  // Sheet record (CWorkForm), 2000..2005: each schema adds the fields of its row in the field
  // table.
  uint16_t work_form_schema = 2005;
  // Page record (CTablePage): 2002 has the body columns and two layer lists; 2001 one object list,
  // then the body columns; 2000 (and anything lower) the one list only.
  uint16_t table_page_schema = 2002;
  // Document information (CDocInfo): 2000 lacks InfoList and TrackRevisions, 2001 lacks InfoText2.
  uint16_t doc_info_schema = 2002;
};

// The document stream of `doc` in `layout`. Every field is stored as held, so a reader sees a value
// exactly where the layout has its cell: a ProtectMode stored under version 2000 reads back
// inverted, and a page of schema 2000 or 2001 keeps its objects in one list (they read back above
// the text). A schema above the newest writes the newest layout under that schema number. Other
// objects (body text, page objects) are written by their own classes.
std::vector<uint8_t> WriteWithLayout(CVexaData& doc, const StoredLayout& layout);

}  // namespace vantre::samples
