// Sheet geometry: text columns, margins, pages.
#include <gtest/gtest.h>
#include <cstdlib>

#include "engine/model/table_page.h"
#include "engine/model/vexa_data.h"
#include "engine/text/text_obj.h"

namespace vantre {
namespace {

// Column rectangles in flow order, for comparing a page's whole layout at once.
std::vector<CRect> ColumnRects(const CTablePage& page) {
  std::vector<CRect> rects;
  for (const auto& column : page.text_flow()) rects.push_back(column->GetRect());
  return rects;
}

TEST(TextColumns, TwoColumnsSplitTheWidthAroundTheGap) {
  CVexaData doc;
  CWorkForm* sheet = doc.SheetAt(0);
  sheet->PageColNum = 2;
  // Columns are rebuilt only by ApplyPageSetup; changing PageColNum alone leaves the page as it
  // was.
  sheet->ApplyPageSetup();
  const CTablePage* page = sheet->PageAt(0);
  // (2100 - 65 - 200 - 200) / 2 = 817; the second column starts at 200 + 817 + 65.
  EXPECT_EQ(ColumnRects(*page),
            (std::vector<CRect>{{200, 200, 1017, 2770}, {1082, 200, 1899, 2770}}));
  EXPECT_EQ(page->text_flow()[1]->flow_index(), 1);
  EXPECT_TRUE(page->text_flow()[1]->IsEmpty()) << "a later column starts without rows";
  // The newly added column is active for editing even though it has no rows.
  EXPECT_TRUE(page->text_flow()[1]->IsEditActive());

  sheet->PageColNum = 1;
  sheet->ApplyPageSetup();
  EXPECT_EQ(page->text_flow().size(), 2u) << "columns are never deleted";
}

TEST(TextColumns, HeaderMarginBelowTheTopMarginMovesTheColumnsDown) {
  CVexaData doc;
  CWorkForm* sheet = doc.SheetAt(0);
  // The columns' top moves to 250 because the header margin exceeds the 200 top margin.
  sheet->PageHeadMargin = 250;
  sheet->PageFootMargin = 300;
  sheet->ApplyPageSetup();
  // The height still counts from the top margin: 2970 - max(200, 300) - 200.
  EXPECT_EQ(ColumnRects(*sheet->PageAt(0)), (std::vector<CRect>{{200, 250, 1900, 250 + 2470}}));
}

TEST(TextColumns, TooManyColumnsShrinkTheGapToOne) {
  CVexaData doc;
  CWorkForm* sheet = doc.SheetAt(0);
  sheet->PageColNum = 30;
  sheet->ApplyPageSetup();
  // Thirty columns with the default gap need 29 × 65 = 1885, more than the 1700 between the
  // margins, so the gap drops to 1.
  EXPECT_EQ(sheet->PageColInterval, 1);
}

TEST(Sheet, MarginsThatLeaveLessThanOneMillimetreAreRefused) {
  CVexaData doc;
  CWorkForm* sheet = doc.SheetAt(0);
  // Argument order is left, top, right, bottom: 2100 - 1091 = 1009 leaves 9 units of width, under
  // the 10 units this test's name treats as one millimetre.
  EXPECT_FALSE(sheet->SetMargins(1000, 200, 1091, 200));
  // 2970 - 1461 = 1509 leaves 9 units of height below the 1500 top, so it is refused too.
  EXPECT_FALSE(sheet->SetMargins(200, 1500, 200, 1461));
  // A refused call leaves the margins as they were.
  EXPECT_EQ(sheet->PrintableRect(), (CRect{200, 200, 1900, 2770}));
  EXPECT_TRUE(sheet->SetMargins(1000, 200, 1090, 200));
  // 2100 - 1090 = 1010 leaves exactly 10 units, which is accepted.
  EXPECT_EQ(sheet->PrintableRect(), (CRect{1000, 200, 1010, 2770}));
}

TEST(Sheet, AbsurdPageSizesFromADamagedFileKeepEveryPageInsideTheDocumentRange) {
  const int32_t sizes[] = {INT32_MAX, INT32_MIN, -490'000'000, 1'500'000'000};
  for (int32_t size : sizes) {
    SCOPED_TRACE(size);
    CVexaData doc;
    CWorkForm* sheet = doc.SheetAt(0);
    sheet->PageWidth = size;
    sheet->PageHeight = size;
    sheet->PageRightMargin = INT32_MIN;
    sheet->PageBottomMargin = INT32_MAX;
    // Pages are added after the damaged values are set, so their placement must also stay in
    // range.
    for (int i = 0; i < 5; ++i) sheet->NewPage();
    sheet->ApplyPageSetup();
    for (int i = 0; i < sheet->PageCount(); ++i) {
      const CRect r = sheet->PageAt(i)->GetRect();
      for (int32_t v : {r.left, r.top, r.right, r.bottom})
        EXPECT_LE(std::abs(int64_t{v}), kMaxDocumentCoordinate);
    }
    const CRect printable = sheet->PrintableRect();
    EXPECT_LE(std::abs(int64_t{printable.right}), kMaxDocumentCoordinate);
    EXPECT_FALSE(sheet->SetMargins(INT32_MAX, INT32_MAX, INT32_MAX, INT32_MAX));
  }
}

TEST(Sheet, PagesAreNumberedInFlowOrderAndTheLastCannotBeRemoved) {
  CVexaData doc;
  CWorkForm* sheet = doc.SheetAt(0);
  CTablePage* first = sheet->PageAt(0);
  // The sole page cannot be removed; the call answers null and the page stays.
  EXPECT_EQ(sheet->RemovePage(first), nullptr);
  CTablePage* second = sheet->NewPage();
  CTablePage* third = sheet->NewPage();
  EXPECT_EQ(second->text_flow()[0]->flow_index(), 1);
  EXPECT_EQ(third->text_flow()[0]->flow_index(), 2);
  EXPECT_EQ(third->text_flow()[0]->page_index(), 2);
  // Each new page starts below the previous page's bottom edge.
  EXPECT_GT(second->GetRect().top, first->GetRect().bottom) << "pages sit one under the other";

  // Removing a page answers the page that takes its place in front of it, here the first.
  EXPECT_EQ(sheet->RemovePage(second), first);
  EXPECT_EQ(sheet->RemovePage(first), third)
      << "removing the first page answers the new first page";
  EXPECT_EQ(sheet->PageCount(), 1);
  // An index past the end answers null rather than a page.
  EXPECT_EQ(sheet->PageAt(1), nullptr);
  // A removed page is no longer found on the sheet.
  EXPECT_EQ(sheet->IndexOfPage(first), -1);
}

}  // namespace
}  // namespace vantre
