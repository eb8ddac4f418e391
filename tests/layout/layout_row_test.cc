// Laying out rows: line space, vertical alignment, super- and subscript, horizontal alignment and
// justification.
#include <gtest/gtest.h>

#include <numeric>
#include <span>

#include "engine/model/page_layout.h"
#include "engine/text/layout/text_layout.h"
#include "engine/text/single_row_text.h"
#include "tests/layout/layout_fixture.h"

namespace vantre::layout_test {
namespace {

// Builds a row format with the given alignment, with vertical alignment at the bottom unless
// stated.
RowFormat Aligned(int32_t alignment, int32_t vertical = kVerAlignBottom) {
  RowFormat f;
  f.Alignment = alignment;
  f.VerAlignment = vertical;
  return f;
}

// Lists each row's rectangle followed by its runs' rectangles, so a comparison catches any moved
// row or run.
std::vector<CRect> RowRects(const CTextObj& text) {
  std::vector<CRect> rects;
  for (const auto& row : text.rows()) {
    rects.push_back(row->GetRect());
    for (const auto& run : row->runs()) rects.push_back(run->GetRect());
  }
  return rects;
}

using RowTest = LayoutTest;

// The body's first row has no line space and sits at the margin, 15. The second starts at 15+37 =
// 52 and is 20+37 high, with its run placed within the row from 20. A free box's first row does
// have the 20 line space.
TEST_F(RowTest, BodyFrameFirstRowHasNoLineSpaceAFreeBoxHas) {
  CTextObj& body = Body();
  SetParagraphs(body, {"一", "二"}, Aligned(kAlignLeft));
  body.ReflowFrom(host, 0, false);
  ASSERT_EQ(body.RowCount(), 2);
  EXPECT_EQ(body.RowAt(0)->GetRect(), (CRect{15, 15, 15 + kHan, 15 + kHan}));
  EXPECT_EQ(body.RowAt(1)->GetRect(), (CRect{15, 52, 15 + kHan, 52 + 20 + kHan}));
  // The run stands at the bottom of the line space.
  EXPECT_EQ(body.RowAt(1)->RunAt(0)->GetRect(), (CRect{0, 20, kHan, 20 + kHan}));

  CTextObj& box = FreeBox(400);
  SetParagraphs(box, {"一"}, Aligned(kAlignLeft));
  box.ReflowFrom(host, 0, false);
  EXPECT_EQ(box.RowAt(0)->GetRect(), (CRect{15, 15, 15 + kHan, 15 + 20 + kHan}));
}

// The big run is 127 high and the small one 37, which leaves 90. Top alignment puts the small run
// at 20, middle at 20+45 and bottom at 20+90. The row is always 20+127 high.
TEST_F(RowTest, VerticalAlignmentPlacesSmallerRuns) {
  CharFormat big;
  big.FontNum = 0;  // 1267: 127 high
  struct Case {
    int32_t alignment;
    int32_t top;
  };
  for (const Case& c :
       {Case{kVerAlignTop, 20}, Case{kVerAlignMiddle, 20 + 45}, Case{kVerAlignBottom, 20 + 90}}) {
    CTextObj& box = FreeBox(1000);
    AddRow(box, {{"大", big}, {"小"}}, Aligned(kAlignLeft, c.alignment));
    box.ReflowFrom(host, 0, false);
    const CTextRow& row = *box.RowAt(0);
    ASSERT_EQ(row.RunCount(), 2);
    EXPECT_EQ(row.RunAt(1)->GetRect().top, c.top) << c.alignment;
    EXPECT_EQ(row.RunAt(1)->GetRect().Height(), kHan);
    EXPECT_EQ(row.GetRect().Height(), 20 + 127);
  }
}

// The superscript is 28 high, and a quarter of that, 7, puts it at 13. The subscript's two thirds,
// 18 after truncation, puts it at 57-18. With no run before it, a superscript sits at the line's
// top, 20.
TEST_F(RowTest, SuperAndSubscriptSitAgainstTheRunBefore) {
  CharFormat super;
  super.SenType = 1;  // 277: 28 high
  CharFormat sub;
  sub.SenType = 2;
  CTextObj& box = FreeBox(1000);
  AddRow(box, {{"一"}, {"二", super}, {"三"}, {"四", sub}}, Aligned(kAlignLeft));
  box.ReflowFrom(host, 0, false);
  const CTextRow& row = *box.RowAt(0);
  ASSERT_EQ(row.RunCount(), 4);
  // The normal run spans 20..57; superscript goes a quarter of its height above its top.
  EXPECT_EQ(row.RunAt(1)->GetRect().top, 20 - 7);
  EXPECT_EQ(row.RunAt(1)->GetRect().Height(), 28);
  // Subscript hangs two thirds of its height above the normal run's bottom.
  EXPECT_EQ(row.RunAt(3)->GetRect().top, 57 - 18);

  CTextObj& alone = FreeBox(1000);
  AddRow(alone, {{"上", super}}, Aligned(kAlignLeft));
  alone.ReflowFrom(host, 0, false);
  EXPECT_EQ(alone.RowAt(0)->RunAt(0)->GetRect().top, 20);
}

// FreeBox(370) is 400 wide. Centring gives (400-74)/2 = 163 and right alignment gives 400-30-74 =
// 296. A justified single row is the paragraph's last row, so it stays at 15.
TEST_F(RowTest, AlignmentPlacesRowsInTheBox) {
  struct Case {
    int32_t alignment;
    int32_t left;
  };
  // Box 400 wide, margins 15 and 30; the row "一二" is 74 wide.
  for (const Case& c : {Case{kAlignLeft, 15}, Case{kAlignCenter, (400 - 74) / 2},
                        Case{kAlignRight, 400 - 30 - 74}, Case{kAlignJustify, 15}}) {
    CTextObj& box = FreeBox(370);
    box.mutable_box_format().RightMargin = 30;
    SetParagraphs(box, {"一二"}, Aligned(c.alignment));
    box.ReflowFrom(host, 0, false);
    EXPECT_EQ(box.RowAt(0)->GetRect().left, c.left) << c.alignment;
    EXPECT_EQ(box.RowAt(0)->GetRect().Width(), 74) << c.alignment;
  }
}

// Working in 0.01 mm, ten advances of 370 leave 300 of the 4000. That spreads as 33 over nine
// gaps, and the remainder of 3 goes to the last gap. The tenth character gets nothing, and the sum
// comes to 4000. The last five characters stay at 185 wide. Full justification stretches the last
// row too, spreading 4000-1850 = 2150 over four gaps, 537 each.
TEST_F(RowTest, JustifiedRowsStretchAndTheLastRowOfAParagraphStays) {
  // 400 wide: ten characters leave 3 mm, spread over the nine gaps between them.
  CTextObj& box = FreeBox(400);
  SetParagraphs(box, {Repeat("中", 25)}, Aligned(kAlignJustify));
  box.ReflowFrom(host, 0, false);
  ASSERT_EQ(box.RowCount(), 3);
  for (int r = 0; r < 2; ++r) {
    const CSentence& run = *box.RowAt(r)->RunAt(0);
    EXPECT_EQ(run.GetRect().right, 400);
    ASSERT_TRUE(run.IsJustified());
    const std::span<const int32_t> j = run.justified_advances();
    ASSERT_EQ(j.size(), 10u);
    EXPECT_EQ(j[0], 370 + 33);
    EXPECT_EQ(j[8], 370 + 33 + 3);  // the last point takes the remainder
    EXPECT_EQ(j[9], 370);
    EXPECT_EQ(std::accumulate(j.begin(), j.begin() + 9, 0), 9 * 370 + 8 * 33 + 36);
  }
  const CSentence& last = *box.RowAt(2)->RunAt(0);
  EXPECT_EQ(last.GetRect().Width(), 5 * kHan - 0);
  EXPECT_FALSE(last.IsJustified());
  EXPECT_EQ(box.RowAt(2)->GetRect().Width(), 185);

  SetParagraphs(box, {Repeat("中", 25)}, Aligned(kAlignFullJustify));
  box.ReflowFrom(host, 0, false);
  const CSentence& stretched = *box.RowAt(2)->RunAt(0);
  EXPECT_EQ(stretched.GetRect().right, 400);
  ASSERT_TRUE(stretched.IsJustified());
  EXPECT_EQ(stretched.justified_advances()[0], 370 + 2150 / 4);
}

// The Arial run gets no extra space, 8*18.5 rounded to 148. The Chinese run, last in the row, ends
// at the slot's edge, 400. A single character is left unjustified.
TEST_F(RowTest, JustificationWithoutExpansionPointsAddsNothing) {
  CTextObj& box = FreeBox(400);
  CharFormat latin;
  latin.FontName = "Arial";
  AddRow(box, {{"abcdefgh", latin}, {"中文"}}, Aligned(kAlignFullJustify));
  box.ReflowFrom(host, 0, false);
  const CTextRow& row = *box.RowAt(0);
  ASSERT_EQ(row.RunCount(), 2);
  EXPECT_EQ(row.RunAt(0)->GetRect().Width(), (8 * 185 + 5) / 10);
  // The row's last run keeps the slot's edge.
  EXPECT_EQ(row.RunAt(1)->GetRect().right, 400);
  // A row of one lone character stays as it is.
  CTextObj& lone = FreeBox(400);
  SetParagraphs(lone, {"中"}, Aligned(kAlignFullJustify));
  lone.ReflowFrom(host, 0, false);
  EXPECT_EQ(lone.RowAt(0)->GetRect().Width(), kHan);
  EXPECT_FALSE(lone.RowAt(0)->RunAt(0)->IsJustified());
}

// Repositioning every row, or laying out row 0 again, must reproduce the same rectangles.
TEST_F(RowTest, LayingOutAgainChangesNothing) {
  CTextObj& box = FreeBox(400);
  CharFormat bold;
  bold.Weight = 700;
  AddRow(box, {{Repeat("中", 14)}, {"ab cd ", bold}, {Repeat("文", 12)}}, Aligned(kAlignJustify));
  box.ReflowFrom(host, 0, false);
  const std::vector<CRect> once = RowRects(box);
  box.RepositionRows(host, true, 0);
  EXPECT_EQ(RowRects(box), once);
  LayoutRow(host, box, 0, true);
  EXPECT_EQ(RowRects(box), once);
}

// The single-row box joins both rows into one row with one run, and grows to fit it: 4*37 = 148
// wide and 37 high. A box larger than its text keeps its size. The row is centred vertically at
// (100-37)/2 = 31 and horizontally at (300-148)/2 = 76, with no margins. With right alignment, the
// row ends at 300.
TEST_F(RowTest, OneRowBoxGathersItsTextAndGrows) {
  auto made = std::make_unique<CSingleRowText>(CRect{100, 100, 150, 120});
  CSingleRowText& box = static_cast<CSingleRowText&>(*Page().AddObject(nullptr, std::move(made)));
  AddRow(box, {{"一二三"}});
  AddRow(box, {{"四"}});
  box.ReflowFrom(host, 0, false);
  EXPECT_EQ(RowTexts(box), (std::vector<std::string>{"一二三四"}));
  EXPECT_EQ(box.RowAt(0)->RunCount(), 1);
  EXPECT_EQ(box.GetRect(), (CRect{100, 100, 100 + 4 * kHan, 100 + kHan}));
  EXPECT_EQ(box.RowAt(0)->GetRect(), (CRect{0, 0, 4 * kHan, kHan}));

  // A larger box keeps its size; the row is centred vertically and placed by its alignment.
  box.SetRectRaw(0, 0, 300, 100);
  box.RowAt(0)->mutable_format().Alignment = kAlignCenter;
  box.ReflowFrom(host, 0, false);
  EXPECT_EQ(box.GetRect(), (CRect{0, 0, 300, 100}));
  EXPECT_EQ(box.RowAt(0)->GetRect(), (CRect{(300 - 148) / 2, (100 - kHan) / 2,
                                            (300 - 148) / 2 + 148, (100 - kHan) / 2 + kHan}));
  box.RowAt(0)->mutable_format().Alignment = kAlignRight;
  box.RepositionRows(host, true, 0);
  EXPECT_EQ(box.RowAt(0)->GetRect().right, 300);
}

}  // namespace
}  // namespace vantre::layout_test
