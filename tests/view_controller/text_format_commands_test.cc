// The format commands through the view's command routing: on the selection as one undo step, on
// the input format without one, the dialogs' values in and out, and protection.
#include <gtest/gtest.h>

#include "engine/base/gbk.h"
#include "engine/text/attribute_codes.h"
#include "engine/text/editing/text_editor.h"
#include "engine/text/sentence.h"
#include "engine/tools/date_time_text.h"
#include "engine/tools/text_tool.h"
#include "engine/undo/undo_manager.h"
#include "engine/view_controller/text_format_access.h"
#include "tests/view_controller/controller_fixture.h"

namespace vantre {
namespace {

// Drives the format commands through the host's command routing and reads results back from the
// text tool's body editor.
class TextFormatCommandsTest : public SheetControllerTest {
 protected:
  // All typed text lands in this editor while the text tool is current.
  TextEditor& Body() { return controller_->TextTool().body_editor(); }
  // "abcd" with "bc" selected (bytes 2 to 6).
  void TypeAndSelectMiddle() {
    Type("abcd");
    Select(2, 6);
  }
  void Select(int64_t anchor, int64_t caret) {
    Body().Select(anchor, caret);
    // Refreshing makes the input format follow the new selection before any command or checked
    // state reads it.
    Body().RefreshInputFormat();
  }
  // The format of the character starting at byte `offset`.
  CharFormat At(int64_t offset) {
    // Each character takes two bytes here, so copying offset..offset + 2 gives exactly one
    // character's run. A copy past the end is empty and yields a default CharFormat.
    RunList runs = Body().CopyRange(offset, offset + 2);
    return runs.empty() ? CharFormat() : runs.front()->format();
  }
  void Send(int id) { host_.SendCommand(id); }
  size_t Steps() { return controller_->Undo().undo_count(); }
};

TEST_F(TextFormatCommandsTest, CharacterCommandsChangeTheSelectionAsOneStepAndToggleBack) {
  struct Case {
    const char* what;
    int id;
    int code;
    int32_t set;
  } cases[] = {
      {"bold", cmd::kBold, kAttrWeight, 700},
      {"italic", cmd::kItalic, kAttrItalic, 1},
      {"underline", cmd::kUnderline, kAttrUnderLine, 1},
      {"superscript", cmd::kSuperscript, kAttrSenType, 1},
      {"subscript", cmd::kSubscript, kAttrSenType, 2},
      {"shading", cmd::kShading, kAttrSenGroundColor, 0xC0C0C0},
      {"hollow", cmd::kEffectHollow, kAttrTextEffect, 3},
      {"sunken black", cmd::kEffectEngraved2, kAttrTextEffect, 7},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // Clearing the history and retyping over everything gives each case fresh, unformatted "abcd".
    controller_->Undo().Clear();
    Body().SelectAll();
    Type("abcd");
    Select(2, 6);
    // Taken before the command so the toggle-back and undo checks compare with the unformatted
    // value.
    const int32_t before = At(2).Value(c.code);
    const size_t steps = Steps();
    EXPECT_FALSE(controller_->UpdateCommand(c.id).checked);
    Send(c.id);
    EXPECT_EQ(At(2).Value(c.code), c.set);
    EXPECT_EQ(At(4).Value(c.code), c.set);
    // a and d lie outside the bc selection and must keep their value.
    EXPECT_EQ(At(0).Value(c.code), before);
    EXPECT_EQ(At(6).Value(c.code), before);
    EXPECT_EQ(Steps(), steps + 1);
    EXPECT_TRUE(controller_->UpdateCommand(c.id).checked);
    // The same command again takes the value back.
    Send(c.id);
    EXPECT_EQ(At(2).Value(c.code), before);
    // Undo takes back one command at a time.
    controller_->DoUndo(false);
    EXPECT_EQ(At(2).Value(c.code), c.set);
    // Two undos for two commands, back to the starting value on every character.
    controller_->DoUndo(false);
    EXPECT_EQ(At(2).Value(c.code), before);
    EXPECT_EQ(At(6).Value(c.code), before);
  }
}

TEST_F(TextFormatCommandsTest, BoldOfAnyWeightButNormalMakesItNormal) {
  TypeAndSelectMiddle();
  // 600 counts as not normal, so bold first sets normal 400, and only the second send sets 700.
  controller_->TextTool().ApplyCharAttribute(*controller_, {kAttrWeight, 600, {}});
  Send(cmd::kBold);
  EXPECT_EQ(At(2).Weight, 400);
  Send(cmd::kBold);
  EXPECT_EQ(At(2).Weight, 700);
}

TEST_F(TextFormatCommandsTest, WithoutASelectionTheNextTypedTextTakesTheValue) {
  // Chosen before anything is typed, with no text tool current yet.
  Send(cmd::kBold);
  Type("a");
  Send(cmd::kBold);
  // Bold off and italic on, again without a selection, so they shape "b" only.
  Send(cmd::kItalic);
  Type("b");
  EXPECT_EQ(At(0).Weight, 700);
  EXPECT_EQ(At(0).Italic, 0);
  EXPECT_EQ(At(2).Weight, 400);
  EXPECT_EQ(At(2).Italic, 1);
  // Only the typing made undo steps.
  EXPECT_EQ(Steps(), 2u);
  EXPECT_EQ(FormatAtCaret(*controller_).Italic, 1);
}

TEST_F(TextFormatCommandsTest, SizeStepsMoveEachRunFromItsOwnSizeAsOneStep) {
  Type("ab");
  Select(0, 4);
  // "ab" becomes 13, and "cd" typed after it inherits 13; the next -9 goes into the input format
  // for "ef".
  controller_->TextTool().ApplyCharAttribute(*controller_, {kAttrFontNum, 13, {}});
  Body().MoveCaret(4, false);
  Type("cd");  // 13 points like "ab", then "五号" for "ef"
  controller_->TextTool().ApplyCharAttribute(*controller_, {kAttrFontNum, -9, {}});
  Type("ef");
  Select(0, 12);
  const size_t steps = Steps();
  struct Case {
    int id;
    int32_t first;
    int32_t last;
  } cases[] = {
      {cmd::kFontLarger, 14, -8},
      {cmd::kFontLarger, 16, -7},
      {cmd::kFontSmaller, 14, -8},
  };
  for (const Case& c : cases) {
    Send(c.id);
    EXPECT_EQ(At(0).FontNum, c.first);
    EXPECT_EQ(At(6).FontNum, c.first);
    EXPECT_EQ(At(8).FontNum, c.last);
    EXPECT_EQ(At(10).FontNum, c.last);
  }
  // Three commands over six characters and two runs still make exactly three undo steps.
  EXPECT_EQ(Steps(), steps + 3);
  for (int i = 0; i < 3; ++i) controller_->DoUndo(false);
  EXPECT_EQ(At(0).FontNum, 13);
  EXPECT_EQ(At(6).FontNum, 13);
  EXPECT_EQ(At(10).FontNum, -9);
}

TEST_F(TextFormatCommandsTest, ParagraphCommandsSetTheCaretsParagraphAsOneStep) {
  Type("ab");
  struct Case {
    int id;
    int code;
    int32_t value;
  } cases[] = {
      {cmd::kAlignLeft, kAttrAlignment, 0},
      {cmd::kAlignCenter, kAttrAlignment, 1},
      {cmd::kAlignRight, kAttrAlignment, 2},
      {cmd::kAlignJustify, kAttrAlignment, 3},
      {cmd::kAlignFullJustify, kAttrAlignment, 4},
      {cmd::kAlignJustifyOther, kAttrAlignment, 3},
      {cmd::kFirstLineIndentToggle, kAttrFirstLineIndent, 2},  // none before
      {cmd::kFirstLineIndentToggle, kAttrFirstLineIndent, 0},
      {cmd::kFirstLineIndentToggle, kAttrFirstLineIndent, 2},
  };
  // A paragraph indented by millimetres loses its indent too.
  controller_->TextTool().ApplyRowAttribute(*controller_, kAttrFirstLineIndent, 0);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.id);
    const size_t steps = Steps();
    Send(c.id);
    EXPECT_EQ(ParagraphAtCaret(*controller_).Value(c.code), c.value);
    EXPECT_EQ(Steps(), steps + 1);
    // Only the alignment commands report a checked state; the toggle is not checked.
    if (c.code == kAttrAlignment) {
      EXPECT_TRUE(controller_->UpdateCommand(c.id).checked);
    }
  }
  // Undoing the last toggle brings back 0.
  controller_->DoUndo(false);
  EXPECT_EQ(ParagraphAtCaret(*controller_).FirstLineIndent, 0);
  controller_->TextTool().ApplyRowAttribute(*controller_, kAttrFirstLineIndent, -50);
  // A negative first-line indent is removed by the toggle rather than replaced with 2.
  Send(cmd::kFirstLineIndentToggle);
  EXPECT_EQ(ParagraphAtCaret(*controller_).FirstLineIndent, 0);
}

