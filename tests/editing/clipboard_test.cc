// Copy, cut and paste of body text through bytes.
#include <gtest/gtest.h>

#include "engine/base/ui_services.h"
#include "engine/text/attribute_codes.h"
#include "tests/editing/editing_fixture.h"

namespace vantre::editing_test {
namespace {

TEST_F(EditingTest, PastedPlainTextMakesParagraphsAndSpaces) {
  EXPECT_TRUE(tool.Paste(view, {}, "a\tb\r\nc"));
  // A tab becomes four spaces and "\r\n" a single paragraph mark, which is why two rows are
  // expected.
  EXPECT_EQ(Text(), "a    b¶c");
  EXPECT_EQ(Body().RowCount(), 2);
  EXPECT_EQ(Caret(), Ed().Length());
  // The whole paste, spaces and paragraph break included, is a single undo step, so one undo
  // empties the text.
  EXPECT_EQ(UndoCount(), 1u);
  view.Undo().Undo();
  EXPECT_EQ(Text(), "");
}

TEST_F(EditingTest, CopyAndPasteKeepFormats) {
  Type("ab");
  CharAttribute bold{kAttrWeight, 700, {}};
  tool.ApplyCharAttribute(view, bold);  // no selection: the input format
  Type("cd");
  Key(kVkHome, kKeyShift);
  // Shift+Home from after "cd" selects back to the row start, so the copy spans both the normal
  // and the bold run.
  const CTextTool::ClipboardText clip = tool.CopySelection();
  EXPECT_EQ(clip.plain, "abcd");
  Key(kVkEnd, kKeyCtrl);
  Key(kVkReturn);
  EXPECT_TRUE(tool.Paste(view, clip.formatted, clip.plain));
  EXPECT_EQ(Text(), "abcd¶abcd");
  const CTextRow& row = *Body().RowAt(1);
  // The pasted row keeps the format split: two runs, weight 400 then 700.
  ASSERT_EQ(row.RunCount(), 2);
  EXPECT_EQ(row.RunAt(0)->format().Weight, 400);
  EXPECT_EQ(row.RunAt(1)->format().Weight, 700);
}

TEST_F(EditingTest, CutRemovesTheSelectionAsOneAction) {
  Type("hello");
  Key(kVkLeft, kKeyShift);
  Key(kVkLeft, kKeyShift);
  // Counted after the selection is made, so the difference measures the cut alone.
  const size_t records = UndoCount();
  const CTextTool::ClipboardText clip = tool.Cut(view);
  EXPECT_EQ(clip.plain, "lo");
  EXPECT_EQ(Text(), "hel");
  EXPECT_EQ(UndoCount(), records + 1);
  EXPECT_TRUE(tool.CopySelection().plain.empty());
}

TEST_F(EditingTest, UnreadableFormattedTextChangesNothingAndSays) {
  SilentUi ui;
  SetUi(&ui);
  Type("ab");
  const std::vector<uint8_t> junk{1, 0, 0xFF, 0xFF, 7};
  EXPECT_FALSE(tool.Paste(view, junk, "plain"));
  SetUi(nullptr);
  EXPECT_EQ(Text(), "ab");
  EXPECT_EQ(ui.last_message(), UnreadableFormattedTextMessage());
  // Only the two typed characters are recorded; the failed paste added no undo step.
  EXPECT_EQ(UndoCount(), 2u);
}

TEST_F(EditingTest, PastedTextReplacesTheSelection) {
  Type("abc");
  // Selects "c", so the pasted text replaces it rather than being inserted.
  Key(kVkLeft, kKeyShift);
  tool.Paste(view, {}, "XY");
  EXPECT_EQ(Text(), "abXY");
}

}  // namespace
}  // namespace vantre::editing_test
