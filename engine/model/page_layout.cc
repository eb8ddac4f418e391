#include "engine/model/page_layout.h"

#include <algorithm>
#include <vector>

#include "engine/model/page_head_foot.h"
#include "engine/model/page_numbers.h"
#include "engine/model/table_page.h"
#include "engine/model/vexa_data.h"
#include "engine/model/work_form.h"
#include "engine/seals/seal.h"
#include "engine/table/table_frame.h"
#include "engine/text/layout/linear_offset.h"
#include "engine/text/layout/text_layout.h"
#include "engine/text/text_obj.h"

namespace vantre {
namespace {

template <typename Visit>
void ForEachFrame(const CWorkForm& sheet, Visit&& visit) {
  for (const auto& page : sheet.pages()) {
    for (const auto& frame : page->text_flow()) {
      if (!visit(*frame)) return;
    }
  }
}

void LayOutFreeText(TextHost& host, CBasicObj* object) {
  if (auto* text = DynamicCast<CTextObj>(object)) text->ReflowFrom(host, 0, false);
  if (auto* table = DynamicCast<CTableFrame>(object)) table->LayoutCells(host);
  if (auto* seal = DynamicCast<CSeal>(object)) seal->LayOutTexts(host);
}

// The tables a body-text column carries keep their size whatever their cells hold, so their cells
// can be laid out before or after the column.
void LayOutCarriedTables(TextHost& host, const CTextObj& text) {
  for (const auto& row : text.rows()) {
    for (const auto& run : row->runs()) {
      if (auto* table = DynamicCast<CTableFrame>(run->mutable_format().FollowObj.get()))
        table->LayoutCells(host);
    }
  }
}

}  // namespace

int64_t BodyTextOffset(const CWorkForm& sheet, const BodyTextPos& pos) {
  if (pos.frame < 0) return -1;
  int64_t start = 0;
  int64_t found = -1;
  ForEachFrame(sheet, [&](const CTextObj& frame) {
    if (frame.flow_index() == pos.frame) {
      const int64_t inside = LinearOffset(frame, pos.pos);
      found = inside < 0 ? -1 : start + inside;
      return false;
    }
    start += TextLength(frame);
    return true;
  });
  return found;
}

BodyTextPos BodyTextPosition(const CWorkForm& sheet, int64_t offset) {
  if (offset < 0) return {};
  BodyTextPos result;
  int64_t start = 0;
  ForEachFrame(sheet, [&](const CTextObj& frame) {
    const int64_t length = TextLength(frame);
    // The first frame answers even when empty; later empty frames never hold a boundary.
    if (result.frame < 0 || length > 0) {
      result.frame = frame.flow_index();
      result.pos = PositionAtOffset(frame, std::min(offset - start, length));
    }
    if (offset - start <= length && length > 0) return false;
    start += length;
    return true;
  });
  return result;
}

void LayoutPageParts(TextHost& host, CTablePage& page) {
  if (CTextObj* number = page.page_number_frame(); number && number->needs_first_layout)
    number->ReflowFrom(host, 0, false);
  // Header and footer follow their text's height, which editing may have changed.
  if (CWorkForm* sheet = page.sheet()) PlaceHeadFoots(*sheet, nullptr);
}

void LayoutPage(TextHost& host, CTablePage& page, BodyTextPos* caret, BodyTextPos* anchor) {
  LayoutPageParts(host, page);
  std::vector<CTextObj*> waiting;
  for (const auto& frame : page.text_flow()) {
    if (frame->needs_first_layout) waiting.push_back(frame.get());
  }
  if (waiting.empty()) return;
  CWorkForm* sheet = page.sheet();
  const int64_t caretOffset = caret && sheet ? BodyTextOffset(*sheet, *caret) : -1;
  const int64_t anchorOffset = anchor && sheet ? BodyTextOffset(*sheet, *anchor) : -1;
  for (CTextObj* frame : waiting) {
    // Pouring an earlier column may already have laid this one out.
    if (frame->needs_first_layout) frame->ReflowFrom(host, 0, false);
  }
  if (sheet && caretOffset >= 0) *caret = BodyTextPosition(*sheet, caretOffset);
  if (sheet && anchorOffset >= 0) *anchor = BodyTextPosition(*sheet, anchorOffset);
}

void LayoutSheet(TextHost& host, CWorkForm& sheet) {
  for (const auto& page : sheet.pages()) {
    if (!page->text_flow().empty()) {
      LayoutBodyChain(host, *page->text_flow().front());
      break;
    }
  }
  // Pages added by the chain have no objects of their own.
  for (int p = 0; p < sheet.PageCount(); ++p) {
    for (const auto& object : sheet.PageAt(p)->objects()) LayOutFreeText(host, object.get());
    for (const auto& frame : sheet.PageAt(p)->text_flow()) LayOutCarriedTables(host, *frame);
  }
  PlaceHeadFoots(sheet, &host);
  // The chain may have added pages: every page's number and the total follow.
  RenumberPages(sheet, &host);
  for (CBasicObj* other : {sheet.Header.get(), sheet.Footer.get()}) {
    if (!DynamicCast<CPageHeadFoot>(other)) LayOutFreeText(host, other);
  }
}

void LayoutDocument(TextHost& host, CVexaData& document) {
  for (const auto& sheet : document.sheets()) LayoutSheet(host, *sheet);
}

}  // namespace vantre