TEST_F(TextFormatCommandsTest, TheColourIsRecordedOnlyAfterOk) {
  TypeAndSelectMiddle();
  const size_t steps = Steps();
  // The first answer cancels and the second picks 0x0000FF.
  ui_.colours = {std::nullopt, 0x0000FF};
  Send(cmd::kTextColor);  // cancelled
  EXPECT_EQ(Steps(), steps);
  EXPECT_EQ(At(2).FontColor, 0u);
  Send(cmd::kTextColor);
  // Both dialogs open with the current colour 0, the second too because the cancel changed
  // nothing.
  EXPECT_EQ(ui_.colour_presets, (std::vector<COLORREF>{0, 0}));
  EXPECT_EQ(At(2).FontColor, 0x0000FFu);
  EXPECT_EQ(At(0).FontColor, 0u);
  EXPECT_EQ(Steps(), steps + 1);
}

TEST_F(TextFormatCommandsTest, FontDialogStartsFromTheCaretAndAppliesAllTenValuesAsOneStep) {
  TypeAndSelectMiddle();
  // Makes bold visible in the dialog's preset.
  Send(cmd::kBold);
  ui_.fonts = {std::nullopt};
  // A cancelled dialog records only what it was preset with.
  Send(cmd::kFontDialog);
  ASSERT_EQ(ui_.font_presets.size(), 1u);
  EXPECT_TRUE(ui_.font_presets[0].bold);
  EXPECT_EQ(ui_.font_presets[0].size, -9);
  EXPECT_EQ(GbkToUtf8(ui_.font_presets[0].face), "宋体");

  FontChoice chosen;
  chosen.face = Utf8ToGbk("黑体");
  chosen.size = 16;
  chosen.colour = 0xFF0000;
  // Bold is turned off, so the weight drops to 400 with the other nine values.
  chosen.underline = chosen.strikeout = chosen.italic = true;
  chosen.bold = false;
  chosen.script = 2;
  chosen.char_scale = 75;
  chosen.char_margin = 5;
  ui_.fonts = {chosen};
  const size_t steps = Steps();
  Send(cmd::kFontDialog);
  EXPECT_EQ(Steps(), steps + 1);
  const CharFormat f = At(2);
  EXPECT_EQ(GbkToUtf8(f.FontName), "黑体");
  EXPECT_EQ(f.FontNum, 16);
  EXPECT_EQ(f.FontColor, 0xFF0000u);
  EXPECT_EQ(f.UnderLine, 1);
  EXPECT_EQ(f.DeleteLine, 1);
  EXPECT_EQ(f.Weight, 400);
  EXPECT_EQ(f.Italic, 1);
  EXPECT_EQ(f.SenType, 2);
  EXPECT_EQ(f.CharScale, 75);
  EXPECT_EQ(f.CharMargin, 5);
  // Characters outside the selection keep -9.
  EXPECT_EQ(At(0).FontNum, -9);
  // One undo takes back all ten values together, returning to bold 700 and size -9.
  controller_->DoUndo(false);
  EXPECT_EQ(At(2).Weight, 700);
  EXPECT_EQ(At(2).FontNum, -9);
}

