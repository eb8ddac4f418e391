// Text editing through the real view on the offscreen platform: key events, characters,
// input-method events, mouse clicks and the system clipboard reach the text tool the way a user's
// input does.
#include <gtest/gtest.h>

#include <QApplication>
#include <QClipboard>
#include <QGuiApplication>
#include <QImage>
#include <QInputMethodEvent>
#include <QKeyEvent>
#include <QMimeData>
#include <QMouseEvent>
#include <QPalette>
#include <QTest>
#include <algorithm>
#include <fstream>
#include <iterator>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "engine/base/gbk.h"
#include "engine/base/ui_services.h"
#include "engine/io/body_text_builder.h"
#include "engine/io/rtf/rtf_reader.h"
#include "engine/model/table_page.h"
#include "engine/model/vexa_data.h"
#include "engine/model/work_form.h"
#include "engine/objects/filled_obj.h"
#include "engine/text/attribute_codes.h"
#include "engine/text/editing/text_editor.h"
#include "engine/text/editing/text_input.h"
#include "engine/text/new_document_text.h"
#include "engine/text/text_obj.h"
#include "engine/text/text_row.h"
#include "engine/tools/text_tool.h"
#include "engine/undo/undo_manager.h"
#include "engine/view/table_view.h"
#include "engine/view/text_clipboard.h"
#include "engine/view_core/view_host.h"
#include "tests/view/shown_view.h"

namespace vantre {
namespace {

// Routes commands back to the view as the frame does (disabled commands dropped).
class RoutingHost : public ViewHost {
 public:
  void RefreshRulers() override {}
  // Counted so a test can check that editing made the view ask for fresh command states: the first
  // test compares the count before and after typing.
  void RefreshCommandStates() override { ++state_refreshes; }
  void NotifyControl(int, int, unsigned, const std::string&) override {}
  int ContextMenuMode() const override { return 0; }
  std::string UserMenuFile() const override { return {}; }
  // Mirrors the frame: a command runs only when the view both handles it and reports it enabled;
  // otherwise it is dropped without a trace. A test that sends a disabled command therefore sees
  // no change rather than a failure.
  void SendCommand(int id) override {
    if (view && view->HandlesCommand(id) && view->UpdateCommand(id).enabled)
      view->ExecuteCommand(id);
  }
  // Left null until the fixture has shown the view; while it is null, SendCommand does nothing.
  CTableView* view = nullptr;
  int state_refreshes = 0;
};

// Each test gets a new document with one sheet, a view shown on it, and an empty system clipboard.
class TextEditingViewTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // Installed before the document and view exist so that any message they raise goes to the
    // silent UI, where tests can read the last one.
    SetUi(&ui_);
    doc_.NewDocument();
    sheet_ = doc_.SheetAt(0);
    // host_ is declared before view_, so the view is destroyed before the host it reports to.
    view_ = testing::ShowAtFullSize(host_, doc_, *sheet_);
    host_.view = view_.get();
    // The system clipboard outlives each test, so it is cleared here. Otherwise an earlier test's
    // copy would enable pasting in the next one.
    QGuiApplication::clipboard()->clear();
    // The cases start from the new document's empty text and the select tool.
    view_->ActivateTextTool();
    ASSERT_EQ(Body().Length(), 0);
    // Routed through the host, so it runs only if the view reports the command enabled. It ends in
    // the tool state that the tests expect at their start.
    host_.SendCommand(2861);
    // Clearing the undo steps and the modified flag here means later undo counts and modified
    // checks measure only what the test itself did.
    view_->Undo().Clear();
    doc_.SetModified(false);
  }
  void TearDown() override {
    // Overwrite mode is not held by any fixture member, so it is switched off here. Otherwise a
    // test that leaves it on would change typing in the next test.
    SetOverwriteMode(false);
    // The view goes before the UI is removed, so it never runs without one.
    view_.reset();
    SetUi(nullptr);
  }

  // Always the body text's editor, even while a free text box is being edited; those tests use
  // TextTool().editor() for the box.
  TextEditor& Body() { return view_->TextTool().body_editor(); }
  // The editor's plain text is in GBK. It is converted to UTF-8 so it can be compared with the
  // UTF-8 literals in the tests.
  std::string Text() { return GbkToUtf8(Body().PlainText(0, Body().Length())); }
  // Offsets count two units per character, as the tests rely on: after six characters the end is
  // two units per character past the start, so 12 units.
  int64_t Caret() { return Body().caret(); }
  void Key(Qt::Key key, Qt::KeyboardModifiers modifiers = Qt::NoModifier) {
    QTest::keyClick(view_.get(), key, modifiers);
  }
  // One key event per character, so each character typed becomes its own undo step.
  void Type(const char* text) { QTest::keyClicks(view_.get(), QString::fromUtf8(text)); }
  // An empty commit with a preedit only starts or changes a composition. A non-empty commit
  // inserts its text and clears the preedit.
  void Commit(const QString& commit, const QString& preedit = {}) {
    QInputMethodEvent event(preedit, {});
    event.setCommitString(commit);
    QApplication::sendEvent(view_.get(), &event);
  }
  void ClickAt(QPoint p, Qt::KeyboardModifiers modifiers = Qt::NoModifier) {
    QTest::mouseClick(view_.get(), Qt::LeftButton, modifiers, p);
  }
  // A null array leaves that format off the clipboard, so a test can offer plain text alone,
  // formatted data alone, or both. The clipboard takes ownership of the mime data.
  void PutClipboard(const QByteArray& formatted, const QByteArray& plain) {
    auto* mime = new QMimeData;
    if (!formatted.isNull()) mime->setData(kFormattedTextMimeType, formatted);
    if (!plain.isNull()) mime->setData("text/plain", plain);
    QGuiApplication::clipboard()->setMimeData(mime);
  }
  // Asks the widget for the cursor rectangle the same way an input method would, to place its
  // candidate window.
  QRect ImeCaret() {
    QWidget* widget = view_.get();
    return widget->inputMethodQuery(Qt::ImCursorRectangle).toRect();
  }

