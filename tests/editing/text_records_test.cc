// Undo and redo of text changes: one step per action, the restored text selected, formats restored
// run by run, paragraph formats by paragraph, the depth limit, and free text boxes by snapshot.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "engine/text/attribute_codes.h"
#include "engine/undo/text_edit_record.h"
#include "tests/editing/editing_fixture.h"

namespace vantre::editing_test {
namespace {

// Exercises the undo history through the text tool and the fixture's view: typing, deleting,
// character and paragraph formats, the depth limit and free text boxes. Each action pushes records
// that Undo and Redo replay. Selected returns the selected text as UTF-8, so tests can check that
// restored or reapplied text comes back selected. FormatsOfCharacters, FirstDifference and RowsOf
// flatten the layout into strings per character or per row, so a whole chain of frames can be
// compared across a round trip. Several tests clear the history after setup so that only the
// action under test is undone.
std::string Selected(TextEditor& ed) {
  return GbkToUtf8(ed.PlainText(ed.SelectionStart(), ed.SelectionEnd()));
}

TEST_F(EditingTest, UndoRemovesEachTypedCharacterAndRedoSelectsIt) {
  Type("ab");
  // Each typed character is a record of its own.
  ASSERT_EQ(UndoCount(), 2u);
  view.Undo().Undo();
  EXPECT_EQ(Text(), "a");
  view.Undo().Undo();
  EXPECT_EQ(Text(), "");
  EXPECT_FALSE(view.Undo().CanUndo());
  // Redo brings the character back selected, as the later check on "b" repeats.
  view.Undo().Redo();
  EXPECT_EQ(Text(), "a");
  EXPECT_EQ(Selected(Ed()), "a");
  view.Undo().Redo();
  EXPECT_EQ(Text(), "ab");
  EXPECT_EQ(Selected(Ed()), "b");
  // A new action empties the redo stack.
  view.Undo().Undo();
  // Typing after an undo discards the redoable "b".
  Type("c");
  EXPECT_FALSE(view.Undo().CanRedo());
  EXPECT_EQ(Text(), "ac");
}

TEST_F(EditingTest, UndoOfDeletingAWordRestoresItsFormatsAndSelectsIt) {
  Type("one ");
  // With no selection, the colour goes to the text typed next, so only "two" takes colour 0xFF.
  tool.ApplyCharAttribute(view, {kAttrFontColor, 0xFF, {}});
  Type("two");
  tool.ApplyCharAttribute(view, {kAttrFontColor, 0, {}});
  Type(" three");
  // "one " is four characters, so "two" spans offsets 8..14.
  Ed().Select(8, 14);  // "two"
  Key(kVkDelete);
  EXPECT_EQ(Text(), "one  three");
  view.Undo().Undo();
  EXPECT_EQ(Text(), "one two three");
  EXPECT_EQ(Selected(Ed()), "two");
  bool found = false;
  // The undone deletion brings "two" back as a run that still carries colour 0xFF.
  for (const auto& run : Body().RowAt(0)->runs()) {
    if (GbkToUtf8(run->GetText()) == "two") {
      found = true;
      EXPECT_EQ(run->format().FontColor, 0xFFu);
    }
  }
  EXPECT_TRUE(found);
}

TEST_F(EditingTest, FormatChangeOfMixedRunsIsUndoneRunByRun) {
  // This builds three runs: "aa" at the default weight, "bb" at weight 700, and "cc" italic at
  // weight 400.
  Type("aa");
  tool.ApplyCharAttribute(view, {kAttrWeight, 700, {}});
  Type("bb");
  tool.ApplyCharAttribute(view, {kAttrWeight, 400, {}});
  tool.ApplyCharAttribute(view, {kAttrItalic, 1, {}});
  Type("cc");
  tool.SelectAll();
  // Two changes over the whole text make two records, undone by the two Undo calls below.
  tool.ApplyCharAttribute(view, {kAttrFontNum, -4, {}});
  tool.ApplyCharAttribute(view, {kAttrFontName, 0, Utf8ToGbk("黑体")});
  for (const auto& run : Body().RowAt(0)->runs()) EXPECT_EQ(run->format().FontNum, -4);
  view.Undo().Undo();
  view.Undo().Undo();
  // After undo the run boundaries are as before, and each run gets back its own weight and italic
  // instead of one shared format.
  ASSERT_EQ(Runs(Body()), (std::vector<std::string>{"aa", "bb", "cc"}));
  const CTextRow& row = *Body().RowAt(0);
  EXPECT_EQ(row.RunAt(0)->format().Weight, 400);
  EXPECT_EQ(row.RunAt(1)->format().Weight, 700);
  EXPECT_EQ(row.RunAt(2)->format().Italic, 1);
  for (const auto& run : row.runs()) {
    EXPECT_EQ(run->format().FontNum, kDefaultFontNum);
    EXPECT_EQ(run->format().FontName, kDefaultFaceName);
  }
  EXPECT_EQ(Selected(Ed()), "aabbcc");
  view.Undo().Redo();
  // After redo there are still three runs, because weight and italic still tell them apart.
  EXPECT_EQ(Body().RowAt(0)->RunCount(), 3);
  for (const auto& run : Body().RowAt(0)->runs()) EXPECT_EQ(run->format().FontNum, -4);
}

// The format of every character of the body text: weight, colour, italic and the times of its
// revision history. Run boundaries do not show, only what each character looks like.
std::vector<std::string> FormatsOfCharacters(TextSpan& span) {
  std::vector<std::string> out;
  for (int f = 0; f < span.FrameCount(); ++f) {
    for (const auto& row : span.Frame(f)->rows()) {
      for (const auto& run : row->runs()) {
        const CharFormat& format = run->format();
        // Weight, colour and italic as text; revision times are appended below.
        std::string text = std::to_string(format.Weight) + " " + std::to_string(format.FontColor) +
                           " " + std::to_string(format.Italic);
        if (format.Emend) {
          // The times are included so that runs differing only in their revision times still
          // compare as different.
          for (const auto& entry : format.Emend->entries) text += " " + std::to_string(entry->time);
        }
        // One entry per character (two bytes each), so splitting or merging runs never changes the
        // result.
        out.insert(out.end(), run->ByteLength() / 2, text);
      }
    }
  }
  return out;
}

// Empty when both agree, else the first character that differs.
std::string FirstDifference(const std::vector<std::string>& want,
                            const std::vector<std::string>& got) {
  // The shorter list reads as "none" past its end, so a length difference is reported too.
  for (size_t i = 0; i < std::max(want.size(), got.size()); ++i) {
    const std::string a = i < want.size() ? want[i] : "none";
    const std::string b = i < got.size() ? got[i] : "none";
    if (a != b) return "character " + std::to_string(i) + ": want " + a + ", got " + b;
  }
  return {};
}

TEST_F(EditingTest, BoldAcrossPagesIsUndoneAndRedoneCharacterForCharacter) {
  std::string paragraph;
  // Thirty repeats of four characters give a paragraph of 120 characters.
  for (int i = 0; i < 30; ++i) paragraph += "中文ab";
  // Two more paragraphs once the text reaches the second page.
  for (int p = 0, more = 2; p < 80 && more > 0; ++p) {
    tool.OnImeResult(view, Utf8ToGbk(paragraph));
    Key(kVkReturn);
    if (view.Sheet().PageCount() >= 2) --more;
  }
  ASSERT_GE(view.Sheet().PageCount(), 2);
  // Neighbouring runs in pairs of one format whose revisions differ only in their times, the
  // formats coming back again and again.
  TextSpan& span = Ed().span();
  int n = 0;
  for (int f = 0; f < span.FrameCount(); ++f) {
    for (const auto& row : span.Frame(f)->rows()) {
      for (const auto& run : row->runs()) {
        CharFormat& format = run->mutable_format();
        // Worked example: runs 0 and 1 get colour 0, runs 2 and 3 colour 1, runs 4 and 5 colour 2,
        // and run 6 starts over at colour 0. Italic flips every six runs.
        format.FontColor = static_cast<COLORREF>(n / 2 % 3);
        format.Italic = n / 6 % 2;
        CEmendInfo history;
        // Every run gets one revision entry whose time grows by one per run, so the two runs of a
        // pair differ only in that time.
        history.Append(Utf8ToGbk("张三"), kEmendInsert, 45000.5 + n);
        format.SetEmend(&history);
        ++n;
      }
    }
  }
  // The history is cleared so that the setup edits cannot be undone by the cases.
  view.Undo().Clear();
  const std::vector<std::string> original = FormatsOfCharacters(span);
  const int64_t length = Ed().Length();
  // The third case reaches three characters (six bytes) to each side of the second frame's start.
  const int64_t secondFrame = span.FrameStart(1);
  const struct {
    const char* what;
    int64_t start;
    int64_t end;
  } cases[] = {
      {"everything", 0, length},
      {"from inside a run on the first page to inside one on the last", 7 * 2, length - 5 * 2},
      {"across the first frame boundary", secondFrame - 6, secondFrame + 6},
      {"inside one run", 2, 4},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    Ed().Select(c.start, c.end);
    tool.ApplyCharAttribute(view, {kAttrWeight, 700, {}});
    const std::vector<std::string> bold = FormatsOfCharacters(span);
    // Bold must change something; otherwise the round trip would prove nothing.
    ASSERT_NE(FirstDifference(original, bold), "");
    ASSERT_TRUE(view.Undo().Undo());
    EXPECT_EQ(FirstDifference(original, FormatsOfCharacters(span)), "");
    // Undo restores the selection range as well as the formats.
    EXPECT_EQ(Ed().SelectionStart(), c.start);
    EXPECT_EQ(Ed().SelectionEnd(), c.end);
    ASSERT_TRUE(view.Undo().Redo());
    EXPECT_EQ(FirstDifference(bold, FormatsOfCharacters(span)), "");
    ASSERT_TRUE(view.Undo().Undo());
    EXPECT_EQ(FirstDifference(original, FormatsOfCharacters(span)), "");
    // Format changes never add or remove text, so the length must still match.
    EXPECT_EQ(Ed().Length(), length);
  }
}

TEST_F(EditingTest, ParagraphFormatUndoFindsItsRowsAfterTheLinesBrokeAnew) {
  std::string longText;
  // Sixty characters make a paragraph long enough to wrap over several rows.
  for (int i = 0; i < 60; ++i) longText += "中";
  tool.OnImeResult(view, Utf8ToGbk(longText));
  Key(kVkReturn);
  tool.OnImeResult(view, Utf8ToGbk(longText));
  const int rowsBefore = Body().RowCount();
  // An indent of 10 characters re-breaks the second paragraph.
  tool.ApplyRowAttribute(view, kAttrFirstLineIndent, 10);
  EXPECT_EQ(Body().RowAt(rowsBefore - 1)->format().FirstLineIndent, 10);
  EXPECT_EQ(Body().RowAt(0)->format().FirstLineIndent, 0);
  view.Undo().Undo();
  for (const auto& row : Body().rows()) EXPECT_EQ(row->format().FirstLineIndent, 0);
  // Undo also brings the row count back to what it was before the indent.
  EXPECT_EQ(Body().RowCount(), rowsBefore);
  view.Undo().Redo();
  EXPECT_EQ(Body().rows().back()->format().FirstLineIndent, 10);
  EXPECT_EQ(Body().RowAt(0)->format().FirstLineIndent, 0);
}

// Every row of the body text: its place, its paragraph format and its runs (characters, "m" for one
// beginning with a paragraph mark).
std::string RowsOf(const CTextObj& body) {
  std::string out;
  for (const auto& row : body.rows()) {
    const CRect r = row->GetRect();
    const RowFormat& f = row->format();
    // The rectangle is included so that any change in line breaking shows, not only changes of
    // format.
    out += std::to_string(r.left) + "," + std::to_string(r.top) + "," + std::to_string(r.right) +
           "," + std::to_string(r.bottom) + " indent " + std::to_string(f.FirstLineIndent) +
           " align " + std::to_string(f.Alignment) + " space " + std::to_string(f.LineSpace) + ":";
    for (const auto& run : row->runs()) {
      // Run lengths are given in characters (two bytes each).
      out += std::to_string(run->ByteLength() / 2) + (run->StartsParagraph() ? "m|" : "|");
    }
    out += "\n";
  }
  return out;
}

TEST_F(EditingTest, UndoOfADeletionRestoresTheParagraphFormatsAndTheLines) {
  // Three paragraphs of two rows each, as an import leaves them: indented by two characters, left
  // aligned, the last one with a wider line spacing; nothing to undo yet.
  std::string paragraph;
  // Sixty characters per paragraph, with punctuation every tenth, make 120 bytes. That is why the
  // marks fall at 120 and 120 + 2 + 120 = 242.
  for (int i = 0; i < 60; ++i) paragraph += i % 10 == 9 ? "，" : "字";
  for (int p = 0; p < 3; ++p) {
    if (p > 0) Key(kVkReturn);
    tool.OnImeResult(view, Utf8ToGbk(paragraph));
  }
  tool.SelectAll();
  // After SelectAll, indent and alignment reach all three paragraphs. The caret is then moved to
  // the end so that the line spacing reaches only the last paragraph.
  tool.ApplyRowAttribute(view, kAttrFirstLineIndent, 2);
  tool.ApplyRowAttribute(view, kAttrAlignment, kAlignLeft);
  Ed().MoveCaret(Ed().Length(), false);
  tool.ApplyRowAttribute(view, kAttrLineSpace, 50);
  // The history is cleared so that the setup formats stay out of it.
  view.Undo().Clear();
  const std::string rows = RowsOf(Body());
  ASSERT_GE(Body().RowCount(), 6);

  // The second and third paragraphs begin with their marks at 120 and 242.
  const struct {
    const char* what;
    int64_t start;
    int64_t end;
  } cases[] = {
      {"everything", 0, Ed().Length()},
      {"from the first paragraph into the last", 40, 242 + 40},
      {"the middle paragraph with its mark", 120, 242},
      {"a paragraph mark", 120, 122},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    Ed().Select(c.start, c.end);
    // After Delete and Undo, RowsOf must match exactly, rectangles included. The following Redo
    // and Undo check that a second round trip holds too.
    Key(kVkDelete);
    ASSERT_TRUE(view.Undo().Undo());
    EXPECT_EQ(RowsOf(Body()), rows);
    ASSERT_TRUE(view.Undo().Redo());
    ASSERT_TRUE(view.Undo().Undo());
    EXPECT_EQ(RowsOf(Body()), rows);
  }
  // Ctrl+A, Delete, Ctrl+Z as keys.
  Key('A', kKeyCtrl);
  Key(kVkDelete);
  EXPECT_EQ(Text(), "");
  Key('Z', kKeyCtrl);
  EXPECT_EQ(RowsOf(Body()), rows);
}

class UndoDepthTest : public EditingTest {
 protected:
  // The argument 5 caps the history at five records, as the test below shows.
  UndoDepthTest() : EditingTest(5) {}
};

TEST_F(UndoDepthTest, OnlyTheLastActionsWithinTheLimitCanBeUndone) {
  Type("abcdefg");
  int undone = 0;
  while (view.Undo().Undo()) ++undone;
  // Seven typed characters make seven records; only the last five can be undone, which leaves the
  // first two.
  EXPECT_EQ(undone, 5);
  EXPECT_EQ(Text(), "ab");
}

TEST_F(EditingTest, ARecordWhoseRangeNoLongerFitsClearsTheHistory) {
  Type("abc");
  // Text removed behind the history's back.
  view.Undo().Push(UndoManager::kPushNewAction,
                   std::make_unique<TextEditRecord>(Ed(), 100, 120, 0, RunList{}));
  EXPECT_FALSE(view.Undo().Undo());
  EXPECT_FALSE(view.Undo().CanUndo());
  EXPECT_EQ(Text(), "abc");
}

TEST_F(EditingTest, UndoingBackToTheSavePointClearsModified) {
  Type("a");
  // The save point sits after "a". Undoing "b" returns to it, and the document reads as unmodified
  // again.
  view.Undo().MarkSavePoint();
  view.Document().SetModified(false);
  Type("b");
  EXPECT_TRUE(view.Document().modified());
  view.Undo().Undo();
  EXPECT_FALSE(view.Document().modified());
}

class FreeBoxTest : public EditingTest {
 protected:
  void SetUp() override {
    box = static_cast<CTextObj*>(
        view.Place(0, std::make_unique<CTextObj>(CRect{300, 300, 900, 700})));
    // From here on, typing goes into the box rather than the body text.
    tool.EditObject(view, box);
  }
  CTextObj* box = nullptr;
};

TEST_F(FreeBoxTest, EveryChangePushesASnapshotThatRestoresTextAndCaret) {
  Type("xy");
  EXPECT_EQ(GbkToUtf8(box->GetText()), "xy");
  EXPECT_EQ(Body().IsEmpty(), true);
  EXPECT_EQ(UndoCount(), 2u);
  // Offset 4 in the box is after two characters; after the undo the editor's caret is 2, after
  // one.
  EXPECT_EQ(box->caret().offset, 4);
  view.Undo().Undo();
  EXPECT_EQ(GbkToUtf8(box->GetText()), "x");
  EXPECT_TRUE(box->IsEditActive());
  EXPECT_EQ(Ed().caret(), 2);
  view.Undo().Redo();
  EXPECT_EQ(GbkToUtf8(box->GetText()), "xy");
  Key(kVkReturn);
  Type("z");
  // Ctrl+Shift+Home selects back to the start of the box, so the underline reaches the first run.
  // Undo must restore that run's format without touching "xy\rz".
  Key(kVkHome, kKeyCtrl | kKeyShift);
  tool.ApplyCharAttribute(view, {kAttrUnderLine, 1, {}});
  EXPECT_EQ(box->RowAt(0)->RunAt(0)->format().UnderLine, 1);
  view.Undo().Undo();
  EXPECT_EQ(box->RowAt(0)->RunAt(0)->format().UnderLine, 0);
  EXPECT_EQ(GbkToUtf8(box->GetText()), "xy\rz");
}

TEST_F(FreeBoxTest, LeavingTheBoxReturnsToTheBody) {
  Type("in box");
  tool.EditObject(view, nullptr);
  EXPECT_FALSE(box->IsEditActive());
  Type("body");
  EXPECT_EQ(Text(), "body");
  EXPECT_EQ(GbkToUtf8(box->GetText()), "in box");
}

TEST_F(FreeBoxTest, UndoingABodyChangeReturnsToTheBodyText) {
  tool.EditObject(view, nullptr);
  Type("b");
  tool.EditObject(view, box);
  Type("x");
  view.Undo().Undo();
  // Undoing the box's typing keeps the box edited. The next undo, of the body's typing, leaves the
  // box and returns to the body text.
  EXPECT_EQ(tool.edited_object(), box);
  view.Undo().Undo();
  EXPECT_EQ(tool.edited_object(), nullptr);
  EXPECT_FALSE(box->IsEditActive());
  EXPECT_EQ(Text(), "");
}

TEST_F(FreeBoxTest, UndoingABoxChangeEditsTheBoxAgain) {
  Type("x");
  tool.EditObject(view, nullptr);
  Type("b");
  view.Undo().Undo();
  EXPECT_EQ(tool.edited_object(), nullptr);
  view.Undo().Undo();
  // Undoing the box's typing makes the box edited and active again, so new typing lands in it.
  EXPECT_EQ(tool.edited_object(), box);
  EXPECT_TRUE(box->IsEditActive());
  EXPECT_EQ(GbkToUtf8(box->GetText()), "");
  Type("y");
  EXPECT_EQ(GbkToUtf8(box->GetText()), "y");
}

TEST_F(FreeBoxTest, CopyOfABoxNotBeingEditedTakesAllItsText) {
  Type("all");
  box->SetEditActive(&view, false);
  // With the box inactive, copying takes all its text, with no selection needed.
  EXPECT_EQ(tool.CopySelection().plain, "all");
}

}  // namespace
}  // namespace vantre::editing_test