TEST_F(TextFormatCommandsTest, ParagraphDialogWithoutMarginsForTheTextTool) {
  Type("ab");
  ParagraphChoice chosen;
  chosen.alignment = 1;
  chosen.vertical_alignment = 0;
  chosen.line_space = 45;
  chosen.first_line_indent = -50;  // 5 mm
  ui_.paragraphs = {chosen};
  Send(cmd::kParagraphDialog);
  ASSERT_EQ(ui_.paragraph_presets.size(), 1u);
  // The text tool's paragraph dialog comes without margin fields.
  EXPECT_FALSE(ui_.paragraph_presets[0].with_margins);
  const RowFormat row = ParagraphAtCaret(*controller_);
  EXPECT_EQ(row.Alignment, 1);
  EXPECT_EQ(row.VerAlignment, 0);
  EXPECT_EQ(row.LineSpace, 45);
  EXPECT_EQ(row.FirstLineIndent, -50);
  // The next dialog starts from what the paragraph holds now.
  Send(cmd::kParagraphDialog);
  // The second dialog is preset from the values the first one applied.
  EXPECT_EQ(ui_.paragraph_presets[1].first_line_indent, -50);
  EXPECT_EQ(ui_.paragraph_presets[1].line_space, 45);
}

TEST_F(TextFormatCommandsTest, DateAndTimeTypesTheChosenFormAtTheCaret) {
  Type("x");
  // The first answer cancels and inserts nothing; the second picks form 4 of the listed forms.
  ui_.date_choices = {std::nullopt, 4};
  Send(cmd::kInsertDateTime);
  EXPECT_EQ(BodyText(), "x");
  Send(cmd::kInsertDateTime);
  ASSERT_EQ(ui_.date_forms.size(), 14u);
  // The forms are built from the current local time when the dialog opens.
  EXPECT_EQ(ui_.date_forms[0], DateTimeForms(CurrentLocalDateTime())[0]);
  EXPECT_EQ(BodyText(), "x" + GbkToUtf8(ui_.date_forms[4]));
}

