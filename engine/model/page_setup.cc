/*
 * Moves the sheet's page settings to and from the dialogs' choice structures, bounding values as
 * they are stored. Page-setup changes pass through RenewPages and page-number changes through
 * RenumberPages. Watermark changes only store fields and neither renew nor renumber.
 */
#include "engine/model/page_setup.h"

#include <algorithm>

#include "engine/model/page_layout.h"
#include "engine/model/page_numbers.h"
#include "engine/model/table_page.h"
#include "engine/model/work_form.h"
#include "engine/pictures/image.h"
#include "engine/text/layout/linear_offset.h"
#include "engine/text/text_obj.h"

namespace vantre {
// Null when the sheet has no first page or that page has no text columns.
CTextObj* FirstColumn(const CWorkForm& sheet) {
  const CTablePage* first = sheet.PageAt(0);
  return first && !first->text_flow().empty() ? first->text_flow().front().get() : nullptr;
}

PageSetupChoice PageSetupOf(const CWorkForm& sheet) {
  PageSetupChoice c;
  c.width = sheet.PageWidth;
  c.height = sheet.PageHeight;
  c.orientation = IsLandscape(sheet.PageOrient) ? kLandscape : kPortrait;
  c.left = sheet.PageLeftMargin;
  c.top = sheet.PageTopMargin;
  c.right = sheet.PageRightMargin;
  c.bottom = sheet.PageBottomMargin;
  c.header = sheet.PageHeadMargin;
  c.footer = sheet.PageFootMargin;
  c.columns = sheet.TextColumnCount();
  c.column_spacing = sheet.PageColInterval;
  c.back_color = sheet.BackColor == kNoColor ? 0x00FFFFFF : sheet.BackColor;
  // The choice counts picture modes from one, leaving the choice's own default when the sheet has
  // no picture.
  if (const auto* picture = DynamicCast<CImage>(sheet.BackPicture.get()))
    c.picture_mode = picture->picture_mode() + 1;
  if (const CTextObj* column = FirstColumn(sheet)) {
    c.ruled_lines = column->box_format().RowLines != 0;
    c.ruled_line_color = column->box_format().RowLineColor;
  }
  return c;
}

void ApplyPageSetupChoice(CWorkForm& sheet, const PageSetupChoice& c,
                          std::unique_ptr<CBasicObj> picture, TextHost* host) {
  // A page needs some size: nothing below 1 mm divides or draws sensibly.
  sheet.PageOrient = IsLandscape(c.orientation) ? kLandscape : kPortrait;
  // Sizes below 10 are raised to 10, so a width of 4 is stored as 10.
  sheet.PageWidth = std::max(c.width, 10);
  sheet.PageHeight = std::max(c.height, 10);
  sheet.SetMargins(c.left, c.top, c.right, c.bottom);
  sheet.BackColor = c.back_color == kNoColor ? 0x00FFFFFF : c.back_color;
  // No mode removes the picture; otherwise a new picture replaces the old one, and only when none
  // was given does the existing picture change its mode.
  if (c.picture_mode == kBackgroundNone) {
    sheet.SetBackPicture(nullptr);
  } else if (picture) {
    sheet.SetBackPicture(std::move(picture));
  } else if (auto* kept = DynamicCast<CImage>(sheet.BackPicture.get())) {
    // The choice's mode is shifted back down by one and bounded: 1 becomes mode 0, and 9 becomes
    // kPictureStretched.
    kept->set_picture_mode(std::clamp(c.picture_mode - 1, 0, static_cast<int>(kPictureStretched)));
  }
  sheet.PageHeadMargin = c.header;
  sheet.PageFootMargin = c.footer;
  // At least one column; negative spacing is stored as 0.
  sheet.PageColNum = std::clamp(c.columns, 1, kMaxPageColumns);
  sheet.PageColInterval = std::max(c.column_spacing, 0);
  if (CTextObj* column = FirstColumn(sheet)) {
    column->mutable_box_format().RowLines = c.ruled_lines ? 1 : 0;
    column->mutable_box_format().RowLineColor = c.ruled_line_color;
  }
  // Layout runs after the pages are renewed, so it uses the new size, margins and columns.
  RenewPages(sheet, host);
  if (host) LayoutSheet(*host, sheet);
}

PageNumberChoice PageNumbersOf(const CWorkForm& sheet) {
  PageNumberChoice c;
  // An out-of-range format is clamped, while an out-of-range position falls back to the default
  // instead.
  c.format = std::clamp(sheet.PageNumFormat, 0, kPageNumberFormatCount - 1);
  c.position = sheet.PageNumPos >= 0 && sheet.PageNumPos < kPageNumberPositionCount
                   ? sheet.PageNumPos
                   : kDefaultPageNumberPosition;
  c.first_number = sheet.PageNumStart;
  // The sheet stores "skip first page" while the choice holds "number first page", so the flag is
  // inverted both ways.
  c.number_first_page = sheet.PageNumSkipFirst == 0;
  c.show_total = sheet.ShowTotalPages != 0;
  return c;
}

void ApplyPageNumberChoice(CWorkForm& sheet, const PageNumberChoice& c, TextHost* host) {
  sheet.PageNumFormat = std::clamp(c.format, 0, kPageNumberFormatCount - 1);
  sheet.PageNumPos = std::clamp(c.position, 0, kPageNumberPositionCount - 1);
  sheet.PageNumStart = std::clamp(c.first_number, 0, kMaxFirstPageNumber);
  sheet.PageNumSkipFirst = c.number_first_page ? 0 : 1;
  sheet.ShowTotalPages = c.show_total ? 1 : 0;
  RenumberPages(sheet, host);
}

WatermarkChoice WatermarkOf(const CWorkForm& sheet) {
  return {sheet.watermark.String, sheet.watermark.FontName, sheet.watermark.FontSize,
          sheet.watermark.HorDraw != 0};
}

void ApplyWatermarkChoice(CWorkForm& sheet, const WatermarkChoice& c) {
  sheet.watermark.String = c.text;
  sheet.watermark.FontName = c.font;
  sheet.watermark.FontSize = c.size;
  sheet.watermark.HorDraw = c.horizontal ? 1 : 0;
}

bool PageIsEmpty(const CTablePage& page) {
  if (!page.objects().empty()) return false;
  return std::none_of(page.text_flow().begin(), page.text_flow().end(),
                      [](const auto& column) { return TextLength(*column) > 0; });
}

// The loop stops at index 1, so the first page is never listed. With five pages where pages 3 and
// 4 are empty and page 2 is not, the result is {4, 3}.
std::vector<int> TrailingEmptyPages(const CWorkForm& sheet) {
  std::vector<int> pages;
  for (int i = sheet.PageCount() - 1; i > 0 && PageIsEmpty(*sheet.PageAt(i)); --i)
    pages.push_back(i);
  return pages;
}

void RenewPages(CWorkForm& sheet, TextHost* host) {
  // Page setup goes first, because the column numbering, object page indexes, picture size and
  // page numbers all depend on the pages it settles.
  sheet.ApplyPageSetup();
  // Columns built for a page put between others are numbered in page order only now.
  sheet.NumberTextFlow();
  for (int i = 0; i < sheet.PageCount(); ++i) {
    CTablePage* page = sheet.PageAt(i);
    // Every object is told its page and that page's index, which PageNumberOfObject and the
    // formulas rely on.
    for (const auto& object : page->objects()) object->SetPage(page, i);
  }
  // The background picture is stretched to the page's new size.
  if (sheet.BackPicture) sheet.BackPicture->SetRect(0, 0, sheet.PageWidth, sheet.PageHeight);
  RenumberPages(sheet, host);
}

}  // namespace vantre
