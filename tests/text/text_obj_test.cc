/*
 * Tests CTextObj, the box that owns CTextRow rows, which in turn own CSentence runs. TwoRowText
 * builds the small object most tests share. With no rows, formatting setters go to the object's
 * default formats. When the object holds text and is not being edited, they reach the runs and
 * rows of all its text. Getters read the run at the caret, and paragraph getters use the caret's
 * row only while editing. Cloning and the insert and take calls are checked for ownership and
 * parent links.
 */
#include "engine/text/text_obj.h"

#include <gtest/gtest.h>

#include "engine/base/text_unit.h"
#include "engine/base/ui_services.h"
#include "engine/text/attribute_codes.h"

namespace vantre {
namespace {

constexpr std::string_view kZhong = "\xD6\xD0";  // 中

// Two rows: "ab" + 中 in the first, a paragraph mark and "cd" in the second.
std::unique_ptr<CTextObj> TwoRowText() {
  auto text = std::make_unique<CTextObj>(CRect{0, 0, 1000, 500});
  auto first = std::make_unique<CTextRow>();
  first->AppendRun(std::make_unique<CSentence>(CRect{}, PlainToStored("ab")));
  first->AppendRun(std::make_unique<CSentence>(CRect{}, PlainToStored(kZhong)));
  auto second = std::make_unique<CTextRow>();
  // This run begins with a paragraph mark, which makes the second row start a paragraph.
  second->AppendRun(std::make_unique<CSentence>(CRect{}, PlainToStored("\rcd")));
  text->AppendRow(std::move(first));
  text->AppendRow(std::move(second));
  return text;
}

TEST(TextObjModel, NewObjectState) {
  CTextObj text;
  // Only three inner margins are settable (SetInnerMargins takes three), and the fourth slot reads
  // 0.
  EXPECT_EQ(text.GetInnerMargins(), (CRect{15, 15, 15, 0}));
  EXPECT_EQ(text.flow_index(), -1);
  EXPECT_FALSE(text.IsBodyText());
  EXPECT_EQ(text.caret(), (TextPos{0, 0, 0}));
  EXPECT_EQ(text.selection_anchor(), kNoTextPos);
  EXPECT_EQ(text.selection_end(), kNoTextPos);
  EXPECT_EQ(text.GetNoFill(), 1);
  EXPECT_NE(text.TextObjectKind(), 0);
  EXPECT_TRUE(text.IsEmpty());
}

TEST(TextObjModel, PlainTextAndParents) {
  auto text = TwoRowText();
  // GetText joins the runs of all rows in order and keeps the second row's paragraph mark.
  EXPECT_EQ(text->GetText(), "ab" + std::string(kZhong) + "\rcd");
  EXPECT_EQ(text->RowAt(1)->GetParent(), text.get());
  EXPECT_EQ(text->RowAt(0)->RunAt(1)->GetParent(), text->RowAt(0));
  EXPECT_TRUE(text->RowAt(1)->StartsParagraph());
  // RowAt returns null for an index past the last row.
  EXPECT_EQ(text->RowAt(2), nullptr);
}

TEST(TextObjModel, EmptyObjectKeepsFormatsInItsDefaults) {
  CTextObj text;
  text.SetFontColor(nullptr, 0xFF);
  text.SetFontNum(nullptr, -3);
  text.SetFontName(nullptr, "Arial");
  text.SetAlignment(nullptr, kAlignCenter);
  // With no rows, the setters write into default_char_format and default_row_format, and the
  // getters read them back; font number -3 gives a height of 842.
  EXPECT_EQ(text.default_char_format().FontColor, 0xFFu);
  EXPECT_EQ(text.default_char_format().FontNum, -3);
  EXPECT_EQ(text.default_char_format().FontName, "Arial");
  EXPECT_EQ(text.default_row_format().Alignment, kAlignCenter);
  EXPECT_EQ(text.GetFontColor(), 0xFFu);
  EXPECT_EQ(text.GetFontHeight(), 842);
  EXPECT_EQ(text.GetAlignment(), kAlignCenter);
}

TEST(TextObjModel, FormatsReachAllTextWhenNotEditing) {
  auto text = TwoRowText();
  text->SetWeight(nullptr, 700);
  text->SetLineSpace(nullptr, 45);
  EXPECT_EQ(text->ApplyAttribute(nullptr, kAttrCharScale, 75), 1);
  EXPECT_EQ(text->ApplyAttribute(nullptr, kAttrFirstLineIndent, 2), 1);
  // ApplyAttribute returns 1 when a character or row code was applied to the text, and 0 for a
  // code that no record takes, such as 99.
  EXPECT_EQ(text->ApplyAttribute(nullptr, 99, 1), 0);
  for (const auto& row : text->rows()) {
    EXPECT_EQ(row->format().LineSpace, 45);
    EXPECT_EQ(row->format().FirstLineIndent, 2);
    for (const auto& run : row->runs()) {
      EXPECT_EQ(run->format().Weight, 700);
      EXPECT_EQ(run->format().CharScale, 75);
    }
  }
  // The defaults of a non-empty object are left alone.
  EXPECT_EQ(text->default_char_format().Weight, 400);
  EXPECT_EQ(text->default_row_format().LineSpace, 20);
}

TEST(TextObjModel, FaceRuleAppliesPerRun) {
  auto text = TwoRowText();
  text->SetFontName(nullptr, "Arial");
  // The object-level face setter goes through each run's own face rule, so the Latin run takes
  // Arial and the double-byte run refuses it.
  EXPECT_EQ(text->RowAt(0)->RunAt(0)->GetFontName(), "Arial");
  EXPECT_EQ(text->RowAt(0)->RunAt(1)->GetFontName(),
            "\xCB\xCE\xCC\xE5");  // a Chinese run keeps 宋体
}

TEST(TextObjModel, GettersFollowTheCaret) {
  auto text = TwoRowText();
  text->RowAt(1)->RunAt(0)->SetFontColor(nullptr, 0xFF);
  text->RowAt(1)->SetAlignment(nullptr, kAlignRight);
  EXPECT_EQ(text->GetFontColor(), 0u);  // caret (0, 0, 0)
  // TextPos is row, run and character, so row 1, run 0 is the run made red above.
  text->set_caret({1, 0, 2});
  EXPECT_EQ(text->GetFontColor(), 0xFFu);
  // Paragraph getters use the caret's row only while the object is being edited.
  EXPECT_EQ(text->GetAlignment(), kAlignJustify);
  // Turning on editing makes paragraph getters answer from the caret's row, which is the
  // right-aligned one.
  text->SetEditActive(nullptr, true);
  EXPECT_EQ(text->GetAlignment(), kAlignRight);
  text->set_caret({7, 0, 0});  // no such row: the first run answers
  EXPECT_EQ(text->GetFontColor(), 0u);
}

TEST(TextObjModel, RefusedCheckBoxIsReportedOnce) {
  SilentUi ui;
  SetUi(&ui);
  auto text = TwoRowText();
  // The object-level refusal reaches the UI, and the run at the caret is left with no macro.
  text->SetSenMacro(nullptr, "CHECKBOX()");
  EXPECT_EQ(ui.last_message(), kCheckBoxRefusedMessage);
  EXPECT_EQ(text->GetSenMacro(), "");
  // A macro without the box requirement is taken, and the paragraph-mark run in row 1 turns to
  // 0xFF0000.
  text->SetSenMacro(nullptr, "BEEP()");
  EXPECT_EQ(text->RowAt(1)->RunAt(0)->GetSenMacro(), "BEEP()");
  EXPECT_EQ(text->RowAt(1)->RunAt(0)->GetFontColor(), 0xFF0000u);
  // This test has no fixture, so it resets the global UI by hand before the local SilentUi goes
  // out of scope.
  SetUi(nullptr);
}

TEST(TextObjModel, MarginsAndCloning) {
  auto text = TwoRowText();
  text->SetInnerMargins(nullptr, 1, 2, 3);
  text->set_flow_index(4);
  text->SetFillColor(0x123456);
  text->SetNoFill(0);
  text->RowAt(0)->RunAt(0)->mutable_format().Emend = std::make_unique<CEmendInfo>();
  text->RowAt(0)->RunAt(0)->mutable_format().Emend->Append("ann", kEmendInsert, 5.0);

  // The clone must carry CTextObj's class record and have new rows parented to it. Its runs'
  // formats must compare equal to the originals while owning separate histories.
  auto copy = text->Clone();
  auto* clone = DynamicCast<CTextObj>(copy.get());
  ASSERT_NE(clone, nullptr);
  EXPECT_EQ(&clone->GetClassInfo(), &CTextObj::kClass);
  EXPECT_EQ(clone->GetInnerMargins(), (CRect{1, 2, 3, 0}));
  EXPECT_EQ(clone->flow_index(), 4);
  EXPECT_EQ(clone->GetFillColor(), 0x123456u);
  EXPECT_EQ(clone->GetText(), text->GetText());
  ASSERT_EQ(clone->RowCount(), 2);
  EXPECT_NE(clone->RowAt(0), text->RowAt(0));
  EXPECT_EQ(clone->RowAt(0)->GetParent(), clone);
  EXPECT_EQ(clone->RowAt(0)->RunAt(0)->GetParent(), clone->RowAt(0));
  EXPECT_TRUE(clone->RowAt(0)->RunAt(0)->format() == text->RowAt(0)->RunAt(0)->format());
  EXPECT_NE(clone->RowAt(0)->RunAt(0)->format().Emend.get(),
            text->RowAt(0)->RunAt(0)->format().Emend.get());
}

TEST(TextObjModel, RowAndRunOwnership) {
  CTextObj text;
  CTextRow* row = text.InsertRow(5, std::make_unique<CTextRow>());  // out of range: appended
  ASSERT_EQ(text.RowAt(0), row);
  // Inserting at index 0 twice puts the later run first, which gives "ab".
  row->InsertRun(0, std::make_unique<CSentence>(CRect{}, PlainToStored("b")));
  row->InsertRun(0, std::make_unique<CSentence>(CRect{}, PlainToStored("a")));
  EXPECT_EQ(row->GetText(), "ab");
  // TakeRun hands ownership to the caller and clears the parent, and an index past the end gives
  // null.
  auto taken = row->TakeRun(0);
  EXPECT_EQ(taken->GetParent(), nullptr);
  EXPECT_EQ(row->GetText(), "b");
  EXPECT_EQ(row->TakeRun(3), nullptr);
  // TakeRow returns the same row object, now owned by the caller, and leaves the object empty.
  auto takenRow = text.TakeRow(0);
  EXPECT_TRUE(text.IsEmpty());
  EXPECT_EQ(takenRow.get(), row);
}

}  // namespace
}  // namespace vantre