  // Declared first and destroyed last, after the view and the document.
  SilentUi ui_;
  CVexaData doc_;
  CWorkForm* sheet_ = nullptr;
  RoutingHost host_;
  std::unique_ptr<CTableView> view_;
};

TEST_F(TextEditingViewTest, TypingAnywhereMakesTheTextToolCurrentAndMarksTheDocument) {
  EXPECT_FALSE(view_->text_tool_current());
  // Taken before typing, so the check below counts only the refreshes that typing caused.
  const int refreshes = host_.state_refreshes;
  Type("ab c");
  EXPECT_TRUE(view_->text_tool_current());
  EXPECT_EQ(Text(), "ab c");
  EXPECT_TRUE(doc_.modified());
  EXPECT_GT(host_.state_refreshes, refreshes);
  // The four characters "a", "b", " " and "c" give four steps.
  EXPECT_EQ(view_->Undo().undo_count(), 4u);  // one step per typed character
  // Tab types four spaces; Enter a paragraph mark; Backspace removes the character before.
  Key(Qt::Key_Tab);
  // Tab inserts four spaces after "ab c".
  EXPECT_EQ(Text(), "ab c    ");
  Key(Qt::Key_Return);
  Type("d");
  // Return inserts "\r", the paragraph mark.
  EXPECT_EQ(Text(), "ab c    \rd");
  Key(Qt::Key_Backspace);
  // The first Backspace removes "d" and the second removes the "\r", leaving the tab's spaces.
  Key(Qt::Key_Backspace);
  EXPECT_EQ(Text(), "ab c    ");
  EXPECT_FALSE(view_->UpdateCommand(2861).checked);  // the select tool is no longer current
}

TEST_F(TextEditingViewTest, KeysWithoutTextLeaveTheSelectTool) {
  for (const Qt::Key key :
       {Qt::Key_Escape, Qt::Key_Return, Qt::Key_Backspace, Qt::Key_Delete, Qt::Key_Tab}) {
    // None of these keys inserts text, so the select tool stays current and the body stays empty.
    // The key code is streamed so a failure names the key.
    Key(key);
    EXPECT_FALSE(view_->text_tool_current()) << key;
  }
  EXPECT_EQ(Text(), "");
}

TEST_F(TextEditingViewTest, BackspaceAtTheStartAndDeleteAtTheEndChangeNothing) {
  Type("x");
  // The caret is at the end here, so Delete has nothing after it to remove.
  Key(Qt::Key_Delete);
  Key(Qt::Key_Home);
  // Recorded after Home, so the comparison below covers only the Backspace at the start.
  const size_t steps = view_->Undo().undo_count();
  Key(Qt::Key_Backspace);
  EXPECT_EQ(Text(), "x");
  EXPECT_EQ(view_->Undo().undo_count(), steps);
}

TEST_F(TextEditingViewTest, ChineseAfterLatinTypesTwoRunsOnOneRow) {
  Type("a");
  Commit(QString::fromUtf8("中文"));
  EXPECT_EQ(Text(), "a中文");
  // The text typed into the body lands in the first text frame of page 0's text flow.
  const CTextObj& frame = *sheet_->PageAt(0)->text_flow().front();
  ASSERT_GE(frame.RowCount(), 1);
  int runsWithText = 0;
  for (int i = 0; i < frame.RowAt(0)->RunCount(); ++i) {
    if (!frame.RowAt(0)->RunAt(i)->text().empty()) ++runsWithText;
  }
  // "a" came from a key and "中文" from an input-method commit. Finding two or more runs with text
  // shows they were stored as separate runs on the same row.
  EXPECT_GE(runsWithText, 2);
}

TEST_F(TextEditingViewTest, InputMethodCommitsPreeditAndCaretRectangle) {
  view_->TextTool();
  Type("a");
  const QRect before = ImeCaret();
  // Must be non-empty, or the position comparisons below would prove nothing.
  ASSERT_FALSE(before.isEmpty());
  EXPECT_EQ(before, view_->CaretRect());
  EXPECT_EQ(before.width(), 2);
  // Preedit only: the composition is shown, but Text() must not change.
  Commit({}, QStringLiteral("zhong"));
  EXPECT_EQ(view_->preedit(), QStringLiteral("zhong"));
  EXPECT_EQ(Text(), "a");  // a composition is not text yet
  // The commit replaces the composition with its text and ends it.
  Commit(QString::fromUtf8("中"));
  EXPECT_TRUE(view_->preedit().isEmpty());
  EXPECT_EQ(Text(), "a中");
  const QRect after = ImeCaret();
  // The caret moved right past the new character and stayed on the same row.
  EXPECT_GT(after.left(), before.left());
  EXPECT_EQ(after.top(), before.top());
  // A character outside GBK arrives as "?"; a long result arrives whole, in pieces.
  Commit(QString::fromUtf8("\xF0\x9F\x98\x80"));
  EXPECT_EQ(Text(), "a中?");
  QString longResult;
  for (int i = 0; i < 60; ++i) longResult += QString::fromUtf8("汉");
  Commit(longResult);
  // toStdString yields UTF-8, the same encoding Text() returns, so the 60 characters must arrive
  // complete and in order.
  EXPECT_EQ(Text(), "a中?" + longResult.toStdString());
  // A click elsewhere completes a composition in progress.
  Commit({}, QStringLiteral("wen"));
  // A click at the old caret position ends the composition. The input method's rectangle then
  // tracks the caret again.
  ClickAt(before.center());
  EXPECT_TRUE(view_->preedit().isEmpty());
  EXPECT_EQ(ImeCaret(), view_->CaretRect());
}

