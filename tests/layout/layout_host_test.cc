// The headless host: the chain of frames, pages added at the end, wrapped objects, revision
// colours.
#include <gtest/gtest.h>

#include "tests/layout/layout_fixture.h"

namespace vantre::layout_test {
namespace {

using HostTest = LayoutTest;

// Two columns on each of two pages give the four body frames a, b, c and d. NextFrame walks the
// columns of a page before moving to the next page, and returns null at the chain's end unless
// asked to add. When asked, it appends a third page and answers with that page's first column;
// after RenumberChain that fifth frame has flow index 4.
TEST_F(HostTest, NextFrameWalksColumnsThenPagesAndAddsPagesWhenAsked) {
  Sheet().PageColNum = 2;
  Sheet().ApplyPageSetup();
  Sheet().NewPage();
  Sheet().NumberTextFlow();
  CTextObj& a = Body(0, 0);
  CTextObj& b = Body(0, 1);
  CTextObj& c = Body(1, 0);
  CTextObj& d = Body(1, 1);
  EXPECT_EQ(host.NextFrame(a, false), &b);
  EXPECT_EQ(host.NextFrame(b, false), &c);
  EXPECT_EQ(host.NextFrame(c, false), &d);
  EXPECT_EQ(host.NextFrame(d, false), nullptr);
  CTextObj* added = host.NextFrame(d, true);
  ASSERT_NE(added, nullptr);
  EXPECT_EQ(Sheet().PageCount(), 3);
  EXPECT_EQ(added, &Body(2, 0));
  host.RenumberChain(*added);
  EXPECT_EQ(added->flow_index(), 4);
  // Free boxes have no chain.
  CTextObj& box = FreeBox(100);
  // Even when asked to add, a free box gets no next frame and no page is added.
  EXPECT_EQ(host.NextFrame(box, true), nullptr);
  EXPECT_EQ(Sheet().PageCount(), 3);
}

TEST_F(HostTest, WrapObjectsAreThoseOfTheSamePageThatWrap) {
  Sheet().NewPage();
  auto add = [&](int page, int32_t mode) {
    auto object = std::make_unique<CBasicObj>(CRect{0, 0, 10, 10});
    object->set_round_type(mode);
    return Page(page).AddObject(nullptr, std::move(object));
  };
  // As the expectations show, round types 1 and 2 wrap and 0 does not, and only objects on the
  // frame's own page count, so the page-1 object with type 2 is left out.
  const CBasicObj* wrapping = add(0, 1);
  add(0, 0);
  add(1, 2);
  CTextObj& box = FreeBox(100);
  box.set_round_type(1);
  // The body sees both wrapping objects of page 0, but the box never lists itself.
  EXPECT_EQ(host.WrapObjects(Body()), (std::vector<const CBasicObj*>{wrapping, &box}));
  EXPECT_EQ(host.WrapObjects(box), (std::vector<const CBasicObj*>{wrapping}));
}

TEST_F(HostTest, VisibilityOfPages) {
  Sheet().NewPage();
  Sheet().NumberTextFlow();
  EXPECT_TRUE(host.IsFrameVisible(Body(1)));
  // After HideAllPages, SetPageVisible turns single pages back on or off, and ShowAllPages makes
  // them all visible again.
  host.HideAllPages();
  EXPECT_FALSE(host.IsFrameVisible(Body(0)));
  host.SetPageVisible(&Page(1), true);
  EXPECT_FALSE(host.IsFrameVisible(Body(0)));
  EXPECT_TRUE(host.IsFrameVisible(Body(1)));
  host.SetPageVisible(&Page(1), false);
  EXPECT_FALSE(host.IsFrameVisible(Body(1)));
  host.ShowAllPages();
  EXPECT_TRUE(host.IsFrameVisible(Body(0)));
}

struct ColorCase {
  const char* name;
  const char* styles;  // UTF-8
  const char* author;  // UTF-8
  int kind;
  COLORREF color;
};

TEST_F(HostTest, RevisionColoursComeFromTheDocumentsStyles) {
  const char* both =
      "<EmendStyles><EmendStyle Emender=\"张三\" InsertColor=\"16711680\" DeleteColor=\"65280\"/>"
      "<EmendStyle Emender='李&amp;四' InsertColor='255' "
      "DeleteColor='123'></EmendStyle></EmendStyles>";
  // Kind 2 reads InsertColor and kind 1 reads DeleteColor, with XML entities decoded. An unknown
  // author or kind, no styles, a non-numeric or missing attribute, a truncated tag or another
  // element name all give the fallback 0x0000FF.
  const std::vector<ColorCase> cases = {
      {"insert", both, "张三", 2, 0xFF0000},
      {"delete", both, "张三", 1, 0x00FF00},
      {"single quotes and entities", both, "李&四", 1, 123},
      {"unknown author", both, "王五", 2, 0x0000FF},
      {"unknown kind", both, "张三", 3, 0x0000FF},
      {"no styles", "", "张三", 2, 0x0000FF},
      {"bad number", "<EmendStyle Emender=\"张三\" InsertColor=\"red\"/>", "张三", 2, 0x0000FF},
      {"missing colour", "<EmendStyle Emender=\"张三\" DeleteColor=\"7\"/>", "张三", 2, 0x0000FF},
      {"cut short", "<EmendStyle Emender=\"张三\" InsertColor=\"1", "张三", 2, 0x0000FF},
      {"other elements", "<Other Emender=\"张三\" InsertColor=\"5\"/>", "张三", 2, 0x0000FF},
  };
  for (const ColorCase& c : cases) {
    // The styles are kept in the document info as GBK text, so each case converts its UTF-8 before
    // the lookup.
    doc.DocumentInfo().InfoText2 = Utf8ToGbk(c.styles);
    EXPECT_EQ(host.RevisionColor(Utf8ToGbk(c.author), c.kind), c.color) << c.name;
  }
}

// A hundred default Chinese characters break into three rows of the page's body frame, and
// SetModified marks the document as changed.
TEST_F(HostTest, RelayoutTextPoursThePagesBodyText) {
  SetParagraphs(Body(), {Repeat("中", 100)});
  host.RelayoutText(&Page());
  EXPECT_EQ(Body().RowCount(), 3);
  host.SetModified();
  EXPECT_TRUE(doc.modified());
}

}  // namespace
}  // namespace vantre::layout_test