// Selected objects instead of the text tool: every selected text object takes the format with its
// own undo step, an object without text is passed over, and the font dialog starts from the first
// selected object.
TEST_F(TextFormatCommandsTest, SelectedTextObjectsEachTakeTheFormatWithTheirOwnStep) {
  CBasicObj* first =
      Page().AddObject(controller_.get(), std::make_unique<CTextObj>(CRect{100, 100, 600, 300}));
  // A plain shape without text, chosen with the two text objects.
  CBasicObj* shape = AddObject({100, 400, 600, 500});
  CBasicObj* second =
      Page().AddObject(controller_.get(), std::make_unique<CTextObj>(CRect{100, 600, 600, 800}));
  controller_->Select(first, false);
  controller_->Select(shape, true);
  controller_->Select(second, true);
  ASSERT_FALSE(controller_->text_tool_current());
  const size_t steps = Steps();

  Send(cmd::kBold);
  // One step per text object; the shape adds none.
  EXPECT_EQ(Steps(), steps + 2);
  EXPECT_EQ(first->GetWeight(), 700);
  EXPECT_EQ(second->GetWeight(), 700);
  EXPECT_TRUE(controller_->UpdateCommand(cmd::kBold).checked);
  Send(cmd::kAlignCenter);
  EXPECT_EQ(second->GetAlignment(), 1);
  Send(cmd::kFontLarger);
  // -9 one size larger is -8.
  EXPECT_EQ(first->GetFontNum(), -8);  // 五号 one size larger is 小四号

  ui_.fonts = {std::nullopt};
  Send(cmd::kFontDialog);
  ASSERT_EQ(ui_.font_presets.size(), 1u);
  EXPECT_TRUE(ui_.font_presets[0].bold);
  // The font dialog is preset from the first selected object.
  EXPECT_EQ(ui_.font_presets[0].size, -8);

  while (Steps() > steps) controller_->DoUndo(false);
  EXPECT_EQ(first->GetWeight(), 400);
  EXPECT_EQ(second->GetWeight(), 400);
  // Compared with a freshly made text object's default alignment.
  EXPECT_EQ(second->GetAlignment(), CTextObj(CRect{}).GetAlignment());
  EXPECT_EQ(first->GetFontNum(), -9);
  // Undoing object formats never starts the text tool.
  EXPECT_FALSE(controller_->text_tool_current());
}

TEST_F(TextFormatCommandsTest, ProtectionDisablesTheCommands) {
  Type("ab");
  const int ids[] = {cmd::kBold,           cmd::kAlignCenter,  cmd::kFontLarger,
                     cmd::kTextColor,      cmd::kFontDialog,   cmd::kParagraphDialog,
                     cmd::kInsertDateTime, cmd::kEffectShadow, cmd::kFirstLineIndentToggle};
  // Both protection modes disable every listed command, even with text in the editor.
  for (const int mode : {1, 2}) {
    doc_.ProtectMode = mode;
    for (const int id : ids) EXPECT_FALSE(controller_->UpdateCommand(id).enabled) << id;
  }
  doc_.ProtectMode = 0;
  // With protection off, every listed command is enabled again.
  for (const int id : ids) EXPECT_TRUE(controller_->UpdateCommand(id).enabled) << id;
}

}  // namespace
}  // namespace vantre