namespace vantre::editing_test {
namespace {

// Each action, from the text "abc¶def" with the caret after "ab": Undo brings back the text before,
// Redo the text after, and both steps are one record each.
struct ActionCase {
  const char* name;
  // act receives the fixture and casts it to ActionUndoTest to reach Key and Type, which that
  // class makes public; the lambdas capture nothing, so they fit the function pointer.
  void (*act)(EditingTest& t, CTextTool& tool, testing::FakeToolView& view);
  const char* after;
};

class ActionUndoTest : public EditingTest, public ::testing::WithParamInterface<ActionCase> {
 public:
  using EditingTest::Key;
  using EditingTest::Type;
};

TEST_P(ActionUndoTest, UndoAndRedoEachTakeOneStep) {
  Type("abc");
  Key(kVkReturn);
  Type("def");
  // Offset 4 puts the caret after "ab".
  Ed().MoveCaret(4, false);
  const std::string before = Text();
  const size_t records = UndoCount();
  GetParam().act(*this, tool, view);
  EXPECT_EQ(Text(), GetParam().after);
  // Every action, even one that leaves the text unchanged, must add exactly one record.
  EXPECT_EQ(UndoCount(), records + 1);
  ASSERT_TRUE(view.Undo().Undo());
  EXPECT_EQ(Text(), before);
  ASSERT_TRUE(view.Undo().Redo());
  EXPECT_EQ(Text(), GetParam().after);
}

INSTANTIATE_TEST_SUITE_P(
    Actions, ActionUndoTest,
    ::testing::Values(ActionCase{"Enter",
                                 [](EditingTest& t, CTextTool&, testing::FakeToolView&) {
                                   // The cast holds because the running fixture is always an
                                   // ActionUndoTest.
                                   static_cast<ActionUndoTest&>(t).Key(kVkReturn);
                                 },
                                 "ab¶c¶def"},
                      ActionCase{"JoinParagraphs",
                                 [](EditingTest& t, CTextTool&, testing::FakeToolView&) {
                                   auto& a = static_cast<ActionUndoTest&>(t);
                                   a.Key(kVkEnd);
                                   // End goes after "abc", and Delete removes the following mark,
                                   // joining the paragraphs.
                                   a.Key(kVkDelete);
                                 },
                                 "abcdef"},
                      ActionCase{"PasteParagraphs",
                                 [](EditingTest&, CTextTool& tool, testing::FakeToolView& view) {
                                   // The pasted CR LF becomes a single mark, which gives
                                   // "abX¶Yc¶def".
                                   tool.Paste(view, {}, "X\r\nY");
                                 },
                                 "abX¶Yc¶def"},
                      ActionCase{"CutAcrossParagraphs",
                                 [](EditingTest& t, CTextTool& tool, testing::FakeToolView& view) {
                                   auto& a = static_cast<ActionUndoTest&>(t);
                                   // Shift+Down selects from after "ab" to the same place on the
                                   // next line, so the cut removes "c¶de" and leaves "abf".
                                   a.Key(kVkDown, kKeyShift);
                                   tool.Cut(view);
                                 },
                                 "abf"},
                      ActionCase{"Overwrite",
                                 [](EditingTest& t, CTextTool&, testing::FakeToolView&) {
                                   SetOverwriteMode(true);
                                   // In overwrite mode "Z" replaces the "c" after the caret
                                   // instead of being inserted.
                                   static_cast<ActionUndoTest&>(t).Type("Z");
                                 },
                                 "abZ¶def"},
                      ActionCase{"IndentParagraph",
                                 [](EditingTest&, CTextTool& tool, testing::FakeToolView& view) {
                                   // Alignment leaves the text unchanged, yet it still counts as
                                   // one undoable step.
                                   tool.ApplyRowAttribute(view, kAttrAlignment, kAlignRight);
                                 },
                                 "abc¶def"}),
    [](const ::testing::TestParamInfo<ActionCase>& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace vantre::editing_test
