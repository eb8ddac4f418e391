// Laying out the text of pages, sheets and whole documents, and positions in the body text as
// linear offsets across the chain of body frames.
#pragma once

#include <cstdint>

#include "engine/text/text_pos.h"

namespace vantre {

class CTablePage;
class CVexaData;
class CWorkForm;
class TextHost;

// A position in a sheet's body text as the text tool keeps it: the frame's FlowIndex and the
// position inside that frame. A frame of -1 means none.
struct BodyTextPos {
  int32_t frame = -1;
  TextPos pos = kNoTextPos;
  friend bool operator==(const BodyTextPos&, const BodyTextPos&) = default;
};

// The stored bytes of the sheet's body text before `pos`, counted from the start of its first
// frame through every frame of the chain; -1 for no position or an unknown frame.
int64_t BodyTextOffset(const CWorkForm& sheet, const BodyTextPos& pos);
// The position of a body-text offset; on the boundary of two frames it is the end of the earlier.
// A negative offset answers no position.
BodyTextPos BodyTextPosition(const CWorkForm& sheet, int64_t offset);

// Pours again, from their first row, the body frames of `page` that need layout (the view calls
// it before painting a page). The text tool's caret and anchor, when given, are kept through their
// linear offsets.
void LayoutPage(TextHost& host, CTablePage& page, BodyTextPos* caret = nullptr,
                BodyTextPos* anchor = nullptr);

// What a page shows besides its own text: its page-number frame laid out when it waits for that,
// and the sheet's header and footer placed after their text (LayoutPage does it first).
void LayoutPageParts(TextHost& host, CTablePage& page);

// Pours the sheet's whole body text from its first frame, every frame once, then lays out the free
// text objects, header and footer.
void LayoutSheet(TextHost& host, CWorkForm& sheet);
// LayoutSheet for every sheet: what tools do before drawing or exporting a document.
void LayoutDocument(TextHost& host, CVexaData& document);

}  // namespace vantre