TEST_F(TextEditingViewTest, ClickPlacesTheCaretAndShiftArrowsSelect) {
  Type("abcdef");
  Key(Qt::Key_Home);
  const QRect start = view_->CaretRect();
  const int64_t startOffset = Caret();
  Key(Qt::Key_End);
  const QRect end = view_->CaretRect();
  ASSERT_GT(end.left(), start.left());
  // One pixel right of the first caret's left edge lands on the first offset, and the caret
  // rectangle is the same as before.
  ClickAt(QPoint(start.left() + 1, start.center().y()));
  EXPECT_EQ(Caret(), startOffset);
  EXPECT_EQ(view_->CaretRect(), start);
  // Five pixels past the end caret lands on the end: six characters at two units each gives
  // startOffset + 12.
  ClickAt(QPoint(end.left() + 5, end.center().y()));
  EXPECT_EQ(Caret(), startOffset + 12);

  Key(Qt::Key_Left, Qt::ShiftModifier);
  // Two Shift+Left presses from the end select the last two characters, offsets 8 to 12 past the
  // start.
  Key(Qt::Key_Left, Qt::ShiftModifier);
  ASSERT_TRUE(Body().HasSelection());
  EXPECT_EQ(Body().SelectionStart(), startOffset + 8);
  EXPECT_EQ(Body().SelectionEnd(), startOffset + 12);
  EXPECT_FALSE(view_->caret_shown());  // hidden while text is selected
  // The selection is shown in the highlight colour: the white page under it takes a shade of the
  // palette's highlight, never black.
  const QRect selected(view_->CaretRect().left() + 1, start.top(),
                       end.left() - view_->CaretRect().left() - 2, start.height());
  const QImage image = view_->grab().toImage();
  const QColor highlight = QGuiApplication::palette().color(QPalette::Active, QPalette::Highlight);
  // A pixel counts as tinted when each channel lies between the highlight's channel and 255 and
  // the pixel is not pure white. For example, with a highlight red of 48, any red from 48 to 255
  // passes.
  auto towardsHighlight = [&](const QColor& c) {
    auto between = [](int value, int target) {
      return value >= std::min(target, 255) && value <= 255;
    };
    return c != QColor(Qt::white) && between(c.red(), highlight.red()) &&
           between(c.green(), highlight.green()) && between(c.blue(), highlight.blue());
  };
  int tinted = 0;
  // Scans a single pixel row, one pixel below the top of the selected rectangle.
  for (int x = selected.left(); x < selected.right(); ++x) {
    const QColor c = image.pixelColor(x, selected.top() + 1);
    EXPECT_NE(c, QColor(Qt::black));
    tinted += towardsHighlight(c);
  }
  // More than half the scanned pixels must be tinted: for a width of 20, that means at least 11.
  EXPECT_GT(tinted * 2, selected.width());
  // Shift+Home extends to the row start; a plain arrow drops the selection.
  Key(Qt::Key_Home, Qt::ShiftModifier);
  // Shift+Home moves the selection's start back to the row start.
  EXPECT_EQ(Body().SelectionStart(), startOffset);
  Key(Qt::Key_Right);
  // A plain Right arrow drops the selection and shows the caret again.
  EXPECT_FALSE(Body().HasSelection());
  EXPECT_TRUE(view_->caret_shown());
}

TEST_F(TextEditingViewTest, CopyAndPasteThroughTheSystemClipboard) {
  Type("abcdef");
  // Moving the caret without Shift leaves nothing selected.
  Key(Qt::Key_Left);
  EXPECT_FALSE(view_->UpdateCommand(57634).enabled);  // nothing selected to copy or cut
  EXPECT_FALSE(view_->UpdateCommand(57635).enabled);
  EXPECT_FALSE(view_->UpdateCommand(57637).enabled);  // nothing on the clipboard
  Key(Qt::Key_Left, Qt::ShiftModifier);
  // Two Shift+Left presses from just before "f" select "de".
  Key(Qt::Key_Left, Qt::ShiftModifier);
  EXPECT_TRUE(view_->UpdateCommand(57634).enabled);
  EXPECT_TRUE(view_->UpdateCommand(57635).enabled);
  Key(Qt::Key_C, Qt::ControlModifier);
  // After the copy the clipboard holds data, so paste becomes enabled.
  EXPECT_TRUE(view_->UpdateCommand(57637).enabled);
  const QMimeData* mime = QGuiApplication::clipboard()->mimeData();
  ASSERT_NE(mime, nullptr);
  // The copy offers the editor's own formatted type together with plain text, and the plain text
  // is the selection "de".
  EXPECT_TRUE(mime->hasFormat(kFormattedTextMimeType));
  EXPECT_EQ(mime->text(), QStringLiteral("de"));
  Key(Qt::Key_End, Qt::ControlModifier);
  // Ctrl+End goes to the end of the text, so the paste appends "de".
  Key(Qt::Key_V, Qt::ControlModifier);
  EXPECT_EQ(Text(), "abcdefde");
  // Cut removes the selection and leaves it on the clipboard.
  Key(Qt::Key_Home, Qt::ShiftModifier);
  // The text is a single row, so Shift+Home from the end selects all of it and the cut leaves the
  // body empty.
  Key(Qt::Key_X, Qt::ControlModifier);
  EXPECT_EQ(Text(), "");
  Key(Qt::Key_V, Qt::ControlModifier);
  EXPECT_EQ(Text(), "abcdefde");
  Key(Qt::Key_A, Qt::ControlModifier);
  // Select all is checked as a selection that runs to the end of the text and whose text is the
  // whole text.
  EXPECT_EQ(Body().SelectionEnd() - Body().SelectionStart(),
            Body().Length() - Body().SelectionStart());
  EXPECT_EQ(GbkToUtf8(Body().PlainText(Body().SelectionStart(), Body().SelectionEnd())),
            "abcdefde");
}

