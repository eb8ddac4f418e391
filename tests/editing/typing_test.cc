// Typing, Enter, Tab, Delete and Backspace in the body text, and overwrite mode.
#include <gtest/gtest.h>

#include "engine/model/page_layout.h"
#include "engine/text/layout/linear_offset.h"
#include "tests/editing/editing_fixture.h"

namespace vantre::editing_test {
namespace {

TEST_F(EditingTest, TypedCharactersBecomeUnitsAndRunsSplitByScript) {
  Type("ab");
  EXPECT_EQ(Text(), "ab");
  EXPECT_EQ(Caret(), 4);
  // A Chinese character after a Latin one starts a run of its own.
  Type("中");
  EXPECT_EQ(Text(), "ab中");
  EXPECT_EQ(Runs(Body()), (std::vector<std::string>{"ab", "中"}));
  // Its two GBK bytes are one stored character.
  EXPECT_EQ(Body().RowAt(0)->RunAt(1)->text(), Utf8ToGbk("中"));
  EXPECT_EQ(Caret(), 6);
}

TEST_F(EditingTest, ControlBytesAreIgnoredAndALeadByteWaitsForItsTrail) {
  const std::string han = Utf8ToGbk("文");
  tool.OnChar(view, 0x01);
  tool.OnChar(view, '\t');
  EXPECT_EQ(Ed().Length(), 0);
  tool.OnChar(view, static_cast<uint8_t>(han[0]));
  EXPECT_EQ(Ed().Length(), 0);
  tool.OnChar(view, static_cast<uint8_t>(han[1]));
  EXPECT_EQ(Text(), "文");
  EXPECT_EQ(UndoCount(), 1u);
}

TEST_F(EditingTest, TabTypesFourSpacesAsOneAction) {
  Type("a");
  Key(kVkTab);
  EXPECT_EQ(Text(), "a    ");
  EXPECT_EQ(UndoCount(), 2u);
}

TEST_F(EditingTest, EnterStartsAParagraphCarryingTheMarkFirst) {
  Type("abcd");
  Key(kVkLeft);
  Key(kVkLeft);
  Key(kVkReturn);
  EXPECT_EQ(Text(), "ab¶cd");
  ASSERT_EQ(Body().RowCount(), 2);
  EXPECT_TRUE(Body().RowAt(1)->StartsParagraph());
  // The caret stands after the mark.
  const SpanPos pos = Ed().CaretPos();
  EXPECT_EQ(pos.pos.row, 1);
  EXPECT_EQ(pos.pos.offset, 2);
}

TEST_F(EditingTest, DeletingAtTheEndsDoesNothingAndRecordsNothing) {
  Type("ab");
  const size_t records = UndoCount();
  Key(kVkDelete);
  EXPECT_EQ(Text(), "ab");
  Key(kVkHome, kKeyCtrl);
  Key(kVkBack);
  EXPECT_EQ(Text(), "ab");
  EXPECT_EQ(UndoCount(), records);
}

TEST_F(EditingTest, DeleteAndBackspaceRemoveOneCharacterOrTheSelection) {
  Type("abcdef");
  Key(kVkBack);
  EXPECT_EQ(Text(), "abcde");
  Key(kVkHome);
  Key(kVkDelete);
  EXPECT_EQ(Text(), "bcde");
  Key(kVkRight, kKeyShift);
  Key(kVkRight, kKeyShift);
  Key(kVkBack);
  EXPECT_EQ(Text(), "de");
  EXPECT_EQ(Caret(), 0);
  // Backspace after a paragraph mark joins the paragraphs.
  Key(kVkEnd);
  Key(kVkReturn);
  Type("x");
  Key(kVkLeft);
  Key(kVkBack);
  EXPECT_EQ(Text(), "dex");
}

TEST_F(EditingTest, TypingReplacesTheSelection) {
  Type("hello");
  Key(kVkLeft, kKeyShift);
  Key(kVkLeft, kKeyShift);
  Type("p");
  EXPECT_EQ(Text(), "help");
  EXPECT_FALSE(Ed().HasSelection());
}

// Text typed over everything a frame held continues its paragraph: a table cell keeps its
// alignment, a body text its indent, instead of falling back to the frame's default format.
TEST_F(EditingTest, TypingOverAllTheTextKeepsTheParagraphFormat) {
  for (const bool deleteFirst : {false, true}) {
    SCOPED_TRACE(deleteFirst ? "deleted, then typed" : "typed over the selection");
    Ed().SelectAll();
    Key(kVkDelete);
    Type("1200");
    Body().RowAt(0)->mutable_format().Alignment = kAlignRight;
    Body().RowAt(0)->mutable_format().FirstLineIndent = 7;
    Ed().SelectAll();
    if (deleteFirst) Key(kVkDelete);
    Type("99");
    EXPECT_EQ(Text(), "99");
    EXPECT_EQ(Body().RowAt(0)->format().Alignment, kAlignRight);
    EXPECT_EQ(Body().RowAt(0)->format().FirstLineIndent, 7);
  }
}

TEST_F(EditingTest, OverwriteReplacesFollowingCharactersButNothingAtTheEnd) {
  Type("abc");
  CTextTool::ToggleOverwrite();
  EXPECT_EQ(GbkToUtf8(CTextTool::OverwriteStatusText()), "改写");
  Type("d");
  EXPECT_EQ(Text(), "abcd");
  Key(kVkHome);
  Type("X");
  EXPECT_EQ(Text(), "Xbcd");
  CTextTool::ToggleOverwrite();
  EXPECT_EQ(GbkToUtf8(CTextTool::OverwriteStatusText()), "插入");
  Type("Y");
  EXPECT_EQ(Text(), "XYbcd");
}

TEST_F(EditingTest, ReadOnlyDocumentIgnoresTyping) {
  view.read_only = true;
  Type("ab");
  Key(kVkReturn);
  EXPECT_EQ(Ed().Length(), 0);
  EXPECT_EQ(UndoCount(), 0u);
}

TEST_F(EditingTest, ImeResultIsTypedInScriptSegments) {
  tool.OnImeResult(view, Utf8ToGbk("中文abc字"));
  EXPECT_EQ(Text(), "中文abc字");
  EXPECT_EQ(UndoCount(), 3u);
  EXPECT_EQ(Runs(Body()), (std::vector<std::string>{"中文", "abc", "字"}));
}

// Text that fills several pages: positions counted from the kept frame totals always agree with a
// count over the whole chain, however the pours moved rows between frames.
TEST_F(EditingTest, FrameTotalsStayInStepWithTheText) {
  std::string paragraph;
  for (int i = 0; i < 120; ++i) paragraph += "中文";
  for (int p = 0; p < 30; ++p) {
    tool.OnImeResult(view, Utf8ToGbk(paragraph));
    Key(kVkReturn);
  }
  ASSERT_GT(view.Sheet().PageCount(), 2);
  auto check = [&] {
    TextSpan& span = Ed().span();
    for (int f = 0; f < span.FrameCount(); ++f) {
      ASSERT_EQ(span.FrameStart(f),
                BodyTextOffset(view.Sheet(), BodyTextPos{span.Frame(f)->flow_index(), {0, 0, 0}}))
          << "frame " << f;
    }
    int64_t total = 0;
    for (int f = 0; f < span.FrameCount(); ++f) total += TextLength(*span.Frame(f));
    EXPECT_EQ(Ed().Length(), total);
  };
  check();
  Key(kVkHome, kKeyCtrl);
  Type("abc");
  check();
  Key(kVkDown);
  Key(kVkDown);
  Key(kVkDelete);
  Key(kVkReturn);
  check();
  EXPECT_EQ(Text().substr(0, 3), "abc");
  // Pages out of sight wait for their layout; laying them out as they come into sight keeps the
  // totals too.
  host.HideAllPages();
  host.SetPageVisible(&view.Page(0), true);
  Key(kVkHome, kKeyCtrl);
  for (int i = 0; i < 40; ++i) Type("x");
  check();
  for (int p = 0; p < view.Sheet().PageCount(); ++p) tool.LayoutPage(view.Page(p));
  check();
  Key(kVkEnd, kKeyCtrl);
  Type("z");
  check();
}

}  // namespace
}  // namespace vantre::editing_test
