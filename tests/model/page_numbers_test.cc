// Page numbers and the header and footer boxes: the texts each page shows under every format with
// and without the total, the number boxes on an A4 page, and the frames renumbering gives pages;
// page setup values (orientation, paper sizes) and pages of no size.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/base/gbk.h"
#include "engine/base/text_unit.h"
#include "engine/model/page_head_foot.h"
#include "engine/model/page_numbers.h"
#include "engine/model/page_setup.h"
#include "engine/model/render_to_bitmap.h"
#include "engine/model/table_page.h"
#include "engine/model/vexa_data.h"
#include "engine/model/work_form.h"
#include "engine/objects/paint_context.h"
#include "engine/paint/recording_canvas.h"
#include "engine/text/row_format.h"
#include "engine/text/sentence.h"
#include "engine/text/text_frame.h"
#include "engine/text/text_row.h"

namespace vantre {
namespace {

// Adds pages until the first sheet has at least the given count. A fresh sheet already has one
// page.
CWorkForm& SheetOfPages(CVexaData& doc, int pages) {
  CWorkForm& sheet = *doc.SheetAt(0);
  while (sheet.PageCount() < pages) sheet.NewPage();
  return sheet;
}

TEST(PageNumbers, EveryPageShowsItsNumberInTheChosenFormat) {
  struct Case {
    const char* name;
    int pages, start, skipFirst, format, showTotal;
    std::vector<std::string> texts;  // UTF-8, one per page
  } cases[] = {
      {"unnumbered first page, total", 3, 1, 1, 5, 1, {"", "第 1 页  共 2 页", "第 2 页  共 2 页"}},
      {"numbered first page, total", 3, 1, 0, 1, 1, {"1/3", "2/3", "3/3"}},
      {"start number, dashes", 2, 5, 0, 2, 0, {"- 5 -", "- 6 -"}},
      {"dot without total", 2, 1, 0, 3, 0, {"1.", "2."}},
      {"dot with total", 2, 1, 0, 3, 1, {"1.2", "2.2"}},
      {"brackets with total", 2, 1, 0, 4, 1, {"( 1/2 )", "( 2/2 )"}},
      {"page words", 2, 9, 0, 5, 0, {"第 9 页", "第 10 页"}},
      {"middle dots", 2, 1, 0, 6, 1, {"·1/2·", "·2/2·"}},
      {"no number", 2, 1, 0, 0, 1, {"", ""}},
      {"unknown format", 2, 1, 0, 7, 0, {"", ""}},
      {"negative format", 2, 1, 0, -1, 0, {"", ""}},
      // A total of 0 or less is not shown.
      {"no total to show", 2, 0, 1, 1, 1, {"", "0/"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    CVexaData doc;
    CWorkForm& sheet = SheetOfPages(doc, c.pages);
    // PageNumStart is the number of the first numbered page. With PageNumSkipFirst set, page 0
    // shows nothing and numbering starts on page 1. The total is the last page's number, so three
    // pages skipping the first give 1 and 2 of 2. Starting at 0 makes that total 0, which is left
    // out.
    sheet.PageNumStart = c.start;
    sheet.PageNumSkipFirst = c.skipFirst;
    // Format 1 is n/total, 2 is dashes, 3 is a dot, 4 brackets, 5 the page words and 6 middle
    // dots. 0, 7 and -1 show nothing.
    sheet.PageNumFormat = c.format;
    sheet.ShowTotalPages = c.showTotal;
    // The text comes back in GBK and is converted to UTF-8 for the comparison.
    for (int i = 0; i < c.pages; ++i) EXPECT_EQ(GbkToUtf8(PageNumberText(sheet, i)), c.texts[i]);
  }
}

TEST(PageNumbers, NumberBoxesSitAtTheirPlacesOnAnA4Page) {
  // Printable area 200 .. 1900 across, header position 150, footer 2970 - 170 = 2800, middle 1475.
  struct Case {
    int position, number;
    CRect box;
    int32_t alignment;
  } cases[] = {
      {0, 1, {200, -150, 1100, 150}, kAlignLeft},     {1, 1, {600, -150, 1500, 150}, kAlignCenter},
      {2, 1, {1000, -150, 1900, 150}, kAlignRight},   {3, 1, {200, 2800, 1100, 3100}, kAlignLeft},
      {4, 1, {600, 2800, 1500, 3100}, kAlignCenter},  {5, 1, {1450, 2800, 1900, 3250}, kAlignRight},
      {6, 1, {1450, 1363, 2350, 1587}, kAlignCenter}, {7, 1, {-250, 1363, 650, 1587}, kAlignCenter},
      {8, 3, {1450, 1363, 2350, 1587}, kAlignCenter},  // odd numbers on the right
      {8, 4, {-250, 1363, 650, 1587}, kAlignCenter},   // even numbers on the left
      {9, 1, {1450, 2800, 1900, 3250}, kAlignRight},   // unknown: the default position
      {-3, 1, {1450, 2800, 1900, 3250}, kAlignRight},
  };
  for (const Case& c : cases) {
    // The trace label packs position and number into one value, for example 83 for position 8 with
    // page 3.
    SCOPED_TRACE(c.position * 10 + c.number);
    CVexaData doc;
    CWorkForm& sheet = *doc.SheetAt(0);
    sheet.PageNumPos = c.position;
    // Positions 0 to 2 are the header's left, centre and right, and 3 to 5 the footer's. Positions
    // 6 and 7 centre the box on the page's vertical middle (1363 to 1587 around 1475), beyond the
    // right or left printable edge. Position 8 picks between those two by odd or even number. Any
    // other value gives the box of position 5.
    const PageNumberBox place = PageNumberPlacement(sheet, c.number);
    EXPECT_EQ(place.box, c.box);
    EXPECT_EQ(place.alignment, c.alignment);
  }
}

TEST(PageNumbers, BelowTheFooterOnlyWhenTheSheetHasOneAndAsksForIt) {
  CVexaData doc;
  CWorkForm& sheet = *doc.SheetAt(0);
  sheet.PageNumPos = 4;
  sheet.PageNumBelowFooter = 1;
  // The number moves down only when PageNumBelowFooter is set and a footer exists. An empty footer
  // adds kEmptyHeadFootHeight.
  EXPECT_EQ(PageNumberPlacement(sheet, 1).box.top, 2800);
  sheet.SetFooter(CPageHeadFoot::Make(false));
  EXPECT_EQ(PageNumberPlacement(sheet, 1).box.top, 2800 + kEmptyHeadFootHeight);
  sheet.PageNumBelowFooter = 0;
  EXPECT_EQ(PageNumberPlacement(sheet, 1).box.top, 2800);
}

TEST(HeadFoot, BoxesFollowThePositionsAndTheHeightOfTheirText) {
  struct Case {
    const char* name;
    bool header;
    int32_t textHeight;  // 0: empty
    CRect box;
  } cases[] = {
      {"empty header", true, 0, {200, 90, 1900, 160}},
      {"empty footer", false, 0, {200, 2800, 1900, 2860}},
      {"header with text", true, 50, {200, 100, 1900, 160}},
      {"footer with text", false, 50, {200, 2800, 1900, 2850}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    CVexaData doc;
    CWorkForm& sheet = *doc.SheetAt(0);
    auto frame = CPageHeadFoot::Make(c.header);
    if (c.textHeight > 0) {
      auto row = std::make_unique<CTextRow>(CRect{5, 0, 300, c.textHeight});
      row->AppendRun(
          std::make_unique<CSentence>(CRect{0, 0, 295, c.textHeight}, PlainToStored("Vantre")));
      frame->AppendRow(std::move(row));
    }
    // HeadFootPlacement only computes the box, and PlaceHeadFoot applies it to the frame. Headers
    // end at 160 and footers start at 2800, so the text's height moves the other edge: 70 or 60
    // when empty, 60 or 50 with a 50-high row.
    EXPECT_EQ(HeadFootPlacement(sheet, *frame), c.box);
    PlaceHeadFoot(sheet, *frame, nullptr);
    EXPECT_EQ(frame->GetRect(), c.box);
  }
}

TEST(HeadFoot, NewOnesCarryTheirSidesAndMargins) {
  auto header = CPageHeadFoot::Make(true);
  auto footer = CPageHeadFoot::Make(false);
  EXPECT_TRUE(header->is_header());
  EXPECT_FALSE(footer->is_header());
  // Each field flags one side: the header's bottom and the footer's top.
  EXPECT_EQ(header->side_flags(), (CRect{0, 0, 0, 1}));
  EXPECT_EQ(footer->side_flags(), (CRect{0, 1, 0, 0}));
  EXPECT_EQ(header->box_format().LeftMargin, 5);
  EXPECT_EQ(header->box_format().TopMargin, 0);
  EXPECT_EQ(header->box_format().RightMargin, 0);
}

TEST(PageNumbers, RenumberingGivesNumberedPagesAFrameAndKeepsTheModifiedFlag) {
  for (bool modified : {false, true}) {
    SCOPED_TRACE(modified);
    CVexaData doc;
    CWorkForm& sheet = SheetOfPages(doc, 3);
    sheet.PageNumFormat = 1;
    sheet.PageNumSkipFirst = 1;
    doc.SetModified(modified);
    // Renumbering leaves the modified flag in whichever state it had, so rebuilding the number
    // frames alone never changes it.
    RenumberPages(sheet, nullptr);
    EXPECT_EQ(doc.modified(), modified);
    // With the first page skipped it gets no frame, and the second page shows 1. That frame is
    // placed at the sheet's number box for page 1 and aligned right.
    EXPECT_EQ(sheet.PageAt(0)->page_number_frame(), nullptr);
    const CTextFrame* second = sheet.PageAt(1)->page_number_frame();
    ASSERT_NE(second, nullptr);
    EXPECT_EQ(StoredToPlain(second->rows()[0]->runs()[0]->text()), "1");
    EXPECT_EQ(second->GetRect(), PageNumberPlacement(sheet, 1).box);
    EXPECT_EQ(second->rows()[0]->format().Alignment, kAlignRight);
    // Turning numbers off takes the frames away again.
    sheet.PageNumFormat = 0;
    RenumberPages(sheet, nullptr);
    EXPECT_EQ(sheet.PageAt(1)->page_number_frame(), nullptr);
  }
}

TEST(PageSetupValues, OrientationsOtherThanTheTwoReadAsPortrait) {
  // Only the landscape value reads as landscape. 0, 1, 3, negative and large values all read as
  // portrait.
  for (const int32_t stored : {0, 1, 3, -1, 1000}) {
    CVexaData doc;
    doc.SheetAt(0)->PageOrient = stored;
    EXPECT_EQ(PageSetupOf(*doc.SheetAt(0)).orientation, kPortrait) << stored;
  }
  CVexaData doc;
  doc.SheetAt(0)->PageOrient = kLandscape;
  EXPECT_EQ(PageSetupOf(*doc.SheetAt(0)).orientation, kLandscape);
}

TEST(PageSetupValues, PaperSizesAreKnownInEitherOrientation) {
  EXPECT_EQ(PaperCodeOf(2100, 2970), kPaperA4);
  // Sizes match either way round, so a turned A4 is still A4. A width that matches no entry gives
  // kPaperUser.
  EXPECT_EQ(PaperCodeOf(2970, 2100), kPaperA4);
  EXPECT_EQ(PaperCodeOf(4200, 2970), kPaperA3);
  EXPECT_EQ(PaperCodeOf(1480, 2100), kPaperA5);
  EXPECT_EQ(PaperCodeOf(1820, 2570), kPaperB5);
  EXPECT_EQ(PaperCodeOf(1234, 2970), kPaperUser);
  // The two business cards are each other turned: each answers its own entry.
  EXPECT_STREQ(PaperSizes()[*PaperIndexOf(550, 900)].name, "名片(垂直) 55x90 毫米");
}

TEST(PageSetupValues, PagesWithoutSizeAreNumberedPlacedAndDrawnSafely) {
  // A zero and a negative size are both tried. Renumbering, placing the header and footer, and
  // drawing must all get through them, and the image width comes out at most 0.
  for (const CSize size : {CSize{0, 0}, CSize{-2100, -2970}}) {
    CVexaData doc;
    CWorkForm& sheet = SheetOfPages(doc, 2);
    sheet.PageWidth = size.cx;
    sheet.PageHeight = size.cy;
    sheet.PageNumFormat = 5;
    sheet.SetHeader(CPageHeadFoot::Make(true));
    sheet.SetFooter(CPageHeadFoot::Make(false));
    RenewPages(sheet, nullptr);
    PlaceHeadFoots(sheet, nullptr);
    RecordingCanvas canvas;
    PaintContext pc(canvas);
    sheet.PageAt(1)->Draw(pc);
    EXPECT_LE(PageImageSize(*sheet.PageAt(1), 100, 96).cx, 0);
  }
}

}  // namespace
}  // namespace vantre