TEST_F(TextEditingViewTest, PastedPlainTextFollowsTheLineEndRules) {
  struct Case {
    QByteArray plain;
    std::string text;
  };
  const std::vector<Case> cases = {
      {"a\tb\r\nc", "a    b\rc"},
      {"1\n2\r3", "1\r2\r3"},
      {QByteArray("\xE4\xB8\xAD", 3), "中"},      // UTF-8
      {QByteArray("\xD6\xD0", 2), "中"},          // not UTF-8: GBK as it is
      {QByteArray("\xFF\xFE\x2D\x4E", 4), "中"},  // UTF-16 with its mark
  };
  // The text tool must be current so that selecting all and Delete act on the body.
  view_->ActivateTextTool();
  for (const Case& c : cases) {
    // Each case starts from an empty body.
    Body().SelectAll();
    Key(Qt::Key_Delete);
    // A null formatted array offers only text/plain, so the plain-text path handles the paste. Per
    // the first two cases, "\r\n", "\n" and "\r" each become one "\r", and a tab becomes four
    // spaces.
    PutClipboard(QByteArray(), c.plain);
    Key(Qt::Key_V, Qt::ControlModifier);
    // On failure, the input bytes are shown in hex.
    EXPECT_EQ(Text(), c.text) << c.plain.toHex().toStdString();
  }
}

TEST_F(TextEditingViewTest, UnreadableFormattedTextPastesNothing) {
  Type("keep");
  const size_t steps = view_->Undo().undo_count();
  // Reset after typing, so the check below shows that a refused paste does not mark the document.
  doc_.SetModified(false);
  const std::vector<QByteArray> corrupt = {
      QByteArray("\x05\x00\xFF\xFF\x01", 5),
      QByteArray("\x01\x00\xFF\xFF\x00\x00\x09\x00\x43\x53\x65\x6E", 12),
      QByteArray(3, '\xFF'),
  };
  for (const QByteArray& bytes : corrupt) {
    // The last message is overwritten before each paste, so the check below sees this paste's
    // message and not the previous one.
    ui_.ShowMessage("", MessageIcon::Information);
    // Plain text is offered as well. The expected result shows that unreadable formatted data is
    // not replaced by the plain text: nothing is pasted.
    PutClipboard(bytes, "plain");
    Key(Qt::Key_V, Qt::ControlModifier);
    EXPECT_EQ(ui_.last_message(), UnreadableFormattedTextMessage());
    EXPECT_EQ(Text(), "keep");
    EXPECT_EQ(view_->Undo().undo_count(), steps);
    EXPECT_FALSE(doc_.modified());
  }
}

TEST_F(TextEditingViewTest, UndoAndRedoRestoreTextAndCaret) {
  Type("ab");
  // Records the caret rectangle between "a" and "b" by stepping left and back, which leaves the
  // caret at the end again.
  const QRect afterA = [&] {
    Key(Qt::Key_Left);
    QRect r = view_->CaretRect();
    Key(Qt::Key_Right);
    return r;
  }();
  Key(Qt::Key_Z, Qt::ControlModifier);
  EXPECT_EQ(Text(), "a");
  // Undoing "b" also puts the caret back to just after "a".
  EXPECT_EQ(view_->CaretRect(), afterA);
  // Ctrl+Y redoes the step, and the caret moves back to the right.
  Key(Qt::Key_Y, Qt::ControlModifier);
  EXPECT_EQ(Text(), "ab");
  EXPECT_GT(view_->CaretRect().left(), afterA.left());
  // Ctrl+Shift+Z redoes as well.
  Key(Qt::Key_Z, Qt::ControlModifier);
  EXPECT_EQ(Text(), "a");
  Key(Qt::Key_Z, Qt::ControlModifier | Qt::ShiftModifier);
  EXPECT_EQ(Text(), "ab");
}

