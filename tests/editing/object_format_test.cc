// The format setters of a text object while it is edited: character values go to the selected
// text (or, without a selection, to the format of the next typed text), row values to the
// paragraphs the selection or the caret touches; an object not being edited changes as a whole.
#include <gtest/gtest.h>

#include "engine/text/layout/linear_offset.h"
#include "tests/editing/editing_fixture.h"

namespace vantre::editing_test {
namespace {

class ObjectFormatTest : public EditingTest {
 protected:
  void SetUp() override {
    box = static_cast<CTextObj*>(
        view.Place(0, std::make_unique<CTextObj>(CRect{300, 300, 1500, 900})));
    tool.EditObject(view, box);
    Type("abcdef");
    Key(kVkReturn);
    Type("ghi");
  }
  // Selects [start, end) of the box by its own positions, as the object keeps them.
  void SelectInBox(int64_t start, int64_t end) {
    box->set_caret(PositionAtOffset(*box, end));
    box->SetSelection(PositionAtOffset(*box, start), box->caret());
  }
  int32_t WeightAt(int64_t offset) {
    const TextPos pos = PositionAtOffset(*box, offset + 2);
    return box->RowAt(pos.row)->RunAt(pos.run)->format().Weight;
  }
  CTextObj* box = nullptr;
};

TEST_F(ObjectFormatTest, CharacterSetterReachesOnlyTheSelection) {
  SelectInBox(2, 6);  // "bc"
  box->SetWeight(&host, 700);
  EXPECT_EQ(WeightAt(0), 400);
  EXPECT_EQ(WeightAt(2), 700);
  EXPECT_EQ(WeightAt(4), 700);
  EXPECT_EQ(WeightAt(6), 400);
  // The selection still covers the same text.
  EXPECT_EQ(LinearOffset(*box, box->selection_anchor()), 2);
  EXPECT_EQ(LinearOffset(*box, box->caret()), 6);
  EXPECT_EQ(GbkToUtf8(box->GetText()), "abcdef\rghi");
}

TEST_F(ObjectFormatTest, WithoutASelectionTheNextTypedTextTakesTheValue) {
  box->ClearSelection();
  box->SetFontColor(&host, 0xFF);
  for (const auto& row : box->rows()) {
    for (const auto& run : row->runs()) EXPECT_EQ(run->format().FontColor, 0u);
  }
  EXPECT_EQ(box->default_char_format().FontColor, 0xFFu);
}

TEST_F(ObjectFormatTest, RowSetterReachesTheCaretsParagraph) {
  box->ClearSelection();
  box->set_caret(PositionAtOffset(*box, 16));  // in "ghi"
  box->SetAlignment(&host, kAlignCenter);
  EXPECT_EQ(box->RowAt(0)->format().Alignment, kAlignJustify);
  EXPECT_EQ(box->rows().back()->format().Alignment, kAlignCenter);
}

TEST_F(ObjectFormatTest, AnObjectNotBeingEditedChangesAsAWhole) {
  tool.EditObject(view, nullptr);
  box->SetWeight(&host, 700);
  for (const auto& row : box->rows()) {
    for (const auto& run : row->runs()) EXPECT_EQ(run->format().Weight, 700);
  }
}

}  // namespace
}  // namespace vantre::editing_test
