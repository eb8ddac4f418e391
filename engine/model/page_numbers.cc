/*
 * Computes each page's number, the sheet's total and their text, places a number box, and builds
 * the per-page number frames. RenumberPages ties these together: for each page it gets the text
 * from PageNumberText and the box from PageNumberPlacement. It builds a one-row frame, lays it out
 * at once when a host is given, and removes the frame from pages without text. PageNumberOfObject
 * maps an object to its page's number separately, without the skip-first check.
 */
#include "engine/model/page_numbers.h"

#include <algorithm>
#include <array>
#include <memory>

#include "engine/base/gbk.h"
#include "engine/base/text_unit.h"
#include "engine/model/page_head_foot.h"
#include "engine/model/table_page.h"
#include "engine/model/work_form.h"
#include "engine/text/row_format.h"
#include "engine/text/sentence.h"
#include "engine/text/text_frame.h"
#include "engine/text/text_host.h"
#include "engine/text/text_row.h"

namespace vantre {
namespace {

// Picked by the sheet's PageNumFormat index; entry 0 is never used, since PageNumberText returns
// empty text for format 0.
struct NumberFormat {
  const char* alone;      // the number, %d
  const char* withTotal;  // the number and the total, %d and %s
};

// The form "1." takes the total text too, which is empty unless totals are shown.
constexpr std::array<NumberFormat, kPageNumberFormatCount> kFormats = {{
    {"", ""},
    {"%d", "%d/%s"},
    {"- %d -", "- %d/%s -"},
    {"%d.%s", "%d.%s"},
    {"( %d )", "( %d/%s )"},
    {"第 %d 页", "第 %d 页  共 %s 页"},
    {"·%d·", "·%d/%s·"},
}};

// Half the width of a number box, its height above the header position or below the footer's, and
// half its height beside the page's middle.
constexpr int32_t kBoxHalfWidth = 450;
constexpr int32_t kBoxHeight = 300;
constexpr int32_t kSideBoxHalfHeight = 112;

// Replaces the first %d with `number` and the first %s with `total`.
std::string Fill(std::string_view pattern, int64_t number, std::string_view total) {
  std::string out;
  // Every %d and %s is replaced, not only the first; other %-sequences and a trailing % are copied
  // as they are. Example: "- %d/%s -" with 3 and "12" gives "- 3/12 -".
  for (size_t i = 0; i < pattern.size(); ++i) {
    if (pattern[i] == '%' && i + 1 < pattern.size()) {
      if (pattern[i + 1] == 'd') {
        out += std::to_string(number);
        ++i;
        continue;
      }
      if (pattern[i + 1] == 's') {
        out += total;
        ++i;
        continue;
      }
    }
    out += pattern[i];
  }
  return out;
}

int Position(const CWorkForm& sheet) {
  const int32_t p = sheet.PageNumPos;
  // An out-of-range stored position falls back to the default.
  return p >= 0 && p < kPageNumberPositionCount ? p : kDefaultPageNumberPosition;
}

int64_t FooterExtra(const CWorkForm& sheet) {
  const auto* footer = DynamicCast<CPageHeadFoot>(sheet.Footer.get());
  // The extra applies only when a footer frame exists and the below-footer flag is set; its placed
  // height then pushes the bottom boxes below the footer.
  if (!footer || sheet.PageNumBelowFooter == 0) return 0;
  return HeadFootPlacement(sheet, *footer).Height();
}

CRect Box(int64_t left, int64_t top, int64_t right, int64_t bottom) {
  // Each edge is clamped on its own.
  return {ClampToDocument(left), ClampToDocument(top), ClampToDocument(right),
          ClampToDocument(bottom)};
}

std::unique_ptr<CTextFrame> NumberFrame(const PageNumberBox& place, const std::string& text) {
  auto frame = std::make_unique<CTextFrame>(place.box);
  // The alignment goes into the frame's default row format, which is then copied into the single
  // row; the run takes the default character format.
  frame->set_frame_kind(kFrameNone);
  frame->mutable_default_row_format().Alignment = place.alignment;
  auto row = std::make_unique<CTextRow>();
  row->mutable_format() = frame->default_row_format();
  auto run = std::make_unique<CSentence>(CRect{}, PlainToStored(text));
  run->mutable_format() = frame->default_char_format();
  row->AppendRun(std::move(run));
  frame->AppendRow(std::move(row));
  // This stays set when no host lays the frame out, so LayoutPageParts pours it later.
  frame->needs_first_layout = true;
  return frame;
}

}  // namespace

std::optional<int64_t> PageNumberOf(const CWorkForm& sheet, int pageIndex) {
  const bool skipFirst = sheet.PageNumSkipFirst != 0;
  // Example: start 1 with the first page skipped: page 0 has no number, and page 1 is 1. Without
  // skipping, page 0 is 1.
  if (skipFirst && pageIndex == 0) return std::nullopt;
  return int64_t{pageIndex} + sheet.PageNumStart - (skipFirst ? 1 : 0);
}

int64_t PageTotal(const CWorkForm& sheet) {
  // Example: 5 pages, start 1: total 5, or 4 when the first page is skipped; with start 3 and no
  // skipping, 7.
  return int64_t{sheet.PageCount()} + (sheet.PageNumSkipFirst != 0 ? 0 : 1) + sheet.PageNumStart -
         2;
}

std::string PageNumberText(const CWorkForm& sheet, int pageIndex) {
  const int32_t format = sheet.PageNumFormat;
  // Format 0 or an out-of-range format yields empty text, so RenumberPages removes the page's
  // frame.
  if (format <= 0 || format >= kPageNumberFormatCount) return {};
  const std::optional<int64_t> number = PageNumberOf(sheet, pageIndex);
  if (!number) return {};
  std::string total;
  // The total text stays empty when totals are off or the total is not positive.
  if (sheet.ShowTotalPages != 0 && PageTotal(sheet) > 0) total = std::to_string(PageTotal(sheet));
  const NumberFormat& f = kFormats[format];
  return Utf8ToGbk(Fill(sheet.ShowTotalPages != 0 ? f.withTotal : f.alone, *number, total));
}

PageNumberBox PageNumberPlacement(const CWorkForm& sheet, int64_t number) {
  const CRect area = sheet.PrintableRect();
  // c is the printable area's middle, m lies midway between the header position and the footer
  // line, and e is the footer line moved below the footer when asked.
  const int64_t l = area.left, r = area.right, c = (l + r) / 2;
  const int64_t h = sheet.PageHeadMargin;
  const int64_t b = int64_t{sheet.PageHeight} - sheet.PageFootMargin;
  const int64_t m = (h + b) / 2;
  const int64_t e = b + FooterExtra(sheet);
  int position = Position(sheet);
  // Position 8 alternates by the page number, not the index: even numbers go to the left edge (7),
  // odd ones to the right (6).
  if (position == 8) position = number % 2 == 0 ? 7 : 6;
  switch (position) {
    // Example: l=200 and r=1900 give c=1050, so a centred box spans 600 to 1500; header boxes end
    // at the header position, and footer boxes start at e.
    case 0: return {Box(l, h - kBoxHeight, l + 2 * kBoxHalfWidth, h), kAlignLeft};
    case 1: return {Box(c - kBoxHalfWidth, h - kBoxHeight, c + kBoxHalfWidth, h), kAlignCenter};
    case 2: return {Box(r - 2 * kBoxHalfWidth, h - kBoxHeight, r, h), kAlignRight};
    case 3: return {Box(l, e, l + 2 * kBoxHalfWidth, e + kBoxHeight), kAlignLeft};
    case 4: return {Box(c - kBoxHalfWidth, e, c + kBoxHalfWidth, e + kBoxHeight), kAlignCenter};
    case 6:
      return {
          Box(r - kBoxHalfWidth, m - kSideBoxHalfHeight, r + kBoxHalfWidth, m + kSideBoxHalfHeight),
          kAlignCenter};
    case 7:
      return {
          Box(l - kBoxHalfWidth, m - kSideBoxHalfHeight, l + kBoxHalfWidth, m + kSideBoxHalfHeight),
          kAlignCenter};
    default:  // 5, bottom right: as wide as it is high
      // Unlike the other corner boxes, this one is only kBoxHalfWidth wide.
      return {Box(r - kBoxHalfWidth, e, r, e + kBoxHalfWidth), kAlignRight};
  }
}

void RenumberPages(CWorkForm& sheet, TextHost* host) {
  for (int i = 0; i < sheet.PageCount(); ++i) {
    CTablePage* page = sheet.PageAt(i);
    const std::string text = PageNumberText(sheet, i);
    if (text.empty()) {
      page->set_page_number_frame(nullptr);
      continue;
    }
    // The dereference follows from non-empty text, which PageNumberText returns only when
    // PageNumberOf has a number.
    auto frame = NumberFrame(PageNumberPlacement(sheet, *PageNumberOf(sheet, i)), text);
    frame->SetPage(page, i);
    // Without a host the frame keeps needs_first_layout.
    if (host) frame->ReflowFrom(*host, 0, false);
    page->set_page_number_frame(std::move(frame));
  }
}

int64_t PageNumberOfObject(const CWorkForm& sheet, const CBasicObj& object) {
  const CBasicObj* top = object.TopLevel();
  // The top-level object's page is tried first, then a sheet-wide search; an object on neither
  // gives 0.
  int index = top && top->page() ? sheet.IndexOfPage(top->page()) : -1;
  if (index < 0) index = sheet.IndexOfPage(sheet.PageOfObject(&object));
  if (index < 0) return 0;
  // Page 0 of a sheet that skips its first page gives PageNumStart - 1 here.
  return int64_t{index} + sheet.PageNumStart - (sheet.PageNumSkipFirst != 0 ? 1 : 0);
}

}  // namespace vantre