TEST_F(TextEditingViewTest, OverwriteModeReplacesButNeverPastTheEnd) {
  Type("abc");
  Key(Qt::Key_Home);
  // Insert toggles overwrite mode on, and the view's command state shows it checked.
  Key(Qt::Key_Insert);
  EXPECT_TRUE(OverwriteMode());
  EXPECT_TRUE(view_->UpdateCommand(59140).checked);
  Type("XY");
  // With the caret at the start, "XY" replaces "ab".
  EXPECT_EQ(Text(), "XYc");
  Type("Z!");
  // "Z" replaces "c". "!" has nothing left to replace, so it is appended at the end.
  EXPECT_EQ(Text(), "XYZ!");
  // The same toggle, sent through the host, switches overwrite mode off.
  host_.SendCommand(59140);
  EXPECT_FALSE(OverwriteMode());
  Key(Qt::Key_Home);
  Type("-");
  // Back in insert mode, "-" goes in front of the text.
  EXPECT_EQ(Text(), "-XYZ!");
}

TEST_F(TextEditingViewTest, ProtectionRefusesTypingIntoTheBodyText) {
  Type("ab");
  // Reset so the check inside the loop shows that none of the refused inputs marked the document.
  doc_.SetModified(false);
  // Both protection modes refuse every route into the body: a typed character, an input-method
  // commit, Backspace, Return and a paste.
  for (const int mode : {1, 2}) {
    doc_.ProtectMode = mode;
    Type("x");
    Commit(QStringLiteral("y"));
    Key(Qt::Key_Backspace);
    Key(Qt::Key_Return);
    PutClipboard(QByteArray(), "z");
    Key(Qt::Key_V, Qt::ControlModifier);
    EXPECT_EQ(Text(), "ab") << mode;
    EXPECT_FALSE(doc_.modified()) << mode;
  }
  // Undo takes no step back in a read-only document; selecting and copying stay possible.
  doc_.ProtectMode = 1;
  // The undo steps for typing "ab" still exist, but in mode 1 Ctrl+Z does not take them back.
  Key(Qt::Key_Z, Qt::ControlModifier);
  EXPECT_EQ(Text(), "ab");
  // The caret is at the end of "ab", so Shift+Home selects both characters, and the copy still
  // reaches the clipboard.
  Key(Qt::Key_Home, Qt::ShiftModifier);
  Key(Qt::Key_C, Qt::ControlModifier);
  EXPECT_EQ(QGuiApplication::clipboard()->text(), QStringLiteral("ab"));
}

TEST_F(TextEditingViewTest, PageKeysDropTheSelectionThenScroll) {
  sheet_->NewPage();
  // Two more pages give PageDown room to scroll.
  sheet_->NewPage();
  view_->SetZoomMode(kZoomPercent, 100);
  Type("abc");
  Key(Qt::Key_Home, Qt::ShiftModifier);
  ASSERT_TRUE(Body().HasSelection());
  // PageDown first drops the selection, then scrolls down.
  Key(Qt::Key_PageDown);
  EXPECT_FALSE(Body().HasSelection());
  EXPECT_GT(view_->arrangement().scroll_position().y, 0);
  // Typing brings the caret back into sight.
  Type("d");
  const QRect caret = view_->CaretRect();
  EXPECT_TRUE(view_->rect().contains(caret)) << caret.top();
}

// Text pasted or reached beyond the pages shown is laid out only when its pages are painted; the
// view must still stop where the caret ends up once they are.
TEST_F(TextEditingViewTest, TheViewFollowsTheCaretThroughTextNotYetLaidOut) {
  QByteArray lines;
  // 300 CRLF-separated lines, enough to spill over several pages.
  for (int i = 0; i < 300; ++i)
    lines += QByteArray("Line ") + QByteArray::number(i) + " of a pasted text\r\n";
  auto caretInSight = [&](const char* what) {
    // Painting lays out the pages shown, so the caret rectangle is only read after the grab.
    view_->grab();  // paints: the pages shown are laid out now
    const QRect caret = view_->CaretRect();
    EXPECT_FALSE(caret.isEmpty()) << what;
    EXPECT_TRUE(view_->rect().contains(caret))
        << what << ": caret at " << caret.top() << " in a view of " << view_->height() << " on "
        << sheet_->PageCount() << " pages";
  };
  Type("Top ");
  PutClipboard(QByteArray(), lines);
  Key(Qt::Key_V, Qt::ControlModifier);
  caretInSight("after a paste");
  // The paste produced more than four pages, so some of its text was only laid out later.
  EXPECT_GT(sheet_->PageCount(), 4);
  // Pasted again at the start, the text after it waits for its layout on the later pages.
  Key(Qt::Key_Home, Qt::ControlModifier);
  // Painting before the second paste lays out the pages currently shown before the text after the
  // caret moves onto later pages.
  view_->grab();
  Key(Qt::Key_V, Qt::ControlModifier);
  caretInSight("after a paste at the start");
  Key(Qt::Key_End, Qt::ControlModifier);
  caretInSight("after Ctrl+End");
  // Ctrl+End puts the caret at the end of the text, at offset Length().
  EXPECT_EQ(Caret(), Body().Length());
}

