// The sheet's page settings as the page dialogs show and change them, which pages count as empty at
// the end, and renewing pages after pages or their settings changed.
#pragma once

#include <memory>
#include <vector>

#include "engine/base/page_choices.h"

namespace vantre {

class CBasicObj;
class CTablePage;
class CTextObj;
class CWorkForm;
class TextHost;

// The first body-text column of the first page, which keeps the ruled-line settings; null when
// there is none.
CTextObj* FirstColumn(const CWorkForm& sheet);

PageSetupChoice PageSetupOf(const CWorkForm& sheet);
// Stores the choice: size and orientation, margins (kept when they would leave less than 1 mm),
// the background (the colour, "none" stored as white, and `picture`, already made in the chosen
// mode; without one the sheet's own picture takes the chosen mode; no mode removes the picture),
// header and footer positions, columns (the
// spacing becomes 1 when the columns would not fit), the ruled lines of the body text; then the
// pages are renewed and their text laid out again with `host`.
void ApplyPageSetupChoice(CWorkForm& sheet, const PageSetupChoice& choice,
                          std::unique_ptr<CBasicObj> picture, TextHost* host);

PageNumberChoice PageNumbersOf(const CWorkForm& sheet);
// Stores the five settings (the first number kept within 0 .. kMaxFirstPageNumber) and numbers the
// pages again.
void ApplyPageNumberChoice(CWorkForm& sheet, const PageNumberChoice& choice, TextHost* host);

WatermarkChoice WatermarkOf(const CWorkForm& sheet);
void ApplyWatermarkChoice(CWorkForm& sheet, const WatermarkChoice& choice);

// A page with no object and no text in its columns.
bool PageIsEmpty(const CTablePage& page);
// The indexes of the empty pages at the end of the sheet, last first, never its first page.
std::vector<int> TrailingEmptyPages(const CWorkForm& sheet);

// After pages were added, removed or given another size: placements, columns, the body text's
// frame numbers, every object's page index and the page numbers follow.
void RenewPages(CWorkForm& sheet, TextHost* host);

}  // namespace vantre
