// The mouse: placing the caret by the midpoint rule, selecting by dragging, word selection by
// double click, and dragging a selection to move or copy it.
#include <gtest/gtest.h>

#include "tests/editing/editing_fixture.h"

namespace vantre::editing_test {
namespace {

// Drives the text tool with fake mouse events on the fixture's view and checks the caret,
// selection, text and undo records that result. A press and release places the caret, and a press
// followed by a move selects. A double click selects a stretch of one character class. A press
// inside an existing selection starts a drag whose drop moves the text, or copies it when Ctrl is
// held. Offsets are stored units, two per character, so DevicePointAt(n * 2) aims before character
// n.
TEST_F(EditingTest, ClickPlacesTheCaretByCharacterMidpoints) {
  Type("abcd");
  const CaretBox b = CaretGeometry(Ed(), 2);  // between a and b
  const CaretBox c = CaretGeometry(Ed(), 4);  // between b and c
  // The vertical middle of the caret box, so both clicks land on the same line.
  const int32_t y = (b.rect.top + b.rect.bottom) / 2;
  // Left of b's midpoint: before b; right of it: after b.
  tool.OnLButtonDown(view, kMouseLeftButton, view.Device(0, {b.rect.left + 2, y}));
  tool.OnLButtonUp(view, 0, view.Device(0, {b.rect.left + 2, y}));
  EXPECT_EQ(Caret(), 2);
  // Offset 4 lies between b and c, so two pixels left of that box is inside b's right half, past
  // b's midpoint, and the caret goes after b (4). The click at b.rect.left + 2 is in b's left
  // half, which gives 2.
  tool.OnLButtonDown(view, kMouseLeftButton, view.Device(0, {c.rect.left - 2, y}));
  tool.OnLButtonUp(view, 0, view.Device(0, {c.rect.left - 2, y}));
  EXPECT_EQ(Caret(), 4);
  // A plain click leaves the mouse released.
  EXPECT_FALSE(view.captured);
}

TEST_F(EditingTest, DraggingSelectsFromThePress) {
  Type("abcdef");
  tool.OnLButtonDown(view, kMouseLeftButton, DevicePointAt(0));
  // A press captures the mouse and starts the view's timer; the release must stop it again.
  EXPECT_TRUE(view.captured);
  EXPECT_TRUE(view.timer_running);
  // The selection stretches from the press point to the move point: 0..6 covers "abc".
  tool.OnMouseMove(view, kMouseLeftButton, DevicePointAt(6));
  tool.OnLButtonUp(view, 0, DevicePointAt(6));
  EXPECT_EQ(Ed().SelectionStart(), 0);
  EXPECT_EQ(Ed().SelectionEnd(), 6);
  EXPECT_FALSE(view.timer_running);
}

struct WordCase {
  const char* text;  // UTF-8
  // Doubled when clicking, because each character takes two stored units.
  int click_char;    // character index clicked
  const char* word;  // what the double click selects
};

class WordSelectionTest : public EditingTest, public ::testing::WithParamInterface<WordCase> {};

TEST_P(WordSelectionTest, SelectsTheStretchOfOneClass) {
  const WordCase& c = GetParam();
  tool.OnImeResult(view, Utf8ToGbk(c.text));
  // Worked example: click_char 4 becomes offset 8, inside "123", which selects the digits only.
  tool.OnLButtonDblClk(view, kMouseLeftButton, DevicePointAt(c.click_char * 2));
  EXPECT_EQ(GbkToUtf8(Ed().PlainText(Ed().SelectionStart(), Ed().SelectionEnd())), c.word);
}

// Letters, digits, spaces and Chinese characters each form a class of their own. Clicking
// character 6 (the space) selects just the space. Clicking character 2 of "ab中文字cd" hits the first
// Chinese character, and all three are selected.
INSTANTIATE_TEST_SUITE_P(
    Words, WordSelectionTest,
    ::testing::Values(WordCase{"abc123 def", 1, "abc"}, WordCase{"abc123 def", 4, "123"},
                      WordCase{"abc123 def", 8, "def"}, WordCase{"abc123 def", 6, " "},
                      WordCase{"ab中文字cd", 3, "中文字"}, WordCase{"ab中文字cd", 2, "中文字"},
                      WordCase{"ab中文字cd", 5, "cd"}));

TEST_F(EditingTest, DoubleClickOnABareMarkSelectsNothing) {
  Type("ab");
  Key(kVkReturn);
  int64_t start = 0, end = 0;
  // Stored text "ab¶" has a at 0..2, b at 2..4 and the mark at 4..6, so offset 6 stands right
  // after the mark; the range found there is empty.
  WordRange(Ed(), 6, start, end);
  EXPECT_EQ(start, end);
}

class DragDropTest : public EditingTest {
 protected:
  void SetUp() override {
    Type("abcdef");
    // Offsets 0..4 are the first two characters.
    Ed().Select(0, 4);  // "ab"
  }
  // Presses inside the selection, drags to before character `to`, releases.
  void Drag(int to, unsigned modifiers) {
    // Offset 2 is inside the selection, so the press starts a selection drag instead of placing
    // the caret.
    tool.OnLButtonDown(view, kMouseLeftButton | modifiers, DevicePointAt(2));
    ASSERT_TRUE(tool.dragging_selection());
    tool.OnMouseMove(view, kMouseLeftButton | modifiers, DevicePointAt(to * 2));
    EXPECT_EQ(view.cursor,
              modifiers & kMouseCtrl ? CursorShape::CopyObject : CursorShape::MoveObject);
    // The release gets the same modifiers, which decide between move and copy.
    tool.OnLButtonUp(view, modifiers, DevicePointAt(to * 2));
  }
};

TEST_F(DragDropTest, WithoutCtrlMovesAndUndoesInOneStep) {
  // Dropping before character 4 (offset 8, before "e") takes "ab" out and puts it before "e"; the
  // moved text stays selected. Six typed characters plus one record for the move make seven, so a
  // single Undo restores the text.
  Drag(4, 0);
  EXPECT_EQ(Text(), "cdabef");
  EXPECT_EQ(GbkToUtf8(Ed().PlainText(Ed().SelectionStart(), Ed().SelectionEnd())), "ab");
  EXPECT_EQ(UndoCount(), 7u);
  view.Undo().Undo();
  EXPECT_EQ(Text(), "abcdef");
  view.Undo().Redo();
  EXPECT_EQ(Text(), "cdabef");
}

TEST_F(DragDropTest, WithCtrlCopies) {
  // A copy before character 5, "f", inserts a second "ab" and leaves the original.
  Drag(5, kMouseCtrl);
  EXPECT_EQ(Text(), "abcdeabf");
  view.Undo().Undo();
  EXPECT_EQ(Text(), "abcdef");
}

TEST_F(DragDropTest, DropInsideTheSelectionDoesNothing) {
  const size_t records = UndoCount();
  // Both the inside offset 2 and the selection's end 4 count as inside, for a move and for a copy;
  // nothing changes and no record is pushed.
  EXPECT_FALSE(tool.DropSelection(view, 2, false));
  EXPECT_FALSE(tool.DropSelection(view, 4, true));
  EXPECT_EQ(Text(), "abcdef");
  EXPECT_EQ(UndoCount(), records);
}

TEST_F(DragDropTest, MovingBackwardsKeepsTheText) {
  // Offsets 8..12 select "ef"; dropping them before "b" moves text towards the start.
  Ed().Select(8, 12);  // "ef"
  EXPECT_TRUE(tool.DropSelection(view, 2, false));
  EXPECT_EQ(Text(), "aefbcd");
  view.Undo().Undo();
  EXPECT_EQ(Text(), "abcdef");
}

TEST_F(DragDropTest, ReadOnlyRefusesTheDrag) {
  view.read_only = true;
  tool.OnLButtonDown(view, kMouseLeftButton, DevicePointAt(2));
  EXPECT_FALSE(tool.dragging_selection());
  // In a read-only document the press starts no drag, and a direct drop is refused.
  EXPECT_FALSE(tool.DropSelection(view, 10, false));
  EXPECT_EQ(Text(), "abcdef");
}

}  // namespace
}  // namespace vantre::editing_test