// Deleting all of a text of many pages and undoing it brings back every paragraph's format, also on
// the pages laid out only when they are shown.
TEST_F(TextEditingViewTest, UndoOfDeletingEverythingRestoresTheParagraphsOfEveryPage) {
  QByteArray lines;
  for (int i = 0; i < 300; ++i)
    lines += QByteArray("Paragraph ") + QByteArray::number(i) + " of a pasted text\r\n";
  Type("Top ");
  PutClipboard(QByteArray(), lines);
  Key(Qt::Key_V, Qt::ControlModifier);
  // Every other paragraph indented by two characters, as an import leaves them.
  for (int64_t offset = 0; offset < Body().Length(); offset += 2) {
    if (Body().PlainText(offset, offset + 2) != "\r") continue;
    // The caret moves to the start of the paragraph after the mark, and that paragraph gets a
    // first-line indent of 2.
    Body().MoveCaret(offset + 2, false);
    view_->TextTool().ApplyRowAttribute(view_->controller(), kAttrFirstLineIndent, 2);
    // Skipping 60 characters passes the indented paragraph's own mark, so the paragraph after it
    // keeps its format.
    offset += 2 * 60;
  }
  Key(Qt::Key_End, Qt::ControlModifier);
  // Ctrl+End and a paint lay out the later pages before the formats are captured.
  view_->grab();
  const std::vector<ParagraphFormat> before = Body().CaptureRowFormats(0, Body().Length());
  ASSERT_GT(sheet_->PageCount(), 4);
  Key(Qt::Key_A, Qt::ControlModifier);
  // Select all followed by Delete empties the body. The next check requires that.
  Key(Qt::Key_Delete);
  ASSERT_EQ(Body().Length(), 0);
  // A single Ctrl+Z brings all the text back. Ctrl+End and a paint then lay the pages out again
  // before the second capture.
  Key(Qt::Key_Z, Qt::ControlModifier);
  Key(Qt::Key_End, Qt::ControlModifier);
  view_->grab();
  const std::vector<ParagraphFormat> after = Body().CaptureRowFormats(0, Body().Length());
  // Same paragraph count, and each paragraph keeps both its start offset and its first-line
  // indent.
  ASSERT_EQ(after.size(), before.size());
  for (size_t i = 0; i < before.size(); ++i) {
    EXPECT_EQ(after[i].start, before[i].start) << i;
    EXPECT_EQ(after[i].format.FirstLineIndent, before[i].format.FirstLineIndent)
        << "paragraph " << i;
  }
}

