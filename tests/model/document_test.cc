// The document's sheet bookkeeping and the page-object base rules.
#include <gtest/gtest.h>

#include "engine/base/app_settings.h"
#include "engine/base/gbk.h"
#include "engine/model/table_page.h"
#include "engine/model/vexa_data.h"
#include "engine/objects/filled_obj.h"

namespace vantre {
namespace {

TEST(Document, SheetNamesIdsAndLookups) {
  CVexaData doc;
  // NewSheetName and AddSheet name and number the next sheet together. With one sheet present the
  // name ends in 2, the id is one above the first sheet's 0xE900, and SheetCounter follows to 2.
  // Each new sheet starts with one page.
  CWorkForm* second = doc.AddSheet(doc.NewSheetName());
  ASSERT_NE(second, nullptr);
  EXPECT_EQ(GbkToUtf8(second->SheetName), "工作表2");
  EXPECT_EQ(second->SheetId, 0xE901);
  EXPECT_EQ(doc.SheetCounter, 2);
  EXPECT_EQ(second->PageCount(), 1);

  // Position -5 is clamped to 0, so the new sheet goes first and the earlier two move to indexes 1
  // and 2.
  CWorkForm* first = doc.InsertSheetAt(-5, 0xE950, "Front");  // clamped to the start
  EXPECT_EQ(doc.SheetAt(0), first);
  EXPECT_EQ(doc.SheetIndexById(0xE950), 0);
  // Index 7 is past the three sheets: the id lookup gives -1 and the name lookup its fixed text.
  EXPECT_EQ(doc.SheetIdAt(7), -1);
  EXPECT_EQ(doc.SheetNameAt(7), "nuknow");
  // Every sheet is scanned, so the explicitly given 0xE950 beats 0xE900 and 0xE901.
  EXPECT_EQ(doc.MaxSheetId(), 0xE950);

  // Index 2 now holds the sheet added first. 0xE950 belongs to the sheet at index 0, so that
  // change is refused, while a free id is accepted.
  EXPECT_FALSE(doc.SetSheetId(2, 0xE950)) << "an id another sheet holds is refused";
  EXPECT_TRUE(doc.SetSheetId(2, 0xE960));

  // Lookup ignores ASCII case but needs the whole name, so the prefix Fron below finds nothing.
  EXPECT_EQ(doc.FindSheetByName("FRONT"), first);
  EXPECT_EQ(doc.FindSheetByName("front"), first);
  EXPECT_EQ(doc.FindSheetByName(Utf8ToGbk("工作表2")), second);
  EXPECT_EQ(doc.FindSheetByName("Fron"), nullptr);

  // Deleting index 0 removes Front and leaves two sheets. Index 5 is past the end, so the call
  // fails and nothing is removed.
  EXPECT_TRUE(doc.DeleteSheet(0));
  EXPECT_FALSE(doc.DeleteSheet(5));
  EXPECT_EQ(doc.SheetCount(), 2);
}

TEST(Document, CaseFoldingNeverMatchesDifferentChineseCharacters) {
  // 丂 (81 40) and 丄 (81 60) differ only in a trail byte that looks like an ASCII letter pair.
  CVexaData doc;
  // The stored name and the looked-up one share their first byte and differ only in the second.
  // Folding case inside a double-byte character would equate them.
  doc.SheetAt(0)->SheetName = "\x81\x41";
  EXPECT_EQ(doc.FindSheetByName("\x81\x61"), nullptr);
  EXPECT_EQ(doc.FindSheetByName("\x81\x41"), doc.SheetAt(0));
}

TEST(Document, NewDocumentTakesAuthorAndCompanyFromSettings) {
  MemorySettings settings;
  settings.SetString("Settings", "Owner", "Li");
  settings.SetString("Settings", "CompanyName", "Acme");
  // Settings must be installed while the document is constructed. Owner gives both the author and
  // the last modifier, and CompanyName gives the company. Clearing the settings right after
  // construction shows the values were taken then.
  SetSettings(&settings);
  CVexaData doc;
  SetSettings(nullptr);
  const CDocInfo& info = doc.DocumentInfo();
  EXPECT_EQ(info.Author, "Li");
  EXPECT_EQ(info.Company, "Acme");
  EXPECT_EQ(info.LastModifiedBy, "Li");
  EXPECT_FLOAT_EQ(info.Version, 1.0f);
}

TEST(Document, TitleIsTheFileNameWithoutFolderAndExtension) {
  CVexaData doc;
  EXPECT_EQ(doc.DocumentTitle(), "");
  // Only the folder and the last extension are dropped, so report.v2.qwd keeps its inner dot.
  doc.set_file_name("/home/u/letters/report.v2.qwd");
  EXPECT_EQ(doc.DocumentTitle(), "report.v2");
  // The record database sits in a folder named after the title plus .files, next to the document.
  // The file is named after the sheet, converted to UTF-8, with .mdb added. A file name without an
  // extension gives an empty path.
  EXPECT_EQ(doc.SheetAt(0)->RecordDatabasePath(),
            "/home/u/letters/report.v2.files/" + GbkToUtf8(doc.SheetAt(0)->SheetName) + ".mdb");
  doc.set_file_name("/home/u/noextension");
  EXPECT_EQ(doc.SheetAt(0)->RecordDatabasePath(), "");
}

TEST(PageObject, LockTwoIsOnlyLiftedByTheResetValue) {
  CBasicObj object;
  object.SetLock(1);
  EXPECT_EQ(object.GetLock(), 1);
  // Once the lock is 2, setting 0 or 1 leaves it at 2; only -2 clears it to 0.
  object.SetLock(2);
  object.SetLock(0);
  object.SetLock(1);
  EXPECT_EQ(object.GetLock(), 2);
  object.SetLock(-2);
  EXPECT_EQ(object.GetLock(), 0);
}

TEST(PageObject, AddChildPullsAChildBeyondItsParentBackToTheEdge) {
  // CRect takes left, top, right and bottom, so the parent is 100 wide and 50 high.
  CBasicObj parent(CRect{0, 0, 100, 50});
  auto inside = std::make_unique<CBasicObj>(CRect{10, 10, 20, 20});
  auto below = std::make_unique<CBasicObj>(CRect{10, 60, 30, 70});
  auto right = std::make_unique<CBasicObj>(CRect{120, 5, 130, 15});
  CBasicObj* belowRaw = below.get();
  CBasicObj* rightRaw = right.get();
  parent.AddChild(std::move(inside));
  parent.AddChild(std::move(below));
  parent.AddChild(std::move(right));
  // The child below the parent is moved to top 0 and keeps its height of 10. The child beyond the
  // right edge is moved to left 0 and keeps its width. The child already inside is left where it
  // was.
  EXPECT_EQ(belowRaw->GetRect(), (CRect{10, 0, 30, 10}));
  EXPECT_EQ(rightRaw->GetRect(), (CRect{0, 5, 10, 15}));
  EXPECT_EQ(belowRaw->GetParent(), &parent);
  EXPECT_EQ(parent.ChildCount(), 3);
  // An index equal to the count is past the end and gives null.
  EXPECT_EQ(parent.ChildAt(3), nullptr);

  std::unique_ptr<CBasicObj> taken;
  // Removal returns 1, hands ownership to taken and clears the child's parent. Removing the same
  // pointer again returns -1.
  EXPECT_EQ(parent.RemoveChild(nullptr, belowRaw, false, &taken), 1);
  EXPECT_EQ(taken.get(), belowRaw);
  EXPECT_EQ(taken->GetParent(), nullptr);
  EXPECT_EQ(parent.RemoveChild(nullptr, belowRaw, true), -1);
}

TEST(PageObject, HandlesGoRoundTheRectangle) {
  CBasicObj object(CRect{100, 200, 300, 400});
  // From the top-left corner the handles run down the left side, along the bottom, up the right
  // side and back along the top. The midpoints sit between the corners.
  const CPoint expected[] = {{100, 200}, {100, 300}, {100, 400}, {200, 400},
                             {300, 400}, {300, 300}, {300, 200}, {200, 200}};
  for (int n = 1; n <= 8; ++n) {
    CPoint p;
    ASSERT_TRUE(object.GetHandle(n, p));
    EXPECT_EQ(p, expected[n - 1]) << "handle " << n;
  }
  CPoint p;
  // Handle 10 needs a rotatable object, which a plain CBasicObj is not. Handle 9 is refused too.
  EXPECT_FALSE(object.GetHandle(10, p)) << "not rotatable";
  EXPECT_FALSE(object.GetHandle(9, p));
}

TEST(PageObject, MoveHandleToSetsTheEdgesOfEachHandle) {
  struct Case {
    int handle;
    CRect expected;
  } cases[] = {
      {1, {50, 60, 300, 400}},  {2, {50, 200, 300, 400}}, {3, {50, 200, 300, 60}},
      {4, {100, 200, 300, 60}}, {5, {100, 200, 50, 60}},  {6, {100, 200, 50, 400}},
      {7, {100, 60, 50, 400}},  {8, {100, 60, 300, 400}}, {11, {50, 60, 250, 260}},
  };
  for (const Case& c : cases) {
    CBasicObj object(CRect{100, 200, 300, 400});
    // Each handle moves the edges it touches to (50, 60): handle 1 sets left and top, handle 2
    // only left, and so on. Rectangles are not normalised, so handle 5 leaves right 50 beside left
    // 100. Handle 11 moves the whole 200 by 200 rectangle so that its top-left lands on the point.
    object.MoveHandleTo(c.handle, {50, 60}, nullptr);
    EXPECT_EQ(object.GetRect(), c.expected) << "handle " << c.handle;
  }
  CBasicObj locked(CRect{100, 200, 300, 400});
  // A locked object ignores both a handle drag and a move.
  locked.SetLock(1);
  locked.MoveHandleTo(1, {0, 0}, nullptr);
  locked.MoveBy(nullptr, 10, 10);
  EXPECT_EQ(locked.GetRect(), (CRect{100, 200, 300, 400}));
}

TEST(PageObject, PositionTextIsInMillimetres) {
  CBasicObj object(CRect{105, 20, 305, 70});
  // The units are tenths of a millimetre, shown with one decimal: left 105 becomes 10.5 and width
  // 200 becomes 20.0.
  EXPECT_EQ(GbkToUtf8(object.GetPositionText()), "左上角:(10.5,2.0), 宽度: 20.0, 高度: 5.0 毫米");
}

TEST(FilledObject, FillColourAndPictureRules) {
  CFilledObj object(CRect{0, 0, 400, 300});
  EXPECT_FALSE(object.HasFill());
  object.SetFillPicture(std::make_unique<CBasicObj>(CRect{5, 5, 10, 10}));
  EXPECT_TRUE(object.HasFill());
  // The picture is stretched to the object's own rectangle, whatever size it came with.
  EXPECT_EQ(object.GetFillPicture()->GetRect(), (CRect{0, 0, 400, 300}));
  object.SetFillColor(0x0000FF);
  // Setting a colour drops the picture, so the object keeps one kind of fill at a time.
  EXPECT_EQ(object.GetFillPicture(), nullptr);
  EXPECT_EQ(object.GetFillColor(), 0x0000FFu);
}

TEST(Page, ObjectsKeepOneOwnerAndDrawingOrder) {
  CVexaData doc;
  CTablePage* page = doc.SheetAt(0)->PageAt(0);
  // The page keeps ownership and returns a raw pointer. Objects stay in the order they were added,
  // and each one knows its page.
  CBasicObj* a = page->AddObject(nullptr, std::make_unique<CBasicObj>(CRect{0, 0, 10, 10}));
  CBasicObj* b = page->AddObject(nullptr, std::make_unique<CBasicObj>(CRect{5, 5, 15, 15}));
  ASSERT_EQ(page->objects().size(), 2u);
  EXPECT_EQ(page->objects()[0].get(), a);
  EXPECT_EQ(b->page(), page);
  EXPECT_TRUE(doc.SheetAt(0)->ContainsObject(b));
  EXPECT_EQ(doc.SheetOfObject(b), doc.SheetAt(0));

  std::unique_ptr<CBasicObj> taken;
  EXPECT_TRUE(page->RemoveObject(nullptr, a, &taken));
  EXPECT_EQ(taken.get(), a);
  // The first removal handed ownership out, so a second removal of the same object fails.
  EXPECT_FALSE(page->RemoveObject(nullptr, a));
  EXPECT_EQ(page->objects().size(), 1u);
}

}  // namespace
}  // namespace vantre
