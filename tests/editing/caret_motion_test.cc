// Caret keys: Home and End, Left and Right across rows and frames, Up and Down at the caret's x,
// Ctrl+Home and Ctrl+End, and Shift extending the selection.
#include <gtest/gtest.h>

#include <utility>
#include <vector>

#include "engine/text/attribute_codes.h"
#include "tests/editing/editing_fixture.h"

namespace vantre::editing_test {
namespace {

TEST_F(EditingTest, HomeInAParagraphsFirstRowStopsAfterTheMark) {
  Type("ab");
  Key(kVkReturn);
  Type("cd");
  Key(kVkHome);
  const SpanPos pos = Ed().CaretPos();
  EXPECT_EQ(pos.pos.row, 1);
  EXPECT_EQ(pos.pos.offset, 2);
  EXPECT_EQ(Caret(), 6);
  Key(kVkEnd);
  EXPECT_EQ(Caret(), 10);
}

TEST_F(EditingTest, RightAtTheEndOfARowEntersTheNextRowAfterItsMark) {
  Type("ab");
  Key(kVkReturn);
  Type("cd");
  Key(kVkHome, kKeyCtrl);
  Key(kVkEnd);
  EXPECT_EQ(Caret(), 4);
  EXPECT_EQ(Ed().CaretPos().pos.row, 0);
  Key(kVkRight);
  const SpanPos pos = Ed().CaretPos();
  EXPECT_EQ(pos.pos.row, 1);
  EXPECT_EQ(pos.pos.offset, 2);
  // And Left from there goes back to the end of the row before.
  Key(kVkLeft);
  EXPECT_EQ(Caret(), 4);
  EXPECT_EQ(Ed().CaretPos().pos.row, 0);
}

TEST_F(EditingTest, CtrlHomeAndEndAndShiftExtendTheSelection) {
  Type("abc");
  Key(kVkReturn);
  Type("def");
  Key(kVkHome, kKeyCtrl);
  EXPECT_EQ(Caret(), 0);
  Key(kVkEnd, kKeyCtrl | kKeyShift);
  EXPECT_EQ(Ed().SelectionStart(), 0);
  EXPECT_EQ(Ed().SelectionEnd(), Ed().Length());
  Key(kVkEnd, kKeyCtrl);
  EXPECT_FALSE(Ed().HasSelection());
  Key(kVkHome, kKeyShift);
  // From the end to after the second paragraph's mark.
  EXPECT_EQ(Ed().SelectionStart(), 8);
  EXPECT_EQ(Ed().SelectionEnd(), 14);
  tool.SelectAll();
  EXPECT_EQ(Ed().SelectionEnd() - Ed().SelectionStart(), Ed().Length());
}

TEST_F(EditingTest, UpAndDownKeepTheCaretsColumn) {
  Type("abcdef");
  Key(kVkReturn);
  Type("ghijkl");
  Key(kVkReturn);
  Type("mn");
  Key(kVkUp);
  // From after "mn" (two characters in) to after "gh" in the row above.
  EXPECT_EQ(Ed().PlainText(Caret() - 4, Caret()), "gh");
  Key(kVkUp);
  EXPECT_EQ(Ed().PlainText(0, Caret()), "ab");
  Key(kVkUp);
  EXPECT_EQ(Ed().PlainText(0, Caret()), "ab");
  Key(kVkDown);
  Key(kVkDown);
  Key(kVkDown);
  EXPECT_EQ(Caret(), Ed().Length());
}

TEST_F(EditingTest, LeftAndRightCrossBodyFrames) {
  std::string paragraph;
  for (int i = 0; i < 40; ++i) paragraph += "中文";
  for (int p = 0; p < 60 && view.Sheet().PageCount() < 2; ++p) {
    tool.OnImeResult(view, Utf8ToGbk(paragraph));
    Key(kVkReturn);
  }
  ASSERT_GE(view.Sheet().PageCount(), 2);
  TextSpan& span = Ed().span();
  const int64_t boundary = span.FrameStart(1);
  Ed().MoveCaret(boundary, false);
  // On the boundary the position is the end of the first frame; the caret is drawn there unless
  // the paragraph goes on in the next frame.
  EXPECT_EQ(Ed().CaretPos().frame, 0);
  const bool continues = !span.Frame(1)->RowAt(0)->StartsParagraph();
  EXPECT_EQ(tool.Caret().page, &view.Page(continues ? 1 : 0));
  Key(kVkRight);
  EXPECT_EQ(Ed().CaretPos().frame, 1);
  Key(kVkLeft);
  Key(kVkLeft);
  EXPECT_EQ(Ed().CaretPos().frame, 0);
  // Down from the last row of the first frame enters the next frame.
  Ed().MoveCaret(boundary - 2, false);
  Key(kVkDown);
  EXPECT_EQ(Ed().CaretPos().frame, 1);
  EXPECT_EQ(Ed().CaretPos().pos.row, 0);
  Key(kVkUp);
  EXPECT_EQ(Ed().CaretPos().frame, 0);
}

TEST_F(EditingTest, CaretGeometryFollowsTheCharacters) {
  Type("ab");
  const CaretBox end = tool.Caret();
  Key(kVkHome);
  const CaretBox start = tool.Caret();
  EXPECT_EQ(start.page, &view.Page(0));
  // Two ASCII characters of the default size: 2 x 1.85 mm.
  EXPECT_EQ(end.rect.left - start.rect.left, 37);
  EXPECT_EQ(start.rect.Height(), 37);
  EXPECT_TRUE(tool.CaretVisible());
  Key(kVkEnd, kKeyShift);
  EXPECT_FALSE(tool.CaretVisible());
  const std::vector<SelectionBox> boxes = tool.SelectionRects();
  ASSERT_EQ(boxes.size(), 1u);
  EXPECT_EQ(boxes[0].rect.left, start.rect.left);
  EXPECT_EQ(boxes[0].rect.right, end.rect.left);
}

// The highlight of a row starts where its text starts (a first-line indent stays clear) and ends
// where its text ends; a selected paragraph end shows as a small box after the text it ends, an
// empty paragraph as that box alone.
TEST_F(EditingTest, SelectionBoxesCoverTextAndSmallParagraphEnds) {
  Type("abc");  // bytes 0..6, then a mark at 6
  Key(kVkReturn);
  Type("de");  // 8..12, then the empty paragraph's mark at 12 and the next mark at 14
  Key(kVkReturn);
  Key(kVkReturn);
  Type("fg");  // 16..20
  tool.SelectAll();
  tool.ApplyRowAttribute(view, kAttrFirstLineIndent, 2);
  ASSERT_EQ(Body().RowCount(), 4);
  auto x = [&](int64_t offset) { return CaretGeometry(Ed(), offset).rect.left; };
  const int32_t indent = x(8);
  const int32_t markEnd = 15;  // 1.5 mm
  ASSERT_GT(indent, Body().RowAt(1)->GetRect().left + Body().GetRect().left);
  struct Case {
    int64_t start, end;
    std::vector<std::pair<int32_t, int32_t>> boxes;  // left and right of each box, top to bottom
  };
  const Case cases[] = {
      {0,
       20,
       {{x(0), x(6) + markEnd},
        {indent, x(12) + markEnd},
        {indent, indent + markEnd},
        {indent, x(20)}}},
      {2, 8, {{x(2), x(6) + markEnd}}},  // up to after the mark: nothing of the next row's indent
      {2, 6, {{x(2), x(6)}}},
      {8, 16, {{x(8), x(12) + markEnd}, {indent, indent + markEnd}}},
      {8, 14, {{x(8), x(12) + markEnd}}},  // the empty paragraph's own end is not selected
      {14, 20, {{indent, indent + markEnd}, {indent, x(20)}}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(::testing::Message() << c.start << ".." << c.end);
    Ed().MoveCaret(c.start, false);
    Ed().MoveCaret(c.end, true);
    std::vector<std::pair<int32_t, int32_t>> boxes;
    for (const SelectionBox& box : tool.SelectionRects())
      boxes.emplace_back(box.rect.left, box.rect.right);
    EXPECT_EQ(boxes, c.boxes);
  }
}

}  // namespace
}  // namespace vantre::editing_test