// A LibreOffice RTF of a paragraph of Chinese and Latin text in 24 points ("大号字 Large text")
// between two in 12 points ("普通 normal"), opened as the editor opens it. Its Chinese text is
// sized apart from its Latin text, and its paragraph marks are in 12 points: text typed at either
// edge of the large paragraph continues the large text there.
TEST_F(TextEditingViewTest, TextTypedAtTheEdgesOfImportedParagraphsTakesTheNeighbouringFormat) {
  std::ifstream in(std::string(VANTRE_TEST_DATA_DIR) + "/chinese_24pt_libreoffice.rtf",
                   std::ios::binary);
  // The test fails early if the RTF file is absent from the test data directory.
  ASSERT_TRUE(in) << "fixture missing";
  const std::string rtf{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
  // Three paragraphs separated by "\r", compared after each import.
  const std::string text = "普通 normal\r大号字 Large text\r普通 normal";
  struct Place {
    const char* what;
    std::vector<std::pair<Qt::Key, Qt::KeyboardModifiers>> keys;
    int32_t points;
  };
  // Each place lists the keys that reach one edge of a paragraph and the size expected for the
  // character typed there. Down moves from the first paragraph into the large one.
  const Place places[] = {
      {"start of the text", {{Qt::Key_Home, Qt::ControlModifier}}, 12},
      {"start of the large paragraph",
       {{Qt::Key_Home, Qt::ControlModifier}, {Qt::Key_Down, {}}, {Qt::Key_Home, {}}},
       24},
      {"end of the large paragraph",
       {{Qt::Key_Home, Qt::ControlModifier}, {Qt::Key_Down, {}}, {Qt::Key_End, {}}},
       24},
      {"start of the last paragraph", {{Qt::Key_End, Qt::ControlModifier}, {Qt::Key_Home, {}}}, 12},
      {"end of the text", {{Qt::Key_End, Qt::ControlModifier}}, 12},
  };
  for (const Place& p : places) {
    SCOPED_TRACE(p.what);
    // A Chinese and a Latin character are both tried, because the file sizes its Chinese text
    // apart from its Latin text.
    for (const QString& typed : {QStringLiteral("新"), QStringLiteral("x")}) {
      // Each time into a new document's body, as the editor opens the file (typing lays the rows
      // out anew).
      CTextObj& body = *sheet_->PageAt(0)->text_flow()[0];
      body.CopyFrom(*MakeNewDocumentBodyText());
      {
        // The builder exists only inside this block, so it is gone before the body is marked for
        // layout and shown.
        BodyTextBuilder builder(body, sheet_);
        ASSERT_TRUE(
            ReadRtf({reinterpret_cast<const uint8_t*>(rtf.data()), rtf.size()}, builder).ok());
      }
      // Marking the body makes the next paint lay its rows out anew.
      body.needs_first_layout = true;
      view_->SetSheet(*sheet_);
      view_->grab();
      ASSERT_EQ(Text(), text);
      view_->ActivateTextTool();
      for (const auto& [key, modifiers] : p.keys) Key(key, modifiers);
      Commit(typed);
      // Two units before the caret is the character just committed. Its format's FontNum is
      // compared with the expected points.
      const int64_t at = Caret() - 2;
      EXPECT_EQ(Body().CopyRange(at, at + 2).at(0)->format().FontNum, p.points)
          << typed.toStdString();
    }
  }
}

TEST_F(TextEditingViewTest, ClickOnAnObjectReturnsToTheSelectTool) {
  // A filled object at a rectangle in page coordinates; the click below goes to a point inside it.
  CBasicObj* object = sheet_->PageAt(0)->AddObject(
      &view_->controller(), std::make_unique<CFilledObj>(CRect{1200, 2000, 1600, 2400}));
  Type("a");
  ASSERT_TRUE(view_->text_tool_current());
  // The object's page point is converted into the view's device pixels.
  const CPoint inside = view_->PageToDevice(*sheet_->PageAt(0), {1400, 2200});
  ClickAt(QPoint(inside.x, inside.y));
  // The click on the object leaves the text tool and hides the caret. The object becomes the only
  // selection.
  EXPECT_FALSE(view_->text_tool_current());
  EXPECT_FALSE(view_->caret_shown());
  ASSERT_EQ(view_->Selection().size(), 1u);
  EXPECT_EQ(view_->Selection().front(), object);
  // A click on nothing places the caret again.
  ClickAt(QPoint(10 + view_->PageOrigin().x, 10 + view_->PageOrigin().y));
  EXPECT_TRUE(view_->text_tool_current());
  EXPECT_TRUE(view_->Selection().empty());
}

class TextMouseTest : public TextEditingViewTest {
 protected:
  // Moves the caret to a point that many characters from the start of the text. It returns the
  // caret's left edge at the middle of its row, so later clicks land on that offset.
  QPoint At(int chars) {
    Key(Qt::Key_Home, Qt::ControlModifier);
    for (int i = 0; i < chars; ++i) Key(Qt::Key_Right);
    const QRect caret = view_->CaretRect();
    return {caret.left(), caret.center().y()};
  }
  // Builds mouse events directly, so a test sets both the button that changed and the buttons
  // held, as Qt reports them during a drag.
  void Send(QEvent::Type type, QPoint p, Qt::MouseButton button, Qt::MouseButtons buttons,
            Qt::KeyboardModifiers modifiers = Qt::NoModifier) {
    QMouseEvent event(type, QPointF(p), view_->mapToGlobal(QPointF(p)), button, buttons, modifiers);
    QApplication::sendEvent(view_.get(), &event);
  }
  void Drag(QPoint from, QPoint to, Qt::KeyboardModifiers modifiers = Qt::NoModifier) {
    Send(QEvent::MouseButtonPress, from, Qt::LeftButton, Qt::LeftButton, modifiers);
    Send(QEvent::MouseMove, to, Qt::NoButton, Qt::LeftButton, modifiers);
    // Sampled after the move and before the release, while the drag is in progress. The result is
    // true when a drop position on a page exists.
    dropped_caret_ = view_->TextTool().DropCaret().page != nullptr;
    Send(QEvent::MouseButtonRelease, to, Qt::LeftButton, Qt::NoButton, modifiers);
  }
  bool dropped_caret_ = false;
};

TEST_F(TextMouseTest, DraggingAcrossTextSelectsIt) {
  Type("abc def");
  const QPoint a = At(1), b = At(5);
  Send(QEvent::MouseButtonPress, a, Qt::LeftButton, Qt::LeftButton);
  // Moving with the button held hides the caret while the drag selects.
  Send(QEvent::MouseMove, b, Qt::NoButton, Qt::LeftButton);
  EXPECT_FALSE(view_->caret_shown());
  Send(QEvent::MouseButtonRelease, b, Qt::LeftButton, Qt::NoButton);
  ASSERT_TRUE(Body().HasSelection());
  // Pressing after one character and releasing after five selects characters 1 to 5, "bc d".
  EXPECT_EQ(GbkToUtf8(Body().PlainText(Body().SelectionStart(), Body().SelectionEnd())), "bc d");
}

TEST_F(TextMouseTest, DraggedSelectionMovesOrCopiesAndOneUndoTakesItBack) {
  struct Case {
    Qt::KeyboardModifiers modifiers;
    std::string result;
  };
  // Without a modifier the selected "abc" moves to the end. With Ctrl it is copied there.
  for (const Case& c : {Case{Qt::NoModifier, " defabc"}, Case{Qt::ControlModifier, "abc defabc"}}) {
    Body().SelectAll();
    Key(Qt::Key_Delete);
    Type("abc def");
    // One point lies inside "abc" and the other at the end of "abc def".
    const QPoint inside = At(1), end = At(7);
    Key(Qt::Key_Home);
    // Selects "abc" from the start.
    for (int i = 0; i < 3; ++i) Key(Qt::Key_Right, Qt::ShiftModifier);
    const size_t steps = view_->Undo().undo_count();
    // Released one pixel past the end of the text.
    Drag(inside, QPoint(end.x() + 1, end.y()), c.modifiers);
    EXPECT_TRUE(dropped_caret_);
    EXPECT_EQ(Text(), c.result);
    // The drop adds exactly one undo step, and one Ctrl+Z restores the text.
    EXPECT_EQ(view_->Undo().undo_count(), steps + 1);
    Key(Qt::Key_Z, Qt::ControlModifier);
    EXPECT_EQ(Text(), "abc def");
  }
  // A drop inside the selection changes nothing.
  Key(Qt::Key_Home);
  for (int i = 0; i < 3; ++i) Key(Qt::Key_Right, Qt::ShiftModifier);
  // Dropping at character 2, inside the selected 0 to 3, leaves the text unchanged.
  Drag(At(1), At(2));
  EXPECT_EQ(Text(), "abc def");
}

TEST_F(TextMouseTest, DoubleClickSelectsAWord) {
  Type("abc 123 def");
  struct Case {
    int at;
    std::string word;
  };
  for (const Case& c : {Case{1, "abc"}, Case{5, "123"}, Case{9, "def"}}) {
    // Two pixels into the character at that offset.
    const QPoint p = At(c.at) + QPoint(2, 0);
    // The same event order as a real double click: press, release, double click, release.
    Send(QEvent::MouseButtonPress, p, Qt::LeftButton, Qt::LeftButton);
    Send(QEvent::MouseButtonRelease, p, Qt::LeftButton, Qt::NoButton);
    Send(QEvent::MouseButtonDblClick, p, Qt::LeftButton, Qt::LeftButton);
    Send(QEvent::MouseButtonRelease, p, Qt::LeftButton, Qt::NoButton);
    ASSERT_TRUE(Body().HasSelection()) << c.word;
    // Characters 1, 5 and 9 fall in "abc", "123" and "def", and each double click selects just
    // that word.
    EXPECT_EQ(GbkToUtf8(Body().PlainText(Body().SelectionStart(), Body().SelectionEnd())), c.word);
  }
}

// A free text box clicked with the text tool is edited in place: typing goes into it, a click
// outside returns to the body text. Form-fill protection lets only the edited box change.
TEST_F(TextEditingViewTest, FreeTextBoxIsEditedWhenClickedWithTheTextTool) {
  // AddObject returns the base type. The object added is a CTextObj, so the cast gives back the
  // box.
  auto* box = static_cast<CTextObj*>(sheet_->PageAt(0)->AddObject(
      &view_->controller(), std::make_unique<CTextObj>(CRect{1200, 2000, 1700, 2400})));
  ASSERT_NE(box, nullptr);
  Type("body");
  const CPoint inside = view_->PageToDevice(*sheet_->PageAt(0), {1300, 2100});
  // Protection is on before the click. Edits to the box are still expected to go through.
  doc_.ProtectMode = 2;
  ClickAt(QPoint(inside.x, inside.y));
  ASSERT_TRUE(view_->text_tool_current());
  ASSERT_EQ(view_->TextTool().edited_object(), box);
  EXPECT_TRUE(box->IsEditActive());
  Type("box");
  TextEditor& edited = view_->TextTool().editor();
  EXPECT_EQ(GbkToUtf8(edited.PlainText(0, edited.Length())), "box");
  // The box's text changed while the body kept "body".
  EXPECT_EQ(Text(), "body");
  // The caret is drawn near the click point inside the box.
  EXPECT_TRUE(view_->CaretRect().intersects(QRect(inside.x - 40, inside.y - 40, 400, 400)));
  // Back in the body text the protection refuses typing again.
  ClickAt(QPoint(10 + view_->PageOrigin().x, 10 + view_->PageOrigin().y));
  EXPECT_EQ(view_->TextTool().edited_object(), nullptr);
  EXPECT_FALSE(box->IsEditActive());
  Type("x");
  // Mode 2 refuses typing into the body again.
  EXPECT_EQ(Text(), "body");
  EXPECT_TRUE(view_->Selection().empty());
  doc_.ProtectMode = 0;
  Type("x");
  // Without protection the typed character goes in at the caret, which the click put at the start
  // of the body.
  EXPECT_EQ(Text(), "xbody");
}

TEST_F(TextEditingViewTest, SelectedFreeTextBoxTypedIntoIsEdited) {
  auto* box = static_cast<CTextObj*>(sheet_->PageAt(0)->AddObject(
      &view_->controller(), std::make_unique<CTextObj>(CRect{1200, 2000, 1700, 2400})));
  // Only selected, not opened for editing; typing is what starts the edit.
  view_->Select(box, false);
  Type("hi");
  ASSERT_EQ(view_->TextTool().edited_object(), box);
  // The box stays selected while it is edited.
  ASSERT_EQ(view_->Selection().size(), 1u);
  EXPECT_EQ(view_->Selection().front(), box);
  TextEditor& edited = view_->TextTool().editor();
  EXPECT_EQ(GbkToUtf8(edited.PlainText(0, edited.Length())), "hi");
  EXPECT_EQ(Text(), "");
  // Undo takes the box's text back in one step per character.
  Key(Qt::Key_Z, Qt::ControlModifier);
  // One undo step per character: one Ctrl+Z removes only "i".
  EXPECT_EQ(GbkToUtf8(edited.PlainText(0, edited.Length())), "h");
  // Choosing the select tool ends the editing.
  host_.SendCommand(2861);
  EXPECT_FALSE(box->IsEditActive());
  EXPECT_FALSE(view_->caret_shown());
}

TEST_F(TextEditingViewTest, DoubleClickOnAFreeTextBoxEditsIt) {
  auto* box = static_cast<CTextObj*>(sheet_->PageAt(0)->AddObject(
      &view_->controller(), std::make_unique<CTextObj>(CRect{1200, 2000, 1700, 2400})));
  const CPoint d = view_->PageToDevice(*sheet_->PageAt(0), {1300, 2100});
  // With the select tool current, a single click selects the box without starting an edit.
  ClickAt(QPoint(d.x, d.y));  // the select tool selects it
  ASSERT_FALSE(view_->text_tool_current());
  // The double click then opens the box for editing with the text tool.
  QTest::mouseDClick(view_.get(), Qt::LeftButton, Qt::NoModifier, QPoint(d.x, d.y));
  ASSERT_TRUE(view_->text_tool_current());
  EXPECT_EQ(view_->TextTool().edited_object(), box);
  Type("in");
  TextEditor& edited = view_->TextTool().editor();
  EXPECT_EQ(GbkToUtf8(edited.PlainText(0, edited.Length())), "in");
}

}  // namespace
}  // namespace vantre
